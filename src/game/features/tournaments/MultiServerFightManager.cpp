/*
 * Runs the client side of the champions tournament: it follows the stage the server announces,
 * asks for that stage's data and opens the matching screen when the answer comes. Requests leave a
 * note in a member (the stage, round, event or flag), because the answer does not say what it was
 * wanted for, and the message handler reads that note to choose between opening a screen and
 * telling listeners. A timetable of seconds within the week decides between neighbouring screens
 * inside one stage. The same object holds the matches, bets and news feeds that the screens read.
 */
#include "game/features/tournaments/MultiServerFightManager.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/KuaFuRecordLayer.h"
#include "game/model/MainPlayer.h"

namespace nf::tournaments {

namespace {
constexpr int kGames = 3;
constexpr std::string_view kRewardPath = "logic.multiServerFight.KuaFuRewardLayer";

// Bit 0 stands for game 1: a mask of 5 (binary 101) means games 1 and 3 were won. An absent mask
// counts as no win.
bool wonGame(const std::optional<int>& mask, int game) { return (mask.value_or(0) >> (game - 1) & 1) != 0; }

std::int64_t constant(std::string_view key) { return static_cast<std::int64_t>(data::ConstantData().getValue(key)); }
std::int64_t stateConstant(int n) { return constant("MultiServerFightManager.ActivityState_" + std::to_string(n)); }

double serverTime() {
    auto* player = Game::current().find<model::MainPlayer>();
    // Without a player the clock reads 0, so the time functions still give an answer.
    return player ? player->getNowtime() : 0;
}
}  // namespace

// Splits each match into its decided games and keeps those before the given point. For round 2,
// game 2 that is each decided game of round 1 and game 1 of round 2; later rounds are skipped
// whole.
std::vector<ChampionsGame> recordListOf(const std::vector<ChampionsWarInfo>& infos, int round, int game) {
    std::vector<ChampionsGame> out;
    for (const auto& w : infos) {
        const int r = w.round.value_or(0);
        if (r > round) continue;
        for (int g = 1; g <= kGames; ++g) {
            const bool atk = wonGame(w.atkWinRound, g), def = wonGame(w.defWinRound, g);
            // Equal bits mean that the game has no single winner, most simply when neither side
            // has won it yet.
            if (atk == def || (r == round && g >= game)) continue;
            ChampionsGame kept{.war = w};
            // The winner of this one game is written into the copy, so the match in the caller's
            // list keeps its own value.
            kept.war.winPlayerId = atk ? w.atkPlayerId.value_or(0) : w.defPlayerId.value_or(0);
            const auto* replays = w.replayId ? &*w.replayId : nullptr;
            // Replays are listed by game, the first at index 0. A list that is absent or too short
            // gives replay id 0.
            kept.replayId = replays && std::size_t(g) <= replays->size() ? (*replays)[std::size_t(g - 1)] : 0;
            kept.forshowIndex = g;
            // Orders by game first and match second: game 1 of match 4 is 104 and comes before
            // game 2 of match 3 with 203. This holds while match indexes stay below 100.
            kept.forSortIndex = g * 100 + w.index.value_or(0);
            out.push_back(std::move(kept));
        }
    }
    // Oldest first by round and then by key; KuaFuRecordLayer reads the result from its end.
    std::ranges::stable_sort(out, [](const ChampionsGame& a, const ChampionsGame& b) {
        const int ra = a.war.round.value_or(0), rb = b.war.round.value_or(0);
        return ra != rb ? ra < rb : a.forSortIndex < b.forSortIndex;
    });
    return out;
}

// Games start H apart from F, and each begins with a lead time T, which is status 1; the rest is
// status 2. With F 1000, H 3600 and T 600, the time 4700 falls in game 2, before 5200, so the
// result is game 2, status 1, with 8200 as the game's end and 5200 as the lead time's end. A time
// before F counts as game 1, status 1.
RoundStatus roundAndStatus(std::int64_t F, std::int64_t now, std::int64_t H, std::int64_t T) {
    int game = 1;
    int status = 1;
    bool found = false;
    for (int g = 1; g <= kGames; ++g)
        if (now < F + g * H) {
            game = g;
            status = now < F + (g - 1) * H + T ? 1 : 2;
            found = true;
            break;
        }
    // Past the last game the answer is game 1 and status 1 again, and both returned times then lie
    // in the past.
    if (!found) game = 1, status = 1;
    return {game, status, F + game * H, F + (game - 1) * H + T};
}

MultiServerFightManager::MultiServerFightManager() {
    addProto(&MultiServerFightManager::onState);
    addProto(&MultiServerFightManager::onQualification);
    addProto(&MultiServerFightManager::onScoreRank);
    addProto(&MultiServerFightManager::onChampionsInfos);
    addProto(&MultiServerFightManager::onBought);
    addProto(&MultiServerFightManager::onPrevious);
    addProto(&MultiServerFightManager::onWarInfos);
    addProto(&MultiServerFightManager::onBetWinCount);
    addProto(&MultiServerFightManager::onBetRate);
    addProto(&MultiServerFightManager::onBet);
    addProto(&MultiServerFightManager::onGrand);
    // The members get their starting values from the same function that clears them later, so a
    // new field needs its reset only there.
    restart();
}

void MultiServerFightManager::restart() {
    activityState_ = 0;
    lastActivityState_.reset();
    personGrandList_.clear();
    publicGrandList_.clear();
    qualificationInfos_.reset();
    scoreRankInfos_.reset();
    crossChampionsInfos_.reset();
    championInfosWarData_.clear();
    // Reads the constants again, so the timetable is always filled before a stage is handled.
    readTimetable();
    boxes = 0;
    betWinCount = 0;
    // The previous result and the pending slots stay.
}

// Slots 1 and 2 take constants 1 to 8, and slots 5 to 8 take three constants per knock-out round,
// from 10 on. Round 3, for example, fills slot 7 from constants 16, 17 and 18. Slots 3 and 4 stay
// at their defaults, as getFightTimeByState never reads them; constant 9 is kept apart as the
// switch time.
void MultiServerFightManager::readTimetable() {
    timeDataManager_ = {};
    timeDataManager_[1] = StageTimes{stateConstant(1), stateConstant(2), stateConstant(3), stateConstant(4), 0};
    timeDataManager_[2] = StageTimes{stateConstant(5), stateConstant(6), stateConstant(7), stateConstant(8), 0};
    for (int round = 1; round <= 4; ++round) {
        const int first = 10 + (round - 1) * 3;
        timeDataManager_[std::size_t(round + 4)] =
            StageTimes{0, stateConstant(first), stateConstant(first + 1), 0, stateConstant(first + 2)};
    }
    switchLayerTime_ = stateConstant(9);
}

// --- stages and the clock ----------------------------------------------------------------------------------------

std::int64_t MultiServerFightManager::getCurrSecond() const { return data::weekSecond(std::floor(serverTime())); }

std::optional<StageTimes> MultiServerFightManager::getFightTimeByState(int stage) const {
    // Stages 1 and 2 share slot 1, stages 3 and 4 share slot 2, and from 5 on the stage is its own
    // slot. Stage 4 therefore gives slot 2, while a stage outside the table gives none.
    const int record = stage == 1 || stage == 2 ? 1 : (stage == 3 || stage == 4 ? 2 : stage);
    if (record < 1 || record >= int(timeDataManager_.size())) return std::nullopt;
    return timeDataManager_[std::size_t(record)];
}

bool MultiServerFightManager::stageScreenOpen() const {
    auto* alerts = Game::current().find<AlertManager>();
    if (!alerts) return false;
    return std::ranges::any_of(layerBuffer, [alerts](std::string_view path) { return alerts->getLayerByName(path); });
}

// Each path is looked up at its turn and not beforehand, because closing down to one layer may
// already have removed another of the list.
void MultiServerFightManager::clossAllLayer() {
    auto* alerts = Game::current().find<AlertManager>();
    if (!alerts) return;
    for (const std::string_view path : layerBuffer)
        if (BaseLayer* layer = alerts->getLayerByName(path)) alerts->closeAllToLayer(*layer);
}

// The other stage screens are closed first, so at most one stage is on view. The fill runs before
// show, so the screen has its data when it appears; a layer that is not a stage screen is shown
// without being filled.
void MultiServerFightManager::openStage(std::string_view path, const std::function<void(ChampionsStageScreen&)>& fill) {
    clossAllLayer();
    auto* alerts = Game::current().find<AlertManager>();
    if (!alerts) return;
    BaseLayer& layer = alerts->addLayerByFile(path);
    if (auto* screen = dynamic_cast<ChampionsStageScreen*>(&layer)) fill(*screen);
    alerts->show();
}

void MultiServerFightManager::openBracket(int round) {
    // Round 1 has a screen of its own; later rounds share one and learn their number through
    // setData.
    openStage(round == 1 ? kFirstRoundPath : kSecondRoundPath,
              [round](ChampionsStageScreen& screen) { screen.setData(round); });
}

// Opens nothing itself except the notice for an unknown stage. Each case sends a request, and the
// screen opens when its answer arrives.
void MultiServerFightManager::openCurrLayer() {
    const int s = activityState_;
    const std::int64_t now = getCurrSecond();
    const auto timeOf = [this](int record) { return getFightTimeByState(record).value_or(StageTimes{}); };
    switch (s) {
        case 1:
            return requestQualificationInfos();
        case 2:
        case 4:
            return requestCrossChampionsInfos(s);
        case 3:
            return requestScoreRankInfos(3);
        case 5:
            // Within stage 5 the score ranking stays on view until the switch time, after which
            // the first bracket takes its place.
            if (now >= switchLayerTime_) return requestCrossChampionInfosWar(1);
            return requestScoreRankInfos(5);
        case 6:
        case 7:
        case 8: {
            // Stages 6, 7 and 8 stand for rounds 1, 2 and 3. Once the next fight's time in the
            // slot before has come, the following round is shown: stage 7 gives round 2 before
            // slot 6's time and round 3 from then on.
            const int r = s - 5;
            return requestCrossChampionInfosWar(now >= timeOf(s - 1).nextFightTime ? r + 1 : r);
        }
        case 9: {
            // Before any previous result has arrived its age counts as 0: the final's bracket until its end.
            std::int64_t age = 0;
            if (previousCrossInfo_)
                age = static_cast<std::int64_t>(std::floor(serverTime())) -
                      previousCrossInfo_->lastOpenTime.value_or(0) / 1000;
            // Either condition ends the final's bracket: its time has passed in this week, or the
            // last result is old enough. The second matters because the first clock starts again
            // each week.
            if (now >= timeOf(8).nextFightTime || age >= kResultAge) return requestPreviousCrossInfo(true);
            return requestCrossChampionInfosWar(4);
        }
        default:
            toastMessage(data::text("FactionFightManager_not_in_avtivity"));
    }
}

void MultiServerFightManager::openRuleLayer() { the<connection::CommonManager>().showRuleLyaer("kuafuwulindahui"); }

void MultiServerFightManager::openRewardLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kRewardPath);
    alerts.show();
}

