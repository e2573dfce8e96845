#pragma once
// What the escort's screens share: the race's manager, the player's own guild, the cart's parts, the rank tabs, and
// the heroes whose heads stand in for a missing one.
#include <cstdint>
#include <string_view>

#include "framework/core/Game.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/guild/FactionManager.h"

namespace nf::escort {

inline BiaoCheManager& race() { return the<BiaoCheManager>(); }
/// The player's guild, 0 outside one.
inline std::int64_t ownGuild() { return the<guild::FactionManager>().getPersonalInfo().guildId.value_or(0); }

/// A cart's parts, numbered 1 to kParts.
inline constexpr int kParts = 4;
/// The z order of the effects drawn over a cart.
inline constexpr int kEffectZ = 100;
/// The rank lists' tab buttons, in tab order.
inline constexpr std::string_view kTabButtons[] = {"btn_hdph", "btn_jpph", "btn_cdbp"};
/// The hero shown for a player with no head hero: in a rank or part row, and in a guild member's row.
inline constexpr int kFallbackRole = 77;
inline constexpr int kDefaultRole = 1;
/// The information popup's kind for a guild member.
inline constexpr int kGuildMemberInfo = 3;

}  // namespace nf::escort
