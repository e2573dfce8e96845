/*
 * Shows the manager's prayer records as a list of rows of varying height, closed by an end row.
 * Three template parts are taken out of the layout at the start, and each row widget is built from
 * clones of all three; filling a row then shows either the header with its icons or the end part.
 * The records themselves stay in the manager: a tab tap only sends a request, and the reply's
 * event makes the list count and fill its rows again. The list is built at the first reload and
 * dropped with the UI, so the templates must be in place before the popup is shown.
 */
#include "game/features/prayer_wheel/LangHuanRecodeLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RecordIcon.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/Texts.h"
#include "game/features/prayer_wheel/LangHuanManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::prayer_wheel {
namespace {

// Ties the class to kPath, the same path the manager hands to the alert manager to open this
// popup.
const ScreenRegistration<LangHuanRecodeLayer> langHuanRecodeLayerRegistration{std::string(LangHuanRecodeLayer::kPath)};

constexpr int kTabs = 2;
constexpr const char* kIconName = "record_icon";
constexpr Vec2 kFirstIcon{80, 70};
constexpr float kGroundMargin = 4;

// This is the manager's own vector, which the next reply clears and refills, so references into it
// must not be kept beyond a call.
const std::vector<PrayerRecord>& records() { return the<LangHuanManager>().getRecordInfo(); }

// Tab 2 gives "ui_new/zadan/tab_2h.png" when chosen and "ui_new/zadan/tab_2.png" when not.
std::string tabPicture(int tab, bool chosen) {
    return "ui_new/zadan/tab_" + std::to_string(tab) + (chosen ? "h" : "") + ".png";
}

// The shared pointer is taken before the widget leaves its parent; the other way round the
// parent's reference could be the last one and the widget would be gone.
WidgetPtr takeOut(QKWidget& widget) {
    auto kept = std::dynamic_pointer_cast<QKWidget>(widget.shared());
    widget.removeFromParent();
    return kept;
}

}  // namespace

float LangHuanRecodeLayer::rowHeight(int rewards) {
    if (rewards <= 0) return kShortRow;
    // The division rounds up to whole lines: 5 rewards take one line, 80 + 140 = 220, and 6 take
    // two, 80 + 280 = 360.
    return kHeaderHeight + kIconLine * float((rewards + kIconsPerLine - 1) / kIconsPerLine);
}

LangHuanRecodeLayer::LangHuanRecodeLayer() : BaseLayer(std::string(kLayout)) { setClassName("LangHuanRecodeLayer"); }

void LangHuanRecodeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (const char* name : {"panel_cell1", "panel_cell2", "panel_cell3"}) find(name)->setVisible(false);
    headerTemplate_ = takeOut(*find("panel_cell1"));
    endTemplate_ = takeOut(*find("panel_cell2"));
    iconsTemplate_ = takeOut(*find("panel_cell3"));
    // The first tab looks chosen from the start while curBtnIndex_ is still 0, so a first tap on
    // it does send its request.
    find<QKButton>("tab1")->setTextureNormal(tabPicture(1, true));
}

void LangHuanRecodeLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    // The tab number is captured by value, since the loop variable is gone by the time of a tap.
    for (int tab = 1; tab <= kTabs; ++tab) onClick("tab" + std::to_string(tab), [this, tab] { onClickTpye(tab); });
    listen(LangHuanManager::LangBlessedRecord, [this] { onRecords(); });
}

void LangHuanRecodeLayer::onShow() {
    BaseLayer::onShow();
    reload();
}

void LangHuanRecodeLayer::removeUI() {
    // An empty list is what makes reload build a new one, so after the UI is set up again the rows
    // are made on the new panel and from the new templates.
    rows_ = {};
    headerTemplate_.reset();
    endTemplate_.reset();
    iconsTemplate_.reset();
    BaseLayer::removeUI();
}

void LangHuanRecodeLayer::onClickTpye(int tab) {
    if (tab == curBtnIndex_) return;
    for (int other = 1; other <= kTabs; ++other)
        find<QKButton>("tab" + std::to_string(other))->setTextureNormal(tabPicture(other, other == tab));
    // The choice changes at once, while the rows keep showing the previous records until the reply
    // arrives. Storing it also stops a second tap from sending the same request again.
    curBtnIndex_ = tab;
    the<LangHuanManager>().requestPrayRecord(tab);
}

