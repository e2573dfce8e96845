/*
 * Draws a general activity page: a description, a list of rewards to claim, and for some kinds a
 * shortcut button or a progress stamp. initUI records the laid-out heights, builds the list and
 * fits it above the shortcut; refreshUI then sorts, places and redraws everything from those
 * records, on showing and after a claim. order_ links rows to entries: it holds entry positions
 * counted from 1, and a row's place is an index into it. RewardItemCommon is a short-lived helper,
 * made anew for each draw and each tap, that reads its entry from the manager every time.
 */
#include "game/features/events/Activity_common.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "framework/core/StringUtils.h"
#include "game/common/FeatureCalls.h"
#include "game/common/NothingOpened.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/DropRecord.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/floor_breaking/LongMenPoManager.h"
#include "game/features/fortune_wheel/TianJiLunManager.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/treasure_hunt/TreasureManager.h"
#include "game/features/wooden_man/WoodActivityManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::events {
namespace {

using M = OperationActivitiesManager;

constexpr float kPhraseGap = 10;
/// The description's width beside a progress stamp, and across the page where the kind shows none.
constexpr float kDescriptionBesideStamp = 430, kDescriptionAcross = 600;

/// The progress stamp a counting kind shows beside its description; none for the others.
const char* stampOf(int type) {
    return type == M::Type_Total_Recharge || type == M::Type_Continue_Recharge ? "img_yichongzhi"
           : type == M::Type_Total_Consume                                     ? "img_yixiaofei"
           : type == M::Type_Continue_Login                                    ? "img_denglu"
                                                                               : nullptr;
}
constexpr int kFloorBreakingFunction = 2208;

using kit::part;

// An empty key gives an empty text without a lookup, and a format that fails gives an empty text
// too, so callers can pass the result straight to a label.
std::string text(std::string_view key, const auto&... args) {
    if (key.empty()) return "";
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

// Either of these two statuses sends a row to the end of the list in sortRows.
bool complete(int status) { return status == Status_AllOnlineGot || status == Status_Got; }

/// The shortcut of a kind that announces an event elsewhere: its picture and where it leads.
struct Shortcut {
    // feature is more than a label: go compares it with "recruit" and "top_up", and initUI with
    // "floor breaking". Changing one of those strings in the table changes where the button leads
    // or when it appears.
    int type;
    std::string_view picture, feature;
};
constexpr Shortcut kShortcuts[] = {
    {M::Type_Ten_Card, "ui_new/operatingactivities/new/btn_quzhaomu.png", "recruit"},
    {M::Type_Pub_Recruit_SCORE, "ui_new/operatingactivities/new/btn_quzhaomu.png", "recruit"},
    {M::Type_Hit_Egg, "ui_new/zadan/btn_zadan.png", "golden eggs"},
    {M::Type_Active_XunBao, "ui_new/treasure/btn_xunbao.png", "treasure hunt"},
    {M::Type_LongMenPo, "ui_new/longmenpo/btn_kspz.png", "floor breaking"},
    {M::Type_Day_Recharge, "ui_new/pay/VIP_chongzhi.png", "top_up"},
    {M::Type_Tian_Ji_Lun, "ui_new/tianjilun/btn_tjl.png", "wheel of fortune"},
    {M::Type_Xia_Ke_Xing, "ui_new/xiakexing/btn_duobao.png", "wooden-man journey"},
};

// The result points into the constant table, which lives as long as the program, so the button's
// handler may keep the pointer. Null means the kind has no shortcut.
const Shortcut* shortcutOf(int type) {
    for (const Shortcut& s : kShortcuts)
        if (s.type == type) return &s;
    return nullptr;
}

// The feature is tested before the type because two kinds share "recruit". The others are told
// apart by type, and a kind added to the table without a branch here ends in nothingOpened.
void go(const Shortcut& shortcut) {
    if (shortcut.feature == "recruit") return the<mall::MallManager>().openRecruitLayer();
    if (shortcut.feature == "top_up") return the<top_up::PayManager>().showPayLayer();
    switch (shortcut.type) {
        case M::Type_Hit_Egg:
            return openFeature<gold_egg::GoldEggManager>(shortcut.feature,
                                                         [](auto& eggs) { eggs.openGoldEggMainLayer(); });
        case M::Type_Active_XunBao:
            return openFeature<treasure_hunt::TreasureManager>(shortcut.feature,
                                                               [](auto& hunt) { hunt.requestConfigMessage(); });
        case M::Type_LongMenPo:
            return openFeature<floor_breaking::LongMenPoManager>(shortcut.feature,
                                                                 [](auto& floors) { floors.openMainLayer(); });
        case M::Type_Tian_Ji_Lun:
            return openFeature<fortune_wheel::TianJiLunManager>(shortcut.feature,
                                                                [](auto& wheel) { wheel.requestTianJiLunInfo(true); });
        case M::Type_Xia_Ke_Xing:
            return openFeature<wooden_man::WoodActivityManager>(shortcut.feature,
                                                                [](auto& wood) { wood.requestActivityInfo(true); });
        default:
            nothingOpened(shortcut.feature);
    }
}

}  // namespace

// --- a row -------------------------------------------------------------------------------------------------------

RewardItemCommon::RewardItemCommon(QKWidget& row, int activityId, int activityType, int rewardId, int index)
    : row_(row), activityId_(activityId), activityType_(activityType), rewardId_(rewardId), index_(index) {}

void RewardItemCommon::refreshUI() {
    const auto* entry = events().getActivityRewardData(activityId_, rewardId_);
    // An entry that is gone leaves the row as it was last drawn.
    if (!entry) return;
    fillRewardSlots(row_, entry->reward);
    const auto [desc1, desc2] = M::getRewardItemDesc(activityType_);
    auto* title = part<QKLabel>(row_, "txt_title");
    auto* first = part<QKLabel>(row_, "txt_desc1");
    auto* second = part<QKLabel>(row_, "txt_desc2");
    title->setText(Activity_common::titleText(entry->id, activityType_));
    // Only this kind puts the row's entry position into its first text; the others use the text
    // without arguments.
    first->setText(activityType_ == M::Type_Continue_Recharge ? text(desc1, index_) : text(desc1));
    second->setText(text(desc2));
    // The three texts read as one phrase: "单笔充值 680 元宝".
    title->setPositionX(first->getPositionX() + first->getContentSize().width + kPhraseGap);
    // Each x depends on the width of the text before it, so all three texts must be set first. A
    // first text at 20 that is 80 wide puts the title at 110, and a title 40 wide puts the second
    // text at 160.
    second->setPositionX(title->getPositionX() + title->getContentSize().width + kPhraseGap);
    refreshButtonState();

    const bool single = activityType_ == M::Type_Single_Recharge;
    // For a single recharge the entry's status is printed as a number in this panel, so the panel
    // needs a value above zero and claims still left below maxtime.
    part(row_, "panel_rewardnum")->setVisible(single && entry->status > 0 && entry->gottime < entry->maxtime);
    part<QKLabel>(row_, "txt_rewardnum")->setText(std::to_string(entry->statusOr(0)));
    auto* warning = part<QKLabel>(row_, "txt_maxwarning");
    warning->setVisible(single);
    warning->setText(
        text(entry->gottime >= entry->maxtime ? "common_tomax_times" : "common_total_times", entry->maxtime));
}

void RewardItemCommon::refreshButtonState() {
    // Takes the status from the manager's own query, the one sortRows uses, and not from the
    // entry's field.
    showClaimState(row_, events().getActivityRewardStatus(activityId_, rewardId_));
}

void RewardItemCommon::getReward() {
    const auto* entry = events().getActivityRewardData(activityId_, rewardId_);
    // A single recharge claimed as often as maxtime allows is answered with a toast and no message
    // is sent. With maxtime 3, the fourth tap ends here.
    if (activityType_ == M::Type_Single_Recharge && entry && entry->gottime >= entry->maxtime) {
        toastMessage(text("common_pay_times", entry->maxtime));
        return;
    }
    // The claim names the reward by its entry position, not by rewardId_. The position must
    // therefore be the one in the manager's list and not the row's place on the screen.
    events().sendMsgToGetActivityReward(activityId_, index_);
}

// --- the page ----------------------------------------------------------------------------------------------------

Activity_common::Activity_common(int activityId) : ActivityPage(std::string(kLayout)), id_(activityId) {
    setClassName("Activity_common");
}

// If kTenThousand is 10000, a reward id of 20000 is shown as 2 in the ten-thousands text, while
// 9999 stays as it is. The total recharge kind writes out 20000 in full.
std::string Activity_common::titleText(int rewardId, int type) {
    if (rewardId >= kTenThousand && type != M::Type_Total_Recharge)
        return text("rewardItemcommmon_wan", rewardId / kTenThousand);
    return std::to_string(rewardId);
}

std::string Activity_common::timeText(int id) {
    const auto* record = events().getActivityInfo(id);
    if (!record) return "";
    return M::getDateString(record->beginTime, record->endTime, record->status);
}

void Activity_common::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    const auto* record = events().getActivityInfo(id_);
    type_ = record ? record->type : 0;
    const auto& entries = events().getActivityRewardList(id_);
    // Positions start at 1 and are collected only here, so an entry added to the list later gets
    // no row on this page.
    for (std::size_t i = 1; i <= entries.size(); ++i) order_.push_back(int(i));
    headingY_ = find("img_reward")->getPositionY();
    awardY_ = find("img_award")->getPositionY();
    dayY_ = find("txt_day")->getPositionY();
    rows_ = kit::RowList(*find("list_reward"), *find("img_row"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 8});
    // These two, like the three heights above, are the base that placeBelowDescription works from
    // at each refresh. They must be read before anything is moved.
    listY_ = rows_.view()->getPositionY();
    listHeight_ = rows_.view()->getTableViewSize().height;
    find("img_reward")->setVisible(record && !record->reward.empty());
    auto* shortcut = find<QKButton>("btn_shortcut");
    const Shortcut* kind = shortcutOf(type_);
    shortcut->setVisible(kind != nullptr);
    if (kind) {
        // The heading goes for every kind with a shortcut, even when the level check below then
        // hides the button.
        find("img_reward")->setVisible(false);
        shortcut->setTextureNormal(std::string(kind->picture));
        shortcut->setTexturePressed(std::string(kind->picture));
        if (kind->feature == "floor breaking") {
            // Without an open level in the table the button stays hidden, just as it does for a
            // player below that level.
            const auto level = data::FunctionOpenConfigure().getOpenLevel(kFloorBreakingFunction);
            shortcut->setVisible(level && the<model::MainPlayer>().getLevel() >= *level);
        }
        onClick(
            *shortcut, [kind] { go(*kind); }, nullptr);
        // Comes after the visibility is settled, as a hidden button needs no room, and before
        // refreshUI, which places the list from the values this call changes.
        if (shortcut->isVisible()) keepListAbove(*shortcut);
    }
    refreshUI();
}

