/*
 * Holds the player's pets in one shared list, sends the requests about them and applies the
 * answers to that list. An answer handler changes the list first and dispatches its event
 * afterwards, so listening screens read the new state. The lookups, sorting, red points and codex
 * entries work on the same list, while upgrade steps and release refunds are computed from the
 * tables alone. Pets are shared objects: an update changes the existing one in place, and what a
 * screen already holds stays current.
 */
#include "game/features/pets/EudemonManager.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/BattlePetTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroSources.h"
#include "game/model/MainPlayer.h"
#include "messages/pets.h"

namespace nf::pets {

namespace {

// The enum's Max entry lies one past the last line-up, so loops may include this value.
constexpr int kLastLineup = static_cast<int>(data::EnumFightStrategyType::StrategyType_Max) - 1;
// Pet rows with this usable value are left out of the codex list.
constexpr int kHiddenFromCodex = 3;
// A percentage: without a configured share, a release gives the upgrade costs back in full.
constexpr double kFullReturn = 100;

// Null when no game is running or the game has no such manager, so callers have to test it.
model::CardRoleManager* heroList() { return Game::exists() ? Game::current().find<model::CardRoleManager>() : nullptr; }

model::MainPlayer* player() { return Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr; }

/// A constant row's value, or the default when the row or its value is missing.
double constantOr(std::string_view key, double fallback) {
    const auto* row = data::ConstantData().objectByID(std::string(key));
    if (!row || row->value.empty()) return fallback;
    return data::toNumber(row->value).value_or(fallback);
}

/// The cost entries of a price text; empty entries are skipped.
std::vector<data::DropRecord> costsOf(const std::string& text) {
    std::vector<data::DropRecord> out;
    // The fields are optional, and an entry is dropped only when all three are absent. A number
    // that is present but 0 still counts as an entry.
    for (const auto& entry : data::parseDropRecords(text))
        if (entry.type || entry.itemId || entry.number) out.push_back(entry);
    return out;
}

/// The hole text of a taming answer: "index_level_quality" entries; a malformed entry is left out.
std::vector<model::EudemonHole> holesOf(const std::string& text) {
    std::vector<model::EudemonHole> out;
    for (const auto& entry : data::stringToTable(text, "|")) {
        const auto parts = data::splitAll(entry, "_");
        if (parts.size() != 3) continue;
        const auto index = data::toNumber(parts[0]), level = data::toNumber(parts[1]),
                   quality = data::toNumber(parts[2]);
        if (!index || !level || !quality) continue;
        // The text puts the level before the quality, the structure the quality before the level,
        // so the two swap here: "3_12_4" becomes hole 3 with quality 4 and level 12.
        out.push_back({static_cast<int>(*index), static_cast<int>(*quality), static_cast<int>(*level)});
    }
    return out;
}

}  // namespace

const std::vector<std::string> EudemonManager::img_quality = {
    "ui_new/pet/icon_petlv_1.png", "ui_new/pet/icon_petlv_2.png", "ui_new/pet/icon_petlv_3.png",
    "ui_new/pet/icon_petlv_4.png", "ui_new/pet/icon_petlv_5.png"};

std::string EudemonManager::ImgEudemonType(int attributeType) {
    // Only the defence type has an icon of its own; every other type shares the second one.
    return attributeType == static_cast<int>(data::EnumAttributeType::Defence) ? "ui_new/pet/icon_zhufy.png"
                                                                               : "ui_new/pet/icon_zhuwl.png";
}

// Sorts the best pet first: quality decides, then stars, then the higher id. A pet of quality 4
// without stars stands before one of quality 3 with three stars. With distinct ids no two pets
// tie, so the order is the same on every sort.
bool petOrder(const PetPtr& a, const PetPtr& b) {
    if (a->getQuality() != b->getQuality()) return a->getQuality() > b->getQuality();
    if (a->getStarLevel() != b->getStarLevel()) return a->getStarLevel() > b->getStarLevel();
    return a->getId() > b->getId();
}

EudemonManager::EudemonManager() {
    addProto(&EudemonManager::updateEudemonList);
    addProto(&EudemonManager::updateEudemonUpStar);
    addProto(&EudemonManager::updateEudemonRole);
    addProto(&EudemonManager::updateEudemonTeam);
    addProto(&EudemonManager::updateEudemonFree);
    addProto(&EudemonManager::updateEudemonExchange);
    addProto(&EudemonManager::updateEudemonHole);
    // Read from the constant table when the manager is constructed, so the table has to be loaded
    // by then.
    OPEN_TRAINING_QUALITY =
        static_cast<int>(constantOr("BattlePet.WhichQualityOpenXunLianShi", kDefaultOpenTrainingQuality));
}

EudemonManager::~EudemonManager() = default;

// Forgets all pets without dispatching an event, so a screen already open isn't told.
void EudemonManager::restart() { eudemonList.clear(); }

// ---- requests ------------------------------------------------------------------------------------------------------

void EudemonManager::sendEudemonUpStar(int kind, std::int64_t instanceId) {
    // Each request raises the loading display, and the handler of its answer takes it down again.
    showLoading();
    send(c2s::BATTLE_PET_UP_REQUEST{kind, instanceId});
}

void EudemonManager::sendEudemonUpHole(std::int64_t instanceId, int hole) {
    showLoading();
    send(c2s::BATTLE_PET_UP_HOLE_REQUEST{instanceId, hole});
}

void EudemonManager::sendSetEudemonRole(std::int64_t instanceId, model::HeroGmId trainer) {
    showLoading();
    send(c2s::BATTLE_PET_TRAINER_REPLACE_REQUEST{instanceId, trainer});
}

void EudemonManager::sendEudemonEquipBattle(std::int64_t instanceId, int lineupType, int action) {
    showLoading();
    send(c2s::BATTLE_PET_EQUIP_FORMATION_REQUEST{instanceId, lineupType, action});
}

void EudemonManager::sendEudemonBattleFree(const std::vector<std::int64_t>& ids) {
    std::vector<PetPtr> pets;
    for (const std::int64_t id : ids) {
        PetPtr pet = getEudemonById(id);
        // One id that is no longer held cancels the whole request, silently and before anything is
        // shown.
        if (!pet) return;
        pets.push_back(std::move(pet));
    }
    // A pet serving a line-up is not released: each is named, and nothing goes out.
    bool onDuty = false;
    // The loop runs to its end instead of stopping at the first hit, so every serving pet is
    // named: with three ids of which two serve, two toasts appear and nothing is sent.
    for (const PetPtr& pet : pets)
        if (pet->isHelpFight()) {
            onDuty = true;
            toastMessage(data::stringUtils::format(data::text("Eudemon_not_free"), pet->getName()).value_or(""));
        }
    if (onDuty) return;
    showLoading();
    send(c2s::BATTLE_PET_FREE_REQUEST{ids});
}

void EudemonManager::sendEudemonBattleExchange(std::int64_t first, std::int64_t second) {
    showLoading();
    send(c2s::BATTLE_PET_EXCHANGE_REQUEST{first, second});
}

// ---- answers -------------------------------------------------------------------------------------------------------

PetPtr EudemonManager::applyRecord(const model::EudemonRecord& record) {
    const std::int64_t id = record.instanceId.value_or(0);
    PetPtr pet = getEudemonById(id);
    if (!pet) {
        pet = std::make_shared<CardEudemon>(id);
        eudemonList.push(pet);
    }
    pet->setData(record);
    return pet;
}

void EudemonManager::removePet(std::int64_t instanceId) {
    const PetPtr pet = getEudemonById(instanceId);
    if (!pet) return;
    // A copy of the line-up list, taken before the pet leaves the manager. The refresh runs after
    // the removal, so lookups made during it no longer find this pet as the line-up's holder.
    const std::vector<int> served = pet->getHelpFightList();
    eudemonList.removeObject(pet);
    // Its line-ups lose its bonus.
    for (const int type : served) refreshRoleAttr(type);
}

void EudemonManager::updateEudemonList(const s2c::BATTLE_PET_RESPONSE& message) {
    if (!message.battlePetInfo) return;
    // The records are merged into the list: a pet the message doesn't mention stays. Sorting waits
    // until all records are in.
    for (const auto& record : *message.battlePetInfo) applyRecord(model::eudemonRecordOf(record));
    sortLevelList(eudemonList);
}

void EudemonManager::updateEudemonUpStar(const s2c::BATTLE_PET_UP_RESPONSE& message) {
    hideLoading();
    int kind = 1;
    // The old quality and stars have to be compared before applyRecord overwrites them. Going from
    // quality 3 with two stars to three stars shows the toast and keeps kind 1; reaching quality 4
    // sets kind 2 without it. Values absent from the answer count as unchanged.
    if (const PetPtr pet = getEudemonById(message.instanceId.value_or(0))) {
        const int q = message.quality.value_or(pet->getQuality()), star = message.star.value_or(pet->getStarLevel());
        if (pet->getQuality() == q && pet->getStarLevel() < star) toastMessage(data::text("Eudemon_tips_4"));
        if (pet->getQuality() < q) kind = 2;
    }
    applyRecord(model::eudemonRecordOf(message));
    dispatch(upStarTupo, kind);
}

void EudemonManager::updateEudemonRole(const s2c::BATTLE_PET_TRAINER_REPLACE_RESPONSE& message) {
    hideLoading();
    const std::int64_t id = message.instanceId.value_or(0);
    // An answer without a trainer id stores 0, which is how an empty trainer slot is marked.
    if (const PetPtr pet = getEudemonById(id)) pet->setTrainingRoleId(message.xiakeId.value_or(0));
    dispatch(EudemonRole, id);
}

void EudemonManager::updateEudemonTeam(const s2c::BATTLE_PET_EQUIP_FORMATION_RESPONSE& message) {
    const int type = message.formationType.value_or(0);
    // The former holder gives up the line-up before the new pet takes it, so a lookup by line-up
    // doesn't find two. For a removal the clearing comes first as well, and the action then passes
    // false for the named pet.
    clearEudemonFightState(type);
    const int action = message.type.value_or(0);
    if (const PetPtr pet = getEudemonById(message.instanceId.value_or(0))) pet->addHelpFight(type, action == kAssign);
    hideLoading();
    dispatch(EquipTeamEudemon, action);
}

void EudemonManager::clearEudemonFightState(int lineupType) {
    if (const PetPtr holder = getEudemonInfoByFightId(lineupType)) holder->dropHelpFight(lineupType);
}

void EudemonManager::updateEudemonFree(const s2c::BATTLE_PET_FREE_RESPONSE& message) {
    hideLoading();
    // All named pets are removed before the single event, so a screen rebuilding its grid on it
    // doesn't meet half of them.
    for (const std::int64_t id : message.instanceId.value_or(std::vector<std::int64_t>{})) removePet(id);
    dispatch(EudemonFree);
}

void EudemonManager::updateEudemonExchange(const s2c::BATTLE_PET_EXCHANGE_RESPONSE& message) {
    hideLoading();
    if (message.battlePetInfo)
        for (const auto& record : *message.battlePetInfo)
            if (const PetPtr pet = getEudemonById(record.instanceId.value_or(0)))
                pet->setData(model::eudemonRecordOf(record));
    // Removal follows the updates, so a pet named in both parts of the answer ends up removed.
    for (const std::int64_t id : message.removePetId.value_or(std::vector<std::int64_t>{})) removePet(id);
    dispatch(EudemonExchange);
}

void EudemonManager::updateEudemonHole(const s2c::BATTLE_PET_GET_HOLE_RESPONSE& message) {
    hideLoading();
    // Only the holes named in the answer are set; the pet's others are not touched.
    if (const PetPtr pet = getEudemonById(message.instanceId.value_or(0)))
        for (const model::EudemonHole& hole : holesOf(message.hole.value_or("")))
            pet->setHoleLevelValue(hole.acupoint, hole.quality, hole.level);
    dispatch(EudemonHole);
}

// ---- the list ------------------------------------------------------------------------------------------------------

PetPtr EudemonManager::getEudemonById(std::int64_t instanceId) const {
    for (const PetPtr& pet : eudemonList)
        if (pet->getId() == instanceId) return pet;
    return nullptr;
}

// Positions count from 1. An id that isn't held gives the last position, and an empty list gives
// 0.
int EudemonManager::getEudemonPosition(std::int64_t instanceId) const {
    for (int at = 1; at <= eudemonList.length(); ++at)
        if ((*eudemonList.objectAt(at))->getId() == instanceId) return at;
    return eudemonList.length();
}

std::int64_t EudemonManager::getEudemonByFightId(int lineupType) const {
    const PetPtr pet = getEudemonInfoByFightId(lineupType);
    // 0 stands for a line-up without a pet.
    return pet ? pet->getId() : 0;
}

PetPtr EudemonManager::getEudemonInfoByFightId(int lineupType) const {
    for (const PetPtr& pet : eudemonList)
        if (pet->isHelpFight(lineupType)) return pet;
    return nullptr;
}

bool EudemonManager::isEudemonRoleIdFight(model::HeroGmId gmId, std::optional<int> lineupType) {
    auto* heroes = heroList();
    // Id 0 means no hero. A hero who isn't in the hero list counts as standing nowhere, whatever
    // the line-ups contain.
    if (gmId == 0 || !heroes || !heroes->getRoleByGmid(gmId)) return false;
    const auto standsIn = [gmId](int type) {
        const auto ids = model::heroSources().lineup(type);
        return std::find(ids.begin(), ids.end(), gmId) != ids.end();
    };
    if (lineupType) return standsIn(*lineupType);
    // Without a given type, every line-up from the main one to the last is searched until one
    // contains the hero.
    for (int type = kMainLineup; type <= kLastLineup; ++type)
        if (standsIn(type)) return true;
    return false;
}

bool EudemonManager::isHaveEudemon(int templateId, int quality) const {
    // A higher quality also counts as having the lower ones: a held pet of quality 4 answers yes
    // for 3.
    for (const PetPtr& pet : eudemonList)
        if (pet->getEudemonTypeId() == templateId && pet->getQuality() >= quality) return true;
    return false;
}

void EudemonManager::sortLevelList(PetList& list, bool ascending) {
    if (list.length() <= 1) return;
    if (ascending)
        list.sort([](const PetPtr& a, const PetPtr& b) { return petOrder(b, a); });
    else
        list.sort(petOrder);
}

PetList EudemonManager::onDutyFirst(const PetList& list) {
    // Two passes keep the incoming order within both groups, so a list sorted beforehand stays
    // sorted among the serving pets and among the rest.
    PetList out;
    for (const PetPtr& pet : list)
        if (pet->isHelpFight()) out.push(pet);
    for (const PetPtr& pet : list)
        if (!pet->isHelpFight()) out.push(pet);
    return out;
}

// ---- tables --------------------------------------------------------------------------------------------------------

const data::BattlePetQualityRow* EudemonManager::getBattlePetQualityData(int quality, int templateId, int star) {
    return data::BattlePetQualityData().find(quality, templateId, star);
}

data::AttrMap EudemonManager::getEudemonTeamAttr(int quality, int templateId, int star) {
    const auto* step = getBattlePetQualityData(quality, templateId, star);
    if (!step) return {};
    const auto base = data::BattlePetData().GetPetAttrByEquipId(templateId);
    if (!base) return {};
    data::AttrMap out;
    // Each base value is scaled by the growth of this quality and star step and rounded down: 101
    // at a growth of 1.5 gives 151. If either table row is missing, the result is empty.
    for (const auto& [type, value] : *base) out[type] = std::floor(value * step->star_team_growth);
    return out;
}

// Recomputes the totals of the heroes in one line-up. Places with id 0 and heroes that aren't
// found are skipped.
void EudemonManager::refreshRoleAttr(int lineupType) {
    auto* heroes = heroList();
    if (!heroes) return;
    for (const model::HeroGmId gm : model::heroSources().lineup(lineupType))
        if (gm != 0)
            if (const auto hero = heroes->getRoleByGmid(gm)) hero->updateTotalAttr();
}

std::optional<UpgradeStep> EudemonManager::nextStep(int templateId, int quality, int star) {
    // Stars come before quality. The price of the next star is on the row of the current star, so
    // a pet with two stars pays what row 2 asks and gets its third.
    if (star < MAX_STAR_LEVEL) {
        const auto* row = getBattlePetQualityData(quality, templateId, star);
        if (!row) return std::nullopt;
        return UpgradeStep{kStarStep, costsOf(row->star_consumes), quality, star + 1};
    }
    if (quality >= MAX_QUALITY) return std::nullopt;
    // A quality step is priced on the row of the quality being reached, at star 0, and the pet
    // starts there without stars. No step is returned at the top quality or when the row is
    // missing.
    const auto* row = getBattlePetQualityData(quality + 1, templateId, 0);
    if (!row) return std::nullopt;
    return UpgradeStep{kQualityStep, costsOf(row->quality_consumes), quality + 1, 0};
}

// Adds up the costs on the table rows below the given state and returns the configured percentages
// of them. For quality 3 with two stars these are the star costs of qualities 1 and 2, rows 0 and
// 1 of quality 3, and the quality costs on the rows of 2 and 3.
FreeAward EudemonManager::getEudemonFreeAward(int templateId, int quality, int star) {
    const double qualityShare = constantOr("BattlePet.Free.qualityReturn", kFullReturn);
    const double starShare = constantOr("BattlePet.Free.starReturn", kFullReturn);
    FreeAward award;
    const auto add = [&award](const std::string& text, double share) {
        for (const data::DropRecord& cost : costsOf(text)) {
            // Every cost entry is rounded down by itself before summing: two entries of 7 at 50
            // percent give 3 each, so 6 and not 7.
            const auto count = static_cast<long long>(std::floor(double(cost.number.value_or(0)) * share / 100));
            award[cost.type.value_or(0)][cost.itemId.value_or(0)] += count;
        }
    };
    const auto starCosts = [&](int q, int from, int to) {
        for (int s = from; s <= to; ++s)
            if (const auto* row = getBattlePetQualityData(q, templateId, s)) add(row->star_consumes, starShare);
    };
    for (int i = 1; i < quality; ++i) starCosts(i, 0, MAX_STAR_LEVEL);
    // With no stars the range runs from 0 to -1 and adds nothing.
    starCosts(quality, 0, star - 1);
    // Starts at 2 because a row holds the price of reaching its quality, and quality 1 is where a
    // pet begins.
    for (int i = 2; i <= quality; ++i)
        if (const auto* row = getBattlePetQualityData(i, templateId, 0)) add(row->quality_consumes, qualityShare);
    return award;
}

std::optional<ExchangeCost> EudemonManager::getEudemonExchareItemInfo(std::int64_t first, std::int64_t second) const {
    const PetPtr a = getEudemonById(first), b = getEudemonById(second);
    if (!a || !b) return std::nullopt;
    // The pet of lower quality is the one whose kind has to be paid; at equal quality it is the
    // second.
    const PetPtr& payer = a->getQuality() < b->getQuality() ? a : b;
    const double unit = constantOr("BattlePet.Exchange.Consumes", 1);
    // The quality gap times the unit, cut to a whole number and at least 1. Qualities 2 and 5 at a
    // unit of 1 cost 3, at a unit of 0.5 they cost 1, and equal qualities also cost 1.
    int num = static_cast<int>(std::abs(b->getQuality() - a->getQuality()) * unit);
    if (num <= 0) num = 1;
    return ExchangeCost{num, payer->getEudemonTypeId(), payer->getId()};
}

int EudemonManager::getByEudemonTypeIdNum(const std::vector<std::int64_t>& leaveOut, int templateId) const {
    int n = 0;
    for (const PetPtr& pet : eudemonList) {
        if (std::find(leaveOut.begin(), leaveOut.end(), pet->getId()) != leaveOut.end()) continue;
        // Only undeveloped pets count, at the lowest quality and without stars, so a pet the
        // player has invested in is not counted as material.
        if (pet->getEudemonTypeId() == templateId && pet->getQuality() == MIN_QUALITY && pet->getStarLevel() == 0) ++n;
    }
    return n;
}

int EudemonManager::getByEudemonTypeNum(int itemTypeId) const {
    int n = 0;
    for (const PetPtr& pet : eudemonList) n += pet->getItemTypeId() == itemTypeId ? 1 : 0;
    return n;
}

// ---- red points and gates ------------------------------------------------------------------------------------------

bool EudemonManager::isShowEudemonRedPoint(std::int64_t instanceId) const {
    const PetPtr pet = getEudemonById(instanceId);
    // Only a pet serving the main line-up can show the point; the others return before any cost is
    // looked at.
    if (!pet || !pet->isHelpFight(kMainLineup)) return false;
    if (pet->getQuality() >= MAX_QUALITY && pet->getStarLevel() >= MAX_STAR_LEVEL) return false;
    const auto step = nextStep(pet->getEudemonTypeId(), pet->getQuality(), pet->getStarLevel());
    if (!step) return false;
    // Goods are counted in the bag; coins and the other resources in the player's purse.
    std::map<std::pair<int, int>, long long> need;
    // Costs of the same kind and id are added up before comparing. Two entries of 10 of one item
    // need 20 in the bag, while checked one by one a stock of 10 would pass both.
    for (const data::DropRecord& cost : step->costs)
        need[{cost.type.value_or(kGoods), cost.itemId.value_or(0)}] += cost.number.value_or(0);
    auto* bag = Game::current().find<model::BagManager>();
    auto* purse = player();
    for (const auto& [key, count] : need) {
        const auto [kind, id] = key;
        // A missing bag or purse counts as holding nothing, so any positive cost then keeps the
        // point off.
        const long long held = kind == kGoods ? (bag ? bag->getItemNumById(id) : 0)
                                              : (purse ? purse->getResValueByType(data::EnumDropType(kind)) : 0);
        if (held < count) return false;
    }
    return true;
}

bool EudemonManager::isShowRedPoint() const {
    for (const PetPtr& pet : eudemonList)
        if (isShowEudemonRedPoint(pet->getId())) return true;
    return false;
}

bool EudemonManager::isShowRedPointOpenTraining(int lineupType) const {
    const PetPtr pet = getEudemonInfoByFightId(lineupType);
    // The point invites the player to fill an empty slot, so it stays off for a locked slot or one
    // that already has a trainer.
    if (!pet || !pet->isOpenTraining() || pet->getTrainingRoleId() != 0) return false;
    auto* heroes = heroList();
    if (!heroes) return false;
    const auto ids = model::heroSources().lineup(lineupType);
    for (const int templateId : heroes->cardRoleList)
        if (const auto hero = heroes->getRoleById(templateId))
            if (std::find(ids.begin(), ids.end(), hero->gmId) == ids.end()) return true;
    return false;
}

int EudemonManager::tamingOpenLevel() {
    return data::FunctionOpenConfigure().getOpenLevel(kTamingFunction).value_or(kDefaultTamingLevel);
}

bool EudemonManager::isOpenXunhua() {
    auto* p = player();
    // Needs a player, the server switch and the level together; a missing player means closed.
    return p && p->getServerSwitchStatue(data::ServerSwitchType::XunHua) && p->getLevel() >= tamingOpenLevel();
}

// ---- codex ---------------------------------------------------------------------------------------------------------

codex::QualityList EudemonManager::getAllEudemonQualityList() const {
    codex::QualityList lists;
    for (const data::BattlePetRow& row : data::BattlePetData()) {
        if (row.on_show != 1 || row.usable == kHiddenFromCodex) continue;
        // A pet row gives one codex entry for each goods id it lists, grouped under the quality of
        // that goods. Texts that aren't numbers and ids without an item row are skipped, so a pet
        // may appear under several qualities or under none.
        for (const auto& text : row.iconList) {
            const auto goods = data::toNumber(text);
            const data::ItemRow* item = goods ? data::ItemData().objectByID(static_cast<int>(*goods)) : nullptr;
            if (!item) continue;
            codex::CodexEntry entry;
            entry.id = item->id;
            entry.quality = item->quality;
            // Ownership is judged per quality, so a held pet of quality 3 marks its entries of
            // quality 3 and below as owned and leaves the higher ones open.
            entry.isOwn = isHaveEudemon(row.id, item->quality);
            entry.show_weight = item->show_weight;
            entry.typeId = row.id;
            lists[item->quality].push_back(entry);
        }
    }
    return lists;
}

std::optional<std::vector<codex::QualityCount>> EudemonManager::CountNumInList(
    const std::optional<codex::QualityList>& list) {
    return codex::IllustrationManager::CountNumInList(list);
}

// ---- looks ---------------------------------------------------------------------------------------------------------

namespace {
// The highest quality among the pet's holes, or 0 when there is no pet or none of its holes has a
// value.
int bestHoleQuality(const PetPtr& pet) {
    int best = 0;
    if (pet)
        for (int i = 1; i <= CardEudemon::kHoles; ++i)
            if (const auto hole = pet->getHoleLevelValue(i)) best = std::max(best, hole->quality);
    return best;
}
}  // namespace

void EudemonManager::BindEffectOnEquip(QKWidget* widget, std::int64_t instanceId) const {
    // Id 0 leaves the widget untouched, whereas an id that isn't held goes on and passes quality 0
    // to the effect.
    if (!widget || instanceId == 0) return;
    // Centred on every widget: at the origin, the corner of a pet's frame button or quality image, the glow stood
    // off the icon. A widget without a size has its centre there anyway.
    kit::addRecastEffect(*widget, bestHoleQuality(getEudemonById(instanceId)), true);
}

void EudemonManager::BindEffectOnEquip1(QKWidget* widget, std::int64_t instanceId) const {
    if (!widget || instanceId == 0) return;
    kit::addRecastEffect(*widget, bestHoleQuality(getEudemonById(instanceId)), true);
}

}  // namespace nf::pets
