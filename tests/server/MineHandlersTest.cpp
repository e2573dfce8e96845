// The stand-in's mines: a new account's two holes, a refresh paid in the server's own order, a start that needs a
// defence line-up and takes only a friend or guild member as its guard (or a hired team), the harvest, a cast robber
// after an hour, and robbing the cast: a lock per robber that lapses after two minutes, challenges only of the mine
// the sender holds locked, hit points carried from the fight's end report, and the robbery once both teams are beaten;
// and another real player's mine, offered, robbed, and told in its owner's record and reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Database.h"
#include "Server.h"
#include "heroes/Heroes.h"
#include "messages/fight.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "messages/mercenaries.h"
#include "messages/mines.h"
#include "mines/Mines.h"
#include "support/OtherPlayer.h"
#include "support/StandInClient.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf {
namespace {

namespace refusals = server::mines::refusals;
constexpr int kSycee = 4, kCoin = 3;
constexpr double kEpoch = 1798848000;  // a Saturday, 08:00 UTC+8

struct MineHandlersTest : test::StandInClient {
    MineHandlersTest() : StandInClient("miner", Later) {
        // Set before the character is made and logged in, so whatever the server dates at that
        // point starts from kEpoch. The tests then move time by adding seconds to this clock.
        clock = kEpoch;
        protocol.add<s2c::MINE>(scope, [&](const auto& m) { mines = m, ++answers; });
        protocol.add<s2c::MINE_REMIND>(scope, [&](const auto& m) { remind = m; });
        protocol.add<s2c::REFRESH_MINE_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::MINE_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::GET_MINE_REWARD_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::GUARD_MINE_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::GUARD_RECORD_LIST_RESULT>(scope, [&](const auto& m) { records = m, ++answers; });
        protocol.add<s2c::FRESH_MINE_LIST_RESULT>(scope, [&](const auto& m) { targets = m, ++answers; });
        protocol.add<s2c::MINE_FORMATION_INFO>(scope, [&](const auto& m) { formation = m, ++answers; });
        protocol.add<s2c::UNLOCK_PLAYER_MINE_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::RESET_CHALLENGE_MINE_RESULT>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::MINE_REPLAY_RESULTS>(scope, [&](const auto& m) { reports = m, ++answers; });
        protocol.add<s2c::MINE_BATTLE_REPORT_LIST>(scope, [&](const auto& m) { fights = m, ++answers; });
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto& m) { fight = m, ++answers; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto&) { ++answers; });
        // Counted apart from answers, so a test can tell a won fight that leaves the mine standing
        // (robbed stays 0) from the one that completes the robbery.
        protocol.add<s2c::ROB_MINE_SUCCESS>(scope, [&](const auto&) { ++robbed; });
        protocol.add<s2c::BATTLE_REPLAY>(scope, [&](const auto&) { ++answers; });
        // Must follow the registrations above: the remind list goes out during the login and would
        // otherwise have no handler to store it.
        makeCharacter(35, {{kSycee, 100}, {kCoin, 1000}});
        logIn();
        EXPECT_TRUE(until([&] { return remind.has_value(); })) << "the remind list goes out at login";
        EXPECT_EQ(answerTo(c2s::QUERY_MINE{}), 0);
    }
    // Holes are numbered from 1 as in the protocol, so mine(1) reads info[0]; an index outside the
    // list throws. The reference points into the stored MINE message, which the next one replaces,
    // so call this again after a query rather than keeping the result.
    const s2c::MineRecord& mine(int index) { return mines->info->at(std::size_t(index - 1)); }
    /// Puts the account's first hero on the mine's defence line-up.
    void defend(int index) {
        // The lowest gmid stands for the first hero. An account without heroes gives 0 and fails
        // the assertion below, which leaves this helper but does not stop the test that called it.
        const auto hero = server.db().scalar("SELECT MIN(gmid) FROM heroes WHERE account = ?", {account}).value_or(0);
        ASSERT_NE(hero, 0);
        std::vector<std::int64_t> ids(9, 0);
        // The line-up has nine cells counted from 0, so 4 is the middle one. The other cells stay
        // 0, meaning empty.
        ids[4] = hero;
        // Mine line-ups follow on from number 5: mine 1 is formation 6, the number the other
        // players below send directly.
        refusalsOf(c2s::UPDATE_FORMATION{5 + index, ids});
    }
    // Reads the balance from the server's database rather than from a client message, so it is
    // current as soon as a request is answered. A missing row counts as 0.
    std::int64_t resource(int kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t{kind}})
            .value_or(0);
    }
    // Picks the first offered mine with or without a guard that still has more than ten minutes to
    // run, since one nearer its end refuses the lock. endTime is in milliseconds and the clock in
    // seconds: an end 900000 ms ahead gives 900, which passes. The reference lasts until the next
    // target list arrives; with no match the throw fails the test.
    const s2c::LootTargetRecord& target(bool guarded) {
        for (const auto& t : *targets->info)
            if (t.guardPlayerId.has_value() == guarded && double(*t.endTime) / 1000 - *clock > 600) return t;
        throw std::logic_error("no such target");
    }

    // These stay empty until the first message of their kind and are overwritten by the next, so a
    // value to be compared across two requests has to be copied out first.
    std::optional<s2c::MINE> mines;
    std::optional<s2c::MINE_REMIND> remind;
    std::optional<s2c::GUARD_RECORD_LIST_RESULT> records;
    std::optional<s2c::FRESH_MINE_LIST_RESULT> targets;
    std::optional<s2c::MINE_FORMATION_INFO> formation;
    std::optional<s2c::MINE_REPLAY_RESULTS> reports;
    std::optional<s2c::MINE_BATTLE_REPORT_LIST> fights;
    std::optional<s2c::FIGHT_BEGIN> fight;
    int robbed = 0;
};

