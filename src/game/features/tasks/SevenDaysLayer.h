#pragma once
// The fourteen-day goals: the days down the left (a day not yet come is locked), the chosen day's tabs across the
// top and the goals of the chosen tab, each with its rewards, progress and a claim; the half-price tab sells the
// day's item at its price, as often as it allows. The time left in the event counts down in the corner.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/KeptOrder.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/Tabs.h"
#include "game/features/tasks/SevenDaysManager.h"

namespace nf::tasks {

class SevenDaysLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "tasks/SevenDaysLayer";
    static constexpr int kTabs = 4;
    static constexpr int kCountdownId = 2001;

    SevenDaysLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// Shows a reached day on one of its tabs (the first when it has fewer); a day not yet come only toasts.
    void selectDay(int day, int tab = 0);
    void selectTab(int index);
    int day() const { return day_; }
    int tab() const { return tab_; }
    /// The shown row of a goal or a day (from 0), or null when it is not in view.
    QKWidget* goalRow(int index) const { return goals_.itemAt(index); }
    QKWidget* dayRow(int index) const { return days_.itemAt(index); }

private:
    /// Shows a tab of the chosen day, keeping its rows' order when it is the tab shown.
    void showTab(int index);
    void refresh();
    void refreshPoints();
    void fillDay(QKWidget& row, int index);
    void fillGoal(QKWidget& row, int index);
    void fillHalfPrice(QKWidget& row, const SevenDaysGoal& goal);

    int day_ = 1, tab_ = 0;
    bool opened_ = false;
    std::vector<int> tabIds_;
    std::vector<SevenDaysGoal> shown_;
    kit::KeptOrder<int> order_;
    kit::Tabs tabs_;
    kit::RowList days_, goals_;
};

}  // namespace nf::tasks
