// What the guide conditions read of a running game: worn and owned equipment from the equipment list, and full
// martial-book slots from the heroes.
#include <gtest/gtest.h>

#include "game/data/MartialTables.h"
#include "game/features/guide/GuideConditions.h"
#include "game/features/guide/GuideStart.h"
#include "game/heroes/HeroFixture.h"
#include "game/model/BagManager.h"
#include "game/model/EquipmentManager.h"
#include "messages/bag.h"
#include "messages/smithy.h"

namespace nf::test {
namespace {

using data::GuideConditions;
using guide::conditionsPass;

// Each test builds up a player's state through the managers and heroes, then puts condition
// strings to the same world the guides read. The two managers are registered in the constructor,
// so every test starts with an empty bag.
struct GuideWorldTest : HeroFixture {
    GuideWorldTest() {
        game.emplace<model::EquipmentManager>();
        bag = &game.emplace<model::BagManager>();
    }
    // The piece arrives unworn, as a record from the server would bring it; wearing it takes a
    // separate EQUIP_OPERATION that names the hero's id and this `id`.
    void give(int item, std::int64_t id) {
        s2c::HeroEquipRecord r;
        r.id = item;
        r.userid = id;
        r.grow = 100;
        r.base_attr = "2_100";
        r.extra_attr = "";
        r.holeNum = 0;
        bag->AddEquipByNet(r);
    }
    // The world is read at each call, so the same string can change its answer within a test as
    // pieces and books are added.
    bool pass(std::string_view conditions) const {
        return conditionsPass(GuideConditions::parse(conditions), guide::playerWorld());
    }
    model::BagManager* bag = nullptr;
};

TEST_F(GuideWorldTest, EquipmentConditionsTellWornPiecesFromThoseInTheBag) {
    const auto hero = add(2, 1002);
    EXPECT_FALSE(pass("hasEquip=0")) << "nothing owned";
    EXPECT_TRUE(pass("notUseEquip=0"));
    give(2003, 11);  // a weapon, put on the hero
    give(2009, 12);  // clothes, left in the bag
    deliver(s2c::EQUIP_OPERATION{1002, 11});
    // Slot 1 must hold the weapon before the table runs, since its rows for kind 1 expect a worn
    // piece and those for kind 2 one only owned.
    ASSERT_NE(hero->getEquipmentByIndex(1), nullptr);

    struct Case {
        const char* conditions;
        bool passes;
    } const cases[] = {
        {"useEquip=1", true},     {"notUseEquip=1", false}, {"useEquip=2", false}, {"notUseEquip=2", true},
        {"hasEquip=2", true},     {"hasEquip=3", false},    {"useEquip=0", true},  {"useEquip=9", true},
        {"notUseEquip=0", false}, {"hasEquip=0", true},
    };
    for (const Case& c : cases) EXPECT_EQ(pass(c.conditions), c.passes) << c.conditions;
}

TEST_F(GuideWorldTest, TheMartialConditionWantsOneHeroWithAllSixBooks) {
    const auto hero = add(2, 1002);
    const auto* book = data::MartialData().objectByID(3101);
    ASSERT_NE(book, nullptr);
    // Slots count from 1, so stopping short of kMartialSlots fills 1 to 5 and leaves the last one
    // empty.
    for (int slot = 1; slot < model::CardRole::kMartialSlots; ++slot) hero->addMartial(*book, slot);
    EXPECT_FALSE(pass("martial=true")) << "five books";
    EXPECT_TRUE(pass("martial=false"));
    // The player now has six books in all, so a count taken across heroes would wrongly pass here.
    add(3, 1003)->addMartial(*book, model::CardRole::kMartialSlots);
    EXPECT_FALSE(pass("martial=true")) << "the sixth on another hero";
    hero->addMartial(*book, model::CardRole::kMartialSlots);
    EXPECT_TRUE(pass("martial=true"));
}

}  // namespace
}  // namespace nf::test
