// The guild boss model: the bosses' hit points from their fighters (only the full ones scaled by the stage), the
// helper lists by boss type (a change reply replaces only its own boss, answers taken in sending order), the red
// point by post and state, and what a restart forgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/features/guild/FactionManager.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "game/model/PlayerFixture.h"
#include "messages/guild.h"
#include "messages/guild_boss.h"

namespace nf::test {
namespace {

using guild_boss::GuildBossManager;

// Drives the guild boss manager through a test player: replies handed to deliver() change its
// state, and the cases then read its getters. Outgoing requests are seen through a send hook that
// collects message codes, and main replies through a counter on the manager's event. The hit point
// and bonus arithmetic is checked apart from the manager by calling the table functions directly,
// with the expected hit points computed from the same tables.
struct GuildBossManagerTest : PlayerFixture {
    GuildBossManagerTest() {
        makePlayer();
        faction = &game.emplace<guild::FactionManager>();
        boss = &game.emplace<GuildBossManager>();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        director->listen(scope, GuildBossManager::RECEIVE_MAIN_INFO, [this] { ++mainInfos; });
    }
    // Goes through int so the text has no decimals, as in the server's "npc_hp" pieces; value()
    // throws for an npc without a table row.
    static std::string full(int npcId) { return std::to_string(int(guild_boss::npcFullHp(npcId).value())); }
    void post(int competence) {
        s2c::MY_GUILD_MEMBER_INFO m;
        m.guildId = 7;
        m.competence = competence;
        deliver(m);
    }
    static s2c::GuildBossHelper helper(std::int64_t id, int npcId) {
        s2c::GuildBossHelper h;
        h.playerId = id, h.npcId = npcId, h.playerName = "侠" + std::to_string(id);
        return h;
    }
    // The type indexes the list directly and unchecked, so callers must pass a boss type the
    // manager keeps; the ids stay in the order of the reply.
    std::vector<std::int64_t> helpersOf(int type) const {
        std::vector<std::int64_t> ids;
        for (const auto& h : boss->getBossHelpList()[std::size_t(type)]) ids.push_back(h.playerId);
        return ids;
    }

