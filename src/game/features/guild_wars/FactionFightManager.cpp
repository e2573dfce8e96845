/*
 * Keeps the client's copy of the guild war, and turns server answers into stored data, events and
 * screens. A request raises the loading mark and sends its message; the handler of the answer
 * stores the data, lowers the mark, and then dispatches an event, opens a screen or asks for the
 * battle lines again. The stage comes from the server, while countdowns and round positions are
 * worked out from the player's clock and the constant table, both in week seconds. The battle
 * lines and match records live in store_, which the live timeline reads together with the start
 * time set by setCurrFightStartTime.
 */
#include "game/features/guild_wars/FactionFightManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/MessageLists.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_wars/FactionFightMessage.h"
#include "game/features/guild_wars/FactionRecordNew.h"
#include "game/features/guild_wars/FightMainLayer.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "messages/guild_wars.h"

namespace nf::guild_wars {
namespace {

constexpr int kGuildBoomRanking = 12, kRankedGuilds = 16;

std::int64_t warConstant(std::string_view key) { return static_cast<std::int64_t>(data::ConstantData().getValue(key)); }

/// The text of an error code named in the catalogue; the name itself when the catalogue lacks it.
std::string namedErrorText(std::string_view name) {
    const auto code = data::errorCode(name);
    return code ? data::errorText(*code) : std::string(name);
}

// A missing round or index becomes 0, which lies outside the bracket: onWarInfos drops round 0,
// and the bracket screen gives index 0 no seat. The guild ids stay optional because that screen
// treats a missing id and an id of 0 differently.
WarInfo warInfoOf(const s2c::GuildWarInfo& w) {
    return {.round = w.round.value_or(0),
            .index = w.index.value_or(0),
            .atkGuildId = w.atkGuildId,
            .atkGuildName = w.atkGuildName.value_or(""),
            .atkBannerId = w.atkBannerId.value_or(""),
            .atkPeakAddition = w.atkPeakAddition.value_or(0),
            .defGuildId = w.defGuildId,
            .defGuildName = w.defGuildName.value_or(""),
            .defBannerId = w.defBannerId.value_or(""),
            .defPeakAddition = w.defPeakAddition.value_or(0),
            .winGuildId = w.winGuildId};
}

}  // namespace

// Handlers are tied to their messages here only by their parameter types, so a new answer needs
// both a handler and a line in this list.
FactionFightManager::FactionFightManager() {
    addProto(&FactionFightManager::onState);
    addProto(&FactionFightManager::onRank);
    addProto(&FactionFightManager::onWinner);
    addProto(&FactionFightManager::onGuildMemberReceive);
    addProto(&FactionFightManager::onApply);
    addProto(&FactionFightManager::onUnapply);
    addProto(&FactionFightManager::onElite);
    addProto(&FactionFightManager::onWarInfos);
    addProto(&FactionFightManager::onReplayInfos);
    restart();
}

// joinLine_, replayRound_ and roundStart_ also keep their values.
void FactionFightManager::restart() {
    boomList_.clear();
    myBoom_ = {};
    winner_ = {};
    store_.clear();
}

void FactionFightManager::setActivityState(int state) {
    // Stored before the event goes out, because listeners such as the bracket screen call
    // openCurrLayer, which picks the next screen from this value.
    activityState_ = state;
    dispatch(activityStateChange);
}

// --- the week clock ------------------------------------------------------------------------------------------------

std::int64_t FactionFightManager::nowWeekSecond() const {
    return data::weekSecond(std::floor(the<model::MainPlayer>().getNowtime()));
}
std::int64_t FactionFightManager::qualifierStart() const { return warConstant("Gangwar.Qualifier.Start"); }
std::int64_t FactionFightManager::qualifierOver() const { return warConstant("Gangwar.Qualifier.Over"); }
// The boundaries form a chain, each constant being a length added to the one before. With a
// qualifier end of 100000, a sign-up length of 7200 and a gap of 600, sign-up closes at 107200 and
// the war starts at 107800; moving the qualifier end moves both.
std::int64_t FactionFightManager::signUpClose() const { return qualifierOver() + warConstant("Gangwar.Signup.Over"); }
std::int64_t FactionFightManager::warStart() const { return signUpClose() + warConstant("Gangwar.Warstart.Over"); }

std::string FactionFightManager::getTimeString(std::int64_t seconds) {
    // Negative input counts as 0. For example, 93784 seconds split into 1 day, 2 hours, 3 minutes
    // and 4 seconds.
    const std::int64_t s = std::max<std::int64_t>(0, seconds);
    const std::int64_t days = s / 86400, hours = s % 86400 / 3600, minutes = s % 3600 / 60;
    return data::stringUtils::format(data::text("common_time_7_ex"), days, hours, minutes, s % 60).value_or("");
}

// Answers for the state passed in, not the current one. ActivityState_2 counts to the war's start
// rather than to the sign-up close, so its countdown goes on after joining has ended. Past the
// boundary the result stays 0.
int FactionFightManager::getCutDownTimeByState(int state) const {
    const std::int64_t now = nowWeekSecond();
    if (state == ActivityState_1) return static_cast<int>(std::max<std::int64_t>(0, qualifierOver() - now));
    if (state == ActivityState_2) return static_cast<int>(std::max<std::int64_t>(0, warStart() - now));
    return kNoCountdown;
}

std::optional<int> FactionFightManager::getFightTime() const {
    // Before the first state message activityState_ is empty, which also differs from
    // ActivityState_3 and gives no time.
    if (activityState_ != ActivityState_3) return std::nullopt;
    return static_cast<int>(std::max<std::int64_t>(0, nowWeekSecond() - warStart()));
}

FightRound FactionFightManager::getFightRound() const {
    const auto t = getFightTime();
    const auto roundLength = static_cast<int>(warConstant("Gangwar.Team.Time"));
    // Also guards the division below. The default result says five rounds completed and all over,
    // so callers outside the match stage get a finished bracket unless they check the stage first.
    if (!t || roundLength <= 0) return {};
    // With rounds of 600 seconds and 1500 elapsed, 2 rounds are completed and the third ends in 3
    // * 600 - 1500 = 300 seconds. From 2400 on, completed is 4 or more and the bracket is over.
    const int completed = *t / roundLength;
    return {completed, (completed + 1) * roundLength - *t, completed > kRounds - 1};
}

// Has no upper bound: it stays true from the qualifier's start to the end of the week.
bool FactionFightManager::checkInReadyTime() const { return nowWeekSecond() >= qualifierStart(); }
// The closing second itself is already outside the window. This reads only the clock, not the
// server's stage.
bool FactionFightManager::CheckInSignUpTime() const { return nowWeekSecond() < signUpClose(); }

// --- entry ---------------------------------------------------------------------------------------------------------

void FactionFightManager::openCurrLayer() {
    if (!the<guild::FactionManager>().isJoinFaction()) {
        toastMessage(data::text("FactionFightManager_join_before"));
        return;
    }
    switch (activityState_.value_or(ActivityState_0)) {
        case ActivityState_1:
            return openMainLayer(1);
        case ActivityState_2:
            return openMainLayer(2);
        // The match stage needs fresh bracket data, so nothing opens yet; onWarInfos adds the
        // screen when the answer arrives.
        case ActivityState_3:
            return requestWarInfos();
        case ActivityState_4:
            return openMainLayer(3);
        default:
            toastMessage(data::text("FactionFightManager_not_in_avtivity"));
    }
}

void FactionFightManager::openMainLayer(int panel) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<FightMainLayer>(kFightMainPath, LayerMode::BlockAndGray, LayerTween::None);
    // The panel is chosen before show(), so the screen appears on the right one.
    screen.switchShowLayer(panel);
    alerts.show();
}

