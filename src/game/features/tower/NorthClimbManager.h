#pragma once
// The north cave above the climbing tower. What others ask of it is declared here; until it is built it answers
// closed.
#include <optional>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::tower {

class NorthClimbManager final : public Manager {
public:
    /// The cave's screen; without keepTop the top popup closes first.
    void showNorthMountainLayer(std::optional<bool> /*keepTop*/ = std::nullopt) { notBuiltOpener("tower"); }
    /// Set by a lost cave fight's result.
    bool isFail = false;
};

}  // namespace nf::tower
