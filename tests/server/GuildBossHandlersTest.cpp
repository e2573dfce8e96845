// The stand-in's guild boss: the progress that triggers it, the stage a leader chooses (never above one past the best
// passed, never by a member), the fight window's challenges with their cool-down and the shared hit points that the
// fight's end report lowers, the hit told to the guild, the window's end by the clock and the gathering after the
// show; the helpers only the leader summons, only among members away for more than three days, and their attack;
// the side bosses' buffs in the fights, and the window's rewards by mail.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "fight/FightCast.h"
#include "guild_boss/GuildBoss.h"
#include "messages/fight.h"
#include "messages/guild_boss.h"
#include "support/StandInClient.h"
#include "world/Cast.h"
#include "world/SharedState.h"

namespace nf::guild_boss_handlers_test {
namespace {

constexpr double kEpoch = 1798848000;  // a Saturday, 08:00 UTC+8
constexpr int kNoPower = 4401, kWrongState = 2251, kStageLocked = 2252, kCold = 2253, kNotCandidate = 2255;
constexpr int kMainBoss = 9001, kLeftBoss = 9004, kRightBoss = 9006, kLowerBoss = 9008;
constexpr int kForce = 2, kDefence = 3, kBlood = 1;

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

    /// Challenges the boss and reports the fight: every enemy at `share` of the hit points it began with.
    s2c::FIGHT_BEGIN fightAndReport(int npc, double share) {
        fight.reset();
        EXPECT_EQ(answerTo(c2s::GUILD_BOSS_CHALLENGE_REQUEST{npc}, [&] { return fight.has_value(); }), 0);
        const auto begun = fight.value_or(s2c::FIGHT_BEGIN{});
        std::vector<c2s::FightFinalStateRecord> states;
        for (const auto& r : begun.rolelist.value_or(std::vector<s2c::FightRoleRecord>{}))
            if (r.posindex.value_or(0) >= 9) states.push_back({*r.posindex, float(attr(r, kBlood) * share), 0});
        const std::size_t before = pushes.size();
        answerTo(c2s::FIGHT_END_REQUEST{server::guild_boss::kBossFight, false, {}, states, 0, 0, {}},
                 [&] { return pushes.size() > before; });
        clock = *clock + 300;  // the cool-down
        return begun;
    }
    static double attr(const s2c::FightRoleRecord& r, int id) {
        for (const auto& a : r.attr.value_or(std::vector<s2c::FightAttrRecord>{}))
            if (a.id == id) return a.value.value_or(0);
        return 0;
    }
    static const s2c::FightRoleRecord& at(const s2c::FIGHT_BEGIN& f, int pos) {
        for (const auto& r : *f.rolelist)
            if (r.posindex == pos) return r;
        throw std::logic_error("no fighter there");
    }
    static int firstOwn(const s2c::FIGHT_BEGIN& f) {
        for (const auto& r : *f.rolelist)
            if (r.posindex.value_or(9) < 9) return *r.posindex;
        throw std::logic_error("no own fighter");
    }
    /// The titles and attachments of the account's mails, in order.
    std::vector<std::pair<std::string, std::string>> mails() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& r : server.db().query("SELECT subtitle, attachments FROM mails WHERE account = ? AND "
                                               "title = '帮派演武奖励' ORDER BY id",
                                               {account}))
            out.emplace_back(server::asText(r[0]), server::asText(r[1]));
        return out;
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

TEST_F(GuildBossHandlersTest, TheSideBossesBuffsWorkInTheFightsAsTheyAreListed) {
    trigger();
    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_STAGE_REQUEST{1}), 0);
    // The right-hand boss stands: the main boss's defence is raised (buff 10), a side boss's is not.
    const auto plain = fightAndReport(kMainBoss, 1);
    const auto side = fightAndReport(kRightBoss, 1);
    const int mainPos = 9 + 4, ownPos = firstOwn(plain);  // the main boss stands on cell 5
    // The left-hand boss falls (buff 9: every boss +5% a fall), then the lower one (buff 11: own force x 1.1).
    fightAndReport(kLeftBoss, 0);
    fightAndReport(kLowerBoss, 0);
    const auto buffed = fightAndReport(kMainBoss, 1);
    const auto buffedSide = fightAndReport(kRightBoss, 1);

    const auto& before = at(plain, mainPos);
    const auto& after = at(buffed, mainPos);
    EXPECT_NEAR(attr(after, kForce), attr(before, kForce) * 1.05, 0.01 * attr(before, kForce));
    EXPECT_NEAR(attr(after, kDefence), attr(before, kDefence) * 1.05, 0.01 * attr(before, kDefence))
        << "buff 10 already worked in the first fight";
    const auto base = [&](int npc) {
        return attr(*server::fight::npc(server.config().content, npc, mainPos), kDefence);
    };
    EXPECT_NEAR(attr(before, kDefence), base(kMainBoss) * 1.25, 0.01 * base(kMainBoss));
    EXPECT_NEAR(attr(at(side, mainPos), kDefence), base(kRightBoss), 0.01 * base(kRightBoss))
        << "the bosses' side buff strengthens the main boss alone";
    EXPECT_EQ(attr(after, kBlood), attr(before, kBlood)) << "the hit points stay the guild's";
    EXPECT_NEAR(attr(at(buffed, ownPos), kForce), attr(at(plain, ownPos), kForce) * 1.1,
                0.01 * attr(at(plain, ownPos), kForce));
    EXPECT_NEAR(attr(at(buffedSide, ownPos), kForce), attr(at(side, ownPos), kForce) * 1.1,
                0.01 * attr(at(side, ownPos), kForce))
        << "the challengers' buff works against every boss";
}

