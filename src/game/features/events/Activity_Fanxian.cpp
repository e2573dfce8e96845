/*
 * Runs a discount shop page and the two popups opened from it. The page draws from its own copies
 * of the activity record and the goods; MSG_FULL_CUT_UPDATE renews the copies, then the row count
 * and the header. A row's button asks for confirmation and sends a request, leaving the copies
 * alone until that message comes. The history popup reads the manager's record itself when a tab
 * is first chosen and cuts the lines into days, while the money-back popup draws just the rows
 * handed to its constructor.
 */
#include "game/features/events/Activity_Fanxian.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/connection/CommonManager.h"
#include "game/data/StringUtil.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/EventsShared.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKTableView.h"

namespace nf::events {
namespace {

// Both are built during static initialisation, keyed by path. The shop page itself opens the
// popups with makeLayer and does not go through these paths.
ScreenRegistration<Activity_FanxianHistory> history{std::string(Activity_FanxianHistory::kPath)};
ScreenRegistration<Activity_MoneyBack> moneyBack{std::string(Activity_MoneyBack::kPath)};

using M = OperationActivitiesManager;
using kit::part;

constexpr std::string_view kRule = "cashback";
// kGroupExtra is the band at the top of a day's cell, above its first line of icons; groupHeight
// and fillGroup both count on it.
constexpr float kLine = 130, kGroupExtra = 80, kIconScale = 0.8f;
// A day's icons: the first one's centre from the cell's left, the step between them, and how far above a line's
// middle they stand (the count under each wants room).
constexpr float kIconLeft = 80, kIconStep = 140, kIconRise = 30;
constexpr std::string_view kIconName = "history_icon";
constexpr float kGroundMargin = 6;
constexpr int kFull = 100;

/// The UTC+8 calendar day of a time in ms.
std::int64_t dayOf(std::int64_t ms) {
    // The zone offset is added before dividing into days, so the day changes at midnight UTC+8:
    // 57600 s (16:00 UTC) plus 28800 is 86400, which is day 1.
    const std::int64_t local = ms / data::kMsPerSecond + data::kServerZoneOffset;
    // Integer division rounds toward zero, so a negative time with a remainder needs one day less:
    // -1 s divides to 0 and becomes day -1, while exactly -86400 s is already -1.
    return local / data::kSecondsPerDay - (local % data::kSecondsPerDay < 0 ? 1 : 0);
}

}  // namespace

// --- the shop page -------------------------------------------------------------------------------------------------

Activity_Fanxian::Activity_Fanxian(int activityId) : ActivityPage(std::string(kLayout)), id_(activityId) {
    setClassName("Activity_Fanxian");
}

void Activity_Fanxian::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    // Comes first because fillRow reads goods_ and drawHeader reads record_.
    copy();
    rows_ = kit::RowList(*find("Panel_cell"), *find("img_allbg"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 6});
    countdown_ = ShopCountdown(*this, find<QKLabel>("txt_shengyunumber"), id_);
    drawHeader();
}

void Activity_Fanxian::registerEvents() {
    // The centre binds a kept page again when it comes back; a second binding while bound does nothing.
    if (registered_) return;
    registered_ = true;
    rows_.setCount(int(goods_.size()));
    rows_.scrollToIndex(0);
    onClick("btn_buyhistory", [] { openPopup(makeLayer<Activity_FanxianHistory>()); });
    onClick("btn_moneyback", [this] {
        // Looked up at the tap, not taken from record_, so the popup gets the manager's current
        // rows, or none when the record is gone.
        const auto* record = events().getActivityInfo(id_);
        openPopup(makeLayer<Activity_MoneyBack>(record ? record->moneyBackList : std::vector<MoneyBackRow>{}));
    });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer(std::string(kRule)); });
    listen(M::MSG_FULL_CUT_UPDATE, [this] {
        copy();
        rows_.setCount(int(goods_.size()));
        drawHeader();
    });
    countdown_.start();
}

void Activity_Fanxian::removeEvents() {
    countdown_.stop();
    // Without this the next registerEvents would return early and leave the page unbound, with its
    // countdown stopped.
    registered_ = false;
    ActivityPage::removeEvents();
}

void Activity_Fanxian::copy() {
    const auto* record = events().getActivityInfo(id_);
    record_ = record ? std::optional(*record) : std::nullopt;
    goods_ = events().getRewardItemByActivityType(id_);
}

void Activity_Fanxian::drawHeader() {
    // The default stands in for a missing number or record; a 0 in the record is kept.
    const int buy = record_ && record_->buyNumber ? *record_->buyNumber : kBuyDefault;
    const int back = record_ && record_->backNumber ? *record_->backNumber : kBackDefault;
    find<QKLabel>("img_upimg.txt_number1")->setText(data::numberToChinese(buy));
    find<QKLabel>("img_upimg.txt_number2")->setText(data::numberToChinese(back));
}

