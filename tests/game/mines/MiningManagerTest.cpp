// The mining model: the red point from the remind list (and a restart that forgets it with the account), the
// defending hit points by grid position, the robber's carried hit points (absent is not 0), the other mine's heroes
// that the defence editor leaves out, the random places of the target list and the orders of the requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/core/Random.h"
#include "game/features/mines/MiningManager.h"
#include "game/lineup/LineupFixture.h"
#include "messages/login.h"
#include "messages/mines.h"

namespace nf::test {
namespace {

using mines::MiningManager;

// Each test gets a new player, a random source with the fixed seed 11, which makes the drawn
// places repeatable, and a new manager. The tests send server messages through deliver() and read
// the results off the manager. The pointer does not own it: the manager lives in game and must not
// be deleted here.
struct MiningManagerTest : LineupFixture {
    MiningManagerTest() {
        makePlayer();
        game.emplace<LooksRandom>(11);
        mining = &game.emplace<MiningManager>();
    }
    // Sends a whole player record, since the level has no message of its own here. The server time
    // is the fixture's own device time in milliseconds, so a change of level brings no other time
    // with it.
    void level(int value) {
        s2c::PLAYER_INFO record;
        record.playerId = 7;
        record.level = value;
        record.serverTime = static_cast<std::int64_t>(device) * 1000;
        deliver(record);
    }
    static std::int64_t ms(double seconds) { return std::int64_t(seconds * 1000); }

