#pragma once
// The cross-server escort race as the rest of the game sees it: the stage the server announces. Its screens come with
// the race itself; until then its entry tells the player that the function opens later.
#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct ESCORT_AGENCY_STATUS_RESPONSE;
}

namespace nf::guild_wars {

class BiaoCheManager final : public Manager {
public:
    static constexpr Event<> RECEIVE_ACTIVITY_STATE{"BiaoCheManager.RECEIVE_ACTIVITY_STATE"};
    /// 0 closed with the last race's results (also called ActivityState_3), 1 sign-up, 2 race.
    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_2 = 2, ActivityState_3 = 0;

    BiaoCheManager();
    void restart() override { activityState_ = ActivityState_0; }

    int getActivityState() const { return activityState_; }
    /// Asks for what the race's stage shows and opens its screen.
    void openMainLayer();

private:
    void onStatus(const s2c::ESCORT_AGENCY_STATUS_RESPONSE& message);

    int activityState_ = ActivityState_0;
};

}  // namespace nf::guild_wars