// The old screen closes before the new one is known. In the match stage the replacement waits for
// the server's answer, and a player without a guild is left with only the toast.
void FactionFightManager::switchToFightOrMainLayer(BaseLayer& layer) {
    the<AlertManager>().closeAllToLayer(layer);
    openCurrLayer();
}

void FactionFightManager::showRuleLayer() { the<connection::CommonManager>().showRuleLyaer("bangpaizhan"); }

void FactionFightManager::showAwardLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kRewardPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void FactionFightManager::showRankingLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kRankingPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

// --- ranking and winner --------------------------------------------------------------------------------------------

void FactionFightManager::requestUpdateRank() {
    showLoading();
    send(c2s::QUERY_RANKING_BASE_INFO{kGuildBoomRanking, 0, kRankedGuilds, 0, 0, 0});
}

void FactionFightManager::onRank(const s2c::RANK_LIST_GUILD_INC_BOOM& message) {
    // The entries keep the server's order; nothing is sorted here.
    std::vector<GuildBoomEntry> list;
    for (const auto& e : listOf(message.infos))
        list.push_back({e.name.value_or(""), e.incBoom.value_or(0), e.guildId.value_or(0)});
    boomList_ = std::move(list);
    myBoom_ = {message.myGuildRank.value_or(0), message.incBoom.value_or(0)};
    dispatch(updateRankSuccess);
    hideLoading();
}