void MultiServerFightManager::btnAtkClick() {
    the<lineup::ZhengbaManager>().openArmyLayer(data::StrategyType_CHAMPIONS_ATK, true);
}

void MultiServerFightManager::btnDefClick() {
    the<lineup::ZhengbaManager>().openArmyLayer(data::StrategyType_CHAMPIONS_DEF, false);
}

// --- stage records -----------------------------------------------------------------------------------------------

void MultiServerFightManager::requestQualificationInfos(bool switchFlag, bool refreshFlag) {
    // Both flags are kept for onQualification, where a refresh outranks a switch. They are
    // overwritten on each call, so nothing is left over from an earlier request.
    qualificationSwitch_ = switchFlag;
    qualificationRefresh_ = refreshFlag;
    showLoading();
    send(c2s::QUERY_QUALIFICATION_INFOS{});
}

void MultiServerFightManager::requestBuyQualification() {
    showLoading();
    send(c2s::APPLY_CROSS_CHAMPIONS{});
}

void MultiServerFightManager::requestScoreRankInfos(int stage) {
    // The request carries no stage, so it is kept here for onScoreRank to pass to the screen.
    scoreRankStage_ = stage;
    showLoading();
    send(c2s::QUERY_SCORE_RANK_INFOS{});
}

void MultiServerFightManager::requestCrossChampionsInfos(int stage, std::optional<Event<>> event) {
    championsStage_ = stage;
    // With an event the answer only notifies the listeners; without one it opens the score screen.
    // A plain call also clears an event still waiting.
    championsEvent_ = event;
    showLoading();
    send(c2s::QUERY_CROSS_CHAMPIONS_INFOS{});
}

