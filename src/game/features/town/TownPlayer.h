#pragma once
// What the town reads of the player: one place, so that the screen's code reads as the game's rules.
#include <optional>
#include <string>

#include "game/data/GameEnums.h"

namespace nf::town::player {

int level();
int vipLevel();
const std::string& name();
double power();
/// The server time in whole seconds.
double now();
double loginTime();
bool switchOn(data::ServerSwitchType type);
/// The campaign challenge counter as "left/max".
std::string staminaText();
/// A currency as the town writes it (above a million in ten-thousands).
std::string resourceText(data::EnumDropType kind);

/// The real-name state code from the settings, absent when the server sent none.
std::optional<int> antiCode();
/// Whether the real-name reward was taken (1), not taken (0), or unknown.
std::optional<int> realNameReward();
/// Seconds of play that the real-name data counts (0 without a state).
double playSeconds();
/// Reports a tap of a new player at level 5 to the server (the point number).
void reportAtLevelFive(int point);

}  // namespace nf::town::player
