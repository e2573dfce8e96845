#pragma once
// Sky books: every book at every level with its stone holes, breakthrough and dismantling steps by quality, and the
// gem slot by breakthrough star.
#include <map>
#include <optional>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "tables/BibleBreachDataColumns.h"
#include "tables/BibleDataColumns.h"
#include "tables/BibleFenjieDataColumns.h"
#include "tables/BibleGemDataColumns.h"

namespace nf::data {

struct HoleAttr {
    int key = 0;
    double value = 0;
};

struct BibleRow : BibleDataColumns {
    void finish();
    /// The attribute of stone hole n (from 1); absent past the last.
    std::optional<HoleAttr> getHoleAttr(int hole) const;
    /// The essential each hole takes, hole 1 first, as the table writes it.
    const std::vector<std::string>& getJingyaoIdTable() const { return essentialIds; }
    /// The costs of filling hole n (from 1); none past the last.
    std::vector<DropRecord> getMosaicCosts(int hole) const;
    /// The costs of raising the book from this level to the next.
    const std::vector<DropRecord>& getConsume() const { return levelCosts; }

    std::vector<std::optional<HoleAttr>> holeAttr;
    std::vector<std::string> essentialIds;
    std::vector<std::vector<DropRecord>> holeCosts;
    std::vector<DropRecord> levelCosts;
};

/// A book's rows share its id, one per level.
class BibleTable final : public StaticTable<BibleRow> {
public:
    void bind(BaseDataManager&) override;
    const BibleRow* getBibleInfoByIdAndLevel(int bookId, int level) const;
    /// The levels the book has from 1 without a gap.
    int getMaxLevel(int bookId) const;

private:
    std::map<int, std::map<int, const BibleRow*>> bookArray;
};

template <class Row>
using ByQualityAndCount = std::map<int, std::map<int, const Row*>>;

/// Breakthrough counts 1 to 4 are taken as present: the highest count is 0 without rows, else 4 to 10.
template <class Row>
int highestBreakthrough(const ByQualityAndCount<Row>& byQuality, int quality) {
    constexpr int kFirstCountChecked = 5;
    constexpr int kLastCount = 10;
    const auto it = byQuality.find(quality);
    if (it == byQuality.end()) return 0;
    for (int n = kFirstCountChecked; n <= kLastCount; ++n)
        if (!it->second.count(n)) return n - 1;
    return kLastCount;
}

struct BibleBreachRow : BibleBreachDataColumns {
    /// The costs of the next breakthrough: the fragments first, then an extra item when there is one.
    std::vector<DropRecord> getConsume() const { return parseDropRecords(comsume); }
};
class BibleBreachTable final : public StaticTable<BibleBreachRow> {
public:
    void bind(BaseDataManager&) override;
    int getMaxTupoLevel(int quality) const { return highestBreakthrough(breachArray, quality); }
    const BibleBreachRow* getBreachInfo(int quality, int times) const;

private:
    ByQualityAndCount<BibleBreachRow> breachArray;
};

struct BibleFenjieRow : BibleFenjieDataColumns {};
class BibleFenjieTable final : public StaticTable<BibleFenjieRow> {
public:
    void bind(BaseDataManager&) override;
    int getMaxTupoLevel(int quality) const { return highestBreakthrough(resolveArray, quality); }
    const BibleFenjieRow* getFenjieInfo(int quality, int breach) const;

private:
    ByQualityAndCount<BibleFenjieRow> resolveArray;
};

struct BibleGemRow : BibleGemDataColumns {
    const std::string& getDesc() const { return desc; }
    const std::string& getNextDesc() const { return next_desc; }
    int getGemMaxLevel() const { return gem_max_level; }
};
class BibleGemTable final : public StaticTable<BibleGemRow> {
public:
    const BibleGemRow* getItemByStarAndQuality(int star, int quality) const {
        return findFirst([&](const BibleGemRow& r) { return r.star == star && r.quality == quality; });
    }
};

const BibleTable& BibleData();
const BibleBreachTable& BibleBreachData();
const BibleFenjieTable& BibleFenjieData();
const BibleGemTable& BibleGemData();

}  // namespace nf::data
