#pragma once
// The public-enemy challenge as the rest of the game sees it: the stage the server announces. Its screens come with
// the challenge itself; until then its entry tells the player that the function opens later.
#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct WULIN_ENEMIES_STATE;
}

namespace nf::trials {

class WuLinEnemyManager final : public Manager {
public:
    static constexpr Event<> RECEIVE_ACTIVITY_STATE{"WuLinEnemyManager.RECEIVE_ACTIVITY_STATE"};
    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_2 = 2;

    WuLinEnemyManager();
    void restart() override { activityState_ = ActivityState_0; }

    /// 0 closed, 1 open (the entry shows), 2 ended.
    int getActivityState() const { return activityState_; }
    void openMainLayer();

private:
    void onState(const s2c::WULIN_ENEMIES_STATE& message);

    int activityState_ = ActivityState_0;
};

}  // namespace nf::trials
