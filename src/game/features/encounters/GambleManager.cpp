/*
 * Sends the gambling requests and turns the server's answers into changes of the bag and state
 * kept by BettingManager. Requests put up the loading sign and the answer handlers take it down.
 * The success notices for bets, picks and merges carry nothing into the bag; records arrive in
 * their own messages. A batch also sets batchBetAuto and the hold in RewardManager, a pair that
 * has to be set and cleared together.
 */
#include "game/features/encounters/GambleManager.h"

#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/EncounterTables.h"
#include "game/features/encounters/BettingMessages.h"
#include "messages/encounters.h"

namespace nf::encounters {

GambleManager::GambleManager() : BettingManager(bagMaxNum, ItemChange, StateChangeMessage) {
    addProto(&GambleManager::betDone);
    addProto(&GambleManager::batchDone);
    addProto(&GambleManager::pickDone);
    addProto(&GambleManager::pickupDone);
    addProto(&GambleManager::mergeDone);
    addProto(&GambleManager::itemDetails);
    addProto(&GambleManager::itemCacheList);
    addProto(&GambleManager::stateDetails);
    // A refused batch ends as a batch of no bets would: otherwise the screen's controls stay dead until it closes.
    if (auto* errors = Game::exists() ? Game::current().find<connection::ErrorCodeManager>() : nullptr)
        errors->addProtocolListener(c2s::REQUEST_BATCH_BET_AUTO::code, scope(), [this](std::uint16_t, int) {
            // A refusal that comes when no batch is running must not touch the hold on reward
            // lists.
            if (batchBetAuto) endBatch();
            return false;
        });
}

void GambleManager::requestBetByType(int level) {
    showLoading();
    send(c2s::REQUEST_BET_BY_TYPE{data::drawKindId(level)});
}

// The flag and the hold are set before the request goes out, so rewards that come back with the
// batch find the hold already in place.
void GambleManager::requestBatchBetAuto(int count) {
    showLoading();
    batchBetAuto = true;
    the<RewardManager>().setStopShow(true);
    send(c2s::REQUEST_BATCH_BET_AUTO{count});
}

void GambleManager::requestPick() {
    showLoading();
    send(c2s::REQUEST_PICK{});
}

void GambleManager::requestPickup(int position) {
    showLoading();
    send(c2s::REQUEST_PICKUP{position});
}

void GambleManager::requestMergeAuto() {
    showLoading();
    send(c2s::REQUEST_MERGE_AUTO{});
}

void GambleManager::endBatch() {
    batchBetAuto = false;
    the<RewardManager>().setStopShow(false);
}

void GambleManager::openGambleMainLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kMainLayer, LayerMode::BlockAndGray, LayerTween::Tween0);
    alerts.show();
}

void GambleManager::betDone(const s2c::BET_BY_TYPE_SUCCESS_NOTIFY&) { hideLoading(); }

// A count of 10 leaves the batch running until the screen ends it. With 0, or no count at all,
// there is no arrival to wait for, so the batch ends here; otherwise blocked() would keep
// returning true.
void GambleManager::batchDone(const s2c::BATCH_BET_AUTO_SUCCESS_NOTIFY& message) {
    hideLoading();
    batchBetAutoCount = message.count.value_or(0);
    if (batchBetAutoCount == 0) endBatch();
}

void GambleManager::pickDone(const s2c::PICK_SUCCESS_NOTIFY&) { hideLoading(); }

void GambleManager::pickupDone(const s2c::PICKUP_SUCCESS_NOTIFY& message) {
    hideLoading();
    // An answer without an index is treated as index 0, the same value that requestPickup uses for
    // the whole bag.
    removeAt(message.index.value_or(0));
}

void GambleManager::mergeDone(const s2c::MERGE_AUTO_SUCCESS_NOTIFY&) { hideLoading(); }

void GambleManager::itemDetails(const s2c::GAMBLING_ITEM_DETAILS& message) {
    hideLoading();
    putItem(bagItemOf(message));
}

void GambleManager::itemCacheList(const s2c::GAMBLING_ITEM_CACHE_LIST& message) {
    hideLoading();
    // The cache list replaces the whole bag, whereas itemDetails puts in a single record.
    replaceBag(bagItemsOf(message.item));
}

void GambleManager::stateDetails(const s2c::GAMBLING_STATE_DETAILS& message) {
    hideLoading();
    setState(message.enableType, message.betToday, message.betTotal, message.lastUpdate);
}

}  // namespace nf::encounters
