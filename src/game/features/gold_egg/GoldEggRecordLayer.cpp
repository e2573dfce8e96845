/*
 * Records travel from the manager's per-tab lists into one table whose rows are refilled as
 * needed. Choosing a tab or pressing the row at the end only sends a request; the table changes
 * when the manager's record event arrives and calls redraw. Rows read the manager's list of the
 * current tab each time they are measured or filled, so this screen keeps no records of its own. A
 * first-draw flag, set whenever a list starts afresh, decides whether the redraw jumps to the top
 * or keeps the player's place.
 */
#include "game/features/gold_egg/GoldEggRecordLayer.h"

#include <string>
#include <vector>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RecordIcon.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/gold_egg/GoldEggRules.h"
#include "game/features/gold_egg/GoldEggShared.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::gold_egg {
namespace {

const ScreenRegistration<GoldEggRecordLayer> goldEggRecordLayerRegistration{std::string(GoldEggRecordLayer::kPath)};

constexpr int kTabs = 2;
// Every reward icon of a row carries this one name, so that fillRow can find and remove the icons
// of an earlier filling before it adds new ones.
constexpr const char* kIconName = "record_icon";
constexpr const char* kGrandMark = "ui_new/zadan/img_tdj.png";
constexpr float kRowGap = 8, kGroundMargin = 4;
constexpr Vec2 kNumberAt{96, 4}, kMarkAt{14, 86};

// Gives a reference to the manager's own list, not a copy: a later clear or arrival changes what
// it shows, so take sizes out before clearing.
const std::vector<s2c::EggWin>& shown(int tab) { return eggs().EggRecordList().list(tab); }

// Tab 2 gives "ui_new/zadan/tab_2h.png" when chosen and "ui_new/zadan/tab_2.png" otherwise.
std::string tabPicture(int tab, bool chosen) {
    return "ui_new/zadan/tab_" + std::to_string(tab) + (chosen ? "h" : "") + ".png";
}

}  // namespace

GoldEggRecordLayer::GoldEggRecordLayer() : BaseLayer(std::string(kLayout)) { setClassName("GoldEggRecordLayer"); }

void GoldEggRecordLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (auto [name, kept] : {std::pair{"panel_cell1", &recordTemplate_}, std::pair{"panel_cell3", &moreTemplate_}}) {
        QKWidget* widget = find(name);
        *kept = std::dynamic_pointer_cast<QKWidget>(widget->shared());
        widget->removeFromParent();
        widget->setVisible(false);
    }
}

void GoldEggRecordLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    for (int tab = 1; tab <= kTabs; ++tab) onClick("tab" + std::to_string(tab), [this, tab] { chooseTab(tab); });
    listen(GoldEggManager::GET_RECORD_EGG_EVENT, [this](const RecordArrival& arrival) {
        // An empty first page of the player's own records passes without a toast. An empty page
        // after pressing for more, or an empty one of other players' records, does raise it.
        const bool silentFirst = curBtnIndex_ == RecordLists<s2c::EggWin>::kOwn && bFistDraw_;
        if (arrival.newcount < 1 && !silentFirst) toastMessage(data::text("goldEggRecord_history"));
        redraw();
    });
    // Comes last, so that the listener already stands when the first request goes out.
    chooseTab(1);
}

void GoldEggRecordLayer::removeUI() {
    // The row list goes first, because its callbacks use the templates and this layer.
    rows_ = {};
    recordTemplate_.reset();
    moreTemplate_.reset();
    BaseLayer::removeUI();
}

// The extra row is the one that asks for more, so two records give three rows and an empty list
// still gives one. Before a tab is chosen there are none.
int GoldEggRecordLayer::rowCount() const { return curBtnIndex_ ? int(shown(curBtnIndex_).size()) + 1 : 0; }

void GoldEggRecordLayer::chooseTab(int tab) {
    if (tab == curBtnIndex_) return;
    // Index 0 means no tab has been chosen yet, so there is no lit button to put back on the first
    // call.
    if (curBtnIndex_)
        find<QKButton>("tab" + std::to_string(curBtnIndex_))->setTextureNormal(tabPicture(curBtnIndex_, false));
    find<QKButton>("tab" + std::to_string(tab))->setTextureNormal(tabPicture(tab, true));
    curBtnIndex_ = tab;
    bFistDraw_ = true;
    // The list is emptied to match the request, which starts again from 0 held; what was loaded on
    // an earlier visit to the tab is fetched anew.
    eggs().EggRecordList().clear(tab);
    eggs().RequestGoldEggRecord(0, kPage, tab);
}

void GoldEggRecordLayer::more() {
    // Counted before the clear below, since the request needs the number held until now and not
    // that of the emptied list.
    const int held = int(shown(curBtnIndex_).size());
    if (curBtnIndex_ == RecordLists<s2c::EggWin>::kServer) {
        // Other players' records: the next page takes the place of the one shown.
        eggs().EggRecordList().clear(curBtnIndex_);
        bFistDraw_ = true;
    }
    eggs().RequestGoldEggRecord(held, kPage, curBtnIndex_);
}

