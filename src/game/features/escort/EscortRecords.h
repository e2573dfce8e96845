#pragma once
// The escort race's records as the manager keeps them: a cart, its four parts with their defenders and attackers,
// and the line-up health of a player at a part.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages/escort.h"

namespace nf::escort {

using PlayerRecord = s2c::EscortPlayer;

/// A cart's part, its players split into the defenders (type 0) and the attackers.
struct PartRecord {
    int type = 0;    // 1 armour, 2 flag, 3 wheel, 4 carriage
    int status = 0;  // 0 intact, 1 broken
    std::int64_t lastResTime = 0;
    std::vector<PlayerRecord> defensePlayer, attackPlayer, diePlayer;
};

struct CartRecord {
    std::int64_t guildId = 0;
    double score = 0;
    int quality = 1;
    std::vector<PartRecord> partInfo;
    std::string serverName, bannerId;
};

/// A line-up's remaining health in percent from its pieces "index_current_maximum" joined by ";": an empty text is
/// untouched (100), an absent one or "0" has none (0); a piece without both numbers is left out.
int healthPercent(const std::optional<std::string>& formationBlood);
/// The same, unrounded, as the part screen's bars show it.
double healthShare(const std::optional<std::string>& formationBlood);
/// Whether a line-up has fallen: every whole piece at no current health (an empty text is untouched, standing).
bool hasFallen(const std::optional<std::string>& formationBlood);

/// The head icon of a player's role, role 77 standing in for one without a row; empty when neither has one.
std::string roleIcon(int role);
/// The head picture of a player's role, with the same stand-in.
std::string roleHead(int role);

/// Splits each part's players into defenders and attackers.
CartRecord cartOf(const s2c::EscortCart& cart);

}  // namespace nf::escort
