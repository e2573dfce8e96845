#pragma once
// The cross-server champions tournament as the rest of the game sees it: the stage the server announces. Its
// screens come with the tournament itself; until then its entry tells the player that the function opens later.
#include <optional>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct CURRENT_STATE;
}

namespace nf::tournaments {

class MultiServerFightManager final : public Manager {
public:
    /// The stage changed while no stage screen was open.
    static constexpr Event<> updateActivityState{"MultiServerFightManager.updateActivityState"};
    /// The score or the final stage was announced again: their screens fetch the champions again.
    static constexpr Event<> getGrandUpdate{"MultiServerFightManager.getGrandUpdate"};
    static constexpr int kFirstRunning = 1, kLastRunning = 8;

    MultiServerFightManager();
    void restart() override;

    /// The stage last announced: 1 to 8 while the tournament runs, 0 (or 9) while it does not.
    std::optional<int> getActivityState() const { return activityState_; }
    void openCurrLayer();

private:
    void onState(const s2c::CURRENT_STATE& message);

    int activityState_ = 0;
    std::optional<int> lastActivityState_;
};

}  // namespace nf::tournaments
