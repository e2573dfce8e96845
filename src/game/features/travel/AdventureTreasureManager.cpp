/*
 * Exchanges the treasure digging and burying messages with the server and passes the results to
 * the travel screens. Opening a dig or bury panel needs several replies, so
 * changeToBuryLayerOrDigLayer sends the requests and gatheringStep counts the answers until the
 * home layer can be told to go on. Dig and bury results go straight to the home layer if it is
 * open, while record replies each open a popup. Achievement ids and totals are kept here, and
 * listeners are notified when they change.
 */
#include "game/features/travel/AdventureTreasureManager.h"

#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/features/travel/AdventureHomeLayer.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/MaiBaoRecordLayer.h"
#include "game/features/travel/WaBaoChengJiuLayer.h"
#include "game/features/travel/WaBaoRecordLayer.h"
#include "game/features/travel/WaBaoRecordXiangLayer.h"
#include "game/model/MainPlayer.h"

namespace nf::travel {
namespace {

// Null when the home layer is not open or the layer of that name has another type, so callers test
// the result before using it.
AdventureHomeLayer* openHome() {
    return dynamic_cast<AdventureHomeLayer*>(the<AlertManager>().getLayerByName(AdventureManager::kHomeLayer));
}

/// A new popup given its record, then shown.
template <class Layer, class Record>
void openPopup(std::string_view path, const Record& record) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile(path, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    // The record is handed over before show, so the popup already has its content when it appears.
    // A layer of another type is still shown, but without the record.
    if (auto* popup = dynamic_cast<Layer*>(&layer)) popup->setInfo(record);
    alerts.show();
}

}  // namespace

// Registers a handler for each reply; the message type follows from the handler's parameter, so a
// new reply needs both a handler and a line here.
AdventureTreasureManager::AdventureTreasureManager() {
    addProto(&AdventureTreasureManager::onAllTreasure);
    addProto(&AdventureTreasureManager::onBag);
    addProto(&AdventureTreasureManager::onBuried);
    addProto(&AdventureTreasureManager::onDigHistoryRefresh);
    addProto(&AdventureTreasureManager::onDig);
    addProto(&AdventureTreasureManager::onBury);
    addProto(&AdventureTreasureManager::onDigHistory);
    addProto(&AdventureTreasureManager::onBuryHistory);
    addProto(&AdventureTreasureManager::onDetails);
    addProto(&AdventureTreasureManager::onRedPoint);
    addProto(&AdventureTreasureManager::onAdventureInfo);
}

void AdventureTreasureManager::restart() {
    treasureState_ = 0;
    // Emptying the counter abandons a gathering in progress: replies that still arrive update
    // their lists but open no panel.
    addDataCnt_.reset();
    digStartData_.reset();
    myBagBoxList_.clear();
    myBuryBoxList_.clear();
    myDigBoxList_.clear();
    digTreasure_ = buriedTreasure_ = false;
    digAchievementId_ = buryAchievementId_ = 0;
    // Left without a value, not 0, so the next adventure info sets the starting point for
    // comparison again.
    digOldAchievementId_.reset();
    buryOldAchievementId_.reset();
    digTotalTimes_ = buriedTotalTimes_ = 0;
}

// --- preparing the panels -----------------------------------------------------------------------------------------

void AdventureTreasureManager::changeToBuryLayerOrDigLayer(int state, TreasurePoint point) {
    treasureState_ = state;
    if (state == openDigAchievement) {
        // Starts the count before the requests go out. Digging waits for three replies, burying
        // for two; a request added to either branch needs a matching step in gatheringStep.
        addDataCnt_ = 0;
        requestDigStartTreasure(point);
        requestMyBoxTreasure();
        requestDigBoxDate();
    } else if (state == openBuryAchievement) {
        addDataCnt_ = 0;
        requestMyBoxListTreasure();
        requestMyBoxTreasure();
    }
}

// Called by each of the four list handlers after it has stored its data. Replies are counted, not
// told apart, so they may come in any order. For digging the counter goes 0, 1, 2 and the third
// reply opens the panel; for burying it goes 0, 1 and the second reply does.
void AdventureTreasureManager::gatheringStep() {
    if (!addDataCnt_) return;  // a reply outside a gathering only updates its list
    if (*addDataCnt_ == 0) {
        addDataCnt_ = 1;
        return;
    }
    if (treasureState_ == openDigAchievement) {
        if (*addDataCnt_ == 1) {
            addDataCnt_ = 2;
            return;
        }
        // Ends the gathering before the layer is called, so later list replies no longer count. If
        // the home layer has been closed meanwhile, the data stays stored and nothing opens.
        addDataCnt_.reset();
        if (auto* home = openHome(); home && digStartData_) home->waitForDataOnDigUI(*digStartData_);
        return;
    }
    addDataCnt_.reset();
    if (auto* home = openHome()) home->waitForDataOnBuryUI();
}

void AdventureTreasureManager::requestDigStartTreasure(TreasurePoint point) {
    showLoading();
    // The message is filled by position with y before x. Swapping them would still compile but ask
    // about a different point; the dig and bury requests below use the same order.
    send(c2s::ALL_TREASURE_INFO{point.y, point.x});
}
void AdventureTreasureManager::requestMyBoxListTreasure() {
    showLoading();
    send(c2s::TREASURE_BAG{});
}
void AdventureTreasureManager::requestMyBoxTreasure() {
    showLoading();
    send(c2s::HAS_BURIED{});
}
void AdventureTreasureManager::requestDigBoxDate() {
    showLoading();
    send(c2s::REFRESH_DIG_HISTORY{});
}

void AdventureTreasureManager::onAllTreasure(const s2c::ALL_TREASURE_INFO& reply) {
    hideLoading();
    // Stored before the step, because this reply may be the last one awaited and the dig panel is
    // then opened with it.
    digStartData_ = reply;
    gatheringStep();
}
void AdventureTreasureManager::onBag(const s2c::TREASURE_BAG& reply) {
    hideLoading();
    // A reply without a list empties the stored one, so old boxes do not linger; the buried boxes
    // and the dig history are treated alike.
    myBagBoxList_ = reply.holdTreasure.value_or(std::vector<s2c::TreasureHold>{});
    gatheringStep();
}
void AdventureTreasureManager::onBuried(const s2c::HAS_BURIED& reply) {
    hideLoading();
    myBuryBoxList_ = reply.info.value_or(std::vector<s2c::BuriedTreasure>{});
    gatheringStep();
}
void AdventureTreasureManager::onDigHistoryRefresh(const s2c::REFRESH_DIG_HISTORY& reply) {
    hideLoading();
    myDigBoxList_ = reply.digHistory.value_or(std::vector<s2c::TreasureHistory>{});
    gatheringStep();
}

// --- digging and burying ------------------------------------------------------------------------------------------

void AdventureTreasureManager::requestDigTreasure(TreasurePoint point) {
    showLoading();
    send(c2s::DIG_TREASURE{point.y, point.x});
}

void AdventureTreasureManager::requestBuryTreasure(TreasurePoint point, int treasureId, int count) {
    showLoading();
    send(c2s::BURIED_TREASURE{point.y, point.x, treasureId, count});
}

void AdventureTreasureManager::onDig(const s2c::DIG_TREASURE& reply) {
    hideLoading();
    // The reply is not stored, so without an open home layer the result is not shown.
    if (auto* home = openHome()) home->digAnimation(reply);
}

// The arrival of the reply is itself taken as success; its fields are not read.
void AdventureTreasureManager::onBury(const s2c::BURIED_TREASURE&) {
    hideLoading();
    if (auto* home = openHome()) home->burySuccess();
}

// --- records ------------------------------------------------------------------------------------------------------

void AdventureTreasureManager::requestDigRecord() {
    showLoading();
    send(c2s::DIG_HISTORY{});
}
void AdventureTreasureManager::requestBuryRecord() {
    showLoading();
    send(c2s::BURIED_HISTORY{});
}
void AdventureTreasureManager::requestBoxRecord(std::int64_t treasureId) {
    showLoading();
    send(c2s::TREASURE_DETAILS{treasureId});
}

// The history goes directly into a new popup and is not kept here, so showing it again takes a new
// request. The bury history and the box details work the same way.
void AdventureTreasureManager::onDigHistory(const s2c::DIG_HISTORY& reply) {
    hideLoading();
    openPopup<WaBaoRecordLayer>(kDigRecordLayer, reply);
}
void AdventureTreasureManager::onBuryHistory(const s2c::BURIED_HISTORY& reply) {
    hideLoading();
    openPopup<MaiBaoRecordLayer>(kBuryRecordLayer, reply);
}
void AdventureTreasureManager::onDetails(const s2c::TREASURE_DETAILS& reply) {
    hideLoading();
    openPopup<WaBaoRecordXiangLayer>(kDetailLayer, reply);
}

// --- marks and achievements ---------------------------------------------------------------------------------------

void AdventureTreasureManager::onRedPoint(const s2c::SEND_RED_POINT& reply) {
    hideLoading();
    // The server only ever lights them; the travel screens put them out.
    if (reply.digTreasure.value_or(0) == 1) digTreasure_ = true;
    if (reply.buriedTreasure.value_or(0) == 1) buriedTreasure_ = true;
}

void AdventureTreasureManager::onAdventureInfo(const s2c::SEND_PLAYER_ADVENTURE_INFO& reply) {
    hideLoading();
    digAchievementId_ = reply.digAchievement.value_or(0);
    buryAchievementId_ = reply.buriedAchievement.value_or(0);
    // Only the first info after a start or restart sets the old id. If it brings 3 and a later one
    // brings 4, the old id stays 3 beside the current 4, and the difference lasts until
    // upDataAchievementId is called.
    if (!digOldAchievementId_) digOldAchievementId_ = digAchievementId_;
    if (!buryOldAchievementId_) buryOldAchievementId_ = buryAchievementId_;
    digTotalTimes_ = reply.digTotalTimes.value_or(0);
    buriedTotalTimes_ = reply.buriedTotalTimes.value_or(0);
    // Sent last, so listeners that read the ids and totals get the new values.
    dispatch(refreshAchievementData);
}

bool AdventureTreasureManager::getWaBaoChengJiuBYServent() const {
    return the<model::MainPlayer>().getServerSwitchStatue(data::ServerSwitchType::WaBaoChengJiu);
}

std::optional<int> AdventureTreasureManager::giveAchievementId(int kind) const {
    // The kinds are the same constants that select the panel to open; another kind gives no value,
    // which differs from id 0, the value used when the server sends none.
    if (kind == openDigAchievement) return digAchievementId_;
    if (kind == openBuryAchievement) return buryAchievementId_;
    return std::nullopt;
}

std::optional<int> AdventureTreasureManager::giveOldAchievementId(int kind) const {
    // Can be empty even for a valid kind, as long as no adventure info has arrived.
    if (kind == openDigAchievement) return digOldAchievementId_;
    if (kind == openBuryAchievement) return buryOldAchievementId_;
    return std::nullopt;
}

void AdventureTreasureManager::upDataAchievementId(int kind) {
    // Makes the old id equal to the current one for this kind alone, so the other kind keeps its
    // difference.
    if (kind == openDigAchievement) digOldAchievementId_ = digAchievementId_;
    if (kind == openBuryAchievement) buryOldAchievementId_ = buryAchievementId_;
}

void AdventureTreasureManager::openWaBaoChengJiuLayer(int kind) {
    // Uses the totals from the last adventure info without asking the server; a kind that is
    // neither digging nor burying shows 0.
    const int num = kind == openDigAchievement ? digTotalTimes_ : kind == openBuryAchievement ? buriedTotalTimes_ : 0;
    openPopup<WaBaoChengJiuLayer>(kAchievementLayer, TreasureAchievementInfo{kind, num});
}

}  // namespace nf::travel
