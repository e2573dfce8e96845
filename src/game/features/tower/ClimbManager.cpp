/*
 * Sends the tower's requests, keeps what the server answers and passes it on. A request raises the
 * loading cover and its handler lowers it, then stores the data, opens a screen or dispatches an
 * event that open panels listen to. The floor record, the star map and the star total are shared
 * by the queries and screens, so the total must change together with the map. Some screens wait
 * for data: the floor list opens through a stored callback, the side stage chooser from the reply
 * itself.
 */
#include "game/features/tower/ClimbManager.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/DropTables.h"
#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TowerTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/tower/CarbonDetailLayer.h"
#include "game/features/tower/CarbonMountainChoose.h"
#include "game/features/tower/CarbonNotOpenLayer.h"
#include "game/features/tower/ClimbMountainListLayer.h"
#include "game/features/tower/TowerSweep.h"
#include "game/model/MainPlayer.h"
#include "messages/tower.h"

namespace nf::tower {
namespace {

using data::EnumRecoverableResType;

// Uses find and tests the result, so a refused challenge also works when there is no
// MissionManager.
void stopOneKey() {
    if (auto* missions = Game::current().find<campaign::MissionManager>()) missions->stopTrustOnekey();
}

}  // namespace

// Masks 1 and 2 both give two stars. Any other non-zero mask, such as 4, does too, so a win is
// worth one to three stars whatever the mask.
int starsOfPassLimit(int passLimit) {
    constexpr int kBoth = 3;
    if (passLimit == 0) return 1;
    return passLimit == kBoth ? 3 : 2;
}

ClimbManager::ClimbManager() {
    addProto(&ClimbManager::onHomeInfo);
    addProto(&ClimbManager::onChallengeResult);
    addProto(&ClimbManager::onSweepResult);
    addProto(&ClimbManager::onStars);
    addProto(&ClimbManager::onCarbonStars);
    addProto(&ClimbManager::carbonQuickPassReceive);
}

// Dropping the callback keeps a late home info reply from opening the floor list after a restart.
// With the record gone, the next showMountainLayer asks the server again.
void ClimbManager::restart() {
    climbInfo_.reset();
    climbStarInfo_.clear();
    climStarNum_ = 0;
    climbHomeOpenCallback_ = nullptr;
}

// ---- requests ---------------------------------------------------------------------------------------------------

void ClimbManager::updateHomeInfo() {
    showLoading();
    send(c2s::CLIMB_GET_HOME_INFO{});
}

// Both refusals, an unknown floor and too low a level, also stop one-key play, which would
// otherwise go on without a fight. They return before the power ratio is touched and before the
// loading cover goes up.
void ClimbManager::challengeMountain(int floorId, bool onlyOwnPower, int strategyType) {
    const data::ClimbConfigureRow* row = data::ClimbConfigure().objectByID(floorId);
    if (!row) {
        stopOneKey();
        toastMessage(data::text("TrustOneKey_Nomore"));
        return;
    }
    auto& player = the<model::MainPlayer>();
    if (row->min_level > player.getLevel()) {
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), row->min_level).value_or(""));
        stopOneKey();
        return;
    }
    // The ratio stays as it is at the challenge for the whole fight.
    mountainPower_ = {floorId, row->power > 0 ? player.getPower() / double(row->power) : 1.0};
    showLoading();
    send(c2s::CLIMB_CHALLENGE_MOUNTAIN{floorId, strategyType, onlyOwnPower});
}

// A missing counter counts as no attempts left. When the resulting count is below one, the player
// gets a toast and nothing is sent.
void ClimbManager::requestSweep(int floorId, std::optional<int> count) {
    const auto* counter = the<model::MainPlayer>().GetChallengeTimesInfo(EnumRecoverableResType::CLIMB);
    const int sent = sweepCountOf(count, counter ? counter->getLeftChallengeTimes() : 0);
    if (sent < 1) {
        toastMessage(data::text("common_no_tiaozhancishu"));
        return;
    }
    showLoading();
    send(c2s::CLIMB_SWEEP_REQUEST{floorId, sent});
}

void ClimbManager::challengeClimbWanneng(int carbonId, int strategyType) {
    showLoading();
    send(c2s::CHALLENGE_CLIMB_WANNENG{carbonId, strategyType});
}

// The reply does more than refresh the stars: onCarbonStars opens the difficulty chooser each time
// it arrives.
void ClimbManager::requestCarbonStarInfo() {
    showLoading();
    send(c2s::GET_MHYPASS_INFO_REQUEST{});
}

void ClimbManager::requestCarbonQuickPass(int carbonId, int count) {
    showLoading();
    send(c2s::MHYSWEEP_REQUEST{carbonId, count});
}

