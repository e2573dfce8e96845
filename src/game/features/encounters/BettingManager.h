#pragma once
// What stone gambling and the incense sacrifice share: a bag of the activity's own that the server fills place by
// place or whole, the five levels it opens as a mask of their bits, the batch count of the last batch, and the
// do-not-remind answers of the cost questions, kept until the next login.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/common/Manager.h"

namespace nf::encounters {

/// A place of the bag (positions from 1): what it holds; a sacrifice stone also its level and experience.
struct BetBagItem {
    int index = 0;
    int resType = 0, resId = 0, resNum = 0;
    std::optional<int> level, exp;
};

class BettingManager : public Manager {
public:
    static constexpr int kLevels = 5;
    /// Per level 1 to 5 (index 0 unused).
    using LevelFlags = std::array<bool, kLevels + 1>;

    void restart() override;

    /// Whether a level (1 to 5) is open: its bit, 2^(level - 1), is set in the server's mask.
    bool getStateByIndex(int level) const;
    int getBagNum() const { return static_cast<int>(itemArray.size()); }
    /// The record at a position from 1; null past the bag.
    const BetBagItem* getItemByIndex(int position) const;
    bool isBagFull() const { return getBagNum() >= bagMax_; }
    int bagMax() const { return bagMax_; }

    /// The flags of a level's price in gold and of its token, which the screens write.
    LevelFlags& costTip() { return costTip_; }
    LevelFlags& costTokenTip() { return costTokenTip_; }

    std::vector<BetBagItem> itemArray;
    int levelState = 0;
    std::optional<int> betToday, betTotal;
    std::optional<std::int64_t> lastUpdate;
    bool zhenxuan_cost_tip = false, zhenxuan_cost_token_tip = false;
    bool batchBetAuto = false;
    int batchBetAutoCount = 0;

protected:
    BettingManager(int bagMax, const Event<int>& itemChange, const Event<>& stateChange);

    /// One place: appended when its position holds no record, else put in place of that record.
    void putItem(const BetBagItem& item);
    /// The whole bag replaced in order; the event counts the records added at the end.
    void replaceBag(std::vector<BetBagItem> items);
    /// 0 empties the bag, a position from 1 removes its record (those after it move up).
    void removeAt(int position);
    void setState(std::optional<int> enableType, std::optional<int> today, std::optional<int> total,
                  std::optional<std::int64_t> update);

    LevelFlags costTip_{}, costTokenTip_{};

private:
    int bagMax_;
    const Event<int>& itemChange_;
    const Event<>& stateChange_;
};

}  // namespace nf::encounters
