// The star-up's price on a running client: short of fine steel the star is not asked for and the ways to get the steel
// show; with enough the request goes out.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/data/EquipTables.h"
#include "game/features/smithy/EquipmentStarUp.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/smithy.h"
#include "support/GuideSteps.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

struct EquipmentStarUpTest : ::testing::Test {
    EquipmentStarUpTest() {
        // At level 30 the steel comes from the gift shop and the side stages.
        the<model::MainPlayer>().setLevel(30, 0);
        wearOnTheFirstHero({aNewSword()});
        player.game().get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
    }
    void holdSteel(int count) {
        s2c::GET_BAG bag;
        bag.ItemInfo = std::vector<s2c::BagItemRecord>{{smithy::EquipmentStarUp::kStarMaterial, count}};
        the<net::Protocol>().dispatch(bag);
    }
    int starCost() {
        const auto* row = data::EquipmentTemplateData().objectByID(*aNewSword().id);
        const auto cost = row ? row->getStarUpCost(1) : std::nullopt;
        return cost ? static_cast<int>(*cost) : 0;
    }
    bool starUpSent() const { return std::find(sent.begin(), sent.end(), c2s::EQUIPMENT_STAR_UP::code) != sent.end(); }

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

}  // namespace
}  // namespace nf::test
