// The openers of the hall, the hire line-up and the recall popups; the team screens' openers stand beside them.
#include "game/common/AlertManager.h"
#include "game/features/mercenaries/EmployBaseLayer.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mercenaries/EmployRewardInfo.h"
#include "game/features/mercenaries/EmployRoleArmyLayer.h"

namespace nf::mercenaries {

void EmployManager::openEmployLayer() { EmployBaseLayer::open(); }

// Asks for the hire data before the screen is added. The attack callback is moved into the screen
// before show() runs, so the button has its action by then.
void EmployManager::openRoleList(std::function<void()> onAttack) {
    requestAllEmployInfo();
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<EmployRoleArmyLayer>(
        EmployRoleArmyLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    screen.setAttackBtnClick(std::move(onAttack));
    alerts.show();
}

// The pair goes into the popup between adding and showing it, so show() never runs on an unfilled
// popup. openEmployTeamReward follows the same order with the team's popup class.
void EmployManager::openEmployReward(const EarningsPair& pair) {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerToQueueAndCacheByFile<EmployRewardInfo>(EmployRewardInfo::kPath,
                                                                         LayerMode::BlockAndGray, LayerTween::Tween1);
    popup.showInfo(pair);
    alerts.show();
}

void EmployManager::openEmployTeamReward(const EarningsPair& pair) {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerToQueueAndCacheByFile<EmployTeamRewardInfo>(
        EmployTeamRewardInfo::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    popup.showInfo(pair);
    alerts.show();
}

}  // namespace nf::mercenaries
