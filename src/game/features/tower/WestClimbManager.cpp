/*
 * Keeps the player's progress through a seasonal tower and answers what its screens ask about
 * floors, rewards, ranking and the season's time. Request methods show the loading mark and send a
 * message; the matching handler hides it, stores the reply with defaults for absent fields, and
 * mostly dispatches an event. The queries then work from that stored state and the configuration
 * tables, without asking the server. Most of them hang on passedFloor_, from which the current
 * floor and its reward kind are derived. The season reply has to arrive before the floor reply,
 * because the floor handler opens the list screen only while the stored season is running.
 */
#include "game/features/tower/WestClimbManager.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TowerTables.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/tower/TowerSweep.h"
#include "game/model/MainPlayer.h"
#include "messages/tower.h"

namespace nf::tower {
namespace {

/// A reward configuration's rewards, each marked with the list it belongs to; none without a configuration row.
std::vector<WestReward> marked(int rewardId, int type) {
    std::vector<WestReward> out;
    if (const auto list = data::RewardConfigureData().GetRewardItemListById(rewardId))
        for (const data::RewardDisplay& reward : *list) out.push_back({reward, type});
    return out;
}

}  // namespace

// The result carries either seconds left or a text to toast, and neither when the end lies before
// the start. The end itself counts as closed. With start 1000, end 5000 and a 7-day cycle, now
// 4000 gives 1000 seconds; now 5000 gives a text with the wait until 1000 + 604800, that is 600800
// seconds.
SeasonCountdown seasonCountdown(const SerdangSeason& season, double now, int cycleDays) {
    if (season.startTime == 0 || season.endTime == 0) return {std::nullopt, data::text("Xiling_txt_enough2")};
    if (season.endTime < season.startTime) return {};
    const auto t = static_cast<std::int64_t>(now);
    if (t < season.startTime || t >= season.endTime) {
        // Before the season the wait runs to its start; after it, to the next opening a cycle after the start.
        const std::int64_t next =
            t < season.startTime ? season.startTime : season.startTime + data::kSecondsPerDay * cycleDays;
        return {std::nullopt, data::stringUtils::format(data::text("Xiling_txt_season1"),
                                                        guild_wars::FactionFightManager::getTimeString(next - t))
                                  .value_or("")};
    }
    return {std::max<std::int64_t>(0, season.endTime - t), std::nullopt};
}

WestClimbManager::WestClimbManager() {
    addProto(&WestClimbManager::onSeason);
    addProto(&WestClimbManager::onInfo);
    addProto(&WestClimbManager::onChallenge);
    addProto(&WestClimbManager::onSweep);
    addProto(&WestClimbManager::onRank);
    addProto(&WestClimbManager::onBox);
}

// Clearing hasRank_ is what makes getCurReward answer empty again; myRanking_ keeps its number,
// which that method does not read until onRank has run.
void WestClimbManager::restart() {
    curId_.reset();
    playerName_.reset();
    serverName_.reset();
    floorInfo_.clear();
    passedFloor_ = 0;
    rankInfo_.clear();
    hasRank_ = false;
}

// ---- requests ---------------------------------------------------------------------------------------------------

void WestClimbManager::requestSeasonInfo() {
    showLoading();
    send(c2s::SERDANG_SEASON_INFO_REQUEST{});
}

void WestClimbManager::requestSerdangInfo() {
    showLoading();
    send(c2s::SERDANG_INFO_REQUEST{});
}

void WestClimbManager::requestSerdangChallenge(int floorId, int strategyType) {
    showLoading();
    send(c2s::SERDANG_CHALLENGE_REQUEST{floorId, strategyType});
}

void WestClimbManager::requestSerdangSweep(int floorId, std::optional<int> count) {
    const auto* counter = the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::XILING);
    // With 5 challenges left, asking for 3 sends 3, while asking for 8 or for no count sends 5. A
    // missing counter counts as none left, so the method ends in the toast before any loading mark
    // is shown.
    const int sent = sweepCountOf(count, counter ? counter->getLeftChallengeTimes() : 0);
    if (sent < 1) {
        toastMessage(data::text("common_no_tiaozhancishu"));
        return;
    }
    showLoading();
    send(c2s::SERDANG_SWEEP_REQUEST{floorId, sent});
}

