#pragma once
// What the bag's cells, panes and details share: a goods type's test and the kinds and types they tell apart.
#include "game/data/GameEnums.h"

namespace nf::bag {

/// Whether a goods type number is that type of item.
inline bool isItemType(int type, data::EnumGameItemType t) { return type == static_cast<int>(t); }

/// Kinds within a goods type: the soul that only gives experience, a martial book's piece, a key's piece.
inline constexpr int kExpSoulKind = 3;
inline constexpr int kBookPieceKind = 10;
inline constexpr int kKeyPieceKind = 25;
/// The goods type of a sweep ticket.
inline constexpr int kSweepTicket = 50;
/// A reward entry's type for goods.
inline constexpr int kGoods = 1;

}  // namespace nf::bag
