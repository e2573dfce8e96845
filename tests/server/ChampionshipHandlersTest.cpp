// The stand-in's championship: joining only while it runs and from level 35 (also with nothing asked before), the
// record fielding the main and the defence line-ups, hosting kept as asked and only for a joined player, the rank
// list by score, the boxes (the bet box by the weekly race's bets), a new record each week, and the reports of the
// player's challenges, of the cast's challenges of his defence and of the streaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "lineup/Championship.h"
#include "messages/arena.h"
#include "messages/fight.h"
#include "messages/lineup.h"
#include "support/JourneySupport.h"
#include "support/StandInClient.h"
#include "tournaments/WeekRace.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf {
namespace {

// The refusal codes these tests compare with what answerTo returns; 0 there means the request was
// accepted.
constexpr int kNotRunning = 3931, kTooLow = 3932, kNotJoined = 3933, kBoxNotEarned = 3935;
/// Saturday 10:05 UTC+8, while the championship runs; the cast challenges a defence at each half hour.
constexpr double kSaturday = 1798848000 + 2 * 3600 + 300;
// In seconds, as the clock counts. From kSaturday at 10:05 the next half hour is 10:30, so a step
// of one kHalfHour lands at 10:35, just past one mark.
constexpr double kHalfHour = 1800, kWeek = 7 * 86400;

// The client's side of the championship. The handlers keep the newest record and rank list and
// count the replies in answers; the status and the reports are stored without counting, since they
// come on the server's own account and must not pass for the reply to a request.
struct ChampionshipHandlersTest : test::StandInClient {
    // With strong set the character is the advanced one, which the report tests need for its
    // defence; otherwise a plain one of level 40, above the joining level of 35. The handlers are
    // registered before logIn, so that what the login sends is caught.
    explicit ChampionshipHandlersTest(bool strong = false) : StandInClient("champion", Later) {
        clock = kSaturday;
        protocol.add<s2c::UPADTE_CHAMPIONS_STATUS>(scope, [&](const auto& m) { status = m.status.value_or(0); });
        protocol.add<s2c::GAIN_CHAMPIONS_INFO>(scope, [&](const auto& m) { record = m, ++answers; });
        protocol.add<s2c::NOT_JOIN>(scope, [&](const auto&) { ++notJoined, ++answers; });
        protocol.add<s2c::UPDATE_HOSTING_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::CHAMPIONS_RANK>(scope, [&](const auto& m) { rank = m, ++answers; });
        protocol.add<s2c::GRAND>(scope, [&](const auto& m) { reports.push_back(m); });
        if (strong)
            test::addAdvancedCharacter(server, accountName);
        else
            makeCharacter(40, {});
        // Forced before the login, so that the status told there is already 2, the stage in which
        // joining is accepted.
        server::world::forceStage(server, "championship", 2);
        logIn();
        // Status starts at 0, which here means not told yet; the tests start once the login's
        // status has come in.
        EXPECT_TRUE(until([&] { return status != 0; }));
    }
    // The tests use 2 as running; at 1 a join is refused, and at 1 and 5 the cast plays no games.
    void setStatus(int value) { server::world::forceStage(server, "championship", value); }
    /// The record as the stand-in answers it now.
    s2c::ChampionsRecord held() {
        // Cleared first, so that an old record cannot stand in for the answer. A player who has
        // not joined gets NOT_JOIN instead, and the caller then sees an empty record. The answer
        // stays in record, where callers go on to read matchCount and boxes.
        record.reset();
        EXPECT_EQ(answerTo(c2s::CHECK_JOIN{}), 0);
        return record && record->info ? *record->info : s2c::ChampionsRecord{};
    }

