/*
 * Holds the world boss's model: which boss is up today, the player's challenge counts, the stage
 * kills and the server ranking. The day's boss comes from the boss table, overlaid by the server's
 * schedule once that has arrived. The die count and the stage kills are stored first and announced
 * by events after, so screens read them back from here. Entry is a round trip: requestBossFight
 * sets entering_ and asks for the ranking board, and onRankBoard opens the main screen only if
 * that flag is set.
 */
#include "game/features/trials/BossFightManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/ToastMessage.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/data/TrialTables.h"
#include "game/features/login/SaveManager.h"
#include "game/features/rankings/Leaderboard.h"
#include "messages/arena.h"
#include "messages/trials.h"

namespace nf::trials {
namespace {

// The main screen is opened by path alone, so this text must stay equal to
// BossFightMainLayer::kPath.
constexpr std::string_view kBossMainLayerPath = "logic.bossfight.BossFightMainLayer";
constexpr std::string_view kRankLayerPath = "logic.bossfight.BossFightRankLayer";
constexpr int kHeroPowerList = 1;

std::vector<int> positionsOf(const std::string& formation) {
    std::vector<int> out;
    for (const auto& part : data::split(formation, ",")) {
        // A part that is not a number gives 0 and still takes its place, so "12,x,7" becomes 12,
        // 0, 7 and later positions do not shift.
        int id = 0;
        std::from_chars(part.data(), part.data() + part.size(), id);
        out.push_back(id);
    }
    return out;
}

}  // namespace

BossFightManager::BossFightManager() {
    addProto(&BossFightManager::onInfoList);
    addProto(&BossFightManager::onBossData);
    addProto(&BossFightManager::onDieCount);
    addProto(&BossFightManager::onStageKills);
    addProto(&BossFightManager::onCrossRank);
    the<Director>().listen(scope(), rankings::RankManager::POST_MSG_BOSSFIGHT,
                           [this](const rankings::RankBoard& b) { onRankBoard(b); });
    // A refused entry must not leave the flag set: the next world boss board (the leaderboard's, say) would open
    // the boss screen over whatever the player is doing. The error's own text still shows.
    if (auto* errors = Game::exists() ? Game::current().find<connection::ErrorCodeManager>() : nullptr)
        errors->addProtocolListener(c2s::QUERY_RANKING_BASE_INFO::code, scope(), [this](std::uint16_t, int) {
            entering_ = false;
            return false;
        });
}

void BossFightManager::restart() {
    bossFightInfo_ = {};
    dieCount_ = 0;
}

void BossFightManager::resetData12oClock() {
    // Only today's count starts over; the event makes the main screen look up the boss again,
    // since the weekday may now point to another.
    bossFightInfo_.todayTimes = 0;
    dispatch(UPDATEDAILY);
}

// --- requests -----------------------------------------------------------------------------------------------------

void BossFightManager::requestBossFight() {
    entering_ = true;
    showLoading();
    send(c2s::QUERY_RANKING_BASE_INFO{kRankType, 0, 3, 0, 0, 0});
}

bool BossFightManager::requestAttackBoss(std::optional<int> bossValue, int allOut) {
    const BossData boss = getBossFightInfo();
    // With max_times 3 and todayTimes 3 the request stops here; nothing is sent, and false tells
    // the caller to keep its screen.
    if (bossFightInfo_.todayTimes >= boss.max_times) {
        toastMessage(data::text("BossFightManager_no_changlle_time"));
        return false;
    }
    showLoading();
    isAllOut_ = allOut;
    send(c2s::CHALLENGE_WORLD_BOSS{boss.id, bossValue.value_or(0), allOut});
    return true;
}

void BossFightManager::requestBossDieCount() {
    showLoading();
    send(c2s::GAIN_BOSS_DIE{getBossFightInfo().id});
}

void BossFightManager::requestCrossRank(int rowId) {
    showLoading();
    send(c2s::GAIN_CROSS_WORLD_BOSS_RANK{rowId});
}

void BossFightManager::requestJieduanRank(int value) {
    showLoading();
    send(c2s::GAIN_WORLD_BOSS_RANK{value});
}

void BossFightManager::openBossMainLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kBossMainLayerPath);
    alerts.show();
}

