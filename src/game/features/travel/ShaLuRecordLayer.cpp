/*
 * Lists the travel battles with a replay button on each row. initUI ties the row list to the
 * panel, its template cell and fillRow, so it has to run before SetData. SetData copies the log
 * and sets the row count, and fillRow draws each row from that copy.
 */
#include "game/features/travel/ShaLuRecordLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {
ScreenRegistration<ShaLuRecordLayer> shaLuRecordLayerRegistration{std::string(AdventureManager::kRecordLayer)};
}  // namespace

ShaLuRecordLayer::ShaLuRecordLayer() : BaseLayer(std::string(kLayout)) { setClassName("ShaLuRecordLayer"); }

void ShaLuRecordLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_cellbg"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void ShaLuRecordLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void ShaLuRecordLayer::SetData(const std::vector<AdventureLog>& log) {
    // Stored before the count is set, because fillRow looks its entry up in log_.
    log_ = log;
    find("txt_empty")->setVisible(log_.empty());
    rows_.setCount(int(log_.size()));
}

void ShaLuRecordLayer::fillRow(QKWidget& row, int index) {
    const AdventureLog& log = log_[std::size_t(index)];
    row.setName("record" + std::to_string(index + 1));
    kit::part<QKLabel>(row, "txt_name")->setText(log.name);
    // The log's time is in milliseconds, while the date function takes seconds.
    kit::part<QKLabel>(row, "txt_time")
        ->setText(data::GetCorrectDate("%Y-%m-%d %H:%M", double(log.time) / data::kMsPerSecond));
    // Any result other than 1 reads as a loss.
    kit::part<QKLabel>(row, "txt_result")
        ->setText(data::text(log.result == 1 ? "youli_record_win" : "youli_record_lose"));
    // Replays are asked for by place counted from 1: row 0 opens record 1.
    onClick(*kit::part(row, "btn_replay"),
            [place = index + 1] { the<AdventureManager>().openFightRecordByIndex(place); });
}

}  // namespace nf::travel