void LangHuanRecodeLayer::onRecords() {
    reload();
    if (records().size() > 1) rows_.scrollToIndex(0);
}

void LangHuanRecodeLayer::reload() {
    // Built once for the life of the UI; later calls only set the count, and the callbacks read
    // the manager's list anew each time.
    if (!rows_) {
        rows_ = kit::RowList(
            *find("panel_player"),
            [this] {
                auto item = QKPanel::create();
                item->setSize({kRowWidth, kShortRow});
                // Each part stands by its top left corner at the row's top, which it keeps whatever the height.
                for (auto [kept, name] : {std::pair{&headerTemplate_, "header"}, std::pair{&endTemplate_, "end"}}) {
                    // The templates serve for all rows, so each row gets its own copy. The names
                    // given here are the ones fillRow looks the parts up by.
                    auto part = (*kept)->clone();
                    part->setName(name);
                    part->setPosition({0, kShortRow});
                    item->addChild(part);
                }
                auto icons = iconsTemplate_->clone();
                icons->setName("icons");
                // The icons begin where the header ends: y runs upwards, so in a row of 100 they
                // hang from 20.
                icons->setPosition({0, kShortRow - kHeaderHeight});
                item->addChild(icons);
                return std::static_pointer_cast<QKWidget>(item);
            },
            {kRowWidth, kShortRow}, [this](QKWidget& item, int i) { fillRow(item, i); }, {.rowHeight = [](int row) {
                const auto& list = records();
                // The end row's index equals the size of the list, so the bound is tested before
                // the record is read.
                return row < int(list.size()) ? rowHeight(int(list[std::size_t(row)].rewards.size())) : kShortRow;
            }});
    }
    // One row a record and the end row, which a list without records still shows.
    rows_.setCount(int(records().size()) + 1);
}

// Sets each part's visibility both ways and clears the old icons, so a row filled earlier for
// another index shows nothing left over.
void LangHuanRecodeLayer::fillRow(QKWidget& item, int index) {
    const auto& list = records();
    auto* header = kit::part<QKWidget>(item, "header");
    auto* end = kit::part<QKWidget>(item, "end");
    auto* icons = kit::part<QKWidget>(item, "icons");
    const bool isEnd = index >= int(list.size());
    header->setVisible(!isEnd);
    icons->setVisible(!isEnd);
    end->setVisible(isEnd);
    // Must return before the record is fetched, as the end row has none.
    if (isEnd) {
        onClick(*kit::part<QKWidget>(*end, "btn_more"), [] { toastMessage(data::text("common_not_more_record")); });
        return;
    }
    const PrayerRecord& record = list[std::size_t(index)];
    // This has to be the same height the list reserves through its rowHeight callback. The parts
    // were placed for a short row and are moved up to the real top here.
    const float height = rowHeight(int(record.rewards.size()));
    header->setPosition({0, height});
    icons->setPosition({0, height - kHeaderHeight});
    // The ground hangs from the header's top and grows down over the lines of rewards.
    if (auto* ground = kit::part<QKWidget>(*header, "img_rowbg"))
        ground->setSize({ground->getSize().width, height - 2 * kGroundMargin});
    kit::part<QKLabel>(*header, "txt_date")->setText(kit::recordDate(record.time));
    kit::part<QKLabel>(*header, "txt_time")->setText(kit::recordTime(record.time));
    auto* name = kit::part<QKLabel>(*header, "txt_name");
    name->setVisible(record.playerName.has_value());
    name->setText(record.playerName.value_or(""));
    icons->removeAllChildren();
    const float top = icons->getSize().height;
    for (std::size_t j = 0; j < record.rewards.size(); ++j) {
        const int column = int(j) % kIconsPerLine, line = int(j) / kIconsPerLine;
        auto icon = kit::recordRewardIcon(record.rewards[j]);
        kit::RewardSlot::centreAt(
            *icon, {kFirstIcon.x + kIconLine * float(column), top - kFirstIcon.y - kIconLine * float(line)});
        icon->setName(kIconName);
        icons->addChild(icon);
    }
}

}  // namespace nf::prayer_wheel
