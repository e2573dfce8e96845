#pragma once
// The cross-server champions tournament as the rest of the game sees it: the stage the server announces. Its
// screens come with the tournament itself; until then its entry tells the player that the function opens later.
#include <cstdint>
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

    /// The stage last announced, 0-9: 0 until the first announcement and when closed, 1 to 8 the running stages,
    /// 9 the result.
    int getActivityState() const { return activityState_; }
    void openCurrLayer();
    /// Plays a game's replay (a decided game of the bracket, the cross-server guild battle's records).
    void onBtnReportClick(std::int64_t replayId);

private:
    void onState(const s2c::CURRENT_STATE& message);

    int activityState_ = 0;
    std::optional<int> lastActivityState_;
};

}  // namespace nf::tournaments
