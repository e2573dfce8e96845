// The wheel of fortune's manager: the coin text, the extra rewards' order, a result's multiples, the coin reply, the
// pushed notices' limits and the red point.
#include <gtest/gtest.h>

#include "game/features/fortune_wheel/TianJiLunManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/fortune_wheel.h"

namespace nf::test::tian_ji_lun_manager_test {
namespace {

using fortune_wheel::TianJiLunManager;
using M = TianJiLunManager;

// The amount is the one thing that varies, so tests tell drops apart by it.
s2c::DropItem coins(long long n) { return {3, 0, n}; }
// The reward's amount repeats the time, so two notices built with different times also differ in
// what they won.
s2c::TianJiNotice notice(std::int64_t player, int type, std::int64_t time) {
    return {player, "X", type, time, coins(time)};
}

struct TianJiLunManagerTest : PlayerFixture {
    TianJiLunManagerTest() {
        makePlayer();
        wheel = &game.emplace<TianJiLunManager>();
    }
    // Delivers a whole state reply; whatever a test leaves out arrives as no coin in, no free
    // turn, no extras and no notices. The player's own notices are absent from it, so they can
    // only come from a later push.
    void info(std::string coinText, int coin = 0, int free = 0, std::vector<s2c::TianJiExtra> extras = {},
              std::vector<s2c::TianJiNotice> server = {}) {
        deliver(s2c::TIAN_JI_LUN_INFO_RESPONSE{std::vector<s2c::DropItem>{coins(1), coins(2)}, extras, 100, coinText,
                                               std::nullopt, server, s2c::TianJiState{coin, free}});
    }
    TianJiLunManager* wheel = nullptr;
};

TEST_F(TianJiLunManagerTest, CoinsExtrasAndTheResultsMultiples) {
    EXPECT_FALSE(wheel->checkRedPoint()) << "before the first info";
    const auto extra = [](int type, int index) {
        return s2c::TianJiExtra{std::vector<s2c::DropItem>{coins(1)}, coins(9), type, index};
    };
    // Each part of the text is type, multiple and score: 2_5_20 is coin 2, five times, 20 points.
    // The state puts that coin in and leaves one free turn.
    info("1_2_10|2_5_20", 2, 1, {extra(1, 2), extra(3, 5), extra(3, 1)});
    const auto purple = wheel->getCoinInfoByType(2);
    EXPECT_EQ(purple.multiple, 5);
    EXPECT_EQ(purple.score, 20);
    EXPECT_EQ(wheel->getCoinInfoByType(3).type, 0) << "no such coin";
    std::vector<std::pair<int, int>> order;
    // Extra rewards are counted from 1, not 0. They were delivered as (1,2), (3,5), (3,1) and come
    // back with the higher type first and, within a type, the lower index first.
    for (int i = 1; i <= wheel->getExtraRewardSize(); ++i)
        order.emplace_back(wheel->getExtraRewardInfoByIdx(i)->type, wheel->getExtraRewardInfoByIdx(i)->index);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{3, 1}, {3, 5}, {1, 2}}));
    EXPECT_TRUE(wheel->checkRedPoint());

    // The reply names no coin, so the multiple has to come from coin 2, which the info reply put
    // in.
    deliver(s2c::TIAN_JI_LUN_OPEN_RESPONSE{std::vector<s2c::DropItem>{coins(5)}, M::Reward_Type_n, 4});
    ASSERT_EQ(wheel->getReward().size(), 1u);
    EXPECT_EQ(wheel->getReward()[0].multiple, 5) << "the purple coin's";
    EXPECT_EQ(wheel->getResultIndex(), 4);
    deliver(s2c::TIAN_JI_LUN_OPEN_RESPONSE{std::vector<s2c::DropItem>{coins(5)}, M::Reward_Type_t, 0});
    EXPECT_EQ(wheel->getReward()[0].multiple, 0) << "the jackpot is never multiplied";

    deliver(s2c::TIAN_JI_LUN_COIN_RESPONSE{0, 0});
    EXPECT_EQ(wheel->getCoinInType(), 0);
    EXPECT_FALSE(wheel->checkRedPoint());
    deliver(s2c::TIAN_JI_LUN_OPEN_RESPONSE{std::vector<s2c::DropItem>{coins(5)}, M::Reward_Type_n, 1});
    EXPECT_FALSE(wheel->getReward()[0].multiple) << "no coin row for no coin";
    // The reset alone lights the point again, without a new info reply. It also leaves the point
    // lit for the restart to put out.
    deliver(s2c::RESET_RESPONSE{1});
    EXPECT_TRUE(wheel->checkRedPoint());
    wheel->restart();
    EXPECT_FALSE(wheel->checkRedPoint());
}

TEST_F(TianJiLunManagerTest, PushedNoticesKeepTwentyFiveAndFiveJackpots) {
    const std::int64_t me = player->getPlayerId();
    // Five jackpots and a great win from others, sorted by type then time.
    std::vector<s2c::TianJiNotice> server;
    // The times rise from 1 to 5, so finding 5 at the front shows that the newest jackpot comes
    // first.
    for (int i = 1; i <= 5; ++i) server.push_back(notice(7, M::Reward_Type_t, i));
    server.push_back(notice(7, M::Reward_Type_s, 100));
    info("", 0, 0, {}, server);
    EXPECT_EQ(wheel->getMsgByType(1).front().rewardTime, 5);
    // Starts empty, so the comparison with false below also fails when no event was sent at all.
    std::optional<bool> mine;
    director->listen(scope, M::RECEIVE_PUSH_MSG, [&](bool m) { mine = m; });
    // A sixth jackpot pushes out the one of time 1. The list is then 50, 5, 4, 3, 2 and, behind
    // them, the great win of time 100.
    deliver(s2c::REWARD_PUSH_RESPONSE{notice(8, M::Reward_Type_t, 50)});
    EXPECT_EQ(mine, false);
    int jackpots = 0;
    for (const auto& n : wheel->getMsgByType(1)) jackpots += n.rewardType == M::Reward_Type_t;
    EXPECT_EQ(jackpots, 5) << "the oldest jackpot went";
    EXPECT_EQ(wheel->getMsgByType(1).front().rewardTime, 50);
    EXPECT_EQ(wheel->getMsgByType(1).back().rewardTime, 100) << "the great win stays, after the jackpots";
    deliver(s2c::REWARD_PUSH_RESPONSE{notice(8, M::Reward_Type_s, 60)});
    EXPECT_EQ(wheel->getMsgSizeByType(1), 7) << "another type keeps all five";

    // Of the times 1000 to 1025 the player's own list loses the oldest, 1000. The same notices
    // also enter the list of everyone, where 7 + 26 = 33 are cut to 25.
    for (int i = 0; i < 26; ++i) deliver(s2c::REWARD_PUSH_RESPONSE{notice(me, M::Reward_Type_s, 1000 + i)});
    EXPECT_EQ(mine, true);
    EXPECT_EQ(wheel->getMsgSizeByType(2), 25);
    EXPECT_EQ(wheel->getMsgByType(2).front().rewardTime, 1025);
    EXPECT_EQ(wheel->getMsgSizeByType(1), 25);
}

}  // namespace
}  // namespace nf::test::tian_ji_lun_manager_test
