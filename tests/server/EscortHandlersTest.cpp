// The stand-in's escort race as far as its entry: the own cart with its four parts for its guild's members only, the
// race's carts with the own one among rivals of other servers, and the last race's results with the own server's
// best guild.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Server.h"
#include "escort/EscortRace.h"
#include "messages/chat.h"
#include "messages/escort.h"
#include "support/StandInClient.h"
#include "world/SharedState.h"

namespace nf::escort_handlers_test {
namespace {

constexpr double kEpoch = 1798848000;                               // a Saturday, 08:00 UTC+8
// The epoch is already 08:00, so two hours and 1800 seconds more make 10:30. The score test counts
// 1800 seconds of race at this moment, which puts the start at 10:00.
constexpr double kRaceHalf = kEpoch + 6 * 86400 + 2 * 3600 + 1800;  // Friday 10:30

// Each test acts as the founder of a guild on this server. Answers are kept by message type and
// counted, refusals are compared by their code, and tests move `clock` to reach the sign-up, the
// race or the days without either.
struct EscortHandlersTest : test::StandInClient {
    EscortHandlersTest() : StandInClient("escortleader", Later) {
        clock = kEpoch;
        // The handler stores the message first and then counts it, so a test woken by the count
        // finds the new content. Each later message of the same type overwrites the one before.
        protocol.add<s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE>(scope, [&](const auto& m) { one = m, ++answers; });
        // Not among the answers: the race info also comes every ten seconds by itself.
        protocol.add<s2c::ESCORT_AGENCY_RESPONSE>(scope, [&](const auto& m) { race = m, ++races; });
        protocol.add<s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE>(scope, [&](const auto& m) { history = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_ENROLL_RESPONSE>(scope, [&](const auto& m) { enrolled = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_DEPLOY_RESPONSE>(scope, [&](const auto& m) { deployed = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE>(scope, [&](const auto& m) { quality = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_ATTACK_RESPONSE>(scope, [&](const auto& m) { attacked = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_TARGET_RESPONSE>(scope, [&](const auto& m) { target = m, ++answers; });
        protocol.add<s2c::ESCORT_AGENCY_REST_RESPONSE>(scope, [&](const auto&) { ++answers; });
        // Notices come unasked, so they are collected without counting as answers; a test that
        // needs one waits on the list itself.
        protocol.add<s2c::NOTIFY>(scope, [&](const auto& m) { notices.push_back(m); });
        // The 60 is the sycee the character starts with, enough for one late sign-up at 50 but not
        // for two.
        makeCharacter(45, {{4, 60}});
        // `value()` throws if the guild could not be founded, so no test body runs without one.
        // The founder holds the leader's post until a test changes it with `setPost`.
        guild = server::world::foundGuild(server, account, "铁衣门", "2_3_5_1").value();
        logIn();
    }
    std::int64_t guild = 0;
    // Counted apart from `answers`, so that a race info sent by the timer cannot pass for the
    // answer to some other request.
    int races = 0;
    /// Asks for the race info and waits for it.
    int raceInfo() {
        // The count is taken before sending and only has to grow, because timed race infos make
        // its absolute value unpredictable.
        const int before = races;
        return answerTo(c2s::ESCORT_AGENCY_REQUEST{}, [&] { return races > before; });
    }
    // These stay empty until the first message of their type, so a test asserts a successful
    // answer before it dereferences one.
    std::optional<s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE> one;
    std::optional<s2c::ESCORT_AGENCY_RESPONSE> race;
    std::optional<s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE> history;
    std::optional<s2c::ESCORT_AGENCY_ENROLL_RESPONSE> enrolled;
    std::optional<s2c::ESCORT_AGENCY_DEPLOY_RESPONSE> deployed;
    std::optional<s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE> quality;
    std::optional<s2c::ESCORT_AGENCY_ATTACK_RESPONSE> attacked;
    std::optional<s2c::ESCORT_AGENCY_TARGET_RESPONSE> target;
    std::vector<s2c::NOTIFY> notices;
    /// A rival's cart of the race, and a part of a cart.
    std::int64_t rival() {
        // Asking here also fills `race` for the caller. The check is an EXPECT because gtest's
        // ASSERT macros return without a value and cannot stand in a function that returns one.
        EXPECT_EQ(raceInfo(), 0);
        for (const auto& c : *race->cardInfo)
            if (*c.guildId != guild) return *c.guildId;
        // Zero means that the race held no cart but the own one.
        return 0;
    }
    // The cart must contain the part, since the search result is dereferenced directly. The
    // reference points into the cart's message and must not be used after a newer message has
    // replaced it.
    static const s2c::EscortPart& part(const s2c::EscortCart& cart, int type) {
        return *std::ranges::find_if(*cart.partInfo, [type](const auto& p) { return *p.type == type; });
    }
    const s2c::EscortCart& cartIn(std::int64_t guildId) const {
        return *std::ranges::find_if(*race->cardInfo, [guildId](const auto& c) { return *c.guildId == guildId; });
    }
    /// The defenders of a part of a cart, in their places.
    static std::vector<std::int64_t> defenders(const s2c::EscortCart& cart, int part) {
        // The order is that of the message, so comparing the result with a list also checks the
        // places. A part that is missing gives the same empty list as one without defenders.
        std::vector<std::int64_t> out;
        for (const auto& p : *cart.partInfo)
            if (*p.type == part && p.player)  // an empty list comes as none
                for (const auto& d : *p.player) out.push_back(*d.playerId);
        return out;
    }
    // Writes defenders straight into the table, past the sign-up's checks. `fill(1, 3)` makes
    // players 9010 to 9012 at places 0 to 2, and `fill(2, 5)` makes 9020 to 9024; up to ten per
    // part keep the ids distinct. None of them is made a member of the guild.
    void fill(int part, int count) {
        for (int i = 0; i < count; ++i)
            server.db().exec("INSERT INTO escort_defenders (guild, player, part, place) VALUES (?, ?, ?, ?)",
                             {guild, std::int64_t(9000 + part * 10 + i), part, std::int64_t(i)});
    }
};

TEST_F(EscortHandlersTest, TheEntryAnswersTheOwnCartTheRaceAndTheLastResults) {
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST{guild, 1}), 0);
    ASSERT_TRUE(one->cardInfo);
    EXPECT_EQ(*one->type, 1);
    EXPECT_EQ(one->cardInfo->partInfo->size(), 4u);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST{guild + 1, 2}), 1) << "another guild's defenders";

    clock = kRaceHalf;
    ASSERT_EQ(raceInfo(), 0);
    ASSERT_TRUE(race->cardInfo);
    EXPECT_EQ(race->cardInfo->size(), 7u) << "the own cart and six rivals";
    // The own cart is looked up by guild, as its position among the rivals is not part of the
    // test.
    const auto own = std::ranges::find_if(*race->cardInfo, [&](const auto& c) { return *c.guildId == guild; });
    ASSERT_NE(own, race->cardInfo->end());
    // Half an hour at factor 10 gives 10 * 1800 = 18000.
    EXPECT_FLOAT_EQ(*own->score, 10.0f * 1800) << "quality 1's factor for every second of the race";

    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_RANK_HISTORY_REQUEST{}), 0);
    ASSERT_TRUE(history->cardRankInfo);
    EXPECT_EQ(history->cardRankInfo->myGuildId.value_or(0), guild) << "the server's only cart is its best";
}

TEST_F(EscortHandlersTest, AMemberDefendsOnePartUpToItsCapacityInTheSignUpAndLateForSycee) {
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{1}), 2311) << "Saturday: no sign-up";
    clock = kEpoch + 5 * 86400 + 3 * 3600;  // Thursday 11:00
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{1}), 0);
    EXPECT_EQ(defenders(*enrolled->cardInfo, 1), std::vector<std::int64_t>{account});
    // Signing up for another part is a move, not a second place: part 1 loses the player as part 3
    // gains him.
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{3}), 0);
    EXPECT_TRUE(defenders(*enrolled->cardInfo, 1).empty()) << "one part at a time";
    EXPECT_EQ(defenders(*enrolled->cardInfo, 3), std::vector<std::int64_t>{account});
    fill(2, 5);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{2}), 2312) << "the flag is full";
    // A cart has parts 1 to 4, so 5 is a bad request and not a full part.
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{5}), 1);
    clock = kRaceHalf;
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{4}), 0) << "a late defender pays 50 of his 60 sycee";
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{1}), server::errors::kNotEnoughSycee) << "10 sycee left";
    // The refused move costs him nothing of his place: the last enrolment answer still shows him
    // at part 4.
    EXPECT_EQ(defenders(*enrolled->cardInfo, 4), std::vector<std::int64_t>{account});
    clock = kEpoch + 6 * 86400 + 3 * 3600 + 60;  // Friday 11:01
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ENROLL_REQUEST{1}), 2311);
}

