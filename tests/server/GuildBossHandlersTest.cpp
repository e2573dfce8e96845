// The stand-in's guild boss: the progress that triggers it, the stage a leader chooses (never above one past the best
// passed, never by a member), the fight window's challenges with their cool-down and the shared hit points that the
// fight's end report lowers, the hit told to the guild, the window's end by the clock and the gathering after the
// show; the helpers only the leader summons, only among members away for more than three days, and their attack.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "guild_boss/GuildBoss.h"
#include "messages/fight.h"
#include "messages/guild_boss.h"
#include "support/StandInClient.h"
#include "world/Cast.h"
#include "world/SharedState.h"

namespace nf {
namespace {

constexpr double kEpoch = 1798848000;  // a Saturday, 08:00 UTC+8
constexpr int kNoPower = 4401, kWrongState = 2251, kStageLocked = 2252, kCold = 2253, kNotCandidate = 2255;
constexpr int kMainBoss = 9001, kLeftBoss = 9004;

struct GuildBossHandlersTest : test::StandInClient {
    GuildBossHandlersTest() : StandInClient("bossleader", Later) {
        clock = kEpoch;
        protocol.add<s2c::GUILD_BOSS_STATUS>(scope, [&](const auto& m) { status = m.status.value_or(-1); });
        protocol.add<s2c::GUILD_BOSS_RESPONSE>(scope, [&](const auto& m) { main = m, ++answers; });
        protocol.add<s2c::GUILD_BOSS_STAGE_RESPONSE>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::GUILD_BOSS_PUSH_RESPONSE>(scope, [&](const auto& m) { pushes.push_back(m), ++answers; });
        protocol.add<s2c::GUILD_BOSS_HELP_RESPONSE>(scope, [&](const auto& m) { helpers = m, ++answers; });
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto& m) { fight = m, ++answers; });
        protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto&) { ++answers; });
        makeCharacter(40, {});
        guild = server::world::foundGuild(server, account, "铁衣门", "2_3_5_1").value();
        logIn();
    }
    void post(server::world::Post p) { server::world::setPost(server.db(), guild, account, p); }
    void trigger() {
        server::guild_boss::addProgress(server, guild, 1000);
        EXPECT_TRUE(until([&] { return status == 2; })) << "the trigger is pushed";
    }
    const s2c::GuildBossNpcInfo& boss(int npc) {
        for (const auto& n : *main->npcInfo)
            if (n.npcId == npc) return n;
        throw std::logic_error("no such boss");
    }
    /// A cast player, out of his own guild and into ours.
    std::int64_t castMember(int row) {
        const auto id = server::world::cast(server).players().at(std::size_t(row - 1)).playerId;
        server::world::leave(server.db(), id);
        server::world::join(server, guild, id);
        return id;
    }

    std::int64_t guild = 0;
    int status = -1;
    std::optional<s2c::GUILD_BOSS_RESPONSE> main;
    std::vector<s2c::GUILD_BOSS_PUSH_RESPONSE> pushes;
    std::optional<s2c::GUILD_BOSS_HELP_RESPONSE> helpers;
    std::optional<s2c::FIGHT_BEGIN> fight;
};

