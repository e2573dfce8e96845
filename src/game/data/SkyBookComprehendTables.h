#pragma once
// Comprehension of the sky books: each stage's attributes with the highest value they roll, the stages, the colour
// bands of a rolled value, and the bonuses that good rolls and frequent comprehension reach.
#include <map>
#include <utility>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/BibleComprehendDataColumns.h"
#include "tables/BibleComprehendOpenDataColumns.h"
#include "tables/BibleComprehendQualityDataColumns.h"
#include "tables/BibleComprehendSpecialDataColumns.h"
#include "tables/BibleComprehendUsecountDataColumns.h"

namespace nf::data {

/// An attribute of a comprehension stage and the highest value it rolls.
struct StageAttribute {
    int id = 0;
    double max = 0;
};

struct BibleComprehendRow : BibleComprehendDataColumns {
    void finish();
    /// The stage's attributes in column order.
    std::vector<StageAttribute> stageAttributes;
};
class BibleComprehendTable final : public StaticTable<BibleComprehendRow> {
public:
    /// The first row of that stage and book quality.
    const BibleComprehendRow* getRow(int quality, int stage) const {
        return findFirst([&](const BibleComprehendRow& r) { return r.stage == stage && r.bible_quality == quality; });
    }
};

struct BibleComprehendOpenRow : BibleComprehendOpenDataColumns {};
class BibleComprehendOpenTable final : public StaticTable<BibleComprehendOpenRow> {
public:
    const BibleComprehendOpenRow* getByStage(int stage) const {
        return findFirst([&](const BibleComprehendOpenRow& r) { return r.stage == stage; });
    }
};

struct BibleComprehendQualityRow : BibleComprehendQualityDataColumns {
    void finish();
    /// The low bound of the band, in 1/10000 of the stage's maximum.
    double low = 0;
};
class BibleComprehendQualityTable final : public StaticTable<BibleComprehendQualityRow> {};

struct BibleComprehendSpecialRow : BibleComprehendSpecialDataColumns {
    void finish();
    /// Colour rank -> attributes needed of at least that colour.
    std::map<int, int> colorRank;
    /// Effect id -> value, the pairs of `attribute`.
    std::map<int, double> addAttribute;
};
class BibleComprehendSpecialTable final : public StaticTable<BibleComprehendSpecialRow> {};

struct BibleComprehendUsecountRow : BibleComprehendUsecountDataColumns {
    /// The pairs of `attribute` in written order.
    std::vector<std::pair<int, double>> pairs() const;
};
class BibleComprehendUsecountTable final : public StaticTable<BibleComprehendUsecountRow> {};

const BibleComprehendTable& BibleComprehendData();
const BibleComprehendOpenTable& BibleComprehendOpenData();
const BibleComprehendQualityTable& BibleComprehendQualityData();
const BibleComprehendSpecialTable& BibleComprehendSpecialData();
const BibleComprehendUsecountTable& BibleComprehendUsecountData();

}  // namespace nf::data
