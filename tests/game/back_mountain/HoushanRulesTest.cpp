// The back mountain's drawing rules: the checkpoint nodes' states (the lock counts only while another member holds
// it and its end in whole seconds is still ahead), the reward rows' percent, text and button, a member's share and
// the written durations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/features/back_mountain/HoushanRules.h"
#include "support/Content.h"

namespace nf::test {
namespace {

using back_mountain::NodeState;

// Builds a record of zone 2 from pass flags alone: passed[0] belongs to checkpoint 201, passed[3]
// to 204. The zone's own pass flag and its lock stay at their defaults, so a test that needs a
// cleared zone or a lock sets them on the record it gets back.
guild::GuildZoneRecord zoneWith(std::vector<bool> passed) {
    guild::GuildZoneRecord z;
    z.zoneId = 2;
    // Listed out of order: the states follow the checkpoints' ids.
    for (int n = static_cast<int>(passed.size()); n >= 1; --n) z.checkpoints.push_back({200 + n, passed[n - 1], {}});
    return z;
}

TEST(HoushanRules, NodeStatesFollowTheFirstCheckpointStandingAndTheLock) {
    using S = NodeState;
    constexpr std::int64_t me = 5, other = 9;
    // The clock counts seconds while lockTime counts milliseconds, so the two are compared only
    // after the lock is cut to whole seconds: 1001000 gives 1001, which is ahead of 1000 and
    // holds, while 1000999 gives 1000 and is already free.
    constexpr double now = 1000;
    struct Case {
        const char* what;
        std::vector<bool> passed;
        std::int64_t lockPlayer, lockTime;
        std::vector<S> want;
    };
    const Case cases[] = {
        {"first standing, no lock",
         {true, false, false, false},
         0,
         0,
         {S::Killed, S::Challengeable, S::Unreachable, S::Unreachable}},
        {"another member's lock",
         {false, false, false, false},
         other,
         1001000,
         {S::BeingChallenged, S::Unreachable, S::Unreachable, S::Unreachable}},
        {"the player's own lock",
         {false, false, false, false},
         me,
         1001000,
         {S::Challengeable, S::Unreachable, S::Unreachable, S::Unreachable}},
        {"a lapsed lock",
         {false, false, false, false},
         other,
         999000,
         {S::Challengeable, S::Unreachable, S::Unreachable, S::Unreachable}},
        {"the lock ending this second reads free",
         {false, false, false, false},
         other,
         1000999,
         {S::Challengeable, S::Unreachable, S::Unreachable, S::Unreachable}},
        {"lock time 0",
         {false, false, false, false},
         other,
         0,
         {S::Challengeable, S::Unreachable, S::Unreachable, S::Unreachable}},
    };
    for (const auto& c : cases) {
        auto z = zoneWith(c.passed);
        z.lockPlayerId = c.lockPlayer, z.lockTime = c.lockTime;
        EXPECT_EQ(back_mountain::nodeStates(2, 4, &z, me, now), c.want) << c.what;
    }
    // The zone's pass flag outweighs its checkpoints: 203 and 204 still stand here, and without
    // the flag 203 would be the challengeable one.
    auto cleared = zoneWith({true, true, false, false});
    cleared.pass = true;
    EXPECT_EQ(back_mountain::nodeStates(2, 4, &cleared, me, now), (std::vector<S>(4, S::Killed)))
        << "a cleared zone shows every node killed";
    EXPECT_EQ(back_mountain::nodeStates(1, 4, nullptr, me, now),
              (std::vector<S>{S::Challengeable, S::Unreachable, S::Unreachable, S::Unreachable}))
        << "zone 1 before its record: its first checkpoint only";
    // A missing record opens nothing past zone 1: zone 3 has not even its first node within reach.
    EXPECT_EQ(back_mountain::nodeStates(3, 4, nullptr, me, now), (std::vector<S>(4, S::Unreachable)));
}

TEST(HoushanRules, RewardRowsAndSharesReadAsPromised) {
    using back_mountain::RewardButton;
    struct Case {
        std::int64_t damage;
        int percent;
        std::string text;
        RewardButton button;
    };
    // The percent is cut, not rounded: 999 of 1000 is 99.9 and must read 99, because rewardButton
    // goes by the percent and a rounded 100 would offer a reward not yet earned. Past the goal
    // both the percent and the text stop at it, so 1500 reads as 1000.
    const Case cases[] = {{999, 99, "999/1000", RewardButton::NotReached},
                          {1000, 100, "1000/1000", RewardButton::Claimable},
                          {1500, 100, "1000/1000", RewardButton::Claimable}};
    for (const auto& c : cases) {
        const int percent = back_mountain::rewardPercent(c.damage, 1000);
        EXPECT_EQ(percent, c.percent) << c.damage;
        EXPECT_EQ(back_mountain::rewardProgressText(c.damage, 1000), c.text);
        EXPECT_EQ(back_mountain::rewardButton(percent, false), c.button);
    }
    EXPECT_EQ(back_mountain::rewardButton(100, true), RewardButton::Claimed);
    EXPECT_EQ(back_mountain::hurtShareText(2, 3), "66.7") << "rounded";
    EXPECT_EQ(back_mountain::hurtShareText(5, 0), "0.0") << "a total of 0 gives every member 0";
    EXPECT_EQ(back_mountain::hurtShare(500, 100), 100) << "capped";
    // A top of 0 cannot be divided by, so the bar stays empty.
    EXPECT_EQ(back_mountain::barPercent(50, 0), 0) << "no scale top";
    EXPECT_EQ(back_mountain::minutesSeconds(120), "02:00");
    EXPECT_EQ(back_mountain::minutesSeconds(59), "00:59");
}

TEST(HoushanRules, DurationsDropTheSeconds) {
    DataGame game;
    // 90061 seconds are a day, an hour, a minute and one second that is dropped. Units at 0 are
    // still written, as the 59 seconds show.
    EXPECT_EQ(back_mountain::passDuration(86400 + 3600 + 60 + 1), "1天1时1分");
    EXPECT_EQ(back_mountain::passDuration(59), "0天0时0分");
    // The stamp is in milliseconds and falls on midnight UTC of 2 January, so a calendar running
    // behind UTC would print 2027-1-1.
    EXPECT_EQ(back_mountain::passDate(1798848000000), "2027-1-2") << "the server's calendar, no leading zeros";
}

}  // namespace
}  // namespace nf::test