    MiningManager* mining = nullptr;
};

TEST_F(MiningManagerTest, TheRedPointFollowsTheRemindListAndARestartForgetsItWithTheAccount) {
    level(40);
    const double now = player->getNowtime();
    EXPECT_FALSE(mining->redPoint()) << "nothing before the first remind list";
    // The first mine ends in 60 seconds. The second is running with no end time, which must not
    // count as already ended.
    deliver(s2c::MINE_REMIND{std::vector<s2c::MineRemindRecord>{{1, ms(now + 60)}, {1, std::nullopt}}});
    EXPECT_FALSE(mining->redPoint());
    step(60);
    EXPECT_TRUE(mining->redPoint()) << "the end second itself counts";
    // Mines are numbered from 1. A new end an hour ahead puts the red point out, as the second
    // mine still has no end to reach.
    mining->setMineStauts(1, 1, ms(player->getNowtime() + 3600));
    EXPECT_FALSE(mining->redPoint());
    // Status 2 lights the red point by itself, whatever the end time.
    mining->setMineStauts(2, 2, 0);
    EXPECT_TRUE(mining->redPoint());
    mining->setMineStauts(3, 0, 0);  // no such mine: nothing changes

    level(30);
    EXPECT_FALSE(mining->redPoint()) << "below the opening level";
    // Back to the opening level before the restart; otherwise the red point would be off because
    // of the level, and the check below would prove nothing about restart().
    level(40);
    mining->restart();
    EXPECT_FALSE(mining->redPoint()) << "the next account does not inherit the red point";
    EXPECT_FALSE(mining->getMineStatus());
}

TEST_F(MiningManagerTest, DefendersAreFoundByGridPositionAndTheRobbersHitPointsCountAbsentAsFull) {
    const auto hero = add(1, 501, 30);
    // Owned but not placed in the line-up, so the total further down must equal the hit points of
    // 501 alone.
    add(2, 502, 30);
    conf(5, {0, 0, 0, 0, 501, 0, 0, 0, 0});
    const double full = hero->getTotalAttribute(1);
    // With a full value of 0 the comparisons below could not tell a full hero from a fallen or
    // missing one.
    ASSERT_GT(full, 0);

    mining->setIsOpenBuzhenLayer(true);  // as while the versus screen is open: the record only redraws it
    s2c::MINE_FORMATION_INFO info;
    s2c::MineDefenceTeam owner;
    // Index 0 comes twice, to show that a later entry replaces the earlier one and is not added to
    // it.
    owner.paratInfo = std::vector<s2c::MineParatRecord>{{0, 10.f, 50.f}, {4, 20.f, 50.f}, {0, 30.f, 50.f}};
    info.infos = std::vector{owner};
    deliver(info);
    ASSERT_NE(mining->getMineParatInfoByPos(1, 1), nullptr);
    EXPECT_EQ(mining->getMineParatInfoByPos(1, 1)->currHp, 30.f) << "wire index 0 is position 1; the last wins";
    EXPECT_EQ(mining->getMineParatInfoByPos(1, 2), nullptr);
    EXPECT_EQ(mining->getMineParatInfoByPos(2, 1), nullptr) << "no guard";
    // The sum is 30 + 20: the replaced entry of 10 no longer counts, or the total would be 60.
    EXPECT_EQ(mining->getArmyTotalBloodByIndex(1), 50);
    // Without a second team an empty record comes back, so callers can read its fields and find
    // them absent.
    EXPECT_EQ(mining->getDetailInfoByIndex(2).playerId, std::nullopt);

    EXPECT_EQ(mining->getOwnBloodByPos(501), full) << "no entry: full hit points";
    EXPECT_EQ(mining->getOwnBloodByPos(999), 0) << "a hero the player lacks";
    EXPECT_EQ(mining->getOwnTotalBlood(), full);
    EXPECT_TRUE(mining->getOwnBloodIsMax());
    // Hero 777 is not the player's. Its 5 points must not reach the total, which is therefore 0
    // with 501 fallen.
    info.myInfos = std::vector<s2c::MineOwnHpRecord>{{501, 0.f}, {777, 5.f}};
    deliver(info);
    EXPECT_EQ(mining->getOwnTotalBlood(), 0) << "all fallen is 0, not absent";
    EXPECT_EQ(mining->getMyDeadRoleNum(), 1);
    EXPECT_FALSE(mining->getOwnBloodIsMax());
    mining->resetOwnBlood();
    EXPECT_EQ(mining->getOwnBloodByPos(501), full);
    // The reset refills 501 but neither drops nor refills the entry of 777; at() would throw if
    // the entry were gone.
    EXPECT_EQ(mining->getMineFormationInfo().myInfos->at(1).currHp, 5.f) << "a hero the player lost stays";

    conf(5, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(mining->getOwnTotalBlood(), std::nullopt) << "an empty line-up is absent";
}

TEST_F(MiningManagerTest, TheMineMessageSetsBothDefencesAndTheEditorLeavesOutTheOtherMinesHeroes) {
    add(11, 601);
    add(12, 602);
    s2c::MINE message;
    s2c::MineRecord first, second;
    // The formation holds instance ids, 601 and 602, while the role list below holds the first
    // argument of add(), 11 and 12.
    first.formation = std::vector<std::int64_t>{601, 0, 0, 0, 0, 0, 0, 0, 0};
    first.guardInfo = s2c::MineGuardRecord{42, "甲", 1, 0};
    second.formation = std::vector<std::int64_t>{0, 602, 0, 0, 0, 0, 0, 0, 0};
    message.info = std::vector{first, second};
    mining->setIsOpenMiningLayer(true);  // redraw only
    deliver(message);
    // This array counts from 0, unlike the mine numbers passed to the calls below. A mine without
    // a guard reads 0.
    EXPECT_EQ(mining->getMyProtectPlayer()[0], 42);
    EXPECT_EQ(mining->getMyProtectPlayer()[1], 0);
    EXPECT_TRUE(mining->getIsHaveRoleListByIndex(1));
    // The argument names the mine whose defenders are left out: 1 removes 601, which is hero 11,
    // and leaves 12; 2 removes 602 and leaves 11.
    mining->updateRoleList(1);
    EXPECT_EQ(std::vector<int>(mining->getRoleList().begin(), mining->getRoleList().end()), std::vector<int>{12});
    mining->updateRoleList(2);
    EXPECT_EQ(std::vector<int>(mining->getRoleList().begin(), mining->getRoleList().end()), std::vector<int>{11});
}

TEST_F(MiningManagerTest, EveryTargetListDrawsAPermutationOfTheSixPlaces) {
    EXPECT_EQ(mining->getRandomPostable(), (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    for (int round = 0; round < 5; ++round) {
        // Two targets are enough: the draw covers the six places however short the list is.
        deliver(s2c::FRESH_MINE_LIST_RESULT{std::vector<s2c::LootTargetRecord>(2)});
        auto slots = mining->getRandomPostable();
        // Sorts a copy, so the manager's own order stays as drawn. This proves that no place is
        // lost or doubled, not that the order changed.
        std::sort(slots.begin(), slots.end());
        EXPECT_EQ(slots, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
    }
    // A message without a list must leave an empty list behind, not the two targets of the last
    // round.
    deliver(s2c::FRESH_MINE_LIST_RESULT{});
    EXPECT_TRUE(mining->getFreshMineListResult().empty());
}

TEST_F(MiningManagerTest, TheYieldEstimateIsTheUnroundedFactorRoundedUp) {
    // The root of 332.5 is about 18.2346, so the factor is 8.2346 and the product 823.46, which
    // rounds up to 824. A factor first rounded to 8.23 would give 823.
    EXPECT_EQ(MiningManager::outputEstimate(100, 35), std::int64_t(std::ceil(100 * (std::sqrt(332.5) - 10))));
    // The plain number pins the result apart from the formula, which the line above repeats.
    EXPECT_EQ(MiningManager::outputEstimate(100, 35), 824);
}

}  // namespace
}  // namespace nf::test
