/*
 * Runs the grid of one fight: slots 0 to 8 hold the player's side, 9 to 17 the enemy's, 18 and 19
 * the two pets. CreateAllRole fills the grid and comes before the rest; after it, hooks pass
 * rounds and actions on to the fighters, and queries pick fighters and targets. map_ holds plain
 * pointers while owned_ keeps the fighters alive, so one taken off the grid stays readable until
 * dispose or a new CreateAllRole. Hooks loop over a copied list, so the grid may change meanwhile.
 * Team anger is shared state that AddAnger keeps within its limits.
 */
#include "game/fight/rules/FightRoleManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "framework/core/BaseFunctions.h"
#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "framework/core/Value.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FightEnums.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightRoleView.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

constexpr int kAngerGainCapSkill = 11;      // skill type of a passive capping what the other side gains
constexpr int kAngerGainAnswerEffect = 55;  // a passive casting itself when the other side gains enough
constexpr int kAllyDamageCapEffect = 76;    // a passive capping a hit on an ally to a share of its maximum

// One line for each attacker row: the slots of a half in order of preference, the attacker's own
// row first. GetRowTarget reads a line in groups of three, so each group must stay one whole row.
constexpr int kRowOrder[3][9] = {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {3, 4, 5, 0, 1, 2, 6, 7, 8}, {6, 7, 8, 3, 4, 5, 0, 1, 2}};
// The same by column, for GetSelfColumnTarget: each group of three is one column, the attacker's
// own first.
constexpr int kColumnOrder[3][9] = {
    {0, 3, 6, 1, 4, 7, 2, 5, 8}, {1, 4, 7, 0, 3, 6, 2, 5, 8}, {2, 5, 8, 0, 3, 6, 1, 4, 7}};

}  // namespace

// Only a pointer to the generator is kept, so it must outlive the manager.
FightRoleManager::FightRoleManager(Random& rules) : random_(&rules) {}
FightRoleManager::~FightRoleManager() = default;

// Creation and life cycle.

void FightRoleManager::CreateAllRole(const FightBeginInfo& info) {
    map_.fill(nullptr);
    owned_.clear();
    summonedIndex.clear();
    fighttype = info.fighttype;
    bSkillShowFight = info.bSkillShowFight;
    fullAnger = data::ConstantData().getValue("Fight.FullAnger");  // missing: no anger
    // Taken as given; the limits are applied at the next AddAnger.
    selfAnger = info.angerSelf;
    enemyAnger = info.angerEnemy;

    // Fighters are made in ascending slot order: a halo can change team anger while they are made.
    std::vector<std::shared_ptr<FightRoleInfo>> records = info.rolelist;
    // Sorts a copy of the list, so the caller's order stays, though the records themselves are
    // shared and the isboss marks below show through. Of two records with the same slot, the later
    // in the list ends up on the grid.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->posindex < b->posindex; });
    const bool bossFight = fighttype == 10 || fighttype == 28;
    for (const auto& record : records) {
        assert(record->posindex >= 0 && record->posindex < kSlots);
        if (record->posindex < 0 || record->posindex >= kSlots) continue;
        record->isboss = false;
        // bossIndex counts enemy places from 1, so 1 marks slot 9 and 5 marks slot 13; values
        // below 1 mark nothing. It has to be filled before this call.
        for (int b : bossIndex)
            if (b + 8 >= 9 && b + 8 == record->posindex) record->isboss = true;
        if (bossFight && record->posindex >= 9) record->isboss = true;
        auto role = std::make_shared<FightRole>(*this, record);
        map_[std::size_t(record->posindex)] = role.get();
        if (role->GetSummoned() != 0) summonedIndex[role->side()] = record->posindex;
        owned_.push_back(std::move(role));
    }
    // Done again once everyone is placed, because a halo of a later fighter can change the
    // attributes of an earlier one.
    refreshMaxHp();
    hurtReport.clear();
    selfAttackTime = enemyAttackTime = 0;
}

// Puts a fighter into a running fight. A former occupant of the slot leaves the grid but stays in
// owned_, so pointers to it remain readable. With a slot out of range the new fighter is dropped
// and null returned.
FightRole* FightRoleManager::addNewRoleIntoFight(std::shared_ptr<FightRoleInfo> info) {
    info->isboss = false;
    auto role = std::make_shared<FightRole>(*this, std::move(info));
    FightRole* raw = role.get();
    const int slot = raw->pos();
    if (slot < 0 || slot >= kSlots) return nullptr;
    map_[std::size_t(slot)] = raw;
    owned_.push_back(std::move(role));
    // A summoned fighter gets only its own maximum worked out and the others keep theirs; an
    // ordinary one brings a refresh of the whole grid.
    if (raw->GetSummoned() != 0) {
        summonedIndex[raw->side()] = slot;
        raw->maxhp = raw->GetAttrNum(1);
        if (fightLogOpen()) fightLog(data::EnumFight_Log::HP, {"summoned", slot}, true);
    } else {
        refreshMaxHp();
    }
    if (view) view->onCreated(*raw);
    return raw;
}