TEST_F(MineHandlersTest, ANewAccountHasItsFirstHoleIdleAndItsSecondLockedAndRefreshesInTheServersOrder) {
    ASSERT_TRUE(mines && mines->info && mines->info->size() == 2u);
    EXPECT_EQ(mine(1).status, 0);
    EXPECT_GE(mine(1).type.value_or(0), 1);
    EXPECT_EQ(mine(2).type, 0) << "the second hole is not unlocked";
    EXPECT_EQ(mines->leftFreeRefreshTime, 3);

    // Three free refreshes, then the charm the account lacks, then sycee at the constant's price; each brings
    // another quality, and the best quality refreshes no more.
    const auto sycee = resource(kSycee);
    // Counted because the price depends on it. The limit of 12 in the loop ends a run that never
    // reaches quality 4, and the assertion after the loop then reports it.
    int refreshes = 0;
    while (mine(1).type.value_or(0) < 4 && refreshes < 12) {
        // A copy, because the refresh replaces the stored MINE message that mine(1) reads from.
        const int before = *mine(1).type;
        ASSERT_EQ(answerTo(c2s::REFRESH_MINE{1}), 0);
        until([&] { return mines->leftFreeRefreshTime.has_value(); });
        EXPECT_NE(mine(1).type, before);
        ++refreshes;
    }
    ASSERT_EQ(mine(1).type, 4);
    EXPECT_EQ(mines->leftFreeRefreshTime, 0);
    // The first three refreshes are free and later ones cost 20 sycee: five refreshes take 20 * (5
    // - 3) = 40. The max keeps a run of three or fewer at no cost instead of a negative one.
    EXPECT_EQ(resource(kSycee), sycee - 20 * std::max(0, refreshes - 3));
    EXPECT_EQ(answerTo(c2s::REFRESH_MINE{1}), refusals::kBestQuality);
    // Has to come before the unlock below, while the second hole still has type 0.
    EXPECT_EQ(answerTo(c2s::REFRESH_MINE{2}), refusals::kHoleLocked);

    // The second hole opens at the unlock level, which a level-35 player has.
    EXPECT_EQ(answerTo(c2s::UNLOCK_MINE{}), 0);
    // The opened hole is seen through a MINE message, which may come after the answer to the
    // unlock, so wait until its type leaves 0.
    until([&] { return mine(2).type.value_or(0) > 0; });
    EXPECT_GE(mine(2).type.value_or(0), 1);
}

TEST_F(MineHandlersTest, AStartNeedsADefenceAndAGuardWhoIsAFriendAndTheHarvestPaysTheOutput) {
    // A guard id of 0 starts the mine without a guard, so the missing line-up is the sole reason
    // for this refusal. The same start is accepted in other tests once defend(1) has run.
    EXPECT_EQ(answerTo(c2s::MINE{1, 0}), refusals::kNoDefence);
    defend(1);
    // A guard is a friend or a guild member, never the sender nor a stranger of another server.
    const auto friends = server::world::friendsOf(server.db(), account);
    ASSERT_FALSE(friends.empty());
    EXPECT_EQ(answerTo(c2s::GUARD_MINE{account, 1}), refusals::kBadGuard);
    std::int64_t stranger = 0;
    // Leaves the last cast player whose server number is above 2000, someone who is neither a
    // friend nor a guild member of the sender.
    for (const auto& p : server::world::cast(server).players())
        if (p.server > 2000) stranger = p.playerId;
    EXPECT_EQ(answerTo(c2s::GUARD_MINE{stranger, 1}), refusals::kBadGuard);
    // The start checks the guard again for itself, so skipping the invitation does not let a
    // stranger in.
    EXPECT_EQ(answerTo(c2s::MINE{1, stranger}), refusals::kBadGuard);
    EXPECT_EQ(answerTo(c2s::GUARD_MINE{friends.front(), 1}), 0);

    EXPECT_EQ(answerTo(c2s::MINE{1, friends.front()}), 0);
    // The status is read from the stored MINE message, so it takes a fresh query to see the
    // change. Status 0 is idle, 1 is mining and 2 is finished but not yet harvested.
    EXPECT_EQ(answerTo(c2s::QUERY_MINE{}), 0);
    EXPECT_EQ(mine(1).status, 1);
    ASSERT_TRUE(mine(1).guardInfo);
    EXPECT_EQ(mine(1).guardInfo->playerId, friends.front());
    EXPECT_FALSE(mine(1).rewardResource.value_or("").empty());
    EXPECT_EQ(answerTo(c2s::GET_MINE_REWARD{1}), refusals::kNothing) << "not before its end";
    EXPECT_EQ(answerTo(c2s::MINE{1, 0}), refusals::kNotIdle);

    // Past its end the mine is finished: the harvest pays the coins it promised and the hole is idle again.
    const auto promised = server::mines::resourcesOf(*mine(1).rewardResource);
    const auto coins = resource(kCoin);
    *clock += 7 * 3600;
    // Seven hours carry the clock past the mine's end. The query already shows the hole as
    // finished, and it stays so until the reward is collected.
    EXPECT_EQ(answerTo(c2s::QUERY_MINE{}), 0);
    EXPECT_EQ(mine(1).status, 2);
    ASSERT_EQ(answerTo(c2s::GET_MINE_REWARD{1}), 0);
    // Relies on the coins being the first entry of the output, as the robbery test does with the
    // loot.
    EXPECT_EQ(resource(kCoin), coins + promised.front().amount);
    EXPECT_EQ(answerTo(c2s::QUERY_MINE{}), 0);
    EXPECT_EQ(mine(1).status, 0);
}

