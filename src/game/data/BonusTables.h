#pragma once
// Account-wide bonuses that heroes sum into their layers: equipment suits, month cards, red packets and the
// treasure achievements of travel.
#include <optional>
#include <string>
#include <vector>

#include "game/data/BattleArrayTables.h"
#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/MonthCardBuffDataColumns.h"
#include "tables/RedPacketAchievementDataColumns.h"
#include "tables/RedPacketDataColumns.h"
#include "tables/SuitsDataColumns.h"
#include "tables/WabaoAchievementDataColumns.h"

namespace nf::data {

/// Immune values, active and passive effects, and power: what a bonus adds to a hero.
struct BonusSums {
    AttrMap immune;
    AttrMap active;
    AttrMap passive;
    long long power = 0;
};

struct SuitRow : SuitsDataColumns {
    void finish();
    const std::vector<ResearchEffect>& getAttributeValue() const { return attributeValue; }
    const std::vector<ResearchEffect>& getBeAttributeValue() const { return attribebuteValue; }
    const std::vector<ResearchEffect>& getImmuneAttribute() const { return immuneAttribute; }

    std::vector<ResearchEffect> immuneAttribute;
    std::vector<ResearchEffect> attributeValue;
    std::vector<ResearchEffect> attribebuteValue;
};

class SuitsTable final : public StaticTable<SuitRow> {
public:
    std::optional<std::string> getSuitEffect(int suitId, int count) const;
    int getSuitMixnum(int suitId) const;
    std::optional<std::string> getSuitName(int suitId) const;
    /// Every tier of the suit up to the pieces worn, summed.
    BonusSums getSuitAttributeInfo(int suitId, int count) const;
    std::optional<std::vector<std::string>> getSuitDescInfo(int suitId, int count) const;
};

struct MonthCardBuffRow : MonthCardBuffDataColumns {
    enum RoleType { MainHero = 1, EveryHero = 2, LineUp = 3 };
    void finish() {
        absoluteConfig = GetAttrByString(absolute);
        levelUpConfig = GetAttrByString(level_up);
    }
    const AttrMap& getAbsolute() const { return absoluteConfig; }
    const AttrMap& getLevelUp() const { return levelUpConfig; }
    /// True when the player holds every card the row asks for.
    bool appliesTo(int monthCardBits) const { return (monthCardBits & enable_bit) == enable_bit; }

    AttrMap absoluteConfig;
    AttrMap levelUpConfig;
};
class MonthCardBuffTable final : public StaticTable<MonthCardBuffRow> {};

struct RedPacketRow : RedPacketDataColumns {
    void finish();
    const AttrMap& getAttribute() const { return attributeTable; }
    const DropRecord& getPrice() const { return priceTabel; }

    AttrMap attributeTable;
    DropRecord priceTabel;
};
class RedPacketTable final : public StaticTable<RedPacketRow> {};

struct RedPacketAchievementRow : RedPacketAchievementDataColumns {
    void finish() {
        attributeTable = GetAttrByString(attribute);
        effectActiveTable = GetAttrByString(effect_active);
        effectPassiveTable = GetAttrByString(effect_passive);
    }
    const AttrMap& getAttribute() const { return attributeTable; }
    const AttrMap& getEffectActive() const { return effectActiveTable; }
    const AttrMap& getEffectPassive() const { return effectPassiveTable; }

    AttrMap attributeTable;
    AttrMap effectActiveTable;
    AttrMap effectPassiveTable;
};

struct AttributeSums {
    AttrMap attributes;
    AttrMap active;
    AttrMap passive;
};

class RedPacketAchievementTable final : public StaticTable<RedPacketAchievementRow> {
public:
    /// The achievements up to an id, summed.
    AttributeSums getAttributeByid(int id) const;
};

struct WabaoAchievementRow : WabaoAchievementDataColumns {};

/// The treasure achievements reached: attributes and power for the line-up, active and passive fight effects.
struct TreasureBonus {
    AttrMap attributes;
    AttrMap passive;
    long long power = 0;
    AttrMap active;
};

class WabaoAchievementTable final : public StaticTable<WabaoAchievementRow> {
public:
    static constexpr int kDig = 1;
    static constexpr int kBury = 2;
    std::vector<const WabaoAchievementRow*> getAchievementList(int kind = kDig) const;
    /// The bonus of the achievements reached of each kind (0: none); all empty when the feature is switched off.
    TreasureBonus getDigAndBuryAchievementAttr(bool switchedOn, int digReached, int buryReached) const;
};

const SuitsTable& SuitsData();
const MonthCardBuffTable& MonthCardBuffData();
const RedPacketTable& RedPacketData();
const RedPacketAchievementTable& RedPacketAchievementData();
const WabaoAchievementTable& WabaoAchievementData();

}  // namespace nf::data