void Activity_Fanxian::fillRow(QKWidget& row, int place) {
    if (place < 0 || place >= int(goods_.size())) return;
    const auto& entry = goods_[std::size_t(place)];
    const auto* goods = entry.as<ShopGoods>();
    if (!goods) return;
    // A row shows one reward at most, so the slots get a list of one, or an empty list when the
    // goods carry none.
    std::vector<data::RewardDisplay> first;
    if (!entry.reward.empty()) first.push_back(entry.reward.front());
    fillRewardSlots(row, first);
    part<QKLabel>(row, "txt_iconname")->setText(first.empty() ? "" : first.front().name.value_or(""));
    part<QKLabel>(row, "txt_price_num")->setText(std::to_string(goods->price));
    part<QKLabel>(row, "txt_now_price_num")->setText(std::to_string(goods->nowPrice));
    // The badge shows for every discount the server names, 0 included.
    auto* badge = part<QKImage>(row, "img_tips");
    badge->setVisible(goods->discount.has_value());
    if (goods->discount) badge->setTexture("ui_new/operatingactivities/z" + std::to_string(*goods->discount) + ".png");
    // A limit of 5 with 3 bought leaves 2; a count above the limit is held at 0, which also greys
    // the button below.
    const int left = std::max(goods->selfNumMax - goods->selfBuyNum, 0);
    part<QKLabel>(*part(row, "txt_shengyubuy"), "txt_number")->setText(std::to_string(left));
    auto* button = part<QKButton>(row, "Button_LimitShop_1");
    // Copied out for the callbacks, which may run after copy() has replaced goods_; a reference to
    // the entry would then dangle.
    const int goodsId = entry.id, price = goods->nowPrice;
    const std::string name = first.empty() ? "" : first.front().name.value_or("");
    // Bound before its state: binding makes a button touchable.
    onClick(*button, [goodsId, price, name] {
        SureOptions options;
        options.msg = pageText("PubRecuitScoreTips8", price, name);
        the<connection::CommonManager>().showOperateSureLayer(
            [goodsId](const auto&) { events().requestFullCutBuyMsg(goodsId, 1); }, nullptr, std::move(options));
    });
    button->setTouchEnabled(left > 0);
    button->setGrayEnabled(left <= 0);
}

// --- the history ---------------------------------------------------------------------------------------------------

Activity_FanxianHistory::Activity_FanxianHistory() : BaseLayer(std::string(kLayout)) {
    setClassName("Activity_FanxianHistory");
}

std::vector<Activity_FanxianHistory::Group> Activity_FanxianHistory::groupByDay(
    const std::vector<FullCutHistory>& lines) {
    std::vector<Group> groups;
    std::optional<std::int64_t> day;
    for (const auto& line : lines) {
        const std::int64_t d = dayOf(line.time);
        // Compares with the line before only, so the input has to be ordered by time: days 12, 12,
        // 11 give groups of two and one, but 12, 11, 12 would give three groups. The empty day
        // makes the first line open a group, so groups.back() below has an element.
        if (!day || d != *day) {
            const auto date = data::GetCorrectDateRecord(double(line.time / data::kMsPerSecond));
            groups.push_back({fmt::format("{}-{}-{}", date.year, date.month, date.day), {}});
            day = d;
        }
        groups.back().lines.push_back(line);
    }
    return groups;
}

float Activity_FanxianHistory::groupHeight(std::size_t lines) {
    // Rounds up to whole lines of icons: 5 entries take one line and a height of 210, 6 take two
    // and 340, and none leaves just the 80.
    const std::size_t rows = (lines + kPerLine - 1) / kPerLine;
    return kLine * float(rows) + kGroupExtra;
}

void Activity_FanxianHistory::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("panel_cell2")->setVisible(false);
    // Each tab's list shows a cell a day: the date over the day's icons, five to a line.
    for (int tab = 0; tab < 2; ++tab) {
        kit::RowList::Options options;
        // Reads groups_ when the list asks, not now, since the groups are still empty here and are
        // filled by selectTab.
        options.rowHeight = [this, tab](int row) {
            const auto& groups = groups_[tab];
            return row >= 0 && row < int(groups.size()) ? groupHeight(groups[std::size_t(row)].lines.size())
                                                        : groupHeight(0);
        };
        lists_[tab] = kit::RowList(
            *find(tab == 0 ? "panel_list1" : "panel_list2"), *find(tab == 0 ? "panel_cell1" : "panel_cell3"),
            [this, tab](QKWidget& cell, int index) { fillGroup(tab, cell, index); }, options);
    }
    // Made after both lists, because selectTab sets the count and scroll position of the chosen
    // one.
    tabs_ = kit::Tabs(*this, {find<QKButton>("tab1"), find<QKButton>("tab2")}, [this](int tab) { selectTab(tab); });
    tabs_.select(0);
}

