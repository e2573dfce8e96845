#pragma once
// The anniversary events as the rest of the game sees them. What others ask of them is declared here; until their
// pages are built they answer closed.
#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::events {

class AnniversaryManager final : public Manager {
public:
    /// The anniversary activities changed.
    static constexpr Event<> MSG_ACTIVITY_UPDATE{"AnniversaryManager.MSG_ACTIVITY_UPDATE"};

    /// An anniversary activity runs now: the town shows its button.
    bool isShowInMenu() const {
        notBuilt("anniversary");
        return false;
    }
    /// One of them has a reward to claim.
    bool isHaveRewardCanGet() const {
        notBuilt("anniversary");
        return false;
    }
    /// Opens the anniversary's pages on their first entry; a toast without activities.
    void openHomeLayer() { notBuiltOpener("anniversary"); }
};

}  // namespace nf::events
