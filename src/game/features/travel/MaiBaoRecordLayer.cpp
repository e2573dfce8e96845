/*
 * Turns the shared treasure record list into the list of burials. setInfo hands the burials to the
 * base's show, and the base's fillRow calls back into lineOf and stateOf here for each row's text.
 * Layout, rows, icon, time and detail button remain the base's work.
 */
#include "game/features/travel/MaiBaoRecordLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/travel/TreasureLook.h"

namespace nf::travel {
namespace {
ScreenRegistration<MaiBaoRecordLayer> maiBaoRecordLayerRegistration{
    std::string(AdventureTreasureManager::kBuryRecordLayer)};
/// A burial's state once another player has dug the treasure up.
constexpr int kDug = 1;
}  // namespace

void MaiBaoRecordLayer::setInfo(const s2c::BURIED_HISTORY& record) {
    show(record.history.value_or(std::vector<s2c::TreasureHistory>{}), "youli_bury_record_title");
}

std::string MaiBaoRecordLayer::lineOf(const s2c::TreasureHistory& h) const {
    return data::stringUtils::format(data::text("youli_bury_record_line"), spotName(h.x.value_or(0), h.y.value_or(0)),
                                     treasureName(h.treasureId.value_or(0)))
        .value_or("");
}

// Any state but kDug, a missing one included, reads as still waiting. With state 1 and playerName
// "Li" the dug text is filled with Li.
std::string MaiBaoRecordLayer::stateOf(const s2c::TreasureHistory& h) const {
    if (h.state.value_or(0) != kDug) return data::text("youli_bury_record_waiting");
    return data::stringUtils::format(data::text("youli_bury_record_dug"), h.playerName.value_or("")).value_or("");
}

}  // namespace nf::travel
