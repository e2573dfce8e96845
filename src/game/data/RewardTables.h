#pragma once
// What the player can receive: random-store goods, gift-pack contents, rewards by rank range, the tournaments'
// milestone boxes and the growth funds' rewards.
#include <optional>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/RewardDisplay.h"
#include "game/data/StaticTable.h"
#include "tables/ChampionsAwardDataColumns.h"
#include "tables/ChampionsBoxDataColumns.h"
#include "tables/FundDataColumns.h"
#include "tables/GiftPackDataColumns.h"
#include "tables/RandomShopDataColumns.h"

namespace nf::data {

struct ItemRow;
struct RoleRow;

/// Goods a random store may offer: the item, and one unit's price in its currency.
struct RandomShopRow : RandomShopDataColumns {
    /// The item sold; nullptr when the item table lacks it.
    const ItemRow* goodsTemplate() const;
};
class RandomShopTable final : public StaticTable<RandomShopRow> {};

struct GiftPackRow : GiftPackDataColumns {
    void finish() { giftList = initGiftList(); }
    /// The pack's contents in text order, read once.
    const std::vector<DropRecord>& getGiftList() const { return giftList; }
    /// A fresh reading of the contents; an empty text gives none.
    std::vector<DropRecord> initGiftList() const { return parseDropRecords(goods); }
    std::vector<DropRecord> giftList;
};
class GiftPackTable final : public StaticTable<GiftPackRow> {};

struct ChampionsAwardRow : ChampionsAwardDataColumns {
    void finish() { rewardList = parseDropRecords(award); }
    const std::vector<DropRecord>& getReward() const { return rewardList; }
    std::vector<DropRecord> rewardList;
};
class ChampionsAwardTable final : public StaticTable<ChampionsAwardRow> {
public:
    /// The first row of the list whose inclusive rank range holds the rank.
    const ChampionsAwardRow* getRewardData(int type, int rank) const {
        return findFirst(
            [&](const ChampionsAwardRow& r) { return r.type == type && r.min_rank <= rank && rank <= r.max_rank; });
    }
    std::vector<const ChampionsAwardRow*> getAllRewardDataByType(int type) const {
        return filter([&](const ChampionsAwardRow& r) { return r.type == type; });
    }
};

struct ChampionsBoxRow : ChampionsBoxDataColumns {};
/// A box's id is its kind * 1000 + the boxes of that kind opened before it: the box after n opened ones is
/// boxKey(kind, n), and none is left when that row is missing.
class ChampionsBoxTable final : public StaticTable<ChampionsBoxRow> {
public:
    static constexpr int boxKey(int kind, int opened) { return kind * 1000 + opened; }
};

/// A fund's reward; whether the player bought and claimed it lives with the events manager.
struct FundRow : FundDataColumns {
    /// The rewards of the configuration that return_reward names; absent when it does not exist.
    std::optional<QKArray<RewardDisplay>> getReward() const;
};
class FundTable final : public StaticTable<FundRow> {};

const RandomShopTable& RandomShopData();
const GiftPackTable& GiftPackData();
const ChampionsAwardTable& ChampionsAwardData();
const ChampionsBoxTable& ChampionsBoxData();
const FundTable& FundData();

}  // namespace nf::data
