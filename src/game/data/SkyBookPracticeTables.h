#pragma once
// Sky-book practice positions, their bonuses, the annotation entries and the secret keys by level.
#include <optional>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/BibleKeyQualityDataColumns.h"
#include "tables/BibleNoteDataColumns.h"
#include "tables/BiblePracticeDataColumns.h"
#include "tables/BiblePracticeExtraDataColumns.h"

namespace nf::data {

struct BiblePracticeRow : BiblePracticeDataColumns {
    int getQuality() const { return quality; }
    /// The costs of reaching this level, in order; none for "" or "0".
    std::vector<DropRecord> getConsume() const;
};

class BiblePracticeTable final : public StaticTable<BiblePracticeRow> {
public:
    const BiblePracticeRow* getItem(int bookQuality, int position, int level) const;
    /// The attributes of a position's levels up to one; empty unless all three arguments are above 0.
    AttrMap getTotalBaseAttribute(int bookQuality, int position, int level) const;
    double getTotalPercent(int bookQuality, int position, int level) const;
    int getChongzhuMaxLevel(int bookQuality, int position) const;
};

struct BiblePracticeExtraRow : BiblePracticeExtraDataColumns {};
class BiblePracticeExtraTable final : public StaticTable<BiblePracticeExtraRow> {
public:
    std::vector<const BiblePracticeExtraRow*> getExtraItems(int bookId) const {
        return filter([&](const BiblePracticeExtraRow& r) { return r.bible_id == bookId; });
    }
};

struct NoteAttr {
    double attrId = 0;
    double attrValue = 0;
};

struct BibleNoteRow : BibleNoteDataColumns {};
class BibleNoteTable final : public StaticTable<BibleNoteRow> {
public:
    /// The attribute of an entry (not a chapter's own row, entry 0).
    std::optional<NoteAttr> GetSkyBookZhuJieAttr(int chapter, int entry, int quality) const;
    const BibleNoteRow* GetSkyBookZhuJieInfo(int chapter, int entry, int quality) const;
    /// What the annotation has added up to the current chapter and entry.
    AttrMap GetSkyBookZhuJieAllAttr(int chapter, int entry, int quality) const;
};

struct BibleKeyQualityRow : BibleKeyQualityDataColumns {};
class BibleKeyQualityTable final : public StaticTable<BibleKeyQualityRow> {
public:
    const BibleKeyQualityRow* GetKeyInfoById(int goodsId, int level) const {
        return findFirst([&](const BibleKeyQualityRow& r) { return r.goods_id == goodsId && r.level == level; });
    }
};

const BiblePracticeTable& BiblePracticeData();
const BiblePracticeExtraTable& BiblePracticeExtraData();
const BibleNoteTable& BibleNoteData();
const BibleKeyQualityTable& BibleKeyQualityData();

}  // namespace nf::data
