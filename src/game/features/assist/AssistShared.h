#pragma once
// What the assist screens and managers share: the player's heroes, a profession's icon, the tag of a table cell's row
// and the names of a sliding panel's animations.
#include <string>
#include <string_view>

#include "framework/core/Game.h"
#include "game/model/CardRoleManager.h"

namespace nf::assist {

/// The player's heroes, null when the game has none loaded.
inline model::CardRoleManager* heroList() { return Game::current().find<model::CardRoleManager>(); }

/// The icon of a hero's profession, by its outline name.
inline std::string professionIcon(const std::string& outline) { return "ui_new/fight/zhiye_" + outline + ".png"; }

/// The tag of the row a table cell holds.
inline constexpr int kCellTag = 10086;

/// A sliding panel's animations: in, then out.
inline constexpr std::string_view kMoveIn = "Action0", kMoveOut = "Action1";

}  // namespace nf::assist
