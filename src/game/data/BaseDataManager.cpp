/*
 * Loads the start tables and hands tables out by class. Units file their tables through
 * registerStart, the constructor runs loadStartTables, and adopt puts each table into order_,
 * which owns it, and tables_, which finds it by type. Bytes come from source_ through loadInto,
 * where a missing table throws. Binding starts once the start tables are all read, and
 * skillLevels_ is built last, on bound tables. reload repeats this and keeps the replaced tables
 * in retired_.
 */
#include "game/data/BaseDataManager.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/core/Stopwatch.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillLevelData.h"

namespace nf::data {

namespace {
/// The leading start tables by timing group, for development: the group's name and its tables, loaded in this order
/// before every other start table.
struct TimedGroup {
    std::string_view name;
    std::vector<std::string_view> tables;
};
// The position in this list is the load order and also decides the timing: loadStartTables takes
// as many tables per group as the group lists, without comparing names. A name listed here but not
// registered would shift later tables into another group's timing, though they would still load.
const TimedGroup kTimedGroups[] = {
    {"LoadChunksFromZIP", {}},
    {"LevelData",
     {"EquipRefineBreachData", "ItemData", "GemData", "EquipmentTemplateData", "IntensifyData", "GemPosData",
      "IntensifyVipData", "RoleData", "NPCData", "LevelData", "EquipStarExchangeData"}},
    {"SkillBaseData", {"SkillBaseData"}},
    {"SkillLevelData", {"SkillAttributeData"}},
    {"LeadingRoleSpellData", {"SkillDisplayData", "LeadingRoleSpellData"}},
    {"SkillBufferData", {"SkillBufferData"}},
    {"DropGroupData", {"PlayerGuideData", "PlayerGuideStepData", "DropData", "DropGroupData"}},
    {"GiftPackData",
     {"RewardConfigureData", "RewardItemData", "ConstantData", "ShopData", "RandomShopData", "GiftPackData"}},
    {"TrainData", {"ProtagonistData", "RoleTrainData", "RoleFateData", "TaskData", "BoxKeyCouple"}},
    {"EscortingSetting", {"VipData", "EscortingNpc", "EscortingReward", "EscortingSetting"}},
};
constexpr std::size_t kLabelWidth = 60;

/// The group's name and ":", padded on the left with "=" to the label width.
std::string groupLabel(std::string_view name) {
    std::string label = std::string(name) + ":";
    // The test keeps the unsigned subtraction from wrapping on a long name. "TrainData:" has 10
    // characters and gets 50 signs in front.
    if (label.size() < kLabelWidth) label.insert(0, kLabelWidth - label.size(), '=');
    return label;
}
}  // namespace

BaseDataManager::BaseDataManager(Source source) : source_(std::move(source)) {
    const auto started = std::chrono::steady_clock::now();
    loadStartTables();
    // Development timing of the whole load.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    logDebug("============================================BaseDataManager: " + std::to_string(order_.size()) +
             " tables in " + std::to_string(static_cast<int>(ms)) + " ms");
}

std::vector<BaseDataManager::StartEntry>& BaseDataManager::startEntries() {
    // A local static is built on first use, so StartTables objects in other units can register
    // during static initialisation in whatever order those units start.
    static std::vector<StartEntry> entries;
    return entries;
}

void BaseDataManager::registerStart(std::type_index type, std::unique_ptr<TableBase> (*make)()) {
    auto& entries = startEntries();
    for (const StartEntry& entry : entries)
        if (entry.type == type) return;
    entries.push_back(StartEntry{type, make});
}

