// The stand-in's team contest competition: a signed-up team's score fight falls due by the clock with three duels
// whose replays play, reported to the team once, a won fight's streak to everyone; bets only while they are taken,
// at the constant's price and once, a right guess paid once the final is over and only once, the win count's boxes,
// a red packet handed out by the cast claimed once, the champions' history and another team's record.
#include <gtest/gtest.h>

#include <algorithm>

#include "login/Players.h"
#include "messages/common.h"
#include "messages/fight.h"
#include "messages/lineup.h"
#include "messages/tournaments.h"
#include "support/OtherPlayer.h"
#include "support/StandInClient.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/Timetable.h"

namespace nf {
namespace {

// Day 20820 of the Unix epoch exactly, so midnight UTC and 08:00 at UTC+8. The tests add whole
// hours to it: + 8 h is Saturday 16:00, + 14 h Saturday 22:00, + 28.5 h Sunday 12:30, + 36 h
// Sunday 20:00.
constexpr double kEpoch = 1798848000;  // a Saturday, 08:00 UTC+8
// Refusal codes as `answerTo` returns them; 0 from it means the request was answered.
constexpr int kBetClosed = 3921, kBetPlaced = 3922, kPacketTaken = 3923, kTeamUnknown = 3924;
// An amount, unlike `server::players::kSycee`, which is the resource's kind; the fixture uses both
// names side by side.
constexpr std::int64_t kSycee = 1000, kBetPrice = 100;

// Each handler keeps the newest message of its type, so a test asks with `answerTo` and then reads
// the member. A later answer overwrites it, and whatever must be compared across two requests has
// to be copied first.
struct ContestFightHandlersTest : test::StandInClient {
    // `Later` leaves the character and the login to this body. The handlers have to be registered
    // before `logIn`, because the login itself pushes the team record that the last line waits
    // for.
    ContestFightHandlersTest() : StandInClient("fighter", Later) {
        clock = kEpoch + 8 * 3600;  // Saturday 16:00: the score fights began at 14:00
        protocol.add<s2c::MY_CONTEST_TEAM_RESPONSE>(scope, [&](const auto& m) { team = m, ++answers; });
        protocol.add<s2c::CONTEST_TEAM_RANKING_RESPONSE>(scope, [&](const auto& m) { score = m, ++answers; });
        protocol.add<s2c::CONTEST_FINALS_RESPONSE>(scope, [&](const auto& m) { finals = m, ++answers; });
        protocol.add<s2c::CONTEST_BET_RESPONSE>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::RESPONSE_BET_INFO>(scope, [&](const auto& m) { ratio = m.betRadio, ++answers; });
        protocol.add<s2c::REPONSE_WIN_COUNT>(scope, [&](const auto& m) { counts = m, ++answers; });
        protocol.add<s2c::BATTLE_REPLAY>(scope, [&](const auto&) { ++replays, ++answers; });
        // Handed out by the cast and not asked for, so it leaves `answers` alone; the same goes
        // for the rewards, which are only counted.
        protocol.add<s2c::CONTEST_RED_PACKET_RESPONSE>(scope, [&](const auto& m) { packet = m; });
        protocol.add<s2c::CONTEST_RED_PACKET_CLAIMED>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::REWARD_INFO>(scope, [&](const auto&) { ++rewards; });
        protocol.add<s2c::CONTEST_HISTORY_LEI_ZHU_RESPONSE>(scope, [&](const auto& m) { last = m, ++answers; });
        protocol.add<s2c::CONTEST_HISTORY_ALL_LEI_ZHU_RESPONSE>(scope, [&](const auto& m) { all = m, ++answers; });
        protocol.add<s2c::OTHER_CONTEST_TEAM_RESPONSE>(scope, [&](const auto& m) { other = m, ++answers; });
        makeCharacter(50, {{server::players::kSycee, kSycee}});
        logIn();
        // The login's record also raises `answers`. Waiting for it here keeps it from passing as
        // the reply to a test's first request.
        EXPECT_TRUE(until([&] { return team.has_value(); }));
    }
    // Read from the database and not from a message, so it shows what the server really charged or
    // paid. No row counts as 0.
    std::int64_t sycee() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t(4)})
            .value_or(0);
    }

    // Empty until the first message of the type arrives, which is what lets `until` wait on
    // `has_value()`.
    std::optional<s2c::MY_CONTEST_TEAM_RESPONSE> team;
    std::optional<s2c::CONTEST_TEAM_RANKING_RESPONSE> score;
    std::optional<s2c::CONTEST_FINALS_RESPONSE> finals;
    std::optional<s2c::REPONSE_WIN_COUNT> counts;
    std::optional<s2c::CONTEST_RED_PACKET_RESPONSE> packet;
    std::optional<s2c::CONTEST_HISTORY_LEI_ZHU_RESPONSE> last;
    std::optional<s2c::CONTEST_HISTORY_ALL_LEI_ZHU_RESPONSE> all;
    std::optional<s2c::OTHER_CONTEST_TEAM_RESPONSE> other;
    std::optional<int> ratio;
    int replays = 0, rewards = 0;
};

