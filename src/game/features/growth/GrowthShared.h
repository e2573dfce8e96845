#pragma once
// What the growth screens and managers share: the player's heroes, the popups' manager, a goods' name, the lines of
// attributes a card shows, and the numbers of the server's results and of the drop and item types they read.
#include <cstddef>
#include <optional>
#include <string>

#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/model/CardRoleManager.h"

namespace nf::growth {

/// The player's heroes, null when the game or its heroes are not there.
inline model::CardRoleManager* heroList() {
    return Game::exists() ? Game::current().find<model::CardRoleManager>() : nullptr;
}

inline AlertManager& alerts() { return the<AlertManager>(); }

/// A goods' name, empty for an unknown id.
inline std::string itemName(int itemId) {
    const auto* row = data::ItemData().objectByID(itemId);
    return row ? row->name : std::string();
}

/// The attribute lines of a card's panel.
inline constexpr std::size_t kAttributeLines = 2;

/// A reply's result code for success.
inline constexpr int kSucceeded = 0;
inline bool succeeded(const std::optional<int>& result) { return result.value_or(-1) == kSucceeded; }

inline constexpr int kGoods = static_cast<int>(data::EnumDropType::GOODS);
inline constexpr int kSkyBookType = static_cast<int>(data::EnumGameItemType::SkyBook);
inline constexpr int kGemType = static_cast<int>(data::EnumGameItemType::Gem);
inline constexpr double kPercent = 100;

}  // namespace nf::growth
