#pragma once
// The common page of an activity in the events centre: its time window and description, the player's progress for
// the counting kinds (topped up, spent, days logged in), and one row per reward entry with up to three rewards and a
// claim button; claimed rows sink below the others. The kinds that only announce an event elsewhere (recruiting,
// day-by-day top-up ...) add a shortcut into it. The page redraws when shown and after every claim.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/data/RewardDisplay.h"
#include "game/features/events/ActivityPage.h"

namespace nf::events {

struct ActivityRewardEntry;

/// One reward row: an entry's rewards, title, the type's two texts and the claim. A row reads its entry again at
/// every redraw, so claims and progress show at once.
class RewardItemCommon {
public:
    RewardItemCommon(QKWidget& row, int activityId, int activityType, int rewardId, int index);
    void refreshUI();
    void refreshButtonState();
    /// The claim (or, on a full single top-up tier, its toast).
    void getReward();

private:
    QKWidget& row_;
    int activityId_, activityType_, rewardId_, index_;
};

class Activity_common final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/Activity011";
    static constexpr int kTenThousand = 10000;

    explicit Activity_common(int activityId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();

    int id() const { return id_; }
    /// The rows' entry positions (from 1) in the order shown.
    const std::vector<int>& order() const { return order_; }
    /// The row shown at a place in the order (from 0), or null when it is not in view.
    QKWidget* row(int place) const { return rows_ ? rows_.itemAt(place) : nullptr; }

    /// A row's title: the goal, or "N万" from ten thousand on (a total top-up always shows the whole number).
    static std::string titleText(int rewardId, int type);
    /// "common_time_longlong" for a long-term activity, else "start - end" in UTC+8.
    static std::string timeText(int id);

private:
    void fillRow(QKWidget& row, int place);
    void sortRows();
    void refreshStamp();
    /// The heading, the day label and the list, lowered under a description taller than its room.
    void placeBelowDescription();
    void keepListAbove(const QKWidget& shortcut);

    int id_, type_ = 0;
    /// Their places as the layout gives them (y upwards), and the list's height.
    float headingY_ = 0, awardY_ = 0, dayY_ = 0, listY_ = 0, listHeight_ = 0;
    std::vector<int> order_;
    kit::RowList rows_;
};

}  // namespace nf::events