// ---- server messages --------------------------------------------------------------------------------------------

void ClimbManager::onHomeInfo(const s2c::CLIMB_HOME_INFO& m) {
    hideLoading();
    // Stored before the callback and the event, since both lead to code that may read it. A reply
    // without a floor counts as floor 1.
    climbInfo_ = ClimbInfo{m.curId.value_or(1)};
    if (auto open = std::move(climbHomeOpenCallback_)) {
        // A moved-from std::function has no guaranteed state, so it is cleared by hand. This
        // happens before the call, so a callback set while open() runs is not wiped.
        climbHomeOpenCallback_ = nullptr;
        open();
    }
    dispatch(CLIMB_INFORMATION, *climbInfo_);
}

void ClimbManager::onChallengeResult(const s2c::CLIMB_CHALLENGE_RESULT& m) {
    hideLoading();
    // A loss changes nothing but the loading cover. A win is also dropped while no record is held,
    // because there is nothing to advance.
    if (!m.win.value_or(false) || !climbInfo_) return;
    climbInfo_->curId = m.curId.value_or(climbInfo_->curId);
    dispatch(EVENT_ATTACK_COMPELETE, *climbInfo_);
}

void ClimbManager::onSweepResult(const s2c::CLIMB_SWEEP_RESULT& m) {
    hideLoading();
    showSweepReslutLayer(sweepRecordOf(m.result));
    // Lets the floor panel redraw its attempts left. A reply without an id reports floor 0.
    dispatch(CLIMB_SWEEP_RESULT_NOTIFY, m.id.value_or(0));
}

void ClimbManager::onStars(const s2c::CLIMB_STAR_RESP& m) {
    hideLoading();
    // The reply replaces the whole map, so the total starts again from zero with it.
    climbStarInfo_.clear();
    climStarNum_ = 0;
    int floor = 0;
    for (const auto& record : m.star.value_or(std::vector<s2c::ClimbStarRecord>{})) {
        // Floors are numbered by position in the list, not by an id: records with stars 3, 2 and 1
        // become floors 1 to 3 and a total of 6.
        ++floor;
        // Keeps the total within three stars a floor: a value of 5 counts as 3, a missing one as
        // 0.
        const int star = std::clamp(record.star.value_or(0), 0, 3);
        climbStarInfo_[floor] = {floor, record.passLimit.value_or(0), star};
        climStarNum_ += star;
    }
}

void ClimbManager::onCarbonStars(const s2c::MHYPASS_INFO_LIST& m) {
    hideLoading();
    // Starts a fresh map, so stages left out of this reply lose their old stars and read as 0.
    carbonStar_.emplace();
    for (const auto& record : m.info.value_or(std::vector<s2c::CarbonStarRecord>{}))
        (*carbonStar_)[record.id.value_or(0)] = record.star.value_or(0);
    auto& alerts = the<AlertManager>();
    // The stage was stored by showCarbonChooseLayer before the request went out. Stage 1 is used
    // when the stars were requested without it.
    alerts.addLayerByFile<CarbonMountainChoose>(kCarbonChooseLayer, LayerMode::BlockAndGrayClose, LayerTween::Tween1)
        .loadData(carbonStage_.value_or(1));
    alerts.show();
}

void ClimbManager::carbonQuickPassReceive(const s2c::MHYSWEEP_RESULT& m) {
    hideLoading();
    campaign::QuickPassReslutListLayer::open(campaign::QuickPassReslutListLayer::kCarbonPath, sweepRecordOf(m.result));
}

// ---- queries ----------------------------------------------------------------------------------------------------

int ClimbManager::getClimbFloorNum() const { return climbInfo_ ? climbInfo_->curId - 1 : 1; }

// An unknown floor gives an empty list, so callers can loop over the result without a check.
QKArray<data::RewardDisplay> ClimbManager::getRewardItemList(int floorId) const {
    const auto* row = data::ClimbConfigure().objectByID(floorId);
    return row ? data::DropGroupData().GetDropItemListByIdsStr(row->drop) : QKArray<data::RewardDisplay>{};
}

QKArray<data::RewardDisplay> ClimbManager::getFirstRewardItemList(int floorId) const {
    const auto* row = data::ClimbConfigure().objectByID(floorId);
    return row ? data::DropGroupData().GetDropItemListByIdsStr(row->first_drop) : QKArray<data::RewardDisplay>{};
}

QKArray<data::RewardDisplay> ClimbManager::getSoulRewardItemList(int carbonId) const {
    const auto* row = data::MoHeYaConfigure().objectByID(carbonId);
    return row ? data::DropGroupData().GetDropItemListByIdsStr(row->drop_id) : QKArray<data::RewardDisplay>{};
}

