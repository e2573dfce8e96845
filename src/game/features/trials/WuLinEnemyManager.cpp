/*
 * Mirrors the server's view of the event and turns calls from the screens into messages. Each
 * request puts up the loading cover and sends one message; the reply handlers lift the cover,
 * store what came and only then dispatch their event, so a listener reads the new values through
 * the getters. Fields absent from a message fall back to neutral values. Screens are opened by
 * path through AlertManager, the main one only once its data has arrived.
 */
#include "game/features/trials/WuLinEnemyManager.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/EventTables.h"
#include "game/data/VipTable.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/trials/WuLinEnemyScreens.h"
#include "game/model/MainPlayer.h"
#include "messages/trials.h"

namespace nf::trials {
namespace {

WuLinEnemyRank rankOf(const s2c::WuLinEnemyRank& r) {
    return {r.rank.value_or(0),  r.playerId.value_or(0), r.name.value_or(""),   r.hurt.value_or(0),
            r.level.value_or(0), r.icon.value_or(0),     r.replayId.value_or(0)};
}

}  // namespace

WuLinEnemyManager::WuLinEnemyManager() {
    addProto(&WuLinEnemyManager::onState);
    addProto(&WuLinEnemyManager::onInfo);
    addProto(&WuLinEnemyManager::onChallenge);
    addProto(&WuLinEnemyManager::onClearCD);
    addProto(&WuLinEnemyManager::onBox);
    // A refused challenge leaves no fight whose end would take the next step: one-key auto play stops. The error's
    // own text still shows.
    if (auto* errors = Game::exists() ? Game::current().find<connection::ErrorCodeManager>() : nullptr)
        errors->addProtocolListener(c2s::CHALLENGE_WULIN_ENEMIES::code, scope(), [](std::uint16_t, int) {
            if (auto* missions = Game::current().find<campaign::MissionManager>();
                missions && missions->isInTrustOnekey())
                missions->stopTrustOnekey();
            return false;
        });
}

// Returns every field to its starting value. The box state goes to -1 and not to 0, because
// IsActivityBoxState reads 0 as a box ready to be claimed.
void WuLinEnemyManager::restart() {
    activityState_ = ActivityState_0;
    activityBoxState_ = -1;
    lastChallengeTime_ = 0;
    bossLevel_.reset();
    bossHp_.reset();
    myRank_ = {};
    rankList_.clear();
    show_ = false;
}

// --- requests and screens ------------------------------------------------------------------------------------------

void WuLinEnemyManager::openMainLayer() { requestBossInfo(true); }

// show is kept until the reply: onInfo opens the main screen if it is true, and otherwise only
// tells the listeners about the new data.
void WuLinEnemyManager::requestBossInfo(bool show) {
    show_ = show;
    showLoading();
    send(c2s::GAIN_WULIN_ENEMIES_INFO{});
}

void WuLinEnemyManager::requestBattleStart() {
    showLoading();
    send(c2s::CHALLENGE_WULIN_ENEMIES{});
}

void WuLinEnemyManager::requestClearCD() {
    showLoading();
    send(c2s::CLEAR_CHALLENGE_CD{});
}

// Without a value the message carries 0, which is what the reward screen's button sends.
void WuLinEnemyManager::requestRewardBox(std::optional<int> value) {
    showLoading();
    send(c2s::REWARD_BOX_WULIN{value.value_or(0)});
}

void WuLinEnemyManager::requestPlayVideo(std::int64_t replayId) {
    showLoading();
    send(c2s::VIEW_WULIN_ENEMIES_REPLAY{replayId});
}

void WuLinEnemyManager::openRewardLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kRewardPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
}

