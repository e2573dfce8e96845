#pragma once
// Another player's information, heroes and line-up, as many screens open it. What others ask of it is declared here;
// until it is built the information does not open.
#include <cstdint>
#include <optional>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::arena {

class OtherPlayerManager final : public Manager {
public:
    /// Asks for the player's information; its popup opens on the answer, in the variant of the show type.
    void requestPlayerInfo(int /*showType*/, std::int64_t /*playerId*/, std::optional<int> /*serverId*/) {
        notBuiltOpener("arena");
    }
    /// The detail screen of a hero of the player last asked for, paging through that player's heroes.
    void openRoleInfo(int /*templateId*/) { notBuiltOpener("arena"); }
};

}  // namespace nf::arena
