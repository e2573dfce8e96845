#pragma once
// Heart methods: their pieces, breakthroughs (stars) and practice levels with costs and attributes, exchange, and
// bot opponents. A heart method's rows are found by the quality and the `usable` type of its goods row.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/KongfuBotDataColumns.h"
#include "tables/KongfuComDataColumns.h"
#include "tables/KongfuMethodExchangeDataColumns.h"
#include "tables/KongfuTupoDataColumns.h"
#include "tables/KongfuXiuLianDataColumns.h"

namespace nf::data {

/// What growing to a level has cost in one material: the last row's kind and item, and the summed count.
struct PaidCost {
    std::optional<int> itemTypeId;
    std::optional<int> itemId;
    std::optional<long long> itemNum;  // absent when no row cost this material
};
using PaidCosts = std::array<PaidCost, 2>;

struct KongfuComRow : KongfuComDataColumns {};
class KongfuComTable final : public StaticTable<KongfuComRow> {
public:
    const KongfuComRow* objectByKongfuId(int goodsId) const {
        return findFirst([&](const KongfuComRow& r) { return r.goods_id == goodsId; });
    }
    std::optional<int> getXinFaPieceNumByid(int goodsId) const;
    std::optional<std::vector<std::string>> getXinFaPieceByid(int goodsId) const;
    /// The highest goods quality among the heart methods; 0 for none.
    int getXinFaMaxQuality() const;
};

struct KongfuTupoRow : KongfuTupoDataColumns {};
class KongfuTupoTable final : public StaticTable<KongfuTupoRow> {
public:
    PaidCosts GetAllCostByQualityAndLv(int quality, int lv, int type) const;
    int GetIdByQualityAndstar(int quality, int lv, int type) const;
    int GetMaxLvByQuality(int quality, int type) const;
    std::vector<std::string> GetCostById(int id) const;
    std::vector<std::string> GetCostByQualityAndLv(int quality, int lv, int type) const;
    /// For each attribute, the value of the highest level up to lv that names it.
    AttrMap GetTuPoAttrBySQUK(int lv, int quality, int type, int kind = 0) const;
    /// The attributes of the next level above lv that has any (the top level's at or above it), and that level.
    std::pair<AttrMap, int> GetTuPoAttrByQualityAndLv(int quality, int lv, int type) const;
    bool GetWhetherTuPoAttrByQualityAndLv(int quality, int lv, int type) const;
    /// The practice factor at a star; 1 without a row.
    double GetMulNumByQualityType(int quality, int type, int lv) const;
};

struct KongfuXiuLianRow : KongfuXiuLianDataColumns {};
class KongfuXiuLianTable final : public StaticTable<KongfuXiuLianRow> {
public:
    /// As for breakthroughs, but level 1 costs nothing of the first material.
    PaidCosts GetAllCostByQualityAndLv(int quality, int lv, int type) const;
    std::vector<std::string> GetCostById(int id) const;
    std::vector<std::string> GetCostByQualityAndLv(int quality, int lv, int type) const;
    AttrMap GetXiuLianAttrById(int id) const;
    AttrMap GetXiuLianAttrByQualityAndLv(int quality, int lv, int type) const;
    int GetXiuLianMaxLv() const;
};

struct KongfuMethodExchangeRow : KongfuMethodExchangeDataColumns {};
class KongfuMethodExchangeTable final : public StaticTable<KongfuMethodExchangeRow> {
public:
    std::optional<int> GetTolerance() const;
    /// The first (which 1) or second (which 2) price of an exchange.
    std::optional<DropRecord> GetCostByBreachDifference(int id, int which) const;
};

struct KongfuBotRow : KongfuBotDataColumns {};
class KongfuBotTable final : public StaticTable<KongfuBotRow> {
public:
    const KongfuBotRow* objectById(int id) const { return objectByID(id); }
};

const KongfuComTable& KongfuComData();
const KongfuTupoTable& KongfuTupoData();
const KongfuXiuLianTable& KongfuXiuLianData();
const KongfuMethodExchangeTable& KongfuMethodExchangeData();
const KongfuBotTable& KongfuBotData();

}  // namespace nf::data
