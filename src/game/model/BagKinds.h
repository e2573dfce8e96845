#pragma once
// What the bag's units share of the item table's numbers: an item type as the table writes it, and the kind of a
// secret key's fragment.
#include "game/data/GameEnums.h"

namespace nf::model {

/// The item kind of a secret key's fragment.
inline constexpr int kKeyPieceKind = 25;

/// An item type as the item table writes it.
constexpr int typeOf(data::EnumGameItemType type) { return static_cast<int>(type); }

}  // namespace nf::model