    // notJoined counts over the whole test and is not reset, so the tests compare it with the
    // total so far.
    int status = 0, notJoined = 0;
    std::optional<s2c::GAIN_CHAMPIONS_INFO> record;
    std::optional<s2c::CHAMPIONS_RANK> rank;
    // Kept in order of arrival; the tests rely on that order to tell a game's report from the
    // streak report after it.
    std::vector<s2c::GRAND> reports;
};

TEST_F(ChampionshipHandlersTest, AJoinWithNothingAskedBeforeOnAFreshDatabaseIsAnswered) {
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    EXPECT_TRUE(record && record->info);
}

TEST_F(ChampionshipHandlersTest, APlayerJoinsWhileItRunsAndTheRecordFieldsHisLineUps) {
    EXPECT_EQ(status, 2) << "the login says it runs";
    EXPECT_EQ(answerTo(c2s::CHECK_JOIN{}), 0);
    EXPECT_EQ(notJoined, 1);

    setStatus(1);
    EXPECT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), kNotRunning);
    setStatus(2);
    // One below the joining level. It is written straight to the database while the player is
    // logged in, so the join has to go by the stored level.
    server.db().exec("UPDATE players SET level = 34 WHERE account = ?", {account});
    EXPECT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), kTooLow);
    server.db().exec("UPDATE players SET level = 40 WHERE account = ?", {account});
    // The character's own line-up rows go first, so that the formations below can be compared
    // whole.
    server.db().exec("DELETE FROM lineups WHERE account = ?", {account});
    // The second value picks the line-up, 1 the main and 5 the defence; the third is the place
    // counted from 1. So 901 at place 5 comes back at index 4 of atkFormation, and 902 at place 2
    // at index 1 of defFormation. Empty places read 0.
    server.db().exec("INSERT INTO lineups VALUES (?, 1, 5, 901), (?, 5, 2, 902)", {account, account});

    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    ASSERT_TRUE(record && record->info);
    const auto& info = *record->info;
    EXPECT_EQ(info.atkFormation, (std::vector<std::int64_t>{0, 0, 0, 0, 901, 0, 0, 0, 0}));
    EXPECT_EQ(info.defFormation, (std::vector<std::int64_t>{0, 902, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record->hosting, false);

    record.reset();
    EXPECT_EQ(answerTo(c2s::CHECK_JOIN{}), 0);
    EXPECT_TRUE(record) << "joined: the record answers";
    ASSERT_EQ(answerTo(c2s::GAIN_RANK_INFO{}), 0);
    ASSERT_TRUE(rank && rank->infos);
    // The cast is not listed, so the one joined player is the whole ranking.
    ASSERT_EQ(rank->infos->size(), 1u);
    EXPECT_EQ(rank->myRank, 1);
}

TEST_F(ChampionshipHandlersTest, HostingIsKeptAsAskedAndOnlyForAJoinedPlayer) {
    EXPECT_EQ(answerTo(c2s::UPDATE_HOSTING{true}), kNotJoined);
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    EXPECT_EQ(answerTo(c2s::UPDATE_HOSTING{}), 1) << "a request without its flag";
    EXPECT_EQ(answerTo(c2s::UPDATE_HOSTING{true}), 0);
    // The repeat tells setting from switching: a handler that flipped the flag would end at off.
    EXPECT_EQ(answerTo(c2s::UPDATE_HOSTING{true}), 0);
    record.reset();
    ASSERT_EQ(answerTo(c2s::CHECK_JOIN{}), 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->hosting, true) << "asked twice for on: on";
}

TEST_F(ChampionshipHandlersTest, ABoxOpensOnceItsCountIsReachedAndTheNextOneWaitsForMore) {
    int opened = 0;
    protocol.add<s2c::OPEN_BOX_SUCESS>(scope, [&](const auto&) { ++opened, ++answers; });
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{2}), kNotJoined);
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{2}), kBoxNotEarned) << "no match fought";
    // Written directly in place of five fought matches. Five reach the first box of kind 2 but not
    // the second.
    server.db().exec("UPDATE champions SET matches = 5 WHERE account = ?", {account});
    ASSERT_EQ(answerTo(c2s::OPEN_BOX{2}), 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{2}), kBoxNotEarned) << "the second box of the kind wants more matches";
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{3}), kBoxNotEarned) << "no bet placed on the weekly race";
    // A bet on last week's race counts: the bet box counts the race's bets of every week.
    EXPECT_EQ(server::weekrace::betsPlaced(server, account), 0);
    server.db().exec("INSERT INTO weekrace_bets (week, player, round, slot, bet_on, coin) VALUES (?, ?, 1, 1, 7, 1)",
                     {server::world::weekOf(kSaturday - kWeek), account});
    ASSERT_EQ(answerTo(c2s::OPEN_BOX{3}), 0);
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{3}), kBoxNotEarned) << "the next bet box wants three bets";
    // Refused openings send no success message, so just the two accepted ones are counted.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{5}), kBoxNotEarned)
        << "a team contest box wants contest wins, not championship matches";
    record.reset();
    ASSERT_EQ(answerTo(c2s::CHECK_JOIN{}), 0);
    // The boxes opened so far, by kind counted from 1: one of kind 2 at index 1 and one of kind 3
    // at index 2.
    EXPECT_EQ(record->boxes, (std::vector<std::int32_t>{0, 1, 1, 0}));
}

