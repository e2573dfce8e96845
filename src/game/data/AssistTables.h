#pragma once
// Assist agreements (the share of attributes an assist slot lends at each level, and which attributes), the tacit
// achievements with what each gives, and the mercenary dispatch slots.
#include <array>
#include <string>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "tables/AgreeAttributeDataColumns.h"
#include "tables/AgreeConditionAttributeDataColumns.h"
#include "tables/AgreeConditionDataColumns.h"
#include "tables/AgreeRuleDataColumns.h"
#include "tables/MercenaryConfigColumns.h"

namespace nf::data {

struct AgreeRuleRow : AgreeRuleDataColumns {
    /// The cost of reaching this level, piece by piece.
    std::vector<DropRecord> GetItemInfo() const { return parseDropRecords(consume); }
};

class AgreeRuleTable final : public StaticTable<AgreeRuleRow> {
public:
    /// {main share, secondary share} in ten-thousandths of the last row of the level; {0, 0} without one.
    std::array<double, 2> GetPercentValue(int level) const;
    const AgreeRuleRow* GetDataInfo(int level) const {
        return findFirst([&](const AgreeRuleRow& r) { return r.level == level; });
    }
};

struct AgreeAttributeRow : AgreeAttributeDataColumns {};

class AgreeAttributeTable final : public StaticTable<AgreeAttributeRow> {
public:
    /// The main attribute ids, then the secondary ones when the row has any; empty when no row matches.
    std::vector<std::vector<std::string>> GetAttrTblIndex(int level, int pos) const;
};

struct AgreeConditionRow : AgreeConditionDataColumns {};
class AgreeConditionTable final : public StaticTable<AgreeConditionRow> {};
struct AgreeConditionAttributeRow : AgreeConditionAttributeDataColumns {};
class AgreeConditionAttributeTable final : public StaticTable<AgreeConditionAttributeRow> {};

struct MercenaryRow : MercenaryConfigColumns {
    static constexpr int kSingleHero = 1;
};

class MercenaryTable final : public StaticTable<MercenaryRow> {
public:
    void bind(BaseDataManager&) override;
    const MercenaryRow* getEmployRoleConfigByIndex(int index) const {
        return findFirst(
            [&](const MercenaryRow& r) { return r.type == MercenaryRow::kSingleHero && r.index == index; });
    }
    int getEmployRoleConfigNum() const { return employRoleNum; }

private:
    int employRoleNum = 0;
};

const AgreeRuleTable& AgreeRuleData();
const AgreeAttributeTable& AgreeAttributeData();
const AgreeConditionTable& AgreeConditionData();
const AgreeConditionAttributeTable& AgreeConditionAttributeData();
const MercenaryTable& MercenaryConfig();

}  // namespace nf::data
