#include "game/features/smithy/SmithyIntensify.h"

#include "game/common/AlertManager.h"
#include "game/common/EquipmentIntensifyResult.h"
#include "game/data/EquipTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/CardEquipment.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::smithy {

namespace {
ScreenRegistration<SmithyIntensify> smithyIntensifyRegistration{std::string(SmithyIntensify::kPath)};
using data::stringUtils::format;
constexpr double kResultMs = 1200;  // how long the result stays
}  // namespace

SmithyIntensify::SmithyIntensify(std::int64_t instanceId)
    : SmithyPieceFrame(instanceId, Panel::Grow, "SmithyIntensify") {}

void SmithyIntensify::bindPanel() {
    // Both buttons want the coins of the next level at least: short of them, the player meets the coin-shortage
    // dialog (a coin bag of his opened, or coins to buy) rather than a refusal, and taps again once he has them.
    const auto affordable = [this] {
        const auto p = piece();
        if (!p) return false;
        const auto cost = data::IntensifyData().getConsumeByIntensifyLevel(p->level + 1, p->quality);
        return !cost || the<model::MainPlayer>().isEnoughCoin(*cost, true);
    };
    onClick("btn_do", [this, affordable] {
        if (!affordable()) return;
        toTop_ = false;
        manager().EquipmentIntensify(instanceId());
    });
    onClick("btn_do2", [this, affordable] {
        if (!affordable()) return;
        toTop_ = true;
        manager().EquipmentIntensifyToTop(instanceId());
    });
    listen(model::EquipmentManager::EQUIPMENT_INTENSIFY_RESULT, [this](const model::IntensifyGain& gain) {
        refreshUI();
        if (gain.gmid != instanceId()) return;
        auto result = makeLayer<EquipmentIntensifyResult>();
        auto& alerts = the<AlertManager>();
        alerts.addLayer(result, LayerMode::BlockClose);  // a tap beside it puts it away, or the time
        // The levels bought by one tap to the top are a success, not a critical one.
        result->setResult(IntensifyResult{gain.level, gain.change_attr, toTop_ ? gain.level : 1});
        alerts.show();
        addTimer(kResultMs, 1, [weak = engine::NodeRef(result)](double) {
            if (auto shown = weak.lock<BaseLayer>()) the<AlertManager>().closeGivenOrTop(shown.get());
        });
    });
}

void SmithyIntensify::fillPanel(const model::CardEquipment& p) {
    find<QKLabel>("txt_op_title")->setText(data::text("smithy_intensify"));
    find<QKButton>("btn_do")->setText(data::text("smithy_intensify"));
    find<QKButton>("btn_do2")->setText(data::text("smithy_intensify_top"));
    // The piece's attributes as its other panels show them, extra and bonus shares included: one sword, one number.
    find<QKLabel>("txt_now")->setText(format(data::text("smithy_intensify_now"), p.level).value_or("") + "\n" +
                                      attributeLines(p.GetTotalAttrArray()));
    const bool open = model::EquipmentManager::canIntensify(p);
    const auto cost = data::IntensifyData().getConsumeByIntensifyLevel(p.level + 1, p.quality);
    // The next level's attributes, counted as the present ones are, so that the panel after the intensify agrees.
    find<QKLabel>("txt_next")
        ->setText(open ? format(data::text("smithy_intensify_next"), p.level + 1).value_or("") + "\n" +
                             attributeLines(p.totalAttrAtLevel(p.level + 1))
                       : data::text("smithy_intensify_max"));
    find<QKLabel>("txt_cost")->setText(open ? format(data::text("smithy_intensify_cost"), *cost).value_or("") : "");
    find("btn_do")->setVisible(open);
    find("btn_do2")->setVisible(open);
}

}  // namespace nf::smithy
