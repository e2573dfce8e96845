// The tower's fights and sweeps, with its counter of challenges spent, are refused in the words of what is short
// (今日挑战次数已用完), where the stand-in said 资源不足.
#include <gtest/gtest.h>

#include "login/Players.h"
#include "messages/tower.h"
#include "support/StandInClient.h"

namespace nf::test {
namespace {

constexpr int kClimbCounter = 3, kNoChallenges = 4610;  // pve_not_enough_challenge_times

struct TowerChallengesTest : StandInClient {
    TowerChallengesTest() : StandInClient("climber", Later) {
        makeCharacter(30, {});
        logIn();
    }
    void challengesLeft(int n) {
        server.db().exec("INSERT OR REPLACE INTO counters (account, type, value, since) VALUES (?, ?, ?, ?)",
                         {account, std::int64_t{kClimbCounter}, std::int64_t{n}, server.now()});
    }
};

TEST_F(TowerChallengesTest, AFightOrASweepBeyondTheChallengesLeftIsRefusedInTheirWords) {
    // Floors 1 to 4 passed: the fifth is the current one.
    server.db().exec("CREATE TABLE IF NOT EXISTS tower_progress (account INTEGER PRIMARY KEY, cur INTEGER)");
    server.db().exec("INSERT OR REPLACE INTO tower_progress (account, cur) VALUES (?, 5)", {account});
    challengesLeft(0);
    EXPECT_EQ(answerTo(c2s::CLIMB_CHALLENGE_MOUNTAIN{5, 0, false}), kNoChallenges) << "a fight";
    challengesLeft(2);
    EXPECT_EQ(answerTo(c2s::CLIMB_SWEEP_REQUEST{1, 3}), kNoChallenges) << "three sweeps with two challenges";
    EXPECT_EQ(server::players::counter(server, account, kClimbCounter).value, 2) << "nothing spent";
}

}  // namespace
}  // namespace nf::test
