/*
 * Runs two top-up pages: a day-by-day one with claims and a grand prize, and a ranking with one
 * row per band of ranks. Both keep no copy of the rewards and redraw from the manager's record
 * when shown and when progress arrives. The day page stores just the sorted positions in order_,
 * which fillRow turns back into entries; the ranking uses a row's place as the index directly.
 * Either page must cope with the record being absent.
 */
#include "game/features/events/Activity_recharge.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "framework/core/QKArray.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

using M = OperationActivitiesManager;
using kit::part;

// The step is the widest distance between two icon centres; many rewards make it smaller.
constexpr float kPrizeScale = 0.6f, kPrizeStep = 80;

// Two statuses mean claimed, and the sorting has to treat them alike.
bool claimed(int status) { return status == Status_Got || status == Status_AllOnlineGot; }

// Without a record the line is emptied, so no earlier period stays on screen.
void timeLine(BaseLayer& page, const ActivityRecord* record) {
    page.find<QKLabel>("txt_time")
        ->setText(record ? M::getDateString(record->beginTime, record->endTime, record->status) : "");
}

}  // namespace

// --- the day-by-day top-up -------------------------------------------------------------------------------------------

Activity_Continue_Recharge::Activity_Continue_Recharge(int activityId)
    : ActivityPage(std::string(kLayout)), id_(activityId) {
    setClassName("Activity_Continue_Recharge");
}

void Activity_Continue_Recharge::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_row"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 8});
    refreshUI();
}

void Activity_Continue_Recharge::registerEvents() {
    listen(M::MSG_ACTIVITY_PROGRESS_UPDATE, [this] { refreshUI(); });
    // A claim redraws at once: the button would stay lit until the next progress, and a second tap claim again.
    listen(M::MSG_ACTIVITY_GET_REWARD, [this](int, int) { refreshUI(); });
}

void Activity_Continue_Recharge::onShow() {
    ActivityPage::onShow();
    refreshUI();
}

void Activity_Continue_Recharge::refreshUI() {
    const auto* record = events().getActivityInfo(id_);
    // Just the time line is cleared without a record; the rows and the prize stay as last drawn.
    if (!record) {
        find<QKLabel>("txt_time")->setText("");
        return;
    }
    timeLine(*this, record);
    const auto& entries = record->activityReward;
    // The last entry is the grand prize, so the order of the record's entries matters here. It
    // gets its own panel, hidden when there are no entries.
    if (!entries.empty()) drawGrandPrize(entries.back());
    find("Panel_jiangli")->setVisible(!entries.empty());
    // Claimed rows last, each group by day.
    QKArray<int> sorted;
    // Positions count from 1, and the loop stops before the last entry, the grand prize: 5 entries
    // give positions 1 to 4, a single entry gives none.
    for (int position = 1; position < int(entries.size()); ++position) sorted.pushBack(position);
    // With days 1 to 4 and days 1 and 3 claimed, the order becomes 2, 4, 1, 3. Equal rows compare
    // as false both ways, as a sort needs.
    sorted.sort([&](int a, int b) {
        const auto& ea = entries[std::size_t(a - 1)];
        const auto& eb = entries[std::size_t(b - 1)];
        const bool ca = claimed(ea.statusOr(0)), cb = claimed(eb.statusOr(0));
        return ca != cb ? !ca : ea.id < eb.id;
    });
    order_.assign(sorted.begin(), sorted.end());
    rows_.setCount(int(order_.size()));
}

void Activity_Continue_Recharge::drawGrandPrize(const ActivityRewardEntry& prize) {
    const auto* record = events().getActivityInfo(id_);
    // The prize's id is the number of days it asks: progress 3 with id 7 shows (3/7). The next
    // line sets the activity's value against the minimum top-up in the same way.
    find<QKLabel>("txt_day")->setText(fmt::format("({}/{})", record ? record->progress : 0, prize.id));
    find<QKLabel>("txt_number")->setText(fmt::format("({}/{})", events().getActivityVaule(id_), prize.minRecharge));
    find<QKLabel>("txt_paydays")->setText(pageText("GameActivitiesManager_countineRechargeDay", prize.id));
    find<QKLabel>("txt_paynumbers")
        ->setText(pageText("GameActivitiesManager_countineRechargeMoney", prize.minRecharge));
    auto* holder = find("Panel_jiangli");
    // Every reward of the grand prize shows: closer together when there are more than the holder fits.
    const float step = prize.reward.empty()
                           ? kPrizeStep
                           : std::min(kPrizeStep, holder->getContentSize().width / float(prize.reward.size()));
    // Icons are found by name, icon1 onwards, so a redraw uses those already made and creates just
    // the missing ones. Past the last reward the leftover icons are hidden, and the first name not
    // found ends the loop: with 3 rewards after 5, icon4 and icon5 are hidden and icon6 stops it.
    for (std::size_t i = 0;; ++i) {
        const std::string name = "icon" + std::to_string(i + 1);
        auto* node = dynamic_cast<QKWidget*>(holder->getChildByName(name));
        if (i >= prize.reward.size()) {
            if (!node) break;
            node->setVisible(false);
            continue;
        }
        if (!node) {
            auto made = kit::createIconNumNode(prize.reward[i]);
            made->setName(name);
            made->setScale(kPrizeScale);
            holder->addChild(made);
            // The holder has the icon as its child by now, so the plain pointer stays valid after
            // made is gone.
            node = made.get();
        }
        kit::loadIconNode(*node, prize.reward[i]);
        // The half step centres each icon in its share of the width. Two rewards at the full step
        // of 80 stand at 40 and 120; four in a holder 240 wide get a step of 60 and stand at 30,
        // 90, 150 and 210.
        kit::RewardSlot::centreAt(*node, {step * (float(i) + 0.5f), holder->getContentSize().height / 2});
    }
    // Copied for the click handler, as prize is a reference into the manager's record and may not
    // outlive this call.
    const int id = id_, key = prize.key;
    // Bound before its state: binding makes a button touchable.
    onClick(*find<QKButton>("panel_prize.btn_lingqu"), [id, key] { events().sendMsgToGetActivityReward(id, key); });
    showClaimState(*find("panel_prize"), events().getActivityRewardStatus(id_, prize.key), "btn_lingqu");
}

