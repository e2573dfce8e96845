// The events centre's group buy: goods sold at a base price under a ladder whose unit price falls as the whole server
// buys more, the player's own units and the buyers of each goods, and the flag that closes the buy dialog after a
// purchase.
#include <charconv>
#include <string_view>
#include <utility>

#include "framework/core/StringUtils.h"
#include "game/data/DropRecord.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/MainPlayer.h"
#include "messages/events.h"

namespace nf::events {
namespace {

// Accepts a text only if all of it is one number that fits an int: "120" gives 120, while "",
// "12a", "+5" and an overflowing number give nothing.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// An empty text gives no pieces, and a split that yields nothing is treated the same way, so
// callers can loop without a check.
std::vector<std::string> piecesOf(std::string_view text, std::string_view separator) {
    if (text.empty()) return {};
    return text::split(text, separator).value_or(std::vector<std::string>{});
}

/// "units_price" joined by ";": a step missing either number is left out.
std::vector<GrouponPriceTier> ladderOf(std::string_view text) {
    // "10_90;50_80;100" gives the steps {10, 90} and {50, 80}; the last piece has no price and is
    // dropped. The steps keep the order of the text, as nothing sorts them here.
    std::vector<GrouponPriceTier> tiers;
    for (const auto& piece : piecesOf(text, ";")) {
        const auto numbers = piecesOf(piece, "_");
        const auto num = numbers.size() > 0 ? wholeNumber(numbers[0]) : std::nullopt;
        const auto price = numbers.size() > 1 ? wholeNumber(numbers[1]) : std::nullopt;
        if (num && price) tiers.push_back({*num, *price});
    }
    return tiers;
}

// Missing fields become 0 or an empty text, so a buyer without an id is listed under id 0.
GrouponBuyer buyerOf(const s2c::GrouponBuyer& b) {
    return {b.playerId.value_or(0), b.name.value_or(""), b.guildName.value_or(""), b.num.value_or(0)};
}

// Gives 0 when there is no game or player.
std::int64_t ownPlayerId() {
    auto* player = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    return player ? player->getPlayerId() : 0;
}

}  // namespace

void OperationActivitiesManager::grouponInfoEvent(const s2c::GROUPON_INFO_REPONSE& message) {
    // The lookup by type returns a read-only record, so it is fetched a second time by id to get
    // one that can be changed. Without such an activity the message is dropped.
    const auto* found = getActivityInfoByType(Type_Group_On);
    ActivityRecord* r = found ? record(found->id) : nullptr;
    if (!r) return;
    // The goods are rebuilt from nothing, so those missing from this message disappear along with
    // their buyers.
    r->activityReward.clear();
    const auto states = message.grouponInfo.value_or(std::vector<s2c::GrouponState>{});
    // Terms and current state arrive as two lists: the terms decide which goods exist, and a state
    // without matching terms is ignored.
    for (const auto& config : message.config.value_or(std::vector<s2c::GrouponConfig>{})) {
        ActivityRewardEntry e;
        e.id = e.key = config.id.value_or(0);
        e.index = int(r->activityReward.size()) + 1;
        e.reward = rewardTriples(config.goods.value_or(""), '|');
        e.beginTime = config.beginTime;
        e.endTime = config.endTime;
        GrouponGoods goods;
        goods.price = config.price.value_or(0);
        goods.priceTbl = ladderOf(config.grouponPrice.value_or(""));
        goods.discount = config.discount;
        goods.selfBuyLimitNum = config.customerLimit.value_or(0);
        goods.serverBuyLimitNum = config.count.value_or(0);
        // The first state with the same id is taken. Goods without one keep the counts and the
        // buyer list that a new GrouponGoods starts with.
        for (const auto& state : states)
            if (state.id == config.id) {
                // The player's own units come from a separate field, not from the buyer list, so
                // they are known even if that list leaves the player out.
                goods.selfBuyCurrentNum = state.myInfo ? state.myInfo->num.value_or(0) : 0;
                goods.serverBuyCurrentNum = state.totalCount.value_or(0);
                goods.isEnd = state.isEnd.value_or(false);
                for (const auto& b : state.playerInfo.value_or(std::vector<s2c::GrouponBuyer>{}))
                    goods.playerList.push_back(buyerOf(b));
                break;
            }
        // The goods move into the entry's terms; the other methods here get them back through
        // as<GrouponGoods>(), which is tested for null because an entry may hold other terms.
        e.terms = std::move(goods);
        // The map is keyed by id: a goods configured twice keeps its place and takes the later terms.
        if (auto it = std::ranges::find(r->activityReward, e.id, &ActivityRewardEntry::id);
            it != r->activityReward.end())
            *it = std::move(e);
        else
            r->activityReward.push_back(std::move(e));
    }
    dispatch(MSG_GROUP_ON_UPDATE);
}

void OperationActivitiesManager::grouponBuyEvent(const s2c::GROUPON_BUY_REPONSE& message) {
    // Stands before the early return, so the loading sign goes away even when the activity has
    // left the list.
    hideLoading();
    const auto* found = getActivityInfoByType(Type_Group_On);
    ActivityRecord* r = found ? record(found->id) : nullptr;
    if (!r) return;
    const std::int64_t self = ownPlayerId();
    // Changes only the goods named in the message, unlike grouponInfoEvent, which rebuilds them
    // all. An id that matches no goods is skipped.
    for (const auto& change : message.grouponInfo.value_or(std::vector<s2c::GrouponChange>{})) {
        auto it = std::ranges::find(r->activityReward, change.id.value_or(0), &ActivityRewardEntry::id);
        auto* goods = it != r->activityReward.end() ? it->as<GrouponGoods>() : nullptr;
        if (!goods) continue;
        goods->isEnd = change.isEnd.value_or(false);
        // A settled round starts over: buyers and both counts are emptied, and the rest of the
        // change is not read.
        if (change.isSettle.value_or(false)) {
            goods->playerList.clear();
            goods->serverBuyCurrentNum = 0;
            goods->selfBuyCurrentNum = 0;
            continue;
        }
        // The counts are totals, not additions: 40 units followed by a change of 45 leaves 45.
        goods->serverBuyCurrentNum = change.totalCount.value_or(0);
        // The buyer the change is about comes first; a change naming nobody changes no buyer.
        if (!change.playerInfo || change.playerInfo->empty()) continue;
        const GrouponBuyer buyer = buyerOf(change.playerInfo->front());
        // One entry is kept for each player id, so a repeated purchase overwrites the buyer's line
        // and does not add a second.
        auto listed = std::ranges::find(goods->playerList, buyer.playerId, &GrouponBuyer::playerId);
        if (listed != goods->playerList.end())
            *listed = buyer;
        else
            goods->playerList.push_back(buyer);
        // The own count moves only when the change is about this player; purchases by others leave
        // it alone.
        if (buyer.playerId == self) goods->selfBuyCurrentNum = buyer.num;
    }
    dispatch(MSG_GROUP_ON_UPDATE);
}

void OperationActivitiesManager::requestGrouponBuy(int goodsId, int count) {
    // Raised before the request goes out, so it already stands when the answer arrives. A refusal
    // lowers it again through the listener set in registerRefusals.
    closeGrouponShopLayerFlag_ = true;
    send(c2s::GROUPON_BUY_REQUEST{goodsId, count});
}

bool OperationActivitiesManager::checkNeedCloseGrouponShopLayer() {
    // Reads and clears in one step: after a purchase the first call gives true and the next gives
    // false, so one purchase closes the dialog once.
    return std::exchange(closeGrouponShopLayerFlag_, false);
}

// Returns copies of the entries, so the result stays valid when a later message rebuilds the
// goods.
std::vector<ActivityRewardEntry> OperationActivitiesManager::getMyGrouponList() const {
    std::vector<ActivityRewardEntry> mine;
    const auto* r = getActivityInfoByType(Type_Group_On);
    if (!r) return mine;
    for (const auto& e : r->activityReward)
        if (const auto* goods = e.as<GrouponGoods>(); goods && goods->selfBuyCurrentNum > 0) mine.push_back(e);
    return mine;
}

std::vector<GrouponBuyer> OperationActivitiesManager::getGrouponHistoryList(int goodsId) const {
    const auto* r = getActivityInfoByType(Type_Group_On);
    if (!r) return {};
    // An unknown goods id, or an entry with other terms, gives an empty list.
    const auto it = std::ranges::find(r->activityReward, goodsId, &ActivityRewardEntry::id);
    const auto* goods = it != r->activityReward.end() ? it->as<GrouponGoods>() : nullptr;
    return goods ? goods->playerList : std::vector<GrouponBuyer>{};
}

}  // namespace nf::events
