/*
 * Turns the server's ranking replies into one common board shape and keeps the latest board of
 * each type in a cache. A request goes out with a board type. The matching handler builds a
 * RankBoard from the reply, and store caches it, stamps its time and dispatches it to listeners.
 * Lookups, praise counts, guild apply flags and challenge ids then work on that cached copy
 * without asking the server again, so they see nothing until a board of their type has arrived.
 * Hero details take a separate path: the request leaves a hint behind, which is handed on together
 * with the reply.
 */
#include "game/features/rankings/RankManager.h"

#include <algorithm>

#include "game/data/TimeUtil.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/rankings/Leaderboard.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "messages/tower.h"

namespace nf::rankings {
namespace {

using T = data::RankListType;
// The enum values are turned into plain ints because they serve as map keys, message fields and
// loop bounds below.
constexpr int Rank_List_None = rankType(T::Rank_List_None);
constexpr int Rank_List_Hero = rankType(T::Rank_List_Hero);
constexpr int Rank_List_Qunhao = rankType(T::Rank_List_Qunhao);
constexpr int Rank_List_Wuliang = rankType(T::Rank_List_Wuliang);
constexpr int Rank_List_Xiake = rankType(T::Rank_List_Xiake);
constexpr int Rank_List_fumo = rankType(T::Rank_List_fumo);
constexpr int Rank_List_FactionLevel = rankType(T::Rank_List_FactionLevel);
constexpr int Rank_List_FactionPower = rankType(T::Rank_List_FactionPower);
constexpr int Rank_List_ShaLu = rankType(T::Rank_List_ShaLu);
constexpr int Rank_List_Xiling = rankType(T::Rank_List_Xiling);
constexpr int Rank_List_CrossZhengBa = rankType(T::Rank_List_CrossZhengBa);
constexpr int Rank_List_Max = rankType(T::Rank_List_Max);
constexpr int kPageStep = 10;
// Both ends belong to the range. pariseSuccess walks it by counting, so it relies on the boards
// that carry praise having consecutive values.
constexpr int kFirstPlayerBoard = Rank_List_Hero, kLastPlayerBoard = Rank_List_fumo;

// Both bounds are exclusive: the None and Max markers are not boards, and requests for them are
// dropped silently.
bool validType(int type) { return type > Rank_List_None && type < Rank_List_Max; }

// An absent list gives an empty formation, so callers can't tell "not sent" from "nobody placed".
// Entries keep the order of the message, and a missing position becomes 0, which is outside the
// grid slots 1-9.
std::vector<RankFormation> formationOf(const std::optional<std::vector<s2c::RankFormationEntry>>& list) {
    std::vector<RankFormation> out;
    for (const auto& e : list.value_or(std::vector<s2c::RankFormationEntry>{}))
        out.push_back(
            {e.position.value_or(0), e.templateId.value_or(0), e.quality.value_or(0), e.suitCount.value_or(0)});
    return out;
}

RankRow rowOf(const s2c::RankPlayerRecord& r) {
    RankRow row;
    row.playerId = r.playerId.value_or(0);
    row.name = r.name.value_or("");
    // Copied as it comes instead of defaulted, so an absent ranking does not turn into place 0.
    // The same goes for icon, profession, roleId and headPicFrame.
    row.ranking = r.ranking;
    row.level = r.level.value_or(0);
    row.power = r.power.value_or(0);
    row.icon = r.icon;
    row.profession = r.profession;
    row.roleId = r.roleId;
    row.headPicFrame = r.headPicFrame;
    row.starHeroRanking = r.starHeroRanking.value_or(0);
    row.ladderGrade = r.ladderGrade.value_or(0);
    row.formation = formationOf(r.formation);
    row.secondFormation = formationOf(r.secondFormation);
    row.secondPower = r.secondPower.value_or(0);
    row.goodNum = r.goodNum.value_or(0);
    row.totalChallenge = r.totalChallenge.value_or(0);
    row.totalWin = r.totalWin.value_or(0);
    row.value = r.value.value_or(0);
    row.totalDamage = r.totalDamage.value_or(0);
    row.replayId = r.replayId.value_or(0);
    row.massacreValue = r.massacreValue.value_or(0);
    return row;
}

// Here playerId is the hero's owner, while roleId and instanceId identify the hero. The level goes
// into roleLevel, and level itself is left at its default.
RankRow rowOf(const s2c::RankHeroRecord& r) {
    RankRow row;
    row.playerId = r.playerId.value_or(0);
    row.name = r.name.value_or("");
    row.ranking = r.ranking;
    row.value = r.value.value_or(0);
    row.roleId = r.roleId;
    row.roleLevel = r.roleLevel.value_or(0);
    row.quality = r.quality.value_or(0);
    row.instanceId = r.instanceId.value_or(0);
    row.profession = r.profession;
    row.headPicFrame = r.headPicFrame;
    row.starHeroRanking = r.starHeroRanking.value_or(0);
    row.ladderGrade = r.ladderGrade.value_or(0);
    row.suitCount = r.suitCount.value_or(0);
    row.goodNum = r.goodNum.value_or(0);
    return row;
}

// A guild row is identified by guildId and sets no playerId, so the lookups by player are not
// meant for guild boards. A missing apply flag counts as not applied.
RankRow rowOf(const s2c::RankGuildRecord& r) {
    RankRow row;
    row.guildId = r.guildId.value_or(0);
    row.name = r.name.value_or("");
    row.level = r.level.value_or(0);
    row.power = r.power.value_or(0);
    row.memberCount = r.memberCount.value_or(0);
    row.presidentName = r.presidentName.value_or("");
    row.declaration = r.declaration.value_or("");
    row.apply = r.apply.value_or(false);
    return row;
}

RankRow rowOf(const s2c::SerdangRankRecord& r) {
    RankRow row;
    row.rank = r.rank.value_or(0);
    // The place is stored twice: rank falls back to 0 when absent, while ranking keeps the absence
    // visible.
    row.ranking = r.rank;
    row.name = r.name.value_or("");
    row.floorId = r.floorId.value_or(0);
    row.power = r.power.value_or(0);
    return row;
}

template <class R>
std::optional<std::vector<RankRow>> rowsOf(const std::optional<std::vector<R>>& list) {
    // An absent list stays absent and an empty one stays empty; RankBoard::rows later hides that
    // difference for readers who only want to iterate.
    if (!list) return std::nullopt;
    std::vector<RankRow> rows;
    for (const auto& r : *list) rows.push_back(rowOf(r));
    return rows;
}

template <class M>
RankBoard playerBoard(int type, const M& reply) {
    RankBoard board;
    board.type = type;
    board.rankInfo = rowsOf(reply.rankInfo);
    board.myRanking = reply.myRanking.value_or(0);
    board.myBestValue = reply.myBestValue.value_or(0);
    board.praiseCount = reply.praiseCount.value_or(0);
    // Decided at compile time: only reply types that have a lastValue member fill it, so one
    // template serves messages with and without it.
    if constexpr (requires { reply.lastValue; }) board.lastValue = reply.lastValue.value_or(0);
    return board;
}

template <class M>
RankBoard guildBoard(int type, const M& reply) {
    RankBoard board;
    board.type = type;
    board.rankInfo = rowsOf(reply.rankInfo);
    board.myRanking = reply.myRanking.value_or(0);
    return board;
}

}  // namespace

// The static empty vector gives the returned reference something lasting to point at when no list
// was sent.
const std::vector<RankRow>& RankBoard::rows() const {
    static const std::vector<RankRow> kNone;
    return rankInfo ? *rankInfo : kNone;
}

// Handlers are bound once here; restart touches only the cache and the times, so it can run again
// without registering them twice.
RankManager::RankManager() {
    addProto(&RankManager::onPower);
    addProto(&RankManager::onArena);
    addProto(&RankManager::onTower);
    addProto(&RankManager::onHero);
    addProto(&RankManager::onBoss);
    addProto(&RankManager::onGuildLevel);
    addProto(&RankManager::onGuildPower);
    addProto(&RankManager::onMassacre);
    addProto(&RankManager::onWestTower);
    addProto(&RankManager::onRoleDetails);
    restart();
}

void RankManager::restart() {
    cache_.clear();
    // 1 is also what delayTime returns for a type it has no entry for, so a reset board and an
    // unknown one look the same to callers.
    for (int type = Rank_List_Hero; type <= Rank_List_Max; ++type) delayTime_[type] = 1;
}

double RankManager::delayTime(int type) const {
    const auto it = delayTime_.find(type);
    return it == delayTime_.end() ? 1 : it->second;
}

void RankManager::RequestDataFromServer(int type, int start, int count) {
    if (!validType(type)) return;
    // This board is fetched by its own manager, so neither the loading display nor the generic
    // query is used for it.
    if (type == Rank_List_CrossZhengBa) return the<tournaments::CrossZhengBaManager>().requestOutRankInfo();
    showLoading();
    send(c2s::QUERY_RANKING_BASE_INFO{type, start, count, 0, 0, 0});
}

void RankManager::RequestDataFromServerByMore(int type, int start, int count) {
    if (!validType(type)) return;
    // Caps the count, then rounds it down to whole pages: 27 becomes 20, and 9 becomes 0. With 0,
    // any cached board is long enough and is served at once.
    count = std::min(count, kMostRows) / kPageStep * kPageStep;
    const RankBoard* cached = getDataMapByType(type);
    // A cached board shorter than the rounded count is asked for again, even if the server has no
    // more rows to give. When the cache suffices, start is ignored and the whole board is
    // dispatched.
    if (!cached || cached->size() < count) {
        showLoading();
        send(c2s::QUERY_RANKING_BASE_INFO{type, start, count, 0, 0, 0});
        return;
    }
    const RankBoard board = *cached;  // a listener may replace the entry
    dispatch(GETRANKDATADONE, board);
    if (type == Rank_List_FactionLevel) dispatch(GetFactionList, board);
}

// The pointer leads into the cache. A new reply of the same type overwrites the board behind it,
// so don't keep it, or a row taken from it, across dispatches or replies.
const RankBoard* RankManager::getDataMapByType(int type) const {
    const auto it = cache_.find(type);
    return it == cache_.end() ? nullptr : &it->second;
}

const RankRow* RankManager::getPlayerInfoByTypePlayerID(int type, std::int64_t playerId) const {
    const RankBoard* board = getDataMapByType(type);
    if (!board) return nullptr;
    for (const auto& row : board->rows())
        if (row.playerId == playerId) return &row;
    return nullptr;
}

// The place comes from the row's position in the cached board, not from its ranking field: a
// player in the third row gives 3. Without a board, or below the top ten, the result is kOutOfTen.
int RankManager::isInTen(std::int64_t playerId) const {
    const RankBoard* board = getDataMapByType(Rank_List_Hero);
    if (!board) return kOutOfTen;
    const auto& rows = board->rows();
    for (int i = 0; i < kTopTen && i < static_cast<int>(rows.size()); ++i)
        if (rows[std::size_t(i)].playerId == playerId) return i + 1;
    return kOutOfTen;
}

std::string RankManager::getTitlePic(int place) {
    const auto* player = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    // This picture takes precedence over the place, whatever the place is.
    if (player && (player->isTwoYearBirth() || player->isOneYearBirth())) return "ui_new/leaderboard/n11.png";
    // An out-of-range place falls back to the picture for 1, so the path never names a number
    // outside 1 to kTopTen here.
    if (place < 1 || place > kTopTen) place = 1;
    return "ui_new/leaderboard/n" + std::to_string(place) + ".png";
}

// Adjusts the cached boards in place after a praise, without a dispatch, so views already drawn
// from copies don't change by themselves. On each cached board in the range, every row of that
// player gains one, and praising oneself also raises the board's own praiseCount.
void RankManager::pariseSuccess(std::int64_t playerId) {
    const auto* player = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    const bool self = player && player->getPlayerId() == playerId;
    for (int type = kFirstPlayerBoard; type <= kLastPlayerBoard; ++type) {
        const auto it = cache_.find(type);
        if (it == cache_.end()) continue;
        if (self) ++it->second.praiseCount;
        if (it->second.rankInfo)
            for (auto& row : *it->second.rankInfo)
                if (row.playerId == playerId) ++row.goodNum;
    }
}

// Does nothing without a cached guild level board; ids that are not on it are skipped.
void RankManager::applyFlagSet(const std::vector<std::int64_t>& guildIds, bool flag) {
    const auto it = cache_.find(Rank_List_FactionLevel);
    if (it == cache_.end() || !it->second.rankInfo) return;
    for (const std::int64_t id : guildIds)
        for (auto& row : *it->second.rankInfo)
            if (row.guildId == id) row.apply = flag;
}

// Collects guilds not yet applied to, in board order. With limit 2 and flags true, false, false,
// false, it returns the ids of the second and third rows.
std::vector<std::int64_t> RankManager::getApplyIdTable(int limit) const {
    std::vector<std::int64_t> ids;
    const RankBoard* board = getDataMapByType(Rank_List_FactionLevel);
    if (!board) return ids;
    for (const auto& row : board->rows()) {
        if (row.apply) continue;
        ids.push_back(row.guildId);
        if (static_cast<int>(ids.size()) >= limit) break;  // compared after adding: a limit below 1 gives one
    }
    return ids;
}

// Challenging is allowed unless the cached board lists the player, so a missing board or a missing
// id list means yes.
bool RankManager::canTiaoZhan(std::int64_t playerId) const {
    const RankBoard* board = getDataMapByType(Rank_List_ShaLu);
    if (!board || !board->challengeId) return true;
    const auto& ids = *board->challengeId;
    return std::find(ids.begin(), ids.end(), playerId) == ids.end();
}

void RankManager::pushTiaoZhanId(std::int64_t playerId) {
    const auto it = cache_.find(Rank_List_ShaLu);
    if (it == cache_.end()) return;
    auto& ids = it->second.challengeId;
    // The reply may have carried no list, so one is created before the first id goes in. The check
    // below keeps ids unique, and the next reply for this board replaces the list.
    if (!ids) ids.emplace();
    if (std::find(ids->begin(), ids->end(), playerId) == ids->end()) ids->push_back(playerId);
}

void RankManager::requestRoleDataById(std::int64_t playerId, std::int64_t instanceId, RoleHint hint) {
    // Only one hint is held, and it must be in place before the reply comes; a second request made
    // before then replaces it.
    hint_ = std::move(hint);
    send(c2s::GET_OTHER_ROLE_DETAILS{playerId, instanceId});
}

void RankManager::store(RankBoard board) {
    // Read before the board is moved from below. The time is stamped before dispatching, so
    // listeners that ask for it already get the new one.
    const int type = board.type;
    delayTime_[type] = data::GetGameTime();
    auto& entry = cache_[type] = std::move(board);
    const RankBoard shown = entry;  // listeners may ask again and replace the entry
    dispatch(GETRANKDATADONE, shown);
    // The general event goes out first for every type; these two boards then also send their own
    // event with the same copy.
    if (type == Rank_List_fumo) dispatch(POST_MSG_BOSSFIGHT, shown);
    if (type == Rank_List_FactionLevel) dispatch(GetFactionList, shown);
    hideLoading();
}

void RankManager::onPower(const s2c::RANKING_LIST_TOP_POWER& reply) {
    // The shared fields come from playerBoard; a handler adds only what its own message has, and
    // must do so before store, which caches and dispatches the board.
    RankBoard board = playerBoard(Rank_List_Hero, reply);
    board.lastPower = reply.lastPower.value_or(0);
    store(std::move(board));
}

void RankManager::onArena(const s2c::RANKING_LIST_ARENA& reply) { store(playerBoard(Rank_List_Qunhao, reply)); }

void RankManager::onTower(const s2c::RANKING_LIST_WU_LIANG& reply) { store(playerBoard(Rank_List_Wuliang, reply)); }

void RankManager::onHero(const s2c::RANKING_LIST_XIA_KE& reply) {
    RankBoard board = playerBoard(Rank_List_Xiake, reply);
    board.topRoleId = reply.topRoleId.value_or(0);
    store(std::move(board));
}

void RankManager::onBoss(const s2c::RANKING_LIST_WORLD_BOSS& reply) {
    RankBoard board = playerBoard(Rank_List_fumo, reply);
    board.last = reply.last.value_or(0);
    board.betterRewardValue = reply.betterRewardValue.value_or(0);
    store(std::move(board));
}

void RankManager::onGuildLevel(const s2c::RANK_LIST_GUILD_LEVEL& reply) {
    store(guildBoard(Rank_List_FactionLevel, reply));
}

void RankManager::onGuildPower(const s2c::RANK_LIST_GUILD_POWER& reply) {
    store(guildBoard(Rank_List_FactionPower, reply));
}

void RankManager::onMassacre(const s2c::ADVENTURE_MASSACRE_RANKING& reply) {
    RankBoard board = playerBoard(Rank_List_ShaLu, reply);
    // Copied without a default, since canTiaoZhan treats an absent list as no restriction.
    board.challengeId = reply.challengeId;
    store(std::move(board));
}

void RankManager::onWestTower(const s2c::SERDANG_RANK_REPONSE& reply) {
    RankBoard board;
    board.type = Rank_List_Xiling;
    board.myRanking = reply.myRanking.value_or(0);
    board.minValue = reply.minValue;
    if (reply.minValue) board.rankInfo = rowsOf(reply.rankInfo);  // rows without a threshold are dropped
    store(std::move(board));
}

void RankManager::onRoleDetails(const s2c::ROLE_DETAILS& reply) {
    // Passes on the hint left by requestRoleDataById; a reply without an id is opened with 0.
    the<arena::OtherPlayerManager>().openXiakeRoleInfo(reply, reply.id.value_or(0), hint_);
}

void RankManager::openLeaderboard() { Leaderboard::open(); }

}  // namespace nf::rankings
