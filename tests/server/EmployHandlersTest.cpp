// The stand-in's mercenaries: own heroes dispatched into the slots the VIP level opens and recalled after 30 minutes
// with their earnings; the cast's offers with the owner's relation; hiring a hero (free first, then the fee, one
// owner a day, within the level gap) and the hire line-up it fights in (its own heroes alone gain a won stage's
// experience); the day's end; the own team and a hired team.
#include <gtest/gtest.h>

#include <cmath>

#include "Server.h"
#include "fight/FightCast.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/arena.h"
#include "messages/login.h"
#include "messages/mercenaries.h"
#include "support/OtherPlayer.h"
#include "support/StandInClient.h"
#include "world/SharedState.h"

namespace nf::employ_handlers_test {
namespace {

constexpr int kNoSlot = 5401, kTooSoon = 5402, kNoOffer = 5403, kHiredFromToday = 5404, kLevelGap = 5405,
              kNotOwned = 5406;
constexpr std::int64_t kCast = 1000000000000;
// Offered heroes of the cast (CastHireData): 燕无归's, 花间客's, 关山月's (level 68).
constexpr std::int64_t kFirstOffer = kCast + 3, kCheapOffer = kCast + 16, kHighOffer = kCast + 145;
constexpr double kEpoch = 1798848000;  // Saturday 08:00 UTC+8

struct EmployHandlersTest : test::StandInClient {
    EmployHandlersTest() : StandInClient("hirer", Later) {
        protocol.add<s2c::MY_EMPLOY_INFO>(scope, [&](const auto& m) { mine = m, ++answers; });
        protocol.add<s2c::EMPLOY_ROLE_OPERATION_RESULT>(scope, [&](const auto& m) { operation = m, ++answers; });
        protocol.add<s2c::ALL_EMPLOY_INFO>(scope, [&](const auto& m) { offers = m, ++answers; });
        protocol.add<s2c::EMPLOY_SINGLE_ROLE_DETAILS>(scope, [&](const auto& m) { hired = m, ++answers; });
        protocol.add<s2c::EMPLOY_ROLE_COUNT>(scope, [&](const auto& m) { counted = m; });
        protocol.add<s2c::UPDATE_EMPLOY_FORMATION_NOTIFY>(scope, [&](const auto& m) { formation = m, ++answers; });
        protocol.add<s2c::EMPLOY_SINGLE_ROLE_RELEASE>(scope, [&](const auto& m) { released = m; });
        protocol.add<s2c::MY_MERCENARY_TEAM_DETAILS>(scope, [&](const auto& m) { team = m, ++answers; });
        protocol.add<s2c::MERCEANRY_TEAM_OPERATION_NOTIFY>(scope, [&](const auto& m) { teamPaid = m, ++answers; });
        protocol.add<s2c::EMPLOY_TEAM_DETAILS>(scope, [&](const auto& m) { hiredTeam = m, ++answers; });
        protocol.add<s2c::MERCENARY_TEAM_OUTLINE_LIST>(scope, [&](const auto& m) { teams = m, ++answers; });
        protocol.add<s2c::EMPLOY_SINGLE_ROLE_LIST_BY_USE_TYPE>(scope, [&](const auto& m) { byUse = m, ++answers; });
        protocol.add<s2c::ROLE_DETAILS>(scope, [&](const auto& m) { details = m, ++answers; });
        protocol.add<s2c::MODIFY_EMPLOY_TEAM_FORMATION_SUCCESS>(scope, [&](const auto&) { ++answers; });
        clock = kEpoch;
        makeCharacter(40, {{server::players::kCoin, 3000}});
        auto& db = server.db();
        server::heroes::ensureTables(db);
        for (const auto& [gmid, hero] : {std::pair{hero1(), 34}, std::pair{hero2(), 35}, std::pair{hero3(), 36}})
            db.exec(
                "INSERT INTO heroes (account, gmid, hero, level, exp, quality, star, skill_star) "
                "VALUES (?, ?, ?, 40, 0, 3, 0, 0)",
                {account, gmid, std::int64_t(hero)});
        logIn();
    }
    std::int64_t hero1() const { return account * 100000 + 1; }
    std::int64_t hero2() const { return account * 100000 + 2; }
    std::int64_t hero3() const { return account * 100000 + 3; }
    std::int64_t coins() { return balance(server::players::kCoin); }
    std::int64_t balance(int kind) {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?", {account, std::int64_t(kind)})
            .value_or(0);
    }
    const s2c::EmployRoleOffer* offer(std::int64_t instanceId) const {
        for (const auto& o : *offers->info)
            if (o.instanceId == instanceId) return &o;
        return nullptr;
    }
    int hire(std::int64_t instanceId, int type = 9) {
        answerTo(c2s::REQUEST_ALL_EMPLOY_INFO{});
        const auto* o = offer(instanceId);
        return answerTo(c2s::EMPLOY_SINGLE_ROLE_REQUEST{o ? *o->playerId : 1, instanceId, type});
    }

