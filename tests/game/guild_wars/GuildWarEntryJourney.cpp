// The guild wars' pages of the martial-world hub, reached from the town: the guild war's tile shows its page, whose
// button enters the war at its phase (the sign-up panel on the sign-up day) and refuses a player without a guild.
// Before the war opens on the server the page shows its three conditions and no button, and later last week's
// winner; the escort race's page holds a player under its level; each war's reward table opens from its screens.
#include <gtest/gtest.h>

#include <string>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_wars/CrossFightRewardLayer.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/FactionFightReward.h"
#include "game/features/guild_wars/FightMainLayer.h"
#include "game/guild_wars/GuildWarJourneySupport.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKImage.h"

namespace nf::test::guild_war_entry_journey {
namespace {

constexpr std::int64_t kThursdayNoon = 3 * 86400 + 12 * 3600;
constexpr int kFactionFightEntry = 11, kEscortEntry = 13;

bool answered(JourneyPlayer& player) {
    const bool down = player.waitFor([&player] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                     "the loading veil lifts", 900);
    player.settle();
    return down;
}

/// Back from the top screens to the town.
bool toTown(JourneyPlayer& player) {
    auto& alerts = player.game().get<AlertManager>();
    for (int i = 0; i < 6 && alerts.getTopLayer(); ++i) {
        player.back();
        player.settle();
    }
    return !alerts.getTopLayer();
}

TEST(GuildWarEntryJourney, TheHubsPageEntersTheWarAtItsPhase) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              foundWarGuild(s, "warentry", server::world::Post::Leader, 500000);
                          }});
    ASSERT_TRUE(enterTownAs(player, "warentry"));
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kThursdayNoon));
    ASSERT_TRUE(openEntry(player, kFactionFightEntry));
    EXPECT_TRUE(player.find("btn_baoming")->isVisible()) << "the war is open on the server";
    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(player.waitFor("FightMainLayer", 900));
    ASSERT_TRUE(answered(player));
    auto* home = dynamic_cast<guild_wars::FightMainLayer*>(player.top());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->currLayerIndex(), 2);
}

TEST(GuildWarEntryJourney, WithoutAGuildThePageSaysToJoinOne) {
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "loner", 40); }});
    ASSERT_TRUE(enterTownAs(player, "loner"));
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kThursdayNoon));
    ASSERT_TRUE(openEntry(player, kFactionFightEntry));
    ASSERT_TRUE(player.tap("btn_baoming"));
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("FactionFightManager_join_before")));
    EXPECT_EQ(player.top()->className(), "WulinLayer");
    EXPECT_EQ(sentCount(player, "QUERY_RANKING_BASE_INFO"), 0);
}

TEST(GuildWarEntryJourney, ThePagesShowTheConditionsTheWinnerAndTheLevelAndTheRewardsOpen) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              foundWarGuild(s, "warpanels", server::world::Post::Leader, 500000);
                          }});
    ASSERT_TRUE(enterTownAs(player, "warpanels"));
    // Saturday: the war has not opened this week.
    ASSERT_TRUE(openEntry(player, kFactionFightEntry));
    EXPECT_TRUE(player.find("img_kaiqi1")->isVisible()) << "the three conditions";
    EXPECT_FALSE(player.find("btn_baoming")->isVisible());

    // The escort race's page: the tap on its tile only shows the page; the page's own button then tells a player
    // of level 40 the race's level.
    const std::string levelText = data::stringUtils::format(data::text("BiaoCheBaoOpen_txt"), 44).value_or("?");
    ASSERT_TRUE(chooseEntry(player, kEscortEntry));
    EXPECT_EQ(player.top()->className(), "WulinLayer");
    EXPECT_EQ(toastsSaying(player, levelText), 0) << "the tile's tap reached the page's button";
    ASSERT_TRUE(player.tap("btn_baoming"));
    player.settle();
    EXPECT_EQ(toastsSaying(player, levelText), 1);
    EXPECT_EQ(player.top()->className(), "WulinLayer");

    // On the sign-up day the page shows last week's winner with its banner, and the war's rewards open from its home.
    ASSERT_TRUE(toTown(player));
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kThursdayNoon));
    ASSERT_TRUE(openEntry(player, kFactionFightEntry));
    const auto& winner = player.game().get<guild_wars::FactionFightManager>().getWinnerInfo();
    ASSERT_NE(winner.guildId, 0);
    EXPECT_TRUE(player.find("panel_kaiqi")->isVisible());
    EXPECT_EQ(dynamic_cast<QKImage*>(player.find("panel_kaiqi.img_qizhi"))->getTexture(),
              guild::FactionManager::getGuildBannerBgPath(winner.bannerId));
    ASSERT_TRUE(player.tap("btn_baoming"));
    ASSERT_TRUE(player.waitFor("FightMainLayer", 900) && answered(player));
    ASSERT_TRUE(player.tap("btn_jiangli"));
    ASSERT_TRUE(player.waitFor("FactionFightReward"));
    auto* rewards = dynamic_cast<guild_wars::FactionFightReward*>(player.top());
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->list().count(), 5) << "places 1, 2, 3, 5 and 9";

    // The city battle's rewards, sideways, from its map.
    ASSERT_TRUE(toTown(player));
    ASSERT_TRUE(player.tap("btn_crossGuildBattle"));
    ASSERT_TRUE(player.waitFor("CrossFightMapLayer", 900) && answered(player));
    ASSERT_TRUE(player.tap("btn_reward"));
    ASSERT_TRUE(player.waitFor("CrossFightRewardLayer"));
    EXPECT_GT(dynamic_cast<guild_wars::CrossFightRewardLayer*>(player.top())->cellCount(), 0);
}

}  // namespace
}  // namespace nf::test::guild_war_entry_journey
