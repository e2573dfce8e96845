#pragma once
// The guild boss as the rest of the game sees it: the stage the server announces and its server switch. Its screens
// come with the activity itself; until then its entry tells the player that the function opens later.
#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace s2c {
struct GUILD_BOSS_STATUS;
}

namespace nf::guild {

class GuildBossManager final : public Manager {
public:
    static constexpr Event<> RECEIVE_ACTIVITY_STATE{"GuildBossManager.RECEIVE_ACTIVITY_STATE"};
    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_2 = 2, ActivityState_3 = 3;

    GuildBossManager();
    void restart() override { activityState_ = ActivityState_0; }

    /// 0 to 3; 3 is the fight, when the town offers the entry.
    int getActivityState() const { return activityState_; }
    void setActivityState(int state) { activityState_ = state; }
    /// The guild boss's server switch.
    bool getServerSwitch() const;
    /// The guild boss waits for the player.
    bool checkRedPoint() const {
        notBuilt("guild boss");
        return false;
    }
    void openMainLayer();

private:
    void onStatus(const s2c::GUILD_BOSS_STATUS& message);

    int activityState_ = ActivityState_0;
};

}  // namespace nf::guild
