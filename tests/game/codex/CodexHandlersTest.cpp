// The stand-in's codex: the seen list is kept only when it is a list of ids, and a hero once held stays in the
// collection after it is gone.
#include <gtest/gtest.h>

#include "heroes/Heroes.h"
#include "messages/codex.h"
#include "support/StandInClient.h"

namespace nf::test {
namespace {

// Sends codex requests as the account "collected" and checks both the refusals returned and the
// rows left in the server's database. The TUPU handler overwrites one string with each reply's
// hero list, an absent list becoming empty, so a test reads the latest reply after its request.
struct CodexHandlersTest : StandInClient {
    CodexHandlersTest() : StandInClient("collected") {
        protocol.add<s2c::TUPU>(scope, [&](const s2c::TUPU& m) { heroes = m.roleStr.value_or(""); });
    }
    std::string heroes;
};

TEST_F(CodexHandlersTest, OnlyAListOfIdsIsKeptAsTheSeenList) {
    for (const std::string list : {"", "1", "1,2,35"})
        EXPECT_TRUE(refusalsOf(c2s::UPDATE_HERO_PU_WATCHS{list}).empty()) << list;
    const std::vector<std::string> bad{"1;2", "1,x", "1','2'); DROP TABLE codex_seen; --", std::string(9000, '1')};
    // These run after the accepted lists, so a refused list that was stored anyway would replace
    // or join "1,2,35" and fail the checks below.
    for (const std::string& list : bad)
        EXPECT_EQ(refusalsOf(c2s::UPDATE_HERO_PU_WATCHS{list}), std::vector<int>{server::errors::kBadRequest})
            << list.substr(0, 20);
    // Three lists were accepted, yet one row may remain: each replaces the one before.
    const auto kept = server.db().query("SELECT val FROM codex_seen", {});
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(std::get<std::string>(kept[0][0]), "1,2,35");
}

TEST_F(CodexHandlersTest, AHeroOnceHeldStaysInTheCollection) {
    const auto account = server.db().query("SELECT id FROM accounts WHERE user_id = 'collected'", {});
    ASSERT_EQ(account.size(), 1u);
    // The insert below goes straight to the table, which must exist by then.
    server::heroes::ensureTables(server.db());
    server.db().exec(
        "INSERT INTO heroes (account, gmid, hero, level, exp, quality, star, skill_star) "
        "VALUES (?, 77001, 29, 1, 0, 2, 0, 0)",
        {account[0][0]});
    EXPECT_TRUE(refusalsOf(c2s::QUERY_TUPU_LIST{}).empty());
    EXPECT_NE(heroes.find("29"), std::string::npos);
    server.db().exec("DELETE FROM heroes WHERE hero = 29", {});
    // Without this, the first reply's 29 would still satisfy the last check if no second reply
    // came.
    heroes.clear();
    EXPECT_TRUE(refusalsOf(c2s::QUERY_TUPU_LIST{}).empty());
    EXPECT_NE(heroes.find("29"), std::string::npos);
}

}  // namespace
}  // namespace nf::test
