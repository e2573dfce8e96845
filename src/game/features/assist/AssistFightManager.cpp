/*
 * Keeps the assist slots of each line-up type in memory and combines them with the stored line-ups
 * to work out bonds, power and candidates. Opening a slot, changing a hero and raising a tacit
 * level share one path: the request notes the change in a pending field and sends it, and the
 * confirmation handler applies that note, recounts what depends on it and dispatches an event to
 * the screens. Slots count from 1 in this class but from 0 in messages and array indexes. Reading
 * a line-up through getStrategyList also cleans it, so even plain queries can write to the line-up
 * store.
 */
#include "game/features/assist/AssistFightManager.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/data/AssistTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistFightLayer.h"
#include "game/features/assist/AssistShared.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/FateManager.h"
#include "game/model/HeroSources.h"
#include "game/model/TacitBonus.h"
#include "messages/assist.h"

namespace nf::assist {

namespace {

// Lowest level for a blood battle assist: a hero at level 10 is offered, one at level 9 is not.
constexpr int kBloodyMinLevel = 10;

// Null for an empty slot (0), for a negative id and while there is no hero list, so callers can
// pass slot contents unchecked.
std::shared_ptr<model::CardRole> ownHero(HeroGmId gmId) {
    auto* heroes = heroList();
    return heroes && gmId > 0 ? heroes->getRoleByGmid(gmId) : nullptr;
}

// A hero counts as hired if he is among all the mercenaries on offer or is the single hire for
// this line-up type; the second lookup depends on the type, the first does not.
bool isHired(HeroGmId gmId, int type) {
    auto* employ = Game::current().find<mercenaries::EmployManager>();
    return employ && (employ->getMercenaryInAllEmployRole(gmId) || employ->getEmploySingleRoleByGmId(gmId, type));
}

// The mercenary offer is asked first and wins over the single hire of the type. An empty cell or
// an id found in neither gives 0, so the result can be added to a sum as it is.
long long hiredPower(HeroGmId gmId, int type) {
    auto* employ = Game::current().find<mercenaries::EmployManager>();
    if (!employ || gmId == 0) return 0;
    if (const auto* offer = employ->getMercenaryInAllEmployRole(gmId)) return offer->power;
    const auto* hired = employ->getEmploySingleRoleByGmId(gmId, type);
    return hired ? hired->power : 0;
}

// The type indexes roleInfo directly. The array has LineUp_MAX + 1 elements for that reason, and
// element 0 belongs to no type.
bool validType(int type) { return type >= 1 && type <= lineup::LineUp_MAX; }
bool validSlot(int slot) { return slot >= 1 && slot <= kSlots; }

}  // namespace

AssistFightManager::AssistFightManager() {
    addProto(&AssistFightManager::onInfo);
    addProto(&AssistFightManager::onGridOpened);
    addProto(&AssistFightManager::onRoleUpdated);
    addProto(&AssistFightManager::onLevelUp);
    addProto(&AssistFightManager::onFriendList);
    addProto(&AssistFightManager::onDemand);
    addProto(&AssistFightManager::onProvide);
    addProto(&AssistFightManager::onGain);
    addProto(&AssistFightManager::onGive);
    resetSlots();
}

// Lists become empty rather than absent, so getAssistRoleList returns a list of length 0 until a
// full info arrives. Code that indexes a slot therefore has to check the length first.
void AssistFightManager::resetSlots() {
    gridState = {};
    // Every type has a slot list, empty until the server names its slots.
    for (auto& list : roleInfo) list = std::vector<HeroGmId>{};
    // Left absent so that the loops running over the whole of roleInfo skip the element that
    // stands for no type.
    roleInfo[0].reset();
    qiheInfo = {};
    friendRoleInfo = {};
    // With the pending notes gone, a confirmation that arrives after the reset finds nothing to
    // apply and leaves the fresh state alone.
    pendingGrid_.reset();
    pendingQihe_.reset();
    pendingRole_.reset();
}

void AssistFightManager::restart() {
    resetSlots();
    // The friends' side belongs to the account: a logout must not hand it to the next one.
    listReceived_ = false;
    friendAssistList_.clear();
    usePlayersList_.clear();
    assistPlayerList_.clear();
    myRoleUseCountList_.clear();
    myProvideRole_ = {};
    myRequestRole_ = 0;
    // Dropped so that a callback registered before the logout is not kept for the next session.
    listCallback_ = nullptr;
    pendingDemand_.reset();
    pendingProvide_.reset();
    pendingBorrow_.reset();
}

bool AssistFightManager::isCloseFriendType(int type) { return model::isCloseFriendType(type); }

// --- requests and their confirmations -----------------------------------------------------------------------------

void AssistFightManager::requestAssistInfo() {
    showLoading();
    send(c2s::GAIN_ASSISTANT_INFO{});
}

void AssistFightManager::requestOpenGrid(int index) {
    // Kept counting from 1 while the message counts from 0: index 2 is noted as slot 3 and later
    // sets gridState[2].
    pendingGrid_ = index + 1;
    showLoading();
    send(c2s::OPEN_ASSISTANT_GRID{index});
}

// The whole slot list of the type is sent, not just the changed slot. The edit is made on a copy,
// so roleInfo keeps the old heroes until the change is confirmed.
void AssistFightManager::requestUpdateRole(int type, int slot, HeroGmId gmId) {
    if (!validType(type) || !validSlot(slot)) return;
    std::vector<HeroGmId> list = roleInfo[std::size_t(type)].value_or(std::vector<HeroGmId>(kSlots, 0));
    // The list may still be empty before the first full info. Putting a hero into slot 3 then
    // gives {0, 0, gmId}.
    if (list.size() < std::size_t(slot)) list.resize(std::size_t(slot), 0);
    list[std::size_t(slot - 1)] = gmId;
    // Has to be set before the branch below, because applyRoleEdit takes the edit from here for
    // client-only types as well.
    pendingRole_ = {type, list};
    // The mercenary and hire teams live on the client only.
    if (type == lineup::LineUp__MERCENARY_TEAM || type == lineup::LineUp_HIRE_TEAM) return applyRoleEdit();
    showLoading();
    send(c2s::UPDATE_ASSISTANT_ROLE{type, list});
}

void AssistFightManager::updateRoleOff(int type, HeroGmId gmId) {
    const auto* list = getAssistRoleList(type);
    // Id 0 is refused because empty slots hold 0: the search would find the first empty slot and
    // send a pointless update.
    if (!list || gmId == 0) return;
    const auto it = std::find(list->begin(), list->end(), gmId);
    if (it != list->end()) requestUpdateRole(type, int(it - list->begin()) + 1, 0);
}

void AssistFightManager::requestQihe(int slot) {
    if (!validSlot(slot)) return;
    // The confirmation does not name the slot, so onLevelUp relies on this note. It is
    // range-checked above and can be used as an index there.
    pendingQihe_ = slot;
    showLoading();
    send(c2s::LEVEL_UP_AGREE{slot - 1});
}

// Replaces the whole slot state, pending notes included. Missing fields count as zero: no open
// slots, level 0, no heroes and no borrowed hero.
void AssistFightManager::onInfo(const s2c::ASSISTANT_INFO& message) {
    hideLoading();
    resetSlots();
    const int open = message.openPos.value_or(0);
    const auto levels = message.agreeLevels.value_or(std::vector<int>{});
    for (int i = 0; i < kSlots; ++i) {
        // openPos is a bit mask with slot 1 in the lowest bit: 5 is binary 101 and opens slots 1
        // and 3.
        gridState[std::size_t(i)] = (open >> i) & 1;
        const int level = std::size_t(i) < levels.size() ? levels[std::size_t(i)] : 0;
        // The level is held within 0 to QiheMaxLevel, so 15 becomes 12 and -1 becomes 0. Slots
        // beyond the end of the received levels get 0.
        qiheInfo[std::size_t(i)] = std::clamp(level, 0, QiheMaxLevel);
    }
    // Absent here means "not named by the message". The last loop over the types uses that to tell
    // which lists still need six empty slots.
    for (auto& list : roleInfo) list.reset();
    for (const auto& entry : message.roleInfos.value_or(std::vector<s2c::AssistantRoles>{})) {
        const int type = entry.type.value_or(0);
        if (!validType(type)) continue;
        auto roles = entry.roles.value_or(std::vector<HeroGmId>{});
        // A short list is padded to six, so {7, 9} becomes {7, 9, 0, 0, 0, 0}. A longer one keeps
        // its length, which is why readers also stop at kSlots.
        if (roles.size() < std::size_t(kSlots)) roles.resize(kSlots, 0);
        roleInfo[std::size_t(type)] = std::move(roles);
    }
    for (int type = 1; type <= lineup::LineUp_MAX; ++type)
        if (!roleInfo[std::size_t(type)]) roleInfo[std::size_t(type)] = std::vector<HeroGmId>(kSlots, 0);
    friendRoleInfo = {message.friendRoleId.value_or(0), message.friendProvideTime.value_or(0)};
    // Runs before the event so that windows redrawing on it read attributes already counted with
    // the new levels and heroes.
    refreshRoleQiheAttr();
    dispatch(refreshWindow);
}

// The message body is not read: which slot opened is known only from pendingGrid_. Without a
// pending request the confirmation changes nothing.
void AssistFightManager::onGridOpened(const s2c::OPEN_ASSISTANT_GRID_SUCESS&) {
    hideLoading();
    if (!pendingGrid_ || !validSlot(*pendingGrid_)) return;
    gridState[std::size_t(*pendingGrid_ - 1)] = true;
    pendingGrid_.reset();
    play_linglianshangsuo();
    dispatch(refreshWindow);
    toastMessage(data::text("common_unlock_suc"));
}

void AssistFightManager::onRoleUpdated(const s2c::UPDATE_ASSISTANT_ROLE_SUCESS&) {
    hideLoading();
    if (pendingRole_) applyRoleEdit();
}

// Needs pendingRole_ to hold an edit, since it is dereferenced unchecked. requestUpdateRole fills
// it just before calling, and onRoleUpdated tests it.
void AssistFightManager::applyRoleEdit() {
    auto [type, list] = std::move(*pendingRole_);
    pendingRole_.reset();
    roleInfo[std::size_t(type)] = std::move(list);
    refreshRoleQiheAttr();
    dispatch(refreshWindow);
    play_chuangongrenwushengji();
}

void AssistFightManager::onLevelUp(const s2c::LEVEL_UP_AGREE_SUCESS&) {
    hideLoading();
    if (!pendingQihe_) return;
    const int slot = *pendingQihe_;
    pendingQihe_.reset();
    // A reference into qiheInfo, so the line below stores the new level and the event carries it.
    // At level 12 the value stays 12.
    int& level = qiheInfo[std::size_t(slot - 1)];
    level = std::min(level + 1, int(QiheMaxLevel));
    refreshRoleQiheAttr();
    dispatch(levelUpAgreeSuccess, slot, level);
    play_lingdaolitisheng();
}

// --- slots -----------------------------------------------------------------------------------------------------

std::vector<HeroGmId>* AssistFightManager::getAssistRoleList(int type) {
    // The pointer leads into roleInfo itself, and writes through it change the slots without a
    // request or an event. Do not keep it across a full info, which resets the lists.
    if (!validType(type)) return nullptr;
    auto& list = roleInfo[std::size_t(type)];
    return list ? &*list : nullptr;
}

void AssistFightManager::setAssistRoleList(int type, std::vector<HeroGmId> list) {
    if (validType(type)) roleInfo[std::size_t(type)] = std::move(list);
}

void AssistFightManager::refreshAssistRoleList(int type) {
    // Only owned heroes survive this pass; the id of a hired hero is cleared too, unlike in
    // openAssistWithType.
    if (auto* list = getAssistRoleList(type))
        for (HeroGmId& id : *list)
            if (id > 0 && !ownHero(id)) id = 0;
}

// Changes only the local lists: nothing is sent, no event goes out and no attributes are
// recounted. Writing 0 instead of erasing keeps the other heroes in their slots.
void AssistFightManager::deleteRoleByGmId(HeroGmId gmId) {
    if (gmId == 0) return;
    for (auto& list : roleInfo)
        if (list) std::replace(list->begin(), list->end(), gmId, HeroGmId{0});
}

bool AssistFightManager::isInAssist(int type, HeroGmId gmId) const {
    // Id 0 must be refused first, or any empty slot would count as a match.
    if (!validType(type) || gmId == 0) return false;
    const auto& list = roleInfo[std::size_t(type)];
    return list && std::find(list->begin(), list->end(), gmId) != list->end();
}

bool AssistFightManager::isInAssistAll(HeroGmId gmId) const {
    for (int type = 1; type <= lineup::LineUp_MAX; ++type)
        if (isInAssist(type, gmId)) return true;
    return false;
}

bool AssistFightManager::isInAssistBySoulid(int soulId) const {
    // Compares soul_card_id rather than the instance id, so a different hero sharing the same
    // value matches as well. Ids that name no owned hero are skipped.
    for (const auto& list : roleInfo)
        if (list)
            for (const HeroGmId id : *list)
                if (const auto hero = ownHero(id); hero && hero->soul_card_id == soulId) return true;
    return false;
}

HeroGmId AssistFightManager::getGmidByPos(int type, int slot) const {
    if (!validType(type) || slot < 1) return 0;
    const auto& list = roleInfo[std::size_t(type)];
    // 0 stands both for an empty slot and for a slot beyond the end of the list, which happens
    // while the list is still empty.
    return list && std::size_t(slot) <= list->size() ? (*list)[std::size_t(slot - 1)] : 0;
}

int AssistFightManager::getOpenLevel() const {
    return data::FunctionOpenConfigure().getOpenLevel(kOpenFunction).value_or(0);
}

// --- line-ups and power ----------------------------------------------------------------------------------------

LineupRecord* AssistFightManager::getStrategyList(int type) {
    LineupRecord* list = nullptr;
    if (type == lineup::StrategyType_PVE) {
        // The PVE line-up lives in StrategyManager, those of all other types in ZhengbaManager.
        // Without the manager concerned the result is null.
        if (auto* main = Game::current().find<lineup::StrategyManager>()) list = &main->getList();
    } else if (auto* store = Game::current().find<lineup::ZhengbaManager>()) {
        list = &store->getFightList(type);
    }
    if (!list) return nullptr;
    // Ids that name neither a hero of the player's nor a hired one leave the store.
    for (auto& id : list->ids)
        if (id != 0 && !ownHero(id) && !isHired(id, type)) id = 0;
    return list;
}

bool AssistFightManager::isinStrategyList(int type, HeroGmId gmId) {
    const auto* list = getStrategyList(type);
    return list && list->indexOf(gmId) != 0;
}

bool AssistFightManager::checkIsStrategyMember(HeroGmId gmId) { return isinStrategyList(lineup::LineUp_Main, gmId); }

int AssistFightManager::checkIsStrategyMemberByFightType(HeroGmId gmId, int type) {
    const auto* list = getStrategyList(type);
    // Gives the hero's position instead of a yes or no; 0 means that he is not in the line-up or
    // that there is none.
    return list ? list->indexOf(gmId) : 0;
}

std::optional<int> AssistFightManager::friendRoleId() const {
    if (friendRoleInfo.friendRoleId == 0) return std::nullopt;
    return friendRoleInfo.friendRoleId;
}

std::vector<int> AssistFightManager::linkStrategyAndAssist(const LineupRecord& list, const std::vector<HeroGmId>& slots,
                                                           int type) const {
    // Turns an instance id into a template id, trying the player's own heroes before the hired
    // ones. Empty cells and unknown ids give 0 and so still take up their position.
    const auto templateOf = [type](HeroGmId id) {
        if (const auto hero = ownHero(id)) return hero->id;
        if (id != 0)
            if (const auto hired = model::heroSources().hiredRoleId(id, type)) return *hired;
        return 0;
    };
    std::vector<int> cells, assists;
    for (int p = 1; p <= lineup::kGridCells; ++p) cells.push_back(templateOf(list.at(p)));
    for (std::size_t k = 0; k < slots.size() && k < std::size_t(kSlots); ++k) assists.push_back(templateOf(slots[k]));
    // For types closed to friend heroes 0 is passed, so a borrowed hero adds no bond to them.
    return model::linkedTemplates(cells, assists, isCloseFriendType(type) ? 0 : friendRoleId().value_or(0));
}

std::vector<int> AssistFightManager::combinedIds(int type) {
    auto* list = getStrategyList(type);
    auto* slots = getAssistRoleList(type);
    if (!list || !slots) return {};
    return linkStrategyAndAssist(*list, *slots, type);
}

long long AssistFightManager::getStrategyPower(int type, bool ownPower) {
    auto* list = getStrategyList(type);
    if (!list || !getAssistRoleList(type)) return 0;
    const auto ids = combinedIds(type);
    auto* heroes = heroList();
    // Both the caller's wish and the switch in the hero list are needed; with either one off, the
    // full power is counted.
    const bool selfOnly = ownPower && heroes && heroes->isOnlySelfPower;
    long long power = 0;
    // Each cell adds one amount: own heroes of 1000 and 800 beside a hired one of 500 give 2300.
    // An empty cell goes through hiredPower and adds 0.
    for (int p = 1; p <= lineup::kGridCells; ++p) {
        const auto hero = ownHero(list->at(p));
        if (!hero) {
            power += hiredPower(list->at(p), type);  // another player's hero counts the power his owner's record gives
            continue;
        }
        power += selfOnly ? hero->getNotTeamPowerByIdList(ids, type) : hero->getPowerByIdList(ids, type);
    }
    return power;
}

bool AssistFightManager::freshRoleInStrategyPower(int type, HeroGmId gmId) {
    auto* list = getStrategyList(type);
    auto* slots = getAssistRoleList(type);
    if (!list || !slots || gmId == 0) return false;
    const auto ids = linkStrategyAndAssist(*list, *slots, type);
    if (list->indexOf(gmId) != 0)
        if (auto hero = ownHero(gmId)) {
            // The returned power is dropped on purpose; the call is made for the recount inside
            // the hero.
            hero->getPowerByIdList(ids, type);
            return true;
        }
    if (std::find(slots->begin(), slots->end(), gmId) != slots->end() && ownHero(gmId)) {
        // An assist has no power of his own in the line-up but can change the bonds of its
        // members, so the whole line-up is recounted.
        getStrategyPower(type);
        return true;
    }
    return false;
}

std::vector<AssistCandidate> AssistFightManager::getCardRoleList(int type) {
    auto* heroes = heroList();
    if (!heroes) return {};
    const LineupRecord* list = getStrategyList(type);
    const LineupRecord lineup = list ? *list : LineupRecord{};
    // For these two types membership is read from the hero's own pos or blood_pos in the loop; for
    // the others the line-up record decides.
    const bool excludeLineup = type != lineup::LineUp_Main && type != lineup::LineUp_BloodyBattle;
    const bool known = type == 1 || type == 2 || (type >= 5 && type <= 13);
    std::vector<AssistCandidate> pool;
    if (!known) return pool;
    for (const int templateId : heroes->cardRoleList) {
        const auto hero = heroes->getRoleById(templateId);
        if (!hero) continue;
        if (type == lineup::LineUp_Main && hero->pos != 0) continue;
        if (type == lineup::LineUp_BloodyBattle && (hero->level < kBloodyMinLevel || hero->blood_pos != 0)) continue;
        if (type == lineup::LineUp__MERCENARY_TEAM)
            if (auto* employ = Game::current().find<mercenaries::EmployManager>();
                employ && employ->getMercenaryInAllEmployRole(hero->gmId))
                continue;
        if (isInAssist(type, hero->gmId)) continue;
        if (excludeLineup && lineup.indexOf(hero->gmId) != 0) continue;
        pool.push_back({hero, 0});
    }
    auto* fates = Game::current().find<model::FateManager>();
    // Without the bond data the heroes are still returned, in the order of the hero list and with
    // mark 0.
    if (!fates) return pool;
    const std::vector<std::int64_t> members(lineup.ids.begin(), lineup.ids.end());
    const model::FateLists lists = fates->getRoleFateWihtRoleList(members, false, type);
    std::vector<model::FateCandidate> candidates;
    for (const AssistCandidate& c : pool) candidates.push_back({c.hero->gmId, c.hero->quality, 0});
    // Works on light records of id, quality and mark. The loop below then follows their order and
    // fetches each hero again by id.
    fates->updateRoleListFate(lists, candidates, members);
    std::vector<AssistCandidate> sorted;
    for (const model::FateCandidate& c : candidates)
        if (auto hero = ownHero(c.gmId)) sorted.push_back({hero, c.fateid});
    return sorted;
}

void AssistFightManager::openAssistWithType(int type) {
    auto* store = Game::current().find<lineup::ZhengbaManager>();
    if (!store || store->getFightRoleNum(type) == 0) {
        toastMessage(data::text("AssistFightManager_NoRole"));
        return;
    }
    // Fetched before the members are copied, because this call clears ids that no longer name an
    // own or hired hero.
    LineupRecord* list = getStrategyList(type);
    if (!list) return;
    auto& fates = the<model::FateManager>();
    const std::vector<std::int64_t> members(list->ids.begin(), list->ids.end());
    model::FateLists roleFateMap = fates.getRoleFateWihtRoleList(members, true, type);
    std::vector<HeroGmId>* slots = getAssistRoleList(type);
    if (slots)
        for (HeroGmId& id : *slots)
            if (id != 0 && !ownHero(id) && !isHired(id, type)) id = 0;
    const std::vector<std::int64_t> assists = slots ? *slots : std::vector<HeroGmId>{};
    // The assists and the borrowed hero have to be worked into the bonds before getFateList turns
    // them into rows.
    fates.updateFate(roleFateMap, fates.LinkStrategyAndAssit(members, assists, type));
    const auto fateList = model::FateManager::getFateList(roleFateMap);
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerToQueueAndCacheByFile<AssistFightLayer>(AssistFightLayer::kPath,
                                                                          LayerMode::BlockAndGray, LayerTween::None);
    // fateList was built from roleFateMap earlier, so the map can be moved away here. The screen
    // gets its bonds and type before show().
    screen.setFateList(std::move(roleFateMap), fateList);
    screen.setLineUpType(type);
    alerts.show();
}

// --- tacit bonus and achievements ---------------------------------------------------------------------------------

QihePreview AssistFightManager::getQihePreviewInfo(int type) {
    const auto* slots = getAssistRoleList(type);
    if (!slots) return {};
    std::vector<std::shared_ptr<model::CardRole>> owned;  // held while the bonus is counted
    std::vector<const model::CardRole*> heroes;
    for (std::size_t s = 0; s < std::size_t(kSlots) && s < slots->size(); ++s) {
        owned.push_back(ownHero((*slots)[s]));
        // An empty slot adds a null pointer instead of being left out, which keeps each hero
        // beside the tacit level of his own slot.
        heroes.push_back(owned.back().get());
    }
    return model::tacitBonus(qiheInfo, heroes);
}

int AssistFightManager::getAchieveLevel() const { return model::tacitAchieveLevel(qiheInfo); }

QihePreview AssistFightManager::getAchieveTotalAttr(int level) const { return model::tacitAchievements(level); }

AchieveExtra AssistFightManager::getAchieveTotalExtAttr() const {
    return model::tacitAchievementEffects(getAchieveLevel());
}

std::pair<int, int> AssistFightManager::getAchieveState(int id) const {
    const data::AgreeConditionRow* row = data::AgreeConditionData().objectByID(id);
    // An unknown id reads as 0 of 1, so it shows as not reached. For a known row, arg2 is the
    // level asked for and arg1 the number of slots that must have it.
    if (!row) return {0, 1};
    return {slotsAtLeast(qiheInfo, row->arg2), row->arg1};
}

std::pair<std::string, std::string> AssistFightManager::getAchieveTemplete(int id) const {
    const data::AgreeConditionAttributeRow* row = data::AgreeConditionAttributeData().objectByID(id);
    if (!row) return {};
    return {achieveDescription(row->des), row->name};
}

// Reaches only the heroes of StrategyManager's line-up; other types are left as they are. Called
// after a full info, a role edit and a level-up, the changes that alter the tacit bonus.
void AssistFightManager::refreshRoleQiheAttr() {
    auto* main = Game::current().find<lineup::StrategyManager>();
    if (!main) return;
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (const auto hero = main->getRoleByIndex(p)) hero->updateQihe();
}

}  // namespace nf::assist