void FactionFightManager::requestWinnerResult() {
    showLoading();
    send(c2s::QUERY_GUILD_BATTLE_LAST_WINER{});
}

void FactionFightManager::onWinner(const s2c::GUILD_BATTLE_LAST_WINER_INFO& message) {
    // Filled from scratch, so a field missing in this answer falls back to its default instead of
    // keeping the last winner's value.
    WinnerInfo w;
    w.maxGuildLevel = message.maxGuildLevel.value_or(0);
    w.guildSize = message.guildSize.value_or(0);
    w.openTime = message.openTime.value_or(0);
    w.guildId = message.guildId.value_or(0);
    w.guildName = message.guildName.value_or("");
    w.bannerId = message.bannerId.value_or("1_1_1_1");
    w.professions = listOf(message.professions);
    if (message.names) w.names = data::splitAll(*message.names, ",");
    // A figure without a suit number still adds an empty entry, which keeps positions in suitNums
    // equal to positions in the message.
    for (const auto& figure : listOf(message.info)) w.suitNums.push_back(figure.suitNum);
    w.myRank = message.myRank.value_or(0);
    winner_ = std::move(w);
    dispatch(winnerInfoUpdate);
    hideLoading();
}

// --- battle lines --------------------------------------------------------------------------------------------------

void FactionFightManager::requestGuildMember() {
    showLoading();
    send(c2s::QUERY_GUILD_BATTLE_MEMBER_INFO{});
}

// Joining, leaving and naming an elite all end here too, since their handlers ask for the member
// info again.
void FactionFightManager::onGuildMemberReceive(const s2c::GUILD_BATTLE_MEMBER_INFO& message) {
    store_.storeLines(listOf(message.infos));
    dispatch(guildMemberUpdate);
    hideLoading();
}

// Takes the line counted from 1. A line the store has no members for counts as not full, which
// leaves the decision to the server.
bool FactionFightManager::lineFull(int line) const {
    const auto* members = store_.getMemberDataByIndex(line);
    return members && members->size() >= std::size_t(kLineCapacity);
}

void FactionFightManager::requestSignUp(int k) {
    if (k < 0 || k >= kLineCount) return;
    joinLine_ = k + 1;
    if (!CheckInSignUpTime()) {
        toastMessage(namedErrorText("Guild_War_War_star"));
        return;
    }
    // Judged on the member info last received, so the server can still refuse a line that filled
    // up since.
    if (lineFull(joinLine_)) {
        toastMessage(namedErrorText("Guild_War_No_Position"));
        return;
    }
    showLoading();
    send(c2s::APPLY_GUILD_BATTLE{k});
}

// The handler reads only a success flag, so the reason for a refusal is worked out here: first the
// closed window, then a full line. If neither holds, no toast appears. A missing flag counts as a
// refusal.
void FactionFightManager::onApply(const s2c::APPLY_SUCESS& message) {
    if (!message.sucess.value_or(false)) {
        if (!CheckInSignUpTime())
            toastMessage(namedErrorText("Guild_War_War_star"));
        else if (joinLine_ >= 1 && lineFull(joinLine_))
            toastMessage(namedErrorText("Guild_War_No_Position"));
    }
    // Lowered first, because requestGuildMember raises the loading mark again for its own answer.
    // The lines are reloaded after a refusal too, which refreshes an outdated member count.
    hideLoading();
    requestGuildMember();
}

void FactionFightManager::requestUpdateApply(const std::array<std::vector<std::int64_t>, kLineCount>& lines) {
    showLoading();
    std::vector<c2s::ApplyTeam> teams;
    // A line without members still sends its empty team, so a team's position in the message tells
    // its line.
    for (const auto& ids : lines) teams.push_back({ids, 0});
    send(c2s::UPDATE_APPLY{teams});
}

void FactionFightManager::requestCancelSignUp() {
    if (!CheckInSignUpTime()) {
        toastMessage(namedErrorText("Guild_War_War_star"));
        return;
    }
    showLoading();
    send(c2s::UNAPPLY_GUILD_BATTLE{});
}

void FactionFightManager::onUnapply(const s2c::UNAPPLY_SUCESS&) {
    hideLoading();
    requestGuildMember();
}

void FactionFightManager::requestUpdateLeader(int k, std::int64_t playerId) {
    if (!CheckInSignUpTime()) {
        toastMessage(namedErrorText("Guild_War_War_star"));
        return;
    }
    showLoading();
    send(c2s::UPDATE_ELITE_GUILD_BATTLE{k, playerId});
}

