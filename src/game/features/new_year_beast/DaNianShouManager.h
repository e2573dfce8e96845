#pragma once
// The world New-Year beast: on the event's days, inside its daily hours, every player of a server throws
// firecrackers and fireworks at one shared beast. The manager keeps what the server tells of the beast (its hit
// points, when it was last driven off, the chests on the ground), the damage ranking and the player's history,
// sends the event's requests and opens the main screen and the history on their replies.
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/DailyWindow.h"
#include "game/common/Manager.h"
#include "messages/new_year_beast.h"

namespace nf::new_year_beast {

class DaNianShouManager final : public Manager {
public:
    static constexpr std::string_view kMainLayer = "logic.nianshou.DaNianShouMainLayer";
    static constexpr std::string_view kHistoryLayer = "logic.nianshou.DaNianShouHistoryLayer";
    static constexpr std::string_view kDropPreviewLayer = "logic.nianshou.jiangliyulanLayer";
    static constexpr std::string_view kRankRewardLayer = "logic.nianshou.rankrewardLayer";
    /// The bag's firecracker and firework, and the attack kinds they are.
    static constexpr int kFirecracker = 30432, kFirework = 30433;
    static constexpr int kFirecrackerKind = 1, kFireworkKind = 2;

    /// A throw was answered (the reply).
    static constexpr Event<s2c::DRIVE_WORLD_BEAST> AttackReceive{"DaNianShouManager.AttackReceive"};
    /// The beast was asked for again after its rebirth.
    static constexpr Event<> receiveLayer{"DaNianShouManager.receiveLayer"};
    /// A chest was opened.
    static constexpr Event<> receivePick{"DaNianShouManager.receivePick"};
    /// The ranking arrived (the reply).
    static constexpr Event<s2c::SEND_WORLD_BEAST_RANK> receiverefresh{"DaNianShouManager.receiverefresh"};

    DaNianShouManager();

    // --- requests -----------------------------------------------------------------------------------------------
    /// Asks for the beast, whose reply opens the main screen; while the event is closed only the toast.
    void requestOpenDaNianShouMainLayer();
    void requestRefreshDaNianShouMainLayer();
    void requestPick(int index);
    /// Asks for the damage ranking (the town sends it before the screen's own request).
    void requireRankRefresh();
    /// Asks for the player's history, whose reply opens the history popup.
    void checkHistory();
    /// Throws a firecracker (kind 1) or a firework (kind 2).
    void requestDrive(int kind);

    // --- queries ------------------------------------------------------------------------------------------------
    /// The event runs and its daily window holds now (UTC+8 hours).
    bool activityOpenBool();
    /// A firecracker or a firework is held while the event is open.
    bool getBeastRedPoint();
    /// Reads the event's record and times again.
    void refreshTime();

    int getblood() const { return WorldBeastInfo_.blood.value_or(0); }
    std::int64_t getlastRefreshTime() const { return WorldBeastInfo_.lastRefreshTime.value_or(0); }
    /// The chests of the last throw (the opening's until a throw replaces them).
    const std::vector<s2c::BeastChest>& getDropItem() const { return dropGoods_; }
    /// The chests lying on the ground when the main screen opened.
    const std::vector<s2c::BeastChest>& getAllDropItem() const { return alldropGoods_; }
    const std::vector<s2c::WorldBeastRank>& getPaiMingInfo() const { return PaiMingInfo_; }
    int getMyRank() const { return myRank_; }
    int getMyScore() const { return myScore_; }
    const std::vector<s2c::BeastHistory>& getHistoryList() const { return hsitoryList_; }
    std::int64_t getActivityBeginTime() const { return window_.begin.value_or(0); }
    std::int64_t getActivityEndTime() const { return window_.end.value_or(0); }
    const DailyWindow& window() const { return window_; }

    // --- openers ------------------------------------------------------------------------------------------------
    void openNianShouMainLayer();
    void openHistoryLayer();

private:
    void onOpen(const s2c::OPEN_WORLD_BEAST& reply);
    void onDrive(const s2c::DRIVE_WORLD_BEAST& reply);
    void onRefresh(const s2c::REFRESH_WORLD_BEAST& reply);
    void onPick(const s2c::DRAW_DROP_GOODS& reply);
    void onRank(const s2c::SEND_WORLD_BEAST_RANK& reply);
    void onHistory(const s2c::SEND_HISTORY& reply);

    s2c::OPEN_WORLD_BEAST WorldBeastInfo_;
    std::vector<s2c::BeastChest> dropGoods_, alldropGoods_;
    int myRank_ = 0, myScore_ = 0;
    std::vector<s2c::WorldBeastRank> PaiMingInfo_;
    std::vector<s2c::BeastHistory> hsitoryList_;
    bool hasActivity_ = false;
    DailyWindow window_;
};

}  // namespace nf::new_year_beast
