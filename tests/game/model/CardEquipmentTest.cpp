// A piece of equipment on the shipped tables: its levelled base, recast and set shares, gems, and the set levels of
// the five pieces a hero wears.
#include <gtest/gtest.h>

#include "game/heroes/HeroFixture.h"
#include "game/model/CardEquipment.h"

namespace nf::test {
namespace {

using model::CardEquipment;
constexpr int kBlood = 1, kForce = 2;
constexpr int kSword = 2003, kCoat = 2009, kRing = 2015, kBelt = 2021, kShoe = 2027;
constexpr int kPieces[] = {kSword, kCoat, kRing, kBelt, kShoe};

std::shared_ptr<CardEquipment> piece(int item, const std::string& base, std::optional<double> grow, int level = 0) {
    auto p = std::make_shared<CardEquipment>(item);
    p->setBaseAttribute(base);
    p->setGrow(grow);
    p->setLevel(level);
    return p;
}

struct CardEquipmentTest : HeroFixture {};

TEST_F(CardEquipmentTest, TheLevelledBaseGrowsByLevelAndIsScaledBeforeFlooring) {
    struct Case {
        const char* base;
        std::optional<double> grow;
        int level;
        int kind;
        double expected;
    } cases[] = {
        {"2_50", 100, 10, kForce, 120},         // (50 + 7 * 10) * 1
        {"1_300", 100, 10, kBlood, 650},        // (300 + 35 * 10) * 1
        {"2_10", 125, 0, kForce, 12},           // floor(10 * 1.25)
        {"2_50", std::nullopt, 10, kForce, 0},  // a record without growth has no base at all
    };
    for (const auto& c : cases) {
        const auto p = piece(kSword, c.base, c.grow, c.level);
        EXPECT_EQ(p->getBaseAttribute().value(c.kind), c.expected) << c.base << " level " << c.level;
    }
}

TEST_F(CardEquipmentTest, RecastRatiosAddTheirShareOfEachBaseValue) {
    const auto p = piece(kSword, "2_999", 100);
    p->setRecastInfo({{1, 300, 1}, {2, 200, 1}});
    EXPECT_EQ(p->getRecastPercent(), 5);
    EXPECT_EQ(p->getBaseAttributeWithRecast().value(kForce), 999 + 49);
    EXPECT_EQ(p->GetTotalAttrArray().value(kForce), 999 + 49);
}

TEST_F(CardEquipmentTest, AGemCountsTheFirstTextItHasAndOnlyInOpenHoles) {
    const auto p = piece(kSword, "2_100", 100);
    p->maxGem = 1;
    p->setGemPos(1, 1214);  // attack 160, and an active effect that the attribute takes precedence over
    p->setGemPos(2, 1211);  // hole 2 is not open: dropped
    p->UpdateAttr();
    EXPECT_EQ(p->GetTotalAttrArray().value(kForce), 260);
    EXPECT_EQ(p->getAttrWithGem().value(kForce), 160);
    EXPECT_TRUE(p->effectExtraAttribute.isEmpty());
    EXPECT_FALSE(p->getGemPos(2));
    // Half of the piece's 100 and of the gem's 160, and the gem row's own 140.
    EXPECT_EQ(p->getpower(), 50 + 80 + 140);
}

TEST_F(CardEquipmentTest, TheStarSetNeedsAllFiveSlotsAndTakesTheLowestStar) {
    const auto hero = add(2, 1002);
    std::vector<std::shared_ptr<CardEquipment>> worn;
    for (const int item : kPieces) {
        auto p = piece(item, "2_100", 100);
        p->setStar(10);
        worn.push_back(p);
    }
    for (int i = 0; i < 4; ++i) hero->AddEquipment(worn[std::size_t(i)]);
    EXPECT_EQ(hero->getStarAttrAddLevel(), 0);  // four pieces: no set
    worn[2]->setStar(9);
    hero->AddEquipment(worn[4]);
    EXPECT_EQ(hero->getStarAttrAddLevel(), 4);  // stars 10, 10, 9, 10, 10
    // Level 4 is the fourth row in ascending star order: 1500 hundredths of a percent.
    EXPECT_EQ(worn[0]->getStarAddAttrPercent().percent, 15);
    EXPECT_EQ(worn[0]->getBaseAttributeWithRecast().value(kForce), 115);
    hero->DelEquipment(worn[0]);
    EXPECT_EQ(worn[0]->getStarAddAttrPercent().percent, 0);  // loose: no set bonus
    EXPECT_EQ(worn[0]->GetTotalAttrArray().value(kForce), 100);
}

TEST_F(CardEquipmentTest, AnotherPlayersPieceTakesTheGivenStarPercentAndNoUpgradePercent) {
    const auto p = piece(kSword, "2_50", 100);
    p->setStarAddPer(8);
    p->UpdateAttr();
    EXPECT_TRUE(p->isViewByOther);
    EXPECT_EQ(p->getBaseAttributeWithRecast().value(kForce), 54);  // 50 + floor(50 * 8 / 100)
    EXPECT_EQ(p->getUpgradeAddAttrPercent().percent, 0);
}

TEST_F(CardEquipmentTest, RecastSlotsOpenInTurnAndGemsFitTheirHoles) {
    const auto p = piece(kSword, "2_50", 100);
    EXPECT_TRUE(p->isCanTouchByPos(1));
    EXPECT_FALSE(p->isCanTouchByPos(2));  // no first record, even though the condition asks quality 1
    p->setRecastInfo({{1, 100, 1}});
    EXPECT_TRUE(p->isCanTouchByPos(2));
    EXPECT_FALSE(p->isCanTouchByPos(3));         // the second slot's record is missing
    EXPECT_TRUE(p->isCanMosaicStone(1211, 1));   // an attack gem in the weapon's first hole
    EXPECT_FALSE(p->isCanMosaicStone(1221, 1));  // defence does not fit there
    EXPECT_FALSE(p->isCanMosaicStone(1211, 9));  // no such hole
}

}  // namespace
}  // namespace nf::test
