#pragma once
// Timed events, shops and small lookups: carnival missions, shop and sign-in; hero-duel rewards and exchange; the
// travel shop and treasures; team-contest inspirations; piece recipes; public enemies; buff levels.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "tables/AdventurePreciousDataColumns.h"
#include "tables/AdventureShopDataColumns.h"
#include "tables/BuffLevelDataColumns.h"
#include "tables/CarniValDataColumns.h"
#include "tables/CarniValShopDataColumns.h"
#include "tables/CarniValSigninDataColumns.h"
#include "tables/ContestInspireConfigColumns.h"
#include "tables/HeroDuelRewardDataColumns.h"
#include "tables/HeroDuiHuanDataColumns.h"
#include "tables/ItemPieceMergeDataColumns.h"
#include "tables/WuLinEnemyDataColumns.h"

namespace nf::data {

struct CarniValRow : CarniValDataColumns {};
class CarniValTable final : public StaticTable<CarniValRow> {
public:
    std::vector<const CarniValRow*> getCarniValDataByType(int activityType) const {
        return filter([&](const CarniValRow& r) { return r.activityType == activityType; });
    }
    const CarniValRow* getSingleCarniValByTypeKind(int activityType, int missionType) const {
        return findFirst(
            [&](const CarniValRow& r) { return r.activityType == activityType && r.missionType == missionType; });
    }
};

struct CarniValShopRow : CarniValShopDataColumns {};
class CarniValShopTable final : public StaticTable<CarniValShopRow> {
public:
    std::vector<const CarniValShopRow*> getCarniValShopData() const {
        return filter([](const CarniValShopRow&) { return true; });
    }
    const CarniValShopRow* getSingleCarniValById(int id) const { return objectByID(id); }
};

struct CarniValSigninRow : CarniValSigninDataColumns {};
class CarniValSigninTable final : public StaticTable<CarniValSigninRow> {
public:
    std::vector<const CarniValSigninRow*> getCarniValSignData() const {
        return filter([](const CarniValSigninRow&) { return true; });
    }
};

/// One reward of a hero-duel row with the row's parameters: the box count for boxes, the rank band for rankings.
struct HeroDuelReward {
    std::optional<int> resType;
    std::optional<int> resId;
    std::optional<long long> number;
    int param1 = 0;
    int param2 = 0;
};

struct HeroDuelRewardRow : HeroDuelRewardDataColumns {};
class HeroDuelRewardTable final : public StaticTable<HeroDuelRewardRow> {
public:
    enum Type {
        HeroBoxReward = 1,
        HeroEveryRankingReward,
        HeroJieSuanReward,
        HeroPersonalRankingReward,
        HeroFactionRankingReward
    };
    static constexpr int kUnrankedAs = 501;

    /// Boxes: every reward of every box row in one list, param1 the box's count.
    std::vector<HeroDuelReward> boxRewards() const;
    /// Daily and settlement rewards: the rows themselves.
    std::vector<const HeroDuelRewardRow*> rowsOf(int type) const {
        return filter([&](const HeroDuelRewardRow& r) { return r.type == type; });
    }
    /// Personal and guild rankings: one list of rewards per band; empty for any other type.
    std::vector<std::vector<HeroDuelReward>> bandRewards(int type) const;
    /// The daily rewards of the band holding the rank (0 counts as 501), unparsed; absent beyond every band.
    std::optional<std::vector<std::string>> getTodayRewardByRank(int rank) const;
};

struct HeroDuiHuanRow : HeroDuiHuanDataColumns {};
class HeroDuiHuanTable final : public StaticTable<HeroDuiHuanRow> {
public:
    std::map<int, const HeroDuiHuanRow*> getRewardList() const;
};

struct AdventureShopRow : AdventureShopDataColumns {};
class AdventureShopTable final : public StaticTable<AdventureShopRow> {
public:
    std::vector<int> GetResByConsumeId(int consumeId) const;
};

struct AdventurePreciousRow : AdventurePreciousDataColumns {};
class AdventurePreciousTable final : public StaticTable<AdventurePreciousRow> {
public:
    QKArray<const AdventurePreciousRow*> getGroupList(int group) const;
    /// The trade that an album bag of treasures makes (preciousTrade over the rows), or none.
    const AdventurePreciousRow* tradeOf(const std::vector<int>& bag) const;
};

/// The trade of an album bag among rows given by their item lists ("id|id|..."): none below three treasures; else
/// the first row of which at least three ids find a treasure still unmatched in the bag, or failing that the last
/// row without items. The place of the row in the list.
std::optional<std::size_t> preciousTrade(const std::vector<std::string>& rowItems, const std::vector<int>& bag);

struct ContestInspireRow : ContestInspireConfigColumns {
    /// The bonus of every inspiration up to this one: its own plus the total of the one before (0 when missing).
    double getTotalAddAttr() const;
};
class ContestInspireTable final : public StaticTable<ContestInspireRow> {};

struct ItemPieceMergeRow : ItemPieceMergeDataColumns {};
class ItemPieceMergeTable final : public StaticTable<ItemPieceMergeRow> {
public:
    const ItemPieceMergeRow* getObjectByItemId(int itemId) const {
        return findFirst([&](const ItemPieceMergeRow& r) { return r.item_id == itemId; });
    }
    const ItemPieceMergeRow* getObjectByPieceId(int pieceId) const {
        return findFirst([&](const ItemPieceMergeRow& r) { return r.fragment_id == pieceId; });
    }
};

struct WuLinEnemyRow : WuLinEnemyDataColumns {};
class WuLinEnemyTable final : public StaticTable<WuLinEnemyRow> {
public:
    const WuLinEnemyRow* getObjectByLevel(int level) const {
        return findFirst([&](const WuLinEnemyRow& r) { return r.level == level; });
    }
};

struct BuffLevelRow : BuffLevelDataColumns {};
/// Found by buffer type instead of id; of two rows of one type the later wins.
class BuffLevelTable final : public StaticTable<BuffLevelRow> {
public:
    void bind(BaseDataManager&) override;
    const BuffLevelRow* objectByID(int bufferType) const;
    /// The level of a buffer type; 1 without a row.
    int getLevelByType(int bufferType) const;

private:
    std::map<int, const BuffLevelRow*> byType_;
};

const CarniValTable& CarniValData();
const CarniValShopTable& CarniValShopData();
const CarniValSigninTable& CarniValSigninData();
const HeroDuelRewardTable& HeroDuelRewardData();
const HeroDuiHuanTable& HeroDuiHuanData();
const AdventureShopTable& AdventureShopData();
const AdventurePreciousTable& AdventurePreciousData();
const ContestInspireTable& ContestInspireConfig();
const ItemPieceMergeTable& ItemPieceMergeData();
const WuLinEnemyTable& WuLinEnemyData();
const BuffLevelTable& BuffLevelData();

}  // namespace nf::data
