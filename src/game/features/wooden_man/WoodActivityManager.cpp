/*
 * Keeps the client's copy of the journey by pairing requests with replies: a handler stores what
 * its message brought and then, as a rule, dispatches an event for the screens to read the new
 * values. Opening runs as a chain from requestActivityInfo through onConfig and
 * requestPlayerProcess to onProgress, which opens the main screen if bLayerOpen was set. Requests
 * raise the loading veil and their replies lower it, except for the ranking, which does neither.
 * The box flag behind the red point is worked out again after progress and box replies.
 */
#include "game/features/wooden_man/WoodActivityManager.h"

#include <algorithm>
#include <charconv>

#include "framework/core/StringUtils.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/events/OperationActivitiesManager.h"

namespace nf::wooden_man {
namespace {

/// Whole numbers joined by "_"; absent, empty or "0" gives none, a piece that is no number is left out.
std::vector<std::int64_t> numbersOf(const std::optional<std::string>& text) {
    std::vector<std::int64_t> out;
    if (!text || text->empty() || *text == "0") return out;
    for (const std::string& piece : text::split(*text, "_").value_or(std::vector<std::string>{})) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The parse must end exactly at the end of the piece, so "5_12x_7" gives 5 and 7 rather
        // than reading 12 from "12x". A number too large for 64 bits is dropped as well.
        if (!piece.empty() && error == std::errc{} && end == piece.data() + piece.size()) out.push_back(value);
    }
    return out;
}

}  // namespace

bool WoodActivityManager::eventOpen() {
    return the<events::OperationActivitiesManager>().ActivityTypeIsOpen(
        events::OperationActivitiesManager::Type_Xia_Ke_Xing);
}

WoodActivityManager::WoodActivityManager() {
    addProto(&WoodActivityManager::onConfig);
    addProto(&WoodActivityManager::onProgress);
    addProto(&WoodActivityManager::onResult);
    addProto(&WoodActivityManager::onHistory);
    addProto(&WoodActivityManager::onBox);
    addProto(&WoodActivityManager::onRank);
    addProto(&WoodActivityManager::onSpecial);
    restart();
}

void WoodActivityManager::restart() {
    priceTab_.clear();
    consumeGoodsTab_.clear();
    configList_.clear();
    boxRewardList_.clear();
    totalDis_ = 0;
    isFirstFree_ = 0;
    boxIndex_ = 0;
    round_ = 1;
    leftTime_ = 0;
    // These two start raised, so the red point shows until a progress reply has settled them.
    bRed = true;
    bFreeRed = true;
    bRedSpecial = false;
    recordList_.reset();
    myRank_.reset();
    rankList_.clear();
}

// --- requests ---------------------------------------------------------------------------------------------------

void WoodActivityManager::requestActivityInfo(bool open) {
    // Stored now but used two replies later, in onProgress. A call without the flag in the
    // meantime cancels an earlier request to open the screen.
    bLayerOpen = open;
    showLoading();
    send(c2s::WOOD_MAN_REWARD_CONFIG{});
}

void WoodActivityManager::requestPlayerProcess() {
    showLoading();
    send(c2s::WOOD_MAN_OWN_PROGRESS{});
}

void WoodActivityManager::requestSelectWood(int kind) {
    showLoading();
    send(c2s::WOOD_MAN_REQUEST{kind});
}

void WoodActivityManager::requestWoodHistory(int held, int wanted, int type) {
    showLoading();
    send(c2s::WOOD_MAN_HISTORY_REQUEST{held, wanted, type});
}

void WoodActivityManager::requestGetExtraReward(int boxIndex) {
    showLoading();
    send(c2s::WOOD_MAN_EXTRA_REWARD{boxIndex});
}

void WoodActivityManager::requestGetSpecialReward(int length, int index) {
    showLoading();
    send(c2s::WOOD_MAN_SPECIAL_REWARD{length, index});
}

void WoodActivityManager::requestRefreshRank() { send(c2s::FRESH_WOOD_MAN_RANK{}); }

// --- replies ----------------------------------------------------------------------------------------------------

void WoodActivityManager::onConfig(const s2c::WOOD_MAN_REWARD_CONFIG_RESULT& message) {
    hideLoading();
    priceTab_.clear();
    consumeGoodsTab_ = numbersOf(message.consumeGoods);
    boxCounts_ = numbersOf(message.boxCount);
    configList_.clear();
    // Entries for which getReward finds nothing are left out, so positions in configList_ need not
    // match those in the message.
    for (const s2c::WoodConfigReward& entry : message.configList.value_or(std::vector<s2c::WoodConfigReward>{}))
        if (auto reward = data::getReward(data::DropRecord{entry.resType, entry.resId, entry.number}))
            configList_.push_back(std::move(*reward));
    boxRewardList_ = message.boxRewardList.value_or(std::vector<s2c::WoodBoxReward>{});
    specialRewardList_ = message.specialRewardList.value_or(std::vector<s2c::WoodSpecialReward>{});
    // Cleared first because the loop appends; a second configuration would otherwise double each
    // group. Rewards of lengths 100, 100 and 300 become two groups, and one without a length goes
    // under 0.
    specialRewardMap_.clear();
    for (const s2c::WoodSpecialReward& reward : specialRewardList_)
        specialRewardMap_[reward.length.value_or(0)].push_back(reward);
    // Asked only now because the progress reply measures the distance against the box thresholds
    // stored above.
    requestPlayerProcess();
}