void MultiServerFightManager::requestPreviousCrossInfo(bool show) {
    // False means a quiet fetch, which updates the stored result and sends an event but opens no
    // screen.
    previousShow_ = show;
    showLoading();
    send(c2s::GAIN_PREVIOUS_CROSS_INFO{});
}

s2c::QUALIFICATION_INFOS MultiServerFightManager::getQualificationInfos() const {
    // Before an answer has come the caller gets an empty record and needs no check. The same goes
    // for the two getters below.
    return qualificationInfos_.value_or(s2c::QUALIFICATION_INFOS{});
}
s2c::SCORE_RANK_INFOS MultiServerFightManager::getScoreRankInfos() const {
    return scoreRankInfos_.value_or(s2c::SCORE_RANK_INFOS{});
}
s2c::CROSS_CHAMPIONS_INFOS MultiServerFightManager::getRankInfosForChampions() const {
    return crossChampionsInfos_.value_or(s2c::CROSS_CHAMPIONS_INFOS{});
}

void MultiServerFightManager::onQualification(const s2c::QUALIFICATION_INFOS& message) {
    // Stored before any branch, since both the listeners and the new screens may read it through
    // the getter.
    qualificationInfos_ = message;
    syncChampionsDefence(message.defFromation);
    hideLoading();
    if (qualificationRefresh_) {
        // Cleared before the event goes out, so a listener that asks for another refresh does not
        // have its flag wiped afterwards.
        qualificationRefresh_ = false;
        return dispatch(qualificationInfoBrush);
    }
    if (qualificationSwitch_) {
        qualificationSwitch_ = false;
        const int stage = activityState_;
        return openStage(kScoreFightPath, [stage](ChampionsStageScreen& screen) { screen.setData(stage); });
    }
    openStage(kFightMainPath, [](ChampionsStageScreen& screen) { screen.setData(1); });
}

