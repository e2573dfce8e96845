/*
 * Sends the duel's requests and turns the server's answers into events or screens. A request that
 * raises the loading cover counts on the handler of its answer to take it down; the information
 * and last-champion requests raise none, so their handlers lower none. Little is kept between
 * messages: the status, the two flags, the player's standing, the end time and reportId, which a
 * screen sets and the next challenge sends along. Opponents, rankings and reports pass straight
 * through to the listeners.
 */
#include "game/features/hero_duel/HeroMeetingManager.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/hero_duel/HeroDuelScreens.h"
#include "game/model/MainPlayer.h"
#include "game/model/RecoverableResRecord.h"
#include "messages/hero_duel.h"

namespace nf::hero_duel {
namespace {}  // namespace

// Each handler is registered by its member pointer alone, so its parameter type is what ties it to
// a message. Challenge and replay requests have no handler in this list, because the fight
// controller takes those answers.
HeroMeetingManager::HeroMeetingManager() {
    addProto(&HeroMeetingManager::onStatus);
    addProto(&HeroMeetingManager::onMyReports);
    addProto(&HeroMeetingManager::onLast);
    addProto(&HeroMeetingManager::onInfo);
    addProto(&HeroMeetingManager::onRefresh);
    addProto(&HeroMeetingManager::onDetails);
    addProto(&HeroMeetingManager::onBox);
    addProto(&HeroMeetingManager::onRank);
    addProto(&HeroMeetingManager::onGuildRank);
    addProto(&HeroMeetingManager::onSettlementInfo);
    addProto(&HeroMeetingManager::onSettlementClaim);
    addProto(&HeroMeetingManager::onRebateInfo);
    addProto(&HeroMeetingManager::onRebate);
    addProto(&HeroMeetingManager::onMasterReports);
    addProto(&HeroMeetingManager::onPowerUpdate);
}

// The score goes back to kStartScore, not 0, the same value onInfo uses when an answer carries no
// score. Clearing reportId keeps a challenge made after the re-login from going out as a revenge
// begun before it.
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

// --- requests ---------------------------------------------------------------------------------------------------

void HeroMeetingManager::showHeroMeetingLayer() {
    auto& alerts = the<AlertManager>();
    // The screen is added before the request goes out, so that it is there when the answer is
    // dispatched: onInfo stores the standing but not the opponents.
    alerts.addLayerByFile(HeroMainLayer::kPath, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
    send(c2s::GET_HERO_DUEL_INFO_REQUEST{});
}

// Raises no loading cover, since onInfo does not take one down.
void HeroMeetingManager::GetHeroDuelInfoRequest() { send(c2s::GET_HERO_DUEL_INFO_REQUEST{}); }

// Sends a request despite its name; the answer comes in through onLast.
void HeroMeetingManager::sendHeroDuelLastResponse() { send(c2s::GET_HERO_DUEL_LAST_REQUEST{}); }

void HeroMeetingManager::sendHeroPlayer() {
    showLoading();
    send(c2s::REFRESH_HERO_DUEL_PLAYERS_REQUEST{});
}

void HeroMeetingManager::showDetail(std::int64_t playerId) {
    showLoading();
    send(c2s::GET_HERO_DUEL_DETAILS_REQUEST{playerId});
}

void HeroMeetingManager::challengePlayer(std::int64_t targetId) {
    showLoading();
    // An empty reportId makes this an ordinary challenge. Sending leaves the field as it is;
    // within this class only reload clears it.
    send(c2s::CHALLENGE_HERO_DUEL_REQUEST{targetId, reportId});
}

void HeroMeetingManager::sendOpenBox(int box) {
    showLoading();
    send(c2s::RECEIVE_BOX_REWARD_REQUEST{box});
}

void HeroMeetingManager::sendPersonalRanking(int group) {
    showLoading();
    send(c2s::GET_HERO_DUEL_RANK_REQUEST{group});
}

void HeroMeetingManager::sendFactionRanking() {
    showLoading();
    send(c2s::GET_HERO_DUEL_GUILD_RANK_REQUEST{});
}

void HeroMeetingManager::OpenHeroListLayer() {
    auto& alerts = the<AlertManager>();
    // The template form gives back the layer as its own type, so loadData can run on it before
    // show.
    alerts.addLayerByFile<HeroListLayer>(HeroListLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1).loadData();
    alerts.show();
}

void HeroMeetingManager::GetSettlementRewardInfoRequest() {
    showLoading();
    send(c2s::GET_SETTLEMENT_REWARD_INFO_REQUEST{});
}

void HeroMeetingManager::sendSettlementClaim(int rewardId) {
    showLoading();
    send(c2s::RECEIVE_SETTLEMENT_REWARD_REQUEST{rewardId});
}

void HeroMeetingManager::sendHeroDuihuanInformation() {
    showLoading();
    send(c2s::GET_REBATE_CONVERT_INFO_REQUEST{});
}

void HeroMeetingManager::sendHeroDuihuan(int convertId) {
    showLoading();
    send(c2s::REBATE_CONVERT_REWARD_REQUEST{convertId});
}

void HeroMeetingManager::GetHeroDuelMyReportRequest() {
    showLoading();
    send(c2s::GET_HERO_DUEL_MY_REPORT_REQUEST{});
}

void HeroMeetingManager::GetHeroDuelReportRequest(int group) {
    showLoading();
    send(c2s::GET_HERO_DUEL_REPORT_REQUEST{group});
}

void HeroMeetingManager::GetHeroDuelVideoRequest(const std::string& id) {
    showLoading();
    send(c2s::GET_HERO_DUEL_VIDEO_REQUEST{id});
}

// --- the red point ----------------------------------------------------------------------------------------------

bool HeroMeetingManager::getRedPointState() const {
    // The flags count only while the duel runs and within the red hours, so a waiting box shows no
    // red point at night.
    if (HeroActivityType != kRunning) return false;
    auto* me = Game::current().find<model::MainPlayer>();  // its clock is read through a non-const call
    if (!me) return false;
    // The clock is in seconds. Shifting it by the zone offset before taking the remainder makes
    // the day start at the server zone's midnight. With UTC+8, 02:00 UTC is 7200 + 28800 = 36000
    // seconds into the day, and 36000 / 3600 gives hour 10.
    const double daySecond = std::fmod(std::floor(me->getNowtime() + data::kServerZoneOffset), data::kSecondsPerDay);
    const int hour = static_cast<int>(daySecond / data::kSecondsPerHour);
    // Both ends are included: 21:59:59 is still hour 21 and passes, 22:00:00 is hour 22 and fails.
    if (hour < kRedFromHour || hour > kRedToHour) return false;
    if (boxreward || settlement) return true;
    // A missing challenge record counts as no challenge left.
    const auto* challenges = me->GetChallengeTimesInfo(data::EnumRecoverableResType::HERO);
    return challenges && challenges->getLeftChallengeTimes() > 0;
}

// --- answers ----------------------------------------------------------------------------------------------------

void HeroMeetingManager::onStatus(const s2c::NOTIVE_HERO_DUEL_STATUS& message) {
    // A push without a status counts as not started, which also turns the red point off whatever
    // the flags say.
    HeroActivityType = message.status.value_or(kNotStarted);
    if (message.box.value_or(false)) boxreward = true;  // false or absent leaves the flag
    if (message.settlement.value_or(false)) settlement = true;
}

void HeroMeetingManager::onMyReports(const s2c::GET_HERO_DUEL_MY_REPORT_RESPONSE& message) {
    hideLoading();
    std::vector<HeroDuelMyReport> reports;
    // The braces below fill HeroDuelMyReport by position, so their order must follow the struct's
    // fields; swapping two of the same type, such as oldRank and fromRank, would still compile. An
    // answer without a list is dispatched as an empty one, so a waiting screen still learns that
    // it came.
    for (const auto& r : message.reports.value_or(std::vector<s2c::HeroDuelMyReport>{}))
        reports.push_back({r.reportId.value_or(""), r.serverName.value_or(""), r.targetId.value_or(0),
                           r.targetName.value_or(""), r.targetPower.value_or(0), r.targetGuildName.value_or(""),
                           r.win.value_or(false), r.oldRank.value_or(0), r.fromRank.value_or(0), r.back.value_or(false),
                           double(r.time.value_or(0))});
    dispatch(MyReport, reports);
}

void HeroMeetingManager::onLast(const s2c::GET_HERO_DUEL_LAST_RESPONSE& message) { dispatch(lastChampionMsg, message); }

void HeroMeetingManager::onInfo(const s2c::GET_HERO_DUEL_INFO_RESPONSE& message) {
    // Listeners of the information still read the standing before it; those of the opponents the new one.
    dispatch(HeroDuelInfo, message);
    myGroup = message.myGroup.value_or(0);
    myRank = message.myRank.value_or(0);
    myScore = message.myScore.value_or(kStartScore);
    // The cast comes before the division so that the fraction survives: 90500 ms becomes 90.5
    // seconds.
    endTime = double(message.endTime.value_or(0)) / data::kMsPerSecond;
    // The same answer goes out again in the form of a refresh, so an opponent list needs only one
    // listener for both cases. The optional fields are passed on as received, without the defaults
    // applied above.
    dispatch(
        REFRESH_HERO_DUEL_PLAYERS_RESPONSE,
        s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE{message.myGroup, message.myRank, message.myScore, message.players});
}

// Only passes the answer on; the stored group, rank and score stay as they were.
void HeroMeetingManager::onRefresh(const s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE& message) {
    hideLoading();
    dispatch(REFRESH_HERO_DUEL_PLAYERS_RESPONSE, message);
}

void HeroMeetingManager::onDetails(const s2c::GET_HERODUEL_DETAILS_RESPONSE& message) {
    hideLoading();
    auto& alerts = the<AlertManager>();
    // The line-up screen opens here and not in showDetail, because it needs the answer's data
    // before it is shown.
    alerts.addLayerByFile<HeroArmyVSLayer>(HeroArmyVSLayer::kPath, LayerMode::Block).loadData(message);
    alerts.show();
}

void HeroMeetingManager::onBox(const s2c::RECEIVE_BOX_REWARD_RESPONSE& message) {
    hideLoading();
    dispatch(OpenBox, message);
}

void HeroMeetingManager::onRank(const s2c::GET_HERO_DUEL_RANK_RESPONSE& message) {
    hideLoading();
    dispatch(GET_HERO_DUEL_RANK_RESPONSE, message);
}

void HeroMeetingManager::onGuildRank(const s2c::GET_HERO_DUEL_GUILD_RANK_RESPONSE& message) {
    hideLoading();
    dispatch(GET_HERO_DUEL_GUILD_RANK_RESPONSE, message);
}

void HeroMeetingManager::onSettlementInfo(const s2c::GET_SETTLEMENT_REWARD_INFO_RESPONSE& message) {
    hideLoading();
    // Stored before the dispatch, so listeners already read the new rank from GetMyRank, unlike
    // those of HeroDuelInfo.
    myRank = message.currentRank.value_or(0);
    dispatch(GET_HERO_REWARD_INFO, message);
}

void HeroMeetingManager::onSettlementClaim(const s2c::RECEIVE_SETTLEMENT_REWARD_RESPONSE& message) {
    hideLoading();
    dispatch(RECEIVE_REWARD, message);
}

void HeroMeetingManager::onRebateInfo(const s2c::GET_REBATE_CONVERT_INFO_RESPONSE& message) {
    hideLoading();
    dispatch(GET_REBATE_CONVERT_INFO_RESPONSE, message);
}

void HeroMeetingManager::onRebate(const s2c::REBATE_CONVERT_REWARD_RESPONSE& message) {
    hideLoading();
    dispatch(REBATE_CONVERT_REWARD_RESPONSE, message);
}

void HeroMeetingManager::onMasterReports(const s2c::GET_HERO_DUEL_REPORT_RESPONSE& message) {
    hideLoading();
    // The event carries the reports without their group, so a listener has to know which group it
    // asked for.
    dispatch(MasterReport, message.reports.value_or(std::vector<s2c::HeroDuelMasterReport>{}));
}

// No request in this class asks for this message, so there is no loading cover to take down.
void HeroMeetingManager::onPowerUpdate(const s2c::HERO_DUEL_POWER_UPDATE& message) {
    dispatch(HERO_DUEL_POWER_UPDATE, message);
}

}  // namespace nf::hero_duel
