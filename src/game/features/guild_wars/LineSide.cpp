/*
 * Chooses, by the War value, the manager that carries out battle-line requests and the table of
 * names that goes with it. Both lookups return references to long-lived objects, so callers keep
 * no ownership.
 */
#include "game/features/guild_wars/LineSide.h"

#include "game/common/Manager.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "messages/guild_wars.h"

namespace nf::guild_wars {
namespace {

// Filled by position: four paths, four class names, the event, the save code. The eight strings
// share one type, so a swapped pair would still compile. The event is held by reference, so
// listeners attach to the manager's own.
const WarScreens kInServer{kSignUpPath,
                           kChoosePath,
                           kEditorPath,
                           kRecordPath,
                           "FightSignUp",
                           "FactionSignUpChoose",
                           "FactionSignUpEditor",
                           "FactionRecordNew",
                           FactionFightManager::guildMemberUpdate,
                           c2s::UPDATE_APPLY::code};
const WarScreens kCross{kCrossSignUpPath,
                        kCrossChoosePath,
                        kCrossEditorPath,
                        kCrossRecordPath,
                        "CrossFightSignUp",
                        "CrossFightSignUpChoose",
                        "CrossFightSignUpEditor",
                        "CrossFightRecordNew",
                        CrossGuildBattleManager::guildMemberUpdate,
                        c2s::UPDATE_CROSS_APPLY::code};

}  // namespace

LineSide& sideOf(War war) {
    if (war == War::Cross) return the<CrossGuildBattleManager>();
    return the<FactionFightManager>();
}

const WarScreens& screensOf(War war) { return war == War::Cross ? kCross : kInServer; }

}  // namespace nf::guild_wars
