#pragma once
// What the town reads of the player: one place, so that the screen's code reads as the game's rules.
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

}  // namespace nf::town::player
