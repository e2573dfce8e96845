// The stand-in's golden eggs: the eggs and the colour state at each login; the silver egg's one free smash a day,
// then hammers; a smash without hammers or colour chances refused; every tenth hammer smash a colour chance; wins
// kept as records (own and other players', the cast's among them, paged) and pushed to the others logged in; the
// re-roll that starts a new cycle; the score ranking with the cast; every tenth hammer draw a hero, then its souls;
// the event and its cross-server ranking announced.
#include <gtest/gtest.h>

#include "Server.h"
#include "login/Players.h"
#include "messages/events.h"
#include "messages/gold_egg.h"
#include "messages/heroes.h"
#include "support/OtherPlayer.h"
#include "support/StandInClient.h"

namespace nf {
namespace {

// Plays the golden egg event through a logged-in client whose handlers keep the latest message of
// each kind. Handlers that raise answers mark the reply to a request, which answerTo waits for
// before it returns 0 or the refusal's code. Tests read the stored message after that, and move
// the shared clock to reach the next day or the event's end. Hammers are written straight into the
// database, and a second client stands by as the onlooker for wins that are pushed to others.
constexpr int kNoHammer = 3001, kNoColour = 3002, kClosed = 2902;
constexpr int kSilverHammer = 30410;
// A whole number of UTC days, 20820 times 86400, hence 08:00 in UTC+8. Adding 86400 lands on the
// same hour of the next local day, well past its midnight.
constexpr double kEpoch = 1798848000;  // Saturday 08:00 UTC+8

struct GoldEggHandlersTest : test::StandInClient {
    GoldEggHandlersTest() : StandInClient("smasher", Later) {
        protocol.add<s2c::GOLD_EGG_INFO>(scope, [&](const auto& m) { info = m, ++answers; });
        // Does not raise answers, like the activity list and the gained hero below: these come
        // without being the reply a test waits for, and counting them could end answerTo too
        // early.
        protocol.add<s2c::COLOR_EGG_DATA_RESPONSE>(scope, [&](const auto& m) { colour = m; });
        protocol.add<s2c::GOLD_EGG_RESULT>(scope, [&](const auto& m) { result = m, ++answers; });
        protocol.add<s2c::EGG_RECORD_LIST>(scope, [&](const auto& m) { records = m, ++answers; });
        protocol.add<s2c::REFRESH_COLOR_EGG_RESPONSE>(scope, [&](const auto& m) { brushed = m, ++answers; });
        protocol.add<s2c::FRESH_EGG_CROSS_RANK_RESULT>(scope, [&](const auto& m) { ranked = m, ++answers; });
        protocol.add<s2c::ACTIVITY_INFO_LIST>(scope, [&](const auto& m) { activities = m; });
        protocol.add<s2c::OBTAIN_PARTNER>(scope, [&](const auto&) { ++heroesGained; });
        // Set before the character is made and logged in, so that what the login sends is worked
        // out for this moment.
        clock = kEpoch;
        makeCharacter(30, {{server::players::kSycee, 200}});
        logIn();
        // The tests dereference both messages, so the constructor waits for them. A constructor
        // cannot use the fatal ASSERT forms, which return from the function.
        EXPECT_TRUE(until([&] { return info && colour; }));
    }
    // Gives -1 both for an egg that is not listed and for one without a free count, which keeps
    // either apart from 0, a free smash already used. Needs info to be set.
    int freeOf(int type) const {
        for (const auto& c : *info->configList)
            if (c.type == type) return c.freeTime.value_or(-1);
        return -1;
    }
    void giveHammers(int n) {
        // Makes the table if it is not there yet; an existing one is left as it is, so the columns
        // here have to fit the server's own.
        server.db().exec(
            "CREATE TABLE IF NOT EXISTS bag_items (account INTEGER NOT NULL, item INTEGER NOT NULL, num INTEGER NOT "
            "NULL, PRIMARY KEY (account, item))");
        // The key is account and item, so this sets the number held to n and does not add to it.
        server.db().exec("INSERT OR REPLACE INTO bag_items (account, item, num) VALUES (?, ?, ?)",
                         {account, std::int64_t{kSilverHammer}, std::int64_t{n}});
    }

