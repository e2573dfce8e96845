#pragma once
// The personal New-Year beast: on the event's days, inside its daily hours, beasts walk about the player's field
// and the player taps them. A beast the owner drives on goes to another player's field (round 2), comes back when
// that player drives it on (round 3) and escapes for good when the owner drives it once more; a beast of round 2
// or 3 keeps its round only for a limited time. The manager keeps the beasts as the server sends them, sorted into
// those in the player's field and the player's own beasts away, the dropped money and the red point, and opens the
// field and the beast notice.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/DailyWindow.h"
#include "game/common/Manager.h"
#include "messages/new_year_beast.h"

namespace nf::new_year_beast {

/// One beast as the server sent it, with what the manager and the notice add to it. The field, the away list and
/// the notice share one record.
struct BeastInfo {
    BeastInfo() = default;
    explicit BeastInfo(s2c::BeastInfo received) : record(std::move(received)) {}

    s2c::BeastInfo record;
    /// Seconds left of a round 2 or 3 (fractional).
    std::optional<double> leftTime;
    /// The head to show (a hero id) and its icon path; the place in the away list, from 1.
    std::optional<int> showIcon, index;
    std::optional<std::string> path, showName;
    /// The notice's stage.
    std::optional<int> flag;

    int id() const { return record.id.value_or(0); }
    int round() const { return record.round.value_or(0); }
    std::int64_t refreshTime() const { return record.refreshTime.value_or(0); }
};
using BeastPtr = std::shared_ptr<BeastInfo>;

/// The beasts the player takes part in, the money not yet collected and the day's counters; on a push the manager
/// says why a beast left (1 driven on by the player, 3 escaped).
struct DriveBeastInfo {
    std::vector<BeastPtr> infos;
    std::vector<s2c::BeastMoney> dropMoney;
    std::optional<std::int64_t> lastRefreshTime;
    std::optional<int> leftRefreshMyTimes, leftRefreshOthersTimes, leftRefreshBackTimes;
    std::optional<int> remveType;

    template <class M>
    static DriveBeastInfo of(const M& message);
};

class NianShouManager final : public Manager {
public:
    static constexpr std::string_view kMainLayer = "logic.nianshou.NianShouMainLayer";
    static constexpr std::string_view kNoticeLayer = "logic.nianshou.NianShouTanChuLayer";
    /// The screens the window's end closes, in order.
    static constexpr std::string_view layerBuffer[] = {kMainLayer, kNoticeLayer};
    /// The notice's stages: a beast just driven on, an away beast, an escaped beast.
    static constexpr int BeastStage_1 = 1, BeastStage_2 = 2, BeastStage_3 = 3;
    /// Why a pushed beast left the field: driven on by the player, run out of time, escaped.
    static constexpr int kDrivenOn = 1, kTimeUp = 2, kEscaped = 3;

    /// The beasts' red point may have changed.
    static constexpr Event<> UpdateRedPoint{"NianShouManager.UpdateRedPoint"};
    /// A hit dropped money.
    static constexpr Event<s2c::BeastMoney> AddMoneyData{"NianShouManager.AddMoneyData"};
    /// The money last tapped was collected.
    static constexpr Event<> RemoveMoneyData{"NianShouManager.RemoveMoneyData"};
    /// A beast was driven on or escaped (the push, with its reason).
    static constexpr Event<DriveBeastInfo> RemovBeastData{"NianShouManager.RemovBeastData"};
    /// The beasts changed: the field is drawn again from the lists.
    static constexpr Event<DriveBeastInfo> refreshBeastListData{"NianShouManager.refreshBeastListData"};

    NianShouManager();

    // --- requests -----------------------------------------------------------------------------------------------
    /// The toast while the event is closed now; else the beasts, whose reply opens the field.
    void requestOpenNianShouMainLayer();
    /// One hit on a beast.
    void requestDaNianShou(int beastId);
    /// The next own beast is due.
    void requestRefreshBeast();
    /// Collects a dropped money.
    void requestMoney(int index);

