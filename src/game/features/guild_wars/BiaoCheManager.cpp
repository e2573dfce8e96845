/*
 * Takes the escort race's stage from the server's status message, a missing status counting as
 * stage 0, and fires the event on each message.
 */
#include "game/features/guild_wars/BiaoCheManager.h"

#include "game/common/NotBuilt.h"
#include "messages/guild_wars.h"

namespace nf::guild_wars {

BiaoCheManager::BiaoCheManager() { addProto(&BiaoCheManager::onStatus); }

void BiaoCheManager::openMainLayer() { notBuiltOpener("escort race"); }

void BiaoCheManager::onStatus(const s2c::ESCORT_AGENCY_STATUS_RESPONSE& message) {
    activityState_ = message.status.value_or(ActivityState_0);
    dispatch(RECEIVE_ACTIVITY_STATE);
}

}  // namespace nf::guild_wars
