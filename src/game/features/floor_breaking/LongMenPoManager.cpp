/*
 * Holds the state of the run, the floors and the prices, and stands between the server and the
 * screen. Requests send a message, most of them behind a loading indicator; the handlers
 * registered in the constructor store what a reply brings and then, where the screen has to react,
 * dispatch an event. State is updated before the dispatch because listeners read it back through
 * getCurInfo() and the queries. Cells count from 1 towards the screen and from 0 towards the
 * server, and the conversion is made here.
 */
#include "game/features/floor_breaking/LongMenPoManager.h"

#include <charconv>

#include "framework/core/StringUtils.h"
#include "game/common/AlertManager.h"
#include "game/features/floor_breaking/LongMenPoLayer.h"
#include "game/model/BagManager.h"

namespace nf::floor_breaking {
namespace {

// Lives as long as the program, so getFloorInfoById() can return a reference even for a floor it
// does not know.
const s2c::LongMenFloor kNoFloor{};

// Accepts a text only if all of it is one int: "12" gives 12, while "", "12a" and a number too
// large for int give nothing.
std::optional<int> numberOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

LongMenPoManager::LongMenPoManager() {
    addProto(&LongMenPoManager::onInfo);
    addProto(&LongMenPoManager::onStart);
    addProto(&LongMenPoManager::onClick);
    addProto(&LongMenPoManager::onRefresh);
    addProto(&LongMenPoManager::onReveal);
    addProto(&LongMenPoManager::onRevive);
    addProto(&LongMenPoManager::onReset);
    addProto(&LongMenPoManager::onClear);
    addProto(&LongMenPoManager::onFeed);
    addProto(&LongMenPoManager::onRed);
    addProto(&LongMenPoManager::onKinds);
    restart();
}

void LongMenPoManager::restart() {
    floorInfo_.clear();
    pushMsgList_.clear();
    curInfo_ = s2c::LongMenRun{};
    // A value below any real count until the server tells one; onStart() and the screen's
    // drawFloorInfo() raise it to 0 before using it.
    curInfo_.challengeCount = -1;
    break_start_cost_tip = false;
    clickIndex_ = 0;
    floorClicked_ = false;
}

int LongMenPoManager::itemOf(int kind) {
    return kind == Item_1 ? kRevealItem : kind == Item_2 ? kReviveItem : kind == Item_3 ? kResetItem : 0;
}

// --- requests ---------------------------------------------------------------------------------------------------

void LongMenPoManager::requestInfo() {
    showLoading();
    send(c2s::LONG_MEN_BREAK_INFO_REQUEST{});
}

void LongMenPoManager::requestBreakStart() {
    showLoading();
    send(c2s::LONG_MEN_BREAK_START_REQUEST{});
}

void LongMenPoManager::requestBreakClick(int floorId, int cellIndex) {
    // Remembered because onClick() takes the cell from here and only the kinds from the reply. The
    // server is sent the zero-based index, so cell 5 goes out as 4.
    clickIndex_ = cellIndex;
    showLoading();
    send(c2s::LONG_MEN_BREAK_CLICK_REQUEST{floorId, cellIndex - 1});
}

void LongMenPoManager::requestRefreshAward() {
    showLoading();
    send(c2s::LONG_MEN_BREAK_REFRESH_REQUEST{});
}

void LongMenPoManager::requestItem_1(int floorId) {
    showLoading();
    send(c2s::LONG_MEN_BREAK_USE_XUAN_JI_JING_REQUEST{floorId, kRevealItem});
}

void LongMenPoManager::requestItem_2(int floorId, int count) {
    showLoading();
    send(c2s::LONG_MEN_BREAK_REVIVER_REQUEST{floorId, count, kReviveItem});
}

void LongMenPoManager::requestItem_3(int floorId) {
    showLoading();
    send(c2s::LONG_MEN_BREAK_RESET_REQUEST{floorId, kResetItem});
}

void LongMenPoManager::requestPushMsg() { send(c2s::LONG_MEN_BREAK_PUSH_REWARD_REQUEST{}); }

void LongMenPoManager::requestShowFloorInfo(int /*floorId*/) {
    showLoading();
    send(c2s::GAIN_LONG_MEN_TYPE_INFO_REQUEST{});
}

void LongMenPoManager::openMainLayer() {
    // The screen is not made here: the flag lets the next info reply build it, when the state it
    // draws from has arrived.
    isOpenMainLayer_ = true;
    requestPushMsg();
    requestInfo();
}

// --- queries ----------------------------------------------------------------------------------------------------

const s2c::LongMenFloor& LongMenPoManager::getFloorInfoById(int floorId) const {
    const auto it = floorInfo_.find(floorId);
    return it == floorInfo_.end() ? kNoFloor : it->second;
}

// Price of the next start, taken by its ordinal: with prices {0, 50, 100} and 1 run made, entry 2
// costs 50; with 5 runs made, entry 6 lies past the end and the last price, 100, applies. No
// prices at all means free.
int LongMenPoManager::getBreakConsume() const {
    const int n = int(breakConsumeList_.size());
    if (n == 0) return 0;
    const int entry = curInfo_.challengeCount.value_or(0) + 1;
    return entry >= 1 && entry <= n ? breakConsumeList_[std::size_t(entry - 1)] : breakConsumeList_.back();
}

int LongMenPoManager::getItemBuyConsumeById(int itemId) const {
    const auto it = itemConsumeList_.find(itemId);
    return it == itemConsumeList_.end() ? 0 : it->second;
}

// Answers 0 when the item can be used, 1 when the bag holds none, 2 when the limit is used up and
// -1 for an unknown floor. The limit is tested before the bag, so an item that could no longer be
// used is not offered for sale: limit 1, used 1 and an empty bag give 2, not 1.
int LongMenPoManager::isItemCanUse(int kind, int floorId) const {
    const auto it = floorInfo_.find(floorId);
    if (it == floorInfo_.end()) return -1;
    const s2c::LongMenFloor& floor = it->second;
    const int limit = kind == Item_1   ? floor.minedCount.value_or(0)
                      : kind == Item_2 ? floor.reviveCount.value_or(0)
                                       : floor.resetCount.value_or(0);
    const int used = kind == Item_1   ? curInfo_.minedCount.value_or(0)
                     : kind == Item_2 ? curInfo_.reviveCount.value_or(0)
                                      : curInfo_.resetCount.value_or(0);
    if (limit <= used) return 2;
    if (the<model::BagManager>().getItemNumById(itemOf(kind)) <= 0) return 1;
    return 0;
}

// "10_20_30" split at "_" gives {10, 20, 30}. Pieces that are not numbers are dropped, so those
// behind them move up: "10_x_30" gives {10, 30}. A lone "0" means no numbers, whereas "0_50" keeps
// its zero.
std::vector<int> LongMenPoManager::numbersOf(std::string_view text, std::string_view separator) {
    std::vector<int> out;
    if (text.empty() || text == "0") return out;
    for (const std::string& piece : text::split(text, separator).value_or(std::vector<std::string>{}))
        if (const auto n = numberOf(piece)) out.push_back(*n);
    return out;
}

void LongMenPoManager::nextFloor() {
    // The reveal and revive counts start again on each floor. The reset count is left alone, as it
    // runs through the whole run.
    curInfo_.minedCount = 0;
    curInfo_.reviveCount = 0;
    curInfo_.floorId = curInfo_.floorId.value_or(0) + 1;
    floorClicked_ = false;
}

// --- replies ----------------------------------------------------------------------------------------------------

void LongMenPoManager::takePrice(const s2c::LongMenPrice& price) {
    const std::string value = price.value.value_or("");
    switch (price.type.value_or(0)) {
        case 1: {
            const auto numbers = numbersOf(value, "_");
            nConsume_Brush_ = numbers.empty() ? 0 : numbers.front();
            break;
        }
        case 2:
            breakConsumeList_ = numbersOf(value, "_");
            break;
        case 3:
            // Emptied first, so a blank or "0" value leaves no item prices behind.
            itemConsumeList_.clear();
            if (value.empty() || value == "0") break;
            for (const std::string& piece : text::split(value, "|").value_or(std::vector<std::string>{})) {
                // Each piece is an id and a price: "7_50|8_80" gives 50 for item 7 and 80 for item
                // 8. A piece with fewer than two numbers is skipped.
                const auto pair = numbersOf(piece, "_");
                if (pair.size() >= 2) itemConsumeList_[pair[0]] = pair[1];
            }
            break;
        default:
            break;
    }
}

void LongMenPoManager::onInfo(const s2c::LONG_MEN_BREAK_INFO_RESPONSE& message) {
    hideLoading();
    floorClicked_ = false;
    curInfo_ = message.info.value_or(s2c::LongMenRun{});
    for (const s2c::LongMenFloor& floor : message.floorInfo.value_or(std::vector<s2c::LongMenFloor>{}))
        floorInfo_[floor.floorId.value_or(0)] = floor;
    for (const s2c::LongMenPrice& price : message.consumeInfo.value_or(std::vector<s2c::LongMenPrice>{}))
        takePrice(price);
    // Sent before the new screen below exists, so only a screen that is already open reacts to it;
    // the new one is drawn directly at the end.
    dispatch(RECEIVE_FLOOR_INFO);
    if (!isOpenMainLayer_) return;
    isOpenMainLayer_ = false;
    auto layer = makeLayer<LongMenPoLayer>();
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, LayerMode::BlockAndGray, LayerTween::Tween1);
    alerts.show();
    layer->drawFloorInfo();
}

void LongMenPoManager::onStart(const s2c::LONG_MEN_BREAK_START_RESPONSE&) {
    hideLoading();
    // An unknown count of -1 is lifted to 0 first, so the first start gives 1; a count of 2
    // becomes 3.
    curInfo_.challengeCount = std::max(curInfo_.challengeCount.value_or(0), 0) + 1;
    curInfo_.floorId = 1;
    dispatch(RECEIVE_BREAK_START);
}

void LongMenPoManager::onClick(const s2c::LONG_MEN_BREAK_CLICK_RESPONSE& message) {
    hideLoading();
    floorClicked_ = true;
    dispatch(RECEIVE_BREAK_CLICK,
             BreakClick{clickIndex_, message.pointType.value_or(0), message.pointTypes.value_or(std::vector<int>{})});
}

void LongMenPoManager::onRefresh(const s2c::LONG_MEN_BREAK_REFRESH_RESPONSE& message) {
    hideLoading();
    const auto items = message.items.value_or(std::vector<s2c::DropItem>{});
    // The items belong to the last floors, in ascending order: 3 items cover kFloors - 2 to
    // kFloors. An empty reply gives kFloors + 1, which matches no floor.
    const int first = kFloors + 1 - int(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int floorId = first + int(i);
        // Reached only if there are more items than floors; the surplus at the front is skipped.
        if (floorId < 1) continue;
        s2c::LongMenFloor& floor = floorInfo_[floorId];
        floor.floorId = floorId;
        floor.item = items[i];
    }
    dispatch(RECEIVE_REFRESH_AWARD, first);
}

void LongMenPoManager::onReveal(const s2c::LONG_MEN_BREAK_USE_XUAN_JI_JING_RESPONSE& message) {
    hideLoading();
    floorClicked_ = true;
    curInfo_.minedCount = curInfo_.minedCount.value_or(0) + 1;
    // The reply names only a cell, counted from 0, and the kind is filled in here as a trap.
    dispatch(RECEIVE_USE_ITEM_1, UsedReveal{kTrap, message.index.value_or(0) + 1});
}

void LongMenPoManager::onRevive(const s2c::LONG_MEN_BREAK_REVIVER_RESPONSE& message) {
    hideLoading();
    const int told = message.ReviveCount.value_or(0);
    // Compared before the stored count is overwritten: going from 0 to 1 is a revival, while being
    // told 1 again is not.
    const bool revived = curInfo_.reviveCount.value_or(0) < told;
    curInfo_.reviveCount = told;
    dispatch(RECEIVE_USE_ITEM_2, revived);
}

void LongMenPoManager::onReset(const s2c::LONG_MEN_BREAK_RESET_RESPONSE& message) {
    hideLoading();
    // The floor's new data is stored before the event goes out, so the counters redrawn by the
    // screen already use the new limits.
    if (message.info) floorInfo_[message.info->floorId.value_or(0)] = *message.info;
    curInfo_.minedCount = 0;
    curInfo_.reviveCount = 0;
    curInfo_.resetCount = curInfo_.resetCount.value_or(0) + 1;
    // These kinds are for the grid that is leaving: the screen uncovers it with them before the
    // fresh one slides in.
    dispatch(RECEIVE_USE_ITEM_3, message.befPointType.value_or(std::vector<int>{}));
}

void LongMenPoManager::onClear(const s2c::LONG_MEN_BREAK_CLEAR_RESPONSE&) {
    curInfo_.challengeCount = 0;
    dispatch(RECEIVE_CLEAR_24);
}

void LongMenPoManager::onFeed(const s2c::LONG_MEN_BREAK_PUSH_REWARD_RESPONSE& message) {
    // Type 0 brings the whole list and replaces it without an event. Other types carry new
    // entries, which are put in front of the old ones in the order received and then announced.
    if (message.type.value_or(0) == 0) {
        pushMsgList_ = message.rewardInfo.value_or(std::vector<s2c::LongMenWin>{});
        return;
    }
    if (!message.rewardInfo || message.rewardInfo->empty()) return;
    pushMsgList_.insert(pushMsgList_.begin(), message.rewardInfo->begin(), message.rewardInfo->end());
    dispatch(RECEIVE_PUSH_MSG);
}

void LongMenPoManager::onRed(const s2c::LONG_MEN_BREAK_RED_RESPONSE& message) {
    // Only the number of starts is taken over, without an event; getBreakConsume() picks it up the
    // next time it is asked.
    curInfo_.challengeCount = message.challengeCount;
}

void LongMenPoManager::onKinds(const s2c::GAIN_LONG_MEN_TYPE_INFO& message) {
    hideLoading();
    dispatch(RECEIVE_SHOW_FLOOR_INFO, message.pointTypes.value_or(std::vector<int>{}));
}

}  // namespace nf::floor_breaking