    std::optional<s2c::MY_EMPLOY_INFO> mine;
    std::optional<s2c::EMPLOY_ROLE_OPERATION_RESULT> operation;
    std::optional<s2c::ALL_EMPLOY_INFO> offers;
    std::optional<s2c::EMPLOY_SINGLE_ROLE_DETAILS> hired;
    std::optional<s2c::EMPLOY_ROLE_COUNT> counted;
    std::optional<s2c::UPDATE_EMPLOY_FORMATION_NOTIFY> formation;
    std::optional<s2c::EMPLOY_SINGLE_ROLE_RELEASE> released;
    std::optional<s2c::MY_MERCENARY_TEAM_DETAILS> team;
    std::optional<s2c::MERCEANRY_TEAM_OPERATION_NOTIFY> teamPaid;
    std::optional<s2c::EMPLOY_TEAM_DETAILS> hiredTeam;
    std::optional<s2c::MERCENARY_TEAM_OUTLINE_LIST> teams;
    std::optional<s2c::EMPLOY_SINGLE_ROLE_LIST_BY_USE_TYPE> byUse;
    std::optional<s2c::ROLE_DETAILS> details;

    /// The fee the client asks for a hero or team of that power.
    static std::int64_t feeOf(std::int64_t power) { return std::int64_t(std::floor(double(power) * 0.1 + 1000)); }
    const s2c::TeamOutline* teamOf(std::int64_t owner) {
        answerTo(c2s::REQUEST_MERCENARY_TEAM_LIST_OUTLINE{0, 0});
        for (const auto& t : *teams->outline)
            if (t.playerId == owner) return &t;
        return nullptr;
    }
};

TEST_F(EmployHandlersTest, AnOwnHeroGoesIntoAnOpenSlotAndComesBackAfterHalfAnHourWithHisEarnings) {
    // VIP 0 opens slots 1 and 2 of the four.
    EXPECT_EQ(answerTo(c2s::EMPLOY_ROLE_OPERATION{hero1(), 1, 3}), kNoSlot);
    EXPECT_EQ(answerTo(c2s::EMPLOY_ROLE_OPERATION{kCheapOffer, 1, 1}), kNotOwned);
    EXPECT_EQ(answerTo(c2s::EMPLOY_ROLE_OPERATION{hero1(), 1, 1}), 0);
    EXPECT_EQ(answerTo(c2s::EMPLOY_ROLE_OPERATION{hero2(), 1, 1}), kNoSlot);  // taken
    EXPECT_EQ(answerTo(c2s::EMPLOY_ROLE_OPERATION{hero2(), 1, 2}), 0);
    answerTo(c2s::REQUEST_MY_EMPLOY_INFO{});
    ASSERT_EQ(mine->roleList->size(), 2u);
    EXPECT_EQ((*mine->roleList)[1].indexId, 2);

    *clock += 1799;
    EXPECT_EQ(answerTo(c2s::EMPLOY_ROLE_OPERATION{hero1(), 2, 1}), kTooSoon);
    *clock += 61;  // 31 minutes out: two coins a minute
    const auto before = coins();
    EXPECT_EQ(answerTo(c2s::EMPLOY_ROLE_OPERATION{hero1(), 2, 1}), 0);
    EXPECT_EQ(operation->operation, 2);
    EXPECT_EQ(operation->coin, (std::vector<std::int64_t>{62, 0}));
    EXPECT_EQ(coins(), before + 62);
    answerTo(c2s::REQUEST_MY_EMPLOY_INFO{});
    EXPECT_EQ(mine->roleList->size(), 1u);
}

TEST_F(EmployHandlersTest, OffersNameTheOwnersRelationFromFriendshipsAndTheGuild) {
    answerTo(c2s::REQUEST_ALL_EMPLOY_INFO{});
    ASSERT_EQ(offers->info->size(), 8u);
    EXPECT_EQ(offer(kFirstOffer)->relation, 1);  // one of the four friends
    EXPECT_EQ(offer(kCast + 25)->relation, 0);
    // Joining 沈青崖's guild makes him and 南宫野 guild mates; befriending him too makes both bits.
    ASSERT_TRUE(server::world::join(server, 4, account));
    const auto shen = *offer(kCast + 25)->playerId;
    server::world::befriend(server, account, shen);
    answerTo(c2s::REQUEST_ALL_EMPLOY_INFO{});
    EXPECT_EQ(offer(kCast + 25)->relation, 3);
    EXPECT_EQ(offer(kCast + 159)->relation, 2);
    EXPECT_GE(offer(kFirstOffer)->instanceId.value_or(0), kCast);
}

TEST_F(EmployHandlersTest, TheDaysFirstHireIsFreeTheNextCostTheFeeAndAnOwnerIsHiredFromOnceADay) {
    const auto start = coins();
    EXPECT_EQ(hire(kCast + 999), kNoOffer);
    EXPECT_EQ(hire(kHighOffer), kLevelGap);  // level 68 against 40 + 10
    EXPECT_EQ(hire(kFirstOffer), 0);
    EXPECT_EQ(coins(), start);
    ASSERT_TRUE(until([&] { return counted.has_value(); }));
    EXPECT_EQ(hired->instanceId, kFirstOffer);
    EXPECT_EQ(hired->state, 1);
    EXPECT_GT(hired->hp.value_or(0), 0);
    EXPECT_EQ(hired->attributes, "1_" + std::to_string(*hired->hp));
    EXPECT_EQ(counted->todayCount, 1);
    EXPECT_EQ(hire(kFirstOffer, 2), kHiredFromToday);

    // The second hire of the day costs floor(power x 0.1 + 1000) of the power his card shows; too few coins is
    // refused.
    EXPECT_EQ(hire(kCheapOffer, 2), 0);
    EXPECT_EQ(coins(), start - feeOf(*offer(kCheapOffer)->power));
    server.db().exec("UPDATE resources SET amount = 10 WHERE account = ? AND kind = ?",
                     {account, std::int64_t(server::players::kCoin)});
    EXPECT_EQ(hire(kCast + 7), server::errors::kNotEnoughCoin);

    // The hire line-up takes own heroes and the hero hired for its type, nobody else.
    EXPECT_EQ(
        answerTo(c2s::UPDATE_EMPLOY_FORMATION{9, std::vector<c2s::EmployPlace>{{hero1(), 1}, {kCheapOffer, 5}}, {}}),
        server::errors::kBadRequest);
    EXPECT_EQ(answerTo(c2s::UPDATE_EMPLOY_FORMATION{9, std::vector<c2s::EmployPlace>{{hero1(), 1}, {kFirstOffer, 5}},
                                                    std::vector<c2s::EmployPlace>{{hero2(), 2}}}),
              0);
    ASSERT_EQ(formation->role->size(), 2u);
    EXPECT_EQ((*formation->role)[1].position, 4);
    EXPECT_EQ((*formation->assistant)[0].position, 1);

    // The day turns at 00:00 UTC+8: the hired heroes are released and the first hire is free again.
    *clock += 16 * 3600 + 10;
    ASSERT_TRUE(until([&] { return released.has_value(); }));
    server.db().exec("UPDATE resources SET amount = 3000 WHERE account = ? AND kind = ?",
                     {account, std::int64_t(server::players::kCoin)});
    EXPECT_EQ(hire(kCheapOffer), 0);
    EXPECT_EQ(coins(), 3000);
}

TEST_F(EmployHandlersTest, AStageWonWithAHireGivesItsExperienceToTheOwnHeroesWhoFoughtItAlone) {
    // The main line-up holds hero1 and hero2, below the team's level; the hire line-up keeps hero1 and puts the hired
    // hero on hero2's cell, so hero2 sits the fight out.
    auto& db = server.db();
    db.exec("UPDATE heroes SET level = 30 WHERE account = ?", {account});
    db.exec("DELETE FROM lineups WHERE account = ? AND type = 1", {account});
    db.exec("INSERT INTO lineups (account, type, pos, gmid) VALUES (?, 1, 1, ?), (?, 1, 5, ?)",
            {account, hero1(), account, hero2()});
    EXPECT_EQ(hire(kFirstOffer), 0);
    ASSERT_EQ(
        answerTo(c2s::UPDATE_EMPLOY_FORMATION{9, std::vector<c2s::EmployPlace>{{hero1(), 1}, {kFirstOffer, 5}}, {}}),
        0);
    const auto expOf = [&](std::int64_t gmid) {
        return *db.scalar("SELECT level * 1000000 + exp FROM heroes WHERE account = ? AND gmid = ?", {account, gmid});
    };
    const auto before1 = expOf(hero1()), before2 = expOf(hero2());
    const auto result = winStage(1, 9);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->explist);
    ASSERT_EQ(result->explist->size(), 1u) << "one own hero fought";
    EXPECT_EQ(result->explist->front().typeid_, 34);
    EXPECT_GT(result->explist->front().addExp.value_or(0), 0);
    EXPECT_GT(expOf(hero1()), before1);
    EXPECT_EQ(expOf(hero2()), before2) << "the hero the hire replaced gains nothing";
}

TEST_F(EmployHandlersTest, TheOwnTeamIsDispatchedWholeAndARecalledTeamPays) {
    EXPECT_EQ(answerTo(c2s::DISPATCH_MERCENARY_TEAM{std::vector<c2s::EmployPlace>{{hero1(), 10}}, {}}), kNotOwned);
    EXPECT_EQ(answerTo(c2s::DISPATCH_MERCENARY_TEAM{std::vector<c2s::EmployPlace>{{hero1(), 1}, {hero2(), 9}},
                                                    std::vector<c2s::EmployPlace>{{hero3(), 7}}}),
              0);
    ASSERT_TRUE(until([&] { return team.has_value(); }));
    EXPECT_EQ(team->startTime, std::int64_t(kEpoch));
    EXPECT_EQ((*team->battleRole)[1].position, 8);
    EXPECT_EQ((*team->assistant)[0].position, 6);
    EXPECT_EQ(answerTo(c2s::MERCEANRY_TEAM_OPERATION{2}), kTooSoon);
    *clock += 1800;
    EXPECT_EQ(answerTo(c2s::MERCEANRY_TEAM_OPERATION{2}), 0);
    EXPECT_EQ(teamPaid->coin, (std::vector<std::int64_t>{150, 0}));
    answerTo(c2s::QUERY_MY_MERCENARY_TEAM{});
    EXPECT_EQ(team->startTime, 0);
}

TEST_F(EmployHandlersTest, ATeamIsHiredOnceADayAndItsFormationRearranged) {
    server.db().exec("UPDATE resources SET amount = 20000 WHERE account = ? AND kind = ?",
                     {account, std::int64_t(server::players::kCoin)});
    const auto owner = server::world::cast(server).players()[1].playerId;  // 白露横江
    const auto* outline = teamOf(owner);
    ASSERT_TRUE(outline);
    const auto fee = feeOf(*outline->power);
    EXPECT_EQ(answerTo(c2s::EMPLOY_TEAM_REQUEST{owner, 1}), 0);
    ASSERT_TRUE(until([&] { return hiredTeam.has_value(); }));
    EXPECT_EQ(coins(), 20000 - fee);
    EXPECT_EQ(hiredTeam->roleDetails->size(), 4u);
    EXPECT_EQ(answerTo(c2s::EMPLOY_TEAM_REQUEST{owner, 2}), kHiredFromToday);

    auto places = *hiredTeam->roleDetails;
    std::vector<c2s::EmployPlace> moved;
    for (std::size_t i = 0; i < places.size(); ++i) moved.push_back({places[i].instanceId, int(8 - i)});
    EXPECT_EQ(answerTo(c2s::MODIFY_EMPLOY_TEAM_FORMATION{owner, 1, moved}), 0);
    ASSERT_TRUE(until([&] { return hiredTeam->roleDetails->front().position == 8; }));
    moved.pop_back();  // every fighter must be placed
    EXPECT_EQ(answerTo(c2s::MODIFY_EMPLOY_TEAM_FORMATION{owner, 1, moved}), server::errors::kBadRequest);
}

TEST_F(EmployHandlersTest, AHiredHeroWeighsThePowerHisCardShowsAndFightsWithIt) {
    // A cast hero wears his pieces (a hirer who fields nobody meets him as his line-up row makes him): the power his
    // card shows and the hit points he is hired with are his weighed record's, more than his bare template's at his
    // level.
    server.db().exec("DELETE FROM lineups WHERE account = ? AND type = 1", {account});
    EXPECT_EQ(hire(kFirstOffer), 0);
    ASSERT_TRUE(until([&] { return hired.has_value(); }));
    const auto* o = offer(kFirstOffer);
    EXPECT_EQ(hired->power, o->power);
    const auto bare = server::fight::hero(server.config().content, *o->roleId, 0, *o->level);
    ASSERT_TRUE(bare);
    EXPECT_GT(hired->hp.value_or(0), std::int64_t(bare->maxhp.value_or(0)));
}

TEST_F(EmployHandlersTest, TheCastLendsHeroesNearTheHirersLevelAndWhatHisOwnHeroesWeigh) {
    // A hire helps a line-up as a raise would and does not carry it: each offer within the level gap stands a few
    // levels from the hirer and weighs near what a hero of his main line-up weighs, at any level of his; the hero
    // hired stays as he was hired when the hirer rises after.
    auto& db = server.db();
    // 叶知秋, 孙不语 and 刘二虎, three qualities of hero as a player fields them.
    db.exec("UPDATE heroes SET hero = CASE gmid WHEN ? THEN 16 WHEN ? THEN 21 ELSE 29 END WHERE account = ?",
            {hero1(), hero2(), account});
    db.exec("DELETE FROM lineups WHERE account = ? AND type = 1", {account});
    int position = 0;
    for (const auto gmid : {hero1(), hero2(), hero3()})
        db.exec("INSERT INTO lineups (account, type, pos, gmid) VALUES (?, 1, ?, ?)",
                {account, std::int64_t{++position}, gmid});
    const auto setLevel = [&](int level) {
        db.exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{level}, account});
        db.exec("UPDATE heroes SET level = ? WHERE account = ?", {std::int64_t{level}, account});
    };
    const auto ownHero = [&] {
        const auto session = server::Session::detached(server, account);
        server::Call call(server, *session, 0);
        return double(server::fight::lineupPower(call)) / 3;
    };
    for (const int level : {15, 40, 60}) {
        setLevel(level);
        const double own = ownHero();
        answerTo(c2s::REQUEST_ALL_EMPLOY_INFO{});
        int within = 0;
        for (const auto& o : *offers->info) {
            SCOPED_TRACE(std::to_string(level) + ": offer " + std::to_string(*o.instanceId - kCast));
            if (*o.level > level + 10) continue;
            ++within;
            EXPECT_GE(*o.level, level - 7);
            EXPECT_LE(*o.level, level + 3);
            EXPECT_GE(double(*o.power), own * 0.8);
            EXPECT_LE(double(*o.power), own * 1.25);
        }
        EXPECT_EQ(within, 7) << "at " << level << ", one offer of a player far above";
    }

    setLevel(40);
    EXPECT_EQ(hire(kFirstOffer), 0);
    ASSERT_TRUE(until([&] { return hired.has_value(); }));
    const auto asHired = *hired;
    setLevel(44);
    answerTo(c2s::QUERY_EMPLOY_ROLE_BY_USE{9});
    ASSERT_TRUE(byUse && byUse->role);
    EXPECT_EQ(byUse->role->level, asHired.level);
    EXPECT_EQ(byUse->role->power, asHired.power);
    answerTo(c2s::REQUEST_ALL_EMPLOY_INFO{});
    EXPECT_GT(*offer(kFirstOffer)->level, *asHired.level) << "offered anew as the hirer stands now";
}

