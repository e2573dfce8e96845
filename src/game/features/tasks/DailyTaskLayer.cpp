#include "game/features/tasks/DailyTaskLayer.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TownTables.h"
#include "game/features/campaign/MissionStarBox.h"
#include "game/features/campaign/StarBoxPanel.h"
#include "game/features/tasks/TaskLayer.h"
#include "game/features/tasks/TaskManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::tasks {
namespace {

ScreenRegistration<DailyTaskLayer> registration{std::string(TaskManager::kDailyTaskLayer)};

constexpr std::string_view kShut = "ui_new/mission/icon_pass.png", kOpened = "ui_new/mission/icon_pass2.png";
constexpr std::string_view kGlow = "northClimbBox";
constexpr float kGlowScale = 0.65f;
constexpr int kGlowZ = 100;

const data::DailyMissionProgressRow* boxAt(int index) {
    return data::DailyMissionProgressData().objectAt(std::size_t(index + 1));
}

}  // namespace

DailyTaskLayer::DailyTaskLayer() : BaseLayer(std::string(kLayout)) { setClassName("DailyTaskLayer"); }

void DailyTaskLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKLoadingBar>("bar_progress")->setDirection(LoadingBarDirection::Left);
    rows_ = kit::RowList(*BaseLayer::find("list_task"), *BaseLayer::find("img_taskbg"),
                         [](QKWidget& row, int i) { fillTaskRow(row, TaskManager::kDailyCategory, i); }, {.rowGap = 8});
}

void DailyTaskLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *BaseLayer::find("btn_close"));
    for (int i = 0; i < kBoxes; ++i) onClick("btn_box" + std::to_string(i + 1), [this, i] { onBoxClick(i); });
    listen(TaskManager::UpdateDailyMissionProgressSuccess, [this] { refreshBoxes(); });
}

void DailyTaskLayer::loadData(int tab) {
    tab_ = tab;
    RefreshUI();
}

void DailyTaskLayer::RefreshUI() {
    const int count = the<TaskManager>().GetTaskNum(TaskManager::kDailyCategory);
    BaseLayer::find("txt_empty")->setVisible(count == 0);
    rows_.setCount(count);
    refreshBoxes();
}

void DailyTaskLayer::refreshBoxes() {
    const auto& manager = the<TaskManager>();
    const int points = manager.getDailyMissionProgressCurrent();
    find<QKLabel>("txt_points")
        ->setText(data::stringUtils::format(data::text("DailyTaskLayer_points"), points).value_or(""));
    const auto& boxes = data::DailyMissionProgressData();
    const int most = boxes.empty() ? 0 : boxes.back()->progress;
    find<QKLoadingBar>("bar_progress")
        ->setPercent(most > 0 ? float(std::floor(std::min(points, most) * 100.0 / most)) : 0.f);
    for (int i = 0; i < kBoxes; ++i) {
        auto* button = find<QKButton>("btn_box" + std::to_string(i + 1));
        const auto* box = boxAt(i);
        button->setVisible(box != nullptr);
        if (!box) continue;
        find<QKLabel>("txt_box" + std::to_string(i + 1))->setText(std::to_string(box->progress));
        kit::EffectPlayer::stop(*button, kGlow);
        const bool drawn = manager.checkDailyMissionProgressAlreadyOpen(box->id);
        button->setTextureNormal(std::string(drawn ? kOpened : kShut));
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
    if (manager.checkDailyMissionProgressAlreadyOpen(box->id)) {
        toastMessage(data::text("common_get_box"));
        return;
    }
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
    manager.requestDailyMissionProgressReward(box->id);
}

}  // namespace nf::tasks