void MultiServerFightManager::onScoreRank(const s2c::SCORE_RANK_INFOS& message) {
    scoreRankInfos_ = message;
    hideLoading();
    syncChampionsDefence(message.defFromation);
    const int stage = scoreRankStage_;
    openStage(kFightMainPath, [stage](ChampionsStageScreen& screen) { screen.setData(stage); });
}

void MultiServerFightManager::onChampionsInfos(const s2c::CROSS_CHAMPIONS_INFOS& message) {
    crossChampionsInfos_ = message;
    syncChampionsDefence(message.defFromation);
    hideLoading();
    if (championsEvent_) {
        // The event is copied and the slot emptied before dispatching, which leaves a listener
        // free to start a new request with an event of its own.
        const Event<> event = *championsEvent_;
        championsEvent_.reset();
        return dispatch(event);
    }
    const int stage = championsStage_;
    openStage(kScoreFightPath, [stage](ChampionsStageScreen& screen) { screen.setData(stage); });
}

void MultiServerFightManager::onBought(const s2c::APPLY_CROSS_CHAMPIONS_SUCESS&) {
    hideLoading();
    dispatch(buyQualification);
}

void MultiServerFightManager::onPrevious(const s2c::PREVIOUS_CROSS_INFO_RESP& message) {
    hideLoading();
    previousCrossInfo_ = message;
    // An answer that was not asked for show leaves the current screens alone. The result is
    // already stored, so listeners can read it at once.
    if (!previousShow_) return dispatch(updatePreviousCrossInfo);
    previousShow_ = false;
    openStage(kResultPath, [record = message](ChampionsStageScreen& screen) { screen.setInfo(record); });
}

