#pragma once
// Mining: the player's two mines, the other players' mines offered for robbing with their random places, the state
// of a running robbery (both enemy teams' hit points and the robber's own, which carry over from fight to fight), the
// battle reports, the guard records, the guard players and the remind list behind the red point. Every mining
// message is sent and received here; the screens read the state, call the operations and redraw on the events.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "framework/core/Timers.h"
#include "game/common/Manager.h"
#include "messages/mines.h"

namespace nf::mines {

/// The mine a robbery is aimed at: which of the owner's mines, the owner, and its place in the target list (from 0).
struct LootTarget {
    int mineIndex = 0;
    std::int64_t minePlayerId = 0;
    int index = 0;
};

/// A mine's status on the wire.
enum MineStatus { kIdle = 0, kMining = 1, kFinished = 2 };

class MiningManager final : public Manager {
public:
    static constexpr Event<> EVENT_UPDATE_MINERALINFO{"MiningManager.EVENT_UPDATE_MINERALINFO"};
    static constexpr Event<> EVENT_UPDATE_MINERESULT{"MiningManager.EVENT_UPDATE_MINERESULT"};
    static constexpr Event<> EVENT_ASK_FOR_HELP_RESULT{"MiningManager.EVENT_ASK_FOR_HELP_RESULT"};
    static constexpr Event<> EVENT_UPDATE_HISTORY{"MiningManager.EVENT_UPDATE_HISTORY"};
    static constexpr Event<> EVENT_UPDATE_QIANXING{"MiningManager.EVENT_UPDATE_QIANXING"};
    static constexpr Event<> EVENT_GET_REPLAY_RESULT{"MiningManager.EVENT_GET_REPLAY_RESULT"};
    static constexpr Event<> EVENT_GUARD_REPLAY_LIST_RESULT{"MiningManager.EVENT_GUARD_REPLAY_LIST_RESULT"};
    static constexpr Event<> EVENT_UPDATE_CHONGZHI{"MiningManager.EVENT_UPDATE_CHONGZHI"};
    static constexpr Event<> EVENT_RUBMINE_SUCCESS{"MiningManager:EVENT_RUBMINE_SUCCESS"};

    /// Slots of the robbing map, and the function whose level opens mining.
    static constexpr int kSlots = 6;
    static constexpr int kMiningFunction = 2101;
    /// A target must be mined longer than this to be robbed, in seconds.
    static constexpr int kRobbableSeconds = 600;

    MiningManager();
    ~MiningManager() override;
    void restart() override;

    // --- requests -----------------------------------------------------------------------------------------------
    /// Asks for the mines; the answer opens the mining home screen when it is closed.
    void requestMiningInfo();
    void requestRefreshMine(int mineIndex);
    /// Starts a mine; guardPlayerId 0 is no guard.
    void requestMine(int mineIndex, std::int64_t guardPlayerId);
    void requestGetMineReward(int mineIndex);
    void requestUnlockMine();
    void requestBrokerage();
    void requestGuardRecord(int page);
    void requestFreshMineList();
    void reauestGuardMine(std::int64_t guardPlayerId, int mineIndex);
    void requestLockPlayerMine(std::int64_t minePlayerId, int mineIndex);
    void requestUnlockPlayerMine(std::int64_t minePlayerId, int mineIndex);
    /// side: 1 the owner's line-up, 2 the guard's.
    void requestChallengeMine(std::int64_t minePlayerId, int mineIndex, int side);
    void requestResetChallengeMine(int mineIndex, std::int64_t minePlayerId);
    void requestChongbo(std::int64_t reportId);
    void requestReplayList();
    void requestReplayDetail(std::int64_t reportId);
    void requestGuardPlayer();
    /// Watches one fight of the battle report last asked for.
    void requestBattleVideo(std::int64_t fightReportId);

    // --- openers ------------------------------------------------------------------------------------------------
    void showMiningLayer();
    void gotoAskForHelp(int mineIndex);
    void gotoFightReport();
    void gotoMoreFightReport();
    void gotoMiningResult();
    void gotoMiningArmyLayer(int mineIndex = 1);
    void showOwnMiningformation(int mineIndex = 1);
    void EnterMainArmy();

    // --- state --------------------------------------------------------------------------------------------------
    const std::optional<s2c::MINE>& getRoleMineInfo() const { return roleMineInfo_; }
    /// The two mines; empty before the first MINE.
    const std::vector<s2c::MineRecord>& getMineralDetailInfo() const;
    /// One mine by index 1 or 2; null when absent.
    const s2c::MineRecord* mineRecord(int mineIndex) const;
    const std::vector<s2c::LootTargetRecord>& getFreshMineListResult() const { return mineListResult_; }
    const std::array<int, kSlots>& getRandomPostable() const { return randomposArr_; }
    const std::optional<std::vector<s2c::GuardRecord>>& getGuardRecordListResult() const { return guardRecordList_; }
    const s2c::MINE_FORMATION_INFO& getMineFormationInfo() const { return mineFormationInfo_; }
    const std::optional<std::vector<s2c::MineBattleReport>>& getMineReplayResult() const { return mineReplayResult_; }
    const std::optional<std::vector<s2c::MineFightRecord>>& getReportList() const { return reportList_; }
    std::int64_t getReplayId() const { return replayId_; }
    const std::vector<std::int64_t>& getGuardPlayerList() const { return guardPlayerList_; }
    const std::optional<std::vector<s2c::MineRemindRecord>>& getMineStatus() const { return mineStatus_; }