    std::optional<s2c::GOLD_EGG_INFO> info;
    std::optional<s2c::COLOR_EGG_DATA_RESPONSE> colour;
    std::optional<s2c::GOLD_EGG_RESULT> result;
    std::optional<s2c::EGG_RECORD_LIST> records;
    std::optional<s2c::REFRESH_COLOR_EGG_RESPONSE> brushed;
    std::optional<s2c::FRESH_EGG_CROSS_RANK_RESULT> ranked;
    std::optional<s2c::ACTIVITY_INFO_LIST> activities;
    int heroesGained = 0;
};

TEST_F(GoldEggHandlersTest, TheEventAndItsCrossServerRankingAreAnnounced) {
    // The constructor waits only for the egg messages, so the activity list needs a wait of its
    // own.
    ASSERT_TRUE(until([&] { return activities.has_value(); }));
    std::optional<s2c::ActivityInfoRecord> eggs, score;
    for (const auto& r : *activities->info) {
        if (r.type == 15) eggs = r;
        if (r.type == 16) score = r;
    }
    ASSERT_TRUE(eggs && score);
    EXPECT_EQ(eggs->status, 2);
    EXPECT_FALSE(eggs->crossServer.value_or(false));
    EXPECT_TRUE(score->crossServer.value_or(false));
    EXPECT_EQ(score->endTime, eggs->endTime);
}

TEST_F(GoldEggHandlersTest, EveryTenthHammerDrawIsTheHeroThenItsSouls) {
    constexpr int kHero = 2, kSilverHero = 13;
    // The day's free smash is still unused, yet the batch must count as twenty hammer draws: with
    // only nineteen, the second hero would be missing.
    giveHammers(20);
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{1, 20}), 0);
    ASSERT_TRUE(result && result->rewardList);
    std::vector<s2c::EggReward> heroes;
    for (const auto& r : *result->rewardList)
        if (r.resType == kHero) heroes.push_back(r);
    ASSERT_EQ(heroes.size(), 2u) << "draws 10 and 20";
    EXPECT_EQ(heroes[0].resId, kSilverHero);
    EXPECT_EQ(heroes[0].number, 0) << "the hero itself";
    EXPECT_GT(heroes[1].number.value_or(0), 0) << "owned now: its souls";
    // Only the first of the two hero rewards announces a new partner; the souls do not.
    EXPECT_EQ(heroesGained, 1);
}

TEST_F(GoldEggHandlersTest, TheFreeSmashThenHammersThenTheNextDay) {
    EXPECT_EQ(freeOf(1), 1);
    EXPECT_EQ(colour->count, 0);
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{1, 1}), 0);
    ASSERT_TRUE(result && result->rewardList);
    EXPECT_EQ(result->rewardList->size(), 1u);
    EXPECT_EQ(result->score, 10);
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{1, 1}), kNoHammer) << "the free one is used";
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{2, 1}), kNoHammer);
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{3, 1}), kNoColour);
    // One more than the largest batch tried here, 20. No hammers are held, so getting kBadRequest
    // and not kNoHammer shows that the number is checked before the cost.
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{1, 21}), server::errors::kBadRequest);

    // Ten of the twelve are spent below, which leaves 2. The colour chance they earn is then used
    // by the smash of egg 3, taking the count from 1 back to 0.
    giveHammers(12);
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{1, 10}), 0);
    EXPECT_EQ(result->rewardList->size(), 10u);
    EXPECT_EQ(held(kSilverHammer), 2);
    EXPECT_EQ(result->count, 1) << "ten hammer smashes grant a colour chance";
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{3, 1}), 0);
    EXPECT_EQ(result->count, 0);

    clock = kEpoch + 86400;
    // Cleared so that freeOf cannot read the state sent at login.
    info.reset();
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_INFO{}), 0);
    EXPECT_EQ(freeOf(1), 1) << "a new UTC+8 day";
    // Two hammers are still held, so the refusal comes from the event's end and not from a lack of
    // means.
    clock = kEpoch + 15 * 86400;
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{1, 1}), kClosed) << "the fortnight is over";
}

