#pragma once
// What the other features of the stand-in ask of travel.
#include <cstdint>
#include <vector>

#include "Server.h"
#include "world/Cast.h"

namespace nf::server::travel {

/// The cast player whose line-up a travel opponent fights his second round with: the one after him in the cast of
/// his server; none for a player outside the cast.
const world::CastPlayer* partnerOf(Server& server, std::int64_t playerId);

/// The players the account has challenged in the massacre this UTC+8 day, won or lost, in the order challenged.
std::vector<std::int64_t> massacreChallenged(Server& server, std::int64_t account);

}  // namespace nf::server::travel