TEST_F(ContestFightHandlersTest, ASignedUpTeamsScoreFightIsFoughtDuelByDuelAndItsReplaysPlay) {
    ASSERT_EQ(server::world::stageOf(server, "king_war"), 2);
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_RANKING_REQUEST{}), 0);
    EXPECT_TRUE(score->replays->empty()) << "no team, no fights";
    EXPECT_EQ(score->info->size(), server::world::cast(server).teams().size()) << "the cast's teams are ranked";

    // Type 0 asks for a matched team and needs no name. Type 1, used by the team of one below,
    // creates a named team that must sign up with a request of its own.
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{0, ""}), 0);
    EXPECT_EQ(team->signUp, 1) << "a matched team, which has no sign-up of its own, enters as it is matched";
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_RANKING_REQUEST{}), 0);
    ASSERT_EQ(score->replays->size(), 1u) << "one fight due two hours in";
    const auto& fight = score->replays->front();
    ASSERT_EQ(fight.result->size(), 3u);
    ASSERT_EQ(fight.replayId->size(), 3u);
    EXPECT_EQ(fight.atkTeam->id, team->team->id) << "the first fight is an attack";
    // The duels are really fought, so the test doesn't fix who wins: one attack gives either 1 + 0
    // or 0 + 1. A missing count reads as 0.
    EXPECT_EQ(score->atkWin.value_or(0) + score->atkLost.value_or(0), 1);
    EXPECT_EQ(score->info->size(), server::world::cast(server).teams().size() + 1);
    // A copy, since the next ranking answer replaces `score`.
    const auto kept = *fight.result;

    // Asked again, the same fight, not a new one.
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_RANKING_REQUEST{}), 0);
    EXPECT_EQ(*score->replays->front().result, kept);
    // A duel may have no replay, and its id is then 0. Such ids are skipped here because asking
    // for 0 is refused, as checked after the loop.
    for (const auto id : *fight.replayId)
        if (id) {
            ASSERT_EQ(answerTo(c2s::CONTEST_WATCH_REPLAY_REQUEST{id}), 0);
        }
    EXPECT_GT(replays, 0);
    EXPECT_EQ(answerTo(c2s::CONTEST_WATCH_REPLAY_REQUEST{0}), 1);

    ASSERT_EQ(answerTo(c2s::REQUEST_WIN_COUNT{}), 0);
    ASSERT_EQ(counts->boxes->size(), 2u);
    // At most one, not exactly one: the only fight may have been lost.
    EXPECT_LE(counts->winCount.value_or(0), 1);
    // Box 6's first row wants a streak of two: one fight cannot have earned it.
    EXPECT_EQ(answerTo(c2s::OPEN_BOX{6}), 3935);

    ASSERT_EQ(answerTo(c2s::OTHER_CONTEST_TEAM_REQUEST{score->info->front().id.value_or(0), 0}), 0);
    EXPECT_EQ(other->team->member->size(), 3u);
    EXPECT_EQ(answerTo(c2s::OTHER_CONTEST_TEAM_REQUEST{424242, 0}), kTeamUnknown);
}

