#pragma once
// What the task managers ask of the task screens: a tab to show and a redraw when the lists change.

namespace nf::tasks {

class TaskScreen {
public:
    virtual ~TaskScreen() = default;
    /// The task screen takes a task category; the daily task screen its tab (0 daily tasks, 1 the buy-back).
    virtual void loadData(int tab) = 0;
    virtual void RefreshUI() = 0;
};

}  // namespace nf::tasks
