#pragma once
// The in-server guild war as the rest of the game sees it: the stage the server announces. Its screens come with the
// war itself; until then its entry tells the player that the function opens later.
#include <optional>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct GUILD_BATTLE_STATE;
}

namespace nf::guild_wars {

class FactionFightManager final : public Manager {
public:
    /// Every state message, a repeated one too.
    static constexpr Event<> activityStateChange{"FactionFightManager.activityStateChange"};
    static constexpr int ActivityState_0 = 0, ActivityState_3 = 3;  // closed; the war day

    FactionFightManager();

    /// The stage, none before the first state message; a restart keeps it.
    std::optional<int> getActivityState() const { return activityState_; }
    void setActivityState(int state);
    /// Opens the screen of the war's stage.
    void openCurrLayer();

private:
    void onState(const s2c::GUILD_BATTLE_STATE& message);

    std::optional<int> activityState_;
};

}  // namespace nf::guild_wars
