#pragma once
// The cross-server guild battle as the rest of the game sees it: the stage the server announces. Its screens come
// with the battle itself; until then its entry tells the player that the function opens later.
#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct GUILD_BATTLE_CURRENT_STATE;
}

namespace nf::guild_wars {

class CrossGuildBattleManager final : public Manager {
public:
    static constexpr Event<> GuildBattleCurrentStateNotice{"CrossGuildBattleManager.GuildBattleCurrentStateNotice"};
    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_3 = 3;

    CrossGuildBattleManager();
    void restart() override { activityState_ = ActivityState_0; }

    /// 0 closed, 1 qualifying, 2 city sign-up, 3 city fights, 4 the last battle's result.
    int getActivityState() const { return activityState_; }
    /// Opens the screen of the battle's stage (from the town with false: no refresh of an open one).
    void openCurrLayer(bool refresh);

private:
    void onState(const s2c::GUILD_BATTLE_CURRENT_STATE& message);

    int activityState_ = ActivityState_0;
};

}  // namespace nf::guild_wars