void WestClimbManager::requestJiangliRankInfo() {
    showLoading();
    send(c2s::SERDANG_RANK_REQUEST{});
}

void WestClimbManager::requestBox() {
    showLoading();
    send(c2s::SERDANG_BOX_REQUEST{});
}

// ---- server messages --------------------------------------------------------------------------------------------

void WestClimbManager::onSeason(const s2c::SERDANG_SEASON_INFO_REPONSE& m) {
    hideLoading();
    // Absent times become 0, which seasonCountdown takes as no season being set.
    seasonInfo_ = {m.startTime.value_or(0), m.endTime.value_or(0), m.champions.value_or(false),
                   m.isPassCave.value_or(false)};
    dispatch(SERDANG_SEASON_INFO_REPONSE);
}

void WestClimbManager::onInfo(const s2c::SERDANG_INFO_REPONSE& m) {
    hideLoading();
    curId_ = m.curId;
    playerName_ = m.playerName;
    serverName_ = m.serverName;
    // The list is rebuilt from scratch, so a pointer got from floorEntry must not be kept across
    // this reply.
    floorInfo_.clear();
    for (const auto& f : m.floorInfo.value_or(std::vector<s2c::SerdangFloorRecord>{})) {
        const auto npc = f.npc.value_or(s2c::SerdangFloorNpc{});
        floorInfo_.push_back({f.floorId.value_or(0), f.isBox.value_or(false), f.isOpenBox.value_or(false),
                              f.isHistoryReward.value_or(false), f.isSeasonReward.value_or(false),
                              npc.roleId.value_or(std::vector<int>{}), npc.index.value_or(std::vector<int>{})});
    }
    // getBoxFloor returns the first box entry it meets, so this order makes that the lowest box
    // floor.
    std::stable_sort(floorInfo_.begin(), floorInfo_.end(),
                     [](const SerdangFloor& a, const SerdangFloor& b) { return a.floorId < b.floorId; });
    // An absent progress record means no floor passed this season.
    passedFloor_ = m.serdangInfo ? m.serdangInfo->floorId.value_or(0) : 0;
    preFloorId_ = m.floorId.value_or(0);
    // getCutDownTime also shows the closed-season toast, so outside a season the player gets that
    // text instead of the list screen. The check stands last so that the floors and progress are
    // already stored when the screen opens.
    if (getCutDownTime().value_or(0) > 0) {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile(kListLayer);
        alerts.show();
    }
}

void WestClimbManager::onChallenge(const s2c::SERDANG_CHALLENGE_REPONSE& m) {
    hideLoading();
    const int passed = m.curId.value_or(0);
    // Both values are read before passedFloor_ moves, since getCurFloorId is derived from it. With
    // passedFloor_ 4 the current floor is 5; a reply of 5 opens the box if floor 5 holds it, then
    // raises passedFloor_ to 5. Reading them afterwards would compare against floor 6. An empty
    // box floor never equals the current one.
    const int c = getCurFloorId();
    const auto box = getBoxFloor();
    if (passed >= c && box == c)
        if (SerdangFloor* entry = floorEntry(c)) entry->isOpenBox = true;
    // A lost fight or a repeated lower floor leaves progress as it was. Only the floor named in
    // the reply has its first-pass rewards marked as taken.
    if (passed > passedFloor_) {
        changeRewardToHistory(passed);
        passedFloor_ = std::min(passed, floorCount());
    }
    // Listeners get the floor number as the server sent it, not capped to the table's size, and by
    // now the queries already answer from the new progress.
    dispatch(SERDANG_CHALLENGE_REPONSE, passed);
}

