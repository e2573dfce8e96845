#include "game/features/tournaments/KingOfWarManager.h"

#include "game/common/NotBuilt.h"
#include "messages/tournaments.h"

namespace nf::tournaments {

KingOfWarManager::KingOfWarManager() { addProto(&KingOfWarManager::onStatus); }

void KingOfWarManager::openMainLayer() { notBuiltOpener("king war"); }

void KingOfWarManager::onStatus(const s2c::CONTEST_STATUS_RESPONSE& message) {
    const int status = message.status.value_or(0);
    if (status != activityState_) {
        activityState_ = status;
        return dispatch(NeedSwitchLayerMsg);
    }
    if (status == ActivityState_Final) dispatch(UpdateActivityState);
}

}  // namespace nf::tournaments
