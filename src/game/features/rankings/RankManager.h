#pragma once
// The leaderboards' cache: the last page of every board type that the server sent, whoever asked for it, with the
// extras other screens read from it: the praise counts, the guild board's application flags, the players already
// challenged on the massacre board, a player's top-ten place on the power board and its badge, and the lookup of
// one hero of another player.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "game/data/GameEnums.h"

namespace s2c {
struct RANKING_LIST_TOP_POWER;
struct RANKING_LIST_ARENA;
struct RANKING_LIST_WU_LIANG;
struct RANKING_LIST_XIA_KE;
struct RANKING_LIST_WORLD_BOSS;
struct RANK_LIST_GUILD_LEVEL;
struct RANK_LIST_GUILD_POWER;
struct ADVENTURE_MASSACRE_RANKING;
struct SERDANG_RANK_REPONSE;
struct ROLE_DETAILS;
}  // namespace s2c

namespace nf::rankings {

/// A board type as the requests and the cache name it.
constexpr int rankType(data::RankListType type) { return static_cast<int>(type); }
/// The boards the screens draw apart.
inline constexpr int kPower = rankType(data::RankListType::Rank_List_Hero),
                     kArena = rankType(data::RankListType::Rank_List_Qunhao),
                     kTower = rankType(data::RankListType::Rank_List_Wuliang),
                     kBoss = rankType(data::RankListType::Rank_List_fumo),
                     kMassacre = rankType(data::RankListType::Rank_List_ShaLu),
                     kWestTower = rankType(data::RankListType::Rank_List_Xiling),
                     kLadder = rankType(data::RankListType::Rank_List_CrossZhengBa);

/// A hero of a row's line-up.
struct RankFormation {
    int position = 0;  // grid position from 0
    int templateId = 0;
    int quality = 0;
    int suitCount = 0;
};

/// One row of a board; each board fills the fields it has (the rest keep their defaults).
struct RankRow {
    // player boards
    std::int64_t playerId = 0;
    std::string name;
    std::optional<int> ranking;  // absent: the screen numbers the row by its position
    int level = 0;
    long long power = 0;
    std::optional<int> icon, profession, roleId, headPicFrame;
    int starHeroRanking = 0, ladderGrade = 0;
    std::vector<RankFormation> formation, secondFormation;
    long long secondPower = 0;
    int goodNum = 0;
    int totalChallenge = 0, totalWin = 0;           // arena
    long long value = 0;                            // tower floors, hero power
    long long totalDamage = 0;                      // world boss
    std::int64_t replayId = 0;                      // world boss; 0: no replay
    long long massacreValue = 0;                    // massacre
    int roleLevel = 0, quality = 0, suitCount = 0;  // hero board
    std::int64_t instanceId = 0;
    // guild boards
    std::int64_t guildId = 0;
    int memberCount = 0;
    std::string presidentName, declaration;
    bool apply = false;
    // west tower
    int rank = 0, floorId = 0, serverId = 0;
    std::string serverName;
    // equipment board: the piece, its strengthening, stars, attribute texts and gem
    int goodsId = 0, intensifyLevel = 0, starLevel = 0, gemId = 0;
    // ladder board
    int grade = 0, star = 0;
    std::string baseAttribute, extraAttribute;
};

/// The last page of a board type and its extras.
struct RankBoard {
    int type = 0;
    /// Absent when the board is empty.
    std::optional<std::vector<RankRow>> rankInfo;
    int myRanking = 0;
    long long myBestValue = 0;
    int praiseCount = 0;
    long long lastPower = 0, lastValue = 0, last = 0, betterRewardValue = 0;
    int topRoleId = 0;                                     // hero board: the player's best hero
    std::optional<std::vector<std::int64_t>> challengeId;  // massacre: players already challenged
    std::optional<int> minValue;                           // west tower
    int floorId = 0;
    // the ladder board (built by its manager)
    int myGrade = 0, myStar = 0;

    const std::vector<RankRow>& rows() const;
    int size() const { return static_cast<int>(rows().size()); }
};

/// What the hero lookup remembers to show with the hero: the owner's name, and a board row's shown power.
struct RoleHint {
    std::string name;
    std::optional<long long> value;
};

class RankManager final : public Manager {
public:
    static constexpr Event<RankBoard> GETRANKDATADONE{"RankManager.getRankDataDone"};
    static constexpr Event<RankBoard> POST_MSG_BOSSFIGHT{"RankManager.postMsgForBossFight"};
    static constexpr Event<RankBoard> GetFactionList{"RankManager.GetFactionList"};
    static constexpr int kMostRows = 50;
    static constexpr int kTopTen = 10, kOutOfTen = 20;

    RankManager();
    void restart() override;

    /// Asks one board's page under the loading veil, whatever is cached; the ladder board goes to its manager.
    void RequestDataFromServer(int type, int start, int count);
    /// A longer list of a cached board (count capped at 50, down to tens): asked when the cache holds fewer rows,
    /// else the cached page is announced again.
    void RequestDataFromServerByMore(int type, int start, int count);
    const RankBoard* getDataMapByType(int type) const;
    void setDelayTimeZero(int type) { delayTime_[type] = 1; }
    double delayTime(int type) const;
    const RankRow* getPlayerInfoByTypePlayerID(int type, std::int64_t playerId) const;
    /// The player's place among the first ten of the power board; 20 otherwise.
    int isInTen(std::int64_t playerId) const;
    /// The top-ten badge of a place.
    static std::string getTitlePic(int place);
    /// One praise given to a player, on every cached board of types 1 to 6.
    void pariseSuccess(std::int64_t playerId);
    void applyFlagSet(const std::vector<std::int64_t>& guildIds, bool flag);
    /// The guilds of the guild-level board not applied to, in row order, up to limit (at least one).
    std::vector<std::int64_t> getApplyIdTable(int limit) const;
    bool canTiaoZhan(std::int64_t playerId) const;
    bool isTiaoZhanContainId(std::int64_t playerId) const { return !canTiaoZhan(playerId); }
    void pushTiaoZhanId(std::int64_t playerId);
    /// Asks one hero of another player; its detail screen opens on the answer, titled by the hint.
    void requestRoleDataById(std::int64_t playerId, std::int64_t instanceId, RoleHint hint);

    /// The leaderboards on the power board (the town's and the world boss's way in).
    void openLeaderboard();

    /// Takes a page that another manager built (the ladder's rows): announced, not cached.
    void deliver(const RankBoard& board) { dispatch(GETRANKDATADONE, board); }

private:
    void onPower(const s2c::RANKING_LIST_TOP_POWER& reply);
    void onArena(const s2c::RANKING_LIST_ARENA& reply);
    void onTower(const s2c::RANKING_LIST_WU_LIANG& reply);
    void onHero(const s2c::RANKING_LIST_XIA_KE& reply);
    void onBoss(const s2c::RANKING_LIST_WORLD_BOSS& reply);
    void onGuildLevel(const s2c::RANK_LIST_GUILD_LEVEL& reply);
    void onGuildPower(const s2c::RANK_LIST_GUILD_POWER& reply);
    void onMassacre(const s2c::ADVENTURE_MASSACRE_RANKING& reply);
    void onWestTower(const s2c::SERDANG_RANK_REPONSE& reply);
    void onRoleDetails(const s2c::ROLE_DETAILS& reply);
    /// Stamps, caches and announces a board, then lifts the veil.
    void store(RankBoard board);

    std::map<int, RankBoard> cache_;
    std::map<int, double> delayTime_;
    RoleHint hint_;
};

}  // namespace nf::rankings