// Zero also stands for a floor without a record; one-key play relies on this to tell an unwon
// floor. Uses find because operator[] would add an empty entry.
int ClimbManager::getClimbStarInfo(int floor) const {
    const auto it = climbStarInfo_.find(floor);
    return it == climbStarInfo_.end() ? 0 : it->second.star;
}

// The mask is overwritten by each win while the stars only rise, and the total moves by the gain
// alone. A floor at 2 stars won with mask 3 goes to 3 and adds 1; a later win with mask 0 keeps
// the 3 stars and the total, but clears the mask.
void ClimbManager::addClimbStarInfo(int floor, int passLimit) {
    ClimbStar& record = climbStarInfo_[floor];
    record.sectionId = floor;
    record.passLimit = passLimit;
    const int stars = std::max(record.star, starsOfPassLimit(passLimit));
    climStarNum_ += stars - record.star;
    record.star = stars;
    // Without a record the event carries a default one with floor 1, so listeners should not take
    // its floor as proof of progress.
    dispatch(AddClimbStarInfoMessage, climbInfo_.value_or(ClimbInfo{}));
}

int ClimbManager::getCarbonStarByID(int carbonId) const {
    if (!carbonStar_) return 0;
    const auto it = carbonStar_->find(carbonId);
    return it == carbonStar_->end() ? 0 : it->second;
}

// No value means the floor has no row; an empty list means it has one but none of its ids led to a
// condition. Ids that cannot be read or found are skipped.
std::optional<std::vector<std::string>> ClimbManager::getPassConditions(int floor) const {
    const auto* limits = data::ClimbPassLimitConfig().objectByID(floor);
    if (!limits) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& id : data::stringToNumberTable(limits->limit_id, "_"))
        if (id)
            if (const auto* condition = data::ClimbLimitConfig().objectByID(int(*id))) texts.push_back(condition->show);
    return texts;
}

// Uses the floor and ratio stored by the last challengeMountain. A player with 8000 power on a
// floor that asks 10000 fights at 0.8; a floor without a power value gives 1.
double ClimbManager::getAtkSuppress(bool actorIsEnemy, bool targetIsEnemy) const {
    return data::ClimbRuleConfigure()
        .suppress(data::ClimbRuleTable::kTower, mountainPower_.mountainItemId, mountainPower_.power, actorIsEnemy,
                  targetIsEnemy)
        .atk;
}

double ClimbManager::getBufRateSuppress(bool actorIsEnemy, bool targetIsEnemy) const {
    return data::ClimbRuleConfigure()
        .suppress(data::ClimbRuleTable::kTower, mountainPower_.mountainItemId, mountainPower_.power, actorIsEnemy,
                  targetIsEnemy)
        .bufRate;
}

// ---- screens ----------------------------------------------------------------------------------------------------

void ClimbManager::showMountainLayer() {
    if (climbInfo_) {
        auto& alerts = the<AlertManager>();
        auto& list = alerts.addLayerByFile<ClimbMountainListLayer>(kListLayer);
        list.loadHomeData(*climbInfo_);
        alerts.show();
        return;
    }
    // The list takes the record from the event that follows the callback; a second opening before the record
    // arrives asks again and opens the list once.
    climbHomeOpenCallback_ = [] {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile<ClimbMountainListLayer>(kListLayer);
        alerts.show();
    };
    // Sent after the callback is set, so the reply finds it.
    updateHomeInfo();
}

void ClimbManager::showCarbonListLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kCarbonListLayer, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

// Opens nothing itself: the choice is kept here and the chooser appears when the star reply
// arrives, which reads the stage back.
void ClimbManager::showCarbonChooseLayer(int index, int stage) {
    carbonIdx_ = index;
    carbonStage_ = stage;
    requestCarbonStarInfo();
}

void ClimbManager::showCarbonDetailLayer(int carbonId) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<CarbonDetailLayer>(kCarbonDetailLayer, LayerMode::BlockAndGray, LayerTween::Tween1)
        .loadData(carbonId);
    alerts.show();
}

void ClimbManager::showCarbonNotOpenLayer(int stage) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<CarbonNotOpenLayer>(kCarbonNotOpenLayer, LayerMode::BlockAndGrayClose, LayerTween::Tween1)
        .loadData(stage);
    alerts.show();
}

void ClimbManager::showSweepReslutLayer(const campaign::SweepRecord& record) {
    campaign::QuickPassReslutListLayer::open(campaign::QuickPassReslutListLayer::kTowerPath, record);
}

}  // namespace nf::tower
