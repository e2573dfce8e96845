#pragma once
// What the server grants outside a feature's own result: one reward rises as a small toast with its icon, several
// appear in a list popup, and every hero among them is shown on its own screen first. Features that show their own
// result hold the popups back while it runs and release them afterwards.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/data/DropRecord.h"
#include "game/data/RewardDisplay.h"
#include "messages/common.h"

namespace nf {

class ToastMessage;
class RewardListMessage;
class GiftListMessage;

class RewardManager final : public Manager {
public:
    /// After a lone prestige reward was toasted, and after a list that held prestige: screens showing it redraw.
    static constexpr Event<> REWARD_INFO{"RewardManager.REWARD_INFO"};
    static constexpr std::string_view kListPath = "logic.common.RewardListMessage";
    static constexpr std::string_view kGodDropPath = "logic.common.GodDropRewardListMessage";
    static constexpr std::string_view kGiftPath = "logic.common.GiftListMessage";
    static constexpr std::string_view kToastLayout = "common/RewardSingleMessage";

    RewardManager();
    void restart() override;

    /// Two or more: the list popup; one: the toast; none: nothing.
    void setReward(const std::vector<data::DropRecord>& records);
    /// The bonus-drop popup, whatever the count.
    void setDropReward(const std::vector<data::DropRecord>& records);
    /// Holds back lists of REWARD_INFO; releasing shows the held list. False when released with nothing held.
    bool setStopShow(bool stop);
    bool setStopGodDropShow(bool stop);

    ToastMessage* toastRewardMessage(const data::RewardDisplay& reward);
    RewardListMessage& showRewardListLayer(const QKArray<data::RewardDisplay>& rewards);
    RewardListMessage& showGodDropRewardListLayer(const QKArray<data::RewardDisplay>& rewards);
    /// A preview of a reward configuration; OK (when shown) closes it, then runs onOk.
    GiftListMessage& showGiftListLayer(int rewardId, bool okShown = false, std::function<void()> onOk = nullptr);

    /// A reward list or bonus-drop popup is open, or another waits for it: what a reward brings besides (a level
    /// reached) waits until the player has seen what was given.
    bool isShowingList() const;

    bool stopShow() const { return stopShow_; }
    bool stopGodDropShow() const { return stopGodDropShow_; }
    /// The held REWARD_INFO list (callers may read it before releasing the hold), and the held bonus drops.
    const std::optional<s2c::REWARD_INFO>& data() const { return data_; }
    const std::optional<s2c::ACTIVITY_BATTLE_DROP>& godDropData() const { return godDropData_; }

    /// The server's records as drop records.
    static std::vector<data::DropRecord> dropRecords(const std::optional<std::vector<s2c::DropItem>>& items);

private:
    void GetRewardResult(const s2c::REWARD_INFO& message);
    void GodDropRewardResult(const s2c::ACTIVITY_BATTLE_DROP& message);
    QKArray<data::RewardDisplay> displayList(const std::vector<data::DropRecord>& records, bool& prestige);
    RewardListMessage& openList(std::string_view path, const QKArray<data::RewardDisplay>& rewards);
    /// A list that comes while its popup is open waits for the popup to close, then shows in it.
    void showWaitingList();

    bool stopShow_ = false;
    bool stopGodDropShow_ = false;
    std::optional<s2c::REWARD_INFO> data_;
    std::optional<s2c::ACTIVITY_BATTLE_DROP> godDropData_;
    struct WaitingList {
        std::string path;
        QKArray<data::RewardDisplay> rewards;
    };
    std::vector<WaitingList> waiting_;
    bool nextScheduled_ = false;
};

}  // namespace nf