TEST_F(MineHandlersTest, ATeamHiredThroughTheMercenariesGuardsAndItsFeeIsPaid) {
    defend(1);
    // The fixture starts with 1000 coins, which cannot cover a hire: the fee worked out in the
    // next test is 1000 plus a tenth of the team's power.
    server.db().exec("UPDATE resources SET amount = 20000 WHERE account = ? AND kind = ?",
                     {account, std::int64_t(kCoin)});
    const auto owner = server::world::cast(server).players()[1].playerId;  // offers a team on the sender's server
    // With the friendship gone, the hire is what makes this player acceptable as a guard.
    server.db().exec("DELETE FROM friendships WHERE player = ? AND friend = ?", {account, owner});
    EXPECT_EQ(answerTo(c2s::GUARD_MINE{owner, 1}), 0);
    EXPECT_LT(resource(kCoin), 20000) << "the hire's fee";
    EXPECT_EQ(answerTo(c2s::MINE{1, owner}), 0);
    EXPECT_EQ(answerTo(c2s::QUERY_MINE{}), 0);
    ASSERT_TRUE(mine(1).guardInfo);
    EXPECT_EQ(mine(1).guardInfo->playerId, owner);
}

// A friend who offers his team is hired too when named as a guard (the team hire screens wait for the hire's
// answers): the fee, the hire counted, once a day.
TEST_F(MineHandlersTest, AFriendWhoOffersHisTeamIsHiredForTheMineOnceADay) {
    constexpr int kHiredFromToday = 5404;
    std::optional<s2c::EMPLOY_TEAM_SUCCESS> hired;
    // This message accompanies the answer to the guard request and does not raise answers, so the
    // test waits for it separately.
    protocol.add<s2c::EMPLOY_TEAM_SUCCESS>(scope, [&](const auto& m) { hired = m; });
    server.db().exec("UPDATE resources SET amount = 20000 WHERE account = ? AND kind = ?",
                     {account, std::int64_t{kCoin}});
    std::optional<s2c::MERCENARY_TEAM_OUTLINE_LIST> offered;
    protocol.add<s2c::MERCENARY_TEAM_OUTLINE_LIST>(scope, [&](const auto& m) { offered = m, ++answers; });
    const auto owner = server::world::cast(server).players()[1].playerId;  // 白露横江 offers his team
    // Makes sure the owner really is a friend, so that the fee charged below shows friendship does
    // not make an offered team free.
    ASSERT_TRUE(server::world::areFriends(server.db(), account, owner));
    ASSERT_EQ(answerTo(c2s::REQUEST_MERCENARY_TEAM_LIST_OUTLINE{0, 0}), 0);
    std::int64_t fee = 0;  // what the hire screen asks for the power it shows
    // The fee is a tenth of the shown power plus 1000, rounded down: a power of 5005 gives 1500.5,
    // so 1500 coins. If the owner is not in the list the fee stays 0 and the assertion after the
    // loop stops the test.
    for (const auto& team : *offered->outline)
        if (team.playerId == owner) fee = std::int64_t(std::floor(double(*team.power) * 0.1 + 1000));
    ASSERT_GT(fee, 1000);
    ASSERT_EQ(answerTo(c2s::GUARD_MINE{owner, 1}), 0);
    ASSERT_TRUE(until([&] { return hired.has_value(); }));
    EXPECT_EQ(hired->fromId, owner);
    EXPECT_EQ(resource(kCoin), 20000 - fee);
    EXPECT_EQ(answerTo(c2s::QUERY_MINE{}), 0);
    // No mine has been started here: the idle hole already carries its guard once the hire has
    // gone through.
    ASSERT_TRUE(mine(1).guardInfo);
    EXPECT_EQ(mine(1).guardInfo->playerId, owner);
    // The second hire on the same day is refused and, as the next line checks, takes no coins.
    EXPECT_EQ(answerTo(c2s::GUARD_MINE{owner, 1}), kHiredFromToday);
    EXPECT_EQ(resource(kCoin), 20000 - fee);
}

