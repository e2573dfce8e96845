#pragma once
// Daily side activities: meal times, escort coins, the stone-gambling and sacrifice draws, travel missions, maps,
// events and their opponents, the homestead levels, and the grid trial's zones.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/AdventureCopyDataColumns.h"
#include "tables/AdventureMapInfoDataColumns.h"
#include "tables/AdventureRandomEventDataColumns.h"
#include "tables/DietDataColumns.h"
#include "tables/EscortingRewardColumns.h"
#include "tables/FamilyDataColumns.h"
#include "tables/GambleTypeDataColumns.h"
#include "tables/GambleZxDataColumns.h"
#include "tables/JiSiTypeDataColumns.h"
#include "tables/JiSiZxDataColumns.h"
#include "tables/RushZoneDataColumns.h"
#include "tables/adventureEventNpcColumns.h"

namespace nf::data {

struct DietRow : DietDataColumns {
    enum Status { NotStarted = 1, Open = 2, Taken = 3, Over = 4 };
    void finish();
    /// The meal's status at time t in the server's zone, given the text of the last meal taken ("" for none).
    Status getStatus(std::string_view lastMealTime, double t) const;
    Status getStatus(std::string_view lastMealTime = "") const;

    std::vector<int> start_table;  // hour, minute, second
    std::vector<int> end_table;
};

class DietTable final : public StaticTable<DietRow> {
public:
    /// The first meal open now and not yet taken.
    const DietRow* getCurrentDiet(double t) const;
    const DietRow* getCurrentDiet() const;
};

struct EscortingRewardRow : EscortingRewardColumns {};
class EscortingRewardTable final : public StaticTable<EscortingRewardRow> {
public:
    const EscortingRewardRow* getByTypeAndIndex(int type, int index) const {
        return findFirst([&](const EscortingRewardRow& r) { return r.type == type && r.index == index; });
    }
};

/// The row operations every draw table shares: its cost, and an alternative token payment when it has one.
template <class Columns>
struct DrawRow : Columns {
    void finish() {
        const auto costs = parseDropRecords(this->consume);
        consumesInfo = costs.empty() ? DropRecord{} : costs.front();
        const auto tokens = parseDropRecords(this->token);
        if (!tokens.empty()) tokenInfo = tokens.front();
    }
    const DropRecord& getConsumes() const { return consumesInfo; }
    const std::optional<DropRecord>& getToken() const { return tokenInfo; }

    DropRecord consumesInfo;
    std::optional<DropRecord> tokenInfo;
};

/// Draw kinds are looked up as 2 to the power n - 1 for the n-th kind.
constexpr int drawKindId(int n) { return 1 << (n - 1); }

class GambleTypeTable final : public StaticTable<DrawRow<GambleTypeDataColumns>> {};
class GambleZxTable final : public StaticTable<DrawRow<GambleZxDataColumns>> {};
class JiSiTypeTable final : public StaticTable<DrawRow<JiSiTypeDataColumns>> {};
class JiSiZxTable final : public StaticTable<DrawRow<JiSiZxDataColumns>> {};

struct MapPoint {
    double x = 0;
    double y = 0;
};

struct AdventureRandomEventRow : AdventureRandomEventDataColumns {
    static constexpr int kWithoutTalk = 128;
    void finish();
    bool checkIsTalk() const { return type != kWithoutTalk; }
    const MapPoint& getCoordinate() const { return coordinateData; }
    MapPoint coordinateData;
};
class AdventureRandomEventTable final : public StaticTable<AdventureRandomEventRow> {
public:
    const AdventureRandomEventRow* getInfoById(int id) const { return objectByID(id); }
};

/// A travel mission (ids from 20000 to 29999) and a travel map.
struct AdventureCopyRow : AdventureCopyDataColumns {};
class AdventureCopyTable final : public StaticTable<AdventureCopyRow> {};
struct AdventureMapInfoRow : AdventureMapInfoDataColumns {};
class AdventureMapInfoTable final : public StaticTable<AdventureMapInfoRow> {};

/// A grid-trial zone; its id is its zone number.
struct RushZoneRow : RushZoneDataColumns {};
class RushZoneTable final : public StaticTable<RushZoneRow> {};

struct AdventureEventNpcRow : adventureEventNpcColumns {};
class AdventureEventNpcTable final : public StaticTable<AdventureEventNpcRow> {
public:
    double getPowerByLevelAndOccupation(int level, int occupation) const;
};

struct FamilyRow : FamilyDataColumns {};
class FamilyTable final : public StaticTable<FamilyRow> {
public:
    const FamilyRow* getItemByLevel(int level) const {
        return findFirst([&](const FamilyRow& r) { return r.level == level; });
    }
    int getExpByLevel(int level) const;
    /// The widget names of the objects shown at a level ("img_wujian_" + name; empty names stay empty).
    std::vector<std::string> getShowListTableByLevel(int level) const;
    AttrMap getTotalAttr(int level) const;
    /// The milestone levels with their extra attribute texts, by rising level.
    std::vector<std::pair<int, std::string>> getAttrStateTab() const;
};

const DietTable& DietData();
const EscortingRewardTable& EscortingReward();
const GambleTypeTable& GambleTypeData();
const GambleZxTable& GambleZxData();
const JiSiTypeTable& JiSiTypeData();
const JiSiZxTable& JiSiZxData();
const AdventureRandomEventTable& AdventureRandomEventData();
const AdventureCopyTable& AdventureCopyData();
const AdventureMapInfoTable& AdventureMapInfoData();
const RushZoneTable& RushZoneData();
const AdventureEventNpcTable& adventureEventNpc();
const FamilyTable& FamilyData();

}  // namespace nf::data
