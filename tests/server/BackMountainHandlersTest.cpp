// The stand-in's back mountain: zones opened in order by the leader or a deputy for prosperity; the lock that one
// member holds, refused to another with 17429; the challenge only for the lock's holder, at the checkpoint in turn
// and twice a zone; the fight's report lowering the guild's hit points and recording the member's damage, a killed
// checkpoint passing; the damage rewards by threshold in their zone, once each.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "messages/arena.h"
#include "messages/back_mountain.h"
#include "messages/fight.h"
#include "messages/guild.h"
#include "support/StandInClient.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/SharedState.h"

namespace nf {
namespace {

// Drives the guild zone handlers through a logged-in client: each test sends requests and checks
// the refusal code, or 0 when accepted, then the messages that came back. The fixture keeps the
// latest message of each kind it reads, so a test has to ask again before it looks at changed
// state. A fight runs in three steps: lock the zone, challenge a checkpoint, then report the end
// built from the FIGHT_BEGIN just received. Guild posts, prosperity, the other member's lock and
// the clock are set directly on the server, without a client request.
constexpr double kEpoch = 1798848000;  // a Saturday, 08:00 UTC+8
constexpr int kNoPower = 4401, kZoneBusy = 17429, kCannotOpen = 2272, kNoProsperity = 2273, kNotHolder = 2275,
              kNoTimes = 2276, kNotCurrent = 2277, kNoAward = 2278;
constexpr int kZoneFight = 17;

// The message handlers and the guild are in place before logIn. Every handler raises answers,
// including those for success messages whose content is not kept.
struct BackMountainHandlersTest : test::StandInClient {
    BackMountainHandlersTest() : StandInClient("hsleader", Later) {
        clock = kEpoch;
        protocol.add<s2c::GUILD_ZONE_INFO>(scope, [&](const auto& m) { zones = m, ++answers; });
        protocol.add<s2c::GUILD_ZONE>(scope, [&](const auto& m) { zone = m, ++answers; });
        protocol.add<s2c::OPEN_ZONE_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::LOCKED_ZONE_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::UNLOCK_ZONE_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::DRAW_DPS_AWARD_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto& m) { fight = m, ++answers; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto& m) { result = m, ++answers; });
        protocol.add<s2c::GUILD_CHECKPOINT_RANK_INFOS>(scope, [&](const auto& m) { hurts = m, ++answers; });
        makeCharacter(40, {});
        guild = server::world::foundGuild(server, account, "青云会", "2_3_5_1").value();
        auto g = *server::world::guild(server.db(), guild);
        // 150 pays for zone 1, which costs 100, and leaves 50. The guild is edited as a copy, so
        // nothing changes until saveGuild writes it back.
        g.level = 4, g.prosperity = 150;
        server::world::saveGuild(server.db(), g);
        logIn();
    }
    void post(server::world::Post p) { server::world::setPost(server.db(), guild, account, p); }
    // Moves a cast player into the test's guild and returns his id. Rows count from 1, so row 1 is
    // index 0; he leaves his former guild before joining this one.
    std::int64_t castMember(int row) {
        const auto id = server::world::cast(server).players().at(std::size_t(row - 1)).playerId;
        server::world::leave(server.db(), id);
        server::world::join(server, guild, id);
        return id;
    }
    /// Every enemy of the fight begun, at its hit points.
    std::vector<std::pair<int, float>> enemies() const {
        // Needs a FIGHT_BEGIN to have arrived, since fight is dereferenced unchecked. Positions
        // from 9 up are the enemy side, attribute 1 holds the hit points, and a missing value
        // counts as 0.
        std::vector<std::pair<int, float>> out;
        for (const auto& r : *fight->rolelist)
            if (*r.posindex >= 9)
                for (const auto& a : *r.attr)
                    if (a.id == 1) out.emplace_back(*r.posindex, a.value.value_or(0));
        return out;
    }
    // Despite its name, left is the damage taken off each enemy, not what remains: an enemy at
    // 1000 is reported at 700 for 300, and at 0 for 1e9, because the subtraction stops at zero.
    int reportLeaving(float left) {
        std::vector<c2s::FightFinalStateRecord> finals;
        for (const auto& [pos, hp] : enemies()) finals.push_back({pos, std::max(0.f, hp - left), 0});
        // The wait is for any result at all, so one kept from an earlier fight would satisfy it at
        // once; reset result before reporting a second fight.
        return answerTo(c2s::FIGHT_END_REQUEST{kZoneFight, false, {}, finals, 0, 0, {}},
                        [&] { return result.has_value(); });
    }

