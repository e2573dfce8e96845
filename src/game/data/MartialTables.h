#pragma once
// Two growth lines of a hero: martial books (the books, the books expected per hero and martial level, enchant
// steps and the refund of a martial level) and meridians (acupoint attributes and their breakthroughs).
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/AcupointBreachDataColumns.h"
#include "tables/MartialDataColumns.h"
#include "tables/MartialEnchantColumns.h"
#include "tables/MartialLevelExchangeDataColumns.h"
#include "tables/MartialRoleConfigureColumns.h"
#include "tables/MeridianConfigureColumns.h"

namespace nf::data {

struct ItemRow;

struct MartialRow : MartialDataColumns {
    void finish();
    const AttrMap& getAttributeTable() const { return attributeTable; }
    /// The materials that make the book, and their goods ids in text order.
    const AttrMapWithKeys& getMaterialTable() const { return materialTable; }
    /// The goods row of the book itself.
    const ItemRow* goodsTemplate() const;

    AttrMap attributeTable;
    AttrMapWithKeys materialTable;
};

class MartialTable final : public StaticTable<MartialRow> {
public:
    /// The first book made with the goods, and how many it needs.
    std::optional<std::pair<const MartialRow*, double>> findByMaterial(int goodsId) const;
};

struct MartialRoleRow : MartialRoleConfigureColumns {
    void finish();
    const AttrMap& getAttributeTable() const { return attributeTable; }
    /// The book expected in each slot, slot 1 first.
    const std::vector<std::optional<double>>& getMartialTable() const { return martialTable; }

    AttrMap attributeTable;
    std::vector<std::optional<double>> martialTable;
};

class MartialRoleTable final : public StaticTable<MartialRoleRow> {
public:
    using ByLevel = std::map<int, const MartialRoleRow*>;
    void bind(BaseDataManager&) override;
    const ByLevel* findByRoleId(int heroId) const;
    const MartialRoleRow* findByRoleIdAndMartialLevel(int heroId, int martialLevel) const;

private:
    std::map<int, ByLevel> roleArray;
};

struct MartialEnchantRow : MartialEnchantColumns {};

struct EnchantGroup {
    std::map<int, const MartialEnchantRow*> config;  // by enchant level
    int maxLevel = 0;
};

class MartialEnchantTable final : public StaticTable<MartialEnchantRow> {
public:
    void bind(BaseDataManager&) override;
    const EnchantGroup* findByLevel(int bookLevel) const;
    const MartialEnchantRow* findByRoleIdAndMartialLevel(int bookLevel, int enchantLevel) const;

private:
    std::map<int, EnchantGroup> levelArray;
};

struct MartialLevelExchangeRow : MartialLevelExchangeDataColumns {
    void finish();
    std::map<int, double> refund;
};

class MartialLevelExchangeTable final : public StaticTable<MartialLevelExchangeRow> {
public:
    /// The goods (id -> count) that a martial level refunds; empty for a level without a row or a refund.
    const std::map<int, double>& getRewardListByLevel(int martialLevel) const;
};

struct MeridianRow : MeridianConfigureColumns {
    void finish();
    /// Acupoints count from 1; absent outside the hero's acupoints.
    std::optional<int> getAttributeKey(int acupoint) const;
    std::optional<double> getFactor(int acupoint) const;
    std::pair<std::optional<int>, std::optional<double>> getAttribute(int acupoint) const {
        return {getAttributeKey(acupoint), getFactor(acupoint)};
    }
    /// The number of acupoints; absent for a hero without meridians.
    std::optional<int> acupointLength() const;

    std::vector<int> keyTable;
    std::vector<double> factorTable;
    std::map<int, double> attributeTable;
};

class MeridianTable final : public StaticTable<MeridianRow> {
public:
    const MeridianRow* findByRoleId(int heroId) const { return objectByID(heroId); }
};

struct AcupointBreachRow : AcupointBreachDataColumns {
    void finish();
    double getConsume() const { return vesselbreachCost; }
    double vesselbreachCost = 0;
};

class AcupointBreachTable final : public StaticTable<AcupointBreachRow> {
public:
    const AcupointBreachRow* getData(int attributeId, int breachLevel) const;
    /// What reaching a breakthrough level costs in all: the costs of the attribute's levels up to it.
    double getConsumeMinByLevel(int attributeId, int breachLevel) const;
    /// The highest breakthrough level that an acupoint level allows; 0 when none.
    int getMaxLevelByLevel(int attributeId, int acupointLevel) const;
};

const MartialTable& MartialData();
const MartialRoleTable& MartialRoleConfigure();
const MartialEnchantTable& MartialEnchant();
const MartialLevelExchangeTable& MartialLevelExchangeData();
const MeridianTable& MeridianConfigure();
const AcupointBreachTable& AcupointBreachData();

}  // namespace nf::data