// A guard hired from another player defends with the team he dispatched, each fighter where the hirer placed him,
// not with his own main line-up.
TEST_F(MineHandlersTest, AGuardHiredFromAPlayerDefendsWithHisDispatchedTeamWhereTheHirerPlacedIt) {
    test::OtherPlayer guard(server, "guard");
    ASSERT_TRUE(guard.logIn("守卫"));
    // Two different ids for the same fighter: hero is the template number that a line-up shows,
    // hired is the individual id used to dispatch and place him.
    int hero = 0;
    std::int64_t hired = 0;  // a hero of no line-up of his
    {
        // The hero is added by calling the server's own function for the guard's account, outside
        // any request of his. The block closes the call and its transaction before he sends his
        // next message.
        const auto session = server::Session::detached(server, guard.playerId());
        server::Call call(server, *session, 0);
        server::Database::Transaction tx(server.db());
        // Tries templates 20 to 76 until one yields a hero with an id. If none does, hired stays 0
        // and the assertion below ends the test.
        for (int t = 20; t < 77 && hired == 0; ++t)
            if (const auto record = server::heroes::addHero(call, t)) hero = t, hired = record->userid.value_or(0);
        tx.commit();
    }
    ASSERT_NE(hired, 0);
    // The guard dispatches his hero on cell 5 and the hirer later moves him to cell 7. The
    // differing cells show whose placement the defence uses.
    ASSERT_TRUE(guard.ask<s2c::MY_MERCENARY_TEAM_DETAILS>(
        c2s::DISPATCH_MERCENARY_TEAM{std::vector<c2s::EmployPlace>{{hired, 5}}, {}}));

    test::OtherPlayer owner(server, "owner");
    ASSERT_TRUE(owner.logIn("矿主"));
    // This player comes from a plain login, so the level that the fixture's account is created
    // with is written straight to the database.
    server.db().exec("UPDATE players SET level = 35 WHERE account = ?", {owner.playerId()});
    server.db().exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, ?, 50000)",
                     {owner.playerId(), std::int64_t{kCoin}});
    const auto own = server.db().scalar("SELECT MIN(gmid) FROM heroes WHERE account = ?", {owner.playerId()});
    std::vector<std::int64_t> defence(9, 0);
    defence[4] = own.value_or(0);
    ASSERT_TRUE(owner.ask<s2c::UPDATE_FORMATION_SUCESS>(c2s::UPDATE_FORMATION{6, defence}));
    ASSERT_TRUE(owner.ask<s2c::MINE>(c2s::QUERY_MINE{}));
    ASSERT_TRUE(owner.ask<s2c::GUARD_MINE_RESULT>(c2s::GUARD_MINE{guard.playerId(), 1}));
    // Goes between the hire and the start: the team must belong to the hirer before he can place
    // it, and the mine then starts with the new placement.
    ASSERT_TRUE(owner.ask<s2c::MODIFY_EMPLOY_TEAM_FORMATION_SUCCESS>(
        c2s::MODIFY_EMPLOY_TEAM_FORMATION{guard.playerId(), 1, std::vector<c2s::EmployPlace>{{hired, 7}}}));
    ASSERT_TRUE(owner.ask<s2c::MINE_RESULT>(c2s::MINE{1, guard.playerId()}));

    EXPECT_EQ(answerTo(c2s::FRESH_MINE_LIST{}), 0);
    ASSERT_EQ(answerTo(c2s::LOCK_PLAYER_MINE{owner.playerId(), 1}), 0);
    // The first team is the mine owner's and the second the guard's. An unguarded mine has just
    // the first.
    ASSERT_TRUE(formation && formation->infos && formation->infos->size() == 2u);
    const auto& guards = formation->infos->at(1);
    EXPECT_EQ(guards.details->playerId, guard.playerId());
    // A single fighter proves that the guard's main line-up stayed out, since the dispatched hero
    // belongs to none of his line-ups.
    ASSERT_TRUE(guards.details->warside && guards.details->warside->size() == 1u);
    EXPECT_EQ(guards.details->warside->front().id, hero);
    EXPECT_EQ(guards.details->warside->front().warIndex, 7);
}

