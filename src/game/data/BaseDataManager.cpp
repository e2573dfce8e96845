#include "game/data/BaseDataManager.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/core/Stopwatch.h"
#include "game/data/AssistTables.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/BattlePetTables.h"
#include "game/data/BibleKeyBuffTable.h"
#include "game/data/BodyGrowthTables.h"
#include "game/data/BonusTables.h"
#include "game/data/CodexTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/DestinyTables.h"
#include "game/data/DropTables.h"
#include "game/data/EncounterTables.h"
#include "game/data/EquipTables.h"
#include "game/data/EquipmentGrowthTables.h"
#include "game/data/EquipmentRowTables.h"
#include "game/data/EventTables.h"
#include "game/data/FightGuideTables.h"
#include "game/data/FightModeTables.h"
#include "game/data/FightShowTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/GuildTables.h"
#include "game/data/HeartMethodGemTables.h"
#include "game/data/HeartMethodTables.h"
#include "game/data/HeroRowTables.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/ItemTable.h"
#include "game/data/LoginTables.h"
#include "game/data/MartialTables.h"
#include "game/data/MenuBtnOpenTable.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/data/PlayerGuideTable.h"
#include "game/data/PlayerResTable.h"
#include "game/data/RewardTables.h"
#include "game/data/RoleTable.h"
#include "game/data/RuleTables.h"
#include "game/data/ShopTable.h"
#include "game/data/SkillAttributeTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/SkyBookComprehendTables.h"
#include "game/data/SkyBookPracticeTables.h"
#include "game/data/SkyBookTables.h"
#include "game/data/StageTables.h"
#include "game/data/TopUpTables.h"
#include "game/data/TowerTables.h"
#include "game/data/TownTables.h"
#include "game/data/TravelTables.h"
#include "game/data/VipTable.h"