void WuLinEnemyManager::openVSLayer() {
    auto& alerts = the<AlertManager>();
    auto& versus = alerts.addLayerByFile<WuLinEnemyVSLayer>(kVsPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    // The boss has to be handed over before show(), since the screen draws its right side from its
    // own copy in onShow.
    versus.setBossData(getBossFormation());
    alerts.show();
    the<campaign::MissionManager>().checkTrustOnekeyLayer(&versus, true);
}

// --- queries -------------------------------------------------------------------------------------------------------

bool WuLinEnemyManager::IsActivityBoxState() const {
    // Only a status of 0 counts as claimable; -1 means that no status has come yet. Once the event
    // has ended the answer is false whatever the status.
    return activityState_ != ActivityState_2 && activityBoxState_ == 0;
}

int WuLinEnemyManager::getColdTime() const {
    // A cool-down needs a past challenge, a running event and a boss with hit points left;
    // otherwise the wait is 0.
    if (lastChallengeTime_ <= 0 || activityState_ != ActivityState_1 || getBossHp() <= 0) return 0;
    auto& me = the<model::MainPlayer>();
    const auto* row = data::VipData().getVipItemByTypeAndVip(kCoolDownBenefit, me.getVipLevel());
    if (!row || row->benefit_value <= 0) return 0;
    // Rounded up, so that 0 appears only when the wait is really over: a challenge at 1000.5 with
    // a benefit of 60 leaves 30.3 at 1030.2, returned as 31. A time already past is clamped to 0.
    const double left = lastChallengeTime_ + row->benefit_value - me.getNowtime();
    return int(std::max(0.0, std::ceil(left)));
}

WuLinEnemyRank WuLinEnemyManager::getRankInfoByIndex(int position) const {
    // Positions count from 1, as places do, while the vector counts from 0. Outside the list the
    // caller gets an empty entry with rank 0.
    if (position < 1 || position > getRankSize()) return {};
    return rankList_[std::size_t(position - 1)];
}

WuLinEnemyBoss WuLinEnemyManager::getBossFormation() const {
    WuLinEnemyBoss boss;
    boss.bossLevel = getBossLevel();
    // Without a row for the level, the name and the line-up stay empty but the level is still
    // filled in.
    if (const auto* row = data::WuLinEnemyData().getObjectByLevel(getBossLevel())) {
        boss.bossName = row->name;
        boss.posInfo = row->formation;
    }
    return boss;
}

std::optional<int> WuLinEnemyManager::getFightRound() const {
    const auto* row = data::WuLinEnemyData().getObjectByLevel(getBossLevel());
    if (!row) return std::nullopt;
    return row->round;
}

// --- messages ------------------------------------------------------------------------------------------------------

void WuLinEnemyManager::onState(const s2c::WULIN_ENEMIES_STATE& message) {
    hideLoading();
    activityState_ = message.state.value_or(ActivityState_0);
    dispatch(RECEIVE_ACTIVITY_STATE);
}

void WuLinEnemyManager::onInfo(const s2c::WULIN_ENEMIES_INFO& message) {
    hideLoading();
    bossLevel_ = message.level;
    bossHp_ = message.hp;
    myRank_ = message.myRankInfo ? rankOf(*message.myRankInfo) : WuLinEnemyRank{};
    // The place comes from the message's own field and overrides the one inside myRankInfo. If it
    // is absent the rank is 0, which the main screen shows as unranked.
    myRank_.rank = message.myRank.value_or(0);
    // Milliseconds become seconds here, the unit getColdTime calculates in; dividing as double
    // keeps the fraction.
    lastChallengeTime_ = double(message.lastChallengeTime.value_or(0)) / 1000;
    rankList_.clear();
    for (const auto& r : message.ranks.value_or(std::vector<s2c::WuLinEnemyRank>{})) rankList_.push_back(rankOf(r));
    dispatch(RECEIVE_MAIN_INFO);
    if (show_) {
        // Cleared before the screen opens, so one request opens it once and later replies only
        // refresh it.
        show_ = false;
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile(kMainPath, LayerMode::BlockAndGray, LayerTween::Tween1);
        alerts.show();
    }
}

void WuLinEnemyManager::onChallenge(const s2c::WULIN_ENEMIES_CHALLENGE_INFO& message) {
    hideLoading();
    const WuLinEnemyHurt report{message.hurt.value_or(0)};
    // Takes the damage off at once, ahead of the next full info. The stored value may drop below
    // zero, as 500 less 800 gives -300, but getBossHp never returns less than 0.
    bossHp_ = getBossHp() - report.hurt;
    dispatch(RECEIVE_CHALLENGE_INFO, report);
}

void WuLinEnemyManager::onClearCD(const s2c::CLEAR_CHALLENGE_CDSUCESS&) {
    hideLoading();
    lastChallengeTime_ = 0;
    dispatch(RECEIVE_CLEAR_COLD_TIME);
}

void WuLinEnemyManager::onBox(const s2c::WULIN_REWARD_BOCX& message) {
    hideLoading();
    activityBoxState_ = message.status.value_or(-1);
    dispatch(RECEIVE_REWARD_BOCX);
}

}  // namespace nf::trials
