/*
 * Draws the manager's worship records as a list in which day rows and worship rows share one
 * template. Showing the screen sets the row count from the records, and each row is then filled by
 * its index into that same list, so the order seen is the manager's own. The screen keeps no copy
 * of the records.
 */
#include "game/features/guild/JiBaiJiLu.h"

#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/FactionManager.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

// Nothing uses this constant by name; it is here for its constructor, which runs at static
// initialisation.
const ScreenRegistration<JiBaiJiLu> jiBaiJiLuRegistration{std::string(JiBaiJiLu::kPath)};

}  // namespace

JiBaiJiLu::JiBaiJiLu() : BaseLayer(std::string(kLayout)) { setClassName("JiBaiJiLu"); }

void JiBaiJiLu::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("Panel"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void JiBaiJiLu::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
}

void JiBaiJiLu::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void JiBaiJiLu::refreshUI() { rows_.setCount(int(the<FactionManager>().getWorshipRecodeInfo().size())); }

// The record's time is in milliseconds and is divided as a double, so 5400500 is passed on as
// 5400.5 seconds.
std::string JiBaiJiLu::timeText(const GuildWorshipRecord& record) {
    // The time of day on the server's clock, under the server-zone day rows (the device's zone would put a worship
    // of 00:30 UTC+8 under the wrong day).
    const std::string clock = data::GetCorrectDate("%H:%M:%S", double(record.time) / 1000);
    return data::stringUtils::format(data::text("FactionManager_jibai_1"), clock).value_or("");
}

std::string JiBaiJiLu::accountText(const GuildWorshipRecord& record) {
    // The arguments fill the text by position, so their order here and the placeholders in the
    // text must change together. If formatting gives no result, the line is empty.
    return data::stringUtils::format(data::text("FactionManager_jibai_2"),
                                     data::textAt("FactionManager_msgPostTemplate", record.position), record.name,
                                     record.consume, data::textAt("ResourceName", record.consumeType),
                                     data::textAt("FactionManager_msgDrinkTemplate", record.worshipType),
                                     record.loyaltyNum, record.boomValue, record.experience, record.contribution)
        .value_or("");
}

void JiBaiJiLu::fillRow(QKWidget& row, int index) {
    const auto& records = the<FactionManager>().getWorshipRecodeInfo();
    if (index < 0 || std::size_t(index) >= records.size()) return;
    const auto& record = records[std::size_t(index)];
    // Both kinds of row use the same five parts, so all are hidden first and each branch shows
    // just its own. A widget that held the other kind before keeps nothing of it.
    for (const char* part : {"txt_day", "txt_Account", "img_x1", "img_x2", "txt_time"})
        kit::part(row, part)->setVisible(false);
    // A record with spilt set is a day row: only its date is read, not its worship fields.
    if (record.spilt) {
        kit::part<QKLabel>(row, "txt_day")->setText(record.date);
        kit::part(row, "txt_day")->setVisible(true);
        kit::part(row, "img_x1")->setVisible(true);
        kit::part(row, "img_x2")->setVisible(true);
        return;
    }
    auto* time = kit::part<QKLabel>(row, "txt_time");
    time->setText(timeText(record));
    time->setVisible(true);
    auto* account = kit::part<QKLabel>(row, "txt_Account");
    account->setText(accountText(record));
    account->setVisible(true);
}

}  // namespace nf::guild
