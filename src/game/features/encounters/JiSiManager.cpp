/*
 * Carries the incense sacrifice's traffic with the server and keeps the last claim time beside the
 * bag and state held by BettingManager. Each request goes out as one message, mostly under the
 * loading veil, and the handlers lift the veil, store what came and dispatch events to the
 * screens. Stored values are set before the event goes out, since listeners read them back from
 * here.
 */
#include "game/features/encounters/JiSiManager.h"

#include "game/common/AlertManager.h"
#include "game/data/EncounterTables.h"
#include "game/features/encounters/BettingMessages.h"
#include "messages/encounters.h"

namespace nf::encounters {

// Each handler's parameter type tells which message it takes; a handler left out of this list
// would not be registered here.
JiSiManager::JiSiManager() : BettingManager(bagMaxNum, ItemChange, StateChangeMessage) {
    addProto(&JiSiManager::betDone);
    addProto(&JiSiManager::batchDone);
    addProto(&JiSiManager::pickDone);
    addProto(&JiSiManager::pickupDone);
    addProto(&JiSiManager::mergeDone);
    addProto(&JiSiManager::itemDetails);
    addProto(&JiSiManager::itemCacheList);
    addProto(&JiSiManager::stateDetails);
    addProto(&JiSiManager::lingQiTime);
    addProto(&JiSiManager::rewardList);
}

void JiSiManager::restart() {
    // The bag starts empty: the server's whole-bag message at the entry fills it.
    BettingManager::restart();
    // An absent time means unknown, so a new session cannot judge the daily claim by the old
    // session's time.
    everyDayGetTime.reset();
}

// The claim time stays as it is; the event makes the screen compare it with the new day.
void JiSiManager::dailyReset() { dispatch(StateChangeMessage); }

void JiSiManager::requestBetByType(int level) {
    showLoading();
    send(c2s::REQUEST_SACRIFICE_BY_TYPE{data::drawKindId(level)});
}

void JiSiManager::requestBatchBetAuto(int count) {
    showLoading();
    send(c2s::REQUEST_BATCH_SACRIFICE_AUTO{count});
}

void JiSiManager::requestPick() {
    showLoading();
    send(c2s::REQUEST_SACRIFICE_PICK{});
}

void JiSiManager::requestPickup(int position) {
    showLoading();
    send(c2s::REQUEST_SACRIFICE_PICKUP{position});
}

void JiSiManager::requestMergeAuto() {
    showLoading();
    requestMergAuto();
}

void JiSiManager::requestMergAuto() { send(c2s::REQUEST_SACRIFICE_MERGE_AUTO{}); }

void JiSiManager::requestEveryDayQi() {
    showLoading();
    send(c2s::REQUEST_GET_LING_QI{});
}

void JiSiManager::openJiSiMainLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kMainLayer, LayerMode::BlockAndGray, LayerTween::Tween0);
    alerts.show();
}

void JiSiManager::betDone(const s2c::SACRIFICE_BY_TYPE_SUCCESS_NOTIFY&) {
    hideLoading();
    dispatch(StateChangeMessage);
}

// A missing count is stored as 0. No event is sent from here.
void JiSiManager::batchDone(const s2c::BATCH_SACRIFICE_AUTO_SUCCESS_NOTIFY& message) {
    hideLoading();
    batchBetAutoCount = message.count.value_or(0);
}

void JiSiManager::pickDone(const s2c::SACRIFICE_PICK_SUCCESS_NOTIFY&) { hideLoading(); }

// Removes the stone at the index the server names, or at 0 when it names none.
void JiSiManager::pickupDone(const s2c::SACRIFICE_PICKUP_SUCCESS_NOTIFY& message) {
    hideLoading();
    removeAt(message.index.value_or(0));
}

// Does not touch the bag itself; the event starts the screen's devour animation.
void JiSiManager::mergeDone(const s2c::SACRIFICE_MERGE_AUTO_SUCCESS_NOTIFY&) {
    hideLoading();
    dispatch(TunShiMessage);
}

void JiSiManager::itemDetails(const s2c::SACRIFICE_ITEM_DETAILS& message) {
    hideLoading();
    putItem(bagItemOf(message));
}

// Replaces the whole bag, where itemDetails puts in a single stone.
void JiSiManager::itemCacheList(const s2c::SACRIFICE_ITEM_CACHE_LIST& message) {
    hideLoading();
    replaceBag(bagItemsOf(message.item));
}

void JiSiManager::stateDetails(const s2c::SACRIFICE_STATE_DETAILS& message) {
    hideLoading();
    setState(message.enableType, message.betToday, message.betTotal, message.lastUpdate);
}

void JiSiManager::lingQiTime(const s2c::RESPONSE_LING_QI_TIME& message) {
    hideLoading();
    everyDayGetTime = message.lastGetTime;
    dispatch(StateChangeMessage);
}

// Missing fields become 0, and a message without items still dispatches an empty list.
void JiSiManager::rewardList(const s2c::RESPONSE_REWARD_LIST& message) {
    hideLoading();
    JiSiRewardList list;
    if (message.item)
        for (const auto& r : *message.item)
            list.item.push_back({r.id.value_or(0), r.type.value_or(0), r.number.value_or(0)});
    dispatch(PickUp, list);
}

}  // namespace nf::encounters
