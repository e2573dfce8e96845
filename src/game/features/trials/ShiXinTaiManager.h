#pragma once
// The revenge dungeon played in teams, as the rest of the game sees it. What others ask of it is declared here;
// until it is built it answers closed.
#include <cstdint>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::trials {

class ShiXinTaiManager final : public Manager {
public:
    /// An operation on the player's team (2 invites the player).
    void requestOperateTeam(int /*operation*/, std::int64_t /*playerId*/) { notBuilt("revenge dungeon"); }
};

}  // namespace nf::trials
