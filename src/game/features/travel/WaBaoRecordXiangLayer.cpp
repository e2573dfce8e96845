/*
 * Fills the popup of a single treasure from a details reply. setInfo draws the icon and name, then
 * one line for the burial and one for the dig, with the TreasureLook helpers turning id, point and
 * times into text.
 */
#include "game/features/travel/WaBaoRecordXiangLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/travel/TreasureLook.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {
ScreenRegistration<WaBaoRecordXiangLayer> waBaoRecordXiangLayerRegistration{
    std::string(AdventureTreasureManager::kDetailLayer)};
}  // namespace

WaBaoRecordXiangLayer::WaBaoRecordXiangLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("WaBaoRecordXiangLayer");
}

void WaBaoRecordXiangLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void WaBaoRecordXiangLayer::setInfo(const s2c::TREASURE_DETAILS& record) {
    // One id feeds both icon and name, so the two agree; a missing id counts as 0.
    const int treasure = record.treasureId.value_or(0);
    showTreasure(*find("panel_icon"), treasure);
    find<QKLabel>("txt_name")->setText(treasureName(treasure));
    // Missing fields do not drop the line: it is filled with an empty name, time 0 or the point
    // (0, 0).
    find<QKLabel>("txt_bury")
        ->setText(data::stringUtils::format(data::text("youli_treasure_buried"), record.buryName.value_or(""),
                                            timeText(record.buryTime.value_or(0)),
                                            spotName(record.x.value_or(0), record.y.value_or(0)))
                      .value_or(""));
    // Name and time are both needed: a reply with just one of them reads as not dug up. The same
    // test guards the two dereferences.
    find<QKLabel>("txt_dig")->setText(
        record.digName && record.digTime
            ? data::stringUtils::format(data::text("youli_treasure_dug"), *record.digName, timeText(*record.digTime))
                  .value_or("")
            : data::text("youli_treasure_not_dug"));
}

}  // namespace nf::travel
