#pragma once
// The king war contest as the rest of the game sees it: the stage the server announces. Its screens come with the
// contest itself; until then its entry tells the player that the function opens later.
#include <cstdint>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf {
class BaseLayer;
}

namespace s2c {
struct CONTEST_STATUS_RESPONSE;
}

namespace nf::tournaments {

class KingOfWarManager final : public Manager {
public:
    /// The stage changed.
    static constexpr Event<> NeedSwitchLayerMsg{"KingOfWarManager.NeedSwitchLayerMsg"};
    /// The final stage was announced again.
    static constexpr Event<> UpdateActivityState{"KingOfWarManager.UpdateActivityState"};
    static constexpr int ActivityState_SignUp = 1, ActivityState_Final = 4, ActivityState_Result = 5;

    KingOfWarManager();
    void restart() override { activityState_ = 0; }

    /// The stage last announced: 1 sign-up to 5 result, 0 until then.
    int getActivityState() const { return activityState_; }
    void openMainLayer();
    /// A king-war red packet that waits opens over the screen when it is the top one; the packets come with the
    /// contest's screens.
    void checkRedPacketState(const BaseLayer& /*screen*/) { notBuilt("king war"); }
    /// Invites friends into the player's contest team; the contest's teams come with it.
    void requestInvitationFriend(const std::vector<std::int64_t>& /*playerIds*/) { notBuilt("king war"); }
    /// A friend stands in the player's contest team; none while the contest is not built.
    bool checkIsInMyTeamByPlayerID(std::int64_t /*playerId*/) const {
        notBuilt("king war");
        return false;
    }
    /// The player's team already invited that friend.
    bool checkInvitationFriendTable(std::int64_t /*playerId*/) const {
        notBuilt("king war");
        return false;
    }

private:
    void onStatus(const s2c::CONTEST_STATUS_RESPONSE& message);

    int activityState_ = 0;
};

}  // namespace nf::tournaments