// Attribute 1 is the maximum. Current hit points are not touched here, so they may stand above a
// lowered maximum until the next SetHp.
void FightRoleManager::refreshMaxHp() {
    for (FightRole* role : allRoles()) role->maxhp = role->GetAttrNum(1);
}

// Fighter pointers handed out earlier must not be used after this. Anger and the hurt report keep
// their values.
void FightRoleManager::dispose() {
    map_.fill(nullptr);
    owned_.clear();
    selfAttackTime = enemyAttackTime = 0;
}

// A copy in slot order, without empty slots. Callers may change the grid while they loop over it,
// as owned_ keeps a removed fighter alive.
RoleList FightRoleManager::allRoles() const {
    RoleList out;
    for (FightRole* role : map_)
        if (role) out.push_back(role);
    return out;
}

// Hooks.

void FightRoleManager::OnRoundStart() {
    for (FightRole* role : allRoles()) {
        // Opens the normal turn again, since GetNormalAttackRole passes over fighters with
        // haveAttack set.
        role->haveAttack = false;
        role->OnRoundChange();
    }
}

void FightRoleManager::OnActionEnd(FightActionPlayer* player) {
    for (FightRole* role : allRoles()) role->OnActionEnd(player);
    // A second pass: a giver may have lost its buff in the first after the holder was looked at.
    for (FightRole* role : allRoles()) {
        // Each pair is a giving type and the type it gives. A 96 lasts only while a living fighter
        // of the same side holds a 95, and a 98 likewise needs a 97, so when the last giver falls
        // the given buff ends with that action.
        for (const auto& [giving, given] : {std::pair{95, 96}, std::pair{97, 98}}) {
            FightBuff* held = role->GetBuffByType(given);
            if (!held) continue;
            bool giverLives = false;
            for (FightRole* mate : GetAllLiveRole(role->side()))
                if (mate->hasBuffType(giving)) giverLives = true;
            if (!giverLives) {
                role->RemoveBuffByInfo(*held);
                role->CleanRemove();
            }
        }
    }
}

void FightRoleManager::OnAddPermanentBuf() {
    for (FightRole* role : allRoles()) role->OnAddPermanentBuf();
}

void FightRoleManager::OnActionbuffType(bool sideA, const std::vector<int>& kindsA, bool sideB,
                                        const std::vector<int>& kindsB) {
    for (FightRole* role : allRoles()) {
        if (!role->IsLive()) continue;
        // sideA is tested first, so if both sides are the same only kindsA is used.
        const std::vector<int>* kinds = role->side() == sideA ? &kindsA : role->side() == sideB ? &kindsB : nullptr;
        if (!kinds) continue;
        for (int kind : *kinds) role->OnBuffTrigger(kind);
    }
}

// Without sideB the other side is left alone; if sideB equals sideA, only typesA is taken off.
// Dead fighters are skipped.
void FightRoleManager::RemoveRoleBuff(bool sideA, const std::vector<int>& typesA, std::optional<bool> sideB,
                                      const std::vector<int>& typesB) {
    for (FightRole* role : allRoles()) {
        if (!role->IsLive()) continue;
        if (role->side() == sideA)
            for (int type : typesA) role->RemoveBuffByType(type);
        else if (sideB && role->side() == *sideB)
            for (int type : typesB) role->RemoveBuffByType(type);
    }
}

// Takes the first summoned fighter in slot order, of either side and alive or not, off the grid.
// The loop variable is a reference so that the slot itself is emptied; owned_ still holds the
// fighter, which keeps the returned pointer good.
FightRole* FightRoleManager::RemoveFirstSummoned() {
    for (FightRole*& role : map_) {
        if (!role || role->GetSummoned() == 0) continue;
        FightRole* removed = role;
        role = nullptr;
        return removed;
    }
    return nullptr;
}

// The host is reached through the round manager, so without one there is no host and no log, and
// callers must expect null.
FightHost* FightRoleManager::fightHost() const { return rounds ? &rounds->host() : nullptr; }

bool FightRoleManager::fightLogOpen() const {
    const FightHost* host = fightHost();
    return host && host->fightLogOpen();
}

// Checks the log itself; callers that ask fightLogOpen first do so to spare building the values.
void FightRoleManager::fightLog(std::string_view kind, const std::vector<Value>& values, bool testOnly) const {
    if (FightHost* host = fightHost(); host && host->fightLogOpen()) host->addFightLog(kind, values, testOnly);
}

void FightRoleManager::FightEndHpLog() const {
    if (!fightLogOpen()) return;
    std::string enemies;
    for (const FightRole* role : allRoles()) {
        const std::vector<Value> line{role->pos(), role->logicInfo->name.value_or(""), "hp", role->currHp};
        if (!role->side()) {
            fightLog(data::EnumFight_Log::HP, line);
            continue;
        }
        // The player's fighters are logged one entry each, while the enemies are gathered into a
        // single entry with a line break between them.
        if (!enemies.empty()) enemies += "\n";
        for (const Value& v : line) enemies += " " + serialize(v);
    }
    if (!enemies.empty()) fightLog(data::EnumFight_Log::HP, {enemies});
}

