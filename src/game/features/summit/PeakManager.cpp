/*
 * Keeps the account's state of the summit, sends its requests and takes its replies. A request
 * raises the loading display, and the handler of a reply takes it down, stores what later queries
 * need and then dispatches an event for the screens. Some screens open only once their data is
 * here: the opener sets a one-shot flag and asks, and the handler clears the flag and opens the
 * screen. The queries work out scores, bonuses, rewards and opening hours from the stored replies,
 * the static tables and the player's clock, without asking the server.
 */
#include "game/features/summit/PeakManager.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightModeTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardTables.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/summit/PeakScreens.h"
#include "game/model/MainPlayer.h"
#include "tables/PeakGuildAttribColumns.h"

namespace nf::summit {
namespace {

struct PeakGuildAttribRow : data::PeakGuildAttribColumns {};
class PeakGuildAttribTable final : public data::StaticTable<PeakGuildAttribRow> {};
const PeakGuildAttribTable& guildAttribs() { return data::db().table<PeakGuildAttribTable>(); }

// Reward types in the award table. Both use the columns min_rank and max_rank, which hold places
// for the first type and points for the second.
constexpr int kRankAwards = 7, kScoreAwards = 8;

// Message times are in milliseconds while the clock and the score code work in seconds, so 1500
// becomes 1.5. A missing time becomes 0, which later code reads as not set.
double seconds(std::optional<std::int64_t> ms) { return double(ms.value_or(0)) / 1000; }

/// Minute of the day of a moment in UTC+8, seconds dropped.
int minuteOfDay(double t) {
    // 13:45:59 gives 13 * 60 + 45 = 825.
    const auto date = data::GetCorrectDateRecord(t);
    return date.hour.value_or(0) * 60 + date.min.value_or(0);
}

/// A time of the day ("HH:MM:SS") today, in the server's zone.
double todayAt(std::string_view text, double now) {
    // Parts missing from the text count as 0, so "9:30" means 09:30:00. Year, month and day come
    // from now, so the result always lies on the same day as now.
    const auto parts = data::stringToNumberTable(text, ":");
    auto date = data::GetCorrectDateRecord(now);
    date.hour = parts.size() > 0 ? int(parts[0].value_or(0)) : 0;
    date.min = parts.size() > 1 ? int(parts[1].value_or(0)) : 0;
    date.sec = parts.size() > 2 ? int(parts[2].value_or(0)) : 0;
    return double(data::GetCorrectTime(date));
}

/// Opens a summit screen, waiting for show().
BaseLayer* open(std::string_view path, std::optional<LayerMode> mode, std::optional<LayerTween> tween) {
    // Callers fill the new layer between this call and show(), so that it already has its data
    // when it appears.
    return &the<AlertManager>().addLayerByFile(path, mode, tween);
}

void show() { the<AlertManager>().show(); }

}  // namespace

PeakManager::PeakManager() {
    addProto(&PeakManager::onOpenPeak);
    addProto(&PeakManager::onOccupied);
    addProto(&PeakManager::onAbandon);
    addProto(&PeakManager::onBattleLog);
    addProto(&PeakManager::onRevenge);
    addProto(&PeakManager::onTargetBattle);
    addProto(&PeakManager::onRanking);
    addProto(&PeakManager::onFall);
    addProto(&PeakManager::onLastChampion);
    addProto(&PeakManager::onFightEnd);
    addProto(&PeakManager::onIsOpen);
    addProto(&PeakManager::onGuildRanks);
    // A position that changed meanwhile is no error to show: the screens ask for the floor again.
    if (auto* errors = Game::exists() ? Game::current().find<connection::ErrorCodeManager>() : nullptr)
        for (const auto code : {s2c::OCCUPIED_PEAK_REPONSE::code, s2c::TARGET_BATTLE_REPONSE::code})
            errors->addProtocolListener(code, scope(), [this](std::uint16_t, int error) {
                // Only this one code is taken over and turned into an event. For others the
                // listener returns false and does nothing.
                if (error != kPositionChanged) return false;
                dispatch(RECEIVE_ERROR_PEAK_CHANGED);
                return true;
            });
    // A new manager starts from the same state as one after a logout.
    restart();
}

void PeakManager::restart() {
    // Everything of the account that logged out goes, the one-shot flags too: a flag left by a lost reply would
    // open a screen over the next account's.
    curInfo_ = {};
    // Otherwise set only by replies. It silences the red dot, so a leftover true would hide the
    // dot for the next account.
    isInPoint_ = false;
    floorInfo_.clear();
    pageIdx_ = 0;
    guildInfo_.clear();
    unitedInfo_.clear();
    battleLog_.clear();
    rankInfo_.clear();
    bRankFull_ = false;
    myRankInfo_ = {};
    factionRank_.clear();
    factionMyRank_ = 0;
    factionMyIntegra_ = 0;
    factionStartRank_ = 1;
    // This also lifts kPeakClosedForGood, which onIsOpen never leaves by itself.
    activityState_ = kPeakClosed;
    isOpenMainLayer_ = isOpenBuffLayer_ = isOpenFactionRank_ = false;
}

// Drops only the pending screen openings and keeps the stored data. A flag whose reply got lost
// would otherwise open its screen on some later reply of the same kind.
void PeakManager::reload() { isOpenMainLayer_ = isOpenBuffLayer_ = isOpenFactionRank_ = false; }

// --- requests ---------------------------------------------------------------------------------------------------

void PeakManager::requestPeakInfo(int layer, int page) {
    showLoading();
    send(c2s::OPEN_PEAK_REQUEST{layer, page});
}
void PeakManager::requestOccupiedPeakInfo(int layer, int pos, long long playerId) {
    showLoading();
    send(c2s::OCCUPIED_PEAK_REQUEST{layer, pos, playerId});
}
void PeakManager::requestAbandonPeak() {
    // Tested before showLoading(), since without a request no reply would come to take the loading
    // display down.
    if (!isPeakOpen()) {
        toastMessage(data::text("LunJianFeng_txt_Close"));
        return;
    }
    showLoading();
    send(c2s::ABANDON_PEAK_REQUEST{});
}
void PeakManager::requestBuyChallengeNum() {
    showLoading();
    send(c2s::BUY_CHALLENGE_NUM_REQUEST{});
}
void PeakManager::requestBattleLog() {
    showLoading();
    send(c2s::PEAK_BATTLE_LOG_REQUEST{});
}
void PeakManager::requestRevengeInfo(int layer, int pos, long long playerId) {
    showLoading();
    // The message wants player, position, floor, unlike the parameters here. Position and floor
    // are both int, so a swap would compile unnoticed.
    send(c2s::PEAK_REVENGE_REQUEST{playerId, pos, layer});
}
void PeakManager::requestStartBattle(long long playerId, int serverId, int check, int pos, int layer) {
    if (!isPeakOpen()) {
        toastMessage(data::text("LunJianFeng_txt_Close"));
        return;
    }
    showLoading();
    send(c2s::START_PEAK_BATTLE_REQUEST{playerId, serverId, check, pos, layer});
}
void PeakManager::requestRankingInfo(int start) {
    // Start 1 begins a new list. onRanking never overwrites a rank it already has, so without this
    // the old rows would survive a refresh. Later starts add to the list.
    if (start == 1) rankInfo_.clear();
    showLoading();
    send(c2s::PEAK_RANKING_REQUEST{start});
}
void PeakManager::requestLastChampion() {
    showLoading();
    send(c2s::PEAK_RANKING_HISTORY_REQUEST{});
}
void PeakManager::requestFactionRank(int start) {
    // onGuildRanks places its rows by this number and not by anything in the message, so it has to
    // be set before the reply arrives.
    factionStartRank_ = start;
    showLoading();
    send(c2s::GAIN_PEAK_GUILD_RANKS{start});
}

// --- openers ----------------------------------------------------------------------------------------------------

void PeakManager::openMainLayer() {
    isOpenMainLayer_ = true;
    requestPeakInfo(0, 0);
}
void PeakManager::openRewardLayer() {
    if (open(kRewardPath, LayerMode::BlockAndGray, LayerTween::Tween1)) show();
}
void PeakManager::openBuffLayer() {
    // The ranking is asked first because the own rank and score, from which getCurReward() picks,
    // come only with that reply. onRanking then chooses between the two bonus popups.
    isOpenBuffLayer_ = true;
    requestRankingInfo(1);
}
void PeakManager::openBPBuffLayer() {
    if (open(kBPBuffPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1)) show();
}
void PeakManager::openBPBuffMoreLayer() {
    if (open(kBPBuffMorePath, LayerMode::BlockAndGrayClose, LayerTween::Tween1)) show();
}
void PeakManager::openBuffLayer0(long long num) {
    if (auto* layer = open(kBuffPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1)) {
        if (auto* popup = dynamic_cast<BonusPopup*>(layer)) popup->setNum(num);
        show();
    }
}
void PeakManager::openMyInfolayer() {
    if (open(kMyInfoPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1)) show();
}
void PeakManager::openZZCClayer(int layer) {
    if (auto* popup = open(kZZCCBuffPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1)) {
        if (auto* floor = dynamic_cast<FloorPopup*>(popup)) floor->setInfo(layer);
        show();
    }
}
void PeakManager::openSJBufflayer(int layer) {
    if (auto* popup = open(kSJBuffPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1)) {
        if (auto* floor = dynamic_cast<FloorPopup*>(popup)) floor->setInfo(layer);
        show();
    }
}
void PeakManager::openFactionRanklayer() {
    isOpenFactionRank_ = true;
    requestFactionRank(1);
}
void PeakManager::openVSlayer(const s2c::OCCUPIED_PEAK_REPONSE& data, int layer, int pos) {
    // A versus screen that is already up gets the new data and redraws, so no second one is
    // stacked on it. Otherwise a new one is opened and loaded before it is shown.
    if (auto* shown = the<AlertManager>().getLayerByName(kVSPath))
        if (auto* vs = dynamic_cast<VersusScreen*>(shown)) {
            vs->loadData(data, layer, pos);
            vs->refreshAgain();
            return;
        }
    if (auto* layerPtr = open(kVSPath, std::nullopt, std::nullopt)) {
        if (auto* vs = dynamic_cast<VersusScreen*>(layerPtr)) vs->loadData(data, layer, pos);
        show();
    }
}

// --- queries ----------------------------------------------------------------------------------------------------

const s2c::PeakUnited* PeakManager::getUnitedInfoById(int layer) const {
    // An entry without a floor counts as floor 0. The pointer leads into unitedInfo_ and is stale
    // after the next floor reply or restart().
    for (const auto& u : unitedInfo_)
        if (u.layer.value_or(0) == layer) return &u;
    return nullptr;
}

std::optional<int> PeakManager::getGuildAttri(int id) const {
    const auto* row = guildAttribs().objectByID(id);
    return row ? std::optional<int>(row->attribute) : std::nullopt;
}

int PeakManager::getGuildAttriLength() const { return int(guildAttribs().size()); }

const data::PeakWindow* PeakManager::getTimeDataByMin_Data(int minute, const data::PeakRow* row) {
    // The minute counts from midnight, as minuteOfDay() gives it. Without a row there is no
    // window.
    return row ? data::peakWindowAt(minute, row->getData()) : nullptr;
}

const data::PeakWindow* PeakManager::getTimeDataByTime(double time, int layer) {
    return getTimeDataByMin_Data(minuteOfDay(time), data::PeakData().objectByID(layer));
}

double PeakManager::countIntegral(double rate, double from, double to, const data::PeakRow* row) {
    return row ? data::peakScore(rate, from, to, row->getData()) : 0;
}

// Returns the score of the current holding and the part of it already credited, both 0 when the
// floor has no table row. With start 1000, settlement 1600, union since 2200, now 2800 and a cap
// of 60 minutes, the end is min(4600, 2800) = 2800. The own rate then counts from 1000 to 2800,
// the union rate from 2200 to 2800, and the credited part runs from 1000 to 1600.
std::pair<double, double> PeakManager::getMyIntegral() const {
    const auto* row = data::PeakData().objectByID(curInfo_.layer);
    if (!row) return {0, 0};
    // A settlement before the start belongs to an earlier holding, so it counts as none.
    const double settle = curInfo_.settleTime < curInfo_.startTime ? 0 : curInfo_.settleTime;
    // The constant is in minutes, the times are in seconds.
    const double cap = data::ConstantData().getValue("PeakTakeDownTime") * 60;
    // Scoring stops at the cap even if the position is still held.
    const double end = std::min(curInfo_.startTime + cap, the<model::MainPlayer>().getNowtime());
    // With a union total of 50 and a union score of 20 this is 30. It never drops below 0.
    const double unitedRest = std::max(0.0, double(curInfo_.unitedTotalIntegral - curInfo_.unitedIntegral));
    const double credited =
        (settle == 0 ? 0 : countIntegral(row->integral, curInfo_.startTime, settle, row)) + unitedRest;
    double total = double(curInfo_.unitedTotalIntegral) + countIntegral(row->integral, curInfo_.startTime, end, row);
    // The union rate counts only if the union began during this holding, and only from that moment
    // on.
    if (curInfo_.unitedTime > 0 && curInfo_.unitedTime >= curInfo_.startTime)
        total += countIntegral(row->united_integral, curInfo_.unitedTime, end, row);
    return {total, credited};
}

int PeakManager::getActivityStatus() const {
    // The server switch outranks the reported state. Closed for good is reported as plain closed,
    // so callers have one closed value to test.
    if (!the<model::MainPlayer>().getServerSwitchStatue(data::ServerSwitchType::Peak)) return kPeakClosed;
    return activityState_ == kPeakClosedForGood ? kPeakClosed : activityState_;
}

bool PeakManager::isPeakOpen() const {
    const double now = the<model::MainPlayer>().getNowtime();
    // Goes by the clock alone, not by activityState_. Both bounds are included and lie on the same
    // day, so the start must not come after the end.
    return todayAt(Peak_Open_StartTime, now) <= now && now <= todayAt(Peak_Open_EndTime, now);
}

std::optional<std::vector<data::DropRecord>> PeakManager::getRankReward(int rank) const {
    const auto* row = data::ChampionsAwardData().getRewardData(kRankAwards, rank);
    return row ? std::optional(row->getReward()) : std::nullopt;
}

std::optional<std::vector<data::DropRecord>> PeakManager::getScoreReward(long long score) const {
    // The bounds are points here and both are included. If ranges overlap, the first row wins.
    for (const auto* row : data::ChampionsAwardData().getAllRewardDataByType(kScoreAwards))
        if (row->min_rank <= score && score <= row->max_rank) return row->getReward();
    return std::nullopt;
}

std::optional<std::vector<data::DropRecord>> PeakManager::getCurReward() const {
    // The rank reward goes first. The score decides only when no row covers the rank, and with
    // neither there is no reward.
    if (auto byRank = getRankReward(myRankInfo_.myRanking)) return byRank;
    return getScoreReward(myRankInfo_.myIntegral);
}

std::vector<int> PeakManager::getBuffItemIds() const {
    std::vector<int> ids;
    for (const auto& row : data::PeakData())
        if (row.attribute > 0) ids.push_back(row.id);
    // Sorted here so that callers don't depend on the order of the table.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::map<int, std::vector<s2c::PeakGuildPosition>> PeakManager::getBuffPlayerTab() const {
    std::map<int, std::vector<s2c::PeakGuildPosition>> tab;
    for (const auto& g : guildInfo_) {
        const auto* row = data::PeakData().objectByID(g.layer.value_or(0));
        // Floors where the guild holds nothing get no entry, so a lookup must allow for a missing
        // key.
        if (row && row->attribute > 0) tab[row->id].push_back(g);
    }
    return tab;
}

long long PeakManager::getTotalAttr() const {
    long long total = 0;
    // Counts per position, not per floor: two positions on a floor worth 30 and one on a floor
    // worth 50 give 110. The sum is then cut at kGuildBonusCap.
    for (const auto& g : guildInfo_)
        if (const auto* row = data::PeakData().objectByID(g.layer.value_or(0))) total += row->attribute;
    return std::min(total, kGuildBonusCap);
}

bool PeakManager::checkRedPoint() const {
    if (getActivityStatus() == kPeakClosed) return false;
    auto& player = the<model::MainPlayer>();
    // Without an entry for the function the needed level is 0, so any level passes.
    if (player.getLevel() < data::FunctionOpenConfigure().getOpenLevel(kSummitFunction).value_or(0)) return false;
    const auto* counter = player.GetChallengeTimesInfo(data::EnumRecoverableResType::PEAK);
    // The dot calls for a free challenge: no position held and at least one attempt left. Without
    // a counter it stays off.
    return !isInPoint_ && counter && counter->getLeftChallengeTimes() > 0;
}

// --- server messages --------------------------------------------------------------------------------------------

void PeakManager::onOpenPeak(const s2c::OPEN_PEAK_REPONSE& message) {
    hideLoading();
    // Reset first, so that a reply without myInfo leaves no trace of an earlier holding.
    curInfo_ = {};
    if (const auto& m = message.myInfo) {
        curInfo_.layer = m->layer.value_or(0);
        curInfo_.pos = m->pos.value_or(0);
        curInfo_.serverId = m->serverId.value_or(0);
        curInfo_.startTime = seconds(m->startTime);
        curInfo_.settleTime = seconds(m->settleTime);
        curInfo_.unitedTime = seconds(m->unitedTime);
        curInfo_.integral = m->integral.value_or(0);
        curInfo_.unitedTotalIntegral = m->unitedTotalIntegral.value_or(0);
        curInfo_.unitedIntegral = m->unitedIntegral.value_or(0);
    }
    // A holding needs both a floor and a position above 0.
    isInPoint_ = curInfo_.layer > 0 && curInfo_.pos > 0;
    floorInfo_ = message.info.value_or(std::vector<s2c::PeakHolder>{});
    std::stable_sort(floorInfo_.begin(), floorInfo_.end(),
                     [](const auto& a, const auto& b) { return a.pos.value_or(0) < b.pos.value_or(0); });
    guildInfo_ = message.guildInfo.value_or(std::vector<s2c::PeakGuildPosition>{});
    unitedInfo_ = message.united.value_or(std::vector<s2c::PeakUnited>{});
    pageIdx_ = message.page.value_or(0);
    const PeakPage page{pageIdx_, message.layer.value_or(0)};
    // Sent only after everything is stored, because listeners may query the manager at once.
    dispatch(RECEIVE_PEAK_INFO, page);
    // Replies to page turns and refreshes end here. Only openMainLayer() sets the flag.
    if (!isOpenMainLayer_) return;
    isOpenMainLayer_ = false;
    if (auto* layer = open(kMainPath, LayerMode::BlockAndGray, LayerTween::Tween1)) {
        // The new map did not exist when the event went out, so it is handed the page directly.
        if (auto* map = dynamic_cast<MapScreen*>(layer)) map->drawPage(page);
        show();
    }
}

void PeakManager::onOccupied(const s2c::OCCUPIED_PEAK_REPONSE& message) {
    hideLoading();
    dispatch(RECEIVE_OCCUPIED_PEAK_INFO, message);
}

void PeakManager::onAbandon(const s2c::ABANDON_PEAK_REPONSE& message) {
    hideLoading();
    // Result 2 marks the position as held and sends no event. Any other result, a missing one
    // included, is announced, while isInPoint_ waits for the next floor reply.
    if (message.result.value_or(0) == 2) {
        isInPoint_ = true;
        return;
    }
    dispatch(RECEIVE_ABANDON_PEAK);
}

void PeakManager::onBattleLog(const s2c::PEAK_BATTLE_LOG_REPONSE& message) {
    hideLoading();
    battleLog_ = message.info.value_or(std::vector<s2c::PeakBattleLogRow>{});
    // Newest first. Rows without a time count as 0 and sink to the end.
    std::stable_sort(battleLog_.begin(), battleLog_.end(),
                     [](const auto& a, const auto& b) { return a.battleTime.value_or(0) > b.battleTime.value_or(0); });
    dispatch(RECEIVE_BATTLE_LOG);
    // Without an alert manager the log is still stored and announced, just not shown.
    if (!Game::current().find<AlertManager>()) return;
    if (auto* shown = the<AlertManager>().getLayerByName(kRecordPath)) {
        if (auto* record = dynamic_cast<Refreshable*>(shown)) record->refreshUI();
    } else if (open(kRecordPath, LayerMode::BlockAndGray, LayerTween::Tween1)) {
        show();
    }
}

void PeakManager::onRevenge(const s2c::PEAK_REVENGE_REPONSE& message) {
    hideLoading();
    dispatch(RECEIVE_PEAK_REVENGE, message);
}

void PeakManager::onTargetBattle(const s2c::TARGET_BATTLE_REPONSE& message) {
    hideLoading();
    dispatch(RECEIVE_IS_IN_BATTLE, message.result.value_or(0));
}

void PeakManager::onRanking(const s2c::PEAK_RANKING_REPONSE& message) {
    hideLoading();
    const auto rows = message.info.value_or(std::vector<s2c::PeakRankRow>{});
    // A short page marks the end of the list. If the last page is exactly full, it takes one more,
    // empty reply to notice.
    bRankFull_ = int(rows.size()) < kRankPage;
    // Keyed by rank, so pages may overlap. The row that came first stays.
    for (const auto& row : rows) rankInfo_.try_emplace(row.ranking.value_or(0), row);
    myRankInfo_ = {message.myRanking.value_or(0), message.myIntegral.value_or(0), message.bestIntegral.value_or(0),
                   message.guildIntegral.value_or(0)};
    dispatch(RECEIVE_RANKING_INFO);
    // The ranking was fetched for the bonus popup, so the ranking screen must not open or refresh
    // as well.
    if (isOpenBuffLayer_) {
        isOpenBuffLayer_ = false;
        getTotalAttr() > 0 ? openBPBuffMoreLayer() : openBPBuffLayer();
        return;
    }
    if (!Game::current().find<AlertManager>()) return;
    if (auto* shown = the<AlertManager>().getLayerByName(kRankPath)) {
        if (auto* rank = dynamic_cast<Refreshable*>(shown)) rank->refreshUI();
    } else if (open(kRankPath, LayerMode::BlockAndGray, LayerTween::Tween1)) {
        show();
    }
}

void PeakManager::onFall(const s2c::PEAK_FALL_REPONSE&) {
    hideLoading();
    dispatch(RECEIVE_PEAK_FALL);
}

void PeakManager::onLastChampion(const s2c::PEAK_RANKING_HISTORY_REPONSE& message) {
    hideLoading();
    dispatch(RECEIVE_LAST_CHAMPION_MSG, message);
}

void PeakManager::onFightEnd(const s2c::PEAK_BATTLE_END_REPONSE&) {
    hideLoading();
    dispatch(RECEIVE_FIGHT_END);
}

void PeakManager::onIsOpen(const s2c::PEAK_IS_OPEN_REPONSE& message) {
    hideLoading();
    // Once closed for good, later messages can't reopen the summit until restart(). A message
    // without a state counts as closed.
    if (activityState_ != kPeakClosedForGood) activityState_ = message.isOpen.value_or(kPeakClosed);
    dispatch(RECEIVE_ACTIVITY_STATE);
}

void PeakManager::onGuildRanks(const s2c::PEAK_GUILD_RANKS& message) {
    hideLoading();
    // Only the first page starts the list over. Later pages extend it.
    if (factionStartRank_ == 1) factionRank_.clear();
    const auto rows = message.ranks.value_or(std::vector<s2c::PeakGuildRankRow>{});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With start 11 the third row (i = 2) gets place 13, so the list grows to 13 entries and
        // the row goes to index 12. A start below 1 counts as 1, which keeps place - 1 from going
        // below 0.
        const std::size_t place = std::size_t(std::max(1, factionStartRank_)) + i;  // from 1
        if (factionRank_.size() < place) factionRank_.resize(place);
        factionRank_[place - 1] = rows[i];
    }
    // The own score and rank change only when the message carries them, so a page without them
    // keeps the earlier values.
    if (message.myIntegra) factionMyIntegra_ = *message.myIntegra;
    if (message.myRank) factionMyRank_ = *message.myRank;
    dispatch(RECEIVE_FACTION_RANK);
    // Replies for further pages stop here and reach the open screen through the event alone.
    if (!isOpenFactionRank_) return;
    isOpenFactionRank_ = false;
    if (open(kFactionRankPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1)) show();
}

}  // namespace nf::summit
