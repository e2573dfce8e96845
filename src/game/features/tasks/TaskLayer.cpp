/*
 * Lists the tasks of one category and fills each row from the task's record and its table entry.
 * loadData sets the category and RefreshUI sets the row count; the row list then calls
 * fillTaskRow, which asks TaskManager for the record at that position. fillTaskRow takes the
 * category as a parameter and uses nothing of the layer, so it works for a row of any list.
 */
#include "game/features/tasks/TaskLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TownTables.h"
#include "game/features/campaign/MissionStarBox.h"
#include "game/features/tasks/TaskManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::tasks {
namespace {

ScreenRegistration<TaskLayer> taskLayerRegistration{std::string(TaskManager::kTaskLayer)};

// A row shows every reward its task gives, side by side at its left, a few points apart; the row keeps room for three.
constexpr float kTaskRewardScale = 0.75f;
constexpr float kTaskRewardStep = 80;

using kit::part;

/// One slot for each reward, named reward1, reward2 ...; the slots a longer list made before are hidden.
void fillTaskRewards(QKWidget& holder, const QKArray<data::RewardDisplay>& rewards) {
    // Runs on past the rewards while older slots exist: after three rewards, a task with one still
    // visits slots 2 and 3 to empty them, and stops at 4.
    for (int i = 1; i <= rewards.length() || holder.getChildByName("reward" + std::to_string(i)); ++i) {
        const std::string name = "reward" + std::to_string(i);
        auto* slot = dynamic_cast<QKWidget*>(holder.getChildByName(name));
        if (!slot) {
            auto created = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::Full);
            created->setName(name);
            created->setScale(kTaskRewardScale);
            // Hung from the holder's top: the name under the tile stays inside the row.
            created->setAnchorPoint({0, 1});
            // Slots start at 0, 80 and 160 from the holder's left.
            created->setPosition({(i - 1) * kTaskRewardStep, holder.getSize().height});
            holder.addChild(created);
            slot = created.get();
        }
        const data::RewardDisplay* reward = rewards.objectAt(i);
        kit::loadIconNode(*slot, reward ? std::optional(*reward) : std::nullopt);
    }
}

}  // namespace

void fillTaskRow(QKWidget& row, int category, int index) {
    auto& manager = the<TaskManager>();
    // Rows count from 0 but GetTaskInfo from 1, hence the shift.
    const TaskRecord* record = manager.GetTaskInfo(category, index + 1);
    // A missing record and an id the table does not know both give null, and the row is hidden.
    const data::TaskRow* task = record ? data::TaskData().objectByID(record->taskid) : nullptr;
    row.setVisible(task != nullptr);
    if (!task) return;
    row.setName("task_item" + std::to_string(index + 1));
    part<QKLabel>(row, "txt_name")->setText(task->name);
    part<QKLabel>(row, "txt_desc")->setText(task->desc);
    // Progress is capped for display: 7 steps towards a goal of 5 read as 5 of 5.
    part<QKLabel>(row, "txt_step")
        ->setText(
            data::stringUtils::format(data::text("TaskLayer_step"), std::min(record->currstep, task->goal), task->goal)
                .value_or(""));
    fillTaskRewards(*part(row, "panel_reward"), campaign::MissionStarBox::calculateReward(task->reward_id));

    const bool finished = record->state == 1;
    // A finished task is not asked about, as its claim comes first. The false is for filling the
    // row; the click on btn_go passes true.
    const bool canGo = !finished && manager.CanGoToLayer(TaskManager::jumpOf(*task), false);
    auto* get = part<QKButton>(row, "btn_get");
    auto* go = part<QKButton>(row, "btn_go");
    get->setVisible(finished);
    go->setVisible(canGo);
    // Shown when neither button is, so one of the three is visible in each case.
    part(row, "img_done")->setVisible(!finished && !canGo);
    const int id = task->id;
    get->addZQListener(QKWIDGET_CLICK, [id] { the<TaskManager>().requestTaskReward(id); });
    // Captures the id alone and looks the task up again, so nothing of the row is needed once the
    // lists below are closed.
    go->addZQListener(QKWIDGET_CLICK, [id] {
        if (const auto* row = data::TaskData().objectByID(id)) {
            auto& alerts = the<AlertManager>();
            alerts.closeLayerByName(TaskManager::kTaskLayer);
            alerts.closeLayerByName(TaskManager::kDailyTaskLayer);
            the<TaskManager>().CanGoToLayer(TaskManager::jumpOf(*row), true);
        }
    });
}

TaskLayer::TaskLayer() : BaseLayer(std::string(kLayout)) { setClassName("TaskLayer"); }

void TaskLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The lambda reads category_ when a row is filled, not when the list is made, so one list
    // serves each category.
    rows_ = kit::RowList(*BaseLayer::find("list_task"), *BaseLayer::find("img_taskbg"),
                         [this](QKWidget& row, int i) { fillTaskRow(row, category_, i); }, {.rowGap = 8});
}

void TaskLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *BaseLayer::find("btn_close")); }

void TaskLayer::loadData(int category) {
    // Must be set before RefreshUI, which counts and fills by it.
    category_ = category;
    RefreshUI();
}

void TaskLayer::RefreshUI() {
    const int count = the<TaskManager>().GetTaskNum(category_);
    // With no tasks the empty text takes the place of the rows.
    BaseLayer::find("txt_empty")->setVisible(count == 0);
    rows_.setCount(count);
}

}  // namespace nf::tasks