// What the host is playing comes before the action the rules are working on. The result may be
// null and belongs to its holder, not to the caller.
const FightActionPlayer* FightRoleManager::playingAction() const {
    if (const FightHost* host = fightHost())
        if (const FightActionPlayer* player = host->currentPlayer()) return player;
    return rounds ? rounds->currAction.get() : nullptr;
}

void FightRoleManager::OnExecuteManualAction(FightActionRecord& record) {
    FightRole* role = GetRoleByGirdIndex(record.attackerpos);
    if (!role) return;
    // A skill paid for by consumption has no cooldown to wait out: it is set to 0 and its release
    // state is cleared. Another skill starts its full cooldown here.
    if (role->isConsumptionManual()) {
        role->skillCD = 0;
        role->setConsumptionSkillReleaseState(false, false);
    } else {
        role->skillCD = role->GetSkillCD();
    }
    if (FightHost* host = fightHost()) host->OnExecuteManualAction(record.attackerpos);
    if (view) view->onManualSkillQueued(*role, false);
}

void FightRoleManager::OnExecuteAngerManualAction(FightActionRecord& record) {
    FightRole* role = GetRoleByGirdIndex(record.attackerpos);
    if (!role) return;
    // As for the manual skill, but on the anger cooldown; the second argument true selects the
    // anger skill's release state.
    if (role->isConsumptionAngerManual()) {
        role->angerSkillCD = 0;
        role->setConsumptionSkillReleaseState(false, true);
    } else {
        role->angerSkillCD = role->angerSkillMaxCD;
    }
    if (FightHost* host = fightHost()) host->OnExecuteAngerManualAction(record.attackerpos);
    if (view) view->onManualSkillQueued(*role, false);
}

// A queued action that is dropped gives the host and view the same notices as one carried out, but
// skillCD is not changed.
void FightRoleManager::OnRemoveManualAction(const FightActionRecord& record) {
    FightRole* role = GetRoleByGirdIndex(record.attackerpos);
    if (!role) return;
    if (FightHost* host = fightHost()) host->OnExecuteManualAction(record.attackerpos);
    if (view) view->onManualSkillQueued(*role, false);
}

void FightRoleManager::OnRemoveAngerManualAction(const FightActionRecord& record) {
    FightRole* role = GetRoleByGirdIndex(record.attackerpos);
    if (!role) return;
    if (FightHost* host = fightHost()) host->OnExecuteAngerManualAction(record.attackerpos);
    if (view) view->onManualSkillQueued(*role, false);
}

void FightRoleManager::addHurtReport(int slot, double amount) {
    if (isReplayFight || amount >= 0) return;
    hurtReport[slot] += std::abs(std::ceil(amount));
}

// When every living fighter of both sides is barred from attacking, GetNormalAttackRole could pick
// nobody, so all of them are freed together. A single one still able to act leaves the buffs as
// they are.
void FightRoleManager::resetAllForbidAttackBuff() {
    RoleList live;
    for (FightRole* role : allRoles())
        if (role->IsLive()) live.push_back(role);
    for (FightRole* role : live)
        if (!role->HaveForbidAttackBuff()) return;
    for (FightRole* role : live) role->removeForbidAttackBuff();
}

// Walks owned_ rather than the grid, so fighters already taken off it are reset too.
void FightRoleManager::clearSpecialTime() {
    for (const FightRolePtr& role : owned_) role->_specialSkillTime = 0;
}

// Lookups. The queries below, which call nothing that changes the grid, walk the slots themselves rather than a
// snapshot of them: the attribute sums ask for the halo totals on every call.

FightRole* FightRoleManager::GetRoleByGirdIndex(int slot) const {
    // The assert reports a bad slot in debug builds; where asserts are off it yields null, just as
    // an empty slot does.
    assert(slot >= 0 && slot < kSlots);
    if (slot < 0 || slot >= kSlots) return nullptr;
    return map_[std::size_t(slot)];
}

// 1 is the player's pet in slot 18, 2 the enemy's in slot 19.
FightRole* FightRoleManager::GetPetByIndex(int which) const {
    assert(which == 1 || which == 2);
    if (which != 1 && which != 2) return nullptr;
    return map_[std::size_t(17 + which)];
}

// Searches the nine slots of the side, so pets are not found but dead fighters are. If a roleId
// occurs twice, the lower slot wins.
FightRole* FightRoleManager::GetRoleById(bool side, int roleId) const {
    const int first = side ? 9 : 0;
    for (int s = first; s < first + 9; ++s) {
        FightRole* role = map_[std::size_t(s)];
        if (role && role->logicInfo->roleId == roleId) return role;
    }
    return nullptr;
}

bool FightRoleManager::IsSameSide(const RoleList& roles) {
    if (roles.empty()) return false;
    return std::all_of(roles.begin(), roles.end(), [&](const FightRole* r) { return r->side() == roles[0]->side(); });
}

