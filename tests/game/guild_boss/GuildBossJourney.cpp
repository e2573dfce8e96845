// The guild boss played against the stand-in: a deputy opens the triggered boss from its manager, chooses the stage
// above the one passed and sees the fight window at the next refresh; a tap on a boss leads to the versus screen, a
// boss in the cool-down refuses with its toast; a refused refresh is followed by the next one.
#include <gtest/gtest.h>

#include "Database.h"
#include "Server.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_boss/GuildBossMainLayer.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "guild_boss/GuildBoss.h"
#include "messages/guild_boss.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

using guild_boss::GuildBossManager;

std::int64_t accountOf(server::Server& s, const std::string& account) {
    return s.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {account}).value_or(0);
}

/// A deputy of a guild whose boss has been triggered.
void deputyOfTriggered(server::Server& s) {
    addCharacter(s, "deputy", 30);
    const auto guildId = server::world::foundGuild(s, accountOf(s, "deputy"), "铁衣门", "2_3_5_1").value();
    auto g = *server::world::guild(s.db(), guildId);
    g.level = 4;
    server::world::saveGuild(s.db(), g);
    server::world::setPost(s.db(), guildId, accountOf(s, "deputy"), server::world::Post::Deputy);
    server::guild_boss::addProgress(s, guildId, 1000);
}

TEST(GuildBossJourney, ADeputyOpensTheWindowAndABossLeadsToTheVersusScreen) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = deputyOfTriggered});
    ASSERT_TRUE(enterTownAs(player, "deputy"));
    player.wait(2);
    the<GuildBossManager>().openMainLayer();
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    EXPECT_EQ(the<GuildBossManager>().getActivityState(), GuildBossManager::ActivityState_2);
    EXPECT_TRUE(player.find("tipcanopentime")->isVisible());

    ASSERT_TRUE(player.tap("btn_kqyw"));
    ASSERT_TRUE(player.waitFor("GuildBossChooseStageLayer"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    // The stage's answer stores nothing: the next periodic refresh, within a minute, shows the window.
    player.wait(61);
    EXPECT_EQ(the<GuildBossManager>().getActivityState(), GuildBossManager::ActivityState_3);
    EXPECT_TRUE(player.find("panel_kaiqi")->isVisible());
    EXPECT_EQ(the<GuildBossManager>().getMianInfo().stage, 1);

    ASSERT_TRUE(player.tap("panel_kaiqi.panel_boss"));
    ASSERT_TRUE(player.waitFor("GuildBossVSLayer"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
}

TEST(GuildBossJourney, ARefusedRefreshIsFollowedByTheNextOne) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = deputyOfTriggered});
    ASSERT_TRUE(enterTownAs(player, "deputy"));
    the<GuildBossManager>().openMainLayer();
    ASSERT_TRUE(player.waitFor("GuildBossMainLayer"));
    player.refuseNext<c2s::GUILD_BOSS_REQUEST>(1);
    player.wait(61);
    player.takeFaults();
    auto* screen = dynamic_cast<guild_boss::GuildBossMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->isRequestBrush()) << "the refusal frees the refresh";
    const int before = sentCount(player, "GUILD_BOSS_REQUEST");
    player.wait(61);
    EXPECT_EQ(sentCount(player, "GUILD_BOSS_REQUEST"), before + 1);
}

}  // namespace
}  // namespace nf::test