// The first announcement is always handled. With the announcements 5, 5, 6, 6, 6 the first 5 is
// handled and the second is not; the first 6 is the change, the second still differs from the
// remembered 5 and is handled again, and the third is only a repeat.
void MultiServerFightManager::onState(const s2c::CURRENT_STATE& message) {
    const int stage = message.state.value_or(0);
    if (!lastActivityState_) {
        activityState_ = stage;
    } else if (stage == *lastActivityState_) {
        if (stage == ActivityState_2 || stage == ActivityState_4) dispatch(getGrandUpdate);
        return;
    }
    // A change: the stage before it is remembered, so the next announcement of the same stage counts once more.
    lastActivityState_ = activityState_;
    activityState_ = stage;
    // A player on a stage screen is taken to the new stage's one. Otherwise nothing pops up: the
    // previous result is fetched quietly and the listeners hear of the change.
    if (stageScreenOpen()) return openCurrLayer();
    requestPreviousCrossInfo(false);
    dispatch(updateActivityState);
}

// --- the knock-out -----------------------------------------------------------------------------------------------

RoundStatus MultiServerFightManager::getRoundAndStatus(std::int64_t fightStart, std::int64_t now) const {
    return roundAndStatus(fightStart, now, constant("MultiServerFightManager.Onehours"),
                          constant("MultiServerFightManager.Tenminutes"));
}

void MultiServerFightManager::switchFightLayer(std::optional<int> shownRound) {
    const int s = activityState_;
    if (s < ActivityState_6 || s > ActivityState_8) return;
    const auto times = getFightTimeByState(s - 1).value_or(StageTimes{});
    // The same reckoning as in openCurrLayer: stage 7 is round 2, or 3 once slot 6's next fight is
    // due. The bracket opens from the matches already held, without a new request.
    const int round = s - 5 + (getCurrSecond() >= times.nextFightTime ? 1 : 0);
    // The bracket already shows the round due (a clock behind the stage): nothing new to open.
    if (shownRound == round) return;
    openBracket(round);
}

void MultiServerFightManager::requestCrossChampionInfosWar(int round) {
    // The query asks for the matches of all rounds alike and names none, so the round to show is
    // kept for onWarInfos.
    dispatchFightWarRound_ = round;
    showLoading();
    send(c2s::QUERY_CROSS_CHAMPIONS_WAR_INFOS{});
}

std::vector<ChampionsWarInfo> MultiServerFightManager::getFightDataByRound(int round) const {
    std::vector<ChampionsWarInfo> out;
    for (const auto& w : championInfosWarData_)
        if (w.round.value_or(0) == round) out.push_back(w);
    // The screens get the matches by index, whatever order the server sent; an absent index counts
    // as 0.
    std::ranges::stable_sort(out,
                             [](const auto& a, const auto& b) { return a.index.value_or(0) < b.index.value_or(0); });
    return out;
}

void MultiServerFightManager::openReportLayer(int round, int game) {
    auto& alerts = the<AlertManager>();
    // Over a veil: the bracket beneath is dimmed and takes no tap beside the list.
    alerts.addLayerByFile<KuaFuRecordLayer>(KuaFuRecordLayer::kPath, LayerMode::BlockAndGray).setData(round, game);
    alerts.show();
}

void MultiServerFightManager::onWarInfos(const s2c::CROSS_CHAMPIONS_WAR_INFOS& message) {
    // Replaces the whole list; an answer without matches empties it, and the bracket still opens.
    championInfosWarData_ = message.infos.value_or(std::vector<ChampionsWarInfo>{});
    // Ends the wait for this answer before requestBetRate begins its own, so the two are not mixed
    // up.
    hideLoading();
    const int round = dispatchFightWarRound_.value_or(1);
    if (!championInfosWarData_.empty() && championInfosWarData_.front().round)
        requestBetRate(*championInfosWarData_.front().round);
    openBracket(round);
}

void MultiServerFightManager::onBtnReportClick(std::int64_t replayId) {
    showLoading();
    send(c2s::WATCH_CROSS_SERVER_BATTLE_REPLAY{replayId});
}