// Slot 18 belongs with 0 to 8; the rest, 19 included, count as the enemy's. So 18 and 4 are one
// team, and so are 19 and 12.
bool FightRoleManager::IsSelfTeam(int a, int b) {
    const auto own = [](int p) { return p < 9 || p == 18; };
    return own(a) == own(b);
}

int FightRoleManager::GetConverterTeam(int slot) { return mirrorPosition(slot); }

// Also true when the side has no fighters at all, so it should not be asked before the grid is
// filled.
bool FightRoleManager::IsEnemyAllDie() const {
    for (FightRole* role : map_)
        if (role && role->side() && role->IsLive()) return false;
    return true;
}

bool FightRoleManager::IsSelfAllDie() const {
    for (FightRole* role : map_)
        if (role && !role->side() && role->IsLive()) return false;
    return true;
}

// One dead fighter is enough for false, pets do not count, and a side without fighters gives true.
// Exactly reaching the percentage passes: 500 of 1000 meets 50.
bool FightRoleManager::isAllHpPercent(bool side, double percent) const {
    for (FightRole* role : map_) {
        if (!role) continue;
        if (role->ispet || role->side() != side) continue;
        if (!role->IsLive() || role->currHp / role->maxhp * 100 < percent) return false;
    }
    return true;
}

// Fighter lists.

RoleArray FightRoleManager::GetAllLiveRole(bool side, bool leaveOutFullHp, bool targetableOnly) const {
    RoleArray out;
    for (FightRole* role : map_) {
        if (!role) continue;
        if (role->side() != side || !role->IsLive()) continue;
        if (leaveOutFullHp && role->currHp == role->maxhp) continue;
        // HaveFrozenBuff(false) is what makes a living fighter untargetable in these lists.
        if (targetableOnly && role->HaveFrozenBuff(false)) continue;
        out.pushBack(role);
    }
    return out;
}

RoleArray FightRoleManager::getAllCanUserSkillRole(bool targetableOnly) const {
    RoleArray out;
    for (FightRole* role : map_) {
        if (!role) continue;
        if (!role->IsLive()) continue;
        if (targetableOnly && role->HaveFrozenBuff(false)) continue;
        out.pushBack(role);
    }
    return out;
}

// Prefers fighters that can be targeted but falls back to the frozen ones, so the list is empty
// only when nobody on the side lives.
RoleArray FightRoleManager::GetValidTargets(bool side) const {
    RoleArray valid = GetAllLiveRole(side, false, true);
    return valid.empty() ? GetAllLiveRole(side) : valid;
}

RoleArray FightRoleManager::getHasBuffRole(bool side, int buffType) const {
    RoleArray out;
    for (FightRole* role : GetAllLiveRole(side))
        if (role->hasBuffType(buffType)) out.pushBack(role);
    return out;
}

// Gives the number of living fighters first and the holders among them second, so the two are
// equal when all hold the type.
std::pair<int, int> FightRoleManager::getHasBuffNum(bool side, int buffType) const {
    const RoleArray live = GetAllLiveRole(side);
    int holders = 0;
    for (FightRole* role : live)
        if (role->hasBuffType(buffType)) ++holders;
    return {live.length(), holders};
}

std::tuple<FightRole*, FightRole*, FightBuff*, FightBuff*> FightRoleManager::GetAllHaveBuffRoleByType(
    int buffType) const {
    FightRole* own = nullptr;
    FightRole* enemy = nullptr;
    for (FightRole* role : allRoles()) {
        if (!role->IsLive() || role->GetSummoned() != 0 || role->HaveFrozenBuff(false)) continue;
        if (!role->hasBuffType(buffType)) continue;
        // The reference picks the result for the fighter's side, and the first holder in slot
        // order keeps it. A side without a holder gives null for both fighter and buff.
        FightRole*& slot = role->side() ? enemy : own;
        if (!slot) slot = role;
    }
    return {own, enemy, own ? own->GetBuffByType(buffType) : nullptr, enemy ? enemy->GetBuffByType(buffType) : nullptr};
}

// Looks at the fighter's own skillID, not at its passives, and stops at the first match in slot
// order.
std::optional<std::pair<FightRole*, const data::SkillRow*>> FightRoleManager::GetSelfLiveRoleSkillInfoByEffect(
    bool side, int effect) const {
    for (FightRole* role : GetAllLiveRole(side)) {
        if (role->skillID.skillId == 0) continue;
        const data::SkillRow* row = rows_.skill(role->skillID.skillId);
        if (row && row->effect == effect) return std::make_pair(role, row);
    }
    return std::nullopt;
}

RoleArray FightRoleManager::GetAllRoleBySkill(int triggerType) const {
    RoleArray out;
    // Enemies are listed before the player's fighters; callers that go through the list in order
    // depend on this.
    for (bool side : {true, false})
        for (FightRole* f : GetAllLiveRole(side))
            if (!f->isCanNotTriggerBeiDong() && f->HasTriggerSkillBySkill(f->skillID, triggerType)) out.pushBack(f);
    return out;
}

