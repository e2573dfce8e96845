#pragma once
// What the guild's screens share: the guild's manager, the player's standing in the guild, refusals, and the numbers
// of the drop types, tabs and ranks they draw.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/common/ToastMessage.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/MainPlayer.h"

namespace nf::guild {

inline FactionManager& guilds() { return the<FactionManager>(); }

inline void toastKey(std::string_view key) { toastMessage(data::text(key)); }

/// Whether the guild shown is the player's own.
inline bool isSelf() { return guilds().getCurrIdentity() == "self"; }
/// Whether the player leads the guild or deputises it.
inline bool manages() {
    const int post = guilds().getPostInFaction();
    return post == FactionManager::Leader || post == FactionManager::DeputyLeader;
}
/// The player may not do that: says so and has the guild's screens redrawn.
inline void refused() {
    toastMessage(data::text("common_no_power"));
    the<Director>().dispatch(FactionManager::refreshWindow);
}

/// Seconds from the server's time to a moment given in milliseconds.
inline int secondsUntil(std::int64_t operateTimeMs) {
    return int(operateTimeMs / 1000 - std::int64_t(the<model::MainPlayer>().getNowtime()));
}

inline constexpr float kVipBadgeScale = 0.8f;

/// Drop types: goods, a hero's soul; and the money type of coins.
inline constexpr int kGoods = int(data::EnumDropType::GOODS);
inline constexpr int kSoul = 7;
inline constexpr int kCoinType = 3;

/// The places of a rank list shown with a medal.
inline constexpr int kMedals = 3;

/// A red packet kind's panel, and the packets' type given by activities.
inline std::string panelOf(int kind) { return "panel_kind" + std::to_string(kind); }
inline constexpr int kActivityType = 1;

}  // namespace nf::guild