void BossFightManager::enterBossRank() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile<rankings::Leaderboard>(rankings::Leaderboard::kPath).setIndex(kHeroPowerList);
    alerts.show();
}

// --- the boss of the day ------------------------------------------------------------------------------------------

BossSchedule BossFightManager::scheduleOf(const data::BossBattleRow& row) const {
    if (const auto it = schedule_.find(row.id); it != schedule_.end()) return it->second;
    // Until the server's schedule arrives the table's own weekdays count. After it, a row the
    // schedule leaves out keeps its hours but loses its days, so no weekday can match it.
    BossSchedule own{row.day_of_week, row.open_time, row.end_time, row.settlement_time};
    if (scheduled_) own.day_of_week = 0;  // the server's schedule names the rows that are a weekday's boss
    return own;
}

const data::BossBattleRow* BossFightManager::findBossWithDayIndex(const std::variant<int, std::string>& weekday) const {
    int day = -1;
    if (const auto* n = std::get_if<int>(&weekday)) {
        day = *n;
    } else {
        const auto& text = std::get<std::string>(weekday);
        // The whole text must be a number: "3" is taken, while "3x" becomes -1 and ends in the
        // fallback below.
        if (std::from_chars(text.data(), text.data() + text.size(), day).ptr != text.data() + text.size()) day = -1;
    }
    const auto& rows = data::BossBattleData();
    if (rows.empty()) return nullptr;
    if (day == 0) day = 7;
    if (day >= 1 && day <= 7) {
        // Sunday, given as 0 or 7, is bit 0 and the other days follow, so day 3 tests 8, and a
        // mask of 10 stands for Monday and Wednesday.
        const int bit = 1 << (day % 7);
        for (const auto& row : rows)
            if (scheduleOf(row).day_of_week & bit) return &row;
    }
    // No row has the day, so the first one stands in; callers get null only from an empty table.
    return &*rows.begin();
}

const data::BossBattleRow* BossFightManager::getDataByID(int id) const { return data::BossBattleData().objectByID(id); }

BossData BossFightManager::getBossFightInfo() {
    const std::string weekday = data::GetCorrectDate("%w", data::GetServerTime());
    BossData boss;
    if (const auto* row = findBossWithDayIndex(weekday)) {
        const BossSchedule s = scheduleOf(*row);
        boss = BossData{row->id,        row->boss_id,     row->name,   positionsOf(row->formation),
                        row->max_times, row->power,       s.open_time, s.end_time,
                        row->display,   s.settlement_time};
    }
    // isBossFightOpen reads its hours from this copy, so this method must run before it, and again
    // after the day changes.
    current_ = boss;
    return boss;
}

std::int64_t BossFightManager::todayAt(const std::string& clock, double now) {
    data::DateRecord date = data::GetCorrectDateRecord(now);
    const auto parts = data::split(clock, ":");
    // Missing parts count as 0 and parts past the third are dropped: "9:30" is 9, 30, 0.
    int hms[3] = {0, 0, 0};
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i)
        std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), hms[i]);
    date.hour = hms[0];
    date.min = hms[1];
    date.sec = hms[2];
    return data::GetCorrectTime(date);
}

bool BossFightManager::isBossFightOpen() const {
    const double now = data::GetServerTime();
    // Both ends count as open. Both clocks are placed on the same calendar day, so a window has to
    // begin and end within one day.
    return todayAt(current_.beginTime, now) <= now && now <= todayAt(current_.endTime, now);
}

int BossFightManager::getRankRewards(int position) const {
    const auto& rows = data::BossBattleRewardData();
    const data::BossBattleRewardRow* last = nullptr;
    for (const auto& row : rows) {
        if (row.min_pos <= position && row.max_pos >= position) return row.reward_id;
        last = &row;
    }
    // With ranges 1 to 1 and 2 to 10, position 50 gets the second row's reward; an empty table
    // gives 0.
    return last ? last->reward_id : 0;
}