// For a summoned fighter GetSummoned is the roleId of its summoner, and 0 for others. No match
// gives nullopt, not an empty list.
std::optional<RoleList> FightRoleManager::getRoleSummonedByRole(const FightRole& summoner, bool side) const {
    RoleList out;
    for (FightRole* role : GetAllLiveRole(side))
        if (role->GetSummoned() != 0 && role->GetSummoned() == summoner.logicInfo->roleId) out.push_back(role);
    if (out.empty()) return std::nullopt;
    return out;
}

// Living opponents whose maximum is strictly lower than the role's; summoned ones are left out,
// and no match gives nullopt.
std::optional<RoleList> FightRoleManager::getEnemyMaxHpList(const FightRole& role) const {
    RoleList out;
    for (FightRole* other : GetAllLiveRole(!role.side()))
        if (other->GetSummoned() == 0 && other->getMaxHp() < role.getMaxHp()) out.push_back(other);
    if (out.empty()) return std::nullopt;
    return out;
}

// Tells how many targets stand before this one in its row: with 9, 10 and 11 as targets, 11 gets 2
// and 9 gets 0.
int FightRoleManager::GetFrontRoleNum(const FightRole& target, const RoleList& targets) const {
    int n = 0;
    for (const FightRole* r : targets)
        if (r->GetRowIndex() == target.GetRowIndex() && r->pos() < target.pos()) ++n;
    return n;
}

// Finds the first slot of the role's row and accepts the other two. For a role in slot 13 the row
// starts at 12, so 13 and 14 match.
bool FightRoleManager::IsAttackAfter(const FightRole& role, int slot) const {
    if (role.ispet) return false;
    const int local = role.pos() >= 9 ? role.pos() - 9 : role.pos();
    const int first = 3 * (local / 3) + (role.pos() >= 9 ? 9 : 0);
    return slot == first + 1 || slot == first + 2;
}

// Finds a slot for a summoned fighter, going down the columns: with 0 and 3 taken the answer is 6.
// A side has room for one living summoned fighter, so that gives nullopt, while a dead one yields
// its slot for reuse.
std::optional<int> FightRoleManager::getUsableMapIndexByRoleId(bool side) const {
    const int base = side ? 9 : 0;
    std::vector<int> free;
    for (int k : {0, 3, 6, 1, 4, 7, 2, 5, 8}) free.push_back(base + k);
    for (FightRole* role : allRoles()) {
        if (role->side() != side) continue;
        if (role->GetSummoned() != 0) {
            if (role->IsLive()) return std::nullopt;
            return role->pos();
        }
        // An ordinary fighter keeps its slot even when dead.
        std::erase(free, role->pos());
    }
    if (free.empty()) return std::nullopt;
    return free.front();
}

// Frees one fighter. Type 79 is acted on at once if its lastNum is above the best seen so far;
// type 14 is only remembered, and the one with the largest lastNum is freed after the loop. Of two
// equal ones the lower slot wins.
bool FightRoleManager::CleanFrozenBuffRole(bool side) {
    const auto freeRole = [](FightRole* role) { role->RemoveFrozenBuff(); };
    int best = -1;
    FightRole* candidate = nullptr;
    for (FightRole* role : GetAllLiveRole(side)) {
        const auto held = role->GetBuffListByType({79, 14});
        if (auto it = held.find(79); it != held.end() && it->second->lastNum > best) {
            freeRole(role);
            return true;
        }
        if (auto it = held.find(14); it != held.end() && it->second->lastNum > best) {
            candidate = role;
            best = it->second->lastNum;
        }
    }
    if (!candidate) return false;
    freeRole(candidate);
    return true;
}

// Normal turn and targets.

FightRole* FightRoleManager::GetNormalAttackRole() const {
    FightRole* best = nullptr;
    double bestAgility = -1;
    for (FightRole* role : allRoles()) {
        const double agility = role->GetAttrNum(5);
        // A fighter acts normally once a round, quickest first; summoned and barred ones do not
        // take part. The strict comparison gives equal agility to the lower slot, and null means
        // nobody is left to act.
        if (role->IsLive() && role->GetSummoned() == 0 && !role->HaveForbidAttackBuff() && !role->haveAttack &&
            agility > bestAgility) {
            best = role;
            bestAgility = agility;
        }
    }
    return best;
}

// k counts 0 to 8 within a half and is not checked here.
FightRole* FightRoleManager::at(bool enemyHalf, int k) const { return map_[std::size_t(k + (enemyHalf ? 9 : 0))]; }

// Accepts null, so the target loops can pass empty slots straight in.
bool FightRoleManager::targetable(const FightRole* role) const { return role && role->IsValidTarget(); }

bool FightRoleManager::halfOf(const FightRole& attacker, bool own) {
    // By side, so that a pet aims at the same half as its team.
    return own ? attacker.side() : !attacker.side();
}

// Takes the first targetable fighter in the attacker's preferred order. From row 1 the player's
// side tries 12, 13, 14, then 9, 10, 11, then 15, 16, 17. A row index above 2 is treated as the
// last row.
RoleList FightRoleManager::GetSingleTarget(const FightRole& attacker) const {
    const bool half = halfOf(attacker, false);
    const int row = std::min(attacker.GetRowIndex(), 2);
    for (int k : kRowOrder[row])
        if (FightRole* r = at(half, k); targetable(r)) return {r};
    return {};
}