TEST_F(EscortHandlersTest, OnlyTheLeaderMovesDefendersAndUpgradesTheCartOnceForItsProsperity) {
    clock = kEpoch + 5 * 86400 + 3 * 3600;
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST{guild, 1}), 0);
    fill(1, 3);
    // 9011 already stands in the defenders' table through `fill`, yet membership is what counts,
    // so he cannot be moved until he joins.
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_DEPLOY_REQUEST{9011, 1, 0}), 4402) << "not a member of the guild";
    server::world::join(server, guild, 9011);
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_DEPLOY_REQUEST{9011, 3, 0}), 0);
    EXPECT_EQ(defenders(*deployed->cardInfo, 1), (std::vector<std::int64_t>{9010, 9012}));
    EXPECT_EQ(defenders(*deployed->cardInfo, 3), std::vector<std::int64_t>{9011});
    // The request holds player, part and place. Place 1 puts 9011 back between 9010 and 9012
    // instead of at the end.
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_DEPLOY_REQUEST{9011, 1, 1}), 0);
    EXPECT_EQ(defenders(*deployed->cardInfo, 1), (std::vector<std::int64_t>{9010, 9011, 9012}));

    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST{3}), 2269) << "prosperity 0: 帮派繁荣度不足";
    auto g = *server::world::guild(server.db(), guild);
    // 600 pays for quality 3 and leaves 100, so the upgrade costs 500.
    g.prosperity = 600;
    server::world::saveGuild(server.db(), g);
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST{3}), 0);
    EXPECT_EQ(*quality->quality, 3);
    EXPECT_EQ(server::world::guild(server.db(), guild)->prosperity, 100);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST{4}), 2313) << "once";

    server::world::setPost(server.db(), guild, account, server::world::Post::Deputy);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_DEPLOY_REQUEST{9011, 2, 0}), 4401);
    // The one upgrade is already used, but the answer is 4401 and not 2313: the post is checked
    // before that rule.
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST{4}), 4401);
}