TEST_F(MineHandlersTest, ACastRobberRobsAMineThatHasRunAnHourAndTheReportListsItsFights) {
    defend(1);
    ASSERT_EQ(answerTo(c2s::MINE{1, 0}), 0);
    *clock += 1800;
    EXPECT_EQ(answerTo(c2s::QUERY_MINE{}), 0);
    EXPECT_EQ(mine(1).robStatus, 0) << "not within the first hour";
    *clock += 1900;
    // The clock now stands 1800 + 1900 = 3700 seconds after the start, 100 past the first hour.
    // The poll lets the cast act on that before the query reads the result.
    server.poll();  // the cast robs as the clock runs
    EXPECT_EQ(answerTo(c2s::QUERY_MINE{}), 0);
    ASSERT_EQ(mine(1).robStatus, 1) << "a lone hero loses to the cast";
    ASSERT_TRUE(mine(1).robInfo);
    EXPECT_GT(server::world::serverOf(*mine(1).robInfo->playerId), 2000);
    EXPECT_FALSE(mine(1).robResource.value_or("").empty());

    EXPECT_EQ(answerTo(c2s::GAIN_RELPYS{}), 0);
    ASSERT_TRUE(reports && reports->results && reports->results->size() == 1u);
    const auto& report = reports->results->front();
    // Success is told from the robber's side, so it is true in the report of the owner who lost.
    // In infos the robber comes first and the owner second.
    EXPECT_TRUE(report.sucess);
    EXPECT_EQ(report.infos->at(1).playerId, account);
    // Reports have two levels: the report's id lists its fights, and a fight's own reportId
    // together with that id fetches the replay.
    EXPECT_EQ(answerTo(c2s::GAIN_MINE_BATTLE_REPORT{*report.id}), 0);
    ASSERT_TRUE(fights && fights->report && !fights->report->empty());
    EXPECT_EQ(answerTo(c2s::GAIN_BATTLE_VIDEO{*report.id, *fights->report->front().reportId}), 0);
    // An unknown report is still answered, with the list absent, whereas asking for a replay under
    // the same id is refused as a bad request.
    EXPECT_EQ(answerTo(c2s::GAIN_MINE_BATTLE_REPORT{*report.id + 99}), 0);
    EXPECT_FALSE(fights->report) << "another viewer's report is nobody's";
    EXPECT_EQ(answerTo(c2s::GAIN_BATTLE_VIDEO{*report.id + 99, 1}), server::errors::kBadRequest);
}

TEST_F(MineHandlersTest, GuardRecordsComeInPagesOfFive) {
    // This account has six records: page 1 holds five, page 2 the remaining one, and page 3 comes
    // back without a list rather than with an empty one.
    EXPECT_EQ(answerTo(c2s::GUARD_RECORD_LIST{1}), 0);
    ASSERT_TRUE(records && records->recordList);
    EXPECT_EQ(records->recordList->size(), 5u);
    EXPECT_EQ(answerTo(c2s::GUARD_RECORD_LIST{2}), 0);
    ASSERT_TRUE(records->recordList);
    EXPECT_EQ(records->recordList->size(), 1u);
    EXPECT_EQ(answerTo(c2s::GUARD_RECORD_LIST{3}), 0);
    EXPECT_FALSE(records->recordList);
    EXPECT_GT(mines->brokerageTotal.value_or(0), 0);
}

TEST_F(MineHandlersTest, ARobberActsOnlyOnTheMineItHoldsLockedAndTheLockLapsesAfterTwoMinutes) {
    EXPECT_EQ(answerTo(c2s::FRESH_MINE_LIST{}), 0);
    ASSERT_TRUE(targets && targets->info);
    EXPECT_LE(targets->info->size(), 6u);
    // The reverse of the test in target(): a mine with exactly 600 seconds left already counts as
    // ending soon and cannot be locked.
    const auto soon = std::find_if(targets->info->begin(), targets->info->end(),
                                   [&](const auto& t) { return double(*t.endTime) / 1000 - *clock <= 600; });
    ASSERT_NE(soon, targets->info->end()) << "some mines end within ten minutes";
    EXPECT_EQ(answerTo(c2s::LOCK_PLAYER_MINE{*soon->minePlayerId, *soon->id}), refusals::kEndsSoon);

    const auto& t = target(false);
    EXPECT_EQ(answerTo(c2s::CHALLENGE_MINE{*t.minePlayerId, *t.id, 1}), refusals::kNotLocked);
    EXPECT_EQ(answerTo(c2s::UNLOCK_PLAYER_MINE{*t.minePlayerId, *t.id}), refusals::kNotLocked);
    ASSERT_EQ(answerTo(c2s::LOCK_PLAYER_MINE{*t.minePlayerId, *t.id}), 0);
    ASSERT_TRUE(formation && formation->infos && formation->infos->size() == 1u) << "an unguarded mine: one team";
    EXPECT_EQ(formation->infos->front().details->playerId, t.minePlayerId);
    const auto& other = target(true);
    // The sender holds a lock at this moment, but on another mine, so having some lock is not
    // enough. The reset names the mine id before the player, the other way round from the lock and
    // the challenge.
    EXPECT_EQ(answerTo(c2s::RESET_CHALLENGE_MINE{*other.id, *other.minePlayerId}), refusals::kNotLocked);
    // The last number picks the team: 1 is the owner's, 2 the guard's.
    EXPECT_EQ(answerTo(c2s::CHALLENGE_MINE{*t.minePlayerId, *t.id, 2}), server::errors::kBadRequest) << "no guard";

    *clock += 121;
    // One second past the two minutes the lock is gone without any message. The robber may lock
    // the same mine again at once, as the next line does.
    EXPECT_EQ(answerTo(c2s::CHALLENGE_MINE{*t.minePlayerId, *t.id, 1}), refusals::kNotLocked) << "lapsed";
    ASSERT_EQ(answerTo(c2s::LOCK_PLAYER_MINE{*t.minePlayerId, *t.id}), 0);
    EXPECT_EQ(answerTo(c2s::UNLOCK_PLAYER_MINE{*t.minePlayerId, *t.id}), 0);
}

