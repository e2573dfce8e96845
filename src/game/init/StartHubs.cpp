// The start's last feature step: travel, the remaining trials, recruiting and hero exchange, the activity hubs and
// their tips, the daily notice and the tutorial, which watches all of them.
#include "framework/core/Game.h"
#include "game/StartSteps.h"
#include "game/features/growth/XiaKeExchangeManager.h"
#include "game/features/guide/GuideStart.h"
#include "game/features/hubs/ActivityTipManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/recruit/GetCardManager.h"
#include "game/features/recruit/QiYuanManager.h"
#include "game/features/recruit/RecruitTalkManager.h"
#include "game/features/town/EverydayNoticeManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/model/ManagerRegistry.h"

namespace nf::init {
namespace {

// Each manager is first built in the game by emplace, then filed in the registry under its name
// string. That string is the key handed to the registry, so it must stay as the rest of the
// program spells it.
void startHubs(Game& game, model::ManagerRegistry& registry) {
    registry.add("AdventureManager", game.emplace<travel::AdventureManager>());
    registry.add("AdventureMissionManager", game.emplace<travel::AdventureMissionManager>());
    registry.add("AdventureTreasureManager", game.emplace<travel::AdventureTreasureManager>());
    registry.add("ChuangzhenManager", game.emplace<trials::ChuangzhenManager>());
    registry.add("ShiXinTaiManager", game.emplace<trials::ShiXinTaiManager>());
    registry.add("GetCardManager", game.emplace<recruit::GetCardManager>());
    registry.add("RecruitTalkManager", game.emplace<recruit::RecruitTalkManager>());
    registry.add("QiYuanManager", game.emplace<recruit::QiYuanManager>());
    registry.add("XiaKeExchangeManager", game.emplace<growth::XiaKeExchangeManager>());
    registry.add("ActivityManager", game.emplace<hubs::ActivityManager>());
    registry.add("WulinManager", game.emplace<hubs::WulinManager>());
    // This is the one manager here built with an argument: it receives the game's device clock, so
    // the clock must be obtainable from the game at this point.
    registry.add("ActivityTipManager", game.emplace<hubs::ActivityTipManager>(deviceClock(game)));
    registry.add("EverydayNoticeManager", game.emplace<town::EverydayNoticeManager>());
    // Runs after the adds above, so the registry already holds their managers when the guide is
    // set up.
    guide::startGuide(game, registry);
}

// startHubs has internal linkage and is reached through this constant, which pairs it with the
// step's number and name. The number 1100 places it above login at 100 and shops at 1000.
const StartStep hubs{1100, "hubs", &startHubs};

}  // namespace
}  // namespace nf::init
