#pragma once
// The season-based west tower: progress counts per season, each floor pays an all-time first-pass reward, a season
// first-pass reward or a repeat reward, some floors carry a box, passed floors are swept under the tower's own
// counter, and the players are ranked. Keeps the season, the tower record and the ranking, sends the requests and
// opens the tower's screen while a season runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/data/RewardDisplay.h"

namespace s2c {
struct SERDANG_SEASON_INFO_REPONSE;
struct SERDANG_INFO_REPONSE;
struct SERDANG_CHALLENGE_REPONSE;
struct SERDANG_SWEEP_REPONSE;
struct SERDANG_RANK_REPONSE;
struct SERDANG_BOX_REPONSE;
}  // namespace s2c

namespace nf::tower {

/// The season: its opening and closing (server seconds) and whether the player may enter it.
struct SerdangSeason {
    std::int64_t startTime = 0, endTime = 0;
    bool champions = false, isPassCave = false;
};

/// A floor of the tower record: its box and rewards received, and its enemies (role ids by grid position).
struct SerdangFloor {
    int floorId = 0;
    bool isBox = false, isOpenBox = false, isHistoryReward = false, isSeasonReward = false;
    std::vector<int> roleId, index;
};

/// A floor's reward and the list it belongs to (a REWARD_TYPE: all-time first pass, season first pass, again).
struct WestReward {
    data::RewardDisplay reward;
    int newType = 0;
};

struct SerdangRank {
    int rank = 0;
    std::string name;
    int floorId = 0, power = 0;
};

/// What the season's countdown gives: the seconds left, or the toast that says why none runs.
struct SeasonCountdown {
    std::optional<std::int64_t> seconds;
    std::optional<std::string> toast;
};
/// The countdown at a moment: none without season times; before the start, the wait to the start; after the end, the
/// wait to the next opening a cycle after the start; else the seconds to the end.
SeasonCountdown seasonCountdown(const SerdangSeason& season, double now, int cycleDays);

class WestClimbManager final : public Manager {
public:
    static constexpr Event<> SERDANG_SEASON_INFO_REPONSE{"WestClimbManager.SERDANG_SEASON_INFO_REPONSE"};
    static constexpr Event<int> SERDANG_CHALLENGE_REPONSE{"WestClimbManager.SERDANG_CHALLENGE_REPONSE"};
    static constexpr Event<> SERDANG_SWEEP_REPONSE{"WestClimbManager.SERDANG_SWEEP_REPONSE"};
    static constexpr Event<> SERDANG_RANK_REPONSE{"WestClimbManager.SERDANG_RANK_REPONSE"};
    static constexpr Event<> SERDANG_BOX_REPONSE{"WestClimbManager.SERDANG_BOX_REPONSE"};

    static constexpr const char* kListLayer = "logic.westClimb.XilingListLayer";
    static constexpr const char* kRankLayer = "logic.westClimb.XilingRankLayer";
    enum REWARD_TYPE { PASS_HISTORY = 1, PASS_SEASON = 2, PASS_AGAIN = 3 };
    static constexpr int REWARD_LIST_TYPE = 9;
    static constexpr int kOwnTeam = 0, kHireTeam = 9;
    /// The battlefield of a floor without a row.
    static constexpr int kDefaultMap = 22;

    WestClimbManager();

    // Requests.
    void requestSeasonInfo();
    void requestSerdangInfo();
    void requestSerdangChallenge(int floorId, int strategyType = kOwnTeam);
    void requestSerdangSweep(int floorId, std::optional<int> count = std::nullopt);
    void requestJiangliRankInfo();
    void requestBox();

    // Queries.
    int getCurFloorId() const;
    int getNextFloorId() const;
    int getPassedFloorId() const { return passedFloor_; }
    int getPreSeasonFloorId() const { return preFloorId_; }
    std::optional<int> getBoxFloor() const;
    std::vector<int> getFormation(int floorId) const;
    std::vector<int> getFormationIndex(int floorId) const;
    int getFloorRewardType(int floorId) const;
    std::vector<WestReward> getRewardList(int floorId) const;
    std::vector<WestReward> getHistoryRewardItemList(int floorId) const;
    std::vector<WestReward> getSeasonRewardItemList(int floorId) const;
    std::vector<WestReward> getAgainRewardItemList(int floorId) const;
    void changeRewardToHistory(int floorId);
    std::optional<QKArray<data::RewardDisplay>> getRankReward(int rank) const;
    std::optional<QKArray<data::RewardDisplay>> getCurReward() const;
    int getJiangliShowIndex() const;
    int getMapId() const;
    /// True while the season lets the player in.
    bool getIsOpen() const { return seasonInfo_.champions && seasonInfo_.isPassCave; }
    int getActivityStatus() const;
    /// The season's seconds left; none (after a toast) outside a season.
    std::optional<std::int64_t> getCutDownTime() const;
    int getClimbFloorNum() const { return curId_ ? *curId_ - 1 : 1; }
    void showMountainLayer() {}
    void showSweepResultLayer(const s2c::SERDANG_SWEEP_REPONSE& record);

    const SerdangSeason& getSeasonInfo() const { return seasonInfo_; }
    const std::vector<SerdangFloor>& getFloorInfo() const { return floorInfo_; }
    const std::vector<SerdangRank>& getRankInfo() const { return rankInfo_; }
    int myRanking() const { return myRanking_; }
    int minValue() const { return minValue_; }
    const std::optional<std::string>& getServerName() const { return serverName_; }
    const std::optional<std::string>& getPlayerName() const { return playerName_; }

    void restart() override;

private:
    void onSeason(const s2c::SERDANG_SEASON_INFO_REPONSE& m);
    void onInfo(const s2c::SERDANG_INFO_REPONSE& m);
    void onChallenge(const s2c::SERDANG_CHALLENGE_REPONSE& m);
    void onSweep(const s2c::SERDANG_SWEEP_REPONSE& m);
    void onRank(const s2c::SERDANG_RANK_REPONSE& m);
    void onBox(const s2c::SERDANG_BOX_REPONSE& m);
    SerdangFloor* floorEntry(int floorId);
    const SerdangFloor* floorEntry(int floorId) const;
    int floorCount() const;

    SerdangSeason seasonInfo_;
    std::optional<int> curId_;
    std::optional<std::string> playerName_, serverName_;
    std::vector<SerdangFloor> floorInfo_;
    int passedFloor_ = 0;
    int preFloorId_ = 0;
    std::vector<SerdangRank> rankInfo_;
    int minValue_ = 0, myRanking_ = 0;
    bool hasRank_ = false;
};

}  // namespace nf::tower
