#pragma once
// Equipment forging: a forging manual (goods) forges one piece of equipment from a forging level on. The manuals and
// what they make are the static table ForgingData; the forging home screen lists them by equipment slot.
#include <vector>

#include "game/data/ForgingTable.h"

namespace nf::forging {

/// A forging manual by its goods id: the level it needs, the equipment it makes and that equipment's slot.
using ForgingEntry = data::ForgingRow;
using ForgingTable = data::ForgingTable;

/// What the forging home screen opens at: the player's forging level and the slot shown.
struct BuildHomeRecord {
    int level = 0;
    int type = 0;
};

class EquipmentBuildManager {
public:
    /// The forging manuals, keyed by goods id, in table order.
    static const ForgingTable& forgingList();
    /// The manual of a goods id; null when the goods forge nothing.
    static const ForgingEntry* forgingEntry(int itemId);
    /// The manuals that forge equipment of a slot, in table order.
    static std::vector<const ForgingEntry*> entriesOfType(int type);
    /// Opens the forging home screen at a level and slot.
    static void openBuildHome(BuildHomeRecord record);
};

}  // namespace nf::forging
