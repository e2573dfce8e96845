/*
 * Carries the arena's traffic between the server and the screens. A request shows the loading sign
 * and sends a message; the handler of the reply hides the sign, turns the optional message fields
 * into plain records and dispatches an event that the screens listen to. Player lists and home
 * info are also put in the view cache, so that the arena can open with them, while fight reports
 * are only dispatched. The rank rewards come from a local table and need no request.
 */
#include "game/features/arena/ArenaManager.h"

#include <cmath>

#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/common/MessageLists.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/BaseDataManager.h"
#include "game/data/DropTables.h"
#include "game/data/StaticTable.h"
#include "game/features/arena/ArenaFightReport.h"
#include "game/features/arena/ArenaPlayerListLayer.h"
#include "game/features/arena/ArenaScreens.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/fight/FightManager.h"
#include "messages/arena.h"
#include "tables/HeroListRewardDataColumns.h"

namespace nf::arena {
namespace {

// Row and table type are private to this code; others get the bands through rewardList and
// getRewardList.
struct HeroListRewardRow : data::HeroListRewardDataColumns {};
class HeroListRewardTable final : public data::StaticTable<HeroListRewardRow> {};

// Fields the server left out become 0, an empty name or an empty formation. The values are matched
// by position, so their order must follow ArenaEntry's fields.
ArenaList entriesOf(const std::optional<std::vector<s2c::ArenaPlayerEntry>>& list) {
    ArenaList out;
    for (const auto& e : listOf(list))
        out.push_back({e.playerId.value_or(0), e.playerName.value_or(""), e.playerLevel.value_or(0),
                       e.fightPower.value_or(0), e.rank.value_or(0), e.generalId.value_or(0), e.suitNum.value_or(0),
                       e.formation.value_or(std::vector<std::int64_t>{}), e.challengeTotalCount.value_or(0),
                       e.challengeWinCount.value_or(0)});
    return out;
}

ArenaReports reportsOf(const std::optional<std::vector<s2c::ArenaBattleReport>>& list) {
    ArenaReports out;
    // A report without one of its fighters still yields a role, with an empty name and a power of
    // 0, so the rows can be drawn without checking.
    const auto role = [](const std::optional<s2c::ArenaReportRole>& r) {
        return ArenaBattleReport::Role{r ? r->name.value_or("") : "", r ? r->power.value_or(0) : 0};
    };
    for (const auto& r : listOf(list))
        out.push_back({r.reportId.value_or(0), double(r.time.value_or(0)), r.win.value_or(false),
                       r.fromRank.value_or(0), r.ranking.value_or(0), role(r.fromRole), role(r.targetRole)});
    return out;
}

}  // namespace

ArenaManager::ArenaManager() {
    addProto(&ArenaManager::onReceivePlayerList);
    addProto(&ArenaManager::onReceiveTopPlayerList);
    addProto(&ArenaManager::onReceiveHomeInfo);
    addProto(&ArenaManager::onReceiveChallengeResult);
    addProto(&ArenaManager::onReceiveArenaBestUpdate);
    addProto(&ArenaManager::resetWaitTimeCallback);
    addProto(&ArenaManager::recvTopFightReport);
    addProto(&ArenaManager::recvMyFightReport);
    // Shows the best-rank popup that onReceiveArenaBestUpdate held back during a fight. If there
    // is no director when the manager is built, this listener isn't set up.
    if (auto* director = Game::exists() ? Game::current().find<Director>() : nullptr)
        director->listen(scope(), fight::FightManager::LeaveFightForKingWar, [this] {
            if (!pendingBest_) return;
            // The record is copied out and the slot emptied before the popup opens, so the same
            // record can't be shown again after the next fight.
            const ArenaBestUpdate record = *pendingBest_;
            pendingBest_.reset();
            showArenaResultLayer(record);
        });
}

void ArenaManager::updatePlayerList() {
    showLoading();
    send(c2s::ARENA_GET_PLAYER_LIST{});
}

void ArenaManager::updateTopPlayerList() {
    showLoading();
    send(c2s::ARENA_GET_TOP_PLAYER_LIST{});
}

void ArenaManager::updateHomeInfo() {
    showLoading();
    send(c2s::ARENA_GET_HOME_INFO{});
}

void ArenaManager::challengePlayer(std::int64_t playerId) {
    showLoading();
    send(c2s::ARENA_CHALLENGE_PLAYER{playerId});
}

void ArenaManager::requestResetWaitTime(int resType) {
    showLoading();
    send(c2s::REQUEST_RESET_WAIT_TIME{resType});
}

void ArenaManager::requestTopFightReport() {
    showLoading();
    send(c2s::QUERY_ARENA_TOP_BATTLE_REPORT{});
}

void ArenaManager::requestMyFightReport() {
    showLoading();
    send(c2s::QUERY_MY_ARENA_CHALLENGE_BATTLE_REPORT{});
}

void ArenaManager::requestReplay(std::int64_t reportId) {
    showLoading();
    send(c2s::PLAY_ARENA_TOP_BATTLE_REPORT{reportId});
}

// Keeps the table's order, on which the reward screen relies: it picks a row's picture by
// position.
std::vector<RankReward> ArenaManager::rewardList() {
    std::vector<RankReward> rows;
    const auto& table = data::db().table<HeroListRewardTable>();
    for (std::size_t i = 1; i <= table.size(); ++i) {
        const auto* row = table.objectAt(i);
        rows.push_back({row->min_rank, row->max_rank, row->reward_id});
    }
    return rows;
}

std::optional<QKArray<data::RewardDisplay>> ArenaManager::getRewardList(int rank) {
    const auto& table = data::db().table<HeroListRewardTable>();
    for (std::size_t i = 1; i <= table.size(); ++i) {  // positions from 1, in table order
        const auto* row = table.objectAt(i);
        // Both ends belong to the band, so one from 11 to 20 covers rank 20. If bands overlapped,
        // the first in the table would win; a rank outside them all gives no list.
        if (row->min_rank <= rank && rank <= row->max_rank)
            return data::RewardConfigureData().GetRewardItemListById(row->reward_id);
    }
    return std::nullopt;
}

void ArenaManager::showDetail(std::int64_t playerId, std::string kind) {
    the<OtherPlayerManager>().showOtherPlayerdetails(playerId, std::move(kind));
}

void ArenaManager::showArenaLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<ArenaPlayerListLayer>(ArenaPlayerListLayer::kPath);
    alerts.show();  // listening before the cached replies are handed over
    // The keys are the events under which the reply handlers store their data in the cache, so a
    // handler and its line here must use the same one.
    getDynamicData(updatePlayerListEvent, [this] { updatePlayerList(); });
    getDynamicData(updateTopPlayerListEvent, [this] { updateTopPlayerList(); });
    getDynamicData(updateHomeInfoEvent, [this] { updateHomeInfo(); });
}

