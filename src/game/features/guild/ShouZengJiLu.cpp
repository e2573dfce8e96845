/*
 * Lists gift records held by FactionJiShiTangManager, mixing day headings and gift lines in one
 * row template. The manager's REFRESH_SHOUZENGJILU_INFO event and each showing run refreshUI,
 * which only sets the row count; setCellInfo reads the record again and uses its spilt flag to
 * choose the row's form. Gift lines are worded by accountText, which needs no layer and can be
 * called by itself.
 */
#include "game/features/guild/ShouZengJiLu.h"

#include "game/common/AlertManager.h"
#include "game/common/kit/ChatText.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/features/guild/GuildShared.h"
#include "widgets/QKLabel.h"
#include "widgets/QKRichText.h"

namespace nf::guild {
namespace {

const ScreenRegistration<ShouZengJiLu> shouZengJiLuRegistration{std::string(ShouZengJiLu::kPath)};

// setCellInfo finds the rich text again under this name; if the two differed, every fill would
// create another one.
constexpr const char* kRichName = "txt_Account_rich";  // what createRichtextHB names it

}  // namespace

std::string ShouZengJiLu::accountText(const GuildGiveRecord& record) {
    // The item may be unknown: the line is then still built, with quality 1 for the colour and an
    // empty name.
    const auto item = data::getReward({kGoods, record.templateId, record.num});
    // The server's zone, as the day rows are: the device's would put a gift of 00:30 under the wrong day.
    const std::string clock = data::GetCorrectDate("%H:%M:%S", double(record.time));
    return data::stringUtils::format(data::text("factionJiShiTang_ShouZeng"), clock,
                                     kit::cleanPlayerText(record.playerName),
                                     data::GetColorStringByQuality(item ? item->quality.value_or(1) : 1),
                                     item ? item->name.value_or("") : std::string(), record.num)
        .value_or("");
}

ShouZengJiLu::ShouZengJiLu() : BaseLayer(std::string(kLayout)) { setClassName("ShouZengJiLu"); }

void ShouZengJiLu::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("panel_list.Panel"),
                         [this](QKWidget& row, int i) { setCellInfo(row, i); });
}

void ShouZengJiLu::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    listen(FactionJiShiTangManager::REFRESH_SHOUZENGJILU_INFO, [this] { refreshUI(); });
}

void ShouZengJiLu::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void ShouZengJiLu::refreshUI() {
    const auto& records = the<FactionJiShiTangManager>().getFactionGiveRecordInfo();
    // Until the manager has records at all the list is empty, which is handled the same as a list
    // with no entries.
    rows_.setCount(records ? int(records->size()) : 0);
}

void ShouZengJiLu::setCellInfo(QKWidget& row, int index) {
    const auto& records = the<FactionJiShiTangManager>().getFactionGiveRecordInfo();
    // Checked again here because the records are read from the manager at fill time and may differ
    // from those the row count was taken from.
    if (!records || index < 0 || index >= int(records->size())) return;
    const auto& record = (*records)[std::size_t(index)];
    // The rich text is made once for the cell, where the record text's label stands.
    auto* label = kit::part(row, "txt_Account");
    auto* rich = dynamic_cast<QKRichText*>(label->getParent()->getChildByName(kRichName));
    if (!rich) rich = dynamic_cast<QKRichText*>(kit::createRichtextHB(*label));
    // Visibility is set in both directions on each fill, since a cell that held a day heading may
    // later hold a gift: the heading parts follow spilt and the rich text its opposite. The plain
    // label stays hidden in both forms and only marks the place.
    for (const char* part : {"txt_day", "img_x1", "img_x2"}) kit::part(row, part)->setVisible(record.spilt);
    label->setVisible(false);
    if (rich) rich->setVisible(!record.spilt);
    // A day heading needs just its date and ends here; the gift fields are read for the other rows
    // alone.
    if (record.spilt) return (void)kit::part<QKLabel>(row, "txt_day")->setText(record.date);
    if (rich) rich->setText(accountText(record));
}

}  // namespace nf::guild