void FactionFightManager::onElite(const s2c::UPDATE_ELITE_SUCESS& message) {
    // Within the window a refusal is put down to the elite choice, outside it to the war having
    // closed sign-up.
    if (!message.sucess.value_or(false))
        toastMessage(namedErrorText(CheckInSignUpTime() ? "Guild_War_No_Elite" : "Guild_War_War_star"));
    hideLoading();
    requestGuildMember();
}

// --- the bracket and its matches -----------------------------------------------------------------------------------

void FactionFightManager::requestWarInfos() {
    showLoading();
    send(c2s::QUERY_GUILD_BATTLE_WAR_INFOS{});
}

void FactionFightManager::onWarInfos(const s2c::GUILD_BATTLE_WAR_INFOS& message) {
    hideLoading();
    // An empty answer opens no screen and leaves the earlier warInfos_ in place.
    if (!message.infos || message.infos->empty()) {
        toastMessage(data::text("Guild_War_No_Videotape"));
        return;
    }
    WarRounds rounds;
    for (const auto& w : *message.infos) {
        const int round = w.round.value_or(0);
        // Round 3 goes to rounds[2]. Matches keep the server's order within a round, and that
        // order matters: the bracket screen sends a match's place in this list back to ask for its
        // records.
        if (round >= 1 && round <= kRounds) rounds[std::size_t(round - 1)].push_back(warInfoOf(w));
    }
    // Must be stored before initData runs, since the screen copies its matches from here.
    warInfos_ = std::move(rounds);
    auto& alerts = the<AlertManager>();
    auto& bracket =
        alerts.addLayerByFile<FactionFightMessage>(kMessagePath, LayerMode::BlockAndGray, LayerTween::Tween1);
    bracket.initData();
    alerts.show();
}

void FactionFightManager::requireRePlayeInfos(int round, int position) {
    showLoading();
    // Kept because onReplayInfos takes the round for the record screen from here, not from the
    // answer.
    replayRound_ = round;
    send(c2s::QUERY_GUILD_BATTLE_REPLAY_INFOS{round, position});
}

void FactionFightManager::onReplayInfos(const s2c::GUILD_BATTLE_REPLAY_INFOS& message) {
    // Stored before the record screen is added, and also when no round was requested and no screen
    // follows.
    store_.resetFightRecordInfo(listOf(message.atkGuildTeamInfos), listOf(message.replays));
    hideLoading();
    if (replayRound_ == 0) return;
    auto& alerts = the<AlertManager>();
    auto& record = alerts.addLayerByFile<FactionRecordNew>(kRecordPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    record.setFightRound(replayRound_);
    alerts.show();
}

// --- the live timeline ---------------------------------------------------------------------------------------------

void FactionFightManager::setCurrFightStartTime(int round) { roundStart_ = warStart() + (round - 1) * kRoundSeconds; }

std::pair<int, int> FactionFightManager::getCurrScene(std::int64_t weekSecond) const {
    // At least 1, so a missing or zero constant can't cause a division by zero.
    const std::int64_t fight = std::max<std::int64_t>(1, warConstant("Gangwar.Personal.Time"));
    // Relies on setCurrFightStartTime having been called for the round on show. With fights of 300
    // seconds, 650 elapsed gives fight 3 with 250 seconds left; 50 seconds before the round gives
    // fight 0 with 50 left.
    const std::int64_t elapsed = weekSecond - roundStart_;
    // Floored division and a non-negative remainder, before the round as well.
    const std::int64_t q = elapsed >= 0 ? elapsed / fight : -((-elapsed + fight - 1) / fight);
    const std::int64_t rest = elapsed - q * fight;
    return {static_cast<int>(q + 1), static_cast<int>(fight - rest)};
}

// The clock's fight number counts only in the match stage. During sign-up it is replaced by 0, the
// number before the first fight, and in other stages, or before any state message, by one that
// stands for everything having ended.
LineProgress FactionFightManager::getStateByTeamIndex(int line) const {
    auto [n, left] = getCurrScene(nowWeekSecond());
    constexpr int kEverythingEnded = 11000;
    if (activityState_ == ActivityState_2)
        n = 0;
    else if (activityState_ != ActivityState_3)
        n = kEverythingEnded;
    return store_.lineAt(line, n, left);
}

void FactionFightManager::onState(const s2c::GUILD_BATTLE_STATE& message) {
    // A message without a state counts as ActivityState_0, for which openCurrLayer shows only a
    // toast.
    setActivityState(message.state.value_or(ActivityState_0));
}

}  // namespace nf::guild_wars
