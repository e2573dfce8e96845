/*
 * Holds the guild boss stage: a status message overwrites it and raises an event, and a restart
 * sets it back to 0.
 */
#include "game/features/guild/GuildBossManager.h"

#include "game/common/NotBuilt.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"

namespace nf::guild {

GuildBossManager::GuildBossManager() { addProto(&GuildBossManager::onStatus); }

bool GuildBossManager::getServerSwitch() const {
    const auto* me = Game::current().find<model::MainPlayer>();
    // Without a player the switch counts as off.
    return me && me->getServerSwitchStatue(data::ServerSwitchType::GuildBoss);
}

void GuildBossManager::openMainLayer() { notBuiltOpener("guild boss"); }

void GuildBossManager::onStatus(const s2c::GUILD_BOSS_STATUS& message) {
    activityState_ = message.status.value_or(ActivityState_0);
    // Sent after the store, so listeners that read the state get the new one.
    dispatch(RECEIVE_ACTIVITY_STATE);
}

}  // namespace nf::guild