int BossFightManager::getMyServerRank() const {
    const auto* saves = Game::exists() ? Game::current().find<login::SaveManager>() : nullptr;
    const auto* server = saves ? saves->getCurrentSelectedServer() : nullptr;
    if (!server) return 0;
    // The rank is the place in the list as the server sent it; 0 means the server is not listed or
    // none is selected.
    for (std::size_t i = 0; i < serverRank_.size(); ++i)
        if (serverRank_[i].serverId == server->serverId) return int(i) + 1;
    return 0;
}

// --- server messages ----------------------------------------------------------------------------------------------

void BossFightManager::onInfoList(const s2c::WORLD_BOSS_INFO_LIST& message) {
    const int today = getBossFightInfo().id;
    std::optional<s2c::WorldBossRecord> match;
    if (message.info)
        for (const auto& entry : *message.info)
            if (entry.id.value_or(0) == today) match = entry;  // the last one counts
    if (!match) {
        // Without a record for today's boss the counts go back to their defaults, so those of an
        // earlier boss are not kept.
        bossFightInfo_ = {};
        return;
    }
    bossFightInfo_ =
        BossFightInfo{match->total.value_or(0),         match->best.value_or(0),       match->todayTimes.value_or(0),
                      match->todayPayTimes.value_or(0), match->totalTimes.value_or(0), match->totalPayTimes.value_or(0),
                      match->lastUpdate.value_or(0),    match->lastReward.value_or(0)};
}

void BossFightManager::onBossData(const s2c::BOSS_DATA& message) {
    // Each message replaces the whole schedule, and even an empty one switches the table's own
    // weekdays off.
    scheduled_ = true;
    schedule_.clear();
    for (const auto& entry : message.bossInfo.value_or(std::vector<s2c::WorldBossSchedule>{})) {
        const auto* row = getDataByID(entry.bossId.value_or(0));
        if (!row) continue;
        schedule_[row->id] =
            BossSchedule{entry.dayOfWeek.value_or(0), entry.openTime.value_or(row->open_time),
                         entry.endTime.value_or(row->end_time), entry.settlementTime.value_or(row->settlement_time)};
    }
}

void BossFightManager::onDieCount(const s2c::GAIN_BOSS_DIE_RESP& message) {
    hideLoading();
    dieCount_ = message.count.value_or(0);
    dispatch(GAIN_BOSS_DIE_RESP);
}

void BossFightManager::onStageKills(const s2c::WORLD_BOSS_RANK& message) {
    hideLoading();
    jieduan_.clear();
    int stage = 0;
    // Stages are numbered by order of arrival, so this must happen before the sort, which puts the
    // latest stage first: three players end up as stages 3, 2, 1.
    for (const auto& p : message.players.value_or(std::vector<s2c::WorldBossStageKill>{}))
        jieduan_.push_back({++stage, p.playerId.value_or(0), p.name.value_or("")});
    std::ranges::sort(jieduan_, [](const StageKill& a, const StageKill& b) { return a.id > b.id; });
    dispatch(WORLD_BOSS_RANK);
}

void BossFightManager::onCrossRank(const s2c::CROSS_WORLD_BOSS_RANK& message) {
    hideLoading();
    serverRank_.clear();
    // A die count that is 0 or absent is stored as 1.
    for (const auto& r : message.infos.value_or(std::vector<s2c::CrossWorldBossRank>{}))
        serverRank_.push_back({r.playerId.value_or(0), r.name.value_or(""), r.serverId.value_or(0),
                               r.dieCount.value_or(0) == 0 ? 1 : *r.dieCount, r.useCoin.value_or(0)});
    auto& alerts = the<AlertManager>();
    if (alerts.getLayerByName(kRankLayerPath)) return dispatch(CROSS_RANK_REFRESH);
    alerts.addLayerByFile(kRankLayerPath);
    alerts.show();
}

void BossFightManager::onRankBoard(const rankings::RankBoard& board) {
    // Stored before the main screen is opened, because that screen draws the player's standing
    // from it. A board that arrives without entering_ set renews the data and opens nothing.
    rankInfo_ = board;
    if (entering_) {
        entering_ = false;
        hideLoading();
        openBossMainLayer();
    }
    if (auto* ranks = Game::exists() ? Game::current().find<rankings::RankManager>() : nullptr)
        ranks->setDelayTimeZero(kRankType);
}

}  // namespace nf::trials
