/*
 * Draws the list of treasure records for digs and, through its derived class, for burials. setInfo
 * passes the reply's history to show, which stores it, sets the title and the row count; fillRow
 * then draws each record. The wording comes from the virtual lineOf and stateOf, so a new form of
 * the list overrides those and calls show with its own title. initUI has to run before show, since
 * it sets up the rows.
 */
#include "game/features/travel/WaBaoRecordLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/travel/TreasureLook.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {
ScreenRegistration<WaBaoRecordLayer> waBaoRecordLayerRegistration{
    std::string(AdventureTreasureManager::kDigRecordLayer)};
}  // namespace

// Both forms share one layout, so the class name is passed in to tell them apart.
WaBaoRecordLayer::WaBaoRecordLayer(const std::string& className) : BaseLayer(std::string(kLayout)) {
    setClassName(className);
}

void WaBaoRecordLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_cellbg"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void WaBaoRecordLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void WaBaoRecordLayer::setInfo(const s2c::DIG_HISTORY& record) {
    // A reply without a history counts as an empty one and brings up txt_empty.
    show(record.history.value_or(std::vector<s2c::TreasureHistory>{}), "youli_dig_record_title");
}

void WaBaoRecordLayer::show(const std::vector<s2c::TreasureHistory>& list, std::string_view title) {
    // Stored before setCount, because fillRow reads its record from list_.
    list_ = list;
    find<QKLabel>("txt_title")->setText(data::text(title));
    find("txt_empty")->setVisible(list_.empty());
    rows_.setCount(int(list_.size()));
}

std::string WaBaoRecordLayer::lineOf(const s2c::TreasureHistory& h) const {
    // The values follow the text's order: spot, other player, treasure. The burial form passes
    // just spot and treasure.
    return data::stringUtils::format(data::text("youli_dig_record_line"), spotName(h.x.value_or(0), h.y.value_or(0)),
                                     h.playerName.value_or(""), treasureName(h.treasureId.value_or(0)))
        .value_or("");
}

// A dig has no state to tell; the empty string makes fillRow show the time alone.
std::string WaBaoRecordLayer::stateOf(const s2c::TreasureHistory&) const { return {}; }

void WaBaoRecordLayer::fillRow(QKWidget& row, int index) {
    if (index < 0 || index >= int(list_.size())) return;
    const auto& h = list_[std::size_t(index)];
    row.setName("record" + std::to_string(index + 1));
    showTreasure(*kit::part(row, "panel_icon"), h.treasureId.value_or(0));
    kit::part<QKLabel>(row, "txt_desc")->setText(lineOf(h));
    const std::string state = stateOf(h);
    kit::part<QKLabel>(row, "txt_time")->setText(timeText(h.time.value_or(0)) + (state.empty() ? "" : "  " + state));
    // The id is captured by value, since h points into list_, which the next show replaces.
    onClick(*kit::part(row, "btn_detail"),
            [id = h.id.value_or(0)] { the<AdventureTreasureManager>().requestBoxRecord(id); });
}

}  // namespace nf::travel
