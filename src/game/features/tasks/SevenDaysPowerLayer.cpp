/*
 * Shows the power goals from what SevenDayPowerManager holds; the layer itself keeps no reward
 * data. A refresh runs when the layer is shown and when the manager reports a reward answer: it
 * sorts the rewards, fills the special panels directly and leaves the rest to the row list, which
 * calls fillRow by index. Panels and rows share showRewards and fillClaim. The countdown label is
 * driven apart from this, by an entry that lives from registerEvents to removeEvents.
 */
#include "game/features/tasks/SevenDaysPowerLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionStarBox.h"
#include "game/features/tasks/GoalTables.h"
#include "game/features/tasks/SevenDayPowerManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::tasks {
namespace {

ScreenRegistration<SevenDaysPowerLayer> sevenDaysPowerLayerRegistration{std::string(SevenDayPowerManager::kLayer)};

// A slot 76 wide, the size of its place, 4 clear of the next.
constexpr float kPowerRewardScale = 0.76f;

using kit::part;

// A text that fails to format becomes empty, so the label is blank.
std::string powerText(std::string_view key, const auto&... args) {
    return data::stringUtils::format(data::text(key), args...).value_or("");
}

void showRewards(QKWidget& holder, int rewardId, int slots) {
    const auto rewards = campaign::MissionStarBox::calculateReward(std::to_string(rewardId));
    for (int i = 0; i < slots; ++i) {
        auto* panel = part(holder, "panel_reward" + std::to_string(i + 1));
        // Holders are filled again on every refresh, so the slot is made once and found by its
        // name afterwards.
        if (!panel->getChildByName("reward")) {
            auto slot = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::IconNum);
            slot->setName("reward");
            slot->setScale(kPowerRewardScale);
            slot->setAnchorPoint({0, 0});
            panel->addChild(slot);
        }
        // Counted from 1, and null past the end: with two rewards and three slots, the third panel
        // is hidden.
        const data::RewardDisplay* reward = rewards.objectAt(std::size_t(i + 1));
        panel->setVisible(reward != nullptr);
        kit::loadIconNode(*dynamic_cast<QKWidget*>(panel->getChildByName("reward")),
                          reward ? std::optional(*reward) : std::nullopt);
    }
}

}  // namespace

SevenDaysPowerLayer::SevenDaysPowerLayer() : BaseLayer(std::string(kLayout)) { setClassName("SevenDaysPowerLayer"); }

void SevenDaysPowerLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("list_reward"), *find("img_reward"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.rowGap = 8});
}

void SevenDaysPowerLayer::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    listen(SevenDayPowerManager::PowerRewardReponseNotice, [this] { refresh(); });
    // The handler holds this layer, so the entry must be removed under the same id before the
    // layer goes.
    the<SevenDayPowerManager>().addSevenDaysEvent(this, kCountdownId, [this](const CountdownEntry& entry) {
        find<QKLabel>("txt_time")
            ->setText(powerText(entry.status == 1 ? "SevenDaysPower_time_running" : "SevenDaysPower_time_claiming",
                                entry.desc1));
    });
    // Finds the entry by its id, so it has to follow the add.
    the<SevenDayPowerManager>().tellSevenDaysEvent(kCountdownId);
}

void SevenDaysPowerLayer::removeEvents() {
    // Closing may happen when the game or the manager is no longer there, so both are checked
    // first.
    if (Game::exists())
        if (auto* manager = Game::current().find<SevenDayPowerManager>())
            manager->removeOnlineRewardTimer(kCountdownId);
    BaseLayer::removeEvents();
}

void SevenDaysPowerLayer::onShow() {
    BaseLayer::onShow();
    refresh();
}

void SevenDaysPowerLayer::refresh() {
    auto& manager = the<SevenDayPowerManager>();
    // Sorted before the lists are read, because fillRow finds its reward by position in
    // rewardList.
    manager.reSortReward();
    find<QKLabel>("txt_power")->setText(std::to_string(manager.curPower()));
    const auto& specials = manager.specialRewardList();
    for (int i = 0; i < kSpecials; ++i) {
        auto* panel = find("panel_special" + std::to_string(i + 1));
        const bool has = i < int(specials.size());
        panel->setVisible(has);
        // With fewer than two specials the spare panel is hidden and its old content is left
        // alone.
        if (!has) continue;
        const PowerActivityRow& reward = *specials[std::size_t(i)];
        showRewards(*panel, reward.reward_id, 2);
        part<QKLabel>(*panel, "txt_need")->setText(powerText("SevenDaysPower_need", reward.power));
        fillClaim(*panel, reward);
    }
    rows_.setCount(int(manager.rewardList().size()));
}

void SevenDaysPowerLayer::fillRow(QKWidget& row, int index) {
    const auto& list = the<SevenDayPowerManager>().rewardList();
    // Guards against an index beyond the current list; such a row is left as it was.
    if (index >= int(list.size())) return;
    const PowerActivityRow& reward = *list[std::size_t(index)];
    showRewards(row, reward.reward_id, 3);
    part<QKLabel>(row, "txt_need")->setText(powerText("SevenDaysPower_need", reward.power));
    const double power = double(the<SevenDayPowerManager>().curPower());
    auto* bar = part<QKLoadingBar>(row, "bar_power");
    bar->setDirection(LoadingBarDirection::Left);
    // A power of 3000 towards 4000 gives 75, and 5000 stops at 100. The lower bound of 1 avoids
    // dividing by a threshold of 0.
    bar->setPercent(float(std::min(100.0, power * 100.0 / std::max(1, reward.power))));
    fillClaim(row, reward);
}

void SevenDaysPowerLayer::fillClaim(QKWidget& holder, const PowerActivityRow& reward) {
    const auto& manager = the<SevenDayPowerManager>();
    const bool claimed = manager.isClaimed(reward.id);
    const bool reached = manager.curPower() >= reward.power;
    auto* get = part(holder, "btn_get");
    // Three cases exclude each other: claimed, reached but unclaimed, and not reached. The button
    // belongs to the second, and txt_state covers the other two.
    get->setVisible(!claimed && reached);
    // These widgets are optional, since the special panels and the rows come from different parts
    // of the layout; each is used only if found.
    if (auto* done = part(holder, "btn_done")) done->setVisible(claimed);
    if (auto* undone = part(holder, "txt_undone")) undone->setVisible(!claimed && !reached);
    if (auto* state = part<QKLabel>(holder, "txt_state")) {
        state->setVisible(claimed || !reached);
        state->setText(data::text(claimed ? "SevenDays_claimed" : "SevenDays_undone"));
    }
    // Keeps the id, not the reward, so the click does not depend on the reference passed in.
    onClick(*get, [id = reward.id] { the<SevenDayPowerManager>().receivePowerRewardRequest(id); });
}

}  // namespace nf::tasks