TEST_F(EmployHandlersTest, AnotherPlayersDispatchedHeroIsOfferedHiredAndPaysHisOwner) {
    test::OtherPlayer owner(server, "owner");
    ASSERT_TRUE(owner.logIn("林放"));
    const std::int64_t his = owner.playerId();  // his main hero's instance id
    ASSERT_TRUE(owner.ask<s2c::EMPLOY_ROLE_OPERATION_RESULT>(c2s::EMPLOY_ROLE_OPERATION{his, 1, 1}));
    // Offered to the others beside the cast's, never to himself; a friend and guild mate by both bits.
    answerTo(c2s::REQUEST_ALL_EMPLOY_INFO{});
    ASSERT_TRUE(offer(his));
    EXPECT_EQ(offer(his)->playerId, his);
    EXPECT_EQ(offer(his)->name, "林放");
    EXPECT_EQ(offer(his)->relation, 0);
    EXPECT_GT(offer(his)->power.value_or(0), 0);
    const auto theirs = owner.ask<s2c::ALL_EMPLOY_INFO>(c2s::REQUEST_ALL_EMPLOY_INFO{});
    ASSERT_TRUE(theirs && theirs->info);
    for (const auto& o : *theirs->info) EXPECT_NE(o.instanceId, his) << "his own hero";
    server::world::befriend(server, account, his);
    const auto guild = server::world::foundGuild(server, his, "林家", "2_3_5_1");
    ASSERT_TRUE(guild && server::world::join(server, *guild, account));
    answerTo(c2s::REQUEST_ALL_EMPLOY_INFO{});
    EXPECT_EQ(offer(his)->relation, 3);
    // A tap on his card shows him as his card weighs him.
    ASSERT_EQ(answerTo(c2s::GET_OTHER_ROLE_DETAILS{his, his}), 0);
    EXPECT_EQ(details->id, offer(his)->roleId);
    EXPECT_EQ(details->power, offer(his)->power);

    // Two hires from the cast first, so that his is paid for; the day's hire of him is counted and earns his fee.
    ASSERT_EQ(hire(kFirstOffer, 2), 0);
    const auto before = coins();
    const auto power = *offer(his)->power;
    EXPECT_EQ(answerTo(c2s::EMPLOY_SINGLE_ROLE_REQUEST{account, his, 9}), kNoOffer) << "not his owner";
    EXPECT_EQ(hire(his), 0);
    EXPECT_EQ(coins(), before - feeOf(power));
    ASSERT_TRUE(until([&] { return hired && hired->instanceId == his; }));
    EXPECT_EQ(hired->power, power);
    EXPECT_EQ(hired->name_, "林放");
    const auto seen = owner.ask<s2c::MY_EMPLOY_INFO>(c2s::REQUEST_MY_EMPLOY_INFO{});
    ASSERT_TRUE(seen && seen->roleList && seen->roleList->size() == 1u);
    EXPECT_EQ(seen->roleList->front().count, 1);
    EXPECT_EQ(seen->roleList->front().coin, feeOf(power));

    // He fights in the hire line-up as his owner's record weighs him, and his recall pays what his hire brought.
    EXPECT_EQ(answerTo(c2s::UPDATE_EMPLOY_FORMATION{9, std::vector<c2s::EmployPlace>{{hero1(), 1}, {his, 5}}, {}}), 0);
    *clock += 1800;
    const auto paid = owner.ask<s2c::EMPLOY_ROLE_OPERATION_RESULT>(c2s::EMPLOY_ROLE_OPERATION{his, 2, 1});
    ASSERT_TRUE(paid && paid->coin);
    EXPECT_EQ((*paid->coin)[1], feeOf(power));
    answerTo(c2s::REQUEST_ALL_EMPLOY_INFO{});
    EXPECT_FALSE(offer(his)) << "no longer out";
    answerTo(c2s::QUERY_EMPLOY_ROLE_BY_USE{9});
    ASSERT_TRUE(byUse && byUse->role) << "hired for the day all the same";
    EXPECT_EQ(byUse->role->instanceId, his);
}

