#pragma once
// The daily tasks: today's activity points along a bar carrying the day's boxes (a reached box opens with a tap, a
// drawn one shows itself open), and the daily tasks with their claim and go buttons.
#include <array>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/tasks/TaskScreen.h"

namespace nf::tasks {

class DailyTaskLayer final : public BaseLayer, public TaskScreen {
public:
    static constexpr std::string_view kLayout = "tasks/DailyTaskLayer";
    static constexpr int kBoxes = 4;

    DailyTaskLayer();
    void loadData(int tab) override;
    void RefreshUI() override;
    int rowCount() const { return rows_.count(); }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void refreshBoxes();
    void onBoxClick(int index);

    int tab_ = 0;
    kit::RowList rows_;
};

}  // namespace nf::tasks