    std::int64_t guild = 0;
    // Each of these is empty until its first message arrives and is overwritten by the next one.
    std::optional<s2c::GUILD_ZONE_INFO> zones;
    std::optional<s2c::GUILD_ZONE> zone;
    std::optional<s2c::FIGHT_BEGIN> fight;
    std::optional<s2c::FIGHT_RESULT> result;
    std::optional<s2c::GUILD_CHECKPOINT_RANK_INFOS> hurts;
};

TEST_F(BackMountainHandlersTest, ZonesOpenInOrderForProsperityByTheLeadersOnly) {
    post(server::world::Post::Member);
    EXPECT_EQ(answerTo(c2s::OPEN_ZONE{1}), kNoPower) << "a member opens nothing";
    post(server::world::Post::Deputy);
    EXPECT_EQ(answerTo(c2s::OPEN_ZONE{2}), kCannotOpen) << "zone 1 comes first";
    // Waits for the zone list itself, because OPEN_ZONE_SUCESS also counts as an answer and
    // carries no zones to read.
    ASSERT_EQ(answerTo(c2s::OPEN_ZONE{1}, [&] { return zones && !zones->guildZones->empty(); }), 0);
    EXPECT_EQ(server::world::guild(server.db(), guild)->prosperity, 50) << "its open_boom of 100 is spent";
    EXPECT_EQ(answerTo(c2s::OPEN_ZONE{1}), kCannotOpen) << "open already";
    ASSERT_EQ(answerTo(c2s::GUILD_ZONE_INFO{}), 0);
    ASSERT_EQ(zones->guildZones->size(), 1u);
    const auto& record = zones->guildZones->front();
    EXPECT_EQ(record.zoneId, 1);
    ASSERT_EQ(record.checkpoints->size(), 4u);
    EXPECT_EQ(record.checkpoints->front().checkpointId, 101);
    for (const auto& s : *record.checkpoints->front().states) EXPECT_EQ(s.hp, s.maxHp) << "fresh enemies";
    // Read afresh, since opening the zone changed the stored guild. With prosperity at 0 and zone
    // 1 not cleared, two reasons forbid zone 2, so the check below accepts any refusal code.
    auto g = *server::world::guild(server.db(), guild);
    g.prosperity = 0;
    server::world::saveGuild(server.db(), g);
    EXPECT_NE(answerTo(c2s::OPEN_ZONE{2}), 0) << "zone 2 waits for zone 1's clearing, and prosperity";
}

