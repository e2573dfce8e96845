/*
 * Shows the guild's records as coloured text lines, with date lines between them. A refresh asks
 * the model for the records, draws those already held, and runs again when the model announces new
 * ones.
 */
#include "game/features/guild/FactinoAccount.h"

#include "framework/ui/QKUIBase.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/PlayerMarks.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {}  // namespace

FactinoAccount::FactinoAccount(BaseLayer& hall, QKWidget& root) : FactionHallTab(hall, root) {
    list_ = kit::RowList(
        at("Panel_Account"), [] { return createUIByLayoutNew(kCellLayout); }, {kRowWidth, kRowHeight},
        [this](QKWidget& row, int i) { fillRow(row, i); });
}

void FactinoAccount::bind() {
    hall_.listen(FactionManager::refreshAccountInfo, [this] { refreshWindow(); });
}

void FactinoAccount::dispose() { list_ = {}; }

void FactinoAccount::refreshWindow() {
    auto& guild = the<FactionManager>();
    // The announcement leads back into this method and so to another requestRecordTable(). The
    // model must therefore not fetch on every call, or request and refresh would chase each other.
    guild.requestRecordTable();
    recordList = guild.getFactionRecordTable();
    guild.resetLatestSpilt(recordList);
    cellMax = int(recordList.size());
    list_.setCount(cellMax);
    list_.scrollToIndex(0);
}

void FactinoAccount::fillRow(QKWidget& row, int index) {
    // A row may have shown the other kind of line before, so everything is hidden first and each
    // branch turns on only its own parts. An index out of range leaves the row blank.
    for (const char* name : {"img_x1", "img_x2", "txt_day", "txt_Account", "btn_zjgd"})
        partOf(row, name).setVisible(false);
    if (index < 0 || index >= cellMax) return;
    const GuildRecordLine& line = recordList[std::size_t(index)];
    if (line.spilt) {
        partOf(row, "img_x1").setVisible(true);
        partOf(row, "img_x2").setVisible(true);
        auto& day = partOf(row, "txt_day");
        day.setVisible(true);
        kit::setLabelText(&day, line.str);
        return;
    }
    auto& text = partOf(row, "txt_Account");
    text.setVisible(true);
    kit::setLabelText(&text, line.str);
    // The colour is applied only if the widget really is a label; otherwise the text keeps its
    // own.
    if (auto* label = dynamic_cast<QKLabel*>(&text))
        label->setFontFillColor({std::uint8_t(line.r), std::uint8_t(line.g), std::uint8_t(line.b)});
}

}  // namespace nf::guild
