// A campaign sweep on the stand-in is paid as the stage's popup counts it (the day's free sweeps, then sweep cards,
// then ingots at the content's price) and brings each sweep the coins a won fight brings, which its rows list; a
// sweep that cannot be paid whole takes nothing, and many sweeps at once wait for their VIP level. A reset of a
// stage's challenges is paid by reset tokens when the bag holds this reset's count, by ingots otherwise.
// The day's challenges and sweeps come back when the server's day turns.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "Server.h"
#include "common/Drops.h"
#include "common/ServerTables.h"
#include "login/Players.h"
#include "messages/bag.h"
#include "messages/campaign.h"
#include "messages/login.h"
#include "messages/top_up.h"
#include "support/StandInClient.h"
#include "tables/StageDataColumns.h"

namespace nf::test {
namespace {

constexpr int kStage = 1, kCard = 30035, kToken = 30036, kSweeps = 3;

struct CampaignSweepTest : StandInClient {
    CampaignSweepTest() : StandInClient("sweeper", Later) {
        makeCharacter(30, {});
        protocol.add<s2c::QUICK_PASS_RESULT>(scope, [&](const s2c::QUICK_PASS_RESULT& r) {
            swept = r;
            ++answers;
        });
        protocol.add<s2c::RESET_CHALLENGE_COUNT_RESULT>(scope,
                                                        [&](const s2c::RESET_CHALLENGE_COUNT_RESULT&) { ++answers; });
        protocol.add<s2c::MULTIPLE_UPDATE>(scope, [&](const s2c::MULTIPLE_UPDATE& u) {
            for (const auto& c : u.changedList.value_or(std::vector<s2c::BagChangeRecord>{}))
                if (c.item && c.item->id == kToken) toldTokens = c.item->num.value_or(0);
        });
        protocol.add<s2c::RESOURCE_UPDATE>(scope, [&](const s2c::RESOURCE_UPDATE& u) {
            for (const auto& r : u.resource.value_or(std::vector<s2c::ResourceAmount>{}))
                if (r.resource == server::players::kSycee) toldSycee = r.num.value_or(0);
        });
        logIn();
    }

    /// The stage three-starred with challenges and resets used today, the day's sweeps used, the goods in the bag
    /// and the ingots held.
    void prepare(int vip, int cards, int sycee, int sweepsUsed = 0, int challenges = 0, int resets = 0,
                 int tokens = 0) {
        auto& db = server.db();
        db.exec("UPDATE players SET vip = ? WHERE account = ?", {std::int64_t{vip}, account});
        db.exec("INSERT OR REPLACE INTO campaign_counts (account, sweeps, resets) VALUES (?, ?, 0)",
                {account, std::int64_t{sweepsUsed}});
        db.exec(
            "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
            "VALUES (?, ?, ?, 3, ?, 1)",
            {account, std::int64_t{kStage}, std::int64_t{challenges}, std::int64_t{resets}});
        for (const auto& [item, count] : {std::pair{kCard, cards}, std::pair{kToken, tokens}})
            db.exec("INSERT OR REPLACE INTO bag_items VALUES (?, ?, ?)",
                    {account, std::int64_t{item}, std::int64_t{count}});
        db.exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, ?, ?)",
                {account, std::int64_t{server::players::kSycee}, std::int64_t{sycee}});
    }

    std::int64_t balance(int kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t{kind}})
            .value_or(0);
    }

    int challengesUsed() {
        return int(server.db()
                       .scalar("SELECT challenges FROM campaign_stages WHERE account = ? AND mission = ?",
                               {account, std::int64_t{kStage}})
                       .value_or(-1));
    }

    std::optional<s2c::QUICK_PASS_RESULT> swept;
    std::optional<std::int64_t> toldTokens, toldSycee;
};