// With no robberies left today the challenge and the reset are refused in those words, not as a bare shortage.
TEST_F(MineHandlersTest, WithNoRobberiesLeftTheChallengeAndTheResetSayTheTriesAreSpent) {
    EXPECT_EQ(answerTo(c2s::FRESH_MINE_LIST{}), 0);
    const auto& t = target(false);
    // Locked first, so that the refusals below come from the spent tries and not from a missing
    // lock.
    ASSERT_EQ(answerTo(c2s::LOCK_PLAYER_MINE{*t.minePlayerId, *t.id}), 0);
    // The counter holds what is left, so 0 means none. It is dated now to stand as today's count.
    server.db().exec("INSERT OR REPLACE INTO counters (account, type, value, since) VALUES (?, ?, 0, ?)",
                     {account, std::int64_t{server::mines::kRobCounter}, server.now()});
    EXPECT_EQ(answerTo(c2s::CHALLENGE_MINE{*t.minePlayerId, *t.id, 1}), server::errors::kNoTriesLeft);
    EXPECT_EQ(answerTo(c2s::RESET_CHALLENGE_MINE{*t.id, *t.minePlayerId}), server::errors::kNoTriesLeft);
}

// Runs a whole robbery of a guarded mine: a loss to the guard, a reset, a win over the owner's
// team, then a win over the wounded guard. The order matters, as the checks rest on hit points and
// beaten sides carried from one fight to the next.
TEST_F(MineHandlersTest, HitPointsCarryFromTheEndReportAndBeatingBothTeamsRobsTheMine) {
    EXPECT_EQ(answerTo(c2s::FRESH_MINE_LIST{}), 0);
    const auto t = target(true);
    ASSERT_EQ(answerTo(c2s::LOCK_PLAYER_MINE{*t.minePlayerId, *t.id}), 0);
    ASSERT_EQ(formation->infos->size(), 2u);

    // A lost fight against the guard: the report's final states carry over, the robber's missing heroes fell.
    ASSERT_EQ(answerTo(c2s::CHALLENGE_MINE{*t.minePlayerId, *t.id, 2}), 0);
    ASSERT_TRUE(fight && fight->fighttype == 18);
    const auto& roles = *fight->rolelist;
    // Cells 0 to 8 belong to the robber, and positions from 9 on are the enemy's nine cells.
    const auto enemy = std::find_if(roles.begin(), roles.end(), [](const auto& r) { return *r.posindex >= 9; });
    ASSERT_NE(enemy, roles.end());
    // The slot and the attributes are copied out here, because the next FIGHT_BEGIN replaces the
    // message that enemy points into.
    const int carriedSlot = *enemy->posindex;
    const auto fullAttributes = enemy->attr.value_or(std::vector<s2c::FightAttrRecord>{});
    ASSERT_GT(fullAttributes.size(), 1u);
    // The report of the loss lists one enemy left at 5 hit points and none of the robber's heroes.
    // Heroes missing from it count as fallen, which the checks on myInfos and the refused
    // challenge confirm.
    c2s::FIGHT_END_REQUEST lost{18, false, {}, std::vector<c2s::FightFinalStateRecord>{{*enemy->posindex, 5.0f, 0}},
                                0,  0,     {}};
    ASSERT_EQ(answerTo(lost), 0);
    // Locking again while already holding the mine is accepted, and its answer brings the line-ups
    // with the hit points carried so far.
    ASSERT_EQ(answerTo(c2s::LOCK_PLAYER_MINE{*t.minePlayerId, *t.id}), 0);
    const auto& guardHp = formation->infos->at(1).paratInfo.value();
    // The line-up counts the guard's cells from 0, so 9 is taken off the fight position: position
    // 13 is cell 4.
    const auto cell =
        std::find_if(guardHp.begin(), guardHp.end(), [&](const auto& p) { return *p.index == *enemy->posindex - 9; });
    ASSERT_NE(cell, guardHp.end());
    EXPECT_EQ(cell->currHp, 5.0f);
    ASSERT_TRUE(formation->myInfos && !formation->myInfos->empty());
    EXPECT_EQ(formation->myInfos->front().currHp, 0.0f);
    EXPECT_EQ(answerTo(c2s::CHALLENGE_MINE{*t.minePlayerId, *t.id, 1}), refusals::kAllFallen);

    // The reset brings the robber back.
    ASSERT_EQ(answerTo(c2s::RESET_CHALLENGE_MINE{*t.id, *t.minePlayerId}), 0);
    ASSERT_EQ(answerTo(c2s::CHALLENGE_MINE{*t.minePlayerId, *t.id, 1}), 0);
    ASSERT_EQ(answerTo(c2s::FIGHT_END_REQUEST{18, true, {}, {}, 0, 0, {}}), 0);
    EXPECT_EQ(robbed, 0) << "the guard still stands";
    EXPECT_EQ(answerTo(c2s::CHALLENGE_MINE{*t.minePlayerId, *t.id, 1}), refusals::kSideBeaten);
    // Read just before the deciding fight, since the loot is paid once the second team falls.
    const auto coins = resource(kCoin), stones = held(30021);
    ASSERT_EQ(answerTo(c2s::CHALLENGE_MINE{*t.minePlayerId, *t.id, 2}), 0);
    // The wounded guard fights at his carried hit points with every other attribute he has.
    const auto wounded = std::find_if(fight->rolelist->begin(), fight->rolelist->end(),
                                      [&](const auto& r) { return *r.posindex == carriedSlot; });
    ASSERT_NE(wounded, fight->rolelist->end());
    ASSERT_TRUE(wounded->attr);
    EXPECT_EQ(wounded->attr->size(), fullAttributes.size());
    // Attribute 1 is the hit points and must be the carried 5; the others must equal the first
    // fight's values. Together with the equal sizes this catches an attribute that was dropped as
    // well as one that was changed.
    for (const auto& a : *wounded->attr) {
        const auto same =
            std::find_if(fullAttributes.begin(), fullAttributes.end(), [&](const auto& f) { return f.id == a.id; });
        ASSERT_NE(same, fullAttributes.end());
        EXPECT_EQ(a.value, a.id == 1 ? 5.0f : same->value) << "attribute " << a.id.value_or(0);
    }
    ASSERT_EQ(answerTo(c2s::FIGHT_END_REQUEST{18, true, {}, {}, 0, 0, {}}), 0);
    EXPECT_TRUE(until([&] { return robbed == 1; }));
    // The kind of loot depends on which mine the list offered, so a rise in either one is
    // accepted.
    EXPECT_TRUE(resource(kCoin) > coins || held(30021) > stones) << "the loot: coins or refining stones";
    EXPECT_EQ(answerTo(c2s::CHALLENGE_MINE{*t.minePlayerId, *t.id, 2}), refusals::kNotLocked) << "the lock ended";

    EXPECT_EQ(answerTo(c2s::GAIN_RELPYS{}), 0);
    ASSERT_TRUE(reports && reports->results);
    EXPECT_TRUE(reports->results->front().sucess);
    // The guard was fought twice, the loss and the win, and the owner's team once. A lost
    // challenge counts too.
    EXPECT_EQ(reports->results->front().challengeGuardCount, 2);
    EXPECT_EQ(reports->results->front().challengePlayerCount, 1);
}