// Returns the targets of the first row that has one, never a mix of rows; with opposing false it
// looks at the attacker's own half.
RoleList FightRoleManager::GetRowTarget(const FightRole& attacker, bool opposing) const {
    const bool half = halfOf(attacker, !opposing);
    const int row = std::min(attacker.GetRowIndex(), 2);
    for (int line = 0; line < 3; ++line) {
        RoleList found;
        for (int i = 0; i < 3; ++i)
            if (FightRole* r = at(half, kRowOrder[row][line * 3 + i]); targetable(r)) found.push_back(r);
        if (!found.empty()) return found;
    }
    return {};
}

// Hits the column of the single target, which stays first in the list. If that is slot 12, slots 9
// and 15 are added when targetable.
RoleList FightRoleManager::GetColumnTarget(const FightRole& attacker) const {
    RoleList out = GetSingleTarget(attacker);
    if (out.empty()) return out;
    const FightRole* first = out[0];
    const bool half = first->side();
    const int column = first->GetColumnIndex();
    for (int row = 0; row < 3; ++row) {
        FightRole* r = at(half, row * 3 + column);
        if (r != first && targetable(r)) out.push_back(r);
    }
    return out;
}

// On the attacker's own side, returns the first column with a target, starting from the attacker's
// column.
RoleList FightRoleManager::GetSelfColumnTarget(const FightRole& attacker) const {
    const bool half = halfOf(attacker, true);
    // A pet's column is that of its slot: 0 for the player's pet, 1 for the enemy's.
    const int column = attacker.GetColumnIndex();
    for (int line = 0; line < 3; ++line) {
        RoleList found;
        for (int i = 0; i < 3; ++i)
            if (FightRole* r = at(half, kColumnOrder[column][line * 3 + i]); targetable(r)) found.push_back(r);
        if (!found.empty()) return found;
    }
    return {};
}

// The single target and its direct neighbours, forming a cross cut off at the edges of the half.
RoleList FightRoleManager::GetAwardTenTarget(const FightRole& attacker) const {
    RoleList out = GetSingleTarget(attacker);
    if (out.empty()) return out;
    for (int q : GetNearIndex(out[0]->pos()))
        if (FightRole* r = map_[std::size_t(q)]; targetable(r)) out.push_back(r);
    return out;
}

std::vector<int> FightRoleManager::GetNearIndex(int p) {
    std::vector<int> out;
    for (int d : {1, -1, 3, -3}) {
        const int q = p + d;
        if (q < 0 || q >= 18) continue;
        // A step must keep the row or the column, and must not cross into the other half. From 11,
        // 12 fails the first test and 8 the second, which leaves 10 and 14.
        const bool line = q / 3 == p / 3 || q % 3 == p % 3;
        if (line && q / 9 == p / 9) out.push_back(q);
    }
    return out;
}

// Has no fallback to frozen fighters, unlike GetValidTargets, so it can be empty while some still
// live.
RoleList FightRoleManager::GetScreenTarget(bool side) const {
    const RoleArray live = GetAllLiveRole(side, false, true);
    return RoleList(live.begin(), live.end());
}

// Draws without putting back, so nobody is picked twice, and a count above the number of
// candidates returns them all in random order. Positions run from 1, and each pick takes one
// number from the shared generator, so extra draws shift the later ones.
RoleList FightRoleManager::GetRandomTarget(bool side, int count) const {
    RoleArray candidates = GetAllLiveRole(side, false, true);
    RoleList out;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int k = random_->range(1, candidates.length());
        out.push_back(*candidates.objectAt(k));
        candidates.removeObjectAt(k);
    }
    return out;
}

RoleList FightRoleManager::GetRandomTargetDouble(const FightRoleInfo& info, bool side, int count,
                                                 const data::SkillRow* row,
                                                 const std::vector<FightActionPtr>& queued) const {
    if (!row) return {};
    const bool redSkill = row->hidden_skill == 3;
    // A fighter is passed over while an action of the same kind waits for it unexecuted: the anger
    // kind when hidden_skill is 3, the manual kind otherwise.
    const auto pending = [&](const FightRole* r) {
        for (const FightActionPtr& a : queued) {
            if (!a->unExecute || a->attackerpos != r->pos()) continue;
            if (redSkill ? a->bAngerManualAction : a->bManualAction) return true;
        }
        return false;
    };
    RoleArray candidates;
    for (FightRole* r : GetAllLiveRole(side, false, true))
        if (r->GetSummoned() == 0 && r->pos() != info.posindex && !pending(r)) candidates.pushBack(r);
    // Rather than come back empty, the choice widens to living ordinary fighters who can be
    // targeted, now with the caster and those already queued.
    if (candidates.empty()) {
        for (FightRole* r : GetAllLiveRole(side, false, true))
            if (r->GetSummoned() == 0) candidates.pushBack(r);
    }
    // Last resort: the caster alone, or nothing if its slot is empty.
    if (candidates.empty()) {
        FightRole* self = map_[std::size_t(info.posindex)];
        return self ? RoleList{self} : RoleList{};
    }
    RoleList out;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int k = random_->range(1, candidates.length());
        out.push_back(*candidates.objectAt(k));
        candidates.removeObjectAt(k);
    }
    return out;
}