void BaseDataManager::loadStartTables() {
    // Every registered start table, the timed groups' tables first in their order, then the others by name, so that
    // the order depends on no link order. Each is bound after all of them are loaded, in the same order.
    std::vector<std::pair<std::type_index, std::unique_ptr<TableBase>>> made;
    for (const StartEntry& entry : startEntries()) made.emplace_back(entry.type, entry.make());
    // The rank is the table's position across all groups: ItemData gets 1, and SkillBaseData,
    // after the 11 tables of the group before, gets 11. Unlisted tables share 35, the number of
    // listed names, so they come last and the name decides among them.
    const auto rank = [](std::string_view name) {
        std::size_t at = 0;
        for (const TimedGroup& group : kTimedGroups)
            for (const std::string_view table : group.tables) {
                if (table == name) return at;
                ++at;
            }
        return at;
    };
    std::stable_sort(made.begin(), made.end(), [&](const auto& a, const auto& b) {
        const std::string_view x = a.second->name(), y = b.second->name();
        const std::size_t rx = rank(x), ry = rank(y);
        return rx != ry ? rx < ry : x < y;
    });
    // Filed without loading: tables_ knows the start tables before the first bind runs, so a bind
    // that asks for another one finds it instead of adopting a second copy.
    for (auto& [type, table] : made) adopt(type, std::move(table), false);

    // The first loads are timed in groups, for development.
    std::size_t next = 0;
    for (const TimedGroup& group : kTimedGroups) {
        Stopwatch watch;
        watch.begin();
        for (std::size_t i = 0; i < group.tables.size() && next < order_.size(); ++i) loadInto(*order_[next++]);
        watch.endToScript(groupLabel(group.name));
    }
    for (; next < order_.size(); ++next) loadInto(*order_[next]);
    for (auto& table : order_) table->bind(*this);
    skillLevels_ = std::make_unique<SkillLevelData>(*this);
}

void BaseDataManager::reload() {
    auto order = std::move(order_);
    auto tables = std::move(tables_);
    auto skillLevels = std::move(skillLevels_);
    order_.clear();
    tables_.clear();
    try {
        loadStartTables();
    } catch (...) {
        // The partly built set is dropped and the old one returns whole, so pointers and rows
        // handed out before stay valid.
        order_ = std::move(order);
        tables_ = std::move(tables);
        skillLevels_ = std::move(skillLevels);
        throw;
    }
    // Screens and managers may still hold rows of the old tables: they live as long as this manager.
    for (auto& table : order) retired_.push_back(std::move(table));
    retiredSkillLevels_.push_back(std::move(skillLevels));
    logDebug("BaseDataManager: reloaded " + std::to_string(order_.size()) + " tables");
}

BaseDataManager::~BaseDataManager() = default;

BaseDataManager::Source BaseDataManager::folder(std::filesystem::path contentDir) {
    return [dir = std::move(contentDir)](std::string_view table) -> std::optional<std::string> {
        std::ifstream in(dir / "tables" / (std::string(table) + ".nft"), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return std::move(bytes).str();
    };
}

BaseDataManager::Source BaseDataManager::searchPaths(std::filesystem::path contentDir) {
    return [fallback = folder(std::move(contentDir))](std::string_view table) -> std::optional<std::string> {
        // The search paths are looked up on each read, not when the source is made, so a reload
        // uses those in force at that time.
        if (const engine::FileUtils* files = engine::FileUtils::current())
            if (auto bytes = files->readText("tables/" + std::string(table) + ".nft")) return bytes;
        return fallback(table);
    };
}

void BaseDataManager::adopt(std::type_index type, std::unique_ptr<TableBase> table, bool loadNow) {
    TableBase& ref = *table;
    // A table requested later is read and bound before it is filed, so a throw leaves tables_
    // without it and the next request tries again. The reference survives the move below, as only
    // the owning pointer moves.
    if (loadNow) {
        loadInto(ref);
        ref.bind(*this);
    }
    tables_.emplace(type, &ref);
    order_.push_back(std::move(table));
}

void BaseDataManager::loadInto(TableBase& table) {
    // An empty source_ counts as having no tables, so the first load throws.
    std::optional<std::string> bytes = source_ ? source_(table.name()) : std::nullopt;
    if (!bytes) throw DataError(std::string("table ") + table.name() + ": missing");
    TableReader reader(table.name(), std::move(*bytes));
    table.load(reader);
}

std::optional<RewardDisplay> BaseDataManager::getReward(const DropRecord& record) const {
    return data::getReward(record);
}

const SkillRow* BaseDataManager::GetSkillBaseInfo(int skillId) { return table<SkillBaseTable>().objectByID(skillId); }

BaseDataManager& db() { return the<BaseDataManager>(); }

}  // namespace nf::data
