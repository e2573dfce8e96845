/*
 * Sends the treasure hunt's requests, stores the replies and tells the screens about them through
 * events. The requests that raise the loading veil have it lowered first thing in the handler of
 * their reply; the ranking request works without it. Most events carry little or nothing, so a
 * handler stores its data before it dispatches and the listeners then read it through the getters.
 * A configuration reply also settles the red point flags, and opens the main screen only when
 * bMeClick says the player asked for it.
 */
#include "game/features/treasure_hunt/TreasureManager.h"

#include <charconv>

#include "framework/core/StringUtils.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/events/OperationActivitiesManager.h"

namespace nf::treasure_hunt {
namespace {

// A missing text, an empty one and a failed split all come out as an empty list, so callers need
// no check of their own.
std::vector<std::string> piecesOf(const std::optional<std::string>& text, std::string_view separator) {
    if (!text || text->empty()) return {};
    return text::split(*text, separator).value_or(std::vector<std::string>{});
}

// The whole text has to be a number: "12" gives 12, while "", "12a" and a value too large for int
// give nullopt.
std::optional<int> numberOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool TreasureManager::eventOpen() {
    return the<events::OperationActivitiesManager>().ActivityTypeIsOpen(
        events::OperationActivitiesManager::Type_Active_XunBao);
}

// BoxLadder::parse takes one text, so the pieces are joined again: {"10", "30"} becomes "10_30".
BoxLadder TreasureConfig::ladder() const {
    std::string joined;
    for (const std::string& t : thresholds) joined += (joined.empty() ? "" : "_") + t;
    return BoxLadder::parse(joined);
}

TreasureManager::TreasureManager() {
    addProto(&TreasureManager::onConfig);
    addProto(&TreasureManager::onHistory);
    addProto(&TreasureManager::onResult);
    addProto(&TreasureManager::onBox);
    addProto(&TreasureManager::onRank);
    addProto(&TreasureManager::onCrossRank);
}

void TreasureManager::restart() {
    myRank_.reset();
    rankList_.clear();
    // The account's own state: another account that logs in next has its free hunt lit again.
    bRed = true;
    bFreeRed = true;
    recordList_.reset();
    rewardData_.reset();
}

// --- requests ---------------------------------------------------------------------------------------------------

void TreasureManager::requestConfigMessage() {
    // Remembered until the reply, where onConfig uses it to tell a configuration the player asked
    // for from one that came unasked.
    bMeClick = true;
    showLoading();
    send(c2s::TREASURE_HUNT_CONFIG{});
}

void TreasureManager::requestRecord(int held, int wanted, int type) {
    showLoading();
    send(c2s::TREASURE_HUNT_HISTORY_LIST{held, wanted, type});
}

void TreasureManager::requestReward(int kind) {
    // Kept at the time of asking, because the result screen's repeat button needs the kind and
    // reads it from here.
    lastKind_ = kind;
    showLoading();
    send(c2s::TREASURE_HUNT_RESULT{kind});
}

void TreasureManager::requestBoxReward(int boxIndex) {
    showLoading();
    send(c2s::TREASURE_HUNT_EXTRA_REWARD{boxIndex});
}

void TreasureManager::refreshRankList() { send(c2s::FRESH_TREASURE_HUNT_RANK{}); }

// --- replies ----------------------------------------------------------------------------------------------------

TreasureConfig TreasureManager::parseConfig(const s2c::TREASURE_HUNT_CONFIG& m) {
    TreasureConfig config;
    config.count = m.count.value_or(0);
    config.configList = m.configList.value_or(std::vector<s2c::DropItem>{});
    // Split twice: "1_50|10_450" becomes {{"1", "50"}, {"10", "450"}}.
    for (const std::string& entry : piecesOf(m.consumeSycee, "|")) config.syceeCost.push_back(piecesOf(entry, "_"));
    config.goodsCost = piecesOf(m.consumeGoods, "_");
    config.thresholds = piecesOf(m.boxCount, "_");
    config.boxIndex = m.boxIndex.value_or(0);
    config.round = m.round.value_or(0);
    config.boxRewardList = m.boxRewardList.value_or(std::vector<s2c::TreasureBoxReward>{});
    config.actTime = m.actTime.value_or(0);
    config.isFirstFree = m.isFirstFree.value_or(0);
    // A lone "0" leaves the score list empty, which the main screen shows as no score line. Pieces
    // that are not numbers are dropped: "12_x_7" gives {12, 7}.
    if (m.scoreReward && *m.scoreReward != "0")
        for (const std::string& piece : piecesOf(m.scoreReward, "_"))
            if (const auto n = numberOf(piece)) config.scoreReward.push_back(*n);
    return config;
}

void TreasureManager::onConfig(const s2c::TREASURE_HUNT_CONFIG& message) {
    hideLoading();
    TreasureConfig config = parseConfig(message);
    // When the ladder cannot tell, bRed keeps its earlier value.
    if (const auto due = config.ladder().isDue(config.count, config.boxIndex, config.round)) bRed = *due;
    if (config.isFirstFree < 1) bFreeRed = false;
    // Stored before the event check, so lastConfig() is up to date even when no screen opens.
    lastConfig_ = config;
    if (!eventOpen()) {
        toastMessage(data::text("TreasureManager_text1"));
        return;
    }
    if (bMeClick) {
        openTreasureLayer(config);
        bMeClick = false;
    }
}

void TreasureManager::onHistory(const s2c::TREASURE_HUNT_HISTORY_LIST& message) {
    hideLoading();
    dispatch(HistoryMessage, recordList_.receive(message.type.value_or(0), message.HistoryList));
}

void TreasureManager::onResult(const s2c::TREASURE_HUNT_RESULT& message) {
    hideLoading();
    // Stored first, since RewardMessageOnce carries no data and its listeners fetch the result
    // with getReward(). A reply without an index is stored too but raises no event.
    rewardData_ = message;
    if (message.index) dispatch(RewardMessageOnce);
}

void TreasureManager::onBox(const s2c::TREASURE_HUNT_EXTRA_REWARD& message) {
    hideLoading();
    dispatch(BoxMessage, BoxArrival{message.success, message.boxIndex, message.round});
}

// Both ranking replies end here. The player's own standing is replaced even by an absent one,
// while a reply without a list leaves the earlier ranking in place.
void TreasureManager::takeRank(const std::optional<s2c::TreasureOwnRank>& own,
                               const std::optional<std::vector<s2c::TreasureRank>>& list) {
    myRank_ = own;
    if (list) rankList_ = *list;
    dispatch(Fresh_Rank_Notice);
}

void TreasureManager::onRank(const s2c::FRESH_TREASURE_HUNT_RANK_RESULT& message) {
    takeRank(message.own, message.list);
}
void TreasureManager::onCrossRank(const s2c::FRESH_TREASURE_HUNT_CROSS_RANK_RESULT& message) {
    takeRank(message.own, message.list);
}

}  // namespace nf::treasure_hunt