std::optional<RoleList> FightRoleManager::GetTargetByAttr(int attr, bool side, bool descending, int count,
                                                          const FightRole* leaveOut) const {
    RoleArray candidates = GetValidTargets(side);
    if (candidates.empty()) return std::nullopt;
    // For attribute 1 the share of hit points left decides, not the amount, so 300 of 400 ranks
    // above 500 of 1000. Other attributes are compared by value.
    if (attr == 1) {
        candidates.sort([descending](FightRole* const& a, FightRole* const& b) {
            const bool fullA = a->currHp == a->maxhp, fullB = b->currHp == b->maxhp;
            if (fullA != fullB) return descending ? fullA : fullB;
            const double ra = a->currHp / a->maxhp, rb = b->currHp / b->maxhp;
            return descending ? ra >= rb : ra <= rb;
        });
    } else {
        candidates.sort([attr, descending](FightRole* const& a, FightRole* const& b) {
            return descending ? a->GetAttrNum(attr) >= b->GetAttrNum(attr) : a->GetAttrNum(attr) <= b->GetAttrNum(attr);
        });
    }
    // leaveOut is skipped after the cut, so it uses up a place: with count 2 and leaveOut among
    // the first two, one fighter is returned.
    const int n = std::min(count, candidates.length());
    RoleList out;
    for (int i = 1; i <= n; ++i) {
        FightRole* r = *candidates.objectAt(i);
        if (r != leaveOut) out.push_back(r);
    }
    return out;
}

RoleList FightRoleManager::GetSelfAndSummoned(const FightRole& attacker, RoleList list, std::optional<int> max) const {
    for (FightRole* role : allRoles()) {
        // The limit covers the whole list, including what the caller put in, and is checked before
        // each addition.
        if (max && static_cast<int>(list.size()) >= *max) break;
        if (role->IsLive() && role->side() == attacker.side() && role->GetSummoned() == attacker.logicInfo->roleId)
            list.push_back(role);
    }
    return list;
}

std::optional<RoleList> FightRoleManager::GetBuffTarget(const FightBuff& buff, bool side) const {
    if (!buff.config) return std::nullopt;
    // The buff's value starts with the id of another buff. The match below is by that row's type,
    // so a holder of a different buff of the same type counts as well.
    const data::BuffRow* row = rows_.buffRow(static_cast<int>(std::strtol(buff.config->value.c_str(), nullptr, 10)));
    if (!row) return std::nullopt;
    RoleList out;
    for (FightRole* role : GetAllLiveRole(side))
        if (role->hasBuffType(row->type)) out.push_back(role);
    return out;
}

FightRole* FightRoleManager::GetCharmActionTarget(const FightRole& attacker, bool includeUntargetable) const {
    FightRole* chosen = nullptr;
    double mark = 0;
    for (FightRole* role : allRoles()) {
        // The target comes from the attacker's own side and is never the attacker itself.
        if (!role->IsLive() || role->side() != attacker.side() || role == &attacker) continue;
        if (!includeUntargetable && role->HaveFrozenBuff(false)) continue;
        if (mark < role->currHp) {
            chosen = role;
            mark = role->maxhp;
        }
    }
    return chosen;
}

FightRole* FightRoleManager::GetDefianceTarget(const FightRole& role) const {
    FightRole* target = role.defianceTarget;
    if (!target) return nullptr;
    // The pointer is compared with the fighters on the grid before it is read, since the one who
    // gave the taunt may have left the grid since.
    for (FightRole* r : allRoles())
        if (r == target) return r->IsLive() ? r : nullptr;
    return nullptr;
}

// Team anger and halos.

void FightRoleManager::AddAnger(bool side, double amount, bool skipCap) {
    // Living opponents with a capping passive limit the gain, and the lowest cap wins: 50 against
    // caps of 30 and 20 becomes 20.
    if (!skipCap) {
        for (FightRole* role : GetAllLiveRole(!side))
            if (const data::SkillLevelRecord* cap = role->getTriggerSkillBySkillType(kAngerGainCapSkill))
                amount = std::min(amount, cap->effect_value);
    }
    // The other side's passives that answer a gain above their threshold cast their skill.
    for (FightRole* role : GetAllLiveRole(!side)) {
        // amount is already capped here, so a gain cut down to the threshold or below it sets
        // nothing off.
        const data::SkillLevelRecord* r = role->getPassiveSkillInfoByEffect(kAngerGainAnswerEffect);
        if (r && r->row && r->effect_value < amount && rounds)
            rounds->SetSkillTrgerSkillAction(*role, {r->row->id, r->level}, 0);
    }
    if (side)
        enemyAnger = enemyAnger + amount;
    else
        selfAnger = selfAnger + amount;
    // Both sides are clamped on each call, so a change in a floor takes hold even with an amount
    // of 0. The floor is applied last: with a floor of 20, anger of 30 less 50 ends at 20.
    enemyAnger = std::max(std::min(enemyAnger, fullAnger), FindMinAnger(true));
    selfAnger = std::max(std::min(selfAnger, fullAnger), FindMinAnger(false));
    // The bar shows the player's side, so a gain for the enemy does not redraw it.
    if (!side && rounds && !rounds->host().isTiaoGuo) rounds->host().RefreshAngerBar();
}

