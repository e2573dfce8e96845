// The stand-in's keeping of skill strategies: what the editor can send is kept and confirmed; a record no editor
// sends (an unknown line-up type, too many slots, a slot without a hero or condition, a percent past 100) is
// refused and keeps nothing. A fight's report sent again gets the answer it had, and nothing is given twice.
#include <gtest/gtest.h>

#include "messages/fight.h"
#include "messages/tower.h"
#include "support/StandInClient.h"

namespace nf {
namespace {

using Record = c2s::CUSTOM_SKILL_INFO_CLIENT;
using Slot = c2s::SpecialOrderRecord;

struct FightHandlersTest : test::StandInClient {
    FightHandlersTest() {
        protocol.add<s2c::UPDATE_CUSTOM_SKILL_SUCESS>(scope, [&](const auto&) { ++confirmed; });
    }
    int confirmed = 0;
};

TEST_F(FightHandlersTest, OnlyAStrategyTheEditorCanSendIsKept) {
    const std::vector<Record> good{
        {1, true, std::vector<int>{3, 1, 2}, std::vector<Slot>{{5, std::nullopt, 2, 50}}},
        {12, false, std::vector<int>{}, std::vector<Slot>(7, Slot{4, true, 3, 0})},
        {13, true, std::vector<int>(9, 7), std::vector<Slot>{{6, false, 1, 100}}},
    };
    for (const Record& r : good) EXPECT_TRUE(refusalsOf(r).empty()) << r.strategyType.value_or(0);
    EXPECT_TRUE(until([&] { return confirmed == 3; }));

    const std::vector<Record> bad{
        {0, true, std::vector<int>{1}, {}},
        {14, true, std::vector<int>{1}, {}},
        {1, true, std::vector<int>(10, 1), {}},
        {1, true, std::vector<int>{1, 0}, {}},
        {1, true, {}, std::vector<Slot>(8, Slot{4, true, 3, 50})},
        {1, true, {}, std::vector<Slot>{{0, true, 3, 50}}},
        {1, true, {}, std::vector<Slot>{{4, true, 0, 50}}},
        {1, true, {}, std::vector<Slot>{{4, true, 1, 101}}},
        {1, true, {}, std::vector<Slot>{{4, true, 1, -5}}},
    };
    for (const Record& r : bad) EXPECT_EQ(refusalsOf(r), std::vector<int>{server::errors::kBadRequest});
    EXPECT_EQ(confirmed, 3);
}

struct FightReportAgainTest : test::StandInClient {
    FightReportAgainTest() : StandInClient("climber", Later) {
        makeCharacter(30, {});
        logIn();
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto&) { ++begun; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const s2c::FIGHT_RESULT& r) { results.push_back(r); });
    }
    std::int64_t coins() {
        return server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 3", {account}).value_or(0);
    }
    std::int64_t floorReached() {
        return server.db().scalar("SELECT cur FROM tower_progress WHERE account = ?", {account}).value_or(0);
    }
    int begun = 0;
    std::vector<s2c::FIGHT_RESULT> results;
};

TEST_F(FightReportAgainTest, ATowerWinReportedTwiceIsAnsweredAlikeAndPaidOnce) {
    client.send(c2s::CLIMB_CHALLENGE_MOUNTAIN{1, std::nullopt, std::nullopt});
    ASSERT_TRUE(until([&] { return begun == 1; }));
    c2s::FIGHT_END_REQUEST end;
    end.fighttype = 5;
    end.win = true;
    client.send(end);
    ASSERT_TRUE(until([&] { return results.size() == 1; }));
    const std::int64_t paid = coins();
    EXPECT_EQ(results[0].climblev, 1);
    EXPECT_EQ(floorReached(), 2);

    // The answer was lost on the way: the client sends the same report again.
    client.send(end);
    ASSERT_TRUE(until([&] { return results.size() == 2; }));
    EXPECT_EQ(results[1].result, results[0].result);
    EXPECT_EQ(results[1].climblev, results[0].climblev);
    EXPECT_EQ(results[1].rank, results[0].rank);
    EXPECT_EQ(coins(), paid);
    EXPECT_EQ(floorReached(), 2);
    EXPECT_EQ(*server.db().scalar("SELECT COUNT(*) FROM fight_reports WHERE account = ?", {account}), 1);
}

}  // namespace
}  // namespace nf
