/*
 * Keeps the betting bag, the mask of open levels and the remembered cost answers, and dispatches
 * the two events it was built with when the bag or the state changes, which is how a screen learns
 * what to redraw.
 */
#include "game/features/encounters/BettingManager.h"

#include <algorithm>

#include "game/data/EncounterTables.h"

namespace nf::encounters {

// Both events are held by reference, so they must outlive the manager.
BettingManager::BettingManager(int bagMax, const Event<int>& itemChange, const Event<>& stateChange)
    : bagMax_(bagMax), itemChange_(itemChange), stateChange_(stateChange) {}

void BettingManager::restart() {
    itemArray.clear();
    levelState = 0;
    betToday.reset();
    betTotal.reset();
    lastUpdate.reset();
    costTip_.fill(false);
    costTokenTip_.fill(false);
    zhenxuan_cost_tip = zhenxuan_cost_token_tip = false;
    batchBetAuto = false;
    batchBetAutoCount = 0;
}

bool BettingManager::getStateByIndex(int level) const {
    return level >= 1 && level <= kLevels && (levelState & data::drawKindId(level)) != 0;
}

const BetBagItem* BettingManager::getItemByIndex(int position) const {
    if (position < 1 || position > getBagNum()) return nullptr;
    return &itemArray[std::size_t(position - 1)];
}

void BettingManager::putItem(const BetBagItem& item) {
    if (item.index >= 1 && item.index <= getBagNum())
        itemArray[std::size_t(item.index - 1)] = item;
    else
        itemArray.push_back(item);
    dispatch(itemChange_, 1);
}

void BettingManager::replaceBag(std::vector<BetBagItem> items) {
    // The old size has to be taken before the move: 3 records replaced by 5 send 2, and 5 replaced
    // by 3 send 0.
    const int before = getBagNum();
    itemArray = std::move(items);
    dispatch(itemChange_, std::max(0, getBagNum() - before));
}

void BettingManager::removeAt(int position) {
    if (position == 0)
        itemArray.clear();
    else if (position >= 1 && position <= getBagNum())
        itemArray.erase(itemArray.begin() + (position - 1));
    // While a batch runs the removal is silent, so listeners do not refill the bag for it.
    if (!batchBetAuto) dispatch(itemChange_, 0);
}

void BettingManager::setState(std::optional<int> enableType, std::optional<int> today, std::optional<int> total,
                              std::optional<std::int64_t> update) {
    // A missing mask counts as 0, which closes every level.
    levelState = enableType.value_or(0);
    betToday = today;
    betTotal = total;
    lastUpdate = update;
    dispatch(stateChange_);
}

}  // namespace nf::encounters