void FightRoleManager::ChangeHaloEffectHurt(const FightRole& target, FightTargetResult& result) const {
    const double h = result.hurt;
    if (h >= -1 || target.maxhp <= 0) return;
    // Damage is negative, so p is too, hence the abs below. With a maximum of 1000 and an
    // effect_value of 30, a hit of -500 is 50 percent and is cut to -300, while one of -200 passes
    // unchanged.
    const double p = h / target.maxhp * 100;
    for (FightRole* ally : GetAllLiveRole(target.side())) {
        for (const FightSkillRef& ref : ally->passiveSkill) {
            const data::SkillLevelRecord* level = ref.skillId ? rows_.level(ref) : nullptr;
            if (!level || !level->row || level->row->effect != kAllyDamageCapEffect) continue;
            if (level->effect_value > std::abs(p)) continue;
            const double cap = target.maxhp * level->effect_value / 100;
            if (h < -cap) {
                logDebug("ally damage cap: " + std::to_string(h) + " to " + std::to_string(-cap));
                result.hurt = -cap;
                break;
            }
        }
    }
}

// The highest value among the living holders of type 77, not their sum; 0 when there is none.
double FightRoleManager::FindMinAnger(bool side) const {
    double floor = 0;
    for (FightRole* role : GetAllLiveRole(side))
        if (const FightBuff* b = role->GetBuffByType(77))
            floor = std::max(floor, std::strtod(b->config->value.c_str(), nullptr));
    return floor;
}

double FightRoleManager::GetSkillAddMaxHpByRole(bool side) const {
    // The first matching passive found decides and nothing is added up. An effect_value of 20
    // returns 0.2, which SetHp adds to its factor of 1.
    for (FightRole* role : GetAllLiveRole(side)) {
        for (const FightSkillRef& ref : role->passiveSkill) {
            const data::SkillRow* row = ref.skillId ? rows_.skill(ref.skillId) : nullptr;
            if (!row || row->effect != 69) continue;
            if (const data::SkillLevelRecord* level = rows_.level(ref)) return level->effect_value / 100;
        }
    }
    return 0;
}

double FightRoleManager::GetTotalHaloAttrAdd(bool side, int e) const {
    double player = 0, enemy = 0;
    for (FightRole* role : map_) {
        if (!role) continue;
        if (!role->IsLive(true)) continue;
        // Type 5 halos add to their own side and type 6 ones take from the other. A 10 of type 5
        // on the player's side and a 4 of type 6 on the enemy's leave the player 6. The sign in
        // the table does not matter.
        for (const auto& [type, m] : role->haloTypeList) {
            const auto it = m.find(e);
            const double v = it == m.end() ? 0 : std::abs(it->second);
            if (v <= 0) continue;
            if (role->side()) {
                if (type == 5) enemy += v;
                if (type == 6) player -= v;
            } else {
                if (type == 5) player += v;
                if (type == 6) enemy -= v;
            }
        }
    }
    return side ? enemy : player;
}

double FightRoleManager::GetTotalHaloEffectAttrAdd(int kind, bool side, int id) const {
    double player = 0, enemy = 0;
    for (FightRole* role : map_) {
        if (!role) continue;
        // An unknown kind finds no table, so the total stays 0.
        const AttrTable* set = kind == 1   ? &role->haloImmuneAttr
                               : kind == 2 ? &role->haloEffectExtraAttr
                               : kind == 3 ? &role->haloBeEffectExtraAttr
                                           : nullptr;
        if (!set) continue;
        const auto it = set->find(id);
        const double x = it == set->end() ? 0 : it->second;
        const double v = std::abs(x);
        if (!role->IsLive(true) || v <= 0) continue;
        double& own = role->side() ? enemy : player;
        double& other = role->side() ? player : enemy;
        for (const auto& [type, m] : role->haloTypeList) {
            // Here the sign does matter: type 5 counts only positive entries and type 6 only
            // negative ones, so -8 under type 6 lowers the other side by 8 and does nothing under
            // type 5.
            if (type == 5 && x > 0) own += v;
            if (type == 6 && x < 0) other -= v;
        }
    }
    return side ? enemy : player;
}

// Maps a slot to the same place on the other side, 4 to 13 and back, with the pets trading places.
// Applying it twice gives the slot again, and values outside the grid come back unchanged.
int mirrorPosition(int pos) {
    if (pos == 18) return 19;
    if (pos == 19) return 18;
    if (pos >= 0 && pos < 9) return pos + 9;
    if (pos >= 9 && pos <= 17) return pos - 9;
    return pos;
}

}  // namespace nf::fight
