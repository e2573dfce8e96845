#pragma once
// The summit: a mountain of floors whose positions players of several servers hold in the opening hours, earning
// score by the minute at a rate of the floor and the time of day, for a limited time. The manager keeps the own
// holding, the floor page last seen, the own guild's positions, the union holders, the battle log and both rankings;
// it sends every summit request, tells the screens by events and opens them. Others read the guild bonus from it and
// show its red point.
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/data/DropRecord.h"
#include "messages/summit.h"

namespace nf::data {
struct PeakRow;
struct PeakWindow;
}  // namespace nf::data

namespace nf::summit {

/// The own holding, its times in seconds.
struct PeakMyInfo {
    int layer = 0, pos = 0, serverId = 0;
    double startTime = 0, settleTime = 0, unitedTime = 0;
    long long integral = 0, unitedTotalIntegral = 0, unitedIntegral = 0;
};

struct PeakPage {
    int pageIdx = 0, floorId = 0;
};

struct PeakMyRank {
    int myRanking = 0;
    long long myIntegral = 0, bestIntegral = 0, guildIntegral = 0;
};

/// The contest state as the server pushes it.
inline constexpr int kPeakClosed = 1, kPeakClosedForGood = 2;

class PeakManager final : public Manager {
public:
    static constexpr Event<PeakPage> RECEIVE_PEAK_INFO{"PeakManager.RECEIVE_PEAK_INFO"};
    static constexpr Event<s2c::OCCUPIED_PEAK_REPONSE> RECEIVE_OCCUPIED_PEAK_INFO{
        "PeakManager.RECEIVE_OCCUPIED_PEAK_INFO"};
    static constexpr Event<> RECEIVE_ABANDON_PEAK{"PeakManager.RECEIVE_ABANDON_PEAK"};
    static constexpr Event<> RECEIVE_BATTLE_LOG{"PeakManager.RECEIVE_BATTLE_LOG"};
    static constexpr Event<s2c::PEAK_REVENGE_REPONSE> RECEIVE_PEAK_REVENGE{"PeakManager.RECEIVE_PEAK_REVENGE"};
    static constexpr Event<int> RECEIVE_IS_IN_BATTLE{"PeakManager.RECEIVE_IS_IN_BATTLE"};
    static constexpr Event<> RECEIVE_RANKING_INFO{"PeakManager.RECEIVE_RANKING_INFO"};
    static constexpr Event<> RECEIVE_ERROR_PEAK_CHANGED{"PeakManager.RECEIVE_ERROR_PEAK_CHANGED"};
    static constexpr Event<> RECEIVE_PEAK_FALL{"PeakManager.RECEIVE_PEAK_FALL"};
    static constexpr Event<s2c::PEAK_RANKING_HISTORY_REPONSE> RECEIVE_LAST_CHAMPION_MSG{
        "PeakManager.RECEIVE_LAST_CHAMPION_MSG"};
    static constexpr Event<> RECEIVE_FIGHT_END{"PeakManager.RECEIVE_FIGHT_END"};
    static constexpr Event<> RECEIVE_ACTIVITY_STATE{"PeakManager.RECEIVE_ACTIVITY_STATE"};
    static constexpr Event<> RECEIVE_FACTION_RANK{"PeakManager.RECEIVE_FACTION_RANK"};

    static constexpr std::string_view Peak_Open_StartTime = "00:05:00", Peak_Open_EndTime = "23:55:00";
    /// The position changed between the floor's answer and the request.
    static constexpr int kPositionChanged = 28930;
    static constexpr int kSummitFunction = 2210;
    static constexpr int kRankPage = 10;
    static constexpr long long kGuildBonusCap = 1500;

    PeakManager();
    void restart() override;
    /// A re-login to the same account keeps its summit: only a screen waiting on a reply lost with the connection
    /// is forgotten.
    void reload();

    // --- requests -----------------------------------------------------------------------------------------------
    void requestPeakInfo(int layer, int page);
    void requestOccupiedPeakInfo(int layer, int pos, long long playerId);
    void requestAbandonPeak();
    void requestBuyChallengeNum();
    void requestBattleLog();
    void requestRevengeInfo(int layer, int pos, long long playerId);
    void requestStartBattle(long long playerId, int serverId, int check, int pos, int layer);
    void requestRankingInfo(int start);
    void requestLastChampion();
    void requestFactionRank(int start);

    // --- openers ------------------------------------------------------------------------------------------------
    void openMainLayer();
    void openRewardLayer();
    void openBuffLayer();
    void openBPBuffLayer();
    void openBPBuffMoreLayer();
    /// The single bonus popup with a bonus in hundredths of a percent.
    void openBuffLayer0(long long num);
    void openMyInfolayer();
    void openZZCClayer(int layer);
    void openSJBufflayer(int layer);
    void openFactionRanklayer();
    void openVSlayer(const s2c::OCCUPIED_PEAK_REPONSE& data, int layer, int pos);

