#pragma once
// The main tasks of one category: finished ones first, each with its progress, all its rewards and a button that
// claims it or goes where it is done.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/tasks/TaskScreen.h"

namespace nf::tasks {

class TaskLayer final : public BaseLayer, public TaskScreen {
public:
    static constexpr std::string_view kLayout = "tasks/TaskLayer";

    TaskLayer();
    void loadData(int category) override;
    void RefreshUI() override;
    int category() const { return category_; }
    int rowCount() const { return rows_.count(); }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void fillRow(QKWidget& row, int index);

    int category_ = 1;
    kit::RowList rows_;
};

/// Fills one task row of the task screens (name, text, progress, every reward, its buttons).
void fillTaskRow(QKWidget& row, int category, int index);

}  // namespace nf::tasks
