// The wheel of fortune from the town's button while its event runs: the screen opens on the state's reply with its
// items and free turn; the free turn shows its reward, then a purple coin goes in and the paid turn is confirmed and
// multiplied; the ranking tab lists the cast and the player.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/features/fortune_wheel/TianJiLunLayer.h"
#include "game/features/fortune_wheel/TianJiLunManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::tian_ji_lun_journey {
namespace {

using fortune_wheel::TianJiLunManager;

TEST(TianJiLunJourney, AFreeTurnACoinAPaidTurnAndTheRanking) {
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "wheel", 30); }});
    ASSERT_TRUE(enterTownAs(player, "wheel"));
    ASSERT_TRUE(player.tap("btn_tianjilun"));
    ASSERT_TRUE(player.waitFor("TianJiLunLayer", kNet));
    player.settle();
    auto* screen = dynamic_cast<fortune_wheel::TianJiLunLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->itemsShown(), 10);
    auto& wheel = the<TianJiLunManager>();
    EXPECT_EQ(wheel.getFreeTimes(), 1);
    EXPECT_TRUE(wheel.checkRedPoint());

    ASSERT_TRUE(player.tap("btn_start"));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    EXPECT_FALSE(wheel.getReward().empty());
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("TianJiLunLayer", kNet));
    EXPECT_EQ(wheel.getFreeTimes(), 0);

    ASSERT_TRUE(player.tap("btn_coin2"));
    ASSERT_TRUE(player.waitFor([&] { return wheel.getCoinInType() == 2; }, "the purple coin", kNet));
    const auto sycee = the<model::MainPlayer>().getResValueByType(data::EnumDropType::SYCEE);
    player.settle();
    ASSERT_TRUE(player.tap("btn_start"));
    ASSERT_TRUE(player.waitFor("OperateSureTip", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    EXPECT_EQ(wheel.getReward().front().multiple, 5);
    EXPECT_EQ(the<model::MainPlayer>().getResValueByType(data::EnumDropType::SYCEE), sycee - 20);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("TianJiLunLayer", kNet));

    ASSERT_TRUE(player.tap("tab_rank"));
    ASSERT_TRUE(player.waitFor([&] { return wheel.rankList().length() > 0; }, "the ranking", kNet));
    EXPECT_GT(wheel.getMyRankInfo().score, 0);
}

}  // namespace
}  // namespace nf::test::tian_ji_lun_journey
