// The stand-in's top-up activities: the progress it reports at login and on request, and the claims it grants and
// refuses: a total goal once reached, a single tier once per qualifying top-up, the continuous days once each.
#include <gtest/gtest.h>

#include "Server.h"
#include "login/Players.h"
#include "messages/events.h"
#include "messages/top_up.h"
#include "support/StandInClient.h"
#include "world/Feeds.h"
#include "world/Rankings.h"

namespace nf {
namespace {

// The first three are activity ids, which the tests use both as keys of the progress map and as
// the id a claim names.
constexpr int kTotal = 601, kSingle = 701, kDays = 1801;
constexpr int kRow300 = 2, kRow680 = 3;
// Both are refusal codes: the first when nothing is there to claim, the second when this goal or
// day was already granted.
constexpr int kNotReached = 2903, kClaimed = 2904;
constexpr std::int64_t kDay = 86400;

// Handlers are registered before logIn, so the progress pushed during login is already in the map
// when a test starts. The payment row at zero gives sycee() a known start.
struct ActivityHandlersTest : test::StandInClient {
    ActivityHandlersTest() : StandInClient("festive", Later) {
        makeCharacter(20, {{server::players::kSycee, 0}});
        // The list fills the map without raising answers, so the login push is not counted as the
        // answer to a request; only the single-record message below raises it.
        protocol.add<s2c::ACTIVITY_PROGRESS_LIST>(scope, [&](const auto& m) {
            for (const auto& p : *m.progress) progress[p.id.value_or(0)] = p;
        });
        protocol.add<s2c::ACTIVITY_PROGRESS>(scope, [&](const auto& m) {
            progress[m.progress->id.value_or(0)] = *m.progress;
            ++answers;
        });
        protocol.add<s2c::GOT_ACTIVITY_REWARD_RESULT>(
            scope, [&](const auto& m) { granted.emplace_back(m.id.value_or(0), m.index.value_or(0)); });
        protocol.add<s2c::PAY_COMPLETE>(scope, [&](const auto&) { ++paid; });
        logIn();
        // The wait matters because the tests read the map by subscript, and for an id that has not
        // arrived that would quietly create an empty record.
        EXPECT_TRUE(until([&] { return progress.size() >= 3; }));
    }
    // The count is taken before the bill is sent, so a completion from an earlier top-up cannot
    // end the wait. It brings no progress with it, so tests call asked() afterwards.
    void topUp(int row) {
        const int before = paid;
        client.send(c2s::PAY_GET_BILL_NO{row, 0});
        EXPECT_TRUE(until([&] { return paid > before; }));
    }
    // An empty result means the claim was granted. The index counts from 1: a grant of index 1
    // shows in the first field of got.
    std::vector<int> claim(int id, int index) { return refusalsOf(c2s::GOT_ACTIVITY_REWARD{id, index, 0, "", 0}); }
    // Returns a copy, so a later message that overwrites the map entry leaves the caller's record
    // as it was.
    s2c::ActivityProgressRecord asked(int id) {
        answerTo(c2s::REQUEST_ACTIVITY_PROGRESS{id});
        return progress[id];
    }
    // Read from the database rather than from a message; an account without the row counts as
    // zero.
    std::int64_t sycee() {
        return server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 4", {account}).value_or(0);
    }