TEST_F(BackMountainHandlersTest, TheLockBelongsToOneMemberAndTheChallengeToItsHolder) {
    ASSERT_EQ(answerTo(c2s::OPEN_ZONE{1}, [&] { return zones.has_value(); }), 0);
    const auto other = castMember(1);
    // The lock is taken for the cast member on the server, as this client can only act for its own
    // account.
    ASSERT_TRUE(server::world::CastActs::run(server, "back_mountain.lock", {.cast = other, .target = 1}));
    EXPECT_EQ(answerTo(c2s::LOCKED_ZONE{1}), kZoneBusy) << "another member holds it";
    EXPECT_EQ(answerTo(c2s::CHALLENGE_GUILD_CHECKPOINT{1, 101, 0}), kNotHolder);
    EXPECT_EQ(answerTo(c2s::UNLOCK_ZONE{1}), kNotHolder) << "nor is it given back by another";
    // The lock was taken at kEpoch, so it is 121 seconds old here.
    clock = kEpoch + 121;
    ASSERT_EQ(answerTo(c2s::LOCKED_ZONE{1}), 0) << "a lapsed lock is free";
    // The player holds the lock by now, so this refusal can only come from the order of the
    // checkpoints.
    EXPECT_EQ(answerTo(c2s::CHALLENGE_GUILD_CHECKPOINT{1, 102, 0}), kNotCurrent) << "checkpoint 1 stands first";

    ASSERT_EQ(answerTo(c2s::CHALLENGE_GUILD_CHECKPOINT{1, 101, 0}), 0);
    ASSERT_TRUE(fight);
    EXPECT_EQ(fight->fighttype, kZoneFight);
    ASSERT_FALSE(enemies().empty());
    ASSERT_EQ(reportLeaving(300), 0);
    // The total is 300 for each enemy, so four enemies would give 1200. This holds only while each
    // of them starts with at least 300 hit points, as the report stops at zero.
    EXPECT_EQ(result->climblev, 300 * int(enemies().size())) << "the damage taken off the guild's enemies";
    ASSERT_EQ(answerTo(c2s::GUILD_ZONE_INFO{}), 0);
    // This reference and states below point into zones, so they must not be used after the next
    // GUILD_ZONE_INFO replaces it.
    const auto& own = zones->playerZones->front();
    EXPECT_EQ(own.challengeCount, 1);
    EXPECT_EQ(own.checkpoints->front().hurt, 300 * int(enemies().size()));
    const auto& states = *zones->guildZones->front().checkpoints->front().states;
    EXPECT_TRUE(std::all_of(states.begin(), states.end(), [](const auto& s) { return *s.hp == *s.maxHp - 300; }));

    // Without this, reportLeaving would find the first fight's result and stop waiting before the
    // second one came.
    result.reset();
    ASSERT_EQ(answerTo(c2s::CHALLENGE_GUILD_CHECKPOINT{1, 101, 0}), 0) << "the lock stays for the second";
    ASSERT_EQ(reportLeaving(1e9f), 0);
    EXPECT_EQ(result->rank, 1) << "the checkpoint fell";
    ASSERT_EQ(answerTo(c2s::GUILD_ZONE_INFO{}), 0);
    EXPECT_TRUE(zones->guildZones->front().checkpoints->front().pass.value_or(false));
    // Checkpoint 102 is next in turn and the lock is still held, which leaves the two spent
    // challenges as the reason.
    EXPECT_EQ(answerTo(c2s::CHALLENGE_GUILD_CHECKPOINT{1, 102, 0}), kNoTimes) << "no third challenge";
    EXPECT_EQ(answerTo(c2s::LOCKED_ZONE{1}), kNoTimes);
    ASSERT_EQ(answerTo(c2s::UNLOCK_ZONE{1}), 0);
}

TEST_F(BackMountainHandlersTest, DamageRewardsAreClaimedOnceAtTheirThreshold) {
    ASSERT_EQ(answerTo(c2s::OPEN_ZONE{1}, [&] { return zones.has_value(); }), 0);
    EXPECT_EQ(answerTo(c2s::DRAW_DPS_AWARD{1, 1}), kNoAward) << "no damage yet";
    ASSERT_EQ(answerTo(c2s::LOCKED_ZONE{1}), 0);
    ASSERT_EQ(answerTo(c2s::CHALLENGE_GUILD_CHECKPOINT{1, 101, 0}), 0);
    ASSERT_EQ(reportLeaving(1e9f), 0);
    EXPECT_EQ(answerTo(c2s::DRAW_DPS_AWARD{1, 1}), 0) << "checkpoint 1 is worth more than 10000";
    EXPECT_EQ(answerTo(c2s::DRAW_DPS_AWARD{1, 1}), kNoAward) << "once";
    EXPECT_EQ(answerTo(c2s::DRAW_DPS_AWARD{2, 4}), kNoAward) << "the damage counts in its own zone";
    ASSERT_EQ(answerTo(c2s::QUERY_RANKING_BASE_INFO{1, 0, 30, 2, 1, 0}), 0);
    ASSERT_TRUE(hurts && hurts->infos);
    ASSERT_EQ(hurts->infos->size(), 1u);
    EXPECT_EQ(hurts->infos->front().playerId, account);
    // Only this player has fought, so the guild's total equals his own damage.
    EXPECT_EQ(hurts->totleHurt, hurts->infos->front().hurt);
}

}  // namespace
}  // namespace nf
