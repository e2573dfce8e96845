// The stand-in's grid trial and public enemy. The trial: a zone started under its gate and counter, cells
// uncovered only next to uncovered ones and never inside an uncovered guard's block, a box that pays, an organ
// kept for the run, a guard fought with the trial's line-up whose shares the report sets, the boss leading to the
// next floor and the last one passing the zone, a give-up and a sweep of a passed zone. The public enemy: closed
// outside its hours, a challenge's damage taken from the boss and ranked, the cool-down refused and cleared for
// sycee, the day's box once.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "messages/fight.h"
#include "messages/login.h"
#include "messages/trials.h"
#include "support/StandInClient.h"
#include "trials/GridTrial.h"
#include "world/Timetable.h"

namespace nf::grid_trial_handlers_test {
namespace {

// Plays the grid trial and the public enemy through one logged-in client. A test opens cells or
// asks for a challenge, the server answers with a cell or the start of a fight, and report() sends
// back the fight's outcome, which changes the run or the boss. The fixture keeps the latest
// message of each kind, so floor and enemy are snapshots that must be asked for again after a
// change. Replies to requests raise answers, while messages that follow a fight have counters of
// their own.
constexpr int kSycee = 4, kCoin = 3;
constexpr int kRushFight = 26, kEnemyFight = 28;
constexpr double kEpoch = 1798848000;  // a Saturday, 08:00 UTC+8

struct TrialStandInTest : test::StandInClient {
    TrialStandInTest() : StandInClient("rush", Later) {
        clock = kEpoch;
        protocol.add<s2c::RUSH_ZONE_INFOS>(scope, [&](const auto& m) { zones = m, ++answers; });
        protocol.add<s2c::RUSH_CHECK_POINT_INFO>(scope, [&](const auto& m) { floor = m, ++answers; });
        protocol.add<s2c::GRID_ELEMENT>(scope, [&](const auto& m) { cell = m, ++answers; });
        // Follows a reported fight, so it raises bosses and not answers; the caller notes the
        // counter before the report and waits for it to grow. FIGHT_RESULT and the challenge's
        // damage are handled alike.
        protocol.add<s2c::PASS_BOSS>(scope, [&](const auto& m) { passed = m, ++bosses; });
        protocol.add<s2c::GIVE_UP_RUSH_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::RUSH_SWEEP_ITEMS>(scope, [&](const auto& m) { sweep = m, ++answers; });
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto& m) { fight = m, ++answers; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto&) { ++results; });
        protocol.add<s2c::WULIN_ENEMIES_INFO>(scope, [&](const auto& m) { enemy = m, ++answers; });
        protocol.add<s2c::WULIN_ENEMIES_CHALLENGE_INFO>(scope, [&](const auto& m) { hurt = m, ++hurts; });
        protocol.add<s2c::CLEAR_CHALLENGE_CDSUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::WULIN_REWARD_BOCX>(scope, [&](const auto& m) { box = m, ++answers; });
        makeCharacter(60, {{kSycee, 100}, {kCoin, 1000}});
        logIn();
    }
    // A resource without a row reads as 0.
    std::int64_t resource(int kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t{kind}})
            .value_or(0);
    }
    /// Reports the fight just begun: a win or a loss, each own fighter left with that share of his points, the
    /// enemy's with what is given.
    void report(int type, bool win, double share, double enemyLeft = 0) {
        // A failed ASSERT leaves only this helper, and the calling test goes on. fight is the
        // latest one begun and is not cleared after its report.
        ASSERT_TRUE(fight && fight->fighttype == type);
        std::vector<c2s::FightFinalStateRecord> left;
        for (const auto& r : *fight->rolelist) {
            const double most = r.maxhp.value_or(0);
            // Positions 0 to 8 are the player's side and 9 upwards the enemy's. An own fighter
            // with 1000 points at most and a share of 0.25 is reported with 250, while enemyLeft
            // is a number of points and not a share.
            left.push_back({*r.posindex, float(*r.posindex < 9 ? most * share : enemyLeft), 0});
        }
        // Read before sending, because FIGHT_RESULT does not raise answers and the wait needs its
        // own condition.
        const int before = results;
        ASSERT_EQ(answerTo(c2s::FIGHT_END_REQUEST{type, win, {}, left, 0, 0, {}}, [&] { return results > before; }), 0);
    }
    int open(int point) { return answerTo(c2s::OPEN_POINT{point}); }
    // Reads cell and state pairs from the floor's text: "1_2|6_1" gives cell 1 state 2 and cell 6
    // state 1. stoi stops at the underscore, the min handles the last piece, which has no bar
    // after it, and an empty text gives an empty map. The result is as old as floor, so cells
    // opened since the last RUSH_CHECK_POINT_INFO are not in it.
    std::map<int, int> cells() const {
        std::map<int, int> out;
        const std::string& text = *floor->openPoints;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = std::min(text.find('|', start), text.size());
            const std::string piece = text.substr(start, end - start);
            out[std::stoi(piece)] = std::stoi(piece.substr(piece.find('_') + 1));
            start = end + 1;
        }
        return out;
    }

    int bosses = 0, results = 0, hurts = 0;
    std::optional<s2c::RUSH_ZONE_INFOS> zones;
    std::optional<s2c::RUSH_CHECK_POINT_INFO> floor;
    std::optional<s2c::GRID_ELEMENT> cell;
    std::optional<s2c::PASS_BOSS> passed;
    std::optional<s2c::RUSH_SWEEP_ITEMS> sweep;
    std::optional<s2c::FIGHT_BEGIN> fight;
    std::optional<s2c::WULIN_ENEMIES_INFO> enemy;
    std::optional<s2c::WULIN_ENEMIES_CHALLENGE_INFO> hurt;
    std::optional<s2c::WULIN_REWARD_BOCX> box;
};

