#include "game/features/trials/WuLinEnemyManager.h"

#include "game/common/NotBuilt.h"
#include "messages/trials.h"

namespace nf::trials {

WuLinEnemyManager::WuLinEnemyManager() { addProto(&WuLinEnemyManager::onState); }

void WuLinEnemyManager::openMainLayer() { notBuiltOpener("public enemy"); }

void WuLinEnemyManager::onState(const s2c::WULIN_ENEMIES_STATE& message) {
    activityState_ = message.state.value_or(ActivityState_0);
    dispatch(RECEIVE_ACTIVITY_STATE);
}

}  // namespace nf::trials
