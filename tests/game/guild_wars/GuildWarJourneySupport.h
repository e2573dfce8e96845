#pragma once
// What the guild wars' and the escort race's journeys do alike: on the stand-in, a guild the account founds, of a
// prosperity that places it where the journey needs it, with three cast players of the server as members and the
// account in the post asked for; in the client, the martial-world hub opened from the town on one entry's page.
#include <algorithm>
#include <cstdint>
#include <string>

#include "Server.h"
#include "game/common/LoadingLayer.h"
#include "game/features/guild_wars/FactionRecordNew.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "world/Cast.h"
#include "world/SharedState.h"

namespace nf::test {

inline std::int64_t accountOf(server::Server& s, const std::string& account) {
    return s.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {account}).value_or(0);
}

inline std::int64_t foundWarGuild(server::Server& s, const std::string& account, server::world::Post post,
                                  std::int64_t prosperity) {
    addCharacter(s, account, 40);
    const auto guildId = server::world::foundGuild(s, accountOf(s, account), "铁衣门", "2_3_5_1").value();
    auto g = *server::world::guild(s.db(), guildId);
    g.prosperity = prosperity;
    server::world::saveGuild(s.db(), g);
    for (int row = 1; row <= 3; ++row) {
        const auto id = server::world::cast(s).players().at(std::size_t(row - 1)).playerId;
        server::world::leave(s.db(), id);
        server::world::join(s, guildId, id);
    }
    if (post != server::world::Post::Leader) server::world::setPost(s.db(), guildId, accountOf(s, account), post);
    return guildId;
}

/// The fight panel of the record's row that shows fight n (from 1) of its line.
inline QKWidget* fightRow(guild_wars::FactionRecordNew& record, int n) {
    auto* item = record.list().itemAt(n == 1 ? 0 : n);
    return item ? guild_wars::inside(*item, n == 1 ? "panel_jingying" : "panel_putong") : nullptr;
}

/// The open martial-world hub's tile of the entry, brought into reach and tapped once (a tap on the chosen tile
/// enters its entry); then the page's own requests answered.
inline bool chooseEntry(JourneyPlayer& player, int entry) {
    auto* hub = dynamic_cast<hubs::HubLayer*>(player.top());
    const auto place = player.game().get<hubs::WulinManager>().getIndexById(entry);
    if (!hub || !place) return false;
    if (hub->paneEntryId() != entry) {
        if (!tapHubTile(player, *place)) return false;
        player.waitFor([&] { return hub->paneEntryId() == entry; }, "the entry's page", 120);
    }
    if (hub->paneEntryId() != entry) return false;
    const bool down = player.waitFor([&player] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                     "the loading veil lifts", 900);
    player.settle();
    return down;
}

/// From the town: the martial-world hub on the entry's page.
inline bool openEntry(JourneyPlayer& player, int entry) {
    if (!player.tap("btn_wulin") || !player.waitFor("WulinLayer", 900)) return false;
    player.settle();
    return chooseEntry(player, entry);
}

}  // namespace nf::test
