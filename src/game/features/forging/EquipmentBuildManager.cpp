/*
 * Answers queries on manuals straight from the static forging table, keeping no state of its own,
 * and opens the forging home on the alert stack.
 */
#include "game/features/forging/EquipmentBuildManager.h"

#include "game/common/AlertManager.h"
#include "game/data/BaseDataManager.h"
#include "game/features/forging/BuildHomeLayer.h"

namespace nf::forging {

const ForgingTable& EquipmentBuildManager::forgingList() { return data::ForgingData(); }

const ForgingEntry* EquipmentBuildManager::forgingEntry(int itemId) { return forgingList().objectByID(itemId); }

// Scans the whole table; the pointers refer to its own rows, and an unknown slot gives an empty
// list.
std::vector<const ForgingEntry*> EquipmentBuildManager::entriesOfType(int type) {
    std::vector<const ForgingEntry*> entries;
    for (const ForgingEntry& entry : forgingList())
        if (entry.product_type == type) entries.push_back(&entry);
    return entries;
}

void EquipmentBuildManager::openBuildHome(BuildHomeRecord record) {
    auto& alerts = the<AlertManager>();
    // The layer is added first, then shown.
    alerts.addLayer(makeLayer<BuildHomeLayer>(record), LayerMode::BlockAndGray);
    alerts.show();
}

}  // namespace nf::forging