void Activity_Continue_Recharge::fillRow(QKWidget& row, int place) {
    if (place < 0 || place >= int(order_.size())) return;
    const auto& entries = events().getActivityRewardList(id_);
    // Goes from place to position to index: with the order 2, 4, 1, 3, place 0 is position 2 and
    // so entries[1].
    const int position = order_[std::size_t(place)];
    // The list is read live while order_ dates from the last refresh, so a position may lie beyond
    // a list that has become shorter.
    if (position > int(entries.size())) return;
    const auto& entry = entries[std::size_t(position - 1)];
    part<QKLabel>(row, "txt_desc1")->setText(pageText("GameActivitiesManager_direnyichong", entry.id));
    for (const char* hidden : {"txt_desc2", "txt_title", "panel_rewardnum", "txt_maxwarning"})
        part(row, hidden)->setVisible(false);
    fillRewardSlots(row, entry.reward);
    const int id = id_, key = entry.key;
    // Bound before its state: binding makes a button touchable.
    onClick(*part<QKButton>(row, "btn_get"), [id, key] { events().sendMsgToGetActivityReward(id, key); });
    showClaimState(row, events().getActivityRewardStatus(id_, entry.key));
}

// --- the top-up ranking ----------------------------------------------------------------------------------------------

Activity_totalrecharge::Activity_totalrecharge(int activityId) : ActivityPage(std::string(kLayout)), id_(activityId) {
    setClassName("Activity_totalrecharge");
}

// A band from rank 4 to rank 10 is titled with 4-10; a band whose two ranks are equal names that
// rank once.
std::string Activity_totalrecharge::bandTitle(std::string_view minlevel, std::string_view maxlevel) {
    const int first = rankOf(minlevel), last = rankOf(maxlevel);
    return first != last ? fmt::format("活动充值第{}-{}名奖励", first, last) : fmt::format("活动充值第{}名奖励", first);
}

void Activity_totalrecharge::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    bands_ = kit::RowList(*find("panel_list"), *find("img_band"), [this](QKWidget& row, int i) { fillBand(row, i); },
                          {.rowGap = 8});
    refreshUI();
}

void Activity_totalrecharge::registerEvents() {
    // This page offers no claim, so progress is the one message it redraws on.
    listen(M::MSG_ACTIVITY_PROGRESS_UPDATE, [this] { refreshUI(); });
}

void Activity_totalrecharge::onShow() {
    ActivityPage::onShow();
    refreshUI();
}

void Activity_totalrecharge::refreshUI() {
    const auto* record = events().getActivityInfo(id_);
    // Without a record the list is emptied, and the time and the description below are blanked
    // too.
    bands_.setCount(record ? int(record->activityReward.size()) : 0);
    showValueAndRank(*this, id_);
    timeLine(*this, record);
    find<QKLabel>("txt_content")->setText(record ? record->details : "");
}

void Activity_totalrecharge::fillBand(QKWidget& row, int place) {
    const auto* record = events().getActivityInfo(id_);
    if (!record || place < 0 || place >= int(record->activityReward.size())) return;
    const auto& entry = record->activityReward[std::size_t(place)];
    // An entry that carries no band leaves its row unfilled.
    const auto* band = entry.as<ScoreBand>();
    if (!band) return;
    part<QKLabel>(row, "txt_title")->setText(bandTitle(band->minlevel, band->maxlevel));
    part<QKLabel>(row, "txt_dq")->setText("当前排名段最低充值");
    auto* score = part<QKLabel>(row, "txt_score");
    // In this activity the entry's status holds the band's lowest top-up, as the label above it
    // says, not a claim state; it is left blank when missing.
    score->setText(entry.status ? std::to_string(*entry.status) : "");
    // The holder named is the one at the band's first rank, whatever the band's width.
    showBandHolder(*this, row, id_, fmt::format("第{}名:{}", rankOf(band->minlevel), band->userName), *band);
    fillRewardSlots(row, entry.reward);
}

}  // namespace nf::events
