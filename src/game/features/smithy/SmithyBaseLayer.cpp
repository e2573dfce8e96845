/*
 * Shows one piece with the buttons that lead to its operations and to wearing it. loadData sets
 * the pieces to page through and picks the first one shown, while the constructor takes just a
 * single id. The operation buttons go through tabButtonClickHandle, so a tap and a call from code
 * take the same path.
 */
#include "game/features/smithy/SmithyBaseLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/smithy/SmithyWearLayer.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::smithy {

namespace {
ScreenRegistration<SmithyBaseLayer> smithyBaseLayerRegistration{std::string(SmithyBaseLayer::kPath)};
}

SmithyBaseLayer::SmithyBaseLayer(std::int64_t instanceId)
    : SmithyPieceFrame(instanceId, Panel::Ops, "SmithyBaseLayer") {}

void SmithyBaseLayer::loadData(std::int64_t instanceId, model::EquipList list, std::optional<int> /*slot*/,
                               bool /*lineUp*/) {
    // The pages are set before the piece is shown, and the list is moved from, so it must not be
    // read after this. The slot and line-up arguments have no effect here.
    setPages(std::move(list));
    showPiece(instanceId);
}

void SmithyBaseLayer::bindPanel() {
    // The handlers read instanceId() when tapped, not when bound, so after paging they act on the
    // piece then shown.
    onClick("btn_intensify", [this] { tabButtonClickHandle(model::EquipmentManager::SmithyBase_Intensify); });
    onClick("btn_starup", [this] { tabButtonClickHandle(model::EquipmentManager::SmithyBase_StarUp); });
    onClick("btn_refine", [this] { tabButtonClickHandle(model::EquipmentManager::SmithyBase_Refining); });
    onClick("btn_gem", [this] { tabButtonClickHandle(model::EquipmentManager::SmithyBase_Gem); });
    // A slot not open yet names its level before any hero is chosen.
    onClick("btn_wear", [this] {
        // The gate is asked with the piece's own equipType; if it says no, or there is no piece,
        // the hero choice does not open.
        if (const auto p = piece(); p && model::EquipmentManager::slotGate(p->equipType))
            SmithyWearLayer::open(instanceId());
    });
    onClick("btn_unwear", [this] {
        // The request names the wearer as well as the piece, so a loose piece sends nothing.
        if (const auto p = piece(); p && p->equip) manager().unEquipmentChange(p->equip.templateId, p->gmId);
    });
}

void SmithyBaseLayer::fillPanel(const model::CardEquipment& p) {
    // The free text stands unless the piece has a wearer, the role manager exists and the hero is
    // found; each missing link leaves it in place.
    std::string tip = data::text("smithy_wear_free");
    if (p.equip)
        if (auto* heroes = Game::current().find<model::CardRoleManager>())
            if (const auto hero = heroes->getRoleById(p.equip.templateId))
                tip = data::stringUtils::format(data::text("smithy_wear_tip"), hero->name).value_or("");
    find<QKLabel>("txt_wear_tip")->setText(tip);
    // Built at the first fill, when the layout's buttons can be found, and kept; later fills just
    // switch it between worn and loose.
    if (!wearRow_) wearRow_.emplace(*find("btn_unwear"), *find("btn_wear"));
    wearRow_->show(static_cast<bool>(p.equip));
    find("btn_starup")->setVisible(model::EquipmentManager::isStarUpEnable());
    find("btn_refine")->setVisible(model::EquipmentManager::isRefiningEnable());
    find("btn_gem")->setVisible(model::EquipmentManager::isGemMountEnable());
}

void SmithyBaseLayer::tabButtonClickHandle(int tab) {
    switch (tab) {
        case model::EquipmentManager::SmithyBase_Intensify:
            return manager().OpenEquipmentIntensify(instanceId());
        case model::EquipmentManager::SmithyBase_StarUp:
            return manager().OpenEquipmentStarUp(instanceId());
        case model::EquipmentManager::SmithyBase_Refining:
            return manager().OpenEquipmentRefining(instanceId());
        case model::EquipmentManager::SmithyBase_Gem:
            return manager().OpenGemMosaicLayer(instanceId());
        default:
            return;  // recasting and rank are done on this screen's piece view
    }
}

}  // namespace nf::smithy
