/*
 * Builds a cart message from a flat defender list by scanning the list once for each part type
 * from 1 to 4. A part nobody defends is still sent, with an empty player list, and defenders keep
 * their list order within a part.
 */
#pragma once
// A guild's cart as the escort's messages carry it: four parts, each with the defenders placed at it.
#include <cstdint>
#include <string>
#include <vector>

#include "messages/escort.h"

namespace nf::test {

struct Defender {
    // Matched against types 1 to 4; a defender with 5 here lands in no part.
    int part = 1;
    std::int64_t playerId = 0;
    std::string name;
    int role = 1;
    std::int64_t power = 0;
};

inline s2c::EscortCart escortCart(std::int64_t guildId, int quality, const std::vector<Defender>& defenders) {
    s2c::EscortCart cart;
    cart.guildId = guildId, cart.quality = quality;
    std::vector<s2c::EscortPart> parts;
    for (int type = 1; type <= 4; ++type) {
        s2c::EscortPart part;
        part.type = type, part.status = 0;
        std::vector<s2c::EscortPlayer> players;
        for (const auto& d : defenders)
            if (d.part == type) {
                s2c::EscortPlayer p;
                p.type = 0, p.playerId = d.playerId, p.playerName = d.name, p.useCoin = d.role, p.frameId = 1;
                p.power = d.power;
                players.push_back(p);
            }
        part.player = players;
        parts.push_back(part);
    }
    cart.partInfo = parts;
    return cart;
}

}  // namespace nf::test