TEST_F(TrialStandInTest, AZoneOpensUnderItsGateAndCellsUncoverNextToUncoveredOnesOutsideAGuardsBlock) {
    EXPECT_EQ(answerTo(c2s::START_RUSH{2}), 3864) << "zone 2 before zone 1 is passed";
    ASSERT_EQ(answerTo(c2s::START_RUSH{1}), 0);
    EXPECT_EQ(floor->checkpointId, 1);
    EXPECT_EQ(cells(), (std::map<int, int>{{1, 2}}));
    EXPECT_EQ(answerTo(c2s::START_RUSH{3}), 3864);
    // Only cell 1 is uncovered, and cell 3 lies two along from it in the first row.
    EXPECT_EQ(open(3), 3861) << "not next to an uncovered cell";
    ASSERT_EQ(open(2), 0);
    EXPECT_EQ(cell->state, 2) << "empty ground is got at once";
    EXPECT_FALSE(cell->type);
    // The first floor is 5 cells wide and numbered row by row, so row 2, column 1 is 5 + 1 = 6,
    // right below cell 1. This first open only uncovers the box; the second one takes it and pays.
    ASSERT_EQ(open(6), 0);
    EXPECT_EQ(cell->type, 1) << "a box at row 2, column 1";
    const auto coins = resource(kCoin);
    ASSERT_EQ(open(6), 0);
    EXPECT_EQ(cell->state, 2);
    EXPECT_EQ(resource(kCoin), coins + 1000);
    EXPECT_EQ(open(6), 1) << "a box is taken once";
    ASSERT_EQ(open(7), 0);
    ASSERT_EQ(open(8), 0);
    EXPECT_EQ(cell->type, 2) << "the guard at row 2, column 3";
    // Cell 3 touches the uncovered cell 2, so the neighbour rule is met, and 3862 can only come
    // from the guard at cell 8 right below it.
    EXPECT_EQ(open(3), 3862) << "inside the uncovered guard's block";
    ASSERT_EQ(answerTo(c2s::GAIN_RUSH_CHECK_POINT{}), 0);
    ASSERT_TRUE(floor->elements);
    // The box at 6 has been taken and the other opened cells are empty, so neither kind is listed.
    ASSERT_EQ(floor->elements->size(), 1u) << "the guard, the one cell open with something on it";
    EXPECT_EQ((*floor->elements)[0].point, 8);
}

