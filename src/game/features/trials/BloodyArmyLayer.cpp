/*
 * Shows one opponent's name, power and heroes from a stored copy of his record. loadData just
 * stores the copy, so it has to be called before the screen is shown; onShow then fills the texts
 * and passes the heroes to drawEnemyStations.
 */
#include "game/features/trials/BloodyArmyLayer.h"

#include <string>
#include <vector>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/features/trials/BloodEnemySide.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::trials {
namespace {

ScreenRegistration<BloodyArmyLayer> bloodyArmyLayerRegistration{std::string(BloodyArmyLayer::kPath)};

}  // namespace

BloodyArmyLayer::BloodyArmyLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("BloodyArmyLayer");
    setLayerName(std::string(kPath));
}

void BloodyArmyLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
}

void BloodyArmyLayer::onShow() {
    BaseLayer::onShow();
    // Without a record the layout stays as loaded.
    if (!userData_) return;
    find<QKLabel>("txt_mingcheng_word")->setText(userData_->name.value_or(""));
    find<QKLabel>("txt_zhandouli_word")->setText(std::to_string(userData_->power.value_or(0)));
    // A record without roles is drawn as an empty line-up.
    drawEnemyStations(*this, "panel_army", userData_->roles.value_or(std::vector<s2c::BloodyEnemyRole>{}),
                      {.numberedProfession = true, .rowQuality = true});
}

}  // namespace nf::trials