namespace nf::data {

namespace {
/// The leading start tables by timing group: the group's name and how many tables it loads.
struct TimedGroup {
    std::string_view name;
    int tables;
};
constexpr TimedGroup kTimedGroups[] = {
    {"LoadChunksFromZIP", 0}, {"LevelData", 11},           {"SkillBaseData", 1},
    {"SkillLevelData", 1},    {"LeadingRoleSpellData", 2}, {"SkillBufferData", 1},
    {"DropGroupData", 4},     {"GiftPackData", 6},         {"TrainData", 5},
    {"EscortingSetting", 4},
};
constexpr std::size_t kLabelWidth = 60;

/// The group's name and ":", padded on the left with "=" to the label width.
std::string groupLabel(std::string_view name) {
    std::string label = std::string(name) + ":";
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

void BaseDataManager::loadStartTables() {
    // Start tables, in load order. Each is bound after all of them are loaded, in the same order.
    addStart<EquipRefineBreachTable>();
    addStart<ItemTable>();
    addStart<GemTable>();
    addStart<EquipmentTemplateTable>();
    addStart<IntensifyTable>();
    addStart<GemPosTable>();
    addStart<IntensifyVipTable>();
    addStart<RoleTable>();
    addStart<NPCTable>();
    addStart<LevelTable>();
    addStart<EquipStarExchangeTable>();
    addStart<SkillBaseTable>();
    addStart<SkillAttributeTable>();
    addStart<SkillDisplayTable>();
    addStart<LeadingRoleSpellTable>();
    addStart<SkillBufferTable>();
    addStart<PlayerGuideTable>();
    addStart<PlayerGuideStepTable>();
    addStart<DropTable>();
    addStart<DropGroupTable>();
    addStart<RewardConfigureTable>();
    addStart<RewardItemTable>();
    addStart<ConstantTable>();
    addStart<ShopTable>();
    addStart<BuyCoinTable>();
    addStart<RandomShopTable>();
    addStart<GiftPackTable>();
    addStart<ProtagonistTable>();
    addStart<RoleTrainTable>();
    addStart<RoleFateTable>();
    addStart<TaskTable>();
    addStart<BoxKeyCoupleTable>();
    addStart<VipTable>();
    addStart<EscortingNpcTable>();
    addStart<EscortingRewardTable>();
    addStart<EscortingSettingTable>();
    addStart<OnlineRewardTable>();
    addStart<LogonRewardTable>();
    addStart<TeamLevelUpRewardTable>();
    addStart<MartialTable>();
    addStart<MartialEnchantTable>();
    addStart<MartialRoleTable>();
    addStart<DietTable>();
    addStart<MenuBtnOpenTable>();
    addStart<PlayerResTable>();
    addStart<MeridianTable>();
    addStart<MeridianConsumeTable>();
    addStart<AcupointBreachTable>();
    addStart<ClimbConfigureTable>();
    addStart<ClimbRuleTable>();
    addStart<MoHeYaTable>();
    addStart<FunctionOpenTable>();
    addStart<RandomMallTable>();
    addStart<FightFailGuideTable>();
    addStart<FightLoadingGuideTable>();
    addStart<RoleSoundTable>();
    addStart<MartialLevelExchangeTable>();
    addStart<RoleTalentTable>();
    addStart<WorshipPlanTable>();
    addStart<GuildWorshipTable>();
    addStart<ChampionsAwardTable>();
    addStart<ChampionsBoxTable>();
    addStart<AgreeAttributeTable>();
    addStart<AgreeRuleTable>();
    addStart<GameRuleTable>();
    addStart<RuleInfoTable>();
    addStart<NorthCaveTable>();
    addStart<NorthCaveNpcTable>();
    addStart<BattleLimitedTable>();
    addStart<NorthCaveExterAttrTable>();
    addStart<GuildZoneTable>();
    addStart<GuildZoneCheckPointTable>();
    addStart<GuildZoneDpsAwardTable>();
    addStart<GuildPracticePosTable>();
    addStart<GuildPracticeTable>();
    addStart<GuildPracticeStudyTable>();
    addStart<GuildPracticeRuleTable>();
    addStart<FactionLevelUpTable>();
    addStart<EquipmentRecastTable>();
    addStart<EquipmentRecastConditionTable>();
    addStart<EquipmentRecastSubAddTable>();
    addStart<QimenConfigTable>();
    addStart<QimenBreachConfigTable>();
    addStart<MercenaryTable>();
    addStart<ClimbLimitTable>();
    addStart<ClimbPassLimitTable>();
    addStart<QualityDevelopTable>();
    addStart<HeadPicFrameTable>();
    addStart<OpenTable>();
    addStart<GambleTypeTable>();
    addStart<GambleZxTable>();
    addStart<JiSiTypeTable>();
    addStart<JiSiZxTable>();
    addStart<MonthCardBuffTable>();
    addStart<EquipmentCCTable>();
    addStart<BibleTable>();
    addStart<EssentialTable>();
    addStart<BibleBreachTable>();
    addStart<BibleFenjieTable>();
    addStart<AdventureRandomEventTable>();
    addStart<AdventureEventNpcTable>();
    addStart<AdventureShopTable>();
    addStart<LianTiTable>();
    addStart<LianTiExtraTable>();
    addStart<LianTiOpenTable>();
    addStart<InvocatoryRewardTable>();
    addStart<PowerCompareTable>();
    addStart<CrossGuildBattleCityTable>();
    addStart<QianXiuConsumeTable>();
    addStart<QianXiuAttributeTable>();
    addStart<FundTable>();
    addStart<PeakTable>();
    addStart<EquipStarAttrAddTable>();
    addStart<ZhuanJiTable>();
    addStart<ZhuanJiCondTable>();
    addStart<BibleGemTable>();
    addStart<XilingTable>();
    addStart<XilingExtraRewardTable>();
    addStart<EquipmentThroughExpTable>();
    addStart<EquipmentThroughAttribTable>();
    addStart<EquipmentSpecialAttribTable>();
    addStart<EquipmentUpgradeAttrAddTable>();
    addStart<FamilyTurnTable>();
    addStart<FamilyTable>();
    addStart<BattleArrayTable>();
    addStart<BattleArrayStarTable>();
    addStart<BattleArrayLevelTable>();
    addStart<BattleArrayResearchTable>();
    addStart<BattleArrayResearchExtraTable>();
    addStart<RedPacketTable>();
    addStart<RedPacketAchievementTable>();
    addStart<RechargeTicketTable>();
    addStart<BiblePracticeTable>();
    addStart<BiblePracticeExtraTable>();
    addStart<RoleIdentifyTable>();
    addStart<ContestInspireTable>();
    addStart<DailyMissionProgressTable>();
    addStart<ItemPieceMergeTable>();
    addStart<WuLinEnemyTable>();
    addStart<BuffLevelTable>();
    addStart<BuffFightDisplayTable>();
    addStart<MissionPrologueTable>();
    addStart<MoiveScriptTable>();
    addStart<BiaoCheCarTable>();
    addStart<BattlePetTable>();
    addStart<BattlePetQualityTable>();
    addStart<BattlePetTrainingTable>();
    addStart<TrainingPetTable>();
    addStart<BibleNoteTable>();
    addStart<BibleKeyQualityTable>();
    addStart<BibleKeyBuffTable>();
    addStart<BibleComprehendTable>();
    addStart<BibleComprehendOpenTable>();
    addStart<BibleComprehendQualityTable>();
    addStart<BibleComprehendSpecialTable>();
    addStart<BibleComprehendUsecountTable>();
    addStart<AdventurePreciousTable>();
    addStart<SuitsTable>();
    addStart<CarniValTable>();
    addStart<CarniValShopTable>();
    addStart<CarniValSigninTable>();
    addStart<KongfuComTable>();
    addStart<KongfuTupoTable>();
    addStart<KongfuXiuLianTable>();
    addStart<KongfuBotTable>();
    addStart<KongfuGemTable>();
    addStart<KongfuGemAimTable>();
    addStart<KongfuGemRuleTable>();
    addStart<KongfuMethodExchangeTable>();
    addStart<KongfuRefineTable>();
    addStart<KongfuRefineExtraTable>();
    addStart<HeroDuiHuanTable>();
    addStart<HeroDuelRewardTable>();
    addStart<WabaoAchievementTable>();
    addStart<VipShopItemsTable>();
    addStart<DesTinyExpTable>();
    addStart<DesTinyMissionTable>();
    addStart<DesTinyTable>();
    // The campaign reads its stages from the start.
    addStart<StageMapTable>();
    addStart<StageTable>();
    addStart<StageBoxTable>();
    addStart<StagePosTable>();
    addStart<StageDialTable>();
    addStart<SweepTable>();
    addStart<ResetConsumeTable>();
    // Loaded with the tables though it is a plain map: how each hero image is drawn in fights.
    addStart<SpineIdTable>();

    // The first loads are timed in groups, for development.
    std::size_t next = 0;
    for (const TimedGroup& group : kTimedGroups) {
        Stopwatch watch;
        watch.begin();
        for (int i = 0; i < group.tables && next < order_.size(); ++i) loadInto(*order_[next++]);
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
        if (const engine::FileUtils* files = engine::FileUtils::current())
            if (auto bytes = files->readText("tables/" + std::string(table) + ".nft")) return bytes;
        return fallback(table);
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

const SkillRow* BaseDataManager::GetSkillBaseInfo(int skillId) { return table<SkillBaseTable>().objectByID(skillId); }

BaseDataManager& db() { return the<BaseDataManager>(); }

}  // namespace nf::data
