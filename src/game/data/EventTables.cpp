/*
 * Answers lookups on the event tables: duel rewards by kind and rank, shop and exchange goods,
 * inspire bonuses, buff levels and trades of collected pieces. Reward texts are parsed on each
 * call, while the buff table builds its index in bind() and depends on it from then on. Several
 * results hold pointers to table rows, so they are valid only as long as the tables stay loaded
 * and unchanged.
 */
#include "game/data/EventTables.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<AdventureShopTable, ContestInspireTable, ItemPieceMergeTable, WuLinEnemyTable, BuffLevelTable,
                  AdventurePreciousTable, CarniValTable, CarniValShopTable, CarniValSigninTable, HeroDuiHuanTable,
                  HeroDuelRewardTable>
    eventStartTables;

HeroDuelReward rewardOf(const DropRecord& record, int param1, int param2) {
    return {record.type, record.itemId, record.number, param1, param2};
}

}  // namespace

// Flattens the box rows into one list: a row with two records adds two entries, both carrying the
// row's param1, with param2 set to 0.
std::vector<HeroDuelReward> HeroDuelRewardTable::boxRewards() const {
    std::vector<HeroDuelReward> rewards;
    for (const HeroDuelRewardRow* row : rowsOf(HeroBoxReward))
        for (const auto& record : parseDropRecords(row->rewards)) rewards.push_back(rewardOf(record, row->param1, 0));
    return rewards;
}

// Returns one inner list per row, in the order of rowsOf(), and an empty result for types other
// than the two ranking kinds.
std::vector<std::vector<HeroDuelReward>> HeroDuelRewardTable::bandRewards(int type) const {
    if (type != HeroPersonalRankingReward && type != HeroFactionRankingReward) return {};
    std::vector<std::vector<HeroDuelReward>> bands;
    for (const HeroDuelRewardRow* row : rowsOf(type)) {
        // The band is added before its rewards are parsed, so a row without rewards still keeps
        // its place in the result.
        auto& band = bands.emplace_back();
        // Only personal rankings pass on param2; faction rewards carry 0 there.
        const int param2 = type == HeroPersonalRankingReward ? row->param2 : 0;
        for (const auto& record : parseDropRecords(row->rewards)) band.push_back(rewardOf(record, row->param1, param2));
    }
    return bands;
}

std::optional<std::vector<std::string>> HeroDuelRewardTable::getTodayRewardByRank(int rank) const {
    // Rank 0 means unranked and is looked up as the rank kUnrankedAs.
    if (rank == 0) rank = kUnrankedAs;
    const auto* row = findFirst([&](const HeroDuelRewardRow& r) {
        // Both ends of a band are included, so a band from 11 to 20 covers ranks 11 and 20. A rank
        // outside the bands gives an absent result, not an empty list.
        return r.type == HeroEveryRankingReward && r.param1 <= rank && r.param2 >= rank;
    });
    if (!row) return std::nullopt;
    return stringToTable(row->rewards, "|");
}

// The map puts the rows in rising id order; of rows that share an id, the later one wins.
std::map<int, const HeroDuiHuanRow*> HeroDuiHuanTable::getRewardList() const {
    std::map<int, const HeroDuiHuanRow*> byId;
    for (const HeroDuiHuanRow& row : *this) byId[row.id] = &row;
    return byId;
}

std::vector<int> AdventureShopTable::GetResByConsumeId(int consumeId) const {
    std::vector<int> goods;
    for (const AdventureShopRow& row : *this)
        if (row.consume_id == consumeId) goods.push_back(row.res_id);
    return goods;
}

QKArray<const AdventurePreciousRow*> AdventurePreciousTable::getGroupList(int group) const {
    QKArray<const AdventurePreciousRow*> rows;
    for (const AdventurePreciousRow& row : *this)
        if (row.group == group) rows.pushBack(&row);
    return rows;
}