TEST_F(CampaignSweepTest, FreeSweepsThenCardsThenIngotsPayAndEachSweepBringsAWonFightsCoins) {
    // A won fight's coins: the stage's own and any among its drops, as its popup lists them.
    const auto stages = server::readTable<data::StageDataColumns>(server.config().content);
    std::int64_t fightCoins = stages.at(kStage).money;
    for (const auto& d : server::shownDrops(server, stages.at(kStage).drop))
        if (d.type == server::players::kCoin) fightCoins += d.number.value_or(0);
    ASSERT_GT(fightCoins, 0);

    struct Case {
        int vip, sweepsUsed, cards, sycee;
        int refusal;  // 0: paid
        int cardsLeft, syceeLeft;
        const char* what;
    };
    const Case cases[] = {
        {2, 3, 0, 100, 0, 0, 94, "the day's free sweeps used and no card: two ingots each"},
        {2, 3, 2, 100, 0, 0, 98, "two cards pay two sweeps, ingots the third"},
        {2, 3, 5, 0, 0, 2, 0, "cards enough: no ingot"},
        {2, 0, 1, 0, 0, 1, 0, "the VIP's three free sweeps go before the cards"},
        {2, 3, 1, 3, server::errors::kNotEnoughSycee, 1, 3,
         "one card and three ingots are short of the four the rest asks: the refusal names the ingots"},
        {1, 0, 5, 100, server::errors::kBadRequest, 5, 100,
         "below VIP 2 many sweeps at once are shut, whatever is held"},
    };
    for (const Case& c : cases) {
        prepare(c.vip, c.cards, c.sycee, c.sweepsUsed);
        const auto coins = balance(server::players::kCoin);
        swept.reset();
        const bool paid = c.refusal == 0;
        EXPECT_EQ(answerTo(c2s::SWEEP_SECTION{kStage, kSweeps}), c.refusal) << c.what;
        EXPECT_EQ(held(kCard), c.cardsLeft) << c.what;
        EXPECT_EQ(balance(server::players::kSycee), c.syceeLeft) << c.what;
        EXPECT_EQ(balance(server::players::kCoin) - coins, paid ? kSweeps * fightCoins : 0) << c.what;
        if (!paid) continue;
        ASSERT_TRUE(swept) << c.what;
        ASSERT_EQ(swept->itemlist.value_or(std::vector<s2c::QuickPassItemRecord>{}).size(), std::size_t{kSweeps});
        for (const auto& row : *swept->itemlist) EXPECT_EQ(row.addCoin.value_or(0), fightCoins) << c.what;
    }
}

TEST_F(CampaignSweepTest, BelowTheMultipleSweepsVipAStageIsStillSweptOnceAtATime) {
    prepare(0, 0, 100);
    EXPECT_EQ(answerTo(c2s::SINGLE_SWEEP_SECTION{kStage}), 0);
    EXPECT_EQ(balance(server::players::kSycee), 98);
    EXPECT_EQ(challengesUsed(), 1);
}

TEST_F(CampaignSweepTest, ATopUpThatReachesTheMultipleSweepsVipOpensItAtOnceAndOnce) {
    std::vector<int> unlocked;
    int bills = 0;
    protocol.add<s2c::UNLOCK_FUNCTION>(scope,
                                       [&](const s2c::UNLOCK_FUNCTION& u) { unlocked.push_back(u.info.value_or(0)); });
    protocol.add<s2c::PAY_BILL_NO>(scope, [&](const s2c::PAY_BILL_NO&) { ++bills; });
    const auto topUp = [&](int row) {
        const int before = bills;
        client.send(c2s::PAY_GET_BILL_NO{row, 0});
        EXPECT_TRUE(until([&] { return bills > before; }));
        refusalsOf(c2s::NET_ECHO{"after", 0, {}});
    };
    prepare(0, 0, 100);
    topUp(1);  // 6 yuan: VIP 1
    EXPECT_TRUE(unlocked.empty()) << "VIP 1 opens no multiple sweep";
    topUp(2);  // 36 yuan in all: VIP 2
    EXPECT_EQ(unlocked, std::vector<int>{30311}) << "VIP 2 opens it with the top-up that reaches it";
    topUp(2);
    EXPECT_EQ(unlocked.size(), 1u) << "and says so once";
    EXPECT_EQ(answerTo(c2s::SWEEP_SECTION{kStage, kSweeps}), 0);
}

