#pragma once
// The ranked arena: a ladder whose ranks count from 0 (shown plus one). The server picks a few opponents (the
// challenge list); a challenge is a fight the client plays, a win taking the opponent's place when he stood higher,
// and each challenge spends the arena counter and starts a wait that can be cut short for a price. Three replies
// (the challenge list, the top list, the home info) are cached and announced under the events of their requests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/data/RewardDisplay.h"

namespace s2c {
struct ARENA_PLAYER_LIST;
struct ARENA_TOP_PLAYER_LIST;
struct ARENA_HOME_INFO;
struct ARENA_CHALLENGE_RESULT;
struct ARENA_BEST_UPDATE;
struct RESET_WAIT_TIME_SUCCESS;
struct ARENA_TOP_BATTLE_REPORT_LIST;
struct MY_CHALLENAGE_ARENA_BATTLE_REPORT_LIST;
}  // namespace s2c

namespace nf::arena {

/// A player of the arena's lists; rank from 0.
struct ArenaEntry {
    std::int64_t playerId = 0;
    std::string playerName;
    int playerLevel = 0;
    long long fightPower = 0;
    int rank = 0;
    int generalId = 0;  // the hero that stands for the player
    int suitNum = 0;
    /// Own entry: the defence line-up's hero instance ids by grid position 1 to 9 (0 empty).
    std::vector<std::int64_t> formation;
    int challengeTotalCount = 0, challengeWinCount = 0;
};
using ArenaList = std::vector<ArenaEntry>;

/// The player's own standing; ranks from 0.
struct ArenaHomeInfo {
    int myRank = 0, bestRank = 0;
    int challengeTotalCount = 0, challengeWinCount = 0;
    int activeChallenge = 0, activeWin = 0, maxContinuityWin = 0;
};

/// One arena fight; its two ranks are shown as they came.
struct ArenaBattleReport {
    struct Role {
        std::string name;
        long long power = 0;
    };
    std::int64_t reportId = 0;
    double time = 0;  // ms
    bool win = false;
    int fromRank = 0, ranking = 0;
    Role fromRole, targetRole;
};
using ArenaReports = std::vector<ArenaBattleReport>;

/// A row of the rank-reward table: ranks from 1, both ends included.
struct RankReward {
    int min_rank = 0, max_rank = 0, reward_id = 0;
};

/// A new best rank: places gained and the ingots it brings.
struct ArenaBestUpdate {
    int currentRank = 0, walk = 0, sycee = 0;
};

class ArenaManager final : public Manager {
public:
    /// The cache keys and events of the three cached replies, named after the requests.
    static constexpr Event<ArenaList> updatePlayerListEvent{"ArenaManager.updatePlayerList"};
    static constexpr Event<ArenaList> updateTopPlayerListEvent{"ArenaManager.updateTopPlayerList"};
    static constexpr Event<ArenaHomeInfo> updateHomeInfoEvent{"ArenaManager.updateHomeInfo"};
    static constexpr Event<> ResetWaitTimeSuccess{"ArenaManager.ResetWaitTimeSuccess"};
    static constexpr Event<ArenaReports> TOP_FIGHT_REPORT_UPDATE{"ArenaManager.TOP_FIGHT_REPORT_UPDATE"};
    static constexpr Event<ArenaReports> MY_FIGHT_REPORT_UPDATE{"ArenaManager.MY_FIGHT_REPORT_UPDATE"};
    /// The best ranks (from 0) whose change refreshes the top list too.
    static constexpr int kTopListLast = 7;
    /// The arena's fight type and its challenge counter.
    static constexpr int kFightType = 3, kChallengeCounter = 2;

    ArenaManager();
    /// Nothing to forget: the rank follows the next reply, the cache goes with the view-data cache.
    void restart() override { pendingBest_.reset(); }

    void updatePlayerList();
    void updateTopPlayerList();
    void updateHomeInfo();
    void challengePlayer(std::int64_t playerId);
    void requestResetWaitTime(int resType);
    void requestTopFightReport();
    void requestMyFightReport();
    /// Replays a recorded fight (an arena report, a world-boss row's fight).
    void requestReplay(std::int64_t reportId);

    /// The rewards of a rank (from 1): the first reward row covering it; none when no row does.
    static std::optional<QKArray<data::RewardDisplay>> getRewardList(int rank);
    /// The rank-reward table, in table order.
    static std::vector<RankReward> rewardList();
    /// The rank from 0; absent before the first home info or challenge result.
    std::optional<int> getMyRank() const { return MyRank; }
    /// The player's line-up view or the challenge view ("vs").
    void showDetail(std::int64_t playerId, std::string kind);
    /// The arena screen, then the three cached replies (or their requests).
    void showArenaLayer();
    void openArenaLayer() { showArenaLayer(); }
    void showRewardList();
    void showArenaResultLayer(const ArenaBestUpdate& record);

    /// The last challenge list, own entry first.
    const ArenaList& playerList() const { return playerList_; }
    const ArenaEntry* entryOf(std::int64_t playerId) const;
    /// The whole part of wins × 100 / fights and "%", "0 %" without fights.
    static std::string winRate(int wins, int total);
    static std::string winRate(const ArenaEntry& entry) {
        return winRate(entry.challengeWinCount, entry.challengeTotalCount);
    }

private:
    void onReceivePlayerList(const s2c::ARENA_PLAYER_LIST& message);
    void onReceiveTopPlayerList(const s2c::ARENA_TOP_PLAYER_LIST& message);
    void onReceiveHomeInfo(const s2c::ARENA_HOME_INFO& message);
    void onReceiveChallengeResult(const s2c::ARENA_CHALLENGE_RESULT& message);
    void onReceiveArenaBestUpdate(const s2c::ARENA_BEST_UPDATE& message);
    void resetWaitTimeCallback(const s2c::RESET_WAIT_TIME_SUCCESS& message);
    void recvTopFightReport(const s2c::ARENA_TOP_BATTLE_REPORT_LIST& message);
    void recvMyFightReport(const s2c::MY_CHALLENAGE_ARENA_BATTLE_REPORT_LIST& message);

    std::optional<int> MyRank;
    ArenaList playerList_;
    /// A best rank won in a fight, shown once the fight is left (its scene and stack go with it).
    std::optional<ArenaBestUpdate> pendingBest_;
};

}  // namespace nf::arena