TEST_F(ChampionshipHandlersTest, EachWeekHasItsOwnChampionshipAndOnlyTheBetBoxesCarryOver) {
    // The fixture has no handler for this message; without one counting it, an accepted opening
    // would not show up in answers.
    protocol.add<s2c::OPEN_BOX_SUCESS>(scope, [&](const auto&) { ++answers; });
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    // Together with the bet below, these values earn the first box of kinds 1, 2 and 3.
    server.db().exec("UPDATE champions SET score = 40, matches = 5, atk_max = 4 WHERE account = ?", {account});
    server::weekrace::betsPlaced(server, account);
    server.db().exec("INSERT INTO weekrace_bets (week, player, round, slot, bet_on, coin) VALUES (?, ?, 1, 1, 7, 1)",
                     {server::world::weekOf(kSaturday), account});
    for (const int kind : {1, 2, 3}) ASSERT_EQ(answerTo(c2s::OPEN_BOX{kind}), 0) << "box " << kind;
    EXPECT_EQ(held().score, 40);

    // Exactly seven days on, the same weekday and hour, so that nothing but the week differs.
    clock = kSaturday + kWeek;
    EXPECT_EQ(answerTo(c2s::CHECK_JOIN{}), 0);
    EXPECT_EQ(notJoined, 1) << "a new week: not joined";
    EXPECT_EQ(answerTo(c2s::UPDATE_HOSTING{true}), kNotJoined);
    ASSERT_EQ(answerTo(c2s::GAIN_RANK_INFO{}), 0);
    EXPECT_TRUE(rank->infos->empty()) << "last week's players are not ranked";
    EXPECT_EQ(rank->myRank, 0);

    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    // held() also refreshes record, which the checks of matchCount and boxes below read.
    const auto fresh = held();
    EXPECT_EQ(fresh.score, 0);
    EXPECT_EQ(fresh.atkMaxWinStreak, 0);
    EXPECT_EQ(record->matchCount, 0);
    EXPECT_EQ(record->boxes, (std::vector<std::int32_t>{0, 0, 1, 0})) << "the bet box counts every week's bets";
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{3}), kBoxNotEarned) << "one bet does not earn the second bet box";
    ASSERT_EQ(answerTo(c2s::GAIN_RANK_INFO{}), 0);
    EXPECT_EQ(rank->myRank, 1);
    EXPECT_EQ(server::championship::playersByScore(server), (std::vector<std::int64_t>{account}));
}

// Adds the replies a fight needs. As the tests below show, report types 1 and 2 are the player's
// challenge won and lost, 3 and 4 his defence fallen and held, 5 and 6 the streaks of each.
struct ChampionshipReportsTest : ChampionshipHandlersTest {
    ChampionshipReportsTest() : ChampionshipHandlersTest(true) {
        protocol.add<s2c::OTHER_PLAYER_DETAILS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto&) { ++answers; });
    }
    /// A match and a challenge, reported as won or lost; the reports that came with its result.
    std::vector<s2c::GRAND> challenge(bool win) {
        EXPECT_EQ(answerTo(c2s::MATCH{}), 0);
        EXPECT_EQ(answerTo(c2s::CHALLENGE_CHAMPIONS{}), 0);
        // A position rather than an iterator, because reports may move in memory when the next one
        // is appended.
        const std::size_t before = reports.size();
        c2s::FIGHT_END_REQUEST end;
        end.fighttype = 12;
        // The outcome is what this flag says, so a test can build a streak of wins and then break
        // it.
        end.win = win;
        EXPECT_EQ(answerTo(end), 0);
        // The echo is sent last, so once it is answered the reports sent before it have arrived
        // and the slice is complete.
        refusalsOf(c2s::NET_ECHO{"reports", 0, {}});
        return {reports.begin() + std::ptrdiff_t(before), reports.end()};
    }
    std::string ownName() { return server::world::card(server, account)->name; }
};

TEST_F(ChampionshipReportsTest, TheChallengesAndTheirStreakAreReportedToThePlayer) {
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    for (int streak = 1; streak <= 3; ++streak) {
        const auto told = challenge(true);
        ASSERT_GE(told.size(), 1u);
        EXPECT_EQ(told[0].type, 1);
        const auto fields = told[0].msg.value_or("");
        // The fields are the opponent's name, the streak and the points: the second win in a row
        // holds ",2,10".
        EXPECT_NE(fields.find("," + std::to_string(streak) + ",10"), std::string::npos) << fields;
        EXPECT_FALSE(fields.starts_with(",")) << "the opponent's name first";
        if (streak < 3) {
            EXPECT_EQ(told.size(), 1u) << "no streak told below three";
        } else {
            ASSERT_EQ(told.size(), 2u);
            EXPECT_EQ(told[1].type, 5);
            EXPECT_EQ(told[1].msg, ownName() + ",3") << "the server hears of the streak";
        }
    }
    const auto lost = challenge(false);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].type, 2);
    EXPECT_EQ(lost[0].msg.value_or("").find(','), std::string::npos) << "the opponent's name alone";
    const auto info = held();
    EXPECT_EQ(info.atkWinCount, 3);
    EXPECT_EQ(info.atkLostCount, 1);
    // The loss ends the streak but leaves the three wins counted.
    EXPECT_EQ(info.atkWinStreak, 0);
}