TEST_F(CampaignSweepTest, AResetIsPaidByTheTokensItAsksWhenHeldAndByIngotsOtherwiseAndTellsWhatIsLeft) {
    // The day's three challenges used; VIP 3 may reset a stage once a day, VIP 6 twice. The content's tokens: one
    // for the first reset of the day, two for the second; its ingots: 50 times the reset's number.
    struct Case {
        int vip, resetsUsed, tokens, sycee;
        bool reset;
        int tokensLeft, syceeLeft;
        const char* what;
    };
    const Case cases[] = {
        {3, 0, 1, 100, true, 0, 100, "a token held: the token pays, no ingot"},
        {6, 1, 3, 0, true, 1, 0, "the second reset takes two tokens"},
        {6, 1, 1, 200, true, 1, 100, "one token is short of the second reset's two: 100 ingots, the token kept"},
        {3, 0, 0, 10, false, 0, 10, "neither a token nor the 50 ingots: nothing changes"},
        {0, 0, 5, 100, false, 5, 100, "no reset allowed below VIP 3, tokens or not"},
        {3, 1, 5, 100, false, 5, 100, "the day's one reset used"},
    };
    for (const Case& c : cases) {
        prepare(c.vip, 0, c.sycee, 0, 3, c.resetsUsed, c.tokens);
        toldTokens.reset();
        toldSycee.reset();
        EXPECT_EQ(answerTo(c2s::RESET_CHALLENGE_COUNT_REQUEST{kStage}) == 0, c.reset) << c.what;
        EXPECT_EQ(held(kToken), c.tokensLeft) << c.what;
        EXPECT_EQ(balance(server::players::kSycee), c.syceeLeft) << c.what;
        EXPECT_EQ(challengesUsed(), c.reset ? 0 : 3) << c.what;
        if (!c.reset) continue;
        // The client hears the count that paid, before the reset's answer.
        if (c.tokensLeft != c.tokens) {
            EXPECT_EQ(toldTokens, c.tokensLeft) << c.what;
        }
        if (c.syceeLeft != c.sycee) {
            EXPECT_EQ(toldSycee, c.syceeLeft) << c.what;
        }
    }
}

// A stage's refusal names what is short, in the words of the client's error texts, where each read 资源不足: the
// stamina (挑战体力已用完), the day's challenges (今日挑战次数已用完), the day's resets (今日购买次数已达上限) or the
// VIP level that allows none.
TEST_F(CampaignSweepTest, EachShortfallIsRefusedInTheWordsOfWhatIsShort) {
    constexpr int kNoStamina = 3842, kNoChallenges = 4610, kNoResetsLeft = 3843, kVipTooLow = 1903;
    const auto stamina = [&](int value) {
        server.db().exec("INSERT OR REPLACE INTO counters (account, type, value, since) VALUES (?, ?, ?, ?)",
                         {account, std::int64_t(server::players::kStamina), std::int64_t(value), server.now()});
    };
    struct Case {
        int vip, challenges, resets, stamina;
        bool reset;  // the request: a reset, else one sweep
        int refusal;
        const char* what;
    };
    const Case cases[] = {
        {2, 3, 0, 100, false, kNoChallenges, "the day's three challenges used"},
        {2, 0, 0, 0, false, kNoStamina, "no stamina"},
        {3, 3, 1, 100, true, kNoResetsLeft, "the day's one reset used"},
        {0, 3, 0, 100, true, kVipTooLow, "below the VIP level of the first reset"},
    };
    for (const Case& c : cases) {
        prepare(c.vip, 0, 100, 0, c.challenges, c.resets);
        stamina(c.stamina);
        const int refused = c.reset ? answerTo(c2s::RESET_CHALLENGE_COUNT_REQUEST{kStage})
                                    : answerTo(c2s::SINGLE_SWEEP_SECTION{kStage});
        EXPECT_EQ(refused, c.refusal) << c.what;
        EXPECT_EQ(challengesUsed(), c.challenges) << c.what;
    }
}

TEST_F(CampaignSweepTest, TheDaysChallengesComeBackWhenTheServerDayTurnsAndNotBefore) {
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    runClockTo(now);
    prepare(2, 0, 100);
    ASSERT_EQ(answerTo(c2s::SWEEP_SECTION{kStage, kSweeps}), 0);
    EXPECT_NE(answerTo(c2s::SWEEP_SECTION{kStage, 1}), 0) << "the stage's three of the day are spent";

    runClockTo(now + 86400);
    ASSERT_EQ(answerTo(c2s::SWEEP_SECTION{kStage, kSweeps}), 0) << "a new day brings the stage's three again";
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->challengeCount.value_or(-1), kSweeps);
    EXPECT_EQ(balance(server::players::kSycee), 100) << "and the VIP's free sweeps of the day with them";
    EXPECT_NE(answerTo(c2s::SWEEP_SECTION{kStage, 1}), 0) << "and no more than three";
    EXPECT_EQ(server.db().scalar("SELECT stars FROM campaign_stages WHERE account = ? AND mission = ?",
                                 {account, std::int64_t{kStage}}),
              3)
        << "the stars stay";
}

}  // namespace
}  // namespace nf::test
