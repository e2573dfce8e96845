/*
 * Draws the daily tasks with their activity boxes on one page and the buy-back of yesterday's
 * resources on the other. loadData chooses the page, and showTab, reached through RefreshUI or a
 * tab press, takes the counts from the managers and lets the row lists call the fill functions.
 * tab_ remembers the page between redraws and openings. Taps on a box or a buy button only send
 * requests; the boxes are redrawn when the manager reports the progress update.
 */
#include "game/features/tasks/DailyTaskLayer.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TownTables.h"
#include "game/features/campaign/MissionStarBox.h"
#include "game/features/campaign/StarBoxPanel.h"
#include "game/features/tasks/GoalTables.h"
#include "game/features/tasks/ResYesterdayManager.h"
#include "game/features/tasks/TaskLayer.h"
#include "game/features/tasks/TaskManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::tasks {
namespace {

ScreenRegistration<DailyTaskLayer> dailyTaskLayerRegistration{std::string(TaskManager::kDailyTaskLayer)};

constexpr std::string_view kShut = "ui_new/mission/icon_pass.png", kOpened = "ui_new/mission/icon_pass2.png";
constexpr std::string_view kGlow = "northClimbBox";
constexpr float kGlowScale = 0.65f;
constexpr int kGlowZ = 100;

// Callers count boxes from 0 while the table is read from 1, so index 0 takes the first row. Both
// callers test the result for null, since the table may hold fewer rows than there are buttons.
const data::DailyMissionProgressRow* boxAt(int index) {
    return data::DailyMissionProgressData().objectAt(std::size_t(index + 1));
}

constexpr float kResIconScale = 0.8f;

/// What a buy-back row shows in its slot: the drop it gives, or the row's own picture when it gives none.
std::optional<data::RewardDisplay> resDisplay(const ResourceYesterdayRow& row, int value) {
    // A row with a drop type takes its display from the shared reward data, with the value left
    // over as the amount. Other rows are described by their own name, picture and quality.
    if (row.drop_type > 0) return data::getReward({row.drop_type, row.drop_id, value});
    data::RewardDisplay shown;
    shown.name = row.name;
    shown.path = row.icon;
    shown.quality = row.quality;
    shown.number = value;
    return shown;
}

using kit::part;

/// The activity points a daily task's claim adds, beside its progress.
void fillActivity(QKWidget& row, int index) {
    const TaskRecord* record = the<TaskManager>().GetTaskInfo(TaskManager::kDailyCategory, index + 1);
    const data::TaskRow* task = record ? data::TaskData().objectByID(record->taskid) : nullptr;
    auto* label = part<QKLabel>(row, "txt_activity");
    // Set in both directions, because a row may have shown another task before: a missing task or
    // one worth no activity hides the label.
    label->setVisible(task && task->activity > 0);
    if (task)
        label->setText(data::stringUtils::format(data::text("DailyTaskLayer_activity"), task->activity).value_or(""));
}

}  // namespace

DailyTaskLayer::DailyTaskLayer() : BaseLayer(std::string(kLayout)) { setClassName("DailyTaskLayer"); }

void DailyTaskLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKLoadingBar>("bar_progress")->setDirection(LoadingBarDirection::Left);
    rows_ = kit::RowList(*BaseLayer::find("list_task"), *BaseLayer::find("img_taskbg"),
                         [](QKWidget& row, int i) {
                             // The common part of the row is filled first and the activity points
                             // are then added to the same row for the same index.
                             fillTaskRow(row, TaskManager::kDailyCategory, i);
                             fillActivity(row, i);
                         },
                         {.rowGap = 8});
    resRows_ = kit::RowList(*BaseLayer::find("list_res"), *BaseLayer::find("img_resbg"),
                            [this](QKWidget& row, int i) { fillResRow(row, i); }, {.rowGap = 8});
}

void DailyTaskLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *BaseLayer::find("btn_close"));
    // Storing the page before drawing it means a later RefreshUI redraws the page the player
    // picked, not the one the panel was opened with.
    tabs_ = kit::Tabs(*this, {find<QKButton>("tab_daily"), find<QKButton>("tab_buyback")}, [this](int i) {
        tab_ = i;
        showTab(i);
    });
    // The panel is kept and comes back with its page already chosen (loadData runs before this on a later opening):
    // the new tabs show that page as selected.
    tabs_.show(tab_);
    // Buttons are named from 1 and handled from 0: btn_box1 calls onBoxClick(0). The index is
    // captured by value, as the loop variable does not outlive the loop.
    for (int i = 0; i < kBoxes; ++i) onClick("btn_box" + std::to_string(i + 1), [this, i] { onBoxClick(i); });
    listen(TaskManager::UpdateDailyMissionProgressSuccess, [this] { refreshBoxes(); });
}

void DailyTaskLayer::loadData(int tab) {
    // Any value other than kBuyBackTab, including one out of range, opens the daily page.
    tab_ = tab == kBuyBackTab ? kBuyBackTab : kDailyTab;
    tabs_.show(tab_);
    RefreshUI();
}

void DailyTaskLayer::RefreshUI() { showTab(tab_); }

void DailyTaskLayer::showTab(int tab) {
    BaseLayer::find("panel_daily")->setVisible(tab == kDailyTab);
    BaseLayer::find("panel_buyback")->setVisible(tab == kBuyBackTab);
    // Only the visible page is filled. The other keeps its old rows until it is chosen, when this
    // function reads fresh counts for it.
    if (tab == kBuyBackTab) {
        const int count = the<ResYesterdayManager>().GetTaskNum();
        BaseLayer::find("txt_res_empty")->setVisible(count == 0);
        resRows_.setCount(count);
        return;
    }
    const int count = the<TaskManager>().GetTaskNum(TaskManager::kDailyCategory);
    BaseLayer::find("txt_empty")->setVisible(count == 0);
    rows_.setCount(count);
    refreshBoxes();
}