TEST_F(EscortHandlersTest, AnAttackIsRefusedOnTheOwnCartAndPastAStandingArmourAndJoinsTheArmoursAttackers) {
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ATTACK_REQUEST{guild + 1, 1}), 2311) << "Saturday: no race";
    clock = kRaceHalf;
    const std::int64_t other = rival();
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ATTACK_REQUEST{guild, 1}), 2315);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ATTACK_REQUEST{other, 2}), 2317) << "the armour stands";
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ATTACK_REQUEST{4242, 1}), 2314);
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_ATTACK_REQUEST{other, 1}), 0);
    const auto& players = *part(*attacked->cardInfo, 1).player;
    EXPECT_TRUE(std::ranges::any_of(players, [&](const auto& p) { return *p.playerId == account && *p.type == 1; }));
    ASSERT_EQ(raceInfo(), 0);
    EXPECT_EQ(race->attGuildId.value_or(0), other);
}

TEST_F(EscortHandlersTest, TwoKillsBreakThePartAnnounceTheStreakAndTellTheOutcomeOnce) {
    clock = kRaceHalf;
    const std::int64_t other = rival();
    for (std::int64_t place = 0; place < 2; ++place)
        server.db().exec("INSERT INTO escort_defenders (guild, player, part, place) VALUES (?, ?, 1, ?)",
                         {other, std::int64_t(777000 + place), place});
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_ATTACK_REQUEST{other, 1}), 0);
    // Each call here settles one fight, so one defender falls per call and the two written above
    // need two calls.
    server::escort::settle(server, true);
    ASSERT_EQ(raceInfo(), 0);
    EXPECT_EQ(part(cartIn(other), 1).status.value_or(0), 0) << "one defender still stands";
    // This refers into `race`, so it is read before the next `raceInfo()` replaces the message.
    const auto& first = *part(cartIn(other), 1).player;
    EXPECT_EQ(first[0].formationBlood.value_or(""), "1_0_100") << "the first defender lies";
    EXPECT_FALSE(race->attBattleResult);

    server::escort::settle(server, true);
    ASSERT_TRUE(until([&] { return !notices.empty(); }));
    EXPECT_EQ(notices.back().type.value_or(0), 31);
    EXPECT_NE(notices.back().context.value_or("").find(",1,2,"), std::string::npos) << "a streak of two";
    ASSERT_EQ(raceInfo(), 0);
    EXPECT_EQ(race->attBattleResult.value_or(0), 2);
    EXPECT_EQ(part(cartIn(other), 1).status.value_or(0), 1);
    // The same question again, to show that the previous answer used the outcome up.
    ASSERT_EQ(raceInfo(), 0);
    EXPECT_FALSE(race->attBattleResult) << "told once";
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ATTACK_REQUEST{other, 2}), 0) << "the armour is down";
}

