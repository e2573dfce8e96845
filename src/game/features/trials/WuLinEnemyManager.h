#pragma once
// The public enemy: a timed event around one boss with a level and a stock of hit points. While the event runs the
// players challenge the boss (fight type 28), wait out a cool-down between challenges that their VIP level sets or
// clear it, follow the damage ranking, claim a box and watch replays. The manager keeps what the server last sent,
// sends the event's requests and opens its screens.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct WULIN_ENEMIES_STATE;
struct WULIN_ENEMIES_INFO;
struct WULIN_ENEMIES_CHALLENGE_INFO;
struct CLEAR_CHALLENGE_CDSUCESS;
struct WULIN_REWARD_BOCX;
}  // namespace s2c

namespace nf::trials {

/// A place in the damage ranking; rank is the place itself.
struct WuLinEnemyRank {
    int rank = 0;
    std::int64_t playerId = 0;
    std::string name;
    std::int64_t hurt = 0;
    int level = 0;
    int icon = 0;
    std::int64_t replayId = 0;
};

/// The boss as the line-up screen shows it: its level, name, the NPC ids of its nine positions and its icon.
struct WuLinEnemyBoss {
    int bossLevel = 0;
    std::string bossName;
    std::string posInfo;
    int icon = 1;
};

/// A challenge's report.
struct WuLinEnemyHurt {
    std::int64_t hurt = 0;
};

class WuLinEnemyManager final : public Manager {
public:
    static constexpr Event<> RECEIVE_MAIN_INFO{"WuLinEnemyManager.RECEIVE_MAIN_INFO"};
    static constexpr Event<> RECEIVE_ACTIVITY_STATE{"WuLinEnemyManager.RECEIVE_ACTIVITY_STATE"};
    static constexpr Event<WuLinEnemyHurt> RECEIVE_CHALLENGE_INFO{"WuLinEnemyManager.RECEIVE_CHALLENGE_INFO"};
    static constexpr Event<> RECEIVE_CLEAR_COLD_TIME{"WuLinEnemyManager.RECEIVE_CLEAR_COLD_TIME"};
    static constexpr Event<> RECEIVE_REWARD_BOCX{"WuLinEnemyManager.RECEIVE_REWARD_BOCX"};
    static constexpr int ActivityState_0 = 0, ActivityState_1 = 1, ActivityState_2 = 2;
    /// The function that opens the event, and the VIP benefit of the cool-down in seconds.
    static constexpr int kFunction = 2219, kCoolDownBenefit = 8417;
    static constexpr std::string_view kMainPath = "logic.wulinenemy.WuLinEnemyMainLayer";
    static constexpr std::string_view kRewardPath = "logic.wulinenemy.WuLinEnemyRewardLayer";
    static constexpr std::string_view kVsPath = "logic.wulinenemy.WuLinEnemyVSLayer";

    WuLinEnemyManager();
    void restart() override;

    void openMainLayer();
    void requestBossInfo(bool show);
    void requestBattleStart();
    void requestClearCD();
    void requestRewardBox(std::optional<int> value = std::nullopt);
    void requestPlayVideo(std::int64_t replayId);
    void openRewardLayer();
    void openVSLayer();

    /// 0 closed, 1 open (the entry shows), 2 ended.
    int getActivityState() const { return activityState_; }
    bool IsActivityBoxState() const;
    /// The cool-down left, in seconds.
    int getColdTime() const;
    int getBossLevel() const { return bossLevel_.value_or(0); }
    std::int64_t getBossHp() const { return std::max<std::int64_t>(bossHp_.value_or(0), 0); }
    const std::vector<WuLinEnemyRank>& getRankInfo() const { return rankList_; }
    int getRankSize() const { return int(rankList_.size()); }
    WuLinEnemyRank getRankInfoByIndex(int position) const;
    const WuLinEnemyRank& getMyRankInfo() const { return myRank_; }
    WuLinEnemyBoss getBossFormation() const;
    /// The round limit of the boss's fight; none without a row for its level.
    std::optional<int> getFightRound() const;
    bool checkRedPoint() const { return false; }
    /// The last challenge, in server seconds (0 for none).
    double lastChallengeTime() const { return lastChallengeTime_; }

private:
    void onState(const s2c::WULIN_ENEMIES_STATE& message);
    void onInfo(const s2c::WULIN_ENEMIES_INFO& message);
    void onChallenge(const s2c::WULIN_ENEMIES_CHALLENGE_INFO& message);
    void onClearCD(const s2c::CLEAR_CHALLENGE_CDSUCESS& message);
    void onBox(const s2c::WULIN_REWARD_BOCX& message);

    int activityState_ = ActivityState_0;
    int activityBoxState_ = -1;
    double lastChallengeTime_ = 0;
    std::optional<int> bossLevel_;
    std::optional<std::int64_t> bossHp_;
    WuLinEnemyRank myRank_;
    std::vector<WuLinEnemyRank> rankList_;
    bool show_ = false;
};

}  // namespace nf::trials
