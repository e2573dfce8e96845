/*
 * Turns reward messages into drop records, then into displays, and shows them as a toast for one
 * record or a list popup for several; bonus drops take a list of their own. Two independent holds
 * each keep the latest message back until released. Every list path has one popup that is reused,
 * so a list arriving while it is open goes into waiting_. A change of the top alert then starts a
 * timer that shows the next waiting list.
 */
#include "game/common/RewardManager.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/GetHeroResultLayer.h"
#include "game/common/GiftListMessage.h"
#include "game/common/RewardListMessage.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
using data::EnumDropType;

// A missing type matches no kind.
bool isKind(const std::optional<int>& type, EnumDropType kind) { return type == static_cast<int>(kind); }

// Without a player model the amount is not added.
void addPrestige(long long amount) {
    if (auto* player = Game::current().find<model::MainPlayer>()) player->addPrestige(amount);
}
}  // namespace

RewardManager::RewardManager() {
    addProto(&RewardManager::GetRewardResult);
    addProto(&RewardManager::GodDropRewardResult);
    the<Director>().listen(scope(), AlertManager::TOP_CHANGED, [this] {
        // One closing can change the top several times; the flag keeps that to a single timer.
        if (waiting_.empty() || nextScheduled_) return;
        // After the closing has finished, not inside it.
        nextScheduled_ = true;
        the<Director>().addTimer(
            scope(), 0, 1,
            [this](double) {
                // Cleared first, so that a change of the top while the next list opens can
                // schedule another look.
                nextScheduled_ = false;
                showWaitingList();
            },
            nullptr);
    });
}

// Held messages and waiting lists are dropped without being shown.
void RewardManager::restart() {
    stopShow_ = stopGodDropShow_ = false;
    data_.reset();
    godDropData_.reset();
    waiting_.clear();
}

std::vector<data::DropRecord> RewardManager::dropRecords(const std::optional<std::vector<s2c::DropItem>>& items) {
    std::vector<data::DropRecord> records;
    if (!items) return records;
    for (const auto& item : *items) records.push_back({item.type, item.itemId, item.number});
    return records;
}

void RewardManager::GetRewardResult(const s2c::REWARD_INFO& message) {
    // Done before the hold is checked, so the loading display goes away even when the list is kept
    // back.
    hideAllLoading();
    const std::size_t count = message.items ? message.items->size() : 0;
    if (stopShow_ && count > 1) {
        data_ = message;  // a later list replaces an earlier one
        return;
    }
    // A single reward during a hold is toasted at once; the held list, with its heroes and prestige, stays.
    if (!stopShow_) data_.reset();
    setReward(dropRecords(message.items));
}

void RewardManager::GodDropRewardResult(const s2c::ACTIVITY_BATTLE_DROP& message) {
    hideAllLoading();
    // Unlike reward lists, bonus drops are held whatever their count, and a later message replaces
    // the held one.
    if (stopGodDropShow_) {
        godDropData_ = message;
        return;
    }
    godDropData_.reset();
    setDropReward(dropRecords(message.itemlist));
}

// Prestige is added while the list is built, even for a record without a display. Records of 50
// and 30 add 80, and the caller then sends one event. The flag is only ever set to true here, so
// the caller must start it at false.
QKArray<data::RewardDisplay> RewardManager::displayList(const std::vector<data::DropRecord>& records, bool& prestige) {
    QKArray<data::RewardDisplay> shown;
    for (const auto& record : records) {
        const auto reward = data::getReward(record);
        if (isKind(record.type, EnumDropType::WEIWANG)) {
            addPrestige(record.number.value_or(0));
            prestige = true;
        }
        if (reward) shown.pushBack(*reward);
    }
    return shown;
}

void RewardManager::setReward(const std::vector<data::DropRecord>& records) {
    // Counts records, not displays: two records of which one has no display still open a list,
    // with one cell.
    if (records.size() > 1) {
        bool prestige = false;
        const auto shown = displayList(records, prestige);
        showRewardListLayer(shown);
        // Screens that show prestige redraw after a list that held some too.
        if (prestige) dispatch(REWARD_INFO);
    } else if (records.size() == 1) {
        if (const auto reward = data::getReward(records.front())) toastRewardMessage(*reward);
    }
}

// Records without a display are left out, but the popup opens even when none remain.
void RewardManager::setDropReward(const std::vector<data::DropRecord>& records) {
    QKArray<data::RewardDisplay> shown;
    for (const auto& record : records)
        if (const auto reward = data::getReward(record)) shown.pushBack(*reward);
    showGodDropRewardListLayer(shown);
}

bool RewardManager::setStopShow(bool stop) {
    stopShow_ = stop;
    if (stop) return true;
    if (!data_) return false;
    // Taken out before it is shown, so data() is already empty while the popup opens and a second
    // release returns false.
    const auto held = std::move(*data_);
    data_.reset();
    setReward(dropRecords(held.items));
    return true;
}

// Works on its own flag and message: releasing the bonus drops leaves a held reward list where it
// is.
bool RewardManager::setStopGodDropShow(bool stop) {
    stopGodDropShow_ = stop;
    if (stop) return true;
    if (!godDropData_) return false;
    const auto held = std::move(*godDropData_);
    godDropData_.reset();
    setDropReward(dropRecords(held.itemlist));
    return true;
}

