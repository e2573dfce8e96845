#pragma once
// The static data: every table the game reads at start, loaded and bound before the player model exists, plus the
// tables that features load on first use. Each unit of tables registers its own start tables (StartTables, below), so
// adding one touches no shared list. A missing or damaged table stops the start with an error that names it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/Game.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RowOverlay.h"
#include "game/data/StaticTable.h"

namespace nf::data {

class SkillLevelData;
struct SkillRow;

class BaseDataManager final : public Service {
public:
    /// The bytes of a compiled table by its name, or nothing when there is none.
    using Source = std::function<std::optional<std::string>(std::string_view table)>;

    /// Loads and binds every start table; throws DataError naming the first that is missing or damaged.
    explicit BaseDataManager(Source source);
    ~BaseDataManager() override;

    /// Reads tables/<Name>.nft under a content folder.
    static Source folder(std::filesystem::path contentDir);
    /// Reads tables/<Name>.nft through the current file search paths (downloaded resources before what ships),
    /// then under the content folder.
    static Source searchPaths(std::filesystem::path contentDir);

    /// A table by its class. Start tables exist from construction; any other is loaded and bound on first request,
    /// and later requests yield the same object.
    template <class T>
    T& table() {
        const auto it = tables_.find(typeid(T));
        if (it != tables_.end()) return *static_cast<T*>(it->second);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        adopt(typeid(T), std::move(owned), true);
        return ref;
    }

    /// Development reload: every table is read and bound afresh (start tables now, the others on their next
    /// request) and the per-level caches start empty. The replaced tables stay alive, since rows handed out
    /// before remain in use; a table that fails to load leaves the current ones in place and throws.
    void reload();

    /// What a reward list shows for a drop record (see RewardDisplay.h).
    std::optional<RewardDisplay> getReward(const DropRecord& record) const;

    /// The skill row of a skill reference (the hero and fight models' {skillId, level}), or nullptr.
    template <class Ref>
    const SkillRow* GetSkillBaseInfo(const Ref& ref) {
        return GetSkillBaseInfo(ref.skillId);
    }
    const SkillRow* GetSkillBaseInfo(int skillId);

    /// Skills and buffs worked out per level, cached for the run.
    SkillLevelData& skillLevels() { return *skillLevels_; }

    /// Where a hero soul of the player's own hero takes its icon from; the player model sets it.
    std::function<std::string()> professionIconPath;
    /// True while the tutorial plays a guide voice, when hero voices keep quiet; the tutorial sets it.
    std::function<bool()> guideVoicePlaying;
    /// What the player changed in the rows (custom hero names, item pictures); the player model fills it.
    RowOverlay& overlay() { return overlay_; }
    const RowOverlay& overlay() const { return overlay_; }

    /// Files a start table; StartTables does it for a unit's tables (a type filed twice counts once).
    static void registerStart(std::type_index type, std::unique_ptr<TableBase> (*make)());

private:
    struct StartEntry {
        std::type_index type;
        std::unique_ptr<TableBase> (*make)();
    };
    static std::vector<StartEntry>& startEntries();
    void loadStartTables();
    void adopt(std::type_index type, std::unique_ptr<TableBase> table, bool loadNow);
    void loadInto(TableBase& table);

    Source source_;
    std::vector<std::unique_ptr<TableBase>> order_;
    std::unordered_map<std::type_index, TableBase*> tables_;
    std::unique_ptr<SkillLevelData> skillLevels_;
    std::vector<std::unique_ptr<TableBase>> retired_;
    std::vector<std::unique_ptr<SkillLevelData>> retiredSkillLevels_;
    RowOverlay overlay_;
};

/// The running game's static data.
BaseDataManager& db();

/// The tables that a unit of tables registers as start tables: loaded and bound with every other unit's when the
/// static data is built, before the player model exists. One per unit, beside its accessors, e.g. in TowerTables.cpp:
///     namespace { const StartTables<ClimbConfigureTable, ClimbLimitTable> starting; }
/// A table that no unit registers is loaded on its first request instead.
template <class... T>
struct StartTables {
    StartTables() { (BaseDataManager::registerStart(typeid(T), &make<T>), ...); }

private:
    template <class U>
    static std::unique_ptr<TableBase> make() {
        return std::make_unique<U>();
    }
};

}  // namespace nf::data
