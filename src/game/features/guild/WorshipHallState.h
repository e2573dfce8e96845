#pragma once
// What the worship hall remembers between its openings within a login: the guild's worship count and progress as
// the server last told them and as the player's own worships raised them, the last top-grade worshipper, and the
// request in flight. The guild's manager keeps it and clears it at logout with the rest of the guild.
#include <string>

namespace nf::guild {

struct WorshipHallState {
    int currWorshipCount = 0;
    int progressValue = 0;
    /// What the bars show now; below progressValue while they count up.
    int progressValueOld = 0;
    std::string lastPlayerName;
    int selectedDrink = 0;
    int selectedChest = 0;
};

}  // namespace nf::guild
