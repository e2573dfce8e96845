// The smithy's prices on a running client: short of fine steel the star is not asked for and the ways to get the steel
// show, short of a refining stone the refining is not asked for, and below a hole's level the hole is not; each short
// names what it lacks, and with enough the request goes out.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/data/EquipTables.h"
#include "game/data/ItemTable.h"
#include "game/features/smithy/EquipmentRefining.h"
#include "game/features/smithy/EquipmentStarUp.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/smithy.h"
#include "support/GuideSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

struct EquipmentStarUpTest : ::testing::Test {
    EquipmentStarUpTest() {
        // At level 30 the steel comes from the gift shop and the side stages.
        the<model::MainPlayer>().setLevel(30, 0);
        wearOnTheFirstHero({aNewSword()});
        player.game().get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
    }
    void hold(int goodsId, int count) {
        s2c::GET_BAG bag;
        bag.ItemInfo = std::vector<s2c::BagItemRecord>{{goodsId, count}};
        the<net::Protocol>().dispatch(bag);
    }
    void holdSteel(int count) { hold(smithy::EquipmentStarUp::kStarMaterial, count); }
    int starCost() {
        const auto* row = data::EquipmentTemplateData().objectByID(*aNewSword().id);
        const auto cost = row ? row->getStarUpCost(1) : std::nullopt;
        return cost ? static_cast<int>(*cost) : 0;
    }
    bool wasSent(std::uint16_t code) const { return std::find(sent.begin(), sent.end(), code) != sent.end(); }
    bool starUpSent() const { return wasSent(c2s::EQUIPMENT_STAR_UP::code); }
    /// The ways to get what is short, or with none open, a toast that names it.
    bool shortNamed(std::string_view toast) {
        return player.waitFor([&] { return player.topName() == "ResGetWayLayer" || toastSays(player, toast); },
                              "the ways or the toast");
    }

    JourneyPlayer player;
    std::vector<std::uint16_t> sent;
};

TEST_F(EquipmentStarUpTest, ShortOfSteelTheWaysToGetItShowAndEnoughSendsTheStar) {
    const int cost = starCost();
    ASSERT_GT(cost, 0);
    holdSteel(cost - 1);
    the<model::EquipmentManager>().OpenEquipmentStarUp(*aNewSword().userid);
    ASSERT_TRUE(player.waitFor("EquipmentStarUp"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_do"));
    // A list of the ways, over the star-up.
    ASSERT_TRUE(player.waitFor("ResGetWayLayer"));
    EXPECT_FALSE(starUpSent()) << "the server would only refuse it";
    the<AlertManager>().close();
    ASSERT_TRUE(player.waitFor("EquipmentStarUp"));

    holdSteel(cost);
    player.settle();
    ASSERT_TRUE(player.tap("btn_do"));
    EXPECT_TRUE(starUpSent());
    if (auto* veil = loadingView()) veil->hideAllLoading();  // no server answers here
}

TEST_F(EquipmentStarUpTest, ShortOfARefiningStoneTheRefiningIsNotAskedAndTheStoneIsNamed) {
    s2c::HeroEquipRecord blade = aNewSword();
    blade.id = 2002, blade.userid = 503, blade.quality = 2, blade.extra_attr = "2_12|3_8";
    wearOnTheFirstHero({blade});
    const data::ItemRow* stone = the<model::EquipmentManager>().getRefinStone();
    ASSERT_TRUE(stone);
    hold(stone->id, 0);
    the<model::EquipmentManager>().OpenEquipmentRefining(*blade.userid);
    ASSERT_TRUE(player.waitFor("EquipmentRefining"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_do"));
    EXPECT_TRUE(shortNamed(stone->name + "不足"));
    EXPECT_FALSE(wasSent(c2s::EQUIPMENT_REFINING::code)) << "the server would only refuse it";
    if (player.topName() == "ResGetWayLayer") the<AlertManager>().close();
    ASSERT_TRUE(player.waitFor("EquipmentRefining"));

    hold(stone->id, smithy::EquipmentRefining::kStonesPerRefining);
    player.settle();
    ASSERT_TRUE(player.tap("btn_do"));
    EXPECT_TRUE(wasSent(c2s::EQUIPMENT_REFINING::code));
    if (auto* veil = loadingView()) veil->hideAllLoading();
}

TEST_F(EquipmentStarUpTest, BelowAHolesLevelTheHoleIsNotAskedAndTheLevelIsNamed) {
    const auto* first = data::GemPosData().getConfigByTypeAndPos(1, 1);
    ASSERT_TRUE(first && first->open_level > 1);
    the<model::MainPlayer>().setLevel(first->open_level - 1, 0);
    the<model::EquipmentManager>().OpenGemMosaicLayer(*aNewSword().userid);
    ASSERT_TRUE(player.waitFor("SmithyGem"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_unlock"));
    EXPECT_TRUE(toastSays(player, "队伍等级达到" + std::to_string(first->open_level) + "级可开启此孔"));
    EXPECT_FALSE(wasSent(c2s::UNLOCK_EQUIPMENT_HOLE::code));

    the<model::MainPlayer>().setLevel(first->open_level, 0);
    ASSERT_TRUE(player.tap("btn_unlock"));
    EXPECT_TRUE(wasSent(c2s::UNLOCK_EQUIPMENT_HOLE::code));
    if (auto* veil = loadingView()) veil->hideAllLoading();
}

}  // namespace
}  // namespace nf::test
