#pragma once
// The cross-server ladder: a season-long ranked mode in which the player holds a grade and stars, meets up to six
// challengers of the servers of his group one by one (a fight, a stop or a sweep), fulfils the ladder's missions and
// stands on a cross-server rank list. The manager keeps what the server last said of it, the season clock and the
// mission progress, and opens every ladder screen.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/lineup/OtherArmyLayer.h"
#include "tables/LadderMissionDataColumns.h"
#include "tables/LadderRaceDataColumns.h"

namespace s2c {
struct MY_LADDER_INFO;
struct PLAYER_LADDER_MESSAGE;
struct LADDER_RANK;
struct LADDER_FORMATION;
struct LADDER_SWEEP_REPONSE;
}  // namespace s2c

namespace nf::tournaments {

struct LadderRaceRow : data::LadderRaceDataColumns {};
struct LadderMissionRow : data::LadderMissionDataColumns {};

/// The player's own ladder record as the server last told it; stopBattleCount is the stops already used.
struct LadderRecord {
    std::optional<int> grade;
    std::optional<int> star;
    std::optional<int> stopBattleCount;
};

/// A player of the ladder's lists. A missing or 0 useIcon is drawn as role 77.
struct LadderPlayer {
    std::int64_t playerId = 0;
    std::string name, serverName;
    int level = 0;
    long long power = 0;
    int grade = 0;
    std::optional<int> useIcon;
};

/// One challenger; state is a HeroState_* value.
struct LadderChallenger : LadderPlayer {
    int state = 0;
};

/// One place of the ladder's rank list; rank (from 1) is set on the own entry only.
struct LadderRankEntry : LadderPlayer {
    int star = 0;
    int rank = 0;
};

struct LadderMissionProgress {
    int id = 0, currNum = 0, maxNum = 0, state = 0;
};

/// A mission group: its missions in table order and a copy of the one it shows now.
struct LadderMissionGroup {
    std::vector<LadderMissionProgress> missions;
    int currMission = 0, currNum = 0, maxNum = 0, state = 0;
};

struct LadderDrop {
    int type = 0, itemId = 0;
    long long number = 0;
};

/// One challenger of the last sweep; on a win the first item is what he gave.
struct LadderSweepEntry {
    bool isWin = false;
    std::vector<LadderDrop> items;
    std::string name;
    long long power = 0;
};

class CrossZhengBaManager final : public Manager {
public:
    /// After every main message; true when the stop it answers succeeded.
    static constexpr Event<bool> RECEIVE_MAIN_INFO{"CrossZhengBaManager.RECEIVE_MAIN_INFO"};
    static constexpr Event<> RECEIVE_RANK_INFO{"CrossZhengBaManager.RECEIVE_RANK_INFO"};
    static constexpr int MissionState_0 = 0, MissionState_1 = 1, MissionState_2 = 2;
    static constexpr int HeroState_0 = 0, HeroState_1 = 1, HeroState_2 = 2;
    /// The grade held while the server has named none.
    static constexpr int kFirstGrade = 1;
    /// The ladder's fight type, the function-open id of its level gate and the figure of a challenger without one.
    static constexpr int kFightType = 30, kOpenFunction = 2221, kDefaultIcon = 77;
    /// Rank-list places up to this one show the top grade one higher.
    static constexpr int kCrownPlaces = 20, kTopGrade = 21;

    CrossZhengBaManager();
    void restart() override;
    /// The daily reset (and the ladder's and the leaderboard's screens when removed).
    void reset_24();
    void dailyReset() override { reset_24(); }

    // --- requests -----------------------------------------------------------------------------------------------
    /// The main message; with open the main screen follows it. Refused with a toast while the ladder's switch is off.
    void requestMainInfo(bool open);
    void requestRankInfo(bool open);
    /// Positions count from 0.
    void requestFight(int index);
    void requestStop(int index);
    void requestGetMissionReward(int missionId);
    void requestChallengerDetail(int index);
    void requestSweep(const std::vector<int>& sweepList);

    // --- openers ------------------------------------------------------------------------------------------------
    void openMainLayer() { requestMainInfo(true); }
    /// The way in from a hub's pane or a task: the ladder's switch, the server group and the level, then the hall.
    void enterFromEntry();
    void openRankLayer() { requestRankInfo(true); }
    /// The rank list for the leaderboard's ladder board, which it hears of through RankManager.
    void requestOutRankInfo();
    void openTaskLayer();
    void openRewardLayer();
    /// The grade popup: the new grade and star and, for a change, the old ones.
    void openDWLayer(int newGrade, int newStar, std::optional<int> oldGrade = std::nullopt,
                     std::optional<int> oldStar = std::nullopt);

    /// The grade popup with the own grade and stars alone, on the next frame (after a closing screen has gone).
    void openOwnGradeLater();

