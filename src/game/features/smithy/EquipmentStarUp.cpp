/*
 * Shows what one piece gives at its present star and asks the manager to raise it by one. The cost
 * is looked up twice from the equipment template, once when the panel is filled and again at the
 * tap, so the check uses the piece as it is at that moment. Success and failure come back through
 * the same event.
 */
#include "game/features/smithy/EquipmentStarUp.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ResGetWayManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/EquipTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::smithy {

namespace {
ScreenRegistration<EquipmentStarUp> equipmentStarUpRegistration{std::string(EquipmentStarUp::kPath)};
using data::stringUtils::format;
// Turns the growth factor into a whole percentage, rounded rather than cut: 0.29 times 100 gives
// 28.999... in doubles, which a plain cast would show as 28.
constexpr double kPercent = 100;
}  // namespace

EquipmentStarUp::EquipmentStarUp(std::int64_t instanceId)
    : SmithyPieceFrame(instanceId, Panel::Grow, "EquipmentStarUp") {}

void EquipmentStarUp::bindPanel() {
    // Short of fine steel the star is not asked for: the ways to get it show instead of the server's bare refusal.
    onClick("btn_do", [this] {
        const model::EquipPtr piece = this->piece();
        const auto* row = piece ? data::EquipmentTemplateData().objectByID(piece->id) : nullptr;
        // Costs are keyed by the star to be reached: a piece at star 3 reads the entry for 4.
        // Without a piece, row or entry there is no cost, and the shortage check is passed over.
        const auto cost = row ? row->getStarUpCost(piece->star + 1) : std::nullopt;
        if (cost && the<ResGetWayManager>().offerGoodsWhenShort(kStarMaterial, static_cast<int>(*cost),
                                                                data::text("smithy_star_short")))
            return;
        manager().EquipmentStarUp(instanceId(), 0);
    });
    // The redraw comes on failure too, because the cost line prints failPercent as well as the
    // steel held.
    listen(model::EquipmentManager::EQUIPMENT_STAR_UP_RESULT, [this](const model::StarUpOutcome& outcome) {
        refreshUI();
        if (outcome.gmid == instanceId())
            toastMessage(data::text(outcome.success ? "smithy_star_up_ok" : "smithy_star_up_fail"));
    });
}

void EquipmentStarUp::fillPanel(const model::CardEquipment& p) {
    find<QKLabel>("txt_op_title")->setText(data::text("smithy_starup"));
    find<QKButton>("btn_do")->setText(data::text("smithy_starup"));
    find("btn_do2")->setVisible(false);
    // As the strengthening panel does: what the piece gives now under its star line, and below what a star adds.
    find<QKLabel>("txt_now")->setText(
        format(data::text("smithy_star_now"), p.star, static_cast<long long>(std::round(p.grow * kPercent)))
            .value_or("") +
        "\n" + attributeLines(p.GetTotalAttrArray()));
    const auto* row = data::EquipmentTemplateData().objectByID(p.id);
    const auto cost = row ? row->getStarUpCost(p.star + 1) : std::nullopt;
    // A star is on offer only with a cost entry and below the maximum. The cost line dereferences
    // cost under this flag alone, so the cost test must stay part of it.
    const bool open = cost && p.star < model::EquipmentManager::kMaxStarLevel;
    find<QKLabel>("txt_next")
        ->setText(open ? format(data::text("smithy_star_next"), p.star + 1).value_or("") + "\n" +
                             data::text("smithy_star_next_gain")
                       : data::text("smithy_star_max"));
    const int held = the<model::BagManager>().getItemNumById(kStarMaterial);
    find<QKLabel>("txt_cost")
        ->setText(open ? format(data::text("smithy_star_cost"), static_cast<long long>(*cost), held, p.failPercent)
                             .value_or("")
                       : "");
    find("btn_do")->setVisible(open);
}

}  // namespace nf::smithy