void Activity_FanxianHistory::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void Activity_FanxianHistory::selectTab(int tab) {
    static constexpr const char* kPictures[2] = {"ui_new/operatingactivities/tip_buyhistory",
                                                 "ui_new/operatingactivities/tip_givehistory"};
    for (int t = 0; t < 2; ++t) {
        auto* button = find<QKButton>(t == 0 ? "tab1" : "tab2");
        button->setTextureNormal(std::string(kPictures[t]) + (t == tab ? "_d.png" : "_u.png"));
        button->setTexturePressed(std::string(kPictures[t]) + "_d.png");
        if (auto* view = lists_[t].view()) view->setVisible(t == tab);
    }
    if (!built_[tab]) {
        // Cut once per popup: purchases made while it is open are not added.
        const auto* record = events().getActivityInfoByType(M::Type_Full_Cut);
        // The groups must be in place before setCount below, as the height and fill callbacks
        // index into them. A missing record gives an empty tab.
        groups_[tab] = record ? groupByDay(tab == 0 ? record->buyList : record->buyBackList) : std::vector<Group>{};
        built_[tab] = true;
    }
    lists_[tab].setCount(int(groups_[tab].size()));
    lists_[tab].scrollToIndex(0);
}

void Activity_FanxianHistory::fillGroup(int tab, QKWidget& cell, int index) {
    if (index < 0 || index >= int(groups_[tab].size())) return;
    const auto& group = groups_[tab][std::size_t(index)];
    part<QKLabel>(cell, "txt_date")->setText(group.date);
    // The icons of the day a reused cell showed go first.
    while (auto* old = cell.getChildByName(kIconName)) old->removeFromParent();
    const float top = cell.getSize().height;
    // The day's ground fills the cell, whatever height the day has.
    auto* ground = part(cell, "img_groupbg");
    const Size groundSize{ground->getSize().width, top - 2 * kGroundMargin};
    ground->setSize(groundSize);
    // The position is that of the anchor, so the anchor's share of the height is added to keep the
    // bottom edge at the margin: in a cell 210 high with an anchor of 0.5 the ground is 198 high
    // and stands at y 105.
    ground->setPosition({ground->getPosition().x, kGroundMargin + ground->getAnchorPoint().y * groundSize.height});
    for (std::size_t k = 0; k < group.lines.size(); ++k) {
        auto icon = kit::createIconNumNode(group.lines[k].item);
        // The shared name is how the loop above finds the icons when the cell is filled again;
        // unnamed ones would pile up.
        icon->setName(std::string(kIconName));
        icon->setScale(kIconScale);
        const float x = kIconLeft + kIconStep * float(k % kPerLine);
        const float y = top - kGroupExtra - kLine * float(k / kPerLine) - kLine / 2 + kIconRise;
        kit::RewardSlot::centreAt(*icon, {x, y});
        cell.addChild(icon);
    }
}

// --- the money back ------------------------------------------------------------------------------------------------

Activity_MoneyBack::Activity_MoneyBack(std::vector<MoneyBackRow> rows)
    : BaseLayer(std::string(kLayout)), rows_(std::move(rows)) {
    setClassName("Activity_MoneyBack");
}

int Activity_MoneyBack::percentOf(const MoneyBackRow& row) {
    // Tested before the division, so a total of 0 with nothing spent counts as full and does not
    // divide by zero.
    if (row.currNum >= row.totalNum) return kFull;
    // Rounded down so that an unreached threshold does not look full: 199 of 200 gives 99.
    return int(std::floor(double(row.currNum) * kFull / double(row.totalNum)));
}

void Activity_MoneyBack::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    list_ = kit::RowList(*find("Panel_cell"), *find("img_cellbg"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 6});
    list_.setCount(int(rows_.size()));
}

void Activity_MoneyBack::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void Activity_MoneyBack::fillRow(QKWidget& row, int place) {
    if (place < 0 || place >= int(rows_.size())) return;
    const auto& shown = rows_[std::size_t(place)];
    part<QKLabel>(row, "txt_title")->setText(shown.title);
    part<QKLabel>(row, "txt_jindunumber")->setText(fmt::format("{}/{}", shown.currNum, shown.totalNum));
    part<QKLoadingBar>(row, "bar_jindu")->setPercent(float(percentOf(shown)));
    // Uses the same comparison as percentOf, so the picture changes exactly when the bar becomes
    // full.
    part<QKImage>(row, "img_dacheng")
        ->setTexture(shown.currNum >= shown.totalNum ? "ui_new/operatingactivities/img_yifafang.png"
                                                     : "ui_new/operatingactivities/img_weifafang.png");
}

}  // namespace nf::events
