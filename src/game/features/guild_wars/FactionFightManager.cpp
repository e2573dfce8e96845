#include "game/features/guild_wars/FactionFightManager.h"

#include "game/common/NotBuilt.h"
#include "messages/guild_wars.h"

namespace nf::guild_wars {

FactionFightManager::FactionFightManager() { addProto(&FactionFightManager::onState); }

void FactionFightManager::setActivityState(int state) {
    activityState_ = state;
    dispatch(activityStateChange);
}

void FactionFightManager::openCurrLayer() { notBuiltOpener("guild war"); }

void FactionFightManager::onState(const s2c::GUILD_BATTLE_STATE& message) {
    setActivityState(message.state.value_or(ActivityState_0));
}

}  // namespace nf::guild_wars