TEST_F(GoldEggHandlersTest, RecordsArePagedAndOtherPlayersSeeTheWinAtOnce) {
    test::OtherPlayer other(server, "onlooker");
    ASSERT_TRUE(other.logIn("旁观者"));
    // The fields are the start, the page size and the list, where 1 is the player's own wins and 2
    // the others'. Eight cast records give pages of 5 and 3.
    EXPECT_EQ(answerTo(c2s::EGG_RECORD_LIST{0, 5, 2}), 0);
    ASSERT_TRUE(records && records->recordList);
    EXPECT_EQ(records->recordList->size(), 5u) << "the cast's wins";
    // Copied, since the next answer replaces records. It is compared again at the end, when the
    // own win must not have moved to the front of the others' list.
    const std::string newestCast = *records->recordList->front().playerName;
    EXPECT_EQ(answerTo(c2s::EGG_RECORD_LIST{5, 5, 2}), 0);
    EXPECT_EQ(records->recordList->size(), 3u) << "the rest of the eight";

    // Taken before the smash, so that the wait below looks for the push this smash causes.
    const auto mark = other.mark();
    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{1, 1}), 0);
    const auto live = other.waitFor<s2c::EGG_RECORD_SHOW_LIST>({}, mark);
    ASSERT_TRUE(live && live->recordList);
    ASSERT_EQ(live->recordList->rewardList->size(), 1u);
    EXPECT_EQ(live->recordList->rewardList->front().resId, result->rewardList->front().resId);
    EXPECT_EQ(live->recordList->playerName, "林");

    EXPECT_EQ(answerTo(c2s::EGG_RECORD_LIST{0, 5, 1}), 0);
    EXPECT_EQ(records->recordList->size(), 1u) << "the own win";
    EXPECT_EQ(answerTo(c2s::EGG_RECORD_LIST{0, 5, 2}), 0);
    EXPECT_EQ(*records->recordList->front().playerName, newestCast) << "the own win is not among the others'";
}

TEST_F(GoldEggHandlersTest, TheReRollCostsSyceeAndTheRankingHoldsTheCast) {
    EXPECT_EQ(answerTo(c2s::REFRESH_COLOR_EGG_REQUEST{}), 0);
    ASSERT_TRUE(brushed);
    EXPECT_EQ(brushed->clearRewardState, 1);
    // info still holds the grand prize sent at login, from before the re-roll.
    EXPECT_NE(brushed->ColorEggSpecialReward, info->ColorEggSpecialReward) << "a new grand prize";
    // The character began with 200 sycee, so 120 left means the re-roll took 80.
    EXPECT_EQ(server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?",
                                 {account, std::int64_t{server::players::kSycee}}),
              120);

    EXPECT_EQ(answerTo(c2s::GOLD_EGG_RESULT{1, 1}), 0);
    EXPECT_EQ(answerTo(c2s::FRESH_EGG_RANK{}), 0);
    ASSERT_TRUE(ranked && ranked->list);
    EXPECT_GE(ranked->list->size(), 8u);
    EXPECT_EQ(ranked->player->score, 10);
    // One smash scores 10, and the cast's eight players all stand above that, so the best possible
    // rank is 9.
    EXPECT_GT(ranked->player->rank, 8) << "below the cast's scores";
    EXPECT_FALSE(ranked->list->front().serverName->empty());
}

}  // namespace
}  // namespace nf
