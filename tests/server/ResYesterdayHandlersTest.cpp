// The stand-in's buy-back of yesterday's resources: what a day's first look notes (an account new today gets
// nothing; the cave's reset left unspent yesterday is offered), the price paid and the reset added to today's, and
// the refusals of an unknown row, of what is bought up and of a purse too light.
#include <gtest/gtest.h>

#include "Server.h"
#include "common/ServerDay.h"
#include "login/Players.h"
#include "messages/cave.h"
#include "messages/tasks.h"
#include "support/StandInClient.h"

namespace nf {
namespace {

constexpr int kCoins = 1, kCave = 3, kCavePrice = 50;

struct ResYesterdayHandlersTest : test::StandInClient {
    ResYesterdayHandlersTest() : StandInClient("thrifty") {
        protocol.add<s2c::SINGLE_RES_REPONSE>(scope, [&](const auto& m) { answers.push_back(*m.data); });
        account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'thrifty'");
    }
    std::int64_t today() { return server::serverDay(server.now()); }
    /// A character registered long ago, holding this many ingots; the day's first look is still to come.
    void longAgoPlayer(std::int64_t ingots) {
        auto& db = server.db();
        db.exec(
            "INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, '陆', 1, 77, 10, 0)",
            {account});
        db.exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, ?, ?)",
                {account, std::int64_t{server::players::kSycee}, ingots});
        db.exec("DELETE FROM res_yesterday WHERE account = ?", {account});
    }
    std::int64_t cell(const std::string& sql) { return server.db().scalar(sql, {account}).value_or(-1); }

    std::int64_t account = 0;
    std::vector<s2c::YesterdayRes> answers;
};

TEST_F(ResYesterdayHandlersTest, AnAccountNewTodayIsOfferedNothing) {
    EXPECT_EQ(refusalsOf(c2s::BUY_RES_REQUEST{kCoins}), std::vector<int>{server::errors::kBadRequest});
    EXPECT_EQ(refusalsOf(c2s::BUY_RES_REQUEST{42}), std::vector<int>{server::errors::kBadRequest});
    EXPECT_TRUE(answers.empty());
}

TEST_F(ResYesterdayHandlersTest, TheCavesUnspentResetIsBoughtIntoTodaysOnceAndNeedsItsPrice) {
    // The cave reached, its reset spent today: moved back a day, it is yesterday's reset left unspent.
    EXPECT_TRUE(refusalsOf(c2s::REQUEST_RESET_NORTH_CAVE{}).empty());
    longAgoPlayer(kCavePrice - 1);
    server.db().exec("UPDATE cave_runs SET resets = 1, reset_day = reset_day - 1 WHERE account = ?", {account});

    EXPECT_EQ(refusalsOf(c2s::BUY_RES_REQUEST{kCave}), std::vector<int>{server::errors::kNotEnoughSycee});
    server.db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = 4",
                     {std::int64_t{kCavePrice}, account});
    EXPECT_TRUE(refusalsOf(c2s::BUY_RES_REQUEST{kCave}).empty());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].value, 0);
    EXPECT_EQ(answers[0].isBuy, 1);
    EXPECT_EQ(cell("SELECT amount FROM resources WHERE account = ? AND kind = 4"), 0);
    EXPECT_EQ(cell("SELECT resets FROM cave_runs WHERE account = ?"), 2) << "today's own and the one bought back";
    EXPECT_EQ(cell("SELECT reset_day FROM cave_runs WHERE account = ?"), today());
    EXPECT_EQ(refusalsOf(c2s::BUY_RES_REQUEST{kCave}), std::vector<int>{server::errors::kBadRequest});
}

}  // namespace
}  // namespace nf
