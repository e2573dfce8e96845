#pragma once
// The equipment swap between heroes. What the line-up screens ask of it is declared here; until it is built the
// swap stays closed.
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::growth {

class XiaKeExchangeManager final : public Manager {
public:
    /// Whether the swap is open to the player (the line-up screens show its button then).
    bool IsOpenEquipChange() {
        notBuilt("equipment swap");
        return false;
    }
    /// The swap screen for a line-up type over the heroes of an editor's list.
    void openEquipChangeLayer(int /*lineupType*/, const QKArray<int>& /*roleList*/) {
        notBuiltOpener("equipment swap");
    }
};

}  // namespace nf::growth
