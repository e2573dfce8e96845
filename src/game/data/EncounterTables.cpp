/*
 * Parses the text columns of the activity tables into numbers in the rows' finish() and answers
 * lookups on the result. The meal queries compare those parsed clock times with a given game time,
 * or with GetGameTime() when none is passed, so finish() has to run before getStatus() indexes its
 * arrays. The homestead queries keep no parsed state and read the level rows' texts again on each
 * call. The functions at the end fetch the tables from the shared db().
 */
#include "game/data/EncounterTables.h"

#include <algorithm>
#include <cmath>

#include "game/data/BaseDataManager.h"
#include "game/data/TimeUtil.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<EscortingRewardTable, DietTable, GambleTypeTable, GambleZxTable, JiSiTypeTable, JiSiZxTable,
                  AdventureRandomEventTable, AdventureEventNpcTable, FamilyTable>
    encounterStartTables;

// Turns "12:30" into {12, 30, 0}. A part that is no number becomes 0, and the resize pads or cuts
// to exactly three entries, which lets getStatus() index hour and minute without a size check.
std::vector<int> clockParts(std::string_view text) {
    std::vector<int> parts;
    for (const auto& n : stringToNumberTable(text, ":")) parts.push_back(n ? static_cast<int>(*n) : 0);
    parts.resize(3, 0);
    return parts;
}

// Adds to what the map already holds, so an attribute id that occurs in several texts ends up with
// their sum.
void addAttributes(AttrMap& into, std::string_view text) {
    for (const auto& [id, value] : GetAttrByString(text)) into[id] += value;
}

}  // namespace

void DietRow::finish() {
    start_table = clockParts(start_time);
    end_table = clockParts(end_time);
}

// The clock window is tested before the last meal, so a taken meal reads as Over once its window
// has closed. With 12:00 to 14:00, 11:59 gives NotStarted, 14:00 is still Open and 14:01 is Over.
// Seconds play no part.
DietRow::Status DietRow::getStatus(std::string_view lastMealTime, double t) const {
    const DateRecord now = GetCorrectDateRecord(t);
    const int hour = now.hour.value_or(0);
    const int minute = now.min.value_or(0);
    const int startHour = start_table[0], startMinute = start_table[1];
    const int endHour = end_table[0], endMinute = end_table[1];
    if (hour < startHour || (hour == startHour && minute < startMinute)) return NotStarted;
    if (hour > endHour || (hour == endHour && minute > endMinute)) return Over;
    if (!lastMealTime.empty()) {
        // The date texts compare as numbers: "07" is month 7.
        const DateTexts last = getDateByString(lastMealTime);
        const auto same = [](const std::string& text, int value) { return toNumber(text) == value; };
        const auto lastHour = toNumber(last.hour);
        // Taken needs the same calendar day and an hour from startHour to endHour, both included;
        // the last meal's minutes are not compared. A date part without a number matches nothing,
        // which leaves the meal Open.
        if (same(last.year, now.year) && same(last.month, now.month) && same(last.day, now.day) && lastHour &&
            *lastHour >= startHour && *lastHour <= endHour)
            return Taken;
    }
    return Open;
}

DietRow::Status DietRow::getStatus(std::string_view lastMealTime) const {
    return getStatus(lastMealTime, GetGameTime());
}

// Passes no last meal, so the clock alone decides: the result is the first row in table order
// whose window holds t, or null when none does.
const DietRow* DietTable::getCurrentDiet(double t) const {
    return findFirst([&](const DietRow& r) { return r.getStatus("", t) == DietRow::Open; });
}

const DietRow* DietTable::getCurrentDiet() const { return getCurrentDiet(GetGameTime()); }

// Reads "x,y"; a missing or non-numeric part becomes 0, so "120" gives (120, 0).
void AdventureRandomEventRow::finish() {
    const auto parts = stringToNumberTable(coordinate, ",");
    coordinateData.x = parts.size() > 0 ? parts[0].value_or(0) : 0;
    coordinateData.y = parts.size() > 1 ? parts[1].value_or(0) : 0;
}

// A pair without a row gives 0, which callers can't tell from a listed power of 0.
double AdventureEventNpcTable::getPowerByLevelAndOccupation(int level, int occupation) const {
    const auto* row =
        findFirst([&](const AdventureEventNpcRow& r) { return r.level == level && r.occupation == occupation; });
    return row ? row->power : 0;
}

int FamilyTable::getExpByLevel(int level) const {
    const FamilyRow* row = getItemByLevel(level);
    return row ? row->exp : 0;
}

// Empty names keep their place, so an index in the result still matches the one in show_list. A
// level without a row gives an empty list.
std::vector<std::string> FamilyTable::getShowListTableByLevel(int level) const {
    const FamilyRow* row = getItemByLevel(level);
    if (!row) return {};
    auto names = splitAll(row->show_list, ",");
    for (auto& name : names)
        if (!name.empty()) name = "img_wujian_" + name;
    return names;
}

// Sums all rows up to and including the level, in whatever order they stand: level 3 adds the
// attributes and breach attributes of levels 1, 2 and 3.
AttrMap FamilyTable::getTotalAttr(int level) const {
    AttrMap total;
    for (const FamilyRow& row : *this) {
        if (row.level > level) continue;
        addAttributes(total, row.attribute);
        if (!row.breach_attribute.empty()) addAttributes(total, row.breach_attribute);
    }
    return total;
}

std::vector<std::pair<int, std::string>> FamilyTable::getAttrStateTab() const {
    std::vector<std::pair<int, std::string>> milestones;
    for (const FamilyRow& row : *this)
        if (!row.breach_attribute.empty()) milestones.emplace_back(row.level, row.breach_attribute);
    // The stable sort keeps rows of the same level in table order.
    std::stable_sort(milestones.begin(), milestones.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return milestones;
}

const DietTable& DietData() { return db().table<DietTable>(); }
const EscortingRewardTable& EscortingReward() { return db().table<EscortingRewardTable>(); }
const GambleTypeTable& GambleTypeData() { return db().table<GambleTypeTable>(); }
const GambleZxTable& GambleZxData() { return db().table<GambleZxTable>(); }
const JiSiTypeTable& JiSiTypeData() { return db().table<JiSiTypeTable>(); }
const JiSiZxTable& JiSiZxData() { return db().table<JiSiZxTable>(); }
const AdventureRandomEventTable& AdventureRandomEventData() { return db().table<AdventureRandomEventTable>(); }
// This table and the next two are not listed in encounterStartTables.
const AdventureCopyTable& AdventureCopyData() { return db().table<AdventureCopyTable>(); }
const AdventureMapInfoTable& AdventureMapInfoData() { return db().table<AdventureMapInfoTable>(); }
const RushZoneTable& RushZoneData() { return db().table<RushZoneTable>(); }
const AdventureEventNpcTable& adventureEventNpc() { return db().table<AdventureEventNpcTable>(); }
const FamilyTable& FamilyData() { return db().table<FamilyTable>(); }

}  // namespace nf::data
