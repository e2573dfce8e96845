// The stand-in's draws: an account's first draw, the one the tutorial leads a new player to, is a hero it lacks even
// when it owns all but one of the draw's heroes; later draws of an owned hero give its souls.
#include <gtest/gtest.h>

#include <vector>

#include "common/ServerTables.h"
#include "heroes/Heroes.h"
#include "messages/recruit.h"
#include "support/StandInClient.h"
#include "tables/RoleDataColumns.h"

namespace nf::recruit_handlers_test {
namespace {

constexpr int kHundredDraw = 1, kGoods = 1, kHero = 2;

struct RecruitHandlersTest : test::StandInClient {
    RecruitHandlersTest() : StandInClient("first_draw") {
        protocol.add<s2c::GET_CARD_ROLE_RESULT>(scope, [&](const auto& m) {
            drawn = m.element.value_or(std::vector<s2c::DrawnElement>{});
            ++answers;
        });
    }
    std::vector<s2c::DrawnElement> drawn;
};

TEST_F(RecruitHandlersTest, TheFirstDrawIsAHeroTheAccountLacksAndAnOwnedOneLaterComesAsSouls) {
    // The hundred draw's heroes (quality 2 to 4, neither a leading role nor a summoned fighter): all owned but one.
    std::vector<int> pool;
    for (const auto& [id, row] : server::readTable<data::RoleDataColumns>(server.config().content))
        if (row.quality >= 2 && row.quality <= 4 && row.summoned == 0 && (id < 77 || id > 80)) pool.push_back(id);
    ASSERT_GE(pool.size(), 2u);
    const int lacking = pool[pool.size() / 2];
    server::heroes::ensureTables(server.db());
    for (const int hero : pool)
        if (hero != lacking)
            server.db().exec("INSERT INTO heroes VALUES (?, ?, ?, 1, 0, 2, 0, 0)",
                             {account, account * 1000 + hero, std::int64_t{hero}});

    ASSERT_EQ(answerTo(c2s::GET_CARD_ROLE{kHundredDraw, true}), 0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].resType, kHero);
    EXPECT_EQ(drawn[0].resId, lacking);

    // Every hero of the draw is owned now: a paid draw gives a recruit token or an owned hero's souls.
    server.db().exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, 4, 100000)", {account});
    ASSERT_EQ(answerTo(c2s::GET_CARD_ROLE{kHundredDraw, false}), 0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].resType, kGoods);
}

}  // namespace
}  // namespace nf::recruit_handlers_test
