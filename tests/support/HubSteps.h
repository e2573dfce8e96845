#pragma once
// The hubs as journeys reach them: the column of tiles dragged, as a player would, until an entry's tile is in
// reach, and the tile tapped, so that its page shows beside the column. A hub opens with its chosen tile in sight,
// which may leave earlier tiles above the column's top as well as later ones below its foot.
#include <string>

#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "support/JourneyPlayer.h"

namespace nf::test {

/// The hub on top's tile at a place (from 1), brought into reach by dragging the column towards it a third of the
/// column at a time, then tapped once; false when the hub is not on top, the tile never comes into reach or the tap
/// does not land.
inline bool tapHubTile(JourneyPlayer& player, int place) {
    auto* hub = dynamic_cast<hubs::HubLayer*>(player.top());
    if (!hub || place < 1 || place > hub->tileCount()) return false;
    auto* column = player.find("tableViewLen_" + std::to_string(hub->tileCount()));
    if (!column) return false;
    const auto tileName = [](int p) { return "ActivityLayer_" + std::to_string(p) + ".tile"; };
    const auto inReach = [&](int p) {
        auto* tile = player.find(tileName(p));
        return tile && !player.whyNotTappable(*tile);
    };
    const auto middle = column->convertToWorldSpace({column->getSize().width / 2, column->getSize().height / 2});
    const float step = column->getSize().height / 3;
    for (int drag = 0; drag < 12 && !inReach(place); ++drag) {
        // The first tile in reach says which way the wanted one lies: earlier ones come as the column is dragged
        // down, later ones as it is dragged up.
        int first = 0;
        for (int p = 1; p <= hub->tileCount() && first == 0; ++p)
            if (inReach(p)) first = p;
        const float along = first != 0 && place < first ? -step : step;
        player.drag(middle, {middle.x, middle.y + along});
        player.settle();
    }
    if (!player.tap(tileName(place))) return false;
    player.settle();
    return true;
}

/// Opens the activity hub from the town's button and chooses the entry's tile; the hub, or null when the hub or the
/// entry's page did not come.
inline hubs::HubLayer* openActivityEntry(JourneyPlayer& player, int entryId) {
    if (!player.tap("pvpBtn") || !player.waitFor("ActivityLayer", kNet)) return nullptr;
    player.settle();
    auto* hub = dynamic_cast<hubs::HubLayer*>(player.top());
    const auto place = player.game().get<hubs::ActivityManager>().getIndexById(entryId);
    if (!hub || !place) return nullptr;
    if (hub->paneEntryId() == entryId) return hub;
    if (!tapHubTile(player, *place)) return nullptr;
    return hub->paneEntryId() == entryId ? hub : nullptr;
}

}  // namespace nf::test