TEST_F(EscortHandlersTest, AFallenLineUpAttacksAgainOnlyAfterARest) {
    clock = kRaceHalf;
    const std::int64_t other = rival();
    // A health of 0 written directly stands for a lost fight, so the test does not depend on how a
    // battle ends.
    server.db().exec("INSERT OR REPLACE INTO escort_attacks (player, guild, part, health) VALUES (?, ?, 1, 0)",
                     {account, other});
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ATTACK_REQUEST{other, 1}), 2318);
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_REST_REQUEST{1}), 0);
    ASSERT_EQ(raceInfo(), 0);
    EXPECT_EQ(race->attGuildId.value_or(0), 0);
    // The reset time is the moment of the rest itself, not the end of the cool-down.
    EXPECT_EQ(race->resetTime.value_or(0), std::int64_t(kRaceHalf));
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_ATTACK_REQUEST{other, 1}), 0);
    clock = kRaceHalf + 60;
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_REST_REQUEST{0}), 0) << "one more rest within the cool-down";
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_REST_REQUEST{0}), 2316);
    // Rests at 0 and 60 seconds were granted and a third at 60 was refused; 400 seconds after the
    // first, the cool-down is over.
    clock = kRaceHalf + 400;
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_REST_REQUEST{0}), 0);
}

TEST_F(EscortHandlersTest, OnlyTheLeaderAndTheDeputiesNameARallyTargetDuringTheRace) {
    clock = kRaceHalf;
    const std::int64_t other = rival();
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_TARGET_REQUEST{0, guild}), 2315);
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_TARGET_REQUEST{0, other}), 0);
    EXPECT_EQ(target->targetId.value_or(0), other);
    ASSERT_EQ(raceInfo(), 0);
    EXPECT_EQ(race->targetId.value_or(0), other);
    // A leading 1 withdraws the target that a leading 0 names.
    ASSERT_EQ(answerTo(c2s::ESCORT_AGENCY_TARGET_REQUEST{1, other}), 0);
    // The fallback is -1 so that an absent field fails the check instead of passing for the
    // expected 0.
    EXPECT_EQ(target->targetId.value_or(-1), 0);
    server::world::setPost(server.db(), guild, account, server::world::Post::Member);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_TARGET_REQUEST{0, other}), 4401);
    clock = kEpoch;
    // The post goes back up to Deputy, so that a plain member's 4401 cannot be the reason for the
    // refusal.
    server::world::setPost(server.db(), guild, account, server::world::Post::Deputy);
    EXPECT_EQ(answerTo(c2s::ESCORT_AGENCY_TARGET_REQUEST{0, other}), 2311) << "no race on Saturday";
}

}  // namespace
}  // namespace nf::escort_handlers_test