TEST_F(EmployHandlersTest, AnotherPlayersDispatchedTeamIsOfferedAndItsHirePaysHim) {
    server.db().exec("UPDATE resources SET amount = 20000 WHERE account = ? AND kind = ?",
                     {account, std::int64_t(server::players::kCoin)});
    test::OtherPlayer owner(server, "owner");
    ASSERT_TRUE(owner.logIn("林放"));
    const std::int64_t his = owner.playerId();
    EXPECT_FALSE(teamOf(his)) << "no team out yet";
    ASSERT_TRUE(owner.ask<s2c::MY_MERCENARY_TEAM_DETAILS>(
        c2s::DISPATCH_MERCENARY_TEAM{std::vector<c2s::EmployPlace>{{his, 5}}, {}}));
    const auto* outline = teamOf(his);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->playerName, "林放");
    ASSERT_EQ(outline->battleRole->size(), 1u);
    EXPECT_EQ(outline->battleRole->front().instanceId, his);
    EXPECT_EQ(outline->battleRole->front().position, 4);
    const auto fee = feeOf(*outline->power);
    EXPECT_GT(fee, 1000);

    EXPECT_EQ(answerTo(c2s::EMPLOY_TEAM_REQUEST{his, 1}), 0);
    ASSERT_TRUE(until([&] { return hiredTeam.has_value(); }));
    EXPECT_EQ(coins(), 20000 - fee);
    const auto seen = owner.ask<s2c::MY_MERCENARY_TEAM_DETAILS>(c2s::QUERY_MY_MERCENARY_TEAM{});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->employCount, 1);
    EXPECT_EQ(seen->coin, fee);
}

}  // namespace
}  // namespace nf::employ_handlers_test