    // --- state --------------------------------------------------------------------------------------------------
    const std::vector<s2c::PeakHolder>& getFloorInfo() const { return floorInfo_; }
    const PeakMyInfo& getMyInfo() const { return curInfo_; }
    bool getIsInPoint() const { return isInPoint_; }
    int getPageIdx() const { return pageIdx_; }
    const std::vector<s2c::PeakGuildPosition>& getGuildInfo() const { return guildInfo_; }
    const std::vector<s2c::PeakBattleLogRow>& getBattleLog() const { return battleLog_; }
    const std::map<int, s2c::PeakRankRow>& getRankInfo() const { return rankInfo_; }
    bool getRankFull() const { return bRankFull_; }
    const PeakMyRank& getMyRankInfo() const { return myRankInfo_; }
    const std::vector<s2c::PeakUnited>& getUnitedInfo() const { return unitedInfo_; }
    const std::vector<s2c::PeakGuildRankRow>& getFactionRank() const { return factionRank_; }
    long long getMyFactionIntegral() const { return factionMyIntegra_; }
    int getMyFactionRank() const { return factionMyRank_; }
    const s2c::PeakUnited* getUnitedInfoById(int layer) const;

    /// The bonus of a guild place, in hundredths of a percent; none for a place without a row.
    std::optional<int> getGuildAttri(int id) const;
    int getGuildAttriLength() const;

    /// The window of the floor holding the minute of day (UTC+8) of a moment; none without floor or window.
    static const data::PeakWindow* getTimeDataByTime(double time, int layer);
    static const data::PeakWindow* getTimeDataByMin_Data(int minute, const data::PeakRow* row);
    /// {total score, credited score} of the own holding.
    std::pair<double, double> getMyIntegral() const;
    /// Score of holding from `from` to `to` (seconds) at `rate` a minute by the row's windows.
    static double countIntegral(double rate, double from, double to, const data::PeakRow* row);

    /// 1 closed, else the pushed state.
    int getActivityStatus() const;
    bool isPeakOpen() const;

    std::optional<std::vector<data::DropRecord>> getRankReward(int rank) const;
    std::optional<std::vector<data::DropRecord>> getScoreReward(long long score) const;
    std::optional<std::vector<data::DropRecord>> getCurReward() const;

    std::vector<int> getBuffItemIds() const;
    std::map<int, std::vector<s2c::PeakGuildPosition>> getBuffPlayerTab() const;
    /// The own guild's bonus from its members' positions, capped.
    long long getTotalAttr() const;

    bool checkRedPoint() const;

private:
    void onOpenPeak(const s2c::OPEN_PEAK_REPONSE& message);
    void onOccupied(const s2c::OCCUPIED_PEAK_REPONSE& message);
    void onAbandon(const s2c::ABANDON_PEAK_REPONSE& message);
    void onBattleLog(const s2c::PEAK_BATTLE_LOG_REPONSE& message);
    void onRevenge(const s2c::PEAK_REVENGE_REPONSE& message);
    void onTargetBattle(const s2c::TARGET_BATTLE_REPONSE& message);
    void onRanking(const s2c::PEAK_RANKING_REPONSE& message);
    void onFall(const s2c::PEAK_FALL_REPONSE& message);
    void onLastChampion(const s2c::PEAK_RANKING_HISTORY_REPONSE& message);
    void onFightEnd(const s2c::PEAK_BATTLE_END_REPONSE& message);
    void onIsOpen(const s2c::PEAK_IS_OPEN_REPONSE& message);
    void onGuildRanks(const s2c::PEAK_GUILD_RANKS& message);

    PeakMyInfo curInfo_;
    bool isInPoint_ = false;
    std::vector<s2c::PeakHolder> floorInfo_;
    int pageIdx_ = 0;
    std::vector<s2c::PeakGuildPosition> guildInfo_;
    std::vector<s2c::PeakUnited> unitedInfo_;
    std::vector<s2c::PeakBattleLogRow> battleLog_;
    std::map<int, s2c::PeakRankRow> rankInfo_;
    bool bRankFull_ = false;
    PeakMyRank myRankInfo_;
    std::vector<s2c::PeakGuildRankRow> factionRank_;
    int factionMyRank_ = 0;
    long long factionMyIntegra_ = 0;
    int factionStartRank_ = 1;
    int activityState_ = kPeakClosed;
    bool isOpenMainLayer_ = false, isOpenBuffLayer_ = false, isOpenFactionRank_ = false;
};

}  // namespace nf::summit
