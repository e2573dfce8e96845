// The game's "now": the device clock corrected by the server's offset; the opening day and the player's day in the
// opening period; the per-day counters; the daily reset over every manager; the heartbeat.
#include <cmath>
#include <ctime>

#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/TimeUtil.h"
#include "game/data/VipTable.h"
#include "game/model/MainPlayer.h"
#include "game/model/ManagerRegistry.h"
#include "messages/login.h"

namespace nf::model {
namespace {

/// Days of the opening period (the seven-day event's day count).
constexpr int kOpeningPeriodDays = 14;
constexpr int kChatVipBenefit = 5000, kServerChatVipBenefit = 5001;
constexpr int kFirstOnlinePromptType = 1;

// Shifts t into the server's zone, floors it to whole days and shifts back, giving the UTC second
// of the server-local midnight at or before t. With an offset of 28800 and 86400 seconds a day, t
// = 100000 gives floor(128800 / 86400) = 1, so 86400 - 28800 = 57600.
std::int64_t zoneMidnight(double t) {
    return static_cast<std::int64_t>(std::floor((t + data::kServerZoneOffset) / data::kSecondsPerDay)) *
               data::kSecondsPerDay -
           data::kServerZoneOffset;
}

// Free messages left: a level part plus a VIP part minus those used, never below 0. With a start
// level of 30, a base of 5 and a step of 2, level 33 earns 5 + 3 * 2 = 11; a VIP benefit of 2 and
// 4 used leave 9.
int freeChat(int level, int vipLevel, int used, int benefit, std::string_view levelKey, std::string_view numKey,
             std::string_view stepKey) {
    const auto& constants = data::ConstantData();
    const auto* row = data::VipData().getVipItemByTypeAndVip(benefit, vipLevel);
    const int vip = row ? static_cast<int>(row->benefit_value) : 0;
    int byLevel = 0;
    const int from = static_cast<int>(constants.getValue(levelKey));
    // Below the start level the level part stays 0, yet the VIP part still counts.
    if (level >= from)
        byLevel = static_cast<int>(constants.getValue(numKey) + (level - from) * constants.getValue(stepKey));
    return std::max(0, byLevel + vip - used);
}

}  // namespace

double MainPlayer::deviceSeconds() const {
    return options_.deviceClock ? options_.deviceClock() : static_cast<double>(std::time(nullptr));
}

// Stores a zero difference when none is known yet, which is why this cannot be const. onPlayerInfo
// takes the difference against the same floored device clock, so a device at 1000.7 and a server
// at 1060 give 60, and this returns 1060 at that moment.
double MainPlayer::getNowtime() {
    if (!timeDifference_) timeDifference_ = 0;
    return std::floor(deviceSeconds()) + *timeDifference_;
}

// Gives the same value as getNowtime without storing the default, for const callers.
double MainPlayer::serverNow() const { return std::floor(deviceSeconds()) + timeDifference_.value_or(0); }

// --- the opening period ---------------------------------------------------------------------------------------------

void MainPlayer::onServerInfo(const s2c::SERVER_INFO& message) {
    if (!message.openTime || *message.openTime == 0) {
        // The registration time is kept as it is, not cut to midnight; getRegisterDay does that
        // itself.
        serverOpenTime_ = record_.registTime;
        return;
    }
    const double t = std::ceil(static_cast<double>(*message.openTime) / 1000.0);
    serverOpenTime_ = zoneMidnight(t);
    logInfo("server open time: " + std::to_string(*serverOpenTime_) + " " +
            data::GetCorrectDate("%Y-%m-%d %H:%M:%S", static_cast<double>(*serverOpenTime_)));
}

// Counts the server midnights, from the opening day's on, that lie strictly before now, up to
// kOpeningPeriodDays. 36 hours after the opening midnight both 0 h and 24 h have passed, so the
// result is 2. It is 0 before the opening, and stays at the cap once the period is over.
int MainPlayer::getRegisterDay() {
    if (!serverOpenTime_) return 0;  // the opening day comes with SERVER_INFO
    const double now = getNowtime();
    // A no-op for a time that came from the server, but needed for the registration fallback,
    // which can fall at any hour.
    auto start = zoneMidnight(static_cast<double>(*serverOpenTime_));
    int count = 0;
    while (count < kOpeningPeriodDays && start < now) {
        ++count;
        start += data::kSecondsPerDay;
    }
    return count;
}

// --- the per-day counters -------------------------------------------------------------------------------------------

void MainPlayer::onPerDayReset(const s2c::PERDAY_RESET_PROPERTIES& message) {
    // The two chat fields are kept as used counts, which freeChat subtracts, while the VIP
    // declaration field is the number still left. A field that is absent counts as 0.
    chatUsed_ = message.chatFree.value_or(0);
    chapterSweepFree_ = message.chapterSweepFree.value_or(0);
    serverChatUsed_ = message.crossFreeChat.value_or(0);
    vipDeclarationFree_ = message.vipDeclaration.value_or(0);
}

int MainPlayer::getChatFreeTimes() {
    // Worked out anew on each call, so a change of level, VIP level or used count shows at once;
    // the member just holds the last result.
    chatFree_ = freeChat(record_.level, record_.vipLevel, chatUsed_, kChatVipBenefit, "Chat.Public.Level",
                         "Chat.Public.num", "Chat.Public.num2");
    return chatFree_;
}

int MainPlayer::getServerChatFreeTimes() {
    serverChatFree_ = freeChat(record_.level, record_.vipLevel, serverChatUsed_, kServerChatVipBenefit,
                               "Chat.Server.Level", "Chat.Server.num", "Chat.Server.num2");
    return serverChatFree_;
}

int MainPlayer::getVipDeclarationFreeTimes() const {
    return vipDeclarationFree_ && *vipDeclarationFree_ > 0 ? *vipDeclarationFree_ : 0;
}

void MainPlayer::onVipRuleInfo(const s2c::VIP_RULE_INFO_RESPONSE& message) {
    if (!message.type || !message.useCount) return;  // a list is missing
    const auto& types = *message.type;
    const auto& counts = *message.useCount;
    // The lists run in parallel, and a type without a count gets 0: types {3, 7} with counts {2}
    // store 3 -> 2 and 7 -> 0. Codes the message does not name keep their counts.
    for (std::size_t i = 0; i < types.size(); ++i) vipruleTimes_[types[i]] = i < counts.size() ? counts[i] : 0;
}

// Looking up an unknown code inserts it with 0, so this method changes the map.
int MainPlayer::getVipRuleTimesByCode(int code) { return vipruleTimes_[code]; }

void MainPlayer::addVipRuleTimeByCode(int code, int count) { vipruleTimes_[code] += count; }

void MainPlayer::onFirstOnlinePrompt(const s2c::FIRST_ONLINE_PROMPT& message) {
    if (message.type != kFirstOnlinePromptType) return;
    // Any value other than 1 or 0 leaves the flag as it was.
    if (message.isPrompt == 1) firstLogin_ = true;
    if (message.isPrompt == 0) firstLogin_ = false;
}

// --- the daily reset ------------------------------------------------------------------------------------------------

void MainPlayer::onResetDaily(const s2c::RESET_DAILY_NOTIFY&) { onReceiveGameResetEvent(); }

void MainPlayer::onReceiveGameResetEvent() {
    logInfo("daily reset");
    const auto* registry = Game::current().find<ManagerRegistry>();
    // These steps run while the counters below still hold the old day's values; the dailyAfter
    // steps see them cleared. GAME_RESET goes out last, when the managers have finished.
    if (registry) registry->run(lifecycle::dailyBefore());
    chatUsed_ = 0;
    chapterSweepFree_ = 0;
    vipruleTimes_.clear();
    vipDeclarationFree_ = 0;
    firstLogin_ = true;
    if (registry) registry->run(lifecycle::dailyAfter());
    dispatch(GAME_RESET);
}

// --- the heartbeat --------------------------------------------------------------------------------------------------

void MainPlayer::startHeartBeat() {
    if (!options_.heartbeat) return;  // the desktop build goes without, unless its setting turns it on
    // Both stamps start equal so that the first gap is measured from now. With the receive stamp
    // unset, checkHeartBeat would take it as 0 and see a gap as large as the clock itself.
    if (!sendHeartBeatTime_ && !recvHeartBeatTime_) sendHeartBeatTime_ = recvHeartBeatTime_ = getNowtime();
    // onPlayerInfo calls this each time it runs, and a running timer must not be doubled.
    if (heartBeatTimer_) return;
    heartBeatTimer_ =
        the<Director>().addTimer(scope(), kHeartBeatMs, Timers::kForever, nullptr, [this](double) { beat(); });
}

void MainPlayer::beat() {
    send(c2s::HEART_BEAT_REQUEST{});
    sendHeartBeatTime_ = getNowtime();
    // One check at a time: beats sent while it is pending only move the send stamp forward.
    if (checkHeartBeatTimer_) return;
    checkHeartBeatTimer_ =
        the<Director>().addTimer(scope(), kHeartBeatCheckMs, 1, nullptr, [this](double) { checkHeartBeat(); });
}

void MainPlayer::checkHeartBeat() {
    // Seconds by which the last request is ahead of the last answer. An answer at 100 and a latest
    // beat at 130 give 30; an answer newer than the last beat makes it negative.
    const double gap = sendHeartBeatTime_.value_or(0) - recvHeartBeatTime_.value_or(0);
    if (checkHeartBeatTimer_) the<Director>().removeTimer(*checkHeartBeatTimer_);
    // Cleared before the early return below, since beat arms a new check only when this handle is
    // empty.
    checkHeartBeatTimer_.reset();
    // A switch the server has not sent counts as closed, so no reconnect happens until it has been
    // opened.
    if (gap < kHeartBeatDeadGap || !getServerSwitchStatue(data::ServerSwitchType::HeartBreak)) return;
    logInfo("heartbeat: no answer for " + std::to_string(static_cast<int>(gap)) + " s; reconnecting");
    auto& connection = the<connection::CommonManager>();
    connection.heartBeatcloseConnection();
    connection.loginServer();
}

void MainPlayer::onHeartBeat(const s2c::HEART_BEAT_RESPONSE&) { recvHeartBeatTime_ = getNowtime(); }

// Uses find, so it also works when there is no Director; the handles are then just dropped.
void MainPlayer::stopHeartBeat() {
    auto* director = Game::current().find<Director>();
    for (auto* timer : {&heartBeatTimer_, &checkHeartBeatTimer_}) {
        if (*timer && director) director->removeTimer(**timer);
        timer->reset();
    }
    // Dropping both stamps lets the next startHeartBeat seed them afresh instead of measuring a
    // gap across the pause.
    sendHeartBeatTime_.reset();
    recvHeartBeatTime_.reset();
}

}  // namespace nf::model
