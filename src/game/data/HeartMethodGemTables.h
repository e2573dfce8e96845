#pragma once
// A heart method's five gem holes (attributes, factor, gem cap, costs, opening rules and the all-holes bonus) and
// its five refining positions (attributes, percentage, grades and bonuses).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/KongfuGemAimDataColumns.h"
#include "tables/KongfuGemDataColumns.h"
#include "tables/KongfuGemRuleDataColumns.h"
#include "tables/KongfuRefineDataColumns.h"
#include "tables/KongfuRefineExtraDataColumns.h"

namespace nf::data {

using MaterialCounts = std::map<int, long long>;  // item id -> count

struct KongfuGemRow : KongfuGemDataColumns {};
class KongfuGemTable final : public StaticTable<KongfuGemRow> {
public:
    static constexpr int kHoles = 5;
    double GetExtraByLvAndQuality(int level, int quality) const;
    int GetMaxGemLevelByLvAndQuality(int level, int quality) const;
    /// The attributes of hole pos (1 to 5) at a level; empty for another pos; absent without a row.
    std::optional<AttrMap> GetHoleAttrByLvAndQualityAndPos(int level, int quality, int pos) const;
    std::optional<std::vector<std::string>> GetCostByLvAndQuality(int level, int quality) const;
    /// What raising the five holes to their levels has cost.
    MaterialCounts GetAllUpdateCostByQualityAndLv(int quality, const std::array<int, kHoles>& holeLevels) const;

private:
    const KongfuGemRow* rowOf(int level, int quality) const {
        return findFirst([&](const KongfuGemRow& r) { return r.level == level && r.quality == quality; });
    }
};

struct KongfuGemRuleRow : KongfuGemRuleDataColumns {};
class KongfuGemRuleTable final : public StaticTable<KongfuGemRuleRow> {
public:
    /// {gem_same, gem_diff} as texts (kind, bonus) of the hole's last row; empty without one.
    std::vector<std::vector<std::string>> GemRuleByPos(int slot) const;
    /// {the deciding hole, the level it needs} as texts; empty without a row.
    std::vector<std::string> GetGemOpenRoleByPos(int slot) const;
    std::optional<int> GetHoleMaxLevelByPos(int slot) const;
};

struct KongfuGemAimRow : KongfuGemAimDataColumns {};
class KongfuGemAimTable final : public StaticTable<KongfuGemAimRow> {
public:
    /// The bonus at the lowest hole level: each attribute's value from the highest level reached that names it.
    AttrMap GetExtraAttrByMinLevel(int level) const;
    std::pair<std::string, std::string> GetExtraDesByMinLevel(int level) const;
    std::pair<std::string, std::string> GetNextExtraDesByMinLevel(double level) const;
};

struct KongfuRefineRow : KongfuRefineDataColumns {
    int getQuality() const { return quality; }
    std::vector<DropRecord> getConsume() const;
};

/// A refining position of a heart method and its level.
struct RefinePosition {
    int pos = 0;
    int level = 0;
};

class KongfuRefineTable final : public StaticTable<KongfuRefineRow> {
public:
    const KongfuRefineRow* getItem(int kongfuQuality, int position, int level) const;
    AttrMap getTotalBaseAttribute(int kongfuQuality, int position, int level) const;
    double getposGradeNumPercent(int kongfuQuality, int position, int level) const;
    int getQualityBylevel(int level) const;
    MaterialCounts GetAllUpdateConsumeByChongzhu(const std::vector<RefinePosition>& positions, int kongfuQuality) const;
};

struct KongfuRefineExtraRow : KongfuRefineExtraDataColumns {};
class KongfuRefineExtraTable final : public StaticTable<KongfuRefineExtraRow> {
public:
    static constexpr int kDefaultMainAttribute = 18;      // BloodPercePercent
    static constexpr int kDefaultSpecialAttribute = 501;  // XinFaSpecialType_WuNei
    std::vector<const KongfuRefineExtraRow*> getExtraItems(int kongfuId) const {
        return filter([&](const KongfuRefineExtraRow& r) { return r.kongfu_id == kongfuId; });
    }
    std::optional<int> getExtraMainAttribute(int kongfuId) const;
    std::optional<int> getExtraSpecialAttribute(int kongfuId) const;
};

const KongfuGemTable& KongfuGemData();
const KongfuGemRuleTable& KongfuGemRuleData();
const KongfuGemAimTable& KongfuGemAimData();
const KongfuRefineTable& KongfuRefineData();
const KongfuRefineExtraTable& KongfuRefineExtraData();

}  // namespace nf::data
