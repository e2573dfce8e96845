// Recoverable counters that refill on the client between messages, server switches enforced with timers, and the
// timed output multipliers.
#include <cmath>

#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "game/common/FeatureCalls.h"
#include "game/common/TipsMessage.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/PlayerResTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubManagers.h"
#include "game/model/MainPlayer.h"
#include "game/model/ManagerRegistry.h"
#include "messages/login.h"

namespace nf::model {
namespace {

using R = data::EnumRecoverableResType;
// The fill mark isSkillPointTimesFull uses in place of the counter's own maximum.
constexpr int kSkillPointsFull = 10;

double ceilDiv1000(double ms) { return std::ceil(ms / 1000.0); }

}  // namespace

// --- counters -------------------------------------------------------------------------------------------------------

void MainPlayer::storeCounter(const s2c::ChallengeTime& sent) {
    RecoverableResRecord record;
    record.type = sent.type.value_or(0);
    record.currentValue = sent.currentValue.value_or(0);
    record.maxValue = sent.maxValue.value_or(0);
    record.cooldownRemain = sent.cooldownRemain.value_or(0);
    record.waitTimeRemain = sent.waitTimeRemain;
    record.dailyBuyTimes = sent.dailyBuyTimes.value_or(0);
    record.dailyMaxBuyTimes = sent.dailyMaxBuyTimes.value_or(0);
    record.todayResetWait = sent.todayResetWait.value_or(0);
    // The moment of receipt on the corrected clock, handed below to the recovery property as its
    // starting point.
    record.timestamp = getNowtime();
    const auto* row = data::PlayerResConfigure().objectByID(record.type);
    // A type without a row has no known refill time, so the message is dropped and a record stored
    // earlier for that type stays.
    if (!row) {
        logWarning("recoverable counter without a configuration row: type " + std::to_string(record.type));
        return;
    }
    // The row holds seconds; the message's cooldownRemain is in milliseconds, so the unit is
    // brought to those.
    const double unit = static_cast<double>(row->cooldown) * 1000;
    // A counter that is full, or whose row has no cooldown, has nothing to recover and gets no
    // recovery property.
    if (unit > 0 && record.maxValue > record.currentValue) {
        // At 97 of 100 with a cooldown of 360 s, the total is 3 * 360000 ms, passed on as 1080 s.
        // With 60000 ms of the current unit remaining, the second argument is 300 s, the part
        // already elapsed.
        const double total = (record.maxValue - record.currentValue) * unit;
        record.cdLeaveTimeOjb =
            TimeRecoverProperty(ceilDiv1000(total), ceilDiv1000(unit - static_cast<double>(record.cooldownRemain)),
                                ceilDiv1000(unit), record.timestamp);
        setRefillReminder(record.type, ceilDiv1000(total));
    } else {
        // Without a delay the call only withdraws a reminder still pending from an earlier
        // message.
        setRefillReminder(record.type, std::nullopt);
    }
    if (!challengeTimesInfo_) challengeTimesInfo_.emplace();
    (*challengeTimesInfo_)[record.type] = std::move(record);
}

void MainPlayer::onChallengeTimeList(const s2c::CHALLENGE_TIME_LIST& message) {
    // The list replaces all that is held: counters it leaves out become unknown, and pointers from
    // GetChallengeTimesInfo are no longer valid.
    challengeTimesInfo_.emplace();
    if (message.records)
        for (const auto& record : *message.records) storeCounter(record);
    // One event stands for the whole list, with 0 in place of a type; a single counter's message
    // sends its own type.
    dispatch(ChallengeTimesChange, 0);
}

void MainPlayer::onChallengeTime(const s2c::CHALLENGE_TIME& message) {
    if (!message.record) return;
    storeCounter(*message.record);
    dispatch(ChallengeTimesChange, message.record->type.value_or(0));
}

// Keeps at most one local notification for each of the two types that have a text; other types
// return at once. An old reminder is withdrawn before a new one is set, so repeated messages do
// not pile them up.
void MainPlayer::setRefillReminder(int type, std::optional<double> delay) {
    const char* text = nullptr;
    const char* key = nullptr;
    if (type == static_cast<int>(R::PUSH_MAP)) {
        text = "MainPlayer_tili_tixing";
        key = "MainPlayer_tili_name";
    } else if (type == static_cast<int>(R::SKILL_POINT)) {
        text = "MainPlayer_jinengdian_tixing";
        key = "MainPlayer_jinengdian_name";
    } else {
        return;
    }
    const double now = getNowtime();
    if (const auto it = pushTime_.find(type); it != pushTime_.end()) {
        // Only a reminder still ahead is cancelled, by the same time, text and key it was set
        // with, which is why all three are stored.
        if (it->second.time > now && platform_.cancelLocalTimer)
            platform_.cancelLocalTimer(it->second.time, it->second.text, it->second.key);
        pushTime_.erase(it);
    }
    if (!delay) return;
    RefillReminder reminder{now + *delay, data::text(text), data::text(key)};
    // Has to come before the move below, which takes the strings out of the reminder.
    if (platform_.setLocalTimer) platform_.setLocalTimer(reminder.time, reminder.text, reminder.key);
    pushTime_[type] = std::move(reminder);
}

// Null both before any counter has arrived and for a type the server has not sent. The pointer
// leads into the map, so use it at once and do not keep it.
const RecoverableResRecord* MainPlayer::GetChallengeTimesInfo(R type) const {
    if (!challengeTimesInfo_) return nullptr;
    const auto it = challengeTimesInfo_->find(static_cast<int>(type));
    return it == challengeTimesInfo_->end() ? nullptr : &it->second;
}

// With 3 left, a count of 3 passes and 4 fails. forceFail refuses even when enough are left, so
// that with show set the buy-back layer opens anyway.
bool MainPlayer::isEnoughTimes(R type, int count, bool show, bool forceFail) {
    const auto* record = GetChallengeTimesInfo(type);
    // An unknown counter has nothing left to use.
    if (record && count <= record->getLeftChallengeTimes() && !forceFail) return true;
    if (!record) logWarning("isEnoughTimes: no counter of type " + std::to_string(static_cast<int>(type)));
    if (show) the<connection::CommonManager>().showReplyLayer(type, false);  // the counter's buy-back
    return false;
}

bool MainPlayer::isChallengeTimesFull(R type) const {
    const auto* record = GetChallengeTimesInfo(type);
    // An unknown counter is reported as not full.
    return record && record->getLeftChallengeTimes() >= record->maxValue;
}

bool MainPlayer::isSkillPointTimesFull() const {
    const auto* record = GetChallengeTimesInfo(R::SKILL_POINT);
    // Compares with the fixed mark, not maxValue: 10 left of a maximum of 20 is full here but not
    // for isChallengeTimesFull.
    return record && record->getLeftChallengeTimes() >= kSkillPointsFull;
}

// --- switches -------------------------------------------------------------------------------------------------------

bool MainPlayer::getServerSwitchStatue(std::optional<data::ServerSwitchType> type) const {
    return type && getServerSwitchStatue(static_cast<int>(*type));
}

// A switch the server has not sent counts as closed.
bool MainPlayer::getServerSwitchStatue(int type) const {
    const auto it = serverSwitch_.find(type);
    return it != serverSwitch_.end() && it->second.open;
}

bool MainPlayer::isPayOpen() const {
    const auto it = serverSwitch_.find(static_cast<int>(data::ServerSwitchType::Pay));
    // The opposite default to the other switches: payment is open until the server sends a closed
    // Pay switch.
    return it == serverSwitch_.end() || it->second.open;
}

// Sets a switch from the server's record and lets timers open and close it at its begin and end.
// Times are in milliseconds and 0 means no limit. At 2000 with begin 5000 and end 9000, the switch
// is closed now, opens after 3000 ms and closes after 7000 ms.
void MainPlayer::applySwitch(const s2c::SwitchRecord& record) {
    const int type = record.switchType.value_or(0);
    auto& director = the<Director>();
    ServerSwitchEntry& entry = serverSwitch_[type];
    entry.open = record.open.value_or(false);
    // Timers from an earlier record go first, or they would later flip the state set here by
    // outdated times.
    for (auto* timer : {&entry.beginTimer, &entry.endTimer}) {
        if (*timer) director.removeTimer(**timer);
        timer->reset();
    }
    // A closed switch needs no timers, so its begin and end are ignored.
    if (!entry.open) return dispatch(ServerSwitchChange, type);

    const double now = getNowtime() * 1000;
    const std::int64_t begin = record.beginTime.value_or(0), end = record.endTime.value_or(0);
    // The end is scheduled whether or not the switch waits for its begin, so that it closes on time either way.
    if (end != 0 && now < static_cast<double>(end)) {
        entry.endTimer = director.addTimer(scope(), static_cast<double>(end) - now, 1, nullptr, [this, type](double) {
            // Looks the entry up again by type instead of capturing the reference, so the callback
            // does not depend on the entry staying where it was.
            ServerSwitchEntry& e = serverSwitch_[type];
            e.open = false;
            if (e.endTimer) the<Director>().removeTimer(*e.endTimer);
            // An empty handle keeps the next applySwitch or clearSwitches from removing a timer
            // that is already done.
            e.endTimer.reset();
            dispatch(ServerSwitchChange, type);
        });
    } else if (end != 0) {
        // The end has passed, so the switch is closed, and the test of entry.open below then keeps
        // a begin timer from reopening it.
        entry.open = false;
    }
    if (begin != 0 && now < static_cast<double>(begin) && entry.open) {
        entry.open = false;
        entry.beginTimer =
            director.addTimer(scope(), static_cast<double>(begin) - now, 1, nullptr, [this, type](double) {
                ServerSwitchEntry& e = serverSwitch_[type];
                e.open = true;
                if (e.beginTimer) the<Director>().removeTimer(*e.beginTimer);
                e.beginTimer.reset();
                dispatch(ServerSwitchChange, type);
            });
    }
    dispatch(ServerSwitchChange, type);
}

void MainPlayer::rebuildWulinHub() {
    // The hub asks back through the callback for each switch it needs, so callers apply new switch
    // states before calling this.
    if (auto* wulin = Game::current().find<hubs::WulinManager>())
        wulin->rebuild(record_.level, [this](int type) { return getServerSwitchStatue(type); });
}

void MainPlayer::onSwitchList(const s2c::SERVER_SWITCH_INFO_RESULT& message) {
    // Each record is applied and announced on its own, and switches not in the list keep their
    // state. The hub is rebuilt once, after the last record.
    if (message.switchList)
        for (const auto& record : *message.switchList) applySwitch(record);
    rebuildWulinHub();
    dispatch(SERVER_SWITCH_INFO_RESULT);
}

void MainPlayer::onSwitch(const s2c::SERVER_SWITCH_INFO& message) {
    if (message.record) applySwitch(*message.record);
    rebuildWulinHub();
}

void MainPlayer::clearSwitches() {
    auto* director = Game::current().find<Director>();
    // Timers must go before the map is emptied: a callback firing later would insert its entry
    // again through serverSwitch_[type].
    for (auto& [type, entry] : serverSwitch_)
        for (auto* timer : {&entry.beginTimer, &entry.endTimer})
            if (*timer && director) director->removeTimer(**timer);
    serverSwitch_.clear();
}

// --- multipliers ----------------------------------------------------------------------------------------------------

void MainPlayer::onMultipleOutputList(const s2c::MULTIPLE_OUTPUT_LIST_NOTIFY& message) {
    // The list replaces everything held, so a message without one leaves no multipliers.
    // onMultipleOutput, in contrast, replaces just the entry of its own type.
    multipleOutputList_.clear();
    if (!message.list) return;
    for (const auto& entry : *message.list)
        multipleOutputList_[entry.type.value_or(0)] = {entry.type.value_or(0), entry.multiple.value_or(0),
                                                       entry.endTime.value_or(0)};
    dispatch(MultipleOutputNotifyMessage);
}

void MainPlayer::onMultipleOutput(const s2c::MULTIPLE_OUTPUT_NOTIFY& message) {
    if (!message.entry) return;
    const auto& entry = *message.entry;
    multipleOutputList_[entry.type.value_or(0)] = {entry.type.value_or(0), entry.multiple.value_or(0),
                                                   entry.endTime.value_or(0)};
    dispatch(MultipleOutputNotifyMessage);
}

void MainPlayer::showMultipleOutputInfo(int type) {
    const auto it = multipleOutputList_.find(type);
    // The end time is in seconds on the corrected clock. An entry whose end equals now still
    // counts as running, and an expired one stays in the map but is treated like a missing one.
    if (it == multipleOutputList_.end() || static_cast<double>(it->second.endTime) < getNowtime()) {
        toastMessage(data::text("MainPlayer_no_double_exp"));
        return;
    }
    // The multiplier is stored in hundredths, so 150 is shown as 1.5. Should formatting give no
    // result, the tip opens with an empty text.
    const auto text = data::stringUtils::format(data::text("MainPlayer_double_desx"), it->second.multiple / 100.0);
    TipsMessage::open(data::text("MainPlayer_double_exp"), text.value_or(""),
                      it->second.endTime - static_cast<std::int64_t>(getNowtime()));
}

}  // namespace nf::model
