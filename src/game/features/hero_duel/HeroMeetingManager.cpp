#include "game/features/hero_duel/HeroMeetingManager.h"

#include <cmath>

#include "game/model/MainPlayer.h"
#include "game/model/RecoverableResRecord.h"
#include "messages/hero_duel.h"

namespace nf::hero_duel {
namespace {

constexpr double kZoneSeconds = 8 * 3600, kDaySeconds = 86400, kHourSeconds = 3600;

}  // namespace

HeroMeetingManager::HeroMeetingManager() {
    addProto(&HeroMeetingManager::onStatus);
    addProto(&HeroMeetingManager::onMyReports);
}

void HeroMeetingManager::reload() {
    myGroup = 0;
    myRank = 0;
    myScore = kStartScore;
    endTime = 0;
    reportId.clear();
}

void HeroMeetingManager::restart() {
    reload();
    // The flags are the account's: the next account on the device must not see them.
    boxreward = false;
    settlement = false;
}

void HeroMeetingManager::GetHeroDuelMyReportRequest() {
    showLoading();
    send(c2s::GET_HERO_DUEL_MY_REPORT_REQUEST{});
}

bool HeroMeetingManager::getRedPointState() const {
    if (HeroActivityType != kRunning) return false;
    auto* me = Game::current().find<model::MainPlayer>();  // its clock is read through a non-const call
    if (!me) return false;
    const double daySecond = std::fmod(std::floor(me->getNowtime() + kZoneSeconds), kDaySeconds);
    const int hour = static_cast<int>(daySecond / kHourSeconds);
    if (hour < kRedFromHour || hour > kRedToHour) return false;
    if (boxreward || settlement) return true;
    const auto* challenges = me->GetChallengeTimesInfo(data::EnumRecoverableResType::HERO);
    return challenges && challenges->getLeftChallengeTimes() > 0;
}

void HeroMeetingManager::onStatus(const s2c::NOTIVE_HERO_DUEL_STATUS& message) {
    HeroActivityType = message.status.value_or(kNotStarted);
    if (message.box.value_or(false)) boxreward = true;  // false or absent leaves the flag
    if (message.settlement.value_or(false)) settlement = true;
}

void HeroMeetingManager::onMyReports(const s2c::GET_HERO_DUEL_MY_REPORT_RESPONSE& message) {
    hideLoading();
    std::vector<HeroDuelMyReport> reports;
    for (const auto& r : message.reports.value_or(std::vector<s2c::HeroDuelMyReport>{}))
        reports.push_back({r.reportId.value_or(""), r.serverName.value_or(""), r.targetId.value_or(0),
                           r.targetName.value_or(""), r.targetPower.value_or(0), r.targetGuildName.value_or(""),
                           r.win.value_or(false), r.oldRank.value_or(0), r.fromRank.value_or(0), r.back.value_or(false),
                           double(r.time.value_or(0))});
    dispatch(MyReport, reports);
}

}  // namespace nf::hero_duel
