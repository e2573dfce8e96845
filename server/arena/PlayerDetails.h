#pragma once
// Another player's details as every feature that shows a line-up of the world sends them (the ladder's challengers),
// and the badges a player's name wears wherever others see it (his chat lines, his friend row, his details).
#include <cstdint>
#include <optional>

#include "messages/arena.h"

namespace nf::server {
class Server;

/// The places of the power board whose holders are star heroes.
inline constexpr int kStarHeroPlaces = 50;

/// What a name wears after it: the player's star-hero place (0 below the star heroes) and his ladder grade (0 before
/// the ladder first saw him).
struct PlayerBadges {
    int starHeroRanking = 0, ladderGrade = 0;
};
PlayerBadges playerBadges(Server& server, std::int64_t playerId);

/// The details of a real or cast player; nothing for an id nobody has.
std::optional<s2c::OTHER_PLAYER_DETAILS> playerDetails(Server& server, std::int64_t playerId);

}  // namespace nf::server