void WestClimbManager::onSweep(const s2c::SERDANG_SWEEP_REPONSE& m) {
    hideLoading();
    showSweepResultLayer(m);
    dispatch(SERDANG_SWEEP_REPONSE);
}

void WestClimbManager::onRank(const s2c::SERDANG_RANK_REPONSE& m) {
    hideLoading();
    rankInfo_.clear();
    for (const auto& r : m.rankInfo.value_or(std::vector<s2c::SerdangRankRecord>{}))
        rankInfo_.push_back({r.rank.value_or(0), r.name.value_or(""), r.floorId.value_or(0), r.power.value_or(0)});
    // A record without a rank was stored with 0 and so comes first; equal ranks keep the server's
    // order.
    std::stable_sort(rankInfo_.begin(), rankInfo_.end(),
                     [](const SerdangRank& a, const SerdangRank& b) { return a.rank < b.rank; });
    minValue_ = m.minValue.value_or(0);
    myRanking_ = m.myRanking.value_or(0);
    hasRank_ = true;
    dispatch(SERDANG_RANK_REPONSE);
}

void WestClimbManager::onBox(const s2c::SERDANG_BOX_REPONSE&) {
    hideLoading();
    dispatch(SERDANG_BOX_REPONSE);
}

void WestClimbManager::showSweepResultLayer(const s2c::SERDANG_SWEEP_REPONSE& record) {
    // Without an alert manager in the running game no result screen opens, but onSweep still
    // dispatches its event.
    if (!Game::current().find<AlertManager>()) return;
    campaign::QuickPassReslutListLayer::open(campaign::QuickPassReslutListLayer::kTowerPath,
                                             sweepRecordOf(record.result));
}

// ---- queries ----------------------------------------------------------------------------------------------------

int WestClimbManager::floorCount() const { return int(data::XilingData().size()); }

SerdangFloor* WestClimbManager::floorEntry(int floorId) {
    for (SerdangFloor& f : floorInfo_)
        if (f.floorId == floorId) return &f;
    return nullptr;
}

// Shares the one lookup with the overload above, which changes nothing itself; the pointer goes
// back out as const.
const SerdangFloor* WestClimbManager::floorEntry(int floorId) const {
    return const_cast<WestClimbManager*>(this)->floorEntry(floorId);
}

// The floor to fight now, held at the last one once all are passed: with 30 floors and 30 passed
// this gives 30, where getNextFloorId gives 31. An empty table still gives 1.
int WestClimbManager::getCurFloorId() const {
    if (passedFloor_ <= 0) return 1;
    return std::min(passedFloor_ + 1, std::max(1, floorCount()));
}

int WestClimbManager::getNextFloorId() const { return passedFloor_ <= 0 ? 1 : passedFloor_ + 1; }

std::optional<int> WestClimbManager::getBoxFloor() const {
    for (const SerdangFloor& f : floorInfo_)
        if (f.isBox) return f.floorId;
    return std::nullopt;
}

std::vector<int> WestClimbManager::getFormation(int floorId) const {
    const auto* f = floorEntry(floorId);
    return f ? f->roleId : std::vector<int>{};
}

std::vector<int> WestClimbManager::getFormationIndex(int floorId) const {
    const auto* f = floorEntry(floorId);
    return f ? f->index : std::vector<int>{};
}

// Floors below the current one, and floors the server sent no record for, give the repeat reward.
// For the rest the first-ever reward outranks the season's. After the last floor is won it stays
// the current floor, so there it is the two flags set by changeRewardToHistory that turn the
// answer to PASS_AGAIN.
int WestClimbManager::getFloorRewardType(int floorId) const {
    const auto* f = floorEntry(floorId);
    if (!f || floorId < getCurFloorId()) return PASS_AGAIN;
    if (!f->isHistoryReward) return PASS_HISTORY;
    if (!f->isSeasonReward) return PASS_SEASON;
    return PASS_AGAIN;
}