void Activity_common::registerEvents() {
    // Both values of the message are ignored: a claim on another activity redraws this page as
    // well.
    listen(M::MSG_ACTIVITY_GET_REWARD, [this](int, int) { refreshUI(); });
}

void Activity_common::onShow() {
    ActivityPage::onShow();
    refreshUI();
}

void Activity_common::sortRows() {
    // Rows not yet complete first, complete ones after, each group in entry order.
    std::vector<int> open, done;
    const auto& entries = events().getActivityRewardList(id_);
    for (int position : order_) {
        // A position past the end of a shortened list is dropped for good, because order_ is
        // rebuilt from the two groups below.
        if (position > int(entries.size())) continue;
        const int status = events().getActivityRewardStatus(id_, entries[std::size_t(position - 1)].key);
        (complete(status) ? done : open).push_back(position);
    }
    // order_ comes in as the last sort left it, so a row may arrive out of entry order and each
    // group is sorted again. Four entries with the second complete give 1, 3, 4, 2.
    std::ranges::sort(open);
    std::ranges::sort(done);
    order_ = std::move(open);
    order_.insert(order_.end(), done.begin(), done.end());
}

void Activity_common::refreshUI() {
    // Goes first because fillRow reads order_ when the rows are set below.
    sortRows();
    const auto* record = events().getActivityInfo(id_);
    find<QKLabel>("txt_time")->setText(timeText(id_));
    auto* details = find<QKLabel>("txt_content");
    // An announcing kind's details read across the page: the column kept for a stamp broke them in the middle of
    // its words (万里 / 挑一) and left the page's right third empty.
    details->setTextAreaSize({stampOf(type_) ? kDescriptionBesideStamp : kDescriptionAcross, 0});
    details->setText(record ? record->details : "");
    // Needs the label's new width and text, since the overrun is measured on the label itself.
    placeBelowDescription();
    rows_.setCount(int(order_.size()));
    refreshStamp();
    if (type_ == M::Type_Continue_Recharge) {
        auto* day = find<QKLabel>("txt_day");
        day->setVisible(true);
        if (record) day->setText(text("activity_comm_pay", record->progress));
    }
}

