#pragma once
// The online-time page: one row per online reward with its items, the time still to wait as its title and a claim.
// While the page is shown the rows not yet claimed count down with the online-time countdown; claimed rows sink
// below the others with their seal. Leaving the page stops its rows' counting (the town's goes on).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/features/events/ActivityPage.h"

namespace nf::events {

class Activity_online final : public ActivityPage {
public:
    static constexpr std::string_view kLayout = "events/Activity011";

    explicit Activity_online(int activityId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void refreshUI();

    /// The rows' positions (from 1) in the order shown, and a row's title as it stands.
    const std::vector<int>& order() const { return order_; }
    std::string title(int position) const;
    QKWidget* row(int place) const { return rows_ ? rows_.itemAt(place) : nullptr; }

private:
    void fillRow(QKWidget& row, int place);

    int id_;
    std::vector<int> order_;
    std::map<int, std::string> titles_;
    std::vector<int> listeners_;
    kit::RowList rows_;
};

}  // namespace nf::events