std::vector<WestReward> WestClimbManager::getSeasonRewardItemList(int floorId) const {
    const auto* row = data::XilingData().objectByID(floorId);
    return row ? marked(row->season_first_drop, PASS_SEASON) : std::vector<WestReward>{};
}

std::vector<WestReward> WestClimbManager::getAgainRewardItemList(int floorId) const {
    const auto* row = data::XilingData().objectByID(floorId);
    return row ? marked(row->season_after_drop, PASS_AGAIN) : std::vector<WestReward>{};
}

// A first-ever pass lists the season's first-pass rewards as well, after its own, and each entry
// keeps the type of the list it came from.
std::vector<WestReward> WestClimbManager::getHistoryRewardItemList(int floorId) const {
    const auto* row = data::XilingData().objectByID(floorId);
    if (!row) return {};
    auto list = marked(row->history_drop, PASS_HISTORY);
    for (const auto& reward : getSeasonRewardItemList(floorId)) list.push_back(reward);
    return list;
}

std::vector<WestReward> WestClimbManager::getRewardList(int floorId) const {
    switch (getFloorRewardType(floorId)) {
        case PASS_HISTORY:
            return getHistoryRewardItemList(floorId);
        case PASS_SEASON:
            return getSeasonRewardItemList(floorId);
        default:
            return getAgainRewardItemList(floorId);
    }
}

void WestClimbManager::changeRewardToHistory(int floorId) {
    if (SerdangFloor* f = floorEntry(floorId)) f->isHistoryReward = f->isSeasonReward = true;
}

// Empty means that no award row covers the rank; a row whose drops cannot be resolved gives an
// array without them, possibly one with no entries.
std::optional<QKArray<data::RewardDisplay>> WestClimbManager::getRankReward(int rank) const {
    const auto* row = data::ChampionsAwardData().getRewardData(REWARD_LIST_TYPE, rank);
    if (!row) return std::nullopt;
    QKArray<data::RewardDisplay> out;
    for (const auto& drop : row->getReward())
        if (auto reward = data::getReward(drop)) out.pushBack(*reward);
    return out;
}

std::optional<QKArray<data::RewardDisplay>> WestClimbManager::getCurReward() const {
    // Tells a ranking not yet received from one in which the player's rank is stored as 0.
    if (!hasRank_) return std::nullopt;
    return getRankReward(myRanking_);
}

// Finds the last rank that has an award row to itself, counted from the top. Rows for 1, 2, 3 and
// then 4 to 10 give 3; if the first row already spans several ranks the answer is 0. The sort
// matters because the loop stops at the first spanning row.
int WestClimbManager::getJiangliShowIndex() const {
    auto rows = data::ChampionsAwardData().filter([](const auto& r) { return r.type == REWARD_LIST_TYPE; });
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->min_rank < b->min_rank; });
    int shown = 0;
    for (const auto* row : rows) {
        if (row->min_rank != row->max_rank) break;
        shown = row->min_rank;
    }
    return shown;
}

int WestClimbManager::getMapId() const {
    const auto* row = data::XilingData().objectByID(getCurFloorId());
    return row ? row->scene_id : kDefaultMap;
}

// The sense is turned round: 0 means the server has the feature switched on, 1 that it is off.
int WestClimbManager::getActivityStatus() const {
    return the<model::MainPlayer>().getServerSwitchStatue(data::ServerSwitchType::XiLing) ? 0 : 1;
}

// Not a plain getter: while the season is closed or unset, a call can show a toast and returns
// empty, so code that asks repeatedly would repeat the toast.
std::optional<std::int64_t> WestClimbManager::getCutDownTime() const {
    const int cycle = static_cast<int>(data::ConstantData().getValue("Serdang.Open.Cycle"));
    const SeasonCountdown countdown = seasonCountdown(seasonInfo_, the<model::MainPlayer>().getNowtime(), cycle);
    if (countdown.toast) toastMessage(*countdown.toast);
    return countdown.seconds;
}

}  // namespace nf::tower
