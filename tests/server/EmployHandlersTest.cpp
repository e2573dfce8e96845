// The stand-in's mercenaries: own heroes dispatched into the slots the VIP level opens and recalled after 30 minutes
// with their earnings; the cast's offers with the owner's relation; hiring a hero (free first, then the fee, one
// owner a day, within the level gap) and the hire line-up it fights in; the day's end; the own team and a hired team.
#include <gtest/gtest.h>

#include "Server.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/login.h"
#include "messages/mercenaries.h"
#include "support/StandInClient.h"
#include "world/SharedState.h"

namespace nf::employ_handlers_test {
namespace {

constexpr int kNoSlot = 5401, kTooSoon = 5402, kNoOffer = 5403, kHiredFromToday = 5404, kLevelGap = 5405,
              kNotOwned = 5406;
constexpr std::int64_t kCast = 1000000000000;
// Offered heroes of the cast (CastHireData): 燕无归's (power 5230), 花间客's (2015), 关山月's (level 68).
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

    // The second hire of the day costs floor(2015 x 0.1 + 1000) = 1201; too few coins is refused.
    EXPECT_EQ(hire(kCheapOffer, 2), 0);
    EXPECT_EQ(coins(), start - 1201);
    server.db().exec("UPDATE resources SET amount = 10 WHERE account = ? AND kind = ?",
                     {account, std::int64_t(server::players::kCoin)});
    EXPECT_EQ(hire(kCast + 7), server::errors::kNotEnough);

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
    const auto owner = server::world::cast(server).players()[1].playerId;  // 白露横江, power 41350
    EXPECT_EQ(answerTo(c2s::EMPLOY_TEAM_REQUEST{owner, 1}), 0);
    ASSERT_TRUE(until([&] { return hiredTeam.has_value(); }));
    EXPECT_EQ(coins(), 20000 - 5135);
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

}  // namespace
}  // namespace nf::employ_handlers_test
