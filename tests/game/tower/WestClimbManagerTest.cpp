// The west tower's season countdown, floors, rewards and ranking places on the shipped thirty floors.
#include <gtest/gtest.h>

#include "game/features/tower/WestClimbManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/tower.h"

namespace nf::test::west_climb_manager_test {
namespace {

using tower::WestClimbManager;

constexpr std::int64_t kDay = 86400;

struct WestClimbManagerTest : PlayerFixture {
    WestClimbManagerTest() {
        west = &game.emplace<WestClimbManager>();
        makePlayer();
    }
    /// Passed floors this season; floor 6 carries a box; floors from `fresh` up have no rewards received yet.
    void record(int passed, int fresh = 1) {
        s2c::SERDANG_INFO_REPONSE m;
        m.floorInfo.emplace();
        for (int f = 30; f >= 1; --f)  // any order: the manager sorts them
            m.floorInfo->push_back({f, f == 6, false, f < fresh, f < fresh, s2c::SerdangFloorNpc{}});
        m.serdangInfo = s2c::SerdangProgressRecord{passed, 1};
        deliver(m);  // outside a season: no screen opens
    }
    WestClimbManager* west = nullptr;
};

TEST_F(WestClimbManagerTest, TheCountdownRunsInTheSeasonAndTheWaitToTheNextOpeningOutsideIt) {
    const tower::SerdangSeason season{0, 7 * kDay, true, true};
    // Start 0 is "no season times": a season that starts at day 1 instead.
    const tower::SerdangSeason later{kDay, 8 * kDay, true, true};
    EXPECT_TRUE(tower::seasonCountdown(season, 3 * kDay, 14).toast);  // start missing
    const auto inside = tower::seasonCountdown(later, 4 * kDay, 14);
    EXPECT_EQ(inside.seconds, 4 * kDay);
    EXPECT_FALSE(inside.toast);
    const auto after = tower::seasonCountdown(later, 10 * kDay, 14);
    EXPECT_FALSE(after.seconds);
    ASSERT_TRUE(after.toast);
    EXPECT_NE(after.toast->find("5天0小时0分0秒"), std::string::npos) << *after.toast;  // to day 15
    // Before the season starts the wait runs to its start, not a cycle later.
    const auto before = tower::seasonCountdown(later, kDay / 2, 14);
    ASSERT_TRUE(before.toast);
    EXPECT_NE(before.toast->find("0天12小时0分0秒"), std::string::npos) << *before.toast;
    EXPECT_FALSE(tower::seasonCountdown({5 * kDay, 2 * kDay, true, true}, 3 * kDay, 14).toast);  // end before start
}

TEST_F(WestClimbManagerTest, FloorsAndTheirRewardTypes) {
    EXPECT_EQ(west->getCurFloorId(), 1);
    record(5, 6);
    EXPECT_EQ(west->getCurFloorId(), 6);
    EXPECT_EQ(west->getNextFloorId(), 6);
    EXPECT_EQ(west->getFloorRewardType(3), WestClimbManager::PASS_AGAIN);
    EXPECT_EQ(west->getFloorRewardType(6), WestClimbManager::PASS_HISTORY);
    const auto rewards = west->getRewardList(6);
    ASSERT_EQ(rewards.size(), 2u);  // the all-time reward, then the season's
    EXPECT_EQ(rewards[0].newType, WestClimbManager::PASS_HISTORY);
    EXPECT_EQ(rewards[1].newType, WestClimbManager::PASS_SEASON);

    // Floor 6 holds the box: a reply that passes it opens the box, one without progress changes nothing.
    deliver(s2c::SERDANG_CHALLENGE_REPONSE{5, true});
    EXPECT_FALSE(west->getFloorInfo()[5].isOpenBox);
    deliver(s2c::SERDANG_CHALLENGE_REPONSE{6, true});
    EXPECT_TRUE(west->getFloorInfo()[5].isOpenBox);
    EXPECT_EQ(west->getPassedFloorId(), 6);
    EXPECT_EQ(west->getFloorRewardType(6), WestClimbManager::PASS_AGAIN);

    record(30, 31);
    EXPECT_EQ(west->getCurFloorId(), 30);
    EXPECT_EQ(west->getNextFloorId(), 31);
}

TEST_F(WestClimbManagerTest, RankRewardsAndTheLastSinglePlace) {
    // Shipped rows of list 9: 1-1, 2-2, 3-3, 4-10, 11-50.
    EXPECT_EQ(west->getJiangliShowIndex(), 3);
    EXPECT_TRUE(west->getRankReward(7));
    EXPECT_FALSE(west->getRankReward(0));
    EXPECT_FALSE(west->getCurReward());  // before a ranking reply
    deliver(s2c::SERDANG_RANK_REPONSE{std::vector<s2c::SerdangRankRecord>{{2, "乙", 20, 0}, {1, "甲", 25, 0}}, 3, 2});
    EXPECT_EQ(west->getRankInfo().front().name, "甲");
    ASSERT_TRUE(west->getCurReward());
    EXPECT_EQ(*west->getCurReward(), *west->getRankReward(2));
}

}  // namespace
}  // namespace nf::test::west_climb_manager_test
