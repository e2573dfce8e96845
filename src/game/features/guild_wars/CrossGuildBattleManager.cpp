#include "game/features/guild_wars/CrossGuildBattleManager.h"

#include "game/common/NotBuilt.h"
#include "messages/guild_wars.h"

namespace nf::guild_wars {

CrossGuildBattleManager::CrossGuildBattleManager() { addProto(&CrossGuildBattleManager::onState); }

void CrossGuildBattleManager::openCurrLayer(bool /*refresh*/) { notBuiltOpener("cross-server guild battle"); }

void CrossGuildBattleManager::onState(const s2c::GUILD_BATTLE_CURRENT_STATE& message) {
    activityState_ = message.state.value_or(ActivityState_0);
    dispatch(GuildBattleCurrentStateNotice);
}

}  // namespace nf::guild_wars