TEST_F(ContestFightHandlersTest, EachScoreFightIsReportedToTheTeamOnceAndAWonOnesStreakToEveryone) {
    // The fixture doesn't keep these reports. All of them are collected in order of arrival, since
    // the checks below walk them side by side with the fights.
    std::vector<s2c::CONTEST_TEAM_GRAND_RESPONSE> reports;
    protocol.add<s2c::CONTEST_TEAM_GRAND_RESPONSE>(scope, [&](const auto& m) { reports.push_back(m); });
    // Splits a report at its commas: "A,B,10" gives "A", "B" and "10". At the last field `find`
    // returns npos and `substr` cuts the huge length down to the rest of the text. An empty text
    // still gives one empty field, so `fields[0]` and `fields.back()` exist in every case.
    const auto fieldsOf = [](const s2c::CONTEST_TEAM_GRAND_RESPONSE& m) {
        std::vector<std::string> out;
        std::string text = m.msg.value_or("");
        for (std::size_t at = 0;; at = text.find(',', at) + 1) {
            out.push_back(text.substr(at, text.find(',', at) - at));
            if (text.find(',', at) == std::string::npos) break;
        }
        return out;
    };
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{0, ""}), 0);
    const auto own = *team->team->id;
    const std::string name = *team->team->name;

    // Saturday 16:00, then 22:00: the first fight, then the other two, each told as it is computed.
    std::size_t heard = 0;
    for (const double at : {kEpoch + 8 * 3600, kEpoch + 14 * 3600}) {
        clock = at;
        ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_RANKING_REQUEST{}), 0);
        // The reports are messages of their own besides the ranking answer, so their arrival has
        // to be waited for.
        ASSERT_TRUE(until([&] { return reports.size() > heard; }));
        ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_RANKING_REQUEST{}), 0) << "asked again: nothing new computed";
        // Taken after the repeated request. A report sent twice would be counted in here and then
        // break the final comparison of `r` with the number of reports.
        heard = reports.size();
    }
    ASSERT_EQ(score->replays->size(), 3u);
    // The next report to check. A lost fight uses up one and a won fight two: its result, then its
    // streak.
    std::size_t r = 0;
    // Index 0 is the streak in attack, index 1 in defence. They run apart: an attack won, a
    // defence lost and another attack won tell streaks of 1 and 2, because the lost defence resets
    // only its own side.
    int streak[2] = {0, 0};
    for (const auto& fight : *score->replays) {
        const bool attack = fight.atkTeam->id == own;
        // A 0 in `result` is a duel won by the attacker, and two of three decide the fight.
        // Comparing with `attack` turns this to the team's side: with two zeros and the team
        // defending, true == false gives a loss.
        const bool won = (std::ranges::count(*fight.result, 0) >= 2) == attack;
        const std::string rival = attack ? *fight.defTeam->name : *fight.atkTeam->name;
        ASSERT_LT(r, reports.size());
        const auto& report = reports[r++];
        const auto fields = fieldsOf(report);
        EXPECT_EQ(fields[0], rival);
        // 1 is an attack won, 2 an attack lost, 3 a defence lost and 4 a defence won. The order
        // isn't the same for both sides.
        EXPECT_EQ(report.type, attack ? (won ? 1 : 2) : (won ? 4 : 3));
        int& kept = streak[attack ? 0 : 1];
        kept = won ? kept + 1 : 0;
        if (won) {
            EXPECT_EQ(fields.back(), "10") << "the points of a win";
            ASSERT_LT(r, reports.size());
            const auto& told = reports[r++];
            EXPECT_EQ(told.type, attack ? 5 : 6);
            EXPECT_EQ(told.msg, name + "," + std::to_string(kept)) << "the team's streak of the week on that side";
        }
    }
    EXPECT_EQ(r, reports.size()) << "one report a fight, and a streak only for a win";
    // The ranking shows the streaks as they stand after the last fight, so a side whose latest
    // fight was lost must be back at 0.
    EXPECT_EQ(score->atkWinStreak.value_or(0), streak[0]);
    EXPECT_EQ(score->defWinStreak.value_or(0), streak[1]);
}

// One member can win one duel of three at most, which is never enough for a fight. The outcome is
// therefore certain here, and the report types can be written down as fixed numbers.
TEST_F(ContestFightHandlersTest, ATeamOfOneLosesEveryScoreFightAndTellsNoStreak) {
    std::vector<s2c::CONTEST_TEAM_GRAND_RESPONSE> reports;
    protocol.add<s2c::CONTEST_TEAM_GRAND_RESPONSE>(scope, [&](const auto& m) { reports.push_back(m); });
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_REQUEST{1, "孤舟"}), 0);
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_SIGN_UP_REQUEST{0}), 0);
    // Straight to 22:00 without a request in between: the one ranking request has to catch up on
    // all three fights due by then.
    clock = kEpoch + 14 * 3600;
    ASSERT_EQ(answerTo(c2s::CONTEST_TEAM_RANKING_REQUEST{}), 0);
    ASSERT_TRUE(until([&] { return reports.size() >= 3; }));
    ASSERT_EQ(score->replays->size(), 3u);
    // Two empty places lose their duels: an attack fails (2), a defence falls (3).
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].type, 2);
    EXPECT_EQ(reports[1].type, 3);
    EXPECT_EQ(reports[2].type, 2);
    // The text of a lost fight is the rival's name alone, without points. In the second fight the
    // team defends, so the rival is the attacker.
    EXPECT_EQ(reports[1].msg, *score->replays->at(1).atkTeam->name);
}

