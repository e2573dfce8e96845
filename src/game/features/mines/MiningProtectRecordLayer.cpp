/*
 * Shows guard records that arrive a page at a time. Opening the screen asks the manager for page
 * one; when the manager announces an update, the layer reads the result back from it, appends it
 * to its own records and resizes the list, which then fills its rows from those records. A last
 * row, added once enough records are loaded, asks for the page after those already received. A
 * second screen reuses the layout with a list that stays empty.
 */
#include "game/features/mines/MiningProtectRecordLayer.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/mines/MiningScreens.h"
#include "widgets/QKLabel.h"

namespace nf::mines {
namespace {

ScreenRegistration<MiningProtectRecordLayer> miningProtectRecordLayerRegistration{std::string(kProtectRecordPath)};
ScreenRegistration<MinimgFightRecordLayer> fightRecordRegistration{"logic.mining.MinimgFightRecordLayer"};

}  // namespace

std::string serverDateText(double seconds) {
    const auto date = data::GetCorrectDateRecord(seconds);
    return fmt::format("{}-{}-{}", date.year, date.month, date.day);
}

// An absent extra commission counts as zero and selects the short text, so the robber's name and
// server are read only when there is an extra sum to report.
std::string guardRecordText(const s2c::GuardRecord& record) {
    const auto employer = record.employerPlayerName.value_or("");
    const auto extra = record.extraBrokerrage.value_or(0);
    if (extra == 0)
        return data::stringUtils::format(data::text("Mining_Protect_Record1"), employer, record.brokerrage.value_or(0))
            .value_or("");
    // Only the last three digits of the server id are shown: 12003 with the name Bob gives
    // "S3Bob", and an absent id gives "S0".
    const std::string robber =
        "S" + std::to_string(record.robServerId.value_or(0) % 1000) + record.robPlayerName.value_or("");
    return data::stringUtils::format(data::text("Mining_Protect_Record2"), employer, robber, extra).value_or("");
}

MiningProtectRecordLayer::MiningProtectRecordLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("MiningProtectRecordLayer");
    setLayerName(std::string(kProtectRecordPath));
}

void MiningProtectRecordLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Every row carries a record panel and a more panel and shows one of them.
    rows_ = kit::RowList(*find("panel_guard"), *find("panel_row"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.empty = "common_not_record"});
    // The list gets no count here; its rows come with the answer, through pageArrived.
    the<MiningManager>().requestGuardRecord(1);
}

void MiningProtectRecordLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    listen(MiningManager::EVENT_UPDATE_HISTORY, [this] { pageArrived(); });
}

int MiningProtectRecordLayer::rowCount() const {
    const int n = int(records_.size());
    // Four records give four rows, five give six. No end of the list is remembered, so the more
    // row stays even after an answer without a page.
    return n >= kMoreFrom ? n + 1 : n;
}

void MiningProtectRecordLayer::pageArrived() {
    const auto& page = the<MiningManager>().getGuardRecordListResult();
    if (!page) {
        // With nothing loaded the toast says there are no records at all; otherwise it says there
        // are no more.
        toastMessage(data::text(records_.empty() ? "common_not_record" : "common_not_more_record"));
        if (records_.empty()) rows_.setCount(0);  // no row changes: the empty list says so
        return;
    }
    records_.insert(records_.end(), page->begin(), page->end());
    // Counts only pages that came in. After an answer without a page the number stands still, so
    // the more button asks for the same page again.
    ++pages_;
    // The first page from the top; later ones keep the rows in view (the list keeps its offset) and add theirs below.
    rows_.setCount(rowCount());
    if (pages_ == 1) rows_.scrollToIndex(0);
}

void MiningProtectRecordLayer::fillRow(QKWidget& row, int index) {
    auto* record = kit::namedChild(row, "panel_cell");
    auto* more = kit::namedChild(row, "panel_more");
    // Any index past the records is the more row. With five records index 5 is that row, and after
    // the next page it is a record, so both panels are set on each fill.
    const bool isRecord = index < int(records_.size());
    if (record) record->setVisible(isRecord);
    if (more) more->setVisible(!isRecord);
    if (!isRecord) {
        if (auto* button = kit::namedChild(row, "btn_more"))
            onClick(*button, [this] { the<MiningManager>().requestGuardRecord(pages_ + 1); });
        return;
    }
    const auto& r = records_[std::size_t(index)];
    // The record time is in milliseconds while the date helpers take seconds; flooring drops the
    // fraction, so 1999 becomes 1.
    const double seconds = std::floor(double(r.recordTime.value_or(0)) / 1000);
    kit::setLabelText(kit::namedChild(row, "txt_date"), serverDateText(seconds));
    const auto date = data::GetCorrectDateRecord(seconds);
    kit::setLabelText(kit::namedChild(row, "txt_time"), fmt::format("{:02d}:{:02d}:{:02d}", date.hour.value_or(0),
                                                                    date.min.value_or(0), date.sec.value_or(0)));
    kit::setLabelText(kit::namedChild(row, "txt_wenzi"), guardRecordText(r));
}

MinimgFightRecordLayer::MinimgFightRecordLayer() : BaseLayer(std::string(MiningProtectRecordLayer::kLayout)) {
    setClassName("MinimgFightRecordLayer");
    setLayerName("logic.mining.MinimgFightRecordLayer");
}

void MinimgFightRecordLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The row filler may be null because the count is only ever set to zero, so there is no row to
    // fill.
    rows_ = kit::RowList(*find("panel_guard"), *find("panel_row"), nullptr, {.empty = "common_not_record"});
    rows_.setCount(0);
}

void MinimgFightRecordLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
}

}  // namespace nf::mines
