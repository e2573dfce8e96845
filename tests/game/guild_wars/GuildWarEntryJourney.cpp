// The guild wars' pages of the martial-world hub, reached from the town: the guild war's tile shows its page, whose
// button enters the war at its phase (the sign-up panel on the sign-up day) and refuses a player without a guild.
#include <gtest/gtest.h>

#include <string>

#include "Server.h"
#include "game/common/LoadingLayer.h"
#include "game/data/Texts.h"
#include "game/features/guild_wars/FightMainLayer.h"
#include "game/features/hubs/HubLayer.h"
#include "game/guild_wars/GuildWarJourneySupport.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

constexpr std::int64_t kThursdayNoon = 3 * 86400 + 12 * 3600;
constexpr int kFactionFightEntry = 11;

bool answered(JourneyPlayer& player) {
    const bool down = player.waitFor([&player] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                     "the loading veil lifts", 900);
    player.settle();
    return down;
}

/// The open hub's tiles from the top until the entry's page shows.
bool chooseEntry(JourneyPlayer& player, int entry) {
    auto* hub = dynamic_cast<hubs::HubLayer*>(player.top());
    if (!hub) return false;
    for (int place = 1; place <= hub->tileCount() && hub->paneEntryId() != entry; ++place) {
        if (!player.tap("ActivityLayer_" + std::to_string(place) + ".tile")) return false;
        player.settle();
    }
    return hub->paneEntryId() == entry && answered(player);
}

/// From the town: the martial-world hub on the entry's page.
bool openEntry(JourneyPlayer& player, int entry) {
    if (!player.tap("btn_wulin") || !player.waitFor("WulinLayer", 900)) return false;
    player.settle();
    return chooseEntry(player, entry);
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

}  // namespace
}  // namespace nf::test