void DailyTaskLayer::fillResRow(QKWidget& row, int index) {
    auto& manager = the<ResYesterdayManager>();
    const ResRecord* record = manager.getRecord(index + 1);
    const ResourceYesterdayRow* res = record ? ResYesterdayManager::getResInfoById(record->id) : nullptr;
    // Rows are shown again as well as hidden, so one that once lacked its record or table entry
    // returns when it has both.
    row.setVisible(res != nullptr);
    if (!res) return;
    row.setName("res_item" + std::to_string(index + 1));
    part<QKLabel>(row, "txt_res_name")->setText(res->name);
    const auto format = [](std::string_view key, int value) {
        return data::stringUtils::format(data::text(key), value).value_or("");
    };
    part<QKLabel>(row, "txt_res_left")->setText(format("DailyTaskLayer_res_left", record->value));
    // One purchase takes back a portion at most, and never more than is left: a portion of 50 with
    // 30 left shows 30, with 120 left it shows 50.
    part<QKLabel>(row, "txt_res_portion")
        ->setText(format("DailyTaskLayer_res_portion", std::min(res->portion, record->value)));
    part<QKLabel>(row, "txt_res_price")->setText(std::to_string(res->price));
    auto* holder = part(row, "panel_res");
    // The slot is created once per row and found again by its name, so refilling a row changes the
    // icon instead of adding a second one.
    if (!holder->getChildByName("reward")) {
        auto slot = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::Full);
        slot->setName("reward");
        slot->setScale(kResIconScale);
        slot->setAnchorPoint({0, 0});
        holder->addChild(slot);
    }
    kit::loadIconNode(*dynamic_cast<QKWidget*>(holder->getChildByName("reward")), resDisplay(*res, record->value));
    // The index is sent counted from 1, the same way getRecord is asked above, so the request
    // names the record this row shows.
    part<QKButton>(row, "btn_buy")->addZQListener(QKWIDGET_CLICK, [index] {
        the<ResYesterdayManager>().buyResRequest(index + 1);
    });
}

void DailyTaskLayer::refreshBoxes() {
    const auto& manager = the<TaskManager>();
    const int points = manager.getDailyMissionProgressCurrent();
    find<QKLabel>("txt_points")
        ->setText(data::stringUtils::format(data::text("DailyTaskLayer_points"), points).value_or(""));
    const auto& boxes = data::DailyMissionProgressData();
    // The last box's threshold stands for the full bar, which relies on the table running from the
    // lowest threshold to the highest.
    const int most = boxes.empty() ? 0 : boxes.back()->progress;
    // Points are capped at the last threshold and the percentage is rounded down, so the bar fills
    // only when the goal is reached: 119 of 120 gives 99, and 150 of 120 gives 100. An empty table
    // gives 0 and avoids a division by zero.
    find<QKLoadingBar>("bar_progress")
        ->setPercent(most > 0 ? float(std::floor(std::min(points, most) * 100.0 / most)) : 0.f);
    for (int i = 0; i < kBoxes; ++i) {
        auto* button = find<QKButton>("btn_box" + std::to_string(i + 1));
        const auto* box = boxAt(i);
        button->setVisible(box != nullptr);
        if (!box) continue;
        find<QKLabel>("txt_box" + std::to_string(i + 1))->setText(std::to_string(box->progress));
        // The glow is stopped before each decision, so repeated redraws do not stack effects and a
        // box that has been drawn loses its glow.
        kit::EffectPlayer::stop(*button, kGlow);
        const bool drawn = manager.checkDailyMissionProgressAlreadyOpen(box->id);
        button->setTextureNormal(std::string(drawn ? kOpened : kShut));
        // Reaching the threshold exactly is enough: with 50 points a box at 50 glows, a box at 60
        // does not.
        if (!drawn && box->progress <= points)
            kit::EffectPlayer::play(*button, kGlow,
                                    {.at = {button->getSize().width / 2, button->getSize().height / 2 + 10},
                                     .z = kGlowZ,
                                     .scale = kGlowScale});
    }
}

void DailyTaskLayer::onBoxClick(int index) {
    const auto* box = boxAt(index);
    if (!box) return;
    auto& manager = the<TaskManager>();
    // Tested first, because a drawn box has normally also been reached and would otherwise fall
    // through to another request.
    if (manager.checkDailyMissionProgressAlreadyOpen(box->id)) {
        toastMessage(data::text("common_get_box"));
        return;
    }
    // A box not yet reached opens a preview of its rewards instead of a claim, with the progress
    // written as current/needed, for example 30/50. The panel is filled before the queue is shown.
    if (manager.getDailyMissionProgressCurrent() < box->progress) {
        auto& alerts = the<AlertManager>();
        auto& panel = alerts.addLayerToQueueAndCacheByFile<campaign::StarBoxPanel>(
            campaign::StarBoxPanel::kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
        panel.loadData(campaign::MissionStarBox::calculateReward(box->reward_id), box->progress);
        panel.modifyWithDailyProgress(std::to_string(manager.getDailyMissionProgressCurrent()) + "/" +
                                      std::to_string(box->progress));
        alerts.show();
        return;
    }
    // Nothing is changed locally. The box shows as open only after
    // UpdateDailyMissionProgressSuccess has triggered refreshBoxes.
    manager.requestDailyMissionProgressReward(box->id);
}

}  // namespace nf::tasks
