#pragma once
// The cross-server champions tournament. What others ask of it is declared here; until it is built nothing runs.
#include <optional>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::tournaments {

class MultiServerFightManager final : public Manager {
public:
    /// The tournament's state last pushed by the server; absent or 0 while it does not run.
    std::optional<int> getActivityState() {
        notBuilt("tournaments");
        return std::nullopt;
    }
};

}  // namespace nf::tournaments