// With anchor 0, a list at y 50 and 400 high and a button top at 120, the height becomes 330 and
// the list moves to y 120, so its top stays at 450. The new values go into listY_ and listHeight_
// as well, or the next placeBelowDescription would stretch the list over the button again.
void Activity_common::keepListAbove(const QKWidget& shortcut) {
    // The list keeps its top and ends above the shortcut, which it would cover and take the taps of.
    auto* view = rows_.view();
    const Size size = view->getTableViewSize();
    const float bottom = listY_ - view->getAnchorPoint().y * size.height;
    const float buttonTop =
        shortcut.getPositionY() + (1 - shortcut.getAnchorPoint().y) * shortcut.getSize().height * shortcut.getScaleY();
    // A list that already ends at or above the button's top is left as it is.
    if (bottom >= buttonTop) return;
    const float height = std::max(0.0f, size.height - (buttonTop - bottom));
    view->setTableViewSize({size.width, height});
    listY_ += (1 - view->getAnchorPoint().y) * (size.height - height);
    view->setPositionY(listY_);
    listHeight_ = height;
}

void Activity_common::placeBelowDescription() {
    const float drop = descriptionExcess(*find<QKLabel>("txt_content"));
    // Always set from the recorded heights and never from the current ones, so a refresh with the
    // same description changes nothing.
    find("img_reward")->setPositionY(headingY_ - drop);
    find("img_award")->setPositionY(awardY_ - drop);
    find("txt_day")->setPositionY(dayY_ - drop);
    // The list keeps its bottom: it starts lower and is shorter by as much.
    auto* view = rows_.view();
    // A drop of 60 turns 400 into 340. With anchor 0 the position stays, and with anchor 1 it
    // falls by 60; either way the bottom edge holds. A drop larger than the list leaves height 0.
    const float height = std::max(0.0f, listHeight_ - drop);
    view->setTableViewSize({view->getTableViewSize().width, height});
    view->setPositionY(listY_ - view->getAnchorPoint().y * (listHeight_ - height));
}