TEST_F(TrialStandInTest, AGuardIsFoughtWithTheTrialsLineUpAndTheBossLeadsOnUntilTheZoneIsPassed) {
    ASSERT_EQ(answerTo(c2s::START_RUSH{1}), 0);
    // Goes down from 2 to 7, which leaves the box at 6 alone. Opening 8 here uncovers the guard,
    // and opening it again below starts the fight.
    for (const int point : {2, 7, 8}) {
        ASSERT_EQ(open(point), 0) << point;
    }
    ASSERT_EQ(open(8), 0);
    ASSERT_TRUE(fight);
    EXPECT_EQ(fight->fighttype, kRushFight);
    report(kRushFight, false, 0.5);
    ASSERT_EQ(answerTo(c2s::GAIN_RUSH_CHECK_POINT{}), 0);
    // State 1 is uncovered with its content still there, state 2 is done with.
    EXPECT_EQ(cells()[8], 1) << "a lost fight leaves the guard";
    EXPECT_NE(floor->roleState->find("_0.5000"), std::string::npos) << *floor->roleState;
    ASSERT_EQ(open(8), 0);
    // The share is of the full points, not of what the lost fight left: 0.25 is expected
    // afterwards, not half of a quarter.
    report(kRushFight, true, 0.25);
    ASSERT_EQ(answerTo(c2s::GAIN_RUSH_CHECK_POINT{}), 0);
    EXPECT_EQ(cells()[8], 2);
    EXPECT_NE(floor->roleState->find("_0.2500"), std::string::npos) << "shares of the points left";
    // Each floor's boss in the far corner, reached along the first row and down the last column.
    for (int f = 1; f <= 3; ++f) {
        ASSERT_EQ(floor->checkpointId, f);
        // The floors measure 5 by 4, 6 by 4 and 6 by 5, which puts their bosses at cells 20, 24
        // and 30.
        const int width = f == 1 ? 5 : 6, high = f == 3 ? 5 : 4;
        for (int c = 2; c <= width; ++c) {
            // On the first floor cell 2 is already open from the walk to the guard, so a refusal
            // is accepted there. Cell 3 can be opened now because that guard is beaten.
            ASSERT_TRUE(open(c) == 0 || c == 2) << f << " " << c;
        }
        for (int r = 2; r <= high; ++r) {
            const int point = (r - 1) * width + width;
            ASSERT_EQ(open(point), 0) << f << " " << point;
            // Something other than the boss, type 3, needs a second open before the way goes on.
            // The boss is left out because its second open, which starts the fight, comes after
            // this loop.
            if (cell->type && *cell->type != 3 && cell->state == 1) {
                ASSERT_EQ(open(point), 0) << "took it";
            }
        }
        const int bossCell = width * high;
        const int before = bosses;
        ASSERT_EQ(open(bossCell), 0);
        report(kRushFight, true, 1);
        ASSERT_TRUE(until([&] { return bosses > before; }));
        EXPECT_EQ(passed->lastBoss, f == 3 ? 1 : 0);
        // Fetches the next floor, which the loop's first check needs; after the third boss it
        // reports 0.
        ASSERT_EQ(answerTo(c2s::GAIN_RUSH_CHECK_POINT{}), 0);
    }
    EXPECT_EQ(floor->checkpointId, 0) << "the zone passed, no run";
    ASSERT_EQ(answerTo(c2s::GAIN_RUSH_ZONE_INFO{}), 0);
    ASSERT_EQ(zones->infos->size(), 1u);
    EXPECT_TRUE((*zones->infos)[0].pass.value_or(false));
}