    std::map<int, s2c::ActivityProgressRecord> progress;
    // Grants pile up in order of arrival and are not cleared between claims, so a comparison
    // covers the whole test so far.
    std::vector<std::pair<int, int>> granted;
    int paid = 0;
};

TEST_F(ActivityHandlersTest, AGoalIsGrantedOnceReachedAndOnlyOnce) {
    EXPECT_EQ(progress[kTotal].progress, 0);
    EXPECT_EQ(progress[kTotal].got, "0,0,0");
    EXPECT_EQ(claim(kTotal, 1), std::vector<int>{kNotReached});
    topUp(kRow680);
    EXPECT_EQ(asked(kTotal).progress, 680);
    // Taken after the top-up, so that whatever the payment credited is already in it and only the
    // claim could change it.
    const std::int64_t before = sycee();
    EXPECT_TRUE(claim(kTotal, 1).empty());
    EXPECT_EQ(granted, (std::vector<std::pair<int, int>>{{kTotal, 1}}));
    EXPECT_EQ(held(30010), 5);
    EXPECT_EQ(sycee(), before) << "the first goal gives coins and goods";
    EXPECT_EQ(claim(kTotal, 1), std::vector<int>{kClaimed});
    // At 680 the first goal is refused as claimed but the second as not reached, so each goal is
    // judged on its own.
    EXPECT_EQ(claim(kTotal, 2), std::vector<int>{kNotReached});
    EXPECT_EQ(asked(kTotal).got, "1,0,0");
    // There are three goals, as got shows, so index 4 names none and is a bad request, not an
    // unreached goal.
    EXPECT_EQ(claim(kTotal, 4), std::vector<int>{server::errors::kBadRequest});
}

TEST_F(ActivityHandlersTest, ASingleTierEarnsAClaimForEachTopUpOfItsAmount) {
    topUp(kRow300);
    topUp(kRow300);
    topUp(kRow680);
    // Each pair is a tier's amount and the top-ups of exactly that amount: two of 300, one of 680,
    // none of 1980. The 680 does not count towards the 300 tier.
    EXPECT_EQ(asked(kSingle).extend, "300,2|680,1|1980,0");
    EXPECT_TRUE(claim(kSingle, 1).empty());
    EXPECT_TRUE(claim(kSingle, 1).empty());
    // A tier whose claims are used up answers not reached, unlike a goal of the total, which
    // answers claimed.
    EXPECT_EQ(claim(kSingle, 1), std::vector<int>{kNotReached}) << "two top-ups, two claims";
    EXPECT_EQ(claim(kSingle, 3), std::vector<int>{kNotReached});
    EXPECT_EQ(asked(kSingle).got, "2,0,0");
}

TEST_F(ActivityHandlersTest, AContinuousDayCountsOnceItsGoalIsToppedUpAndEachIsClaimedOnce) {
    // Yesterday's 680 reached the first day's goal; today's 300 reaches the second's.
    auto& db = server.db();
    // Moving the start back by 86400 seconds makes today the second day of the event.
    db.exec("UPDATE server_meta SET value = value - ? WHERE key = 'events_begin'", {kDay});
    // topUp() can only pay now, so yesterday's payment is written straight into the bills, dated
    // one day before the server's clock.
    db.exec("INSERT INTO pay_bills (bill, account, row, price, test, at) VALUES ('old', ?, ?, 68, 1, ?)",
            {account, std::int64_t{kRow680}, server.now() - double(kDay)});
    // Asked before today's top-up: yesterday's 680 does not carry over to the second day.
    EXPECT_EQ(claim(kDays, 2), std::vector<int>{kNotReached});
    topUp(kRow300);
    const auto p = asked(kDays);
    EXPECT_EQ(p.progress, 2);
    // One sum for each day so far, the earliest first.
    EXPECT_EQ(p.extend, "680,300");
    EXPECT_TRUE(claim(kDays, 1).empty());
    EXPECT_TRUE(claim(kDays, 2).empty());
    EXPECT_EQ(claim(kDays, 2), std::vector<int>{kClaimed});
    EXPECT_EQ(claim(kDays, 3), std::vector<int>{kNotReached}) << "its day has not come";
}

// The treasure hunt's and the golden eggs' score rankings read their boards: the page showed an empty rank and empty
// lowest scores when no progress came. A player off the board is unranked; one fed onto it has its place.
TEST_F(ActivityHandlersTest, AScoreRankingTellsTheRankAndEachBandsLowestScoreFromItsBoard) {
    constexpr int kHuntScores = 2101, kEggScores = 1601;
    // Places count from 1 and the page from 0, hence place - 1. An empty page yields id 0 instead
    // of reading a missing row.
    const auto heads = [&](std::string_view board, int place) {
        const auto page = server::world::rankingPage(server, board, place - 1, 1, 0);
        return page.rows.empty() ? std::int64_t(0) : page.rows.front().id;
    };
    const auto name = [&](std::string_view board, int place) {
        return server::world::playerName(server, heads(board, place));
    };
    const auto hunt = asked(kHuntScores);
    EXPECT_EQ(hunt.progress, 0);
    // Before the bar stands the rank, 0 when off the board; then each band's lowest score, a name
    // and a third field, empty for this activity. The names are looked up on the board, so only
    // the scores are fixed here.
    EXPECT_EQ(hunt.extend, "0|400_" + name("treasure_score", 1) + "_,300_" + name("treasure_score", 2) + "_,150_" +
                               name("treasure_score", 4) + "_");

    server::world::feedRanking(server.db(), "treasure_score", account, 320);
    const auto fed = asked(kHuntScores);
    EXPECT_EQ(fed.progress, 320);
    EXPECT_TRUE(fed.extend.value_or("").starts_with("3|400_")) << fed.extend.value_or("");
    EXPECT_NE(fed.extend.value_or("").find(",320_"), std::string::npos) << "the player holds the band's last place";

    const auto egg = asked(kEggScores).extend.value_or("");
    const auto server1 = server::world::serverName(server, heads("gold_egg_score", 1));
    // Without this check an empty server name would let the next comparison pass with the third
    // field blank.
    EXPECT_FALSE(server1.empty());
    EXPECT_TRUE(egg.starts_with("0|600_" + name("gold_egg_score", 1) + "_" + server1 + ",")) << egg;
}

}  // namespace
}  // namespace nf
