#pragma once
// The world boss: the boss of each weekday (the boss table, with the schedule the server sends), the player's
// challenge record of today's boss, the rankings the server sends (its own board, across servers, the stage kills)
// and the all-out flag of the challenge in progress. It sends the feature's requests and opens its screens.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/features/rankings/RankManager.h"

namespace s2c {
struct WORLD_BOSS_INFO_LIST;
struct BOSS_DATA;
struct GAIN_BOSS_DIE_RESP;
struct WORLD_BOSS_RANK;
struct CROSS_WORLD_BOSS_RANK;
}  // namespace s2c

namespace nf::data {
struct BossBattleRow;
}

namespace nf::trials {

/// The challenge record of today's boss, as the server keeps it.
struct BossFightInfo {
    long long total = 0, best = 0;
    int todayTimes = 0, todayPayTimes = 0, totalTimes = 0, totalPayTimes = 0;
    long long lastUpdate = 0, lastReward = 0;
};

/// Today's boss, built afresh from its row and the server's schedule.
struct BossData {
    int id = 0, boss_id = 0;
    std::string bossName;
    /// NPC ids on grid positions 1-9 (index 0-8), 0 for an empty position.
    std::vector<int> posInfo;
    int max_times = 0, power = 0;
    std::string beginTime, endTime, imgdesc, settlement_time;
};

/// One server's place across servers.
struct CrossBossRank {
    std::int64_t playerId = 0;
    std::string name;
    int serverId = 0;
    int dieCount = 1;
    int useCoin = 0;
};

/// The player credited with a stage's kill; id is the stage.
struct StageKill {
    int id = 0;
    std::int64_t playerId = 0;
    std::string name;
};

/// What the server's schedule says of a boss row.
struct BossSchedule {
    int day_of_week = 0;
    std::string open_time, end_time, settlement_time;
};

class BossFightManager final : public Manager {
public:
    static constexpr Event<> UPDATEDAILY{"BossFightManager.UPDATEDAILY"};
    static constexpr Event<> GAIN_BOSS_DIE_RESP{"BossFightManager.GAIN_BOSS_DIE_RESP"};
    static constexpr Event<> WORLD_BOSS_RANK{"BossFightManager.WORLD_BOSS_RANK"};
    /// The open cross-server ranking screen redraws from the list just received.
    static constexpr Event<> CROSS_RANK_REFRESH{"BossFightManager.CROSS_RANK_REFRESH"};
    static constexpr int kRankType = 6;
    static constexpr int kFunction = 1101;

    BossFightManager();
    void restart() override;
    void dailyReset() override { resetData12oClock(); }
    void resetData12oClock();

    /// The feature's entry: the world boss board first, then the main screen.
    void requestBossFight();
    /// False (with the toast) when today's free challenges are used up; nothing is sent then.
    bool requestAttackBoss(std::optional<int> bossValue, int allOut);
    void requestBossDieCount();
    void requestCrossRank(int rowId);
    void requestJieduanRank(int value);
    void openBossMainLayer();
    void enterBossRank();

    bool isBossFightOpen() const;
    /// The weekday 0 Sunday to 6 Saturday (7 reads as Sunday), as a number or numeric text.
    const data::BossBattleRow* findBossWithDayIndex(const std::variant<int, std::string>& weekday) const;
    const data::BossBattleRow* getDataByID(int id) const;
    BossData getBossFightInfo();
    const BossFightInfo& getBossFightTotalInfo() const { return bossFightInfo_; }
    const rankings::RankBoard& getBossFightRankInfo() const { return rankInfo_; }
    int getRankRewards(int position) const;
    const std::vector<CrossBossRank>& getServerRankInfo() const { return serverRank_; }
    int getMyServerRank() const;
    const std::vector<StageKill>& getJieduanInfo() const { return jieduan_; }
    int getBossDieCount() const { return dieCount_; }
    void setBossFightStatus(bool entering) { entering_ = entering; }
    bool bossFightStatus() const { return entering_; }
    int isAllOut() const { return isAllOut_; }
    void clearAllOut() { isAllOut_ = 0; }

    /// A row's schedule as the server last sent it; the row's own values before that.
    BossSchedule scheduleOf(const data::BossBattleRow& row) const;
    /// Server time as UTC+8 "hh:mm:ss" read on today's date.
    static std::int64_t todayAt(const std::string& clock, double now);

private:
    void onInfoList(const s2c::WORLD_BOSS_INFO_LIST& message);
    void onBossData(const s2c::BOSS_DATA& message);
    void onDieCount(const s2c::GAIN_BOSS_DIE_RESP& message);
    void onStageKills(const s2c::WORLD_BOSS_RANK& message);
    void onCrossRank(const s2c::CROSS_WORLD_BOSS_RANK& message);
    void onRankBoard(const rankings::RankBoard& board);

    BossFightInfo bossFightInfo_;
    BossData current_;
    rankings::RankBoard rankInfo_;
    std::vector<CrossBossRank> serverRank_;
    std::vector<StageKill> jieduan_;
    std::map<int, BossSchedule> schedule_;
    bool scheduled_ = false;
    int dieCount_ = 0;
    int isAllOut_ = 0;
    bool entering_ = false;
};

}  // namespace nf::trials
