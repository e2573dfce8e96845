// The start's top-up and shops, the martial books and hero duels, whose red points and reports a fight's result
// touches.
#include "framework/core/Game.h"
#include "game/StartSteps.h"
#include "game/features/growth/MartialManager.h"
#include "game/features/hero_duel/HeroMeetingManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/fight/FightManager.h"
#include "game/model/ManagerRegistry.h"

namespace nf::init {
namespace {

void startShops(Game& game, model::ManagerRegistry& registry) {
    registry.add("PayManager", game.emplace<top_up::PayManager>());
    registry.add("MonthCardManager", game.emplace<top_up::MonthCardManager>());
    registry.add("VipRuleManager", game.emplace<top_up::VipRuleManager>());
    auto& martial = registry.add("MartialManager", game.emplace<growth::MartialManager>());
    // A dropped book that a hero of the main line-up can learn carries the red point wherever drops are listed.
    game.get<fight::FightManager>().modes.rewardRedPoint = [&martial](const fight::FightDropInfo& drop) {
        return martial.dropRewardRedPoint(drop.type, drop.itemid);
    };
    auto& duel = registry.add("HeroMeetingManager", game.emplace<hero_duel::HeroMeetingManager>());
    // A fight's result ends a revenge in progress: the own reports come again for a report screen that is open.
    game.get<fight::FightManager>().modes.refreshHeroDuelReports = [&duel] {
        if (duel.reportId.empty()) return;
        duel.reportId.clear();
        duel.GetHeroDuelMyReportRequest();
    };
    registry.add("RechargeTicketManager", game.emplace<top_up::RechargeTicketManager>());
    registry.add("MallManager", game.emplace<mall::MallManager>());
}

const StartStep shops{1000, "shops", &startShops};

}  // namespace
}  // namespace nf::init