TEST_F(ContestFightHandlersTest, BetsAreTakenOnceWhileBettingAtTheConstantsPrice) {
    // Saturday 16:00 is still the stage of the score fights, so no bet is taken yet.
    EXPECT_EQ(answerTo(c2s::CONTEST_BET_REQUEST{0, 1, 0}), kBetClosed);
    server::world::forceStage(server, "king_war", 3);
    ASSERT_EQ(answerTo(c2s::CONTEST_FINALS_REQUEST{}), 0);
    ASSERT_EQ(finals->info->size(), 3u) << "the pairing shows before the duels";
    EXPECT_FALSE(finals->info->front().result) << "nothing fought while bets are taken";
    EXPECT_NE(finals->info->front().atkTeam->id, finals->info->front().defTeam->id);

    ASSERT_EQ(answerTo(c2s::REQUEST_BET_INFO{1}), 0);
    // The share is in parts of ten thousand: 5000 is the even share given while there are no bets,
    // and 10000, after the only bet, means that one side holds them all.
    EXPECT_EQ(ratio, 5000) << "no bets yet";
    ASSERT_EQ(answerTo(c2s::CONTEST_BET_REQUEST{0, 1, 1}), 0);
    EXPECT_EQ(sycee(), kSycee - kBetPrice) << "the price, not the amount sent";
    // The refusal holds for the player's second bet even though it isn't the same request as the
    // first.
    EXPECT_EQ(answerTo(c2s::CONTEST_BET_REQUEST{0, 1, 0}), kBetPlaced);
    ASSERT_EQ(answerTo(c2s::REQUEST_BET_INFO{1}), 0);
    EXPECT_EQ(ratio, 10000);
}

TEST_F(ContestFightHandlersTest, ARightGuessOnTheFinalPaysItsStakesRewardsOnceItsLastDuelIsOver) {
    constexpr int kCoin = server::players::kCoin;
    const auto amountOf = [&](std::int64_t who, int kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {who, std::int64_t{kind}})
            .value_or(0);
    };
    // A second player with his own connection, so that both sides of the final are backed and one
    // of the two guesses is right whoever wins.
    test::OtherPlayer mate(server, "mate");
    ASSERT_TRUE(mate.logIn("林小楼"));
    // Enough coins for the coin stake. REPLACE covers the case that the new character already has
    // a row of this kind.
    server.db().exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, ?, 200000)",
                     {mate.playerId(), std::int64_t{kCoin}});

    // Sunday 12:30, bets are taken: the first backs the attacking team with sycee while no one has bet (an even
    // share), the mate the defending team with coins while it has none of the bets (half as much again).
    runClockTo(kEpoch + 28.5 * 3600);
    ASSERT_EQ(server::world::stageOf(server, "king_war"), 3);
    // The order of the two bets matters, because each share is taken from the bets placed before
    // it. The first finds none and gets the plain reward; the mate then finds every bet on the
    // other side and gets 1.5 times his.
    ASSERT_EQ(answerTo(c2s::CONTEST_BET_REQUEST{0, 1, 0}), 0);
    ASSERT_TRUE(mate.ask<s2c::CONTEST_BET_RESPONSE>(c2s::CONTEST_BET_REQUEST{1, 0, 1}));
    // Read after the stakes were taken, so the differences below are payouts alone.
    const std::int64_t mySycee = sycee(), myCoins = amountOf(account, kCoin),
                       mateCoins = amountOf(mate.playerId(), kCoin);

    // 20:55, the last duel still on: the three fights are fought but nothing is paid.
    const double sunday20 = kEpoch + 36 * 3600;
    runClockTo(sunday20 + 3300 - 60);
    ASSERT_EQ(answerTo(c2s::CONTEST_FINALS_REQUEST{}), 0);
    ASSERT_EQ(finals->info->size(), 3u);
    int atkWins = 0;
    // Two levels of two out of three: two duels decide a fight, and two fights decide the final.
    // The winner is worked out from the answer because it isn't known beforehand.
    for (const auto& f : *finals->info) atkWins += std::ranges::count(*f.result, 0) >= 2 ? 1 : 0;
    const bool atkWon = atkWins >= 2;
    EXPECT_EQ(sycee(), mySycee);
    EXPECT_EQ(rewards, 0);

    // 21:00: the sycee stake pays 50,000 coins and 150 sycee, the coin stake 150,000 coins and 10 sycee, times 1.5
    // for the mate's share; the wrong guess nothing. Asked again, and after logging in again, nothing more.
    runClockTo(sunday20 + 3300 + 1);
    for (int asked = 0; asked < 2; ++asked) {
        ASSERT_EQ(answerTo(c2s::CONTEST_FINALS_REQUEST{}), 0);
        ASSERT_TRUE(mate.ask<s2c::CONTEST_FINALS_RESPONSE>(c2s::CONTEST_FINALS_REQUEST{}));
        EXPECT_EQ(sycee() - mySycee, atkWon ? 150 : 0) << "asked " << asked + 1;
        EXPECT_EQ(amountOf(account, kCoin) - myCoins, atkWon ? 50000 : 0) << "asked " << asked + 1;
        // 150,000 coins times 1.5 are 225,000. The two expectations exclude each other: when the
        // attackers win, the first player is paid and the mate gets nothing, and the other way
        // round.
        EXPECT_EQ(amountOf(mate.playerId(), kCoin) - mateCoins, atkWon ? 0 : 225000) << "asked " << asked + 1;
        EXPECT_EQ(rewards, atkWon ? 1 : 0) << "the rewards shown once";
        // The second pass then checks that neither a repeated request nor the mate's new login
        // pays again.
        mate.quit();
        ASSERT_TRUE(mate.logIn());
    }
}