TEST_F(GuildBossHandlersTest, TheWindowOpensAtAChosenStageAndItsFightsLowerTheSharedHitPoints) {
    EXPECT_EQ(answerTo(c2s::GUILD_BOSS_STAGE_REQUEST{1}), kWrongState) << "nothing to choose before the trigger";
    trigger();
    post(server::world::Post::Member);
    EXPECT_EQ(answerTo(c2s::GUILD_BOSS_STAGE_REQUEST{1}), kNoPower) << "a member chooses no stage";
    post(server::world::Post::Deputy);
    EXPECT_EQ(answerTo(c2s::GUILD_BOSS_STAGE_REQUEST{2}), kStageLocked) << "nothing passed yet: stage 1 only";
    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_STAGE_REQUEST{1}), 0);
    EXPECT_TRUE(until([&] { return status == 3; }));

    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_REQUEST{}), 0);
    EXPECT_EQ(main->guildBossinfo->stage, 1);
    EXPECT_EQ(main->npcInfo->size(), 4u);
    const std::string fresh = boss(kMainBoss).currentBlood.value();

    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_CHALLENGE_REQUEST{kMainBoss}), 0);
    ASSERT_TRUE(fight && fight->rolelist);
    EXPECT_EQ(fight->fighttype, server::guild_boss::kBossFight);
    const auto& roles = *fight->rolelist;
    const auto enemy = std::find_if(roles.begin(), roles.end(), [](const auto& r) { return *r.posindex >= 9; });
    ASSERT_NE(enemy, roles.end());
    float before = 0;
    for (const auto& a : *enemy->attr)
        if (a.id == 1) before = a.value.value_or(0);
    c2s::FIGHT_END_REQUEST end{server::guild_boss::kBossFight,
                               false,
                               {},
                               std::vector<c2s::FightFinalStateRecord>{{*enemy->posindex, before - 500, 0}},
                               0,
                               0,
                               {}};
    ASSERT_EQ(answerTo(end, [&] { return !pushes.empty(); }), 0);
    EXPECT_TRUE(until([&] { return !pushes.empty(); }));
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].type, 1);
    EXPECT_EQ(pushes[0].playerId, account);
    EXPECT_EQ(pushes[0].hurt->front(), 500) << "the damage is what the report took off";
    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_REQUEST{}), 0);
    EXPECT_NE(boss(kMainBoss).currentBlood.value(), fresh);
    EXPECT_EQ(main->battleTime, std::int64_t(kEpoch));
    EXPECT_EQ(answerTo(c2s::GUILD_BOSS_CHALLENGE_REQUEST{kMainBoss}), kCold) << "the cool-down holds";

    // The window ends by the clock in failure, shows its result, then gathers again.
    clock = kEpoch + 7200;
    EXPECT_TRUE(until([&] { return status == 1; }));
    EXPECT_EQ(answerTo(c2s::GUILD_BOSS_CHALLENGE_REQUEST{kMainBoss}), kWrongState);
    clock = kEpoch + 7200 + 3600;
    EXPECT_TRUE(until([&] { return status == 0; }));
}

TEST_F(GuildBossHandlersTest, OnlyTheLeaderSummonsMembersLongAwayAndSendsThemIntoTheirAttack) {
    const auto away = castMember(21);  // 柳如是: away more than four days
    const auto about = castMember(1);  // 燕无归: online
    trigger();
    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_STAGE_REQUEST{1}), 0);
    EXPECT_EQ(answerTo(c2s::GUILD_BOSS_HELP_REQUEST{about, kMainBoss, 1}), kNotCandidate);
    post(server::world::Post::Deputy);
    EXPECT_EQ(answerTo(c2s::GUILD_BOSS_HELP_REQUEST{away, kMainBoss, 1}), kNoPower) << "the leader's alone";
    post(server::world::Post::Leader);
    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_HELP_REQUEST{away, kLeftBoss, 1}), 0);
    ASSERT_TRUE(helpers && helpers->player);
    ASSERT_EQ(helpers->player->size(), 1u);
    EXPECT_EQ(helpers->player->front().playerId, away);
    EXPECT_EQ(answerTo(c2s::GUILD_BOSS_HELP_REQUEST{away, kMainBoss, 1}), kNotCandidate) << "one boss a helper";

    EXPECT_EQ(answerTo(c2s::GUILD_BOSS_HELP_BATTLE_REQUEST{}), kCold) << "not yet usable";
    clock = kEpoch + 600;
    pushes.clear();
    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_HELP_BATTLE_REQUEST{}, [&] { return !pushes.empty(); }), 0);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].type, 2);
    EXPECT_EQ(pushes[0].npcId->size(), 1u) << "one number per boss with helpers";
    EXPECT_EQ(pushes[0].npcId->front(), kLeftBoss);
    EXPECT_GT(pushes[0].hurt->front(), 0);
    EXPECT_EQ(answerTo(c2s::GUILD_BOSS_HELP_BATTLE_REQUEST{}), kCold) << "the cool-down follows";
}

}  // namespace
}  // namespace nf
