/*
 * Shows one piece's extra attributes and asks the manager to refine them. The tap handler sends
 * the request and changes nothing on screen itself; the panel is redrawn when the result event
 * arrives. One flag, worked out in fillPanel, decides both the texts and whether the button can be
 * used.
 */
#include "game/features/smithy/EquipmentRefining.h"

#include "game/common/AlertManager.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::smithy {

namespace {
ScreenRegistration<EquipmentRefining> equipmentRefiningRegistration{std::string(EquipmentRefining::kPath)};
using data::stringUtils::format;
}  // namespace

EquipmentRefining::EquipmentRefining(std::int64_t instanceId)
    : SmithyPieceFrame(instanceId, Panel::Grow, "EquipmentRefining") {}

void EquipmentRefining::onShow() {
    // Runs before the base class's onShow; keep this order when adding steps.
    manager().onIntoRefinLayer();
    SmithyPieceFrame::onShow();
}

void EquipmentRefining::bindPanel() {
    // Short of refining stones nothing is asked: the ways to get one show instead of the server's bare refusal.
    onClick("btn_do", [this] {
        // With no stone row the shortage check is skipped and the request goes out directly.
        const data::ItemRow* stone = manager().getRefinStone();
        if (stone && the<ResGetWayManager>().offerGoodsWhenShort(stone->id, kStonesPerRefining,
                                                                 data::text("smithy_refine_short")))
            return;
        manager().EquipmentRefining(instanceId(), kStonesPerRefining);
    });
    // Any piece's result redraws the panel, but the toast needs a matching gmId.
    listen(model::EquipmentManager::EQUIPMENT_REFINING_RESULT, [this](const model::RefineChange& change) {
        refreshUI();
        if (change.gmId == instanceId()) toastMessage(data::text("smithy_refine_done"));
    });
}

void EquipmentRefining::fillPanel(const model::CardEquipment& p) {
    find<QKLabel>("txt_op_title")->setText(data::text("smithy_refine"));
    find<QKButton>("btn_do")->setText(data::text("smithy_refine"));
    find("btn_do2")->setVisible(false);
    // Both conditions must hold: three extra attributes at quality 1 count as none, and so does
    // quality 2 without any.
    const bool hasExtra = p.getTotalExtraAttrNum() > 0 && p.quality > 1;
    find<QKLabel>("txt_now")->setText(hasExtra ? data::text("smithy_refine_now") + "\n" +
                                                     attributeLines(p.getExtraAttribute())
                                               : data::text("smithy_refine_none"));
    find<QKLabel>("txt_next")->setText(hasExtra ? data::text("smithy_refine_next") : "");
    // The returned row is not used here; the count comes from the held stone, with null shown as
    // 0.
    manager().getRefinStone();
    const auto stone = manager().getHoldRefinStone();
    find<QKLabel>("txt_cost")
        ->setText(hasExtra ? format(data::text("smithy_refine_cost"), stone ? stone->num : 0).value_or("") : "");
    find("btn_do")->setVisible(hasExtra);
}

}  // namespace nf::smithy