void GoldEggRecordLayer::redraw() {
    if (!rows_) {
        rows_ = kit::RowList(
            *find("panel_player"),
            [this] {
                // Each item holds both a record and a more row, because the same item may serve
                // either at different times; fillRow shows the one that its index calls for.
                auto item = QKPanel::create();
                auto record = recordTemplate_->clone();
                record->setName("record");
                // Both stand by their top left corners at the row's top, which they keep whatever height the row
                // takes.
                record->setPosition({0, kRecordRowHeight});
                auto more = moreTemplate_->clone();
                more->setName("more");
                more->setPosition({0, kRecordRowHeight});
                item->addChild(record);
                item->addChild(more);
                item->setSize({kRecordRowWidth, kRecordRowHeight});
                return std::static_pointer_cast<QKWidget>(item);
            },
            {kRecordRowWidth, kRecordRowHeight}, [this](QKWidget& item, int i) { fillRow(item, i); },
            {.rowGap = kRowGap, .rowHeight = [this](int row) {
                 const auto& list = shown(curBtnIndex_);
                 // The index just past the records is the more row. The test also keeps the access
                 // below in range when the list has been cleared but the table still has its old
                 // count.
                 if (row >= int(list.size())) return kMoreRowHeight;
                 return recordRowHeight(
                     int(list[std::size_t(row)].rewardList.value_or(std::vector<s2c::EggReward>{}).size()));
             }});
    }
    auto* view = rows_.view();
    // The height has to be read before setCount changes it, as the offset below is the difference
    // of the two.
    const float before = view ? view->getContentSize().height : 0;
    rows_.setCount(rowCount());
    if (bFistDraw_) {
        bFistDraw_ = false;
        rows_.scrollToIndex(0);
    } else if (view && shown(curBtnIndex_).size() > 1) {
        // Rows added at the end come in below what the player was looking at.
        const float after = view->getContentSize().height;
        // Content growing from 400 to 560 gives an offset of -160: the new rows lie below the
        // edge, and a list that stood at its end, where the more row is, keeps its place.
        view->setContentOffset({0, before - after});
    }
}

void GoldEggRecordLayer::fillRow(QKWidget& item, int index) {
    const auto& list = shown(curBtnIndex_);
    auto* record = item.getChildByName("record");
    auto* moreRow = item.getChildByName("more");
    const bool isMore = index >= int(list.size());
    dynamic_cast<QKWidget*>(record)->setVisible(!isMore);
    dynamic_cast<QKWidget*>(moreRow)->setVisible(isMore);
    if (isMore) {
        auto* button = kit::part<QKButton>(*dynamic_cast<QKWidget*>(moreRow), "btn_more");
        button->setTextureNormal(curBtnIndex_ == 1 ? "ui_new/zadan/btn_ckgd.png" : "ui_new/zadan/btn_ckzx.png");
        onClick(*button, [this] { more(); });
        return;
    }
    auto& row = *dynamic_cast<QKWidget*>(record);
    const s2c::EggWin& win = list[std::size_t(index)];
    const auto rewards = win.rewardList.value_or(std::vector<s2c::EggReward>{});
    // Must agree with the row height given to the table in redraw, which is worked out from the
    // same reward count. A height of 120 leaves a ground of 112, 4 free above and below.
    const float height = recordRowHeight(int(rewards.size()));
    // The template keeps to the row's top; the extra icon rows hang below it, inside its ground.
    // The ground hangs from its top corner: it grows downwards.
    if (auto* ground = kit::part<QKWidget>(row, "img_rowbg"))
        ground->setSize({ground->getSize().width, height - 2 * kGroundMargin});
    auto* name = kit::part<QKLabel>(row, "txt_name");
    name->setVisible(curBtnIndex_ == RecordLists<s2c::EggWin>::kServer);
    name->setText(win.playerName.value_or(""));
    const std::int64_t at = win.createTime.value_or(0);
    kit::part<QKLabel>(row, "txt_date")->setText(kit::recordDate(at));
    kit::part<QKLabel>(row, "txt_time")->setText(kit::recordTime(at));
    while (auto* old = row.getChildByName(kIconName)) old->removeFromParent();
    int j = 0;
    for (const s2c::EggReward& reward : rewards) {
        // Icon places count from 1, so the index is raised before use.
        ++j;
        auto icon =
            kit::recordRewardIcon({reward.resType.value_or(0), reward.resId, reward.number.value_or(1)}, kNumberAt);
        icon->setName(kIconName);
        // The mark is a child of the icon and so disappears with it when the row is refilled.
        if (reward.isSpecial.value_or(0) == 1) {
            auto mark = QKImage::create(kGrandMark);
            mark->setPosition(kMarkAt);
            icon->addChild(mark);
        }
        kit::RewardSlot::centreAt(*icon, recordIconCentre(j));
        row.addChild(icon);
    }
}

}  // namespace nf::gold_egg
