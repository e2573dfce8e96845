/*
 * Shows the rewards of an accepted invitation in a popup. The strip is bound to its panel in
 * initUI, once the widgets exist, and is filled from acceptRewards() at each showing, so initUI
 * must have run before onShow.
 */
#include "game/features/encounters/JiayuanInviteSuccess.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/features/encounters/JiayuanLoginCodeLayer.h"
#include "game/features/encounters/QiyuManager.h"

namespace nf::encounters {
namespace {
ScreenRegistration<JiayuanInviteSuccess> jiayuanInviteSuccessRegistration{
    std::string(QiyuManager::kInviteSuccessLayer)};
}

JiayuanInviteSuccess::JiayuanInviteSuccess() : BaseLayer(std::string(kLayout)) { setClassName("JiayuanInviteSuccess"); }

void JiayuanInviteSuccess::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rewards_ = kit::RewardStrip(*find("panel_reward"), {.cell = {120, 150}, .scale = 0.8f});
}

void JiayuanInviteSuccess::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void JiayuanInviteSuccess::onShow() {
    BaseLayer::onShow();
    rewards_.show(acceptRewards());
}

}  // namespace nf::encounters
