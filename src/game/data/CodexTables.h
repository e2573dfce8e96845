#pragma once
// The power examination's grading rows, the hero biographies that grant account-wide bonuses, and how the codex
// shows each hero.
#include <map>
#include <optional>
#include <vector>

#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/HandbookRoleDataColumns.h"
#include "tables/PowerCompareDataColumns.h"
#include "tables/ZhuanJiCondDataColumns.h"
#include "tables/ZhuanJiDataColumns.h"

namespace nf::data {

struct PowerCompareRow : PowerCompareDataColumns {};
class PowerCompareTable final : public StaticTable<PowerCompareRow> {
public:
    void bind(BaseDataManager&) override {
        array.clear();
        for (const PowerCompareRow& row : *this) array[row.type][row.kind] = &row;
    }
    const PowerCompareRow* getItemByTypeAndKind(int type, int kind) const {
        const auto t = array.find(type);
        if (t == array.end()) return nullptr;
        const auto k = t->second.find(kind);
        return k == t->second.end() ? nullptr : k->second;
    }

private:
    std::map<int, std::map<int, const PowerCompareRow*>> array;
};

struct ZhuanJiRow : ZhuanJiDataColumns {
    void finish() {
        attributeTable = GetAttrByString(attribute);
        for (const auto& id : stringToNumberTable(roles, ","))
            if (id) roleList.push_back(static_cast<int>(*id));
    }
    const AttrMap& getAttribute() const { return attributeTable; }
    const std::vector<int>& getRoleIdList() const { return roleList; }

    AttrMap attributeTable;
    std::vector<int> roleList;
};
class ZhuanJiTable final : public StaticTable<ZhuanJiRow> {};

struct ZhuanJiCondRow : ZhuanJiCondDataColumns {};
class ZhuanJiCondTable final : public StaticTable<ZhuanJiCondRow> {
public:
    const ZhuanJiCondRow* getDataByCategory(int category) const {
        return findFirst([&](const ZhuanJiCondRow& r) { return r.category == category; });
    }
};

/// How the codex shows a hero template: listed or not, its order within its quality, and its drop sources.
struct HandbookRoleRow : HandbookRoleDataColumns {};
class HandbookRoleTable final : public StaticTable<HandbookRoleRow> {};

const HandbookRoleTable& HandbookRoleData();
const PowerCompareTable& PowerCompareData();
const ZhuanJiTable& ZhuanJiData();
const ZhuanJiCondTable& ZhuanJiCondData();

/// What the biographies give every member of a line-up, from the star each hero template was ever owned at (a
/// template absent was never owned): each set's entry at the highest star whose heroes all reached it, in an
/// unlocked category, and each unlocked category's milestones up to the stars of its sets' heroes. The client's codex
/// and the stand-in's count of a player's power both read it.
AttrMap biographyBonus(const std::map<int, int>& starOfHero);

}  // namespace nf::data
