#pragma once
// The hire page: goals of recruiting heroes during the activity, counted per recruit kind. Each row names its kinds
// with the count so far against the count needed, and is claimed once all are met; claimed rows sink below the
// others. The page shows the player's counts of both kinds.
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/features/events/ActivityPage.h"

namespace nf::events {

class Activity_employ final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/Activity011";
    static constexpr int kKinds = 2;

    explicit Activity_employ(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();

    const std::vector<int>& order() const { return order_; }
    QKWidget* row(int place) const { return rows_ ? rows_.itemAt(place) : nullptr; }
    /// The counts label, and a row's condition text (its position from 1).
    std::string countsText() const;
    std::string conditionText(int position) const;

private:
    void fillRow(QKWidget& row, int place);

    int id_;
    std::vector<int> order_;
    kit::RowList rows_;
};

}  // namespace nf::events
