/*
 * Turns treasure ids, map points and times into the names, icons and texts that the travel screens
 * share. Names and spots are looked up in the data tables, and what a table lacks is shown as its
 * bare number or point.
 */
#include "game/features/travel/TreasureLook.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/common/kit/RewardSlot.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TravelTables.h"
#include "widgets/QKWidget.h"

namespace nf::travel {

std::string treasureName(int treasureId) {
    const auto* row = data::ItemData().objectByID(treasureId);
    return row ? row->name : std::to_string(treasureId);
}

void showTreasure(QKWidget& cell, int treasureId) {
    // Emptied first, so that a cell drawn again holds one icon and not a pile of them.
    cell.removeAllChildren();
    const auto reward = data::getReward({int(data::EnumDropType::AdventurePrecious), treasureId, 1});
    if (auto slot = kit::RewardSlot::create(reward, kit::RewardSlot::Look::IconNum)) {
        cell.addChild(slot);
        // The slot shrinks to the cell.
        const auto size = slot->getSize(), room = cell.getSize();
        // The 1.0 keeps a small slot from being enlarged. A slot of 120 x 100 in a cell of 60 x 80
        // gets min(1, 0.5, 0.8) = 0.5. A slot without a size is left unscaled, which avoids a
        // division by zero.
        if (size.width > 0 && size.height > 0)
            slot->setScale(std::min({1.0f, room.width / size.width, room.height / size.height}));
        kit::RewardSlot::centreIn(*slot, cell);
    }
}

std::string spotName(int x, int y) {
    // The number is the row's place in the table, counted from 1: a point found in the third row
    // is spot 3. Reordering the table therefore renames the spots.
    int spot = 0;
    for (const auto& row : data::AdventurePreciousPositionData()) {
        ++spot;
        if (row.x == x && row.y == y)
            return data::stringUtils::format(data::text("youli_spot_name"), spot).value_or("");
    }
    return fmt::format("({},{})", x, y);
}

std::string timeText(long long ms) { return data::GetCorrectDate("%Y-%m-%d %H:%M", double(ms) / data::kMsPerSecond); }

}  // namespace nf::travel