// Adds the percentages of the preceding ids by recursion: with 5, 5 and 10 on ids 1 to 3, id 3
// gives 20. The sum ends at the first missing id, so a gap cuts off the rows below it.
double ContestInspireRow::getTotalAddAttr() const {
    const ContestInspireRow* previous = ContestInspireConfig().objectByID(id - 1);
    return add_attribute_percent + (previous ? previous->getTotalAddAttr() : 0);
}

void BuffLevelTable::bind(BaseDataManager&) {
    // Clearing first keeps a repeated bind() from leaving pointers to former rows in the index.
    byType_.clear();
    for (const BuffLevelRow& row : *this) byType_[row.buffer_type] = &row;  // the later row of a type wins
}

// Takes a buffer type, not a row id, and finds nothing until bind() has filled the index.
const BuffLevelRow* BuffLevelTable::objectByID(int bufferType) const {
    const auto it = byType_.find(bufferType);
    return it == byType_.end() ? nullptr : it->second;
}

int BuffLevelTable::getLevelByType(int bufferType) const {
    const BuffLevelRow* row = objectByID(bufferType);
    // A type without a row counts as level 1.
    return row ? row->level : 1;
}

const CarniValTable& CarniValData() { return db().table<CarniValTable>(); }
const CarniValShopTable& CarniValShopData() { return db().table<CarniValShopTable>(); }
const CarniValSigninTable& CarniValSigninData() { return db().table<CarniValSigninTable>(); }
const HeroDuelRewardTable& HeroDuelRewardData() { return db().table<HeroDuelRewardTable>(); }
const HeroDuiHuanTable& HeroDuiHuanData() { return db().table<HeroDuiHuanTable>(); }
const AdventureShopTable& AdventureShopData() { return db().table<AdventureShopTable>(); }
// Finds the row that a bag of piece ids can be traded for: the first that shares at least three
// pieces with it, else the last row without items. Copies count separately: "5|5|7" matches a bag
// of 5, 5, 7 but only twice a bag of 5, 7, 7. A bag of fewer than three gives nothing, not even
// the fallback.
std::optional<std::size_t> preciousTrade(const std::vector<std::string>& rowItems, const std::vector<int>& bag) {
    constexpr int kTradeSize = 3;
    if (bag.size() < std::size_t(kTradeSize)) return std::nullopt;
    std::map<int, int> held;
    for (const int id : bag) ++held[id];
    std::optional<std::size_t> fallback;
    for (std::size_t i = 0; i < rowItems.size(); ++i) {
        if (rowItems[i].empty()) {
            fallback = i;  // a later row without items replaces an earlier one
            continue;
        }
        // Each row starts from a fresh copy of the counts, since matching uses pieces up and must
        // not affect the next row.
        auto left = held;
        int matches = 0;
        for (const std::string& piece : split(rowItems[i], "|")) {
            const auto it = left.find(std::atoi(piece.c_str()));
            if (it == left.end() || it->second <= 0) continue;
            --it->second;
            ++matches;
        }
        if (matches >= kTradeSize) return i;
    }
    return fallback;
}

// Both lists are filled in step, so the index that preciousTrade() returns leads back to its row.
const AdventurePreciousRow* AdventurePreciousTable::tradeOf(const std::vector<int>& bag) const {
    std::vector<const AdventurePreciousRow*> rows;
    std::vector<std::string> items;
    for (const AdventurePreciousRow& row : *this) {
        rows.push_back(&row);
        items.push_back(row.items);
    }
    const auto at = preciousTrade(items, bag);
    return at ? rows[*at] : nullptr;
}

const AdventurePreciousTable& AdventurePreciousData() { return db().table<AdventurePreciousTable>(); }
const ContestInspireTable& ContestInspireConfig() { return db().table<ContestInspireTable>(); }
const ItemPieceMergeTable& ItemPieceMergeData() { return db().table<ItemPieceMergeTable>(); }
const WuLinEnemyTable& WuLinEnemyData() { return db().table<WuLinEnemyTable>(); }
const BuffLevelTable& BuffLevelData() { return db().table<BuffLevelTable>(); }

}  // namespace nf::data