ToastMessage* RewardManager::toastRewardMessage(const data::RewardDisplay& reward) {
    play_lingqu();
    auto toast = makeLayer<ToastMessage>(std::string(kToastLayout));
    toast->setPosition(ToastMessage::defaultPosition());
    // Centred on the toast's position.
    auto* root = toast->ui();
    root->setPosition({-root->getSize().width / 2, -root->getSize().height / 2});
    toast->find<QKImage>("img_quality")->setTexture(data::GetColorIconByQuality(reward.quality.value_or(1)));
    auto* icon = toast->find<QKImage>("img_icon");
    icon->setTexture(reward.path.value_or(data::GetDefaultIcon()));
    kit::addPieceImg(*icon, reward);

    // A hero soul puts a blank before the plus.
    bool soul = false;
    // With an amount of 5, a soul reads "Name +5" and other rewards "Name+5"; a missing amount
    // counts as 1.
    if (isKind(reward.type, EnumDropType::GOODS) && reward.itemid)
        if (const auto* row = data::ItemData().objectByID(*reward.itemid))
            soul = row->itemType() == data::EnumGameItemType::Soul;
    toast->find<QKLabel>("text")->setText(reward.name.value_or("") + (soul ? " +" : "+") +
                                          std::to_string(reward.number.value_or(1)));

    // A lone hero opens no list popup that would show its screen, so that is done here.
    if (isKind(reward.type, EnumDropType::ROLE) && reward.itemid) {
        auto hero = makeLayer<GetHeroResultLayer>(*reward.itemid);
        hero->setReturnFun([] { the<AlertManager>().close(); });
        auto& alerts = the<AlertManager>();
        alerts.addLayer(hero, LayerMode::Block);
        alerts.show();
    }
    if (isKind(reward.type, EnumDropType::WEIWANG)) {
        // Added before the event goes out, so listeners read the new total.
        addPrestige(reward.number.value_or(0));
        dispatch(REWARD_INFO);
    }
    toast->beginToast();
    // The caller gets a plain pointer and no share in the toast's lifetime.
    return toast.get();
}

RewardListMessage& RewardManager::showRewardListLayer(const QKArray<data::RewardDisplay>& rewards) {
    play_lingqu();
    return openList(kListPath, rewards);
}

RewardListMessage& RewardManager::showGodDropRewardListLayer(const QKArray<data::RewardDisplay>& rewards) {
    play_lingqu();
    return openList(kGodDropPath, rewards);
}

RewardListMessage& RewardManager::openList(std::string_view path, const QKArray<data::RewardDisplay>& rewards) {
    auto& alerts = the<AlertManager>();
    // Keeps the order of arrival within a path. If list A has just closed and B waits for the
    // timer, a new C finds the popup hidden but B still waiting, and so queues behind B instead of
    // overtaking it.
    const bool busy = std::any_of(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.path == path; });
    if (auto* open = dynamic_cast<RewardListMessage*>(alerts.getLayerByName(path)); open && (open->isShow || busy)) {
        // The popup is cached: its content changes only once the player has closed it.
        waiting_.push_back({std::string(path), rewards});
        // This popup still holds the earlier rewards; the new ones are loaded into it later.
        return *open;
    }
    auto& popup =
        alerts.addLayerToQueueAndCacheByFile<RewardListMessage>(path, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    // The popup must be in the alerts before it is loaded, because loadData adds the first hero's
    // screen, which belongs above it.
    popup.loadData(rewards);
    alerts.show();
    return popup;
}

bool RewardManager::isShowingList() const {
    // Covers the gap between the closing of one popup and the timer that opens the next, when
    // neither is shown.
    if (!waiting_.empty()) return true;
    const auto* alerts = Game::current().find<AlertManager>();
    if (!alerts) return false;
    for (std::string_view path : {kListPath, kGodDropPath})
        if (const auto* open = alerts->getLayerByName(path); open && open->isShow) return true;
    return false;
}

void RewardManager::showWaitingList() {
    auto& alerts = the<AlertManager>();
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        auto* open = dynamic_cast<RewardListMessage*>(alerts.getLayerByName(it->path));
        // A list whose popup is still open is passed over, so a waiting bonus list may go ahead of
        // an older reward list.
        if (open && open->isShow) continue;
        // Moved out and erased before the popup opens, so waiting_ no longer counts it. The
        // iterator is invalid after the erase, hence the return below; further lists wait for the
        // next change of the top.
        WaitingList next = std::move(*it);
        waiting_.erase(it);
        auto& popup = alerts.addLayerToQueueAndCacheByFile<RewardListMessage>(next.path, LayerMode::BlockAndGrayClose,
                                                                              LayerTween::Tween1);
        popup.loadData(next.rewards);
        alerts.show();
        return;
    }
}

// Does not go through waiting_: an open preview is not checked for, and isShowingList does not
// count it.
GiftListMessage& RewardManager::showGiftListLayer(int rewardId, bool okShown, std::function<void()> onOk) {
    auto& alerts = the<AlertManager>();
    auto& popup = alerts.addLayerToQueueAndCacheByFile<GiftListMessage>(kGiftPath, LayerMode::BlockAndGrayClose,
                                                                        LayerTween::Tween1);
    popup.loadData(rewardId, okShown, std::move(onOk));
    alerts.show();
    return popup;
}

}  // namespace nf