    guild::FactionManager* faction = nullptr;
    GuildBossManager* boss = nullptr;
    std::vector<std::uint16_t> sent;
    int mainInfos = 0;
};

TEST_F(GuildBossManagerTest, OnlyTheFullHitPointsAreScaledByTheStage) {
    const double a = guild_boss::npcFullHp(9002).value(), b = guild_boss::npcFullHp(9003).value();
    // One fighter is wounded to 50 and the other untouched, so the current sum is 50 + b while the
    // full sum is a + b.
    const std::string blood = "9002_50,9003_" + full(9003);
    struct Case {
        std::string blood;
        int coefficient;
        double cur, max;
        const char* what;
    } cases[] = {
        {blood, 1000, 50 + b, a + b, "factor 1: the table's sum"},
        {blood, 1500, 50 + b, (a + b) * 1.5, "the current hit points stay the server's"},
        {"", 1500, 0, 0, "no fighters"},
        {",9002_10,,77777_40,9003", 1000, 10, a, "empty pieces, an unknown npc and a piece without hit points"},
    };
    for (const auto& c : cases) {
        // The coefficient counts in thousandths: 1500 multiplies the full sum by 1.5 and leaves
        // the current sum alone. In the last case 9003 has no "_hp" part and so adds to neither
        // sum, which leaves 10 of a.
        const auto hp = guild_boss::bossHp(c.blood, c.coefficient);
        EXPECT_DOUBLE_EQ(hp.curHp, c.cur) << c.what;
        EXPECT_DOUBLE_EQ(hp.maxHp, c.max) << c.what;
    }
}

TEST_F(GuildBossManagerTest, TheMainReplyStoresTheStateAndBossesWithoutOpeningAScreen) {
    s2c::GuildBossInfo info;
    info.status = 3, info.stage = 2, info.openTime = 100;
    s2c::GuildBossNpcInfo mainBoss;
    // The current hit points are sent as the unscaled table value, so they fall short of the
    // maximum once the stage's coefficient is applied.
    mainBoss.npcId = 9001, mainBoss.currentBlood = "9001_" + full(9001);
    deliver(s2c::GUILD_BOSS_RESPONSE{info, 55, std::vector<s2c::GuildBossNpcInfo>{mainBoss}});
    EXPECT_EQ(mainInfos, 1);
    EXPECT_EQ(boss->getActivityState(), 3);
    EXPECT_EQ(boss->getMianInfo().battleTime, 55) << "the reply's own field is kept in the record";
    const auto* record = boss->getBossInfoByType(GuildBossManager::BossType_1);
    ASSERT_TRUE(record);
    const double coefficient = guild_boss::GuildBossStageData().objectByID(2)->main_coefficient * 0.001;
    EXPECT_DOUBLE_EQ(record->maxHp, guild_boss::npcFullHp(9001).value() * coefficient);
    // Holds only while the coefficient of stage 2 is above 1000; a table change to 1000 would make
    // both values equal and fail here.
    EXPECT_LT(record->curHp, record->maxHp);
    // A boss the reply does not name has no record, so callers must check the pointer before
    // reading it.
    EXPECT_FALSE(boss->getBossInfoByType(GuildBossManager::BossType_2));

    info.stage = 99;  // no stage row: the bosses keep no hit points and are drawn full
    deliver(s2c::GUILD_BOSS_RESPONSE{info, std::nullopt, std::vector<s2c::GuildBossNpcInfo>{mainBoss}});
    EXPECT_EQ(boss->getBossInfoByType(GuildBossManager::BossType_1)->maxHp, 0);
    // The second reply carries no battle time, and the 55 of the first must not survive it.
    EXPECT_EQ(boss->getMianInfo().battleTime, 0);
}

TEST_F(GuildBossManagerTest, HelperListsAreFiledByBossTypeAndAChangeReplacesOnlyItsBoss) {
    // Bosses 9001 and 9004 are of types 1 and 2, while 12345 is no boss, so helper 4 lands in no
    // list.
    deliver(s2c::GUILD_BOSS_HELP_LIST_RESPONSE{
        std::vector<s2c::GuildBossHelper>{helper(1, 9001), helper(2, 9004), helper(3, 9001), helper(4, 12345)}});
    EXPECT_EQ(helpersOf(1), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(helpersOf(2), (std::vector<std::int64_t>{2}));
    EXPECT_TRUE(helpersOf(3).empty()) << "a helper of no boss row is skipped";

    // Two changes in flight: each answer takes the boss type of its own request, in sending order.
    boss->addOrCutBossHelp({5, 9004, 1});
    boss->addOrCutBossHelp({3, 9001, 2});
    // Both requests leave at once; the second does not wait for the first answer, which is why the
    // manager has to remember their order.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c2s::GUILD_BOSS_HELP_REQUEST::code), 2);
    deliver(s2c::GUILD_BOSS_HELP_RESPONSE{std::vector<s2c::GuildBossHelper>{helper(2, 9004), helper(5, 9004)}});
    // An empty answer names no boss, so its type can only come from the request still waiting, the
    // one for 9001. Matched the other way round, it would wipe type 2 and leave helpers 1 and 3 in
    // place.
    deliver(s2c::GUILD_BOSS_HELP_RESPONSE{});
    EXPECT_TRUE(helpersOf(1).empty()) << "an answer without helpers empties its boss";
    EXPECT_EQ(helpersOf(2), (std::vector<std::int64_t>{2, 5}));

    // Unlike a change reply, the full list replaces the helpers of all four types, so an empty one
    // clears them all.
    deliver(s2c::GUILD_BOSS_HELP_LIST_RESPONSE{});
    for (int type = 1; type <= 4; ++type) EXPECT_TRUE(helpersOf(type).empty());
}

TEST_F(GuildBossManagerTest, TheRedPointIsALeadersOrDeputysInTheTriggeredStateAndARestartForgetsTheAccount) {
    struct Case {
        int post, state;
        // Post and state must both fit: posts 1 and 2 light the point, but only in state 2. The
        // state 0, 1 and 3 rows use a post that would otherwise pass, and the post 3 row a state
        // that would.
        bool red;
    } cases[] = {{1, 2, true}, {2, 2, true}, {3, 2, false}, {1, 0, false}, {2, 3, false}, {1, 1, false}};
    for (const auto& c : cases) {
        post(c.post);
        deliver(s2c::GUILD_BOSS_STATUS{c.state});
        EXPECT_EQ(boss->checkRedPoint(), c.red) << "post " << c.post << ", state " << c.state;
    }

    // The loop ended in state 1, where the point is dark anyway; post 1 with state 2 would light
    // it, so the check after the restart proves something.
    post(1);
    deliver(s2c::GUILD_BOSS_STATUS{2});
    deliver(s2c::GUILD_BOSS_HELP_LIST_RESPONSE{std::vector<s2c::GuildBossHelper>{helper(1, 9006)}});
    boss->restart();
    EXPECT_FALSE(boss->checkRedPoint());
    EXPECT_EQ(boss->getActivityState(), 0);
    for (int type = 1; type <= 4; ++type) EXPECT_TRUE(helpersOf(type).empty());
    EXPECT_EQ(boss->getRankSize(GuildBossManager::RankType_1), 0);
    EXPECT_EQ(boss->getRankSize(GuildBossManager::RankType_2), 0);
    EXPECT_FALSE(boss->getHurtRank().myPlayerId);
}

TEST_F(GuildBossManagerTest, TheBuffBonusReadsAsTheNumberItMeans) {
    guild_boss::GuildBossBuffRow buff;
    struct Case {
        std::string attribute;
        int dieCount;
        // The number after the underscore is a factor in thousandths, and its excess over 1000 is
        // paid once per defeat: 1050 gives 5 percent, times 2 is 10. With "1_1100|2_5" the first
        // pair alone counts, 10 times 3 being 30, and 1099 keeps its decimal as 9.9.
        std::string text;
    } cases[] = {
        {"1_1050", 2, "10"}, {"1_1100|2_5", 3, "30"}, {"1_1099", 1, "9.9"}, {"1_1050", 0, "0"}, {"", 2, "-200"}};
    for (const auto& c : cases) {
        buff.attribute = c.attribute;
        EXPECT_EQ(guild_boss::bonusText(guild_boss::buffBonus(buff, c.dieCount)), c.text) << c.attribute;
    }
}

}  // namespace
}  // namespace nf::test