TEST_F(TrialStandInTest, AGiveUpEndsTheRunAndAPassedZoneIsSweptForAChallenge) {
    ASSERT_EQ(answerTo(c2s::START_RUSH{1}), 0);
    // This refusal uses up no start, or the second sweep below would already be refused.
    EXPECT_EQ(answerTo(c2s::RUSH_SWEEPING{1}), 3865) << "not passed yet";
    ASSERT_EQ(answerTo(c2s::GIVE_UP_RUSH{}), 0);
    ASSERT_EQ(answerTo(c2s::GAIN_RUSH_CHECK_POINT{}), 0);
    EXPECT_EQ(floor->checkpointId, 0);
    // Marks the zone as passed directly, so that its three floors need not be played first.
    server::trials::setGridTrialPassed(server, account, 1);
    const auto coins = resource(kCoin);
    ASSERT_EQ(answerTo(c2s::RUSH_SWEEPING{1}), 0);
    ASSERT_EQ(sweep->checkpointItems->size(), 3u);
    EXPECT_GT(resource(kCoin), coins);
    // Two starts a day are left of three (the first start took one): the sweep took the second, one more is left.
    ASSERT_EQ(answerTo(c2s::RUSH_SWEEPING{1}), 0);
    EXPECT_EQ(answerTo(c2s::RUSH_SWEEPING{1}), 3866);
}

TEST_F(TrialStandInTest, ThePublicEnemyIsFoughtInItsHoursWithACoolDownAndADailyBox) {
    EXPECT_EQ(answerTo(c2s::CHALLENGE_WULIN_ENEMIES{}), 3871) << "at the epoch the event rests";
    EXPECT_EQ(answerTo(c2s::REWARD_BOX_WULIN{0}), 3873) << "no box before a challenge";
    // Holds the event in its open stage whatever the clock says; it is released again at the end
    // of the test.
    server::world::forceStage(server, "public_enemy", 1);
    ASSERT_EQ(answerTo(c2s::GAIN_WULIN_ENEMIES_INFO{}), 0);
    const std::int64_t hp = enemy->hp.value_or(0);
    ASSERT_GT(hp, 0);
    ASSERT_EQ(answerTo(c2s::CHALLENGE_WULIN_ENEMIES{}), 0);
    const int before = hurts;
    // The fight is reported as lost but with no enemy points left, so damage must count without a
    // win.
    report(kEnemyFight, false, 1, 0);
    ASSERT_TRUE(until([&] { return hurts > before; }));
    EXPECT_GT(hurt->hurt.value_or(0), 0);
    ASSERT_EQ(answerTo(c2s::GAIN_WULIN_ENEMIES_INFO{}), 0);
    EXPECT_EQ(enemy->hp.value_or(0), hp - hurt->hurt.value_or(0));
    // The clock stands still during the test, so the time in milliseconds is exact and the
    // cool-down cannot run out by itself.
    EXPECT_EQ(enemy->lastChallengeTime, std::int64_t(kEpoch * 1000));
    ASSERT_TRUE(enemy->myRankInfo);
    EXPECT_EQ(enemy->myRankInfo->hurt, hurt->hurt);
    EXPECT_GT(enemy->myRankInfo->replayId.value_or(0), 0);
    EXPECT_EQ(answerTo(c2s::CHALLENGE_WULIN_ENEMIES{}), 3872) << "cooling down";
    const auto sycee = resource(kSycee);
    ASSERT_EQ(answerTo(c2s::CLEAR_CHALLENGE_CD{}), 0);
    EXPECT_EQ(resource(kSycee), sycee - 20);
    ASSERT_EQ(answerTo(c2s::CHALLENGE_WULIN_ENEMIES{}), 0) << "cleared";
    // The second challenge has begun but is not reported; the first one is enough for the box. A
    // second request then gets 3873, the same code as asking before any challenge.
    ASSERT_EQ(answerTo(c2s::REWARD_BOX_WULIN{0}), 0);
    EXPECT_EQ(box->status, 1);
    EXPECT_EQ(answerTo(c2s::REWARD_BOX_WULIN{0}), 3873) << "once a day";
    server::world::unforceStage(server, "public_enemy");
}

}  // namespace
}  // namespace nf::grid_trial_handlers_test