// Must run after the distance, box index and round have been stored, since it compares them with
// the thresholds of the last configuration.
void WoodActivityManager::recomputeBox() {
    // An absent or short ladder leaves the flag as it was.
    if (const auto due = BoxLadder(boxCounts_).isDue(getTotalDis(), boxIndex_.value_or(0), round_.value_or(1)))
        bRed = *due;
}

void WoodActivityManager::onProgress(const s2c::WOOD_MAN_OWN_PROGRESS_RESULT& message) {
    hideLoading();
    totalDis_ = message.zongjuli.value_or(0);
    isFirstFree_ = message.isFirstFree.value_or(0);
    boxIndex_ = message.boxIndex.value_or(0);
    round_ = message.round.value_or(1);
    leftTime_ = message.actTime.value_or(0);
    historyBest_ = message.historyBest.value_or(0);
    specialLength_ = message.specialLength.value_or(0);
    recomputeBox();
    if (getFreeTimes() < 1) bFreeRed = false;
    // The new values are already stored at this point, so the getters are up to date even when a
    // closed event keeps the screen and the dispatch from following.
    if (!eventOpen()) {
        toastMessage(data::text("WoodActivity_not_open"));
        return;
    }
    // The screen opens before the event goes out, and the flag is dropped so that later progress
    // replies refresh the screen instead of opening it again.
    if (bLayerOpen) {
        openMainLayer();
        bLayerOpen = false;
    }
    dispatch(WOOD_MAN_PROGRESS);
}

// The play's own distance goes to disOneTime_; the running total stays as it was until the next
// progress reply. Values are stored before the dispatch because listeners read them through the
// getters.
void WoodActivityManager::onResult(const s2c::WOOD_MAN_RESULT& message) {
    hideLoading();
    disOneTime_ = message.juli.value_or(0);
    boxNum_ = message.boxNum.value_or(0);
    rewardList_ = message.rewardList.value_or(std::vector<s2c::DropItem>{});
    dispatch(WOOD_MAN_RESULT);
    requestRefreshRank();
}

void WoodActivityManager::onHistory(const s2c::WOOD_MAN_HISTORY_RESULT& message) {
    hideLoading();
    dispatch(WOOD_MAN_HISTORY_RESULT, recordList_.receive(message.type.value_or(0), message.HistoryList));
}

void WoodActivityManager::onBox(const s2c::WOOD_MAN_EXTRA_REWARD& message) {
    hideLoading();
    // A missing index or round keeps the old value here, whereas onProgress falls back to 0 and 1.
    if (message.boxIndex) boxIndex_ = *message.boxIndex;
    if (message.round) round_ = *message.round;
    recomputeBox();
    dispatch(WOOD_MAN_EXTRA_REWARD);
}

void WoodActivityManager::onRank(const s2c::FRESH_WOOD_MAN_RANK_RESULT& message) {
    // The own rank is replaced by whatever the message holds, while a missing list keeps the
    // previous ranking.
    myRank_ = message.own;
    if (message.list) rankList_ = *message.list;
    dispatch(FRESH_WOOD_MAN_RANK_RESULT);
}

void WoodActivityManager::onSpecial(const s2c::WOOD_MAN_SPECIAL_REWARD_RESULT&) {
    hideLoading();
    dispatch(WOOD_MAN_SPECIAL_REWARD_RESULT);
}

// --- queries ----------------------------------------------------------------------------------------------------

const std::vector<s2c::WoodSpecialReward>* WoodActivityManager::isNewBox(int distance) const {
    // The pointer leads into the map and holds only until the next configuration reply clears it,
    // so callers should not keep it.
    const auto it = specialRewardMap_.find(distance);
    return it == specialRewardMap_.end() ? nullptr : &it->second;
}

// The claimed value is a length, and groups up to it count as taken. With groups at 100, 300 and
// 600 and a total of 350, a claimed length of 100 gives the 300 group as kind 1, and 300 gives the
// 600 group as kind 2. With a total of 700 and 600 claimed, nothing is left.
std::optional<NextSpecial> WoodActivityManager::getNextNewDis() const {
    const int total = getTotalDis(), claimed = getSpecialLength();
    // The map walks lengths upwards: the first due group is the smallest, else the first beyond the distance.
    for (const auto& [length, group] : specialRewardMap_)
        if (length <= total && length > claimed) return NextSpecial{group, 1};
    for (const auto& [length, group] : specialRewardMap_)
        if (length > total) return NextSpecial{group, 2};
    return std::nullopt;
}

}  // namespace nf::wooden_man
