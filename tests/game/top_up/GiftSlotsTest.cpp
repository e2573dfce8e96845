// The gifts of the first-top-up prompt and of a VIP page: each reward stands centred on its cell, so that the row
// sits on its ground and clear of the paging arrows.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/net/Protocol.h"
#include "game/features/top_up/PayManager.h"
#include "messages/login.h"
#include "messages/top_up.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

void expectCentred(JourneyPlayer& player, const std::string& cell) {
    SCOPED_TRACE(cell);
    auto* holder = player.find(cell);
    auto* reward = player.find(cell + ".reward");
    ASSERT_TRUE(holder && reward);
    const auto outer = holder->getWorldBoundingBox(), inner = reward->getWorldBoundingBox();
    EXPECT_NEAR(outer.origin.x + outer.size.width / 2, inner.origin.x + inner.size.width / 2, 1);
    EXPECT_NEAR(outer.origin.y + outer.size.height / 2, inner.origin.y + inner.size.height / 2, 1);
}

TEST(GiftSlots, TheFirstTopUpAndVipGiftsStandCentredOnTheirCells) {
    JourneyPlayer player;
    the<top_up::PayManager>().showNeedSycee();
    ASSERT_TRUE(player.waitFor("NeedFirstPayLayer"));
    player.settle();
    expectCentred(player, "panel_reward1");
    expectCentred(player, "panel_reward3");

    the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{36, 2});
    the<top_up::PayManager>().showVipLayer();
    ASSERT_TRUE(player.waitFor("VipLayer"));
    player.settle();
    expectCentred(player, "node_reward1");
    expectCentred(player, "node_reward3");
}

}  // namespace
}  // namespace nf::test
