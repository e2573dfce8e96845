#pragma once
// Key-skill buffs of sky-book secret keys, by the key skill (goods id) and the key's chapter.
#include "game/data/StaticTable.h"
#include "tables/BibleKeyBuffDataColumns.h"

namespace nf::data {

struct BibleKeyBuffRow : BibleKeyBuffDataColumns {};

class BibleKeyBuffTable final : public StaticTable<BibleKeyBuffRow> {
public:
    /// The first row of that goods id and chapter, or nullptr.
    const BibleKeyBuffRow* BibleKeyBuffData(int goodsId, int chapter) const {
        return findFirst([&](const BibleKeyBuffRow& r) { return r.goods_id == goodsId && r.chapter == chapter; });
    }
};

}  // namespace nf::data
