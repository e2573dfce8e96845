#include "game/data/BaseDataManager.h"

#include <fstream>
#include <sstream>

#include "framework/core/Log.h"
#include "game/data/BibleKeyBuffTable.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropTables.h"
#include "game/data/EquipTables.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/ShopTable.h"
#include "game/data/SkillAttributeTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"

namespace nf::data {

BaseDataManager::BaseDataManager(Source source) : source_(std::move(source)) {
    // Start tables, in load order. Each is bound after all of them are loaded, in the same order.
    addStart<ItemTable>();
    addStart<GemTable>();
    addStart<EquipmentTemplateTable>();
    addStart<IntensifyTable>();
    addStart<GemPosTable>();
    addStart<RoleTable>();
    addStart<NPCTable>();
    addStart<LevelTable>();
    addStart<SkillBaseTable>();
    addStart<SkillAttributeTable>();
    addStart<SkillBufferTable>();
    addStart<DropTable>();
    addStart<DropGroupTable>();
    addStart<RewardConfigureTable>();
    addStart<RewardItemTable>();
    addStart<ConstantTable>();
    addStart<ShopTable>();
    addStart<RoleTalentTable>();
    addStart<RechargeTicketTable>();
    addStart<BibleKeyBuffTable>();

    for (auto& table : order_) loadInto(*table);
    for (auto& table : order_) table->bind(*this);
    skillLevels_ = std::make_unique<SkillLevelData>(*this);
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

void BaseDataManager::adopt(std::type_index type, std::unique_ptr<TableBase> table, bool loadNow) {
    TableBase& ref = *table;
    if (loadNow) {
        loadInto(ref);
        ref.bind(*this);
    }
    tables_.emplace(type, &ref);
    order_.push_back(std::move(table));
}

void BaseDataManager::loadInto(TableBase& table) {
    std::optional<std::string> bytes = source_ ? source_(table.name()) : std::nullopt;
    if (!bytes) throw DataError(std::string("table ") + table.name() + ": missing");
    TableReader reader(table.name(), std::move(*bytes));
    table.load(reader);
}

std::optional<RewardDisplay> BaseDataManager::getReward(const DropRecord& record) const {
    return data::getReward(record);
}

BaseDataManager& db() { return the<BaseDataManager>(); }

}  // namespace nf::data
