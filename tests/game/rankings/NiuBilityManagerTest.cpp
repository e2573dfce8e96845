// The praises: what a restart leaves, the praise record joining the praised list, the refusal of a second praise,
// and the confirmation that changes nothing by itself.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/features/rankings/NiuBilityManager.h"
#include "messages/arena.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

TEST(NiuBilityManager, ThePraisedListGrowsFromTheRecordAndASecondPraiseIsRefusedHere) {
    JourneyPlayer player;
    auto& praise = player.game().get<rankings::NiuBilityManager>();
    auto& protocol = player.game().get<net::Protocol>();
    praise.restart();
    EXPECT_EQ(praise.remaining, 3) << "the praise counter's most";
    EXPECT_TRUE(praise.isCanPraise(900001));

    protocol.dispatch(s2c::MY_PRAISE_INFO{4, 1, 2, std::vector<std::int64_t>{900001, 900001}});
    EXPECT_EQ(praise.remaining, 2);
    EXPECT_FALSE(praise.isCanPraise(900001));
    protocol.dispatch(s2c::MY_PRAISE_INFO{5, 2, 1, std::nullopt});
    EXPECT_EQ(praise.todayCount, 2);
    EXPECT_FALSE(praise.isCanPraise(900001)) << "a record without ids keeps the list";

    protocol.dispatch(s2c::PRAISE_SUCCESS{900002});
    EXPECT_TRUE(praise.isCanPraise(900002)) << "the confirmation alone marks nobody";

    const int sent = sentCount(player, "REQUEST_PRAISE");
    praise.praisePerson(900001);
    player.settle();
    EXPECT_EQ(sentCount(player, "REQUEST_PRAISE"), sent);
    EXPECT_TRUE(toastSays(player, "今日已为该玩家点过赞"));
    player.takeFaults();
}

}  // namespace
}  // namespace nf::test
