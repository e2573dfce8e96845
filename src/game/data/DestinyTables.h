#pragma once
// Destiny stones: experience thresholds per level and quality, a stone's bonus by kind, quality and level, and the
// achievements reached as a hero's nine stones add up their experience.
#include <optional>
#include <utility>
#include <vector>

#include "game/data/BattleArrayTables.h"
#include "game/data/BonusTables.h"
#include "game/data/StaticTable.h"
#include "tables/DesTinyDataColumns.h"
#include "tables/DesTinyExpDataColumns.h"
#include "tables/DesTinyMissionDataColumns.h"

namespace nf::data {

struct DesTinyExpRow : DesTinyExpDataColumns {
    /// The threshold column of a stone quality 2 to 6; absent for other qualities.
    std::optional<int> threshold(int quality) const;
};

class DesTinyExpTable final : public StaticTable<DesTinyExpRow> {
public:
    static constexpr int kBeyondEveryLevel = 100;
    /// The experience that the level after this one needs; 0 without such a row or for another quality.
    int getExpBylevelandQuality(int level, int quality) const;
    /// The level of a total experience: one below the first threshold above it; 100 past them all.
    int getLevelByExpandQuality(double exp, int quality) const;
};

struct DesTinyMissionRow : DesTinyMissionDataColumns {
    void finish();
    const std::vector<ResearchEffect>& getAttributeValue() const { return attributeValue; }
    const std::vector<ResearchEffect>& getBeAttributeValue() const { return attribebuteValue; }
    const std::vector<ResearchEffect>& getImmuneAttribute() const { return immuneAttribute; }

    std::vector<ResearchEffect> attributeValue;
    std::vector<ResearchEffect> attribebuteValue;
    std::vector<ResearchEffect> immuneAttribute;
};

class DesTinyMissionTable final : public StaticTable<DesTinyMissionRow> {
public:
    /// Every achievement reached at the summed experience, added up.
    BonusSums getTianMingAchievementAttr(double exp) const;
    /// The next achievement's experience and its level minus 1; past the last, the last one's experience and level.
    std::pair<int, int> getTianMingAchievementAttrNextExp(double exp) const;
    /// One kind of bonus of the next achievement that has any: active, else passive, else immune.
    std::optional<AttrMap> getTianMingAchievementAttrnextAttr(double exp) const;
};

struct DesTinyRow : DesTinyDataColumns {
    void finish();
    std::vector<ResearchEffect> attributeValue, attributeValue1;
    std::vector<ResearchEffect> attribebuteValue, attribebuteValue1;
    std::vector<ResearchEffect> immuneAttribute, immuneAttribute1;
};

class DesTinyTable final : public StaticTable<DesTinyRow> {
public:
    /// A stone's bonus at a level: level-0 values plus growth times level; power times level + 1.
    BonusSums getTianMingAttrByTypeAndQualityLevel(int kind, int quality, int level) const;
};

const DesTinyExpTable& DesTinyExpData();
const DesTinyMissionTable& DesTinyMissionData();
const DesTinyTable& DesTinyData();

}  // namespace nf::data