void MultiServerFightManager::requestBetRate(int round) {
    showLoading();
    // What goes out is the request for the win count, answered in onBetWinCount; the odds of a
    // single player are asked for in BetRateInfo and arrive in onBetRate.
    send(c2s::REQUEST_BET_WIN_COUNT{round});
}

void MultiServerFightManager::BetRateInfo(int round, int index, std::int64_t playerId) {
    showLoading();
    send(c2s::REQUEST_CROSS_BET_RADIO_INFO{round, index, playerId});
}

void MultiServerFightManager::requestCrossBet(int round, int index, int coin, std::int64_t playerId) {
    // Kept because the success message is read for no details: onBet takes the round, match,
    // player and coin from here. A second bet before the answer would overwrite the first.
    crossBetMsg_ = c2s::CROSS_CHAMPIONS_BET{round, index, coin, playerId};
    if (auto* alerts = Game::current().find<AlertManager>()) alerts->close();
    showLoading();
    send(*crossBetMsg_);
}

void MultiServerFightManager::openBox(int kind) {
    bool sent = false;
    // The callback writes to the local sent through a reference, so it has to run before
    // openTournamentBox returns. If it is never called, sent stays false and nothing more is
    // requested.
    the<lineup::ZhengbaManager>().openTournamentBox(
        kind, boxes.value_or(0),
        [this, kind, &sent](int value) {
            // Only the bet box has a threshold here: with 4 wins a box at 5 is refused and one at
            // 4 passes. Other kinds always pass.
            sent = kind != kBetBox || betWinCount.value_or(0) >= value;
            return sent;
        },
        "ZhengbaManager_YazhuWin");
    if (!sent) return;
    // With no match held, the round of the stage, or the first.
    const int round = !championInfosWarData_.empty() && championInfosWarData_.front().round
                          ? *championInfosWarData_.front().round
                          : dispatchFightWarRound_.value_or(1);
    // Asks for the counts again, so that the opened box shows up in boxes through onBetWinCount.
    requestBetRate(round);
}

void MultiServerFightManager::onBetWinCount(const s2c::REPONSE_BET_WIN_COUNT& message) {
    hideLoading();
    // The server's values replace the local ones outright, and they are stored before the event so
    // that listeners read the new numbers.
    boxes = message.boxes;
    betWinCount = message.winCount;
    dispatch(REPONSEBetWinCount);
}

void MultiServerFightManager::onBetRate(const s2c::REPONSE_CROSS_BET_RADIO_INFO& message) {
    hideLoading();
    dispatch(BETRATE, message);
}

void MultiServerFightManager::onBet(const s2c::CROSS_CHAMPIONS_BET_SUCESS&) {
    hideLoading();
    // Writes the accepted bet into the held match, so the bracket can show it without another
    // query. Round and index together pick the match; if none fits, the data stays as it is and
    // the event still goes out.
    if (crossBetMsg_)
        for (auto& w : championInfosWarData_)
            if (w.round == crossBetMsg_->round && w.index == crossBetMsg_->index) {
                w.betPlayerId = crossBetMsg_->playerId;
                w.coin = crossBetMsg_->coin;
            }
    dispatch(CrossBetUpdate);
}

void MultiServerFightManager::onGrand(const s2c::CROSS_GRAND& message) {
    const int type = message.type.value_or(0);
    auto entry = grandEntryOf(type, message.msg, message.message, kZhengbaTexts);
    // A message that yields no feed entry is dropped here, before it can reach the notices.
    if (!entry) return;
    // The notice is an extra: without a line or without a notify manager, the entry still goes
    // into its feed.
    if (const auto line = grandNotice(type, message.msg, message.message))
        if (auto* notices = Game::current().find<chat::NotifyManager>()) notices->addMessage(*line, 1, 2);
    // Types up to 4 go to the personal feed and higher ones to the public feed, so 4 is personal
    // and 5 public. Each feed is capped at kFeedLength on its own.
    pushCapped(type <= 4 ? personGrandList_ : publicGrandList_, std::move(*entry), kFeedLength);
}

}  // namespace nf::tournaments
