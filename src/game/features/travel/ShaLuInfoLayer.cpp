/*
 * Fills the massacre popup from a single record; setInfo pairs four labels with four values, and
 * closing is the one action offered.
 */
#include "game/features/travel/ShaLuInfoLayer.h"

#include <array>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/Texts.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {
ScreenRegistration<ShaLuInfoLayer> shaLuInfoLayerRegistration{std::string(AdventureManager::kMassacreLayer)};
}

ShaLuInfoLayer::ShaLuInfoLayer() : BaseLayer(std::string(kLayout)) { setClassName("ShaLuInfoLayer"); }

void ShaLuInfoLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void ShaLuInfoLayer::setInfo(const AdventureMassacre& record) {
    // The order has to match the youli_massacre_labels list, as both are walked with the same
    // index. A ranking of 0 or less shows the unranked text.
    const std::array<std::string, 4> values{
        std::to_string(record.massacreValue), std::to_string(record.bestValue), std::to_string(record.winCount),
        record.ranking > 0 ? std::to_string(record.ranking) : data::text("youli_massacre_unranked")};
    // Widgets and labels count from 1, the array from 0: i = 4 fills txt_value4 from values[3],
    // the ranking.
    for (int i = 1; i <= int(values.size()); ++i) {
        find<QKLabel>("txt_label" + std::to_string(i))->setText(data::textListAt("youli_massacre_labels", i));
        find<QKLabel>("txt_value" + std::to_string(i))->setText(values[std::size_t(i - 1)]);
    }
}

}  // namespace nf::travel
