// A red packet of the team contest while another screen covers the town: it waits until the town is on top again,
// a tap during its opening does nothing, a second packet opens no second popup and the tap claims the newest one;
// the packet on show then opens again at the town's next showing.
#include <gtest/gtest.h>

#include "ContestJourney.h"
#include "game/common/AlertManager.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "world/Cast.h"
#include "world/CastActs.h"

namespace nf::test {
namespace {

struct KingWarRedPackJourney : ContestJourney {
    bool handOut() {
        const auto& cast = server::world::cast(player.server());
        return !cast.teams().empty() &&
               server::world::CastActs::run(player.server(), "contest.red_packet",
                                            {.cast = cast.teams().front().members[0], .target = account});
    }
    int popups() {
        int n = 0;
        for (auto* layer : player.game().get<AlertManager>().openLayers())
            n += layer->className() == "KingWarRedPackLayer";
        return n;
    }
};

TEST_F(KingWarRedPackJourney, APacketWaitsForTheTownAndTheTapClaimsTheNewestOnceItHasOpened) {
    ASSERT_TRUE(settleOn("MenuLayer"));
    ASSERT_TRUE(player.tap("btn_wulin"));
    ASSERT_TRUE(settleOn("WulinLayer"));
    ASSERT_TRUE(handOut());
    ASSERT_TRUE(player.waitFor([&] { return contest().redPackets().size() == 1; }, "the packet", kNet));
    player.wait(1);
    EXPECT_EQ(player.topName(), "WulinLayer") << "the hub covers the town";

    player.back();
    ASSERT_TRUE(player.waitFor("KingWarRedPackLayer", kNet)) << "the town on top again";
    auto* popup = dynamic_cast<tournaments::KingWarRedPackLayer*>(player.top());
    ASSERT_TRUE(popup);
    const auto first = popup->packet().id;
    ASSERT_FALSE(popup->tapsEnabled());
    player.tapAt({568, 320});
    player.frames(2);
    EXPECT_EQ(popups(), 1) << "a tap during the opening does nothing";
    EXPECT_EQ(sentCount(player, "CONTEST_RED_PACKET_REQUEST"), 0);

    ASSERT_TRUE(handOut());
    ASSERT_TRUE(player.waitFor([&] { return contest().redPackets().size() == 2; }, "the second packet", kNet));
    player.frames(5);
    EXPECT_EQ(popups(), 1) << "no second popup over the first";
    const auto second = contest().redPackets().back().id;
    ASSERT_NE(second, first);

    ASSERT_TRUE(player.waitFor([&] { return popup->tapsEnabled(); }, "the packet's opening", kNet));
    player.tapAt({568, 320});
    ASSERT_TRUE(settleOn("RewardListMessage")) << "the newest packet's reward";
    ASSERT_EQ(contest().redPackets().size(), 1u);
    EXPECT_EQ(contest().redPackets().back().id, first) << "the packet on show waits";

    ASSERT_TRUE(closeRewardsBackTo(player, "MenuLayer") || player.waitFor("KingWarRedPackLayer", kNet));
    ASSERT_TRUE(player.waitFor("KingWarRedPackLayer", kNet)) << "shown again at the town's next check";
    popup = dynamic_cast<tournaments::KingWarRedPackLayer*>(player.top());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->packet().id, first);
}

}  // namespace
}  // namespace nf::test
