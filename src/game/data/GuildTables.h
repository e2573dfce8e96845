#pragma once
// Guild worship (progress boxes and options per level), the back mountain (zones, checkpoints, damage rewards) and
// the practice ground (houses, skills, research and its caps).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/GiveAchievementDataColumns.h"
#include "tables/GuildPracticeDataColumns.h"
#include "tables/GuildPracticePosDataColumns.h"
#include "tables/GuildPracticeRuleDataColumns.h"
#include "tables/GuildPracticeStudyDataColumns.h"
#include "tables/GuildWorshipConfigColumns.h"
#include "tables/GuildZoneCheckPointDataColumns.h"
#include "tables/GuildZoneDataColumns.h"
#include "tables/GuildZoneDpsAwardDataColumns.h"
#include "tables/WorshipPlanConfigColumns.h"

namespace nf::data {

struct WorshipPlanRow : WorshipPlanConfigColumns {};
class WorshipPlanTable final : public StaticTable<WorshipPlanRow> {
public:
    const WorshipPlanRow* getDataByLevel(int level) const {
        return findFirst([&](const WorshipPlanRow& r) { return r.level == level; });
    }
};

struct GuildWorshipRow : GuildWorshipConfigColumns {};
class GuildWorshipTable final : public StaticTable<GuildWorshipRow> {
public:
    std::vector<const GuildWorshipRow*> getDataByLevel(int level) const {
        return filter([&](const GuildWorshipRow& r) { return r.level == level; });
    }
};

struct GuildZoneRow : GuildZoneDataColumns {};
class GuildZoneTable final : public StaticTable<GuildZoneRow> {
public:
    const GuildZoneRow* GetInfoByZoneId(int zoneId) const {
        return findFirst([&](const GuildZoneRow& r) { return r.zone_id == zoneId; });
    }
    int GetZoneMaxNum() const { return static_cast<int>(size()); }
};

struct GuildZoneCheckPointRow : GuildZoneCheckPointDataColumns {
    void finish();
    /// The enemy at each grid position 1 to 9 (0 for none).
    const std::vector<std::optional<double>>& getNPCIdList() const { return formationsList; }
    /// The health of the enemy at each grid position 1 to 9: attribute 1 of its row, 0 for none.
    std::vector<double> getHpList() const;
    double getHpTotal() const;
    std::vector<std::optional<double>> formationsList;
};

class GuildZoneCheckPointTable final : public StaticTable<GuildZoneCheckPointRow> {
public:
    static constexpr double kDefaultRecommendedPower = 100;
    std::vector<const GuildZoneCheckPointRow*> GetInfoByZoneId(int zoneId) const {
        return filter([&](const GuildZoneCheckPointRow& r) { return r.zone_id == zoneId; });
    }
    /// The n-th checkpoint of the zone, from 1.
    const GuildZoneCheckPointRow* GetInfoByZoneIdAndPoint(int zoneId, int n) const;
    double GetRecommendPower(int zoneId, int checkpointId) const;
};

struct GuildZoneDpsAwardRow : GuildZoneDpsAwardDataColumns {
    void finish();
    const DropRecord& getRewardInfo() const { return RewardInfo; }
    DropRecord RewardInfo;
};
class GuildZoneDpsAwardTable final : public StaticTable<GuildZoneDpsAwardRow> {
public:
    std::vector<const GuildZoneDpsAwardRow*> GetInfoByZoneId(int zoneId) const {
        return filter([&](const GuildZoneDpsAwardRow& r) { return r.zone_id == zoneId; });
    }
};

struct GuildPracticePosRow : GuildPracticePosDataColumns {};
class GuildPracticePosTable final : public StaticTable<GuildPracticePosRow> {
public:
    bool isOpen(int houseId, int playerLevel, int guildLevel) const;
    /// What opens the house: the player level when it has one, else the guild level; "" without a row.
    std::string getOpenDescr(int houseId) const;
};

/// A practice level's gain: a percentage for ids of 18 and above and for immune-rate and effect entries.
struct PracticeGain {
    bool percent = false;
    double value = 0;
    bool operator==(const PracticeGain&) const = default;
};

struct GuildPracticeRow : GuildPracticeDataColumns {
    void finish();
    const PracticeGain& getAttributeValue() const { return attributeValue; }
    PracticeGain attributeValue;
};

class GuildPracticeTable final : public StaticTable<GuildPracticeRow> {
public:
    /// The skill's rows for a profession; row n is level n.
    std::vector<const GuildPracticeRow*> getGuildPracticeByType(int type, int profession) const;
    int getGuildPracticeTypeNum(int page, int profession) const;
    /// The gain at a level counted by position, and whether it is a percentage; (0, false) outside the levels.
    std::pair<double, bool> getNowConfigByLevel(int type, int level, int profession) const;
    const GuildPracticeRow* getPracticeInfoByTypeAndLevel(int type, int level, int profession) const;
};

struct GuildPracticeStudyRow : GuildPracticeStudyDataColumns {
    void finish();
    const DropRecord& getConsumes() const { return consumesInfo; }
    DropRecord consumesInfo;
};
class GuildPracticeStudyTable final : public StaticTable<GuildPracticeStudyRow> {
public:
    std::vector<const GuildPracticeStudyRow*> getGuildPracticeStudyByType(int type) const {
        return filter([&](const GuildPracticeStudyRow& r) { return r.attribute_type == type; });
    }
    const GuildPracticeStudyRow* getPracticeInfoByTypeAndLevel(int type, int level) const {
        return findFirst(
            [&](const GuildPracticeStudyRow& r) { return r.attribute_type == type && r.attribute_level == level; });
    }
};

struct GuildPracticeRuleRow : GuildPracticeRuleDataColumns {};
class GuildPracticeRuleTable final : public StaticTable<GuildPracticeRuleRow> {
public:
    std::vector<const GuildPracticeRuleRow*> getRuleInfoByPracticelevel(int practiceLevel) const {
        return filter([&](const GuildPracticeRuleRow& r) { return r.practice_level == practiceLevel; });
    }
    int getStudyMaxLevel(int practiceLevel, int type) const;
};

/// An aid-hall giving achievement: its attribute, active-effect and passive-effect pairs read once.
struct GiveAchievementRow : GiveAchievementDataColumns {
    void finish() {
        attributeTable = GetAttrByString(attribute);
        activeTable = GetAttrByString(effect_active);
        passiveTable = GetAttrByString(effect_passive);
    }
    AttrMap attributeTable, activeTable, passiveTable;
};
class GiveAchievementTable final : public StaticTable<GiveAchievementRow> {};

const GiveAchievementTable& GiveAchievementData();
const WorshipPlanTable& WorshipPlanConfig();
const GuildWorshipTable& GuildWorshipConfig();
const GuildZoneTable& GuildZoneData();
const GuildZoneCheckPointTable& GuildZoneCheckPointData();
const GuildZoneDpsAwardTable& GuildZoneDpsAwardData();
const GuildPracticePosTable& GuildPracticePosData();
const GuildPracticeTable& GuildPracticeData();
const GuildPracticeStudyTable& GuildPracticeStudyData();
const GuildPracticeRuleTable& GuildPracticeRuleData();

}  // namespace nf::data
