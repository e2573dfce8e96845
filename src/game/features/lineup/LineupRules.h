#pragma once
// The rules the line-up editors share: what a full line-up tells the player, and where a tap on a hero leads.
#include <optional>
#include <string>

#include "game/model/HeroIds.h"

namespace nf::kit {
struct LineupDrop;
}

namespace nf::lineup {

/// The capacity at which a full line-up counts as final.
inline constexpr int kFinalCapacity = 5;
/// The function whose open level opens line-up place n is this plus n.
inline constexpr int kPlaceFunction = 700;

/// What a drop onto an empty cell of a full line-up says: final at capacity 5, else the level at which the next
/// place opens while the player is below it; nothing otherwise (or when that place has no row). The message names
/// the count the screen gives (a mode with a capacity of its own names that), else capacity + 1.
std::optional<std::string> fullLineupMessage(int capacity, int playerLevel, std::optional<int> count = std::nullopt);
/// Shows that message, if any.
void toastFullLineup(int capacity, std::optional<int> count = std::nullopt);

/// A drop on a versus screen's own cells, which edit the main line-up in place: a move or a swap between cells
/// (also back onto the same cell) plays the move sound and is sent; a drop anywhere else sends nothing.
void dropOnMainLineup(const kit::LineupDrop& drop);

/// A tap on a hero of an editor: the hero's detail screen.
void openHeroDetail(model::HeroGmId gmId);

}  // namespace nf::lineup
