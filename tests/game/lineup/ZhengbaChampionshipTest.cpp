// The championship's state in the line-up manager: the record and its two line-ups, hosting, the score of a fight,
// the report feed, boxes, the status pushes and their resets, the challenge wait and the clock of the event day.
#include <gtest/gtest.h>

#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/chat/NotifyManager.h"
#include "game/fight/rules/FightRecords.h"
#include "game/lineup/LineupFixture.h"

namespace nf::test {
namespace {

using lineup::ChampionshipClock;
using lineup::ZhengbaManager;

// Saturday 2 January 2027, 10:00:00 in the server's zone (02:00 UTC): the championship opens.
constexpr double kOpens = 1798848000 + 2 * 3600;
// Zhengba.Time.Wait and .Fight of the shipped constants: half an hour to prepare, then fights until 22:00, when the
// stand-in's championship closes.
constexpr int kWait = 1800, kFight = 41400;

// Each test starts from the same footing: hero 101 stands on position 2 of the main line-up, and
// hero 102 is owned but stands nowhere. Requests and events are only recorded as they happen, and
// nothing resets the records between steps, so every expected number is a total since
// construction.
struct ZhengbaChampionshipTest : LineupFixture {
    ZhengbaChampionshipTest() {
        // The hook sees only a message's code, so the tests can tell how often a request went out
        // but not what it carried.
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        director->listen(scope, ZhengbaManager::GAINCHAMPIONSINFO, [this] { ++records; });
        director->listen(scope, ZhengbaManager::UPADTECHAMPIONSSTATUS, [this] { ++statuses; });
        a = add(1, 101);
        b = add(2, 102);
        conf(5, {0, 101});
    }

    // Stands in for the server's answer about the own championship record. The attack line-up puts
    // 102 on position 1 and 101 on position 3, unlike the main line-up, so a copy that leaked into
    // the main one would show. The defence has 102 on position 4. The match count is 3, and the
    // defence streak equals its best, so one more defence win must raise both.
    void joinWith(int score, std::optional<std::vector<std::int32_t>> boxes = std::nullopt, bool hosting = false) {
        s2c::ChampionsRecord info;
        info.score = score;
        info.defWinStreak = 4;
        info.defMaxWinSteak = 4;
        info.atkFormation = std::vector<std::int64_t>{102, 0, 101};
        info.defFormation = std::vector<std::int64_t>{0, 0, 0, 102};
        deliver(s2c::GAIN_CHAMPIONS_INFO{info, 3, boxes, hosting});
    }

    int sentOf(std::uint16_t code) const { return int(std::count(sent.begin(), sent.end(), code)); }

