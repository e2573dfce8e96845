#pragma once
// The star-hero ranking: the first places of the most powerful players (each row names the player's server), asked
// for when the player record arrives and kept by place, with the player's own place, the players he has thumbed up
// today (a few a day, each paying a reward) and whether the praise reward waits. Closed in the first minutes of
// every day. The fight loading screen shows one of the cached rows as a famous player's card.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct STAR_HERO_RANKING_REPONSE;
struct STAR_HERO_REWARD_REPONSE;
}  // namespace s2c

namespace nf::arena {

struct StarHeroRankInfo {
    int ranking = 0;
    std::int64_t playerId = 0;
    int praise = 0;
    std::string serverName, name;
    long long power = 0;
    /// The hero template the player shows; absent or 0 for none.
    std::optional<int> useIcon;
};

class StarHeroManager final : public Manager {
public:
    static constexpr Event<> RECEIVE_RANKING_INFO{"StarHeroManager.RECEIVE_RANKING_INFO"};
    /// A thumb (its place) or the praise reward (none) was paid.
    static constexpr Event<std::optional<int>> RECEIVE_GET_REWARD{"StarHeroManager.RECEIVE_GET_REWARD"};
    static constexpr std::string_view kRankingScreen = "logic.starhero.StarHeroLayer";
    /// The places asked for when the player record arrives.
    static constexpr int kLoginPlaces = 5;

    StarHeroManager();

    void restart() override;
    void requestAtLogin() override { requestRankingInfo(kLoginPlaces); }
    /// The day turned: an open ranking screen closes with the closed-time toast.
    void dailyReset() override { reset_24(); }
    void reset_24();

    /// Asks the server for the first count places, under the loading veil.
    void requestRankingInfo(int count);
    /// Asks for the first ten places afresh; the ranking screen opens on the reply (a toast when it has no rows).
    void openMainLayer();
    /// Thumbs up the player at a place; the reward comes with the answer.
    void requestThumb(int place, std::int64_t target);
    void requestGetReward();
    /// Thumbs are left today and the player was not thumbed up yet.
    bool isCanThumb(std::int64_t playerId) const;

    /// The ranking's server switch.
    bool getServerSwitchStatue() const;
    /// From the level of its function with its switch on: the town shows its button.
    bool IsOpen() const;
    /// False in the first minutes of every day (server zone), while the ranking is closed.
    bool isOnValidTime() const;
    /// Within its valid time and the praise reward waits.
    bool checkRedPoint() const { return isOnValidTime() && isReward_; }

    /// The number of consecutive cached rows from place 1.
    int getRankSize() const;
    /// The row of a place (from 1), or none.
    std::optional<StarHeroRankInfo> getRankInfo(int rank) const;
    /// The player's own place, 0 when none.
    int getMyRank() const { return myRank_; }
    bool IsCanGetReward() const { return isReward_; }
    const std::vector<std::int64_t>& praisedPlayers() const { return praisePlayerId_; }

private:
    void onRanking(const s2c::STAR_HERO_RANKING_REPONSE& reply);
    void onReward(const s2c::STAR_HERO_REWARD_REPONSE& reply);

    std::map<int, StarHeroRankInfo> rankInfo_;
    int myRank_ = 0;
    std::vector<std::int64_t> praisePlayerId_;
    bool isReward_ = false;
    bool isOpenMainLayer_ = false;
    std::optional<int> currThumbRank_;
    /// "StarHeroMinutes", read when the manager is made (the tables are loaded by then).
    double constTime_ = 0;
};

}  // namespace nf::arena