    // --- queries ------------------------------------------------------------------------------------------------
    /// The i-th challenger (from 1); null outside the list.
    const LadderChallenger* getChallengeInfo(int i) const;
    std::vector<LadderChallenger>& getChallengeInfo() { return challengeInfoList; }
    /// The challenger and his position from 1; (null, none) when he is not listed.
    std::pair<const LadderChallenger*, std::optional<int>> getChallengeInfoById(std::int64_t playerId) const;
    const LadderRecord& getMyChallengeInfo() const { return myChallengeInfo; }
    const std::optional<LadderRankEntry>& getMyRankInfo() const { return myRankInfo; }
    /// The i-th rank entry (from 1); null outside the list.
    const LadderRankEntry* getRankInfo(int i) const;
    int getRankInfoSize() const { return static_cast<int>(rankList.size()); }
    const std::vector<LadderRankEntry>& rankEntries() const { return rankList; }
    /// The grade's row; null for a grade without one.
    static const LadderRaceRow* getData(int grade);
    static const LadderMissionRow* getMissionData(int id);
    /// The mission group numbered from 1; null outside.
    const LadderMissionGroup* getMissionByCase(int group) const;
    int getMissionSize() const { return static_cast<int>(missionDataList.size()); }
    static std::string getGradeImg(int grade);
    static std::string getSmallGradeImg(int grade);
    static std::string getGradeName(int grade);
    static std::optional<std::string> getGradeLevelTag(int grade);
    /// How many heroes the ladder line-up may hold at the own grade (the first grade while none is known).
    int getMaxNum() const;
    /// The season's start in server seconds; 0 before the first main message.
    double getLastFinishTime() const { return lastSeasonTime; }
    const std::optional<std::pair<int, int>>& getLastSeasonGrade() const { return lastSeasonGrade; }
    /// The season's length in seconds.
    static double seasonLength();
    /// Seconds left in the season at the server's time.
    double seasonLeft() const;
    /// False in the season's first and last hour.
    bool IsCanFight() const;
    bool IsCanGetReward() const;
    /// The player's server belongs to a cross-server group and his level reaches the ladder's.
    bool IsOpenActivity() const;
    /// Whether the server has the ladder open: other players' grades show beside their names only then.
    bool getServerSwitchStatue() const;
    /// Whether the sweep's switch is on.
    bool getSweepSwitchStatue() const;
    /// Whether the leaderboard shows its ladder board.
    bool getRankServerSwitchStatue() const;
    const std::vector<LadderSweepEntry>& getSweepData() const { return sweepData; }
    bool getIsSweepStatus() const { return isSweepStatus; }
    void pushOtherPlayerData(const lineup::OtherLineup& details) { otherPlayerList[details.playerId] = details; }
    const lineup::OtherLineup* getOtherPlayerData(std::int64_t playerId) const;
    /// The do-not-remind tick of the under-filled line-up confirmation.
    bool& breakStartCostTip() { return break_start_cost_tip; }

    /// The progress of each mission type from the received counts: a type below 100 counts every received type from
    /// it up to 99, a type of 100 or more its own count alone.
    static std::map<int, int> progressByType(const std::map<int, int>& counts, const std::set<int>& types);
    /// "t_n|t_n" as a map; "", "0" give nothing.
    static std::map<int, int> parseMissionTypes(std::string_view text);
    /// "id,id" as a set; "", "0" give nothing.
    static std::set<int> parseClaimed(std::string_view text);

private:
    void onMyLadderInfo(const s2c::MY_LADDER_INFO& message);
    void onMainInfo(const s2c::PLAYER_LADDER_MESSAGE& message);
    void onRankInfo(const s2c::LADDER_RANK& message);
    void onFormation(const s2c::LADDER_FORMATION& message);
    void onSweep(const s2c::LADDER_SWEEP_REPONSE& message);
    void buildMissions();
    void computeMissions(const std::map<int, int>& counts, const std::set<int>& claimed);
    void openRankScreen();
    void openVSLayer(const lineup::OtherLineup& details, int grade);

    std::vector<LadderChallenger> challengeInfoList;
    LadderRecord myChallengeInfo;
    double lastSeasonTime = 0;
    std::optional<std::pair<int, int>> lastSeasonGrade;
    std::vector<LadderMissionGroup> missionDataList;
    std::vector<LadderRankEntry> rankList;
    std::optional<LadderRankEntry> myRankInfo;
    std::map<std::int64_t, lineup::OtherLineup> otherPlayerList;
    std::vector<LadderSweepEntry> sweepData;
    bool isSweepStatus = true;
    int stopIndex = -1;
    bool break_start_cost_tip = false;
    bool isOpen = false;
    bool isOutRank = false;
};

/// The running game's cross-server ladder, as its screens reach it.
inline CrossZhengBaManager& ladder() { return the<CrossZhengBaManager>(); }

}  // namespace nf::tournaments