TEST_F(ContestFightHandlersTest, TheFinalIsAnnouncedAgainAtEachFightsStartAndEachDuelsEnd) {
    int announced = 0;
    // Only status 4, the stage after betting, is counted; announcements of other stages don't
    // disturb the numbers.
    protocol.add<s2c::CONTEST_STATUS_RESPONSE>(scope, [&](const auto& m) { announced += m.status == 4; });
    // `until` can only wait for something that happens. To show that nothing does, both ends are
    // polled a fixed number of times, which gives a wrong announcement time to arrive.
    const auto settle = [&] {
        for (int i = 0; i < 50; ++i) server.poll(), client.poll();
    };
    const double sunday20 = kEpoch + 36 * 3600;  // the final's first fight begins
    clock = sunday20 - 60;
    settle();
    EXPECT_EQ(announced, 0) << "betting still";
    clock = sunday20 + 1;
    ASSERT_TRUE(until([&] { return announced >= 1; })) << "the stage's change";
    clock = sunday20 + 301;  // duel 1 over
    // Two more than before: one for the start of the first fight and one for the end of its first
    // duel, 300 seconds into the final.
    ASSERT_TRUE(until([&] { return announced >= 3; })) << "the fight's start, then the first duel's end";
    const int seen = announced;
    clock = sunday20 + 302;
    settle();
    EXPECT_EQ(announced, seen) << "once a moment";
}

TEST_F(ContestFightHandlersTest, ARedPacketIsClaimedOnceAndTheChampionsAreKept) {
    const auto& cast = server::world::cast(server);
    ASSERT_FALSE(cast.teams().empty());
    const auto sender = cast.teams().front().members[0];
    // Runs the act directly instead of waiting until it falls due. The sender is the first member
    // of the cast's first team, whose count of packets is checked in the champions' history below.
    ASSERT_TRUE(server::world::CastActs::run(server, "contest.red_packet", {.cast = sender, .target = account}));
    ASSERT_TRUE(until([&] { return packet.has_value(); }));
    EXPECT_EQ(packet->serverId, server::world::cast(server).player(sender)->server);
    ASSERT_EQ(answerTo(c2s::CONTEST_RED_PACKET_REQUEST{packet->id.value_or(0)}), 0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(answerTo(c2s::CONTEST_RED_PACKET_REQUEST{packet->id.value_or(0)}), kPacketTaken);

    ASSERT_EQ(answerTo(c2s::CONTEST_HISTORY_LEI_ZHU_REQUEST{}), 0);
    ASSERT_TRUE(last->leizhu);
    EXPECT_EQ(last->leizhu->member->size(), 3u);
    EXPECT_EQ(last->leizhu->member->front().redPacket, 1) << "the packet handed out counts";
    // `lastTime` is in milliseconds while the clock counts seconds, hence the factor of 1000.
    EXPECT_GT(last->lastTime.value_or(0), static_cast<std::int64_t>(kEpoch * 1000)) << "the next opening is ahead";
    ASSERT_EQ(answerTo(c2s::CONTEST_HISTORY_ALL_LEI_ZHU_REQUEST{}), 0);
    ASSERT_FALSE(all->leizhu->empty());
    EXPECT_EQ(all->leizhu->front().number, last->leizhu->number) << "the newest edition first";
}

}  // namespace
}  // namespace nf