void Activity_common::refreshStamp() {
    const char* stamp = stampOf(type_);
    // All three are hidden first, so at most one stamp is left standing.
    for (const char* name : {"img_yichongzhi", "img_yixiaofei", "img_denglu"}) find(name)->setVisible(false);
    if (!stamp) return;
    find(stamp)->setVisible(true);
    part<QKLabel>(*find(stamp), "txt_cost")->setText(std::to_string(events().getActivityVaule(id_)));
}

void Activity_common::fillRow(QKWidget& row, int place) {
    if (place < 0 || place >= int(order_.size())) return;
    const int position = order_[std::size_t(place)];
    const auto& entries = events().getActivityRewardList(id_);
    // The manager's list may have become shorter since order_ was sorted, so the position is
    // checked again before it is used.
    if (position > int(entries.size())) return;
    const auto& entry = entries[std::size_t(position - 1)];
    // Bound before the row is drawn: the drawing decides whether the button takes touches.
    auto* button = part<QKButton>(row, "btn_get");
    button->setClickScaleEnabled(true);
    // The handler gets copies of the ids, because entry refers into the manager's list, which may
    // have changed by the time of the tap. The row is held by reference and must outlive its
    // button's handler.
    const int id = id_, type = type_, key = entry.key;
    onClick(*button, [&row, id, type, key, position] { RewardItemCommon(row, id, type, key, position).getReward(); });
    RewardItemCommon(row, id_, type_, entry.key, position).refreshUI();
}

}  // namespace nf::events
