// The server championship's side of ZhengbaManager: joining, the player's record and its two line-ups, hosting, the
// rank list, boxes, the report feed, the status pushes and the clock of the event day.
#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropTables.h"
#include "game/data/RewardTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/ChampionshipScreens.h"
#include "game/features/tournaments/WeekRaceManager.h"
#include "game/features/tournaments/ZhengbasaiBox.h"
#include "game/fight/rules/FightRecords.h"
#include "game/model/MainPlayer.h"
#include "messages/lineup.h"

namespace nf::lineup {

namespace {

/// The championship opens at this time of day on the weekdays listed (1 Monday to 7 Sunday).
constexpr std::string_view kOpenTime = "10:00:00";
// A comma-separated list that getDate parses; if no number comes out of it, isDateOpen takes every
// day as open.
constexpr std::string_view kOpenDays = "6";
// gainChampionsInfo gives each kind from 1 to this number a counter of opened boxes.
constexpr int kBoxKinds = 4;
/// The championship-box kinds that belong to the other tournaments.
constexpr int kStreakBox = 1, kMatchBox = 2, kCrossBox = 4, kTeamBoxA = 5, kTeamBoxB = 6;
// Reports with a lower type concern the player's own fights and change his record; from this type
// on they go to the public list and leave the record alone.
constexpr int kFirstPublicReport = 5;

// The clock all time checks here share: the main player's time once he exists, before that the
// data layer's server time.
double serverNow() {
    auto* player = Game::current().find<model::MainPlayer>();
    return player ? player->getNowtime() : data::GetServerTime();
}

// Ids beyond the grid's size are dropped, and cells the message does not reach keep the record's
// default.
LineupRecord recordOf(const std::optional<std::vector<std::int64_t>>& ids) {
    LineupRecord record;
    if (!ids) return record;
    for (std::size_t i = 0; i < ids->size() && i < record.ids.size(); ++i) record.ids[i] = (*ids)[i];
    return record;
}

// Absent fields become 0, so an empty message gives a usable record of zeros and not a missing
// one.
ChampionsInfo infoOf(const s2c::ChampionsRecord& r) {
    ChampionsInfo info;
    info.score = r.score.value_or(0);
    info.atkWinStreak = r.atkWinStreak.value_or(0);
    info.atkMaxWinStreak = r.atkMaxWinStreak.value_or(0);
    info.atkWinCount = r.atkWinCount.value_or(0);
    info.atkLostCount = r.atkLostCount.value_or(0);
    info.defWinStreak = r.defWinStreak.value_or(0);
    info.defMaxWinSteak = r.defMaxWinSteak.value_or(0);
    info.defWinCount = r.defWinCount.value_or(0);
    info.defLostCount = r.defLostCount.value_or(0);
    info.atkFormation = recordOf(r.atkFormation);
    info.defFormation = recordOf(r.defFormation);
    return info;
}

/// Field n (from 1) of a report's comma-separated text, as a number; 0 when absent.
int fieldOf(const std::string& text, int n) {
    // For the text "7,12", field 2 is 12 and field 3 is 0; a field that is no number also gives 0.
    const auto fields = data::split(text, ",");
    if (n < 1 || n > static_cast<int>(fields.size())) return 0;
    return static_cast<int>(data::toNumber(fields[std::size_t(n - 1)]).value_or(0));
}

}  // namespace

void ZhengbaManager::registerChampionship() {
    addProto(&ZhengbaManager::gainChampionsInfo);
    addProto(&ZhengbaManager::updateHostingSucess);
    addProto(&ZhengbaManager::betrate);
    addProto(&ZhengbaManager::encouragingSucess);
    addProto(&ZhengbaManager::getGrand);
    addProto(&ZhengbaManager::upadteChampionsStatus);
    addProto(&ZhengbaManager::openBoxSucess);
    addProto(&ZhengbaManager::championsRank);
    addProto(&ZhengbaManager::notJoin);
}

// Runs both from restart and when a closed status arrives. Dropping the two pending requests
// matters too: a reply that comes in afterwards finds nothing to apply, so it changes neither
// hosting nor a line-up.
void ZhengbaManager::stateRestart() {
    // Hosting, the own rank and the clock stay; everything of this championship's run goes.
    activityStatus = kClosedStatus;
    isJoin = false;
    championsInfo.reset();
    championsRankInfo.reset();
    matchCount = 0;
    score_add = 0;
    boxes.clear();
    tempBoxIndex = 0;
    personGrandList = {};
    publicGrandList = {};
    inspireNum = 0;
    matchTime = 0;
    requestedHosting_.reset();
    tempFormations.reset();
}

// Looks the kind up without the map's [] operator, which would insert an entry and could not be
// used in a const method.
int ZhengbaManager::openedBoxes(int kind) const {
    const auto it = boxes.find(kind);
    return it == boxes.end() ? 0 : it->second;
}

void ZhengbaManager::openBox(int kind) {
    const auto key = kind == kStreakBox  ? "ZhengbaManager_liansheng_ing"
                     : kind == kMatchBox ? "ZhengbaManager_liansheng_ed"
                                         : "ZhengbaManager_Yazhu";
    // The condition compares the row's value with the best attack streak for kind 1, so a streak
    // since lost still counts, and with the number of matches for kind 2. With a value of 5, a
    // best streak of 4 shows the contents and one of 5 asks for the box. Any other kind needs just
    // a championship record.
    openTournamentBox(
        kind, openedBoxes(kind),
        [this, kind](int value) {
            if (kind == kStreakBox) return championsInfo && championsInfo->atkMaxWinStreak >= value;
            if (kind == kMatchBox) return matchCount >= value;
            return championsInfo.has_value();
        },
        key);
}

void ZhengbaManager::openTournamentBox(int kind, int opened, const std::function<bool(int)>& met,
                                       std::string_view conditionKey) {
    // The number already opened is part of the key, so the row found is that of the next box:
    // after two opened boxes the lookup uses 2. No row means the kind has been opened to its end.
    const auto* row = data::ChampionsBoxData().objectByID(data::ChampionsBoxTable::boxKey(kind, opened));
    if (!row) return (void)toastMessage(data::text("ZhengbaManager_get_all_box"));
    if (!met(row->value))
        return openBoxInfo(*row, data::stringUtils::format(data::text(conditionKey), row->value).value_or(""));
    showLoading();
    // The kind is kept here because openBoxSucess reads none from the reply; it must be set before
    // the reply can arrive.
    tempBoxIndex = kind;
    send(c2s::OPEN_BOX{kind});
}

void ZhengbaManager::openBoxInfo(const data::ChampionsBoxRow& row, const std::string& text) {
    // A drop without a reward row has nothing to show, so no popup is queued.
    if (!data::RewardConfigureData().objectByID(row.drop_id)) return;
    auto& alerts = the<AlertManager>();
    alerts
        .addLayerToQueueAndCacheByFile<tournaments::ZhengbasaiBox>(tournaments::ZhengbasaiBox::kPath,
                                                                   LayerMode::BlockAndGrayClose, LayerTween::Tween1)
        .loadData(calculateReward(row.drop_id), text);
    alerts.show();
}

QKArray<data::RewardDisplay> ZhengbaManager::calculateReward(int dropId) {
    QKArray<data::RewardDisplay> out;
    if (const auto* config = data::RewardConfigureData().objectByID(dropId))
        for (const auto& reward : config->getReward()) out.push(reward);
    return out;
}

// --- requests --------------------------------------------------------------------------------------------------

void ZhengbaManager::openZhengbaMainLayer() {
    // During the race the week race takes over: its information is requested and neither the
    // championship screen nor the join check follows.
    if (activityStatus == kRaceStatus) return the<tournaments::WeekRaceManager>().requestRaceInfo(true);
    tournaments::ZhengbaLayer::open();
    checkJoin();
}

void ZhengbaManager::checkJoin() {
    showLoading();
    send(c2s::CHECK_JOIN{});
}

void ZhengbaManager::joinChampions() {
    showLoading();
    send(c2s::GAIN_CHAMPIONS{});
}

void ZhengbaManager::gainRankInfo() {
    showLoading();
    send(c2s::GAIN_RANK_INFO{});
}

bool ZhengbaManager::challengeReady() const {
    // Elapsed time is rounded down, so the countdown rounds up: with a wait of 30 seconds and 12.7
    // gone, the toast says 30 - 12 = 18. A matchTime of 0, as after stateRestart, lies so far back
    // that the challenge is ready. When it is not, the method itself shows the toast, so callers
    // just return.
    const int remaining = kChallengeWait - static_cast<int>(std::floor(serverNow() - matchTime));
    if (remaining <= 0) return true;
    toastMessage(data::stringUtils::format(data::text("ZhengbaManager_cd_time"), remaining).value_or(""));
    return false;
}

// Searching for an opponent starts no wait of its own, as beginFight alone stamps matchTime. It
// clears inspireNum, which allows one encouragement for the new opponent.
void ZhengbaManager::match() {
    if (!challengeReady()) return;
    the<arena::OtherPlayerManager>().ZhengbaMatch();
    inspireNum = 0;
}

void ZhengbaManager::Encouraging() {
    // The counter is raised by the reply, not here, so a request that brings no success leaves the
    // encouragement available.
    if (inspireNum > 0) {
        toastMessage(data::text("ZhengbaManager_insprie_time"));
        return;
    }
    showLoading();
    send(c2s::ENCOURAGING{});
}

void ZhengbaManager::beginFight() {
    if (!challengeReady()) return;
    // The wait runs from the request, not from the fight's result, so challengeReady refuses a
    // second challenge while the first is still under way.
    matchTime = serverNow();
    showLoading();
    send(c2s::CHALLENGE_CHAMPIONS{});
}

void ZhengbaManager::BetRateInfo(std::int64_t a, std::int64_t b, std::int64_t c) {
    showLoading();
    send(c2s::REQUEST_BET_RADIO_INFO{a, b, c});
}

void ZhengbaManager::updateHosting(std::optional<bool> flag) {
    // Without a flag the present value is flipped. The hosting field itself stays as it is until
    // updateHostingSucess takes over the requested value.
    const bool wanted = flag.value_or(!hosting);
    requestedHosting_ = wanted;
    showLoading();
    send(c2s::UPDATE_HOSTING{wanted});
}

// Takes the record after a fight. The gain has to be worked out before the old record is
// overwritten: going from 120 to 135 points leaves score_add at 15. Without a record there is
// nothing to compare with, and the result is ignored.
void ZhengbaManager::updateChampionsInfo(const ChampionsInfo& info) {
    if (!championsInfo) return;
    // The points this fight brought: a victory shows its gain.
    score_add = info.score - championsInfo->score;
    championsInfo = info;
    ++matchCount;
    dispatch(GAINCHAMPIONSINFO);
    gainRankInfo();
}

void ZhengbaManager::updateChampionsInfo(const fight::FightChampionsInfo& result) {
    if (!championsInfo) return;
    // Starting from a copy keeps what the result does not carry, such as the defence figures and
    // both line-ups. The attack's win and loss counts also stay, since getGrand raises them from
    // the reports.
    ChampionsInfo next = *championsInfo;
    next.score = result.score;
    next.atkWinStreak = result.atkWinStreak;
    // The result names the streak alone: the best one follows it, as the defence's does on its report.
    next.atkMaxWinStreak = std::max(next.atkMaxWinStreak, next.atkWinStreak);
    updateChampionsInfo(next);
}

void ZhengbaManager::openGuizheLayer() { tournaments::ZhenbashaiRuleLayer::open(); }

void ZhengbaManager::openZhangBaoLayer() { tournaments::ZhenbashaiBattlefieldLayer::open(); }

// --- replies ---------------------------------------------------------------------------------------------------

void ZhengbaManager::gainChampionsInfo(const s2c::GAIN_CHAMPIONS_INFO& message) {
    hideLoading();
    isJoin = true;
    // A reply without a record still yields one full of zeros, so championsInfo holds a value from
    // here on and can be dereferenced at the end of this method.
    championsInfo = infoOf(message.info.value_or(s2c::ChampionsRecord{}));
    matchCount = message.matchCount.value_or(0);
    hosting = message.hosting.value_or(false);
    boxes.clear();
    const auto opened = message.boxes.value_or(std::vector<std::int32_t>{});
    // The list is ordered by kind, starting at 1, and may be short: [2, 1] gives kind 1 two opened
    // boxes, kind 2 one, and kinds 3 and 4 none.
    for (int kind = 1; kind <= kBoxKinds; ++kind)
        boxes[kind] = kind <= static_cast<int>(opened.size()) ? opened[std::size_t(kind - 1)] : 0;
    dispatch(GAINCHAMPIONSINFO);
    gainRankInfo();
    // The attack is the main line-up, whose heroes' type-1 places follow the main line-up alone: the record's copy
    // of it changes neither. The defence is the defence line-up's.
    qunHaoDefFormationSet(StrategyType_CHAMPIONS_DEF, championsInfo->defFormation);
}

void ZhengbaManager::updateHostingSucess(const s2c::UPDATE_HOSTING_SUCESS&) {
    hideLoading();
    // The value asked for is the one the server now keeps, also when it was the one already held.
    if (requestedHosting_) hosting = *requestedHosting_;
    requestedHosting_.reset();
    dispatch(UPADTECHAMPIONSSTATUS);
}

void ZhengbaManager::betrate(const s2c::REPONSE_BET_RADIO_INFO& message) {
    hideLoading();
    dispatch(BETRATE, message);
}

void ZhengbaManager::encouragingSucess(const s2c::ENCOURAGING_SUCESS&) {
    hideLoading();
    toastMessage(data::text("bloodBattleMainLayer_up_success"));
    // Set on success alone; it blocks further encouragement until match or stateRestart clears it.
    inspireNum = 1;
    dispatch(ENCOURAGINGSUCESS);
}

void ZhengbaManager::getGrand(const s2c::GRAND& message) {
    // The entries follow the tournaments' feed rules; the championship's lists keep every report.
    const int type = message.type.value_or(0);
    auto entry = tournaments::grandEntryOf(type, message.msg, message.message, tournaments::kZhengbaTexts);
    // A report that makes no entry still wakes the listeners, with an empty entry, but reaches
    // neither list nor the record.
    if (!entry) return dispatch(GETGRAND, tournaments::GrandEntry{});
    if (const auto line = tournaments::grandNotice(type, message.msg, message.message))
        if (auto* notices = Game::current().find<chat::NotifyManager>()) notices->addMessage(*line, 1, 2);
    if (type < kFirstPublicReport) {
        personGrandList.pushBack(*entry);
        // Before the player's record has arrived there is nothing to count on; the report is
        // listed all the same.
        if (championsInfo) {
            const std::string text = message.msg.value_or("");
            auto& info = *championsInfo;
            // Types 1 and 2 are an attack won and lost, 3 is a defence lost, and the rest below 5
            // count as a defence won. Type 1 with the text "x,4" sets the attack streak to 4,
            // lifts a best streak of 3 to 4 and adds one win.
            switch (type) {
                case 1:
                    info.atkWinStreak = fieldOf(text, 2);
                    info.atkMaxWinStreak = std::max(info.atkMaxWinStreak, info.atkWinStreak);
                    ++info.atkWinCount;
                    break;
                case 2:
                    info.atkWinStreak = 0;
                    ++info.atkLostCount;
                    break;
                case 3:
                    info.defWinStreak = 0;
                    ++info.defLostCount;
                    break;
                default:
                    // A defence won raises its streak by one here, while an attack's streak is
                    // read from the text. It also adds the points in field 2; an attack's points
                    // come through updateChampionsInfo instead.
                    ++info.defWinStreak;
                    info.defMaxWinSteak = std::max(info.defMaxWinSteak, info.defWinStreak);
                    info.score += fieldOf(text, 2);
                    ++info.defWinCount;
            }
        }
    } else {
        publicGrandList.pushBack(*entry);
    }
    dispatch(GETGRAND, *entry);
}

void ZhengbaManager::upadteChampionsStatus(const s2c::UPADTE_CHAMPIONS_STATUS& message) {
    hideLoading();
    // A message without a status counts as closed, and so also wipes the run's state.
    const int status = message.status.value_or(kClosedStatus);
    // The reset comes before the new status is stored, because stateRestart writes activityStatus
    // itself.
    if (status == kClosedStatus) stateRestart();
    activityStatus = status;
    if (status == kRaceStatus) the<tournaments::WeekRaceManager>().startPlayNotice();
    dispatch(UPADTECHAMPIONSSTATUS);
}

void ZhengbaManager::openBoxSucess(const s2c::OPEN_BOX_SUCESS&) {
    hideLoading();
    // Boxes of the other tournaments have their own events and return before the counter below, so
    // boxes holds no openings of theirs.
    if (tempBoxIndex == kCrossBox) return dispatch(OPENBOXKUAFUSUCESS);
    if (tempBoxIndex == kTeamBoxA || tempBoxIndex == kTeamBoxB) return dispatch(OPENBOXKINGSUCESS);
    // Zero means that no box request is pending, so a stray reply counts nothing.
    if (tempBoxIndex == 0) return;
    // This count picks the next row in openTournamentBox, so it must rise before listeners redraw
    // on the event.
    ++boxes[tempBoxIndex];
    tempBoxIndex = 0;
    dispatch(OPENBOXSUCESS);
}

void ZhengbaManager::championsRank(const s2c::CHAMPIONS_RANK& message) {
    hideLoading();
    std::vector<ChampionsRankRow> rows;
    for (const auto& info : message.infos.value_or(std::vector<s2c::ChampionsRank>{}))
        rows.push_back({info.rank.value_or(0), info.name.value_or(""), info.score.value_or(0), info.power.value_or(0)});
    championsRankInfo = std::move(rows);
    // Kept as an optional, so a player without a rank stays distinct from one with a rank of 0.
    myRank = message.myRank;
    dispatch(CHAMPIONSRANK);
}

void ZhengbaManager::notJoin(const s2c::NOT_JOIN&) {
    // The loading veil is taken down first because gainRankInfo puts it up again for its own
    // request; those who have not joined get the rank list too.
    hideLoading();
    isJoin = false;
    gainRankInfo();
}

// --- the clock -------------------------------------------------------------------------------------------------

std::tuple<int, int, int> ZhengbaManager::getTime() const {
    // Parsed once, on the first call: "10:00:00" gives 10, 0 and 0. A part that is missing or no
    // number becomes 0.
    static const std::tuple<int, int, int> parsed = [] {
        const auto parts = data::split(kOpenTime, ":");
        const auto at = [&parts](std::size_t i) {
            return i < parts.size() ? static_cast<int>(data::toNumber(parts[i]).value_or(0)) : 0;
        };
        return std::tuple(at(0), at(1), at(2));
    }();
    return parsed;
}

std::pair<std::vector<int>, int> ZhengbaManager::getDate() const {
    static const std::vector<int> days = [] {
        std::vector<int> list;
        for (const auto& day : data::split(kOpenDays, ","))
            if (const auto n = data::toNumber(day)) list.push_back(static_cast<int>(*n));
        return list;
    }();
    return {days, static_cast<int>(days.size())};
}

bool ZhengbaManager::isDateOpen(const data::DateRecord& date) const {
    // The date record counts from Sunday as 1, the list from Monday as 1: 7 becomes 6 for
    // Saturday, and 1 would become 0 and is turned into 7 for Sunday.
    const int weekday = date.wday - 1 == 0 ? 7 : date.wday - 1;
    const auto [days, count] = getDate();
    return count == 0 || std::find(days.begin(), days.end(), weekday) != days.end();
}

// Keeps the day of t and replaces just its time of day, so the result is that same day's opening
// even when t lies after it. A closed day gives no value.
std::optional<double> ZhengbaManager::openingOn(double t) const {
    data::DateRecord date = data::GetCorrectDateRecord(t);
    if (!isDateOpen(date)) return std::nullopt;
    const auto [hour, minute, second] = getTime();
    date.hour = hour;
    date.min = minute;
    date.sec = second;
    return static_cast<double>(data::GetCorrectTime(date));
}

ChampionshipClock ZhengbaManager::getNowState() const { return getNowState(serverNow()); }

// State 2 is the wait and 3 the fight, each with the seconds left; outside them the default clock
// is returned. With an opening at 36000, a wait of 600 and a fight of 1200, t = 36100.4 gives
// state 2 with 500 left, t = 36600 gives state 3 with 1200 left, and t = 37800 gives the default.
ChampionshipClock ZhengbaManager::getNowState(double t) const {
    const auto open = openingOn(t);
    if (!open) return {};
    const double wait = data::ConstantData().getValue("Zhengba.Time.Wait");
    const double fight = data::ConstantData().getValue("Zhengba.Time.Fight");
    // Rounding up keeps the countdown at 1 or more for as long as its state lasts.
    const auto left = [t](double end) { return static_cast<int>(std::ceil(end - t)); };
    if (t <= *open) return {};
    if (t < *open + wait) return {2, left(*open + wait)};
    // The fight begins the moment the wait ends.
    if (t < *open + wait + fight) return {3, left(*open + wait + fight)};
    return {};
}

bool ZhengbaManager::isOpen() const { return isOpen(serverNow()); }

bool ZhengbaManager::isOpen(double t) const {
    const auto open = openingOn(t);
    if (!open) return false;
    const double end = *open + data::ConstantData().getValue("Zhengba.Time.Wait") +
                       data::ConstantData().getValue("Zhengba.Time.Fight");
    // Both ends count as open here, whereas getNowState returns its default clock at exactly the
    // opening and exactly the end.
    return t >= *open && t <= end;
}

}  // namespace nf::lineup