    // --- queries ------------------------------------------------------------------------------------------------
    /// The event runs now and, unless the hours are ignored, its daily window (UTC+8 hours) holds.
    bool activityOpenBool(bool ignoreHours = false);
    bool getBeastRedPoint() const { return beastRedPoint_; }
    /// Reads the event's record and times again.
    void refreshTime();
    std::int64_t getActivityBeginTime() const { return window_.begin.value_or(0); }
    std::int64_t getActivityEndTime() const { return window_.end.value_or(0); }
    const std::vector<BeastPtr>& getplayBeastList() const { return playBeastList_; }
    const std::vector<BeastPtr>& getwaitBeastList() const { return waitBeastList_; }
    const std::vector<s2c::BeastMoney>& getdropMoneyList() const { return dropMoneyList_; }
    const BeastPtr& drivingBeastData() const { return drivingBeastData_; }
    const BeastPtr& escapeBeastData() const { return escapeBeastData_; }

    // --- the lists ----------------------------------------------------------------------------------------------
    /// Sorts the beasts into the field and the away list, and takes the money.
    void refreshBeastData(const DriveBeastInfo& info);
    /// The away beasts with time left, by time left; without a list the current away list again.
    void refreshWaitBeastData(std::optional<std::vector<BeastPtr>> beasts = std::nullopt);
    /// The field's beasts: round 1 always, the others with time left; by the time their round began.
    void refreshPlayBeastData(std::optional<std::vector<BeastPtr>> beasts = std::nullopt);
    /// Seconds left of a beast's round 2 or 3 now.
    static double leftTimeOf(const BeastInfo& beast, double now);

    // --- openers ------------------------------------------------------------------------------------------------
    void openNianShouMainLayer(const DriveBeastInfo& info);
    /// The notice of a stage: the driven-on beast, the away beast at a place (from 1), or the escaped beast.
    void openNianShouTanChuLayer(int stage, int index = 0);
    /// The record a notice of that stage shows, named and marked with its stage; none when there is nothing to tell.
    BeastPtr noticeOf(int stage, int index = 0);
    /// Draws the field again from the last push (the notice's closing asks it).
    void refreshNianShouMainLayer();
    /// Closes the field and the notice with whatever is above them.
    void clossAllLayer();

private:
    void onOpen(const s2c::OPEN_DRIVE_BEAST_INFO& message);
    void onPush(const s2c::RERESH_DRIVE_BEAST_INFO& message);
    void onDrive(const s2c::DRIVE_BEAST& message);
    void onDraw(const s2c::DRAW_BEAST_MONEY& message);
    void onRedPoint(const s2c::SEND_BEAST_RED_POINT& message);

    bool beastRedPoint_ = false;
    std::vector<BeastPtr> playBeastList_, waitBeastList_;
    std::vector<s2c::BeastMoney> dropMoneyList_;
    BeastPtr drivingBeastData_, escapeBeastData_;
    DriveBeastInfo refreshData_;
    bool hasActivity_ = false;
    DailyWindow window_;
};

template <class M>
DriveBeastInfo DriveBeastInfo::of(const M& message) {
    DriveBeastInfo info;
    for (const s2c::BeastInfo& beast : message.infos.value_or(std::vector<s2c::BeastInfo>{}))
        info.infos.push_back(std::make_shared<BeastInfo>(beast));
    info.dropMoney = message.dropMoney.value_or(std::vector<s2c::BeastMoney>{});
    info.lastRefreshTime = message.lastRefreshTime;
    info.leftRefreshMyTimes = message.leftRefreshMyTimes;
    info.leftRefreshOthersTimes = message.leftRefreshOthersTimes;
    info.leftRefreshBackTimes = message.leftRefreshBackTimes;
    return info;
}

}  // namespace nf::new_year_beast
