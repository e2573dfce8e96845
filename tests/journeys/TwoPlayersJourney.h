#pragma once
// The game played by two: two new players on one stand-in, the first in the real client by taps, the second through a
// protocol client as a second window would be. Each step checks what the other player sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Database.h"
#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaPlayerListLayer.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/guild/FactinoBaseLayer.h"
#include "game/features/guild/FactionManager.h"
#include "host/Input.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "tournaments/Ladder.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::test {

struct TwoPlayersJourney : ::testing::Test {
    static constexpr int kLevel = 30;

    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "first"));
        me = player.account("first")->id;
        auto& db = player.server().db();
        // Enough ingots to found a guild, mail it and worship.
        db.exec("UPDATE resources SET amount = 2000 WHERE account = ? AND kind = 4", {me});
        // The first's heroes outclass the second's, so that the first's fights are won.
        db.exec("UPDATE heroes SET level = 150, star = 5 WHERE account = ?", {me});
        player.climbTo(me, kLevel);
        ASSERT_TRUE(player.reLogin());
        ASSERT_TRUE(settleOn(player, "MenuLayer"));
        // The second window comes in once the first's re-login (which drops every connection) is done.
        ASSERT_TRUE(second.logIn("苏晚")) << "the second window's new character";
        db.exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{kLevel}, second.playerId()});
    }
    chat::ChatManager& chat() { return player.game().get<chat::ChatManager>(); }
    friends::FriendManager& friendList() { return player.game().get<friends::FriendManager>(); }
    guild::FactionManager& guilds() { return player.game().get<guild::FactionManager>(); }
    guild::FactinoBaseLayer* hall() {
        return dynamic_cast<guild::FactinoBaseLayer*>(
            player.game().get<AlertManager>().getLayerByName(guild::FactinoBaseLayer::kPath));
    }
    /// The town's second page of buttons, where the friends and the guild are.
    void secondPage() {
        if (auto* b = player.find("btn_friends"); b && !player.whyNotTappable(*b)) return;
        ASSERT_TRUE(player.tap("btn_change"));
        player.wait(1);
    }
    /// Back key presses until the town is on top again.
    void backToTown() {
        for (int i = 0; i < 6 && player.topName() != "MenuLayer"; ++i) {
            player.back();
            player.settle();
        }
        ASSERT_EQ(player.topName(), "MenuLayer");
    }
    arena::ArenaManager& arena() { return player.game().get<arena::ArenaManager>(); }
    arena::ArenaPlayerListLayer* arenaScreen() {
        return dynamic_cast<arena::ArenaPlayerListLayer*>(
            player.game().get<AlertManager>().getLayerByName(arena::ArenaPlayerListLayer::kPath));
    }
    chat::NotifyManager& mail() { return player.game().get<chat::NotifyManager>(); }
    /// From the town's button through the hub to the arena, its five slots filled.
    bool openArena() {
        if (!player.tap("pvpBtn") || !settleOn(player, "ActivityLayer")) return false;
        if (!player.tap("btn_go") || !player.waitFor("ArenaPlayerListLayer", kNet)) return false;
        const bool listed =
            player.waitFor([&] { return arenaScreen() && arenaScreen()->slotPlayer(2) != 0; }, "the slots", kNet);
        player.settle();
        return listed;
    }
    /// Every reply waited for has come: the loading veil is down.
    void answered() {
        ASSERT_TRUE(player.waitFor([&] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                   "the replies", kNet));
        player.settle();
    }
    /// A building of the guild's home map: the map dragged until it is in reach, then tapped.
    bool tapBuilding(const std::string& name) {
        for (int drag = 0; drag < 8; ++drag) {
            if (auto* b = player.find(name); b && !player.whyNotTappable(*b)) return player.tap(*b);
            if (drag < 4)
                player.drag({1000, 300}, {600, 300});
            else
                player.drag({200, 300}, {600, 300});
        }
        return player.tap(name);
    }
    /// The guild of the two, the first leading it and the second a member: founded and joined on the stand-in.
    std::int64_t guildOfBoth(int level) {
        auto& server = player.server();
        const auto guildId = *server::world::foundGuild(server, me, "同心盟", "2_3_5_1");
        auto g = *server::world::guild(server.db(), guildId);
        g.level = level;
        server::world::saveGuild(server.db(), g);
        server::world::join(server, guildId, second.playerId());
        return guildId;
    }
    /// The first logs in again (after a change made on the stand-in), and the second window after him when the
    /// re-login dropped it.
    void bothLogInAgain() {
        ASSERT_TRUE(player.reLogin());
        ASSERT_TRUE(settleOn(player, "MenuLayer"));
        if (!server::world::online(player.server(), second.playerId())) {
            ASSERT_TRUE(second.logIn()) << "the second window logs in again after the drop";
        }
    }
    /// The second heads the power board, so he is a star hero, and stands at grade 6 of the ladder.
    void secondWearsBadges() {
        auto& server = player.server();
        server::world::feedRanking(server.db(), server::world::kPowerBoard, second.playerId(), 1e12);
        server::ladder::setStanding(server, second.playerId(), 6, 0, 0);
    }
    /// Whether a popup's or a row's name line wears both badges, the star hero's and the ladder's.
    static bool wearsBadges(const QKWidget* nameLine) {
        if (!nameLine) return false;
        const auto* star = nameLine->getChildByName("badge_starHero");
        const auto* ladder = nameLine->getChildByName("badge_ladder");
        return star && star->isVisible() && ladder && ladder->isVisible();
    }
    void typeInto(const char* field, const char* text) {
        ASSERT_TRUE(player.tap(field));
        player.type(text);
        player.press(host::KeyCode::Enter);
        player.frames(3);
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    OtherPlayer second{player.server(), "second", [this] { player.frame(); }};
    std::int64_t me = 0;
};

}  // namespace nf::test
