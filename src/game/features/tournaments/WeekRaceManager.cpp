/*
 * Turns a table of constants into a three-round timetable and answers questions about round, phase
 * and matches by comparing it with the server's clock. A race reply replaces the match list, has
 * short brackets completed, picks out the player's own line-up and then opens the race screen or
 * fires refreshWindow. A bet is remembered when sent and entered into the list once the server
 * confirms it. A status push starts a delayed first notice, which hands over to a repeating one;
 * both timers are tracked by optional ids.
 */
#include "game/features/tournaments/WeekRaceManager.h"

#include <cstdio>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/MainPlayer.h"

namespace nf::tournaments {

namespace {

constexpr std::string_view kClosedText = "WeekRaceManager_huodong_weikaishi";

int weekRaceConstant(const std::string& key) { return static_cast<int>(data::ConstantData().getValue(key)); }

lineup::LineupRecord recordOf(const std::optional<std::vector<std::int64_t>>& ids) {
    lineup::LineupRecord record;
    if (!ids) return record;
    for (std::size_t i = 0; i < ids->size() && i < record.ids.size(); ++i) record.ids[i] = (*ids)[i];
    return record;
}

std::string noticeMarkup(const std::string& text, std::string_view color) {
    return R"(<p style="text-align:left margin:5px"><font color=")" + std::string(color) + R"(" fontSize="26">)" +
           text + "</font></p>";
}

}  // namespace

WeekRaceManager::WeekRaceManager() {
    addProto(&WeekRaceManager::onRaceInfo);
    addProto(&WeekRaceManager::onBet);
    addProto(&WeekRaceManager::onLastChampion);
    // Fills the timetable, so timeInfo_ holds its three entries from construction on; the clock
    // methods index it without a size test.
    restart();
}

void WeekRaceManager::restart() {
    raceInfo_.reset();
    raceLineup_.reset();
    timeInfo_.assign(kRounds, RaceTime{});
    // Rounds 2 and 3 begin when the round before has shown its results; the last round's show ends at the close.
    int start = weekRaceConstant("Zhengba.Time.Open");
    for (int round = 1; round <= kRounds; ++round) {
        RaceTime& t = timeInfo_[std::size_t(round - 1)];
        t.startTime = start;
        t.yazhuTime = weekRaceConstant("Zhengba.Time.Yazhu" + std::to_string(round));
        // The betting end is a time of day from the table, while the fight and show constants are
        // lengths added to it. With a betting end of 73800, a fight of 300 and a show of 600, the
        // fight ends at 74100 and the next round starts at 74700.
        t.fightTime = t.yazhuTime + weekRaceConstant("Zhengba.Time.ZhengbaFight");
        t.viewTime = t.fightTime + weekRaceConstant("Zhengba.Time.Zhanshi");
        start = t.viewTime;
    }
    // Replaces the computed sum, so that the last show and checkRaceClosed() go by the same
    // constant.
    timeInfo_.back().viewTime = weekRaceConstant("Zhengba.Time.Close");
    stopTimer(countDownTimer_);
    stopTimer(delayTimer_);
}

// --- the clock -------------------------------------------------------------------------------------------------

int WeekRaceManager::now() const {
    auto* player = Game::current().find<model::MainPlayer>();
    const double t = player ? player->getNowtime() : data::GetServerTime();
    const data::DateRecord date = data::GetCorrectDateRecord(t);
    // 20:30:15 gives (20 * 60 + 30) * 60 + 15 = 73815. The count falls back to 0 at midnight, so
    // the timetable has to lie within one day.
    return (date.hour.value_or(0) * 60 + date.min.value_or(0)) * 60 + date.sec.value_or(0);
}

std::optional<int> WeekRaceManager::getCurrRound() const {
    const int t = now();
    if (t < timeInfo_[0].startTime) return std::nullopt;
    if (t < timeInfo_[1].startTime) return 1;
    if (t < timeInfo_[2].startTime) return 2;
    return 3;
}

int WeekRaceManager::getCurrTimeState(std::optional<int> round) const {
    if (!round || *round < 1 || *round > kRounds) return kNoPhase;
    const RaceTime& r = timeInfo_[std::size_t(*round - 1)];
    const int t = now();
    // A phase includes its first second and excludes its end, so at exactly yazhuTime the round is
    // already fighting and no second belongs to two phases.
    if (r.startTime <= t && t < r.yazhuTime) return kBetting;
    if (r.yazhuTime <= t && t < r.fightTime) return kFighting;
    if (r.fightTime <= t && t < r.viewTime) return kViewing;
    return kNoPhase;
}

int WeekRaceManager::getCutDownByState(int round, int phase) const {
    if (round < 1 || round > kRounds) return 0;
    const RaceTime& r = timeInfo_[std::size_t(round - 1)];
    switch (phase) {
        case kBetting:
            return r.yazhuTime - now();
        case kFighting:
            return r.fightTime - now();
        case kViewing:
            return r.viewTime - now();
        default:
            return 0;
    }
}

bool WeekRaceManager::checkRaceOpened() const { return now() >= timeInfo_[0].startTime; }

bool WeekRaceManager::checkRaceClosed() const { return now() >= weekRaceConstant("Zhengba.Time.Close"); }

std::string WeekRaceManager::getStartTimeStrByRound(int round) const {
    if (round < 1 || round > static_cast<int>(timeInfo_.size())) return "";
    const int start = timeInfo_[std::size_t(round - 1)].startTime;
    if (start <= 0) return "00:00";
    char out[16];
    // 73800 / 3600 = 20 and 73800 % 3600 / 60 = 30, hence "20:30"; odd seconds are dropped.
    std::snprintf(out, sizeof out, "%02d:%02d", start / 3600, start % 3600 / 60);
    return out;
}

// --- the matches -----------------------------------------------------------------------------------------------

std::vector<RaceInfo> WeekRaceManager::getRaceInfoByRound(int round) const {
    std::vector<RaceInfo> out;
    if (raceInfo_)
        for (const auto& r : *raceInfo_)
            if (r.round.value_or(0) == round) out.push_back(r);
    return out;
}

std::vector<RaceInfo> WeekRaceManager::getRecordList() const {
    std::vector<RaceInfo> out;
    std::optional<int> round = getCurrRound();
    if (!round || !raceInfo_) return out;
    int phase = getCurrTimeState(round);
    if (phase == kNoPhase && *round > 1) {
        round = *round - 1;
        phase = getCurrTimeState(round);
    }
    for (const auto& r : *raceInfo_) {
        const int of = r.round.value_or(0);
        // Earlier rounds pass without a look at the winner, while the round in question needs its
        // viewing phase and a winner. During round 2's fight the list holds round 1's records;
        // once the results are on view, the decided round 2 records join them.
        if (of < *round || (of == *round && phase == kViewing && r.winPlayerId.value_or(0) != 0)) out.push_back(r);
    }
    return out;
}

bool WeekRaceManager::isJoin(int round) const {
    if (!raceInfo_ || round < 1 || std::size_t(round) > raceInfo_->size()) return false;
    const std::int64_t me = the<model::MainPlayer>().getPlayerId();
    for (const auto& r : *raceInfo_)
        if (r.round.value_or(0) == round && (r.atkPlayerId == me || r.defPlayerId == me)) return true;
    return false;
}

// One bet closes the whole round, not just the match it was placed on. Without a match list the
// answer is true.
bool WeekRaceManager::checkEnableYazhu(int round) const {
    if (raceInfo_)
        for (const auto& r : *raceInfo_)
            if (r.round.value_or(0) == round && r.betPlayerId.has_value()) return false;
    return true;
}

// Works on the stored list in place and goes by two numbers: c counts the first-round records, and
// v is the first round whose show has not ended, or 0 when all have. Some records are addressed by
// position, which relies on the list being in round order.
void WeekRaceManager::checkMembers() {
    if (!raceInfo_) return;
    auto& list = *raceInfo_;
    int c = 0;
    for (const auto& r : list)
        if (r.round.value_or(0) == 1) ++c;
    int v = 0;
    const int t = now();
    for (int round = 1; round <= kRounds; ++round)
        if (timeInfo_[std::size_t(round - 1)].viewTime > t) {
            v = round;
            break;
        }
    if (c == 1) {
        // A single first-round match: its attacker is shown winning every round reached so far.
        for (int i = 0; i < kRounds; ++i) {
            // The list's length stands for the last round filled. With one record and v = 3 the
            // loop appends rounds 2 and 3 and stops; with v = 0 or 1 it adds nothing.
            if (static_cast<int>(list.size()) >= v) break;
            RaceInfo copy = list.front();
            copy.round = static_cast<int>(list.size()) + 1;
            copy.winPlayerId = copy.atkPlayerId;
            list.push_back(std::move(copy));
        }
        list.front().winPlayerId = list.front().atkPlayerId;
    } else if (c == 2 && v == 1) {
        list[1].index = 4;
    } else if (c == 2 && v == 3 && list.size() >= 3) {
        // The champion stands alone in round 3. A reply without the deciding match is kept as it came.
        RaceInfo champion = list[2];
        champion.round = 3;
        // The champion must stand on the attacker's side, since the defender's side is emptied
        // below. With attacker 11, defender 22 and winner 22, the attacker's fields take over
        // 22's.
        if (champion.winPlayerId.value_or(0) == 0 || champion.winPlayerId != champion.atkPlayerId) {
            champion.atkPlayerId = list[2].defPlayerId;
            champion.atkPlayerName = list[2].defPlayerName;
            champion.atkProfession = list[2].defProfession;
            champion.atkPower = list[2].defPower;
            champion.atkFormation = list[2].defFormation;
        }
        champion.defPlayerId.reset();
        champion.replayId.reset();
        champion.defPlayerName.reset();
        champion.betPlayerId.reset();
        champion.coin.reset();
        champion.defProfession.reset();
        champion.defPower.reset();
        champion.defFormation.reset();
        // A fourth entry is replaced rather than followed by a fifth, so a list completed before
        // does not grow.
        if (list.size() >= 4)
            list[3] = std::move(champion);
        else
            list.push_back(std::move(champion));
    }
}

void WeekRaceManager::setStrategyInfo() {
    if (!raceInfo_) return;
    const std::int64_t me = the<model::MainPlayer>().getPlayerId();
    std::optional<lineup::LineupRecord> found;
    for (const auto& r : *raceInfo_) {
        if (r.atkPlayerId == me) found = recordOf(r.atkFormation);
        if (r.defPlayerId == me) found = recordOf(r.defFormation);
    }
    // The race fights with the champions attack, which is the main line-up: its heroes' places follow the main
    // line-up's own messages, so the record's copy is kept for the screen and written nowhere.
    if (found) raceLineup_ = found;
}

// --- requests --------------------------------------------------------------------------------------------------

bool WeekRaceManager::raceStatus() const {
    return the<lineup::ZhengbaManager>().getActivityStatus() == lineup::ZhengbaManager::kRaceStatus;
}

// Tells the player that the race is not running. A refused opening leaves the other layers alone;
// a refused refresh closes them.
void WeekRaceManager::refuseClosed(bool opening) {
    toastMessage(data::text(kClosedText));
    if (!opening) the<AlertManager>().closeAll();
}

void WeekRaceManager::requestRaceInfo(bool open) {
    if (!raceStatus()) return refuseClosed(open);
    // onRaceInfo() reads this flag to choose between opening the screen and refreshing it, so it
    // has to be set before the request goes out.
    isOpenHomeLayer_ = open;
    showLoading();
    send(c2s::GAIN_CHAMPIONS_WAR_INFO{});
}

void WeekRaceManager::requestBet(int round, int index, int coin, std::int64_t playerId) {
    showLoading();
    // Kept because onBet() takes nothing from the confirmation and needs these values to find the
    // match.
    betMsg_ = c2s::CHAMPIONS_BET{round, index, coin, playerId};
    send(*betMsg_);
}

void WeekRaceManager::requestLastChampion() {
    showLoading();
    send(c2s::GAIN_LAST_CHAMPION{});
}

void WeekRaceManager::requestPlayVideo(std::int64_t replayId) {
    showLoading();
    send(c2s::WATCH_SERVER_BATTLE_REPLAY{replayId});
}

void WeekRaceManager::openHomeLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kHomePath, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

// --- replies ---------------------------------------------------------------------------------------------------

void WeekRaceManager::onRaceInfo(const s2c::GAIN_CHAMPIONS_WAR_INFO_RESPONSE& message) {
    hideLoading();
    // The status can change between request and reply, so it is tested again before the stored
    // list is touched.
    if (!raceStatus()) return refuseClosed(isOpenHomeLayer_);
    raceInfo_ = message.infos;
    // An empty list is stored as none, so a set raceInfo_ means that there are matches; the
    // notices rely on that.
    if (raceInfo_ && raceInfo_->empty()) raceInfo_.reset();
    if (!raceInfo_ && isOpenHomeLayer_) return (void)toastMessage(data::text("WeekRaceManager_no_player"));
    checkMembers();
    setStrategyInfo();
    if (isOpenHomeLayer_) {
        isOpenHomeLayer_ = false;
        return openHomeLayer();
    }
    dispatch(refreshWindow);
}

void WeekRaceManager::onBet(const s2c::CHAMPIONS_BET_SUCESS&) {
    hideLoading();
    if (betMsg_ && raceInfo_)
        for (auto& r : *raceInfo_)
            if (r.round == betMsg_->round && r.index == betMsg_->index) {
                r.betPlayerId = betMsg_->playerId;
                r.coin = betMsg_->coin;
            }
    dispatch(refreshWindow);
}

void WeekRaceManager::onLastChampion(const s2c::LAST_CHAMPION& message) {
    hideLoading();
    lastChampion_ = message.id;
    dispatch(lastChampionMsg, message);
}

// --- the notices -----------------------------------------------------------------------------------------------

std::optional<WeekRaceManager::Notice> WeekRaceManager::noticeLookup() const {
    const int t = now();
    for (int round = 1; round <= kRounds; ++round) {
        const RaceTime& r = timeInfo_[std::size_t(round - 1)];
        if (r.startTime < t && t < r.yazhuTime) {
            const std::string& text = data::textListAt("WeekRaceManager_notify", round);
            return Notice{noticeMarkup(text, "#ffffff"), noticeMarkup(text, "#000000"), r.yazhuTime};
        }
    }
    return std::nullopt;
}

void WeekRaceManager::postNotice(const Notice& notice) {
    auto& notify = the<chat::NotifyManager>();
    notify.sendMsgToChat(notice.chat);
    notify.addMessage(notice.marquee, 1, 1);
}

// Arms the ten-minute timer for the round now in betting; outside betting it changes nothing. The
// callback owns a copy of the notice, as the local one is gone by the time it runs.
void WeekRaceManager::startRepeating() {
    const auto notice = noticeLookup();
    if (!notice) return;
    stopTimer(countDownTimer_);
    countDownTimer_ =
        the<Director>().addTimer(scope(), kNoticeGapMs, Timers::kForever, nullptr, [this, notice = *notice](double) {
            // With betting until 73800 and a first notice at 72010, the ticks at 72610 and 73210
            // still post; the one at 73810 is past 73740 and stops the timer.
            if (now() < notice.yazhuTime - kNoticeStop) return postNotice(notice);
            stopTimer(countDownTimer_);
        });
}

// A push while notices repeat just starts the ten-minute gap anew, with no request and no
// immediate notice. Otherwise a waiting delay is dropped, the matches are requested and a one-shot
// timer gives the reply ten seconds to arrive.
void WeekRaceManager::startPlayNotice() {
    if (countDownTimer_) {
        stopTimer(countDownTimer_);
        stopTimer(delayTimer_);
        if (raceInfo_) startRepeating();
        return;
    }
    stopTimer(delayTimer_);
    requestRaceInfo(false);
    delayTimer_ = the<Director>().addTimer(
        scope(), kNoticeDelayMs, 1,
        [this](double) {
            // The one-shot has fired, so its id is forgotten rather than removed, and
            // noticeWaiting() turns false.
            delayTimer_.reset();
            if (!raceInfo_) return;
            const auto notice = noticeLookup();
            if (!notice || now() >= notice->yazhuTime - kNoticeStop) return;
            postNotice(*notice);
            startRepeating();
        },
        nullptr);
}

// Does nothing on an empty id and empties a set one, so callers need no test of their own and
// noticeRunning() follows.
void WeekRaceManager::stopTimer(std::optional<TimerId>& timer) {
    if (!timer) return;
    the<Director>().removeTimer(*timer);
    timer.reset();
}

}  // namespace nf::tournaments
