// A campaign sweep on the stand-in is paid as the stage's popup counts it (the day's free sweeps, then sweep cards,
// then ingots at the content's price) and brings each sweep the coins a won fight brings, which its rows list; a
// sweep that cannot be paid whole takes nothing.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Server.h"
#include "common/Drops.h"
#include "common/ServerTables.h"
#include "login/Players.h"
#include "messages/campaign.h"
#include "support/StandInClient.h"
#include "tables/StageDataColumns.h"

namespace nf::test {
namespace {

constexpr int kStage = 1, kCard = 30035, kSweeps = 3;

struct CampaignSweepTest : StandInClient {
    CampaignSweepTest() : StandInClient("sweeper", Later) {
        makeCharacter(30, {});
        protocol.add<s2c::QUICK_PASS_RESULT>(scope, [&](const s2c::QUICK_PASS_RESULT& r) {
            swept = r;
            ++answers;
        });
        logIn();
    }

    /// The stage three-starred with its day's challenges whole, the cards in the bag and the ingots held.
    void prepare(int vip, int cards, int sycee) {
        auto& db = server.db();
        db.exec("UPDATE players SET vip = ? WHERE account = ?", {std::int64_t{vip}, account});
        db.exec("DELETE FROM campaign_counts WHERE account = ?", {account});
        db.exec(
            "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
            "VALUES (?, ?, 0, 3, 0, 1)",
            {account, std::int64_t{kStage}});
        db.exec("INSERT OR REPLACE INTO bag_items VALUES (?, ?, ?)",
                {account, std::int64_t{kCard}, std::int64_t{cards}});
        db.exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, ?, ?)",
                {account, std::int64_t{server::players::kSycee}, std::int64_t{sycee}});
    }

    std::int64_t balance(int kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t{kind}})
            .value_or(0);
    }

    std::optional<s2c::QUICK_PASS_RESULT> swept;
};

TEST_F(CampaignSweepTest, FreeSweepsThenCardsThenIngotsPayAndEachSweepBringsAWonFightsCoins) {
    // A won fight's coins: the stage's own and those among its drops, both of which its popup lists.
    const auto stages = server::readTable<data::StageDataColumns>(server.config().content);
    std::int64_t fightCoins = stages.at(kStage).money;
    for (const auto& d : server::shownDrops(server, stages.at(kStage).drop))
        if (d.type == server::players::kCoin) fightCoins += d.number.value_or(0);
    ASSERT_GT(fightCoins, stages.at(kStage).money);

    struct Case {
        int vip, cards, sycee;
        bool paid;
        int cardsLeft, syceeLeft;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 100, true, 0, 94, "no free sweep and no card: two ingots each"},
        {0, 2, 100, true, 0, 98, "two cards pay two sweeps, ingots the third"},
        {0, 5, 0, true, 2, 0, "cards enough: no ingot"},
        {2, 1, 0, true, 1, 0, "the VIP's three free sweeps go before the cards"},
        {0, 1, 3, false, 1, 3, "one card and three ingots are short of the four the rest asks"},
    };
    for (const Case& c : cases) {
        prepare(c.vip, c.cards, c.sycee);
        const auto coins = balance(server::players::kCoin);
        swept.reset();
        EXPECT_EQ(answerTo(c2s::SWEEP_SECTION{kStage, kSweeps}) == 0, c.paid) << c.what;
        EXPECT_EQ(held(kCard), c.cardsLeft) << c.what;
        EXPECT_EQ(balance(server::players::kSycee), c.syceeLeft) << c.what;
        EXPECT_EQ(balance(server::players::kCoin) - coins, c.paid ? kSweeps * fightCoins : 0) << c.what;
        if (!c.paid) continue;
        ASSERT_TRUE(swept) << c.what;
        ASSERT_EQ(swept->itemlist.value_or(std::vector<s2c::QuickPassItemRecord>{}).size(), std::size_t{kSweeps});
        for (const auto& row : *swept->itemlist) EXPECT_EQ(row.addCoin.value_or(0), fightCoins) << c.what;
    }
}

}  // namespace
}  // namespace nf::test