    /// Side 1 the owner's team, 2 the guard's; null when absent.
    const s2c::MineDefenceTeam* getOtherPlayerInfoByIndex(int side) const;
    /// That side's details, or an empty record when the side is absent.
    s2c::MineDefenderRecord getDetailInfoByIndex(int side) const;
    /// The hit points of side's defender at grid position 1-9 (the last entry of that position); null when none.
    const s2c::MineParatRecord* getMineParatInfoByPos(int side, int position) const;
    /// The sum of the side's carried hit points over positions 1-9.
    double getArmyTotalBloodByIndex(int side) const;

    /// The robber hero's carried hit points: its entry's, else its full hit points, 0 for a hero the player lacks.
    double getOwnBloodByPos(std::int64_t instanceId) const;
    /// The main line-up's carried hit points; none when the line-up is empty.
    std::optional<double> getOwnTotalBlood() const;
    bool getOwnBloodIsMax() const;
    void resetOwnBlood();
    int getMyDeadRoleNum() const;

    /// Fills the heroes (template ids) of the other mine's defence line-up, which the mine's editor leaves out.
    void updateRoleList(int mineIndex = 1);
    const QKArray<int>& getRoleList() const { return cardRoleList_; }
    /// Whether the mine's own defence line-up holds anyone.
    bool getIsHaveRoleListByIndex(int mineIndex = 1);

    void setMineStauts(int mineIndex, int status, std::int64_t endTime);
    bool redPoint() const;

    void setLootPlayerIndexAndMine(int mineIndex, std::int64_t minePlayerId, int index);
    const std::optional<LootTarget>& getLootPlayerIndexAndMine() const { return lootTarget_; }
    std::array<std::int64_t, 2> getMyProtectPlayer() const { return protectPlayList_; }
    void setMyProtectPlayer(int mineIndex, std::int64_t playerId);

    int getRefreshNeedYuanbao() const;
    int getMineTwoUnlockLevel() const;
    int getMineOpenLevel() const;
    /// The estimated output of a quality at the player's level: ceil(reward_number x (sqrt(9.5 x level) - 10)).
    static long long outputEstimate(int rewardNumber, int level);

    void setIsOpenMiningLayer(bool open) { isOpenMiningLayer_ = open; }
    bool getIsOpenMiningLayer() const { return isOpenMiningLayer_; }
    void setIsOpenBuzhenLayer(bool open) { isOpenBuzhenLayer_ = open; }
    bool getIsOpenBuzhenLayer() const { return isOpenBuzhenLayer_; }
    void setPage(int page) { enterpage_ = page; }
    int getPage() const { return enterpage_; }

    // --- the mining sound's loop (one owner for the screens that start and stop it) ------------------------------
    /// Plays the mining sound once, when the mining home screen is on top.
    void playMiningSound();
    void stopMiningSound();
    /// Starts the 2 s loop unless it runs.
    void startMiningLoop();
    void stopMiningLoop();
    bool miningLoopRuns() const { return miningTimer_.has_value(); }

    /// The mine the last opener of a one-mine screen named (guard request, defence line-up, defence team).
    int getPendingMineIndex() const { return pendingMineIndex_; }

private:
    void onMine(const s2c::MINE& message);
    void onRefreshMine(const s2c::REFRESH_MINE_RESULT& message);
    void onMineResult(const s2c::MINE_RESULT& message);
    void onUnlockMine(const s2c::UNLOCK_MINE_RESULT& message);
    void onMineReward(const s2c::GET_MINE_REWARD_RESULT& message);
    void onBrokerage(const s2c::GET_BROKERAGE_RESULT& message);
    void onGuardRecords(const s2c::GUARD_RECORD_LIST_RESULT& message);
    void onFreshMineList(const s2c::FRESH_MINE_LIST_RESULT& message);
    void onGuardMine(const s2c::GUARD_MINE_RESULT& message);
    void onFormationInfo(const s2c::MINE_FORMATION_INFO& message);
    void onUnlockPlayerMine(const s2c::UNLOCK_PLAYER_MINE_RESULT& message);
    void onResetChallenge(const s2c::RESET_CHALLENGE_MINE_RESULT& message);
    void onReplayResults(const s2c::MINE_REPLAY_RESULTS& message);
    void onBattleReports(const s2c::MINE_BATTLE_REPORT_LIST& message);
    void onGuardPlayers(const s2c::GUARD_MINE_PLAYER_RESULT& message);
    void onRemind(const s2c::MINE_REMIND& message);
    void onRobSuccess(const s2c::ROB_MINE_SUCCESS& message);
    void drawRandomSlots();

    std::optional<s2c::MINE> roleMineInfo_;
    std::vector<s2c::LootTargetRecord> mineListResult_;
    std::optional<std::vector<s2c::GuardRecord>> guardRecordList_;
    s2c::MINE_FORMATION_INFO mineFormationInfo_;
    std::optional<std::vector<s2c::MineBattleReport>> mineReplayResult_;
    std::optional<std::vector<s2c::MineFightRecord>> reportList_;
    std::int64_t replayId_ = 0;
    std::vector<std::int64_t> guardPlayerList_;
    std::optional<std::vector<s2c::MineRemindRecord>> mineStatus_;
    std::array<std::int64_t, 2> protectPlayList_{};
    QKArray<int> cardRoleList_;
    std::optional<LootTarget> lootTarget_;
    std::array<int, kSlots> randomposArr_{1, 2, 3, 4, 5, 6};
    std::vector<int> randomPos_;
    int enterpage_ = 0;
    int pendingMineIndex_ = 1;
    bool isOpenMiningLayer_ = false, isOpenBuzhenLayer_ = false;
    std::optional<TimerId> miningTimer_;
    std::optional<int> miningmineEffect_;
};

}  // namespace nf::mines
