#pragma once
// The daily tasks, on the first tab: today's activity points along a bar carrying the day's boxes (a reached box
// opens with a tap, a drawn one shows itself open), and the daily tasks with their claim and go buttons. The second
// tab buys back what yesterday left unused: each resource with what is left, what one purchase takes back and its
// price.
#include <array>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/Tabs.h"
#include "game/features/tasks/TaskScreen.h"

namespace nf::tasks {

class DailyTaskLayer final : public BaseLayer, public TaskScreen {
public:
    static constexpr std::string_view kLayout = "tasks/DailyTaskLayer";
    static constexpr int kBoxes = 4;
    static constexpr int kDailyTab = 0, kBuyBackTab = 1;

    DailyTaskLayer();
    void loadData(int tab) override;
    void RefreshUI() override;
    int rowCount() const { return rows_.count(); }
    int resRowCount() const { return resRows_.count(); }
    int tab() const { return tab_; }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void showTab(int tab);
    void refreshBoxes();
    void onBoxClick(int index);
    void fillResRow(QKWidget& row, int index);

    int tab_ = kDailyTab;
    kit::Tabs tabs_;
    kit::RowList rows_, resRows_;
};

}  // namespace nf::tasks
