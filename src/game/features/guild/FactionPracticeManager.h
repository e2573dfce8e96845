#pragma once
// The guild's practice ground, where heroes train in practice houses. What others ask of it is declared here; until
// it is built no hero trains there.
#include <cstdint>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::guild {

class FactionPracticeManager final : public Manager {
public:
    /// Whether the hero of that instance id sits in one of the player's practice houses.
    bool checkRoleInHouseByGmId(std::int64_t /*instanceId*/) {
        notBuilt("guild practice");
        return false;
    }
};

}  // namespace nf::guild