TEST_F(MineHandlersTest, AnotherPlayersMineIsOfferedAndRobbedAndItsOwnersRecordAndReportTellIt) {
    test::OtherPlayer owner(server, "owner");
    ASSERT_TRUE(owner.logIn("矿主"));
    server.db().exec("UPDATE players SET level = 35 WHERE account = ?", {owner.playerId()});
    const auto hero =
        server.db().scalar("SELECT MIN(gmid) FROM heroes WHERE account = ?", {owner.playerId()}).value_or(0);
    std::vector<std::int64_t> defence(9, 0);
    defence[4] = hero;
    ASSERT_TRUE(owner.ask<s2c::UPDATE_FORMATION_SUCESS>(c2s::UPDATE_FORMATION{6, defence}));
    ASSERT_TRUE(owner.ask<s2c::MINE>(c2s::QUERY_MINE{}));
    ASSERT_TRUE(owner.ask<s2c::MINE_RESULT>(c2s::MINE{1, 0}));
    // A snapshot of the owner's mine before the robbery; the shares taken and left are measured
    // against its output.
    const auto before = owner.ask<s2c::MINE>(c2s::QUERY_MINE{});
    ASSERT_TRUE(before && before->info);
    const auto output = server::mines::resourcesOf(before->info->front().rewardResource.value_or(""));
    ASSERT_FALSE(output.empty());
    defend(1);
    // The sender's own mine has to be running as well. Otherwise it could not be offered to the
    // owner, and its absence from the sender's own list would prove nothing.
    ASSERT_EQ(answerTo(c2s::MINE{1, 0}), 0);

    // Each is offered the other's mine, ahead of the cast's; nobody his own.
    const auto offered = owner.ask<s2c::FRESH_MINE_LIST_RESULT>(c2s::FRESH_MINE_LIST{});
    ASSERT_TRUE(offered && offered->info && !offered->info->empty());
    EXPECT_EQ(offered->info->front().minePlayerId, account);
    EXPECT_EQ(answerTo(c2s::FRESH_MINE_LIST{}), 0);
    ASSERT_TRUE(targets && targets->info && targets->info->size() == 6u);
    const auto& t = targets->info->front();
    ASSERT_EQ(t.minePlayerId, owner.playerId());
    EXPECT_EQ(t.id, 1);
    EXPECT_EQ(t.playerName, "矿主");
    EXPECT_FALSE(t.guardPlayerId);
    EXPECT_TRUE(std::none_of(targets->info->begin(), targets->info->end(),
                             [&](const auto& m) { return m.minePlayerId == account; }));
    EXPECT_EQ(answerTo(c2s::LOCK_PLAYER_MINE{account, 1}), refusals::kNoTarget) << "one's own mine";

    // The owner's mine defends with its own line-up: the one hero on the middle cell.
    ASSERT_EQ(answerTo(c2s::LOCK_PLAYER_MINE{owner.playerId(), 1}), 0);
    ASSERT_TRUE(formation && formation->infos && formation->infos->size() == 1u);
    const auto& defenders = formation->infos->front();
    EXPECT_EQ(defenders.details->playerId, owner.playerId());
    ASSERT_TRUE(defenders.details->warside && defenders.details->warside->size() == 1u);
    EXPECT_EQ(defenders.details->warside->front().warIndex, 4);

    // Read after the sender's mine was started and before the fight, so the difference at the end
    // is the loot alone.
    const auto coins = resource(kCoin);
    ASSERT_EQ(answerTo(c2s::CHALLENGE_MINE{owner.playerId(), 1, 1}), 0);
    ASSERT_TRUE(fight && fight->fighttype == 18);
    ASSERT_EQ(answerTo(c2s::FIGHT_END_REQUEST{18, true, {}, {}, 0, 0, {}}), 0);
    ASSERT_TRUE(until([&] { return robbed == 1; }));

    // What the robber took is gone from the owner's mine, which names him.
    const auto after = owner.ask<s2c::MINE>(c2s::QUERY_MINE{});
    ASSERT_TRUE(after && after->info);
    const auto& robbedMine = after->info->front();
    EXPECT_EQ(robbedMine.status, 1) << "still mining";
    EXPECT_EQ(robbedMine.robStatus, 1);
    ASSERT_TRUE(robbedMine.robInfo);
    EXPECT_EQ(robbedMine.robInfo->playerId, account);
    const auto taken = server::mines::resourcesOf(robbedMine.robResource.value_or(""));
    const auto left = server::mines::resourcesOf(robbedMine.rewardResource.value_or(""));
    // Both lists keep the entries of the original output in the same order, which lets the loop
    // compare them by index.
    ASSERT_EQ(taken.size(), output.size());
    ASSERT_EQ(left.size(), output.size());
    for (std::size_t i = 0; i < output.size(); ++i) {
        // The robber takes three tenths of an entry, rounded down, and the owner keeps the rest:
        // of 1005, 301.5 becomes 301 taken and 704 left. The sum in the next line shows that
        // rounding loses nothing.
        EXPECT_EQ(taken[i].amount, std::int64_t(double(output[i].amount) * 0.3)) << "entry " << i;
        EXPECT_EQ(taken[i].amount + left[i].amount, output[i].amount) << "entry " << i;
    }
    EXPECT_EQ(resource(kCoin), coins + taken.front().amount) << "the robber's coins";

    // The owner's report: the robbery lost, with its fight to watch.
    const auto reportsOfOwner = owner.ask<s2c::MINE_REPLAY_RESULTS>(c2s::GAIN_RELPYS{});
    ASSERT_TRUE(reportsOfOwner && reportsOfOwner->results && reportsOfOwner->results->size() == 1u);
    const auto& report = reportsOfOwner->results->front();
    EXPECT_TRUE(report.sucess);
    ASSERT_EQ(report.infos->size(), 2u);
    EXPECT_EQ(report.infos->at(0).playerId, account);
    EXPECT_EQ(report.infos->at(1).playerId, owner.playerId());
    EXPECT_EQ(report.challengePlayerCount, 1);
    EXPECT_EQ(report.robResource, robbedMine.robResource);
    // The robber's entry on the mine carries the report's id, which ties the mine to the fights
    // listed for it.
    EXPECT_EQ(robbedMine.robInfo->battleId, report.id);
    const auto fights = owner.ask<s2c::MINE_BATTLE_REPORT_LIST>(c2s::GAIN_MINE_BATTLE_REPORT{*report.id});
    ASSERT_TRUE(fights && fights->report && fights->report->size() == 1u);
    EXPECT_TRUE(fights->report->front().win);
    EXPECT_TRUE(owner.ask<s2c::PLAY_REPLAY_ARENA_TOP_SUCCESS>(
        c2s::GAIN_BATTLE_VIDEO{*report.id, *fights->report->front().reportId}));

    // A robbed mine is offered no more, and the cast robs it no further.
    EXPECT_EQ(answerTo(c2s::FRESH_MINE_LIST{}), 0);
    EXPECT_TRUE(std::none_of(targets->info->begin(), targets->info->end(),
                             [&](const auto& m) { return m.minePlayerId == owner.playerId(); }));
    EXPECT_EQ(answerTo(c2s::LOCK_PLAYER_MINE{owner.playerId(), 1}), refusals::kNoTarget);
    *clock += 3700;
    // An hour and more has passed, the point at which the cast robs a running mine in the earlier
    // test. The first robber's name and the unchanged remainder show that this one was left alone.
    server.poll();
    const auto later = owner.ask<s2c::MINE>(c2s::QUERY_MINE{});
    ASSERT_TRUE(later && later->info);
    EXPECT_EQ(later->info->front().robInfo->playerId, account);
    EXPECT_EQ(later->info->front().rewardResource, robbedMine.rewardResource);
}

}  // namespace
}  // namespace nf