TEST_F(GuildBossHandlersTest, TheWindowsEndPaysItsFightersByMailOnce) {
    trigger();
    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_STAGE_REQUEST{1}), 0);
    fightAndReport(kMainBoss, 0.9);
    // The clock ends the window with the main boss standing: the participation reward and the damage rank's.
    clock = kEpoch + 7200;
    EXPECT_TRUE(until([&] { return status == 1; }));
    using Mails = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(mails(), (Mails{{"参与奖", "3_0_20000|1_30010_1"}, {"伤害奖励", "4_0_300|3_0_100000|1_30010_3"}}));
    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_REQUEST{}), 0);
    EXPECT_EQ(mails().size(), 2u) << "once";

    // The next window's main boss falls: the stage's reward.
    clock = kEpoch + 7200 + 3600;
    EXPECT_TRUE(until([&] { return status == 0; }));
    trigger();
    ASSERT_EQ(answerTo(c2s::GUILD_BOSS_STAGE_REQUEST{1}), 0);
    fightAndReport(kMainBoss, 0);
    EXPECT_TRUE(until([&] { return status == 1; }));
    const auto all = mails();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], (std::pair<std::string, std::string>{"击破奖励", "4_0_100|3_0_30000|1_30010_1"}));
    EXPECT_EQ(all[3].first, "伤害奖励");
}

// The bosses' and the back mountain's formations are read into their nine cells alike.
TEST(NpcCells, AFormationIsReadIntoExactlyNineCells) {
    using Cells = std::vector<int>;
    const struct {
        std::string text;
        Cells cells;
    } cases[] = {
        {"", Cells(9, 0)},
        {"0,0,45", {0, 0, 45, 0, 0, 0, 0, 0, 0}},
        {"1,,x,4", {1, 0, 0, 4, 0, 0, 0, 0, 0}},
        {"1,2,3,4,5,6,7,8,9,10,11", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) EXPECT_EQ(server::fight::npcCells(c.text), c.cells) << c.text;
}

}  // namespace
}  // namespace nf::guild_boss_handlers_test
