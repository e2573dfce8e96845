#pragma once
// How the shop manager opens its screens; the screens' own files define these, so the manager knows no screen.
#include "game/data/GameEnums.h"
#include "game/features/mall/RandomStore.h"

namespace nf::mall {

/// The mall on a group and sub-button.
void openMallScreen(data::EnumMallType type, int subIndex);
/// The fixed-store purchase dialog of a catalogue row.
void openShoppingScreen(int rowId);
/// The purchase dialog of a random store's commodity.
void openRandomShoppingScreen(int storeType, const CommodityPtr& commodity);
/// The travelling merchant's offer.
void openYouFangScreen();

}  // namespace nf::mall