// Searches only the last list of opponents, not the top players. The pointer is good until the
// next player list replaces the entries.
const ArenaEntry* ArenaManager::entryOf(std::int64_t playerId) const {
    for (const ArenaEntry& entry : playerList_)
        if (entry.playerId == playerId) return &entry;
    return nullptr;
}

std::string ArenaManager::winRate(int wins, int total) {
    // Also keeps the division below from running with a total of zero.
    if (total <= 0) return "0 %";
    // In doubles, in this order: 29 of 100 reads 28%, as 0.29 × 100 falls just short of 29.
    const double rate = std::floor(double(wins) / double(total) * 100);
    return std::to_string(static_cast<long long>(rate)) + "%";
}

void ArenaManager::onReceivePlayerList(const s2c::ARENA_PLAYER_LIST& message) {
    hideLoading();
    playerList_ = entriesOf(message.playerList);
    // The cache is filled before the event goes out, so a listener that looks there already finds
    // the new list.
    the<ViewDataCache>().setCache(updatePlayerListEvent, playerList_);
    dispatch(updatePlayerListEvent, playerList_);
}

void ArenaManager::onReceiveTopPlayerList(const s2c::ARENA_TOP_PLAYER_LIST& message) {
    hideLoading();
    const ArenaList list = entriesOf(message.playerList);
    the<ViewDataCache>().setCache(updateTopPlayerListEvent, list);
    dispatch(updateTopPlayerListEvent, list);
}

void ArenaManager::onReceiveHomeInfo(const s2c::ARENA_HOME_INFO& message) {
    hideLoading();
    const ArenaHomeInfo info{message.myRank.value_or(0),
                             message.bestRank.value_or(0),
                             message.challengeTotalCount.value_or(0),
                             message.challengeWinCount.value_or(0),
                             message.activeChallenge.value_or(0),
                             message.activeWin.value_or(0),
                             message.maxContinuityWin.value_or(0)};
    // The player's own rank is kept here as well, since the home info otherwise lives only in the
    // cache and the event.
    MyRank = info.myRank;
    the<ViewDataCache>().setCache(updateHomeInfoEvent, info);
    dispatch(updateHomeInfoEvent, info);
}

void ArenaManager::onReceiveChallengeResult(const s2c::ARENA_CHALLENGE_RESULT& message) {
    // Hidden first, because each refresh requested below shows the loading sign again.
    hideLoading();
    MyRank = message.myRank.value_or(0);
    if (message.win.value_or(false)) {
        // The top list is fetched again only if the win left the player within its ranks.
        if (*MyRank <= kTopListLast) updateTopPlayerList();
        updatePlayerList();
    }
    // Asked for after a defeat too, as the fight counts change either way.
    updateHomeInfo();
}

void ArenaManager::onReceiveArenaBestUpdate(const s2c::ARENA_BEST_UPDATE& message) {
    hideLoading();
    const ArenaBestUpdate record{message.currentRank.value_or(0), message.walk.value_or(0), message.sycee.value_or(0)};
    // The challenge's fight is still on its own scene: the popup waits for the town, where the arena stays open.
    const auto* fights = Game::current().find<fight::FightManager>();
    if (fights && (fights->isFighting || fights->bWaitResultMsg)) {
        // There is one slot, so a second record arriving before the fight is left replaces the
        // first.
        pendingBest_ = record;
        return;
    }
    showArenaResultLayer(record);
}

void ArenaManager::showRewardList() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(ArenaRewardListLayer::kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    alerts.show();
}

void ArenaManager::showArenaResultLayer(const ArenaBestUpdate& record) { ArenaResultLayer::open(record); }

void ArenaManager::resetWaitTimeCallback(const s2c::RESET_WAIT_TIME_SUCCESS&) {
    hideLoading();
    dispatch(ResetWaitTimeSuccess);
}

void ArenaManager::recvTopFightReport(const s2c::ARENA_TOP_BATTLE_REPORT_LIST& message) {
    hideLoading();
    // The reports are not kept here: the report screen holds its own copy, and one opened later
    // has to ask again.
    dispatch(TOP_FIGHT_REPORT_UPDATE, reportsOf(message.report));
}

void ArenaManager::recvMyFightReport(const s2c::MY_CHALLENAGE_ARENA_BATTLE_REPORT_LIST& message) {
    hideLoading();
    dispatch(MY_FIGHT_REPORT_UPDATE, reportsOf(message.report));
}

}  // namespace nf::arena