TEST_F(ChampionshipReportsTest, TheCastChallengesTheDefenceEachHalfHourWhileItRunsAndTheRecordFollows) {
    // The defence's games are told as fallen (3: the challenger's name) or held (4: its name and the points); a third
    // hold in a row is told to the whole server as well (6), the defender among them, and is no game.
    const auto games = [&] {
        // Streak reports are left out, so the size is the number of games played.
        std::vector<s2c::GRAND> told;
        std::ranges::copy_if(reports, std::back_inserter(told),
                             [](const auto& r) { return r.type == 3 || r.type == 4; });
        return told;
    };
    const auto streaks = [&] { return std::ranges::count_if(reports, [](const auto& r) { return r.type == 6; }); };
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    runClockTo(kSaturday + 60);
    EXPECT_TRUE(reports.empty()) << "nothing before the next half hour";

    // Two half hours later, two games, and the record counts both.
    runClockTo(kSaturday + kHalfHour);
    // At 10:35 and 11:05, one mark passed each time. Two steps are needed, since a single jump
    // over both marks would play one game.
    runClockTo(kSaturday + 2 * kHalfHour);
    // The total can be exact here: a streak report needs three holds, and two games cannot bring
    // it.
    ASSERT_EQ(reports.size(), 2u);
    // Which games are held is left to the fights, and the record is checked against the reports.
    // One held and one fallen must give one win, one loss and 5 points, as a fall costs nothing.
    int held4 = 0;
    for (const auto& r : reports) {
        ASSERT_TRUE(r.type == 3 || r.type == 4) << r.type.value_or(0);
        if (r.type == 4) {
            ++held4;
            EXPECT_TRUE(r.msg.value_or("").ends_with(",5")) << *r.msg;
        }
    }
    const auto info = held();
    EXPECT_EQ(info.defWinCount, held4);
    EXPECT_EQ(info.defLostCount, 2 - held4);
    EXPECT_EQ(info.score, 5 * held4);
    EXPECT_EQ(record->matchCount, 0) << "the defence's games are not the player's matches";

    // A clock moved on by hours plays one game, not every half hour missed; none once it closes or in the race.
    runClockTo(kSaturday + 6 * kHalfHour);
    // The jump from 11:05 to 13:05 passes four marks, 11:30 to 13:00, yet adds one game to the
    // two.
    const auto three = games();
    ASSERT_EQ(three.size(), 3u);
    const bool threeHeld = std::ranges::all_of(three, [](const auto& r) { return r.type == 4; });
    EXPECT_EQ(streaks(), threeHeld ? 1 : 0) << "a streak is told at the third hold in a row, and only then";
    setStatus(1);
    runClockTo(kSaturday + 7 * kHalfHour);
    setStatus(5);
    runClockTo(kSaturday + 8 * kHalfHour);
    EXPECT_EQ(games().size(), 3u);
}

TEST_F(ChampionshipReportsTest, AThirdHeldDefenceInARowIsToldToTheServer) {
    ASSERT_EQ(answerTo(c2s::GAIN_CHAMPIONS{}), 0);
    // Two holds already stand, so the next one is the third.
    server.db().exec("UPDATE champions SET def_streak = 2, def_max = 2 WHERE account = ?", {account});
    // The weakest of the cast challenges until the defence holds.
    std::vector<const server::world::CastPlayer*> cast;
    for (const auto& p : server::world::cast(server).players())
        if (!p.lineUp.empty()) cast.push_back(&p);
    // Weakest first, which gives the defence its best chance to hold within the five tries.
    std::ranges::sort(cast, [this](auto* a, auto* b) {
        return server::world::powerOf(server, *a) < server::world::powerOf(server, *b);
    });
    for (std::size_t i = 0; i < 5 && i < cast.size(); ++i) {
        // The act is run directly, without waiting for a half hour, and with a fixed seed so that
        // a run can be repeated.
        ASSERT_TRUE(server::world::CastActs::run(server, "championship.challenge",
                                                 {.cast = cast[i]->playerId, .target = account, .seed = 7}));
        refusalsOf(c2s::NET_ECHO{"told", 0, {}});
        ASSERT_FALSE(reports.empty());
        // The streak report comes after the held game's own, so finding it last means the third
        // hold has happened.
        if (reports.back().type == 6) break;
        ASSERT_EQ(reports.back().type, 3) << "a hold at two is told as the third";
        // A fall ends the streak; it is put back to two so that the next try can again be the
        // third hold.
        server.db().exec("UPDATE champions SET def_streak = 2 WHERE account = ?", {account});
    }
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports[reports.size() - 2].type, 4);
    EXPECT_EQ(reports.back().msg, ownName() + ",3");
    const auto info = held();
    EXPECT_EQ(info.defWinStreak, 3);
    EXPECT_EQ(info.defMaxWinSteak, 3);
}

}  // namespace
}  // namespace nf