    model::HeroPtr a, b;
    std::vector<std::uint16_t> sent;
    int records = 0, statuses = 0;
};

TEST_F(ZhengbaChampionshipTest, TheRecordJoinsAsksForTheRanksAndPlacesTheDefenceWithoutMovingTheMainLineUp) {
    joinWith(120);
    EXPECT_TRUE(store->isJoinActivity());
    ASSERT_TRUE(store->championsRecord());
    EXPECT_EQ(store->championsRecord()->score, 120);
    EXPECT_EQ(store->getMatchCount(), 3);
    for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(store->openedBoxes(kind), 0) << "no box list: four zeros";
    EXPECT_EQ(records, 1);
    EXPECT_EQ(sentOf(c2s::GAIN_RANK_INFO::code), 1);
    // The attack's copy moves neither the main line-up nor its heroes' type-1 places.
    EXPECT_EQ((std::pair(a->getPosByFightType(1), b->getPosByFightType(1))), (std::pair(2, 0)));
    EXPECT_EQ(main->getList(), record({0, 101}));
    // The fourth entry of the defence list is position 4, and type 5 is the defence, so the hero's
    // own field and the stored list must agree.
    EXPECT_EQ(b->getPosByFightType(5), 4);
    EXPECT_EQ(store->getFightList(5), record({0, 0, 0, 102}));
}

// The confirmation carries no value, so the manager has to remember what was asked for. Merely
// flipping the held value on confirmation would turn hosting off in the first step, where on is
// requested while already on.
TEST_F(ZhengbaChampionshipTest, HostingKeepsTheValueAskedForEvenWhenItWasAlreadyHeld) {
    joinWith(0, std::nullopt, true);
    ASSERT_TRUE(store->isHosting());
    store->updateHosting(true);
    deliver(s2c::UPDATE_HOSTING_SUCESS{});
    EXPECT_TRUE(store->isHosting()) << "asked for on, stays on";
    store->updateHosting();  // the opposite of the held value
    deliver(s2c::UPDATE_HOSTING_SUCESS{});
    EXPECT_FALSE(store->isHosting());
    EXPECT_EQ(sentOf(c2s::UPDATE_HOSTING::code), 2);
    // A confirmation nobody asked for changes nothing but tells the screens.
    deliver(s2c::UPDATE_HOSTING_SUCESS{});
    EXPECT_FALSE(store->isHosting());
    // One event for each of the three confirmations, the unrequested one included.
    EXPECT_EQ(statuses, 3);
}

// The gain is the new score less the held one, 150 - 120 = 30, so it has to be taken before the
// record is replaced. The match count goes from the 3 of the join to 4.
TEST_F(ZhengbaChampionshipTest, AFightsRecordShowsItsGainAndCountsTheMatch) {
    lineup::ChampionsInfo after;
    after.score = 150;
    store->updateChampionsInfo(after);
    EXPECT_FALSE(store->championsRecord()) << "nothing without a held record";
    EXPECT_EQ(store->getMatchCount(), 0);

    joinWith(120);
    store->updateChampionsInfo(after);
    EXPECT_EQ(store->scoreAdd(), 30) << "a victory's points are positive";
    EXPECT_EQ(store->championsRecord()->score, 150);
    EXPECT_EQ(store->getMatchCount(), 4);
    // The join and the second update account for both events; the update without a held record
    // announced nothing.
    EXPECT_EQ(records, 2);
}

// A fight result brings only the attack streak and the new score, here 2 and 110, so it has to be
// merged into the held record instead of replacing it.
TEST_F(ZhengbaChampionshipTest, AFightResultChangesTheScoreAndStreakAndKeepsTheRestOfTheRecord) {
    store->updateChampionsInfo(fight::FightChampionsInfo{2, 150});
    EXPECT_FALSE(store->championsRecord()) << "nothing without a held record";

    joinWith(120);
    // A copy, not a reference: the update changes the held record, and the comparisons below need
    // the values from before it.
    const lineup::ChampionsInfo before = *store->championsRecord();
    store->updateChampionsInfo(fight::FightChampionsInfo{2, 110});
    EXPECT_EQ(store->scoreAdd(), -10) << "a defeat's points are negative";
    const lineup::ChampionsInfo& after = *store->championsRecord();
    EXPECT_EQ(after.score, 110);
    EXPECT_EQ(after.atkWinStreak, 2);
    EXPECT_EQ(after.atkMaxWinStreak, 2) << "the best streak is never below the current one";
    EXPECT_EQ(after.defWinStreak, before.defWinStreak);
    EXPECT_EQ(after.atkFormation, before.atkFormation);
    EXPECT_EQ(after.defFormation, before.defFormation);
    EXPECT_EQ(store->getMatchCount(), 4);
}

// A report's text is split at commas: a name first, then numbers whose meaning depends on the
// type. Types 1 to 4 land in list 1 and type 6 in list 2.
TEST_F(ZhengbaChampionshipTest, ReportsFillTheirListsWithoutALimitTellEachOneAndUpdateTheHeldRecord) {
    std::vector<tournaments::GrandEntry> told;
    director->listen(scope, ZhengbaManager::GETGRAND, [&told](const tournaments::GrandEntry& e) { told.push_back(e); });
    deliver(s2c::GRAND{4, "燕无归,12", std::nullopt});
    ASSERT_EQ(store->getReport(1).length(), 1) << "without a record only the entry is kept";
    EXPECT_EQ(store->getReport(1).objectAt(1)->message,
              data::stringUtils::format(data::text("ZhengbaManager_xxx_tiaozhan"), "燕无归").value());
    EXPECT_EQ(store->getReport(1).objectAt(1)->score,
              data::stringUtils::format(data::text("ZhengbaManager_jifen_add"), "12").value());

    joinWith(100);
    deliver(s2c::GRAND{4, "燕无归,12", std::nullopt});
    // This refers to the held record itself, so the checks after the next two reports see their
    // changes without fetching it again. The first check follows from the join: streak 4 + 1 = 5,
    // which also lifts the best to 5, and score 100 + 12 = 112.
    const auto& info = *store->championsRecord();
    EXPECT_EQ((std::tuple(info.defWinStreak, info.defMaxWinSteak, info.score, info.defWinCount)),
              (std::tuple(5, 5, 112, 1)));
    deliver(s2c::GRAND{1, "柳青锋,3,10", std::nullopt});
    deliver(s2c::GRAND{3, "柳青锋", std::nullopt});
    // The attack streak is taken from the report, 3, while the win is counted up by one. The lost
    // defence then sets the defence streak of 5 back to 0.
    EXPECT_EQ((std::tuple(info.atkWinStreak, info.atkWinCount, info.defWinStreak, info.defLostCount)),
              (std::tuple(3, 1, 0, 1)));

    auto& marquee = game.emplace<chat::NotifyManager>();
    deliver(s2c::GRAND{6, std::nullopt, "苏晚照,12"});  // the marquee's text stands in for msg
    ASSERT_EQ(store->getReport(2).length(), 1);
    EXPECT_EQ(store->getReport(2).objectAt(1)->message,
              data::stringUtils::format(data::text("ZhengbaManager_fight_desc2"), "苏晚照", "12").value());
    EXPECT_TRUE(store->getReport(2).objectAt(1)->showEffect);
    EXPECT_EQ(marquee.getMessageArray().size(), 1u) << "a streak goes to the marquee";

    deliver(s2c::GRAND{9, "谁,1", std::nullopt});
    // Two reports of type 4 and one each of types 1, 3, 6 and 9.
    EXPECT_EQ(told.size(), 6u) << "every report is told";
    EXPECT_EQ(told.back(), tournaments::GrandEntry{}) << "an unknown type as an empty entry, kept nowhere";
    for (int i = 0; i < 30; ++i) deliver(s2c::GRAND{2, "柳青锋", std::nullopt});
    // The four earlier reports of types 4, 4, 1 and 3 plus the thirty of type 2.
    EXPECT_EQ(store->getReport(1).length(), 34) << "no cap";
    EXPECT_EQ(store->getReport(2).length(), 1);
}

// The success message names no kind, so the pending kind decides whose count rises: kind 2 goes
// from 2 to 3 and the pending kind is cleared. Kind 5 lies outside the championship's four, so it
// must stay pending for its own mode.
TEST_F(ZhengbaChampionshipTest, ABoxSuccessGoesToTheKindThatAskedForIt) {
    joinWith(0, std::vector<std::int32_t>{1, 2});
    EXPECT_EQ((std::pair(store->openedBoxes(1), store->openedBoxes(3))), (std::pair(1, 0)));
    store->pendingBoxKind() = 2;
    deliver(s2c::OPEN_BOX_SUCESS{});
    EXPECT_EQ(store->openedBoxes(2), 3);
    EXPECT_EQ(store->pendingBoxKind(), 0);
    store->pendingBoxKind() = 5;  // the team contest's
    deliver(s2c::OPEN_BOX_SUCESS{});
    EXPECT_EQ(store->openedBoxes(5), 0);
    EXPECT_EQ(store->pendingBoxKind(), 5);
}

// Status 1 is the closed one. Status 2 comes first so that there is a running championship with a
// record, a report and ranks to reset.
TEST_F(ZhengbaChampionshipTest, AClosedStatusResetsTheRunButKeepsTheLineUpsWhichALoginEmpties) {
    deliver(s2c::UPADTE_CHAMPIONS_STATUS{2});
    joinWith(80, std::nullopt, true);
    deliver(s2c::GRAND{2, "柳青锋", std::nullopt});
    deliver(s2c::CHAMPIONS_RANK{std::vector<s2c::ChampionsRank>{{1, "柳青锋", 200, 0}}, 4});
    EXPECT_EQ(store->getActivityStatus(), 2);

    deliver(s2c::UPADTE_CHAMPIONS_STATUS{1});
    EXPECT_FALSE(store->isJoinActivity());
    EXPECT_FALSE(store->championsRecord());
    EXPECT_FALSE(store->rankList());
    EXPECT_EQ(store->getReport(1).length(), 0);
    EXPECT_EQ(store->getMatchCount(), 0);
    EXPECT_TRUE(store->isHosting()) << "hosting and the own rank stay";
    EXPECT_EQ(store->ownRank(), 4);
    EXPECT_EQ(store->getFightList(5), record({0, 0, 0, 102}));

    store->restart();
    EXPECT_TRUE(store->getFightList(5).empty());
    EXPECT_EQ(store->getActivityStatus(), 1);
}

// The second and third calls are refused after 30 seconds, and a refusal must not restart the
// wait: 30 + 15 = 45 seconds after the first challenge the next one goes out.
TEST_F(ZhengbaChampionshipTest, ChallengesWaitFortyFiveSecondsFromTheLastOne) {
    makePlayer();
    store->beginFight();
    EXPECT_EQ(sentOf(c2s::CHALLENGE_CHAMPIONS::code), 1);
    step(30);
    store->beginFight();
    store->match();
    EXPECT_EQ(sentOf(c2s::CHALLENGE_CHAMPIONS::code), 1) << "15 seconds are left";
    step(15);
    store->beginFight();
    EXPECT_EQ(sentOf(c2s::CHALLENGE_CHAMPIONS::code), 2);
}

// A clock value is a state and the seconds left in it: 1 is idle with 0 left, 2 the preparation, 3
// the fights.
TEST_F(ZhengbaChampionshipTest, TheClockOpensOnSaturdaysAndTheFightBeginsAsTheWaitEnds) {
    struct Case {
        double at;
        ChampionshipClock state;
        bool open;
    };
    // At 16:00, 21600 seconds have passed; less the 1800 of preparation that is 19800 of fighting,
    // leaving 41400 - 19800 = 21600. Both end points count as open although the state there is
    // still, or again, idle. The Friday row is a time of day that would be open on Saturday, so
    // only the weekday closes it.
    const Case cases[] = {
        {kOpens - 1, {1, 0}, false},
        {kOpens, {1, 0}, true},
        {kOpens + 1, {2, kWait - 1}, true},
        {kOpens + kWait, {3, kFight}, true},       // mid-event, not closed
        {kOpens + 6 * 3600, {3, 6 * 3600}, true},  // 16:00, six hours before 22:00
        {kOpens + kWait + kFight - 1, {3, 1}, true},
        {kOpens + kWait + kFight, {1, 0}, true},
        {kOpens + kWait + kFight + 1, {1, 0}, false},
        {kOpens - 86400 + 1, {1, 0}, false},  // Friday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at - kOpens);
        EXPECT_EQ(store->getNowState(c.at), c.state);
        EXPECT_EQ(store->isOpen(c.at), c.open);
    }
    EXPECT_EQ(store->getTime(), std::tuple(10, 0, 0));
    EXPECT_EQ(store->getDate().second, 1);
    data::DateRecord sunday;
    // Weekdays count from 1 for Sunday here, unlike the C library's tm_wday, which starts at 0.
    sunday.wday = 1;
    EXPECT_FALSE(store->isDateOpen(sunday));
}

}  // namespace
}  // namespace nf::test
