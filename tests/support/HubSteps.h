#pragma once
// The activity hub as journeys reach it: from the town's button, the column of tiles dragged until an entry's tile is
// in reach, and the tile tapped, so that its page shows beside the column.
#include <string>

#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "support/JourneyPlayer.h"

namespace nf::test {

/// Opens the activity hub from the town's button and chooses the entry's tile; the hub, or null when the hub or the
/// entry's page did not come.
inline hubs::HubLayer* openActivityEntry(JourneyPlayer& player, int entryId) {
    constexpr int kNet = 3000;
    if (!player.tap("pvpBtn") || !player.waitFor("ActivityLayer", kNet)) return nullptr;
    player.settle();
    auto* hub = dynamic_cast<hubs::HubLayer*>(player.top());
    const auto place = player.game().get<hubs::ActivityManager>().getIndexById(entryId);
    if (!hub || !place) return nullptr;
    if (hub->paneEntryId() == entryId) return hub;
    const std::string tile = "ActivityLayer_" + std::to_string(*place) + ".tile";
    auto* column = player.find("tableViewLen_" + std::to_string(hub->tileCount()));
    if (!column) return nullptr;
    const auto middle = column->convertToWorldSpace({column->getSize().width / 2, column->getSize().height / 2});
    const float step = column->getSize().height / 3;
    // The column starts at its first tile: a later one comes into reach as the column is dragged up.
    for (int drag = 0; drag < 12; ++drag) {
        if (auto* t = player.find(tile); t && !player.whyNotTappable(*t)) break;
        player.drag(middle, {middle.x, middle.y + step});
        player.settle();
    }
    if (!player.tap(tile)) return nullptr;
    player.settle();
    return hub->paneEntryId() == entryId ? hub : nullptr;
}

}  // namespace nf::test
