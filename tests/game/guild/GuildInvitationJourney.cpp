// Invitations into a guild as a guildless player meets them in the guild channel: two cast guilds invite, one is
// ignored and its buttons go, the other accepted and its guild loads; one that turns a day old while shown answers
// its tap with the time-out and loses its buttons, and drawn again it has none.
#include <gtest/gtest.h>

#include "Database.h"
#include "Server.h"
#include "game/common/BaseLayer.h"
#include "game/data/Texts.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::test::guild_invitation_journey {
namespace {

struct GuildInvitationJourney : ::testing::Test {
    GuildInvitationJourney()
        : player{{.start = JourneyOptions::Start::Game,
                  .prepare = [](server::Server& s) { addCharacter(s, "drifter", 30); }}} {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "drifter")); }

    /// The leaders of the first cast guilds of the player's server.
    std::vector<std::pair<std::int64_t, std::int64_t>> castGuilds(std::size_t count) {
        std::vector<std::pair<std::int64_t, std::int64_t>> out;
        auto& s = player.server();
        const int serverId = server::world::serverOf(accountOf(s, "drifter"));
        for (const auto& g : server::world::cast(s).guilds()) {
            if (g.server != serverId || out.size() == count) continue;
            for (const auto& m : server::world::membersOf(s.db(), g.id))
                if (m.post == server::world::Post::Leader) out.emplace_back(g.id, m.playerId);
        }
        return out;
    }
    void invite(std::int64_t leader) {
        ASSERT_TRUE(server::world::CastActs::run(player.server(), "guild.invite",
                                                 {.cast = leader, .target = accountOf(player.server(), "drifter")}));
    }
    std::vector<QKWidget*> shown(std::string_view name) {
        std::vector<QKWidget*> found;
        if (player.top()) shownWidgets(*player.top(), name, found);
        return found;
    }
    bool openGuildChannel() {
        the<chat::ChatManager>().openMainLayer(2);
        return player.waitFor("ChatMainLayer");
    }

    JourneyPlayer player;
};

TEST_F(GuildInvitationJourney, OneIsIgnoredAndTheOtherAcceptedLoadsItsGuild) {
    const auto guilds = castGuilds(2);
    ASSERT_EQ(guilds.size(), 2u);
    invite(guilds[0].second);
    invite(guilds[1].second);
    ASSERT_TRUE(openGuildChannel());
    ASSERT_TRUE(player.waitFor([&] { return shown("btn_ignore").size() == 2; }, "two invitations"));

    ASSERT_TRUE(player.tap(*shown("btn_ignore").front()));
    ASSERT_TRUE(player.waitFor([&] { return shown("btn_ignore").size() == 1; }, "the ignored one's buttons gone"));
    EXPECT_FALSE(the<guild::FactionManager>().isJoinFaction());

    ASSERT_TRUE(player.tap(*shown("btn_accept").front()));
    ASSERT_TRUE(player.waitFor([&] { return the<guild::FactionManager>().isJoinFaction(); }, "joined"));
    const std::int64_t joined = server::world::guildOf(player.server().db(), accountOf(player.server(), "drifter"));
    EXPECT_TRUE(joined == guilds[0].first || joined == guilds[1].first);
    ASSERT_TRUE(player.waitFor(
        [&] {
            return the<guild::FactionManager>().getFactionInfo().name ==
                   server::world::guild(player.server().db(), joined)->name;
        },
        "the guild's record"));
    EXPECT_EQ(the<guild::FactionManager>().getPostInFaction(), guild::FactionManager::Member);
}

TEST_F(GuildInvitationJourney, OneThatTurnsADayOldWhileShownTimesOutAndLosesItsButtons) {
    const auto guilds = castGuilds(1);
    ASSERT_EQ(guilds.size(), 1u);
    invite(guilds[0].second);
    // Ten seconds short of a day later, the next login asks the invitations again: this one is still good.
    ASSERT_TRUE(player.moveServerClockAndReLogin(86390));
    ASSERT_TRUE(openGuildChannel());
    ASSERT_TRUE(player.waitFor([&] { return shown("btn_accept").size() == 1; }, "the invitation"));
    player.wait(11);
    ASSERT_TRUE(player.tap(*shown("btn_accept").front()));
    EXPECT_TRUE(toastSays(player, data::text("publicMessageCell_time_out")));
    player.settle();
    EXPECT_TRUE(shown("btn_accept").empty());
    EXPECT_FALSE(the<guild::FactionManager>().isJoinFaction());

    player.back();
    player.settle();
    ASSERT_TRUE(openGuildChannel());
    player.settle();
    EXPECT_TRUE(shown("btn_accept").empty()) << "drawn later, it has none";
}

}  // namespace
}  // namespace nf::test::guild_invitation_journey
