/*
 * Draws the page from the activity's record and reward list, with order_ (entry positions counted
 * from 1) as the link between entries and rows. initUI hides what the layout has for other
 * activities, fills order_ and creates the rows. refreshUI regroups order_ by claim status,
 * rewrites the texts and sets the row count; fillRow then turns a row's place back into an entry
 * position. Showing the page, a claim and a progress update all lead to refreshUI.
 */
#include "game/features/events/Activity_employ.h"

#include <algorithm>

#include "game/common/kit/Part.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

using M = OperationActivitiesManager;
using kit::part;

// A missing record and a kind with no count yet both give 0, so the texts can be built before any
// recruit.
int countOf(const ActivityRecord* record, int kind) {
    if (!record) return 0;
    const auto it = record->employStatus.find(kind);
    return it == record->employStatus.end() ? 0 : it->second;
}

}  // namespace

Activity_employ::Activity_employ(int activityId) : ActivityPage(std::string(kLayout)), id_(activityId) {
    setClassName("Activity_employ");
}

void Activity_employ::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    for (const char* hidden : {"img_yichongzhi", "img_yixiaofei", "img_denglu", "btn_shortcut"})
        find(hidden)->setVisible(false);
    const auto* record = events().getActivityInfo(id_);
    find("img_reward")->setVisible(record && !record->reward.empty());
    find("img_yzmcs")->setVisible(true);
    for (std::size_t i = 1; i <= events().getActivityRewardList(id_).size(); ++i) order_.push_back(int(i));
    rows_ = kit::RowList(*find("list_reward"), *find("img_row"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 8});
    refreshUI();
}

void Activity_employ::registerEvents() {
    listen(M::MSG_ACTIVITY_GET_REWARD, [this](int, int) { refreshUI(); });
    listen(M::MSG_ACTIVITY_PROGRESS_UPDATE, [this] { refreshUI(); });
}

void Activity_employ::onShow() {
    ActivityPage::onShow();
    refreshUI();
}

std::string Activity_employ::countsText() const {
    const auto* record = events().getActivityInfo(id_);
    std::string text;
    // Each pass hands the text so far back to the template, so the template decides how the parts
    // are joined.
    for (int kind = 1; kind <= kKinds; ++kind)
        text = pageText("activity_employDesc", text, data::textListAt("activity_recruit_type", kind),
                        countOf(record, kind));
    return text;
}

std::string Activity_employ::conditionText(int position) const {
    const auto& entries = events().getActivityRewardList(id_);
    if (position < 1 || position > int(entries.size())) return "";
    const auto* goal = entries[std::size_t(position - 1)].as<EmployGoal>();
    const auto* record = events().getActivityInfo(id_);
    std::string text;
    if (goal)
        for (const auto& c : goal->condition)
            text = pageText("activity_employCondition", text, data::textListAt("activity_recruit_type2", c.employType),
                            c.employNum, countOf(record, c.employType), c.employNum);
    return text;
}

void Activity_employ::refreshUI() {
    const auto& entries = events().getActivityRewardList(id_);
    std::vector<int> open, done;
    // Positions past the end of the current list are dropped, which keeps the index below in
    // range.
    for (const int position : order_) {
        if (position > int(entries.size())) continue;
        const int status = events().getActivityRewardStatus(id_, entries[std::size_t(position - 1)].key);
        (status == Status_Got || status == Status_AllOnlineGot ? done : open).push_back(position);
    }
    // Both groups are sorted because order_ arrives in the last shown order. With 2,3,1 (1
    // claimed) and 2 now claimed too, the claimed group is gathered as 2,1; sorting gives 3,1,2.
    std::ranges::sort(open);
    std::ranges::sort(done);
    order_ = open;
    order_.insert(order_.end(), done.begin(), done.end());
    showTimeAndDetails(*this, id_);
    find<QKLabel>("txt_employ")->setVisible(true);
    find<QKLabel>("txt_employ")->setText(countsText());
    // Set after order_ is rebuilt, since fillRow looks its place up there.
    rows_.setCount(int(order_.size()));
}

void Activity_employ::fillRow(QKWidget& row, int place) {
    if (place < 0 || place >= int(order_.size())) return;
    const int position = order_[std::size_t(place)];
    fillEntryRow(*this, row, id_, position, "", conditionText(position));
}

}  // namespace nf::events
