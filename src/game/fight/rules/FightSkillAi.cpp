// The skill-release AI: built-in priorities (cure first when an ally is hurt, defence, control while less than half
// of the opponents carry its effect, attack last), the skill strategy's conditional slots and cast order, and the
// own-anger skills of every fighter whose anger suffices.
#include "game/fight/rules/FightAI.h"

#include <map>

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

constexpr int kAttack = 1, kDefence = 2, kCure = 3, kControl = 4;
constexpr int kHealingSkill = 2, kGoodBuffSkill = 8;
constexpr int kSelfTarget = 11;
constexpr int kAgility = 5;
constexpr double kCureBelow = 0.7;
// Compared with a skill's trigger_anger: a row holding this value is passed over by
// UpdateSelfAngerAI.
constexpr int kNoOwnAnger = -1;

const data::SkillLevelRecord* activeLevel(const FightRole& f) {
    return f.skillID.skillId ? f.grid().rows().level(f.skillID) : nullptr;
}

// 0 covers no skill, no level record and no row alike, so callers read it as "brings no buff".
int activeBuffId(const FightRole& f) {
    const data::SkillLevelRecord* level = activeLevel(f);
    return level && level->row ? level->row->buff_id : 0;
}

int activeTargetType(const FightRole& f) {
    const data::SkillLevelRecord* level = activeLevel(f);
    return level && level->row ? level->row->target_type : 0;
}

bool coolingDown(const FightRole& f) { return f.skillID.skillId > 0 && f.skillCD > 0; }

void debug(const FightRole& f, const char* reason) {
    logDebug("fight ai: " + f.logicInfo->name.value_or("?") + " " + reason);
}

}  // namespace

FightAI::FightAI(FightRoleManager& grid, FightRoundManager& rounds, std::function<FightAiSettings()> settings)
    : grid_(&grid), rounds_(&rounds), settings_(std::move(settings)) {}

void FightAI::Start() {
    // Clears both sides' queues, so no fighter pointer or hero id from before the start is used.
    for (auto& list : roleList_) list = {};
    for (auto& list : idList_) list = {};
}

// Side true is handled on every call, side false only under autoFight or skip. A side with a
// strategy follows it instead of the built-in priorities, while own-anger skills run either way.
void FightAI::Update(double dt) {
    const FightAiSettings s = settings_ ? settings_() : FightAiSettings{};
    const CustomSkillInfo* def = s.strategies && s.strategies->defInfo ? &*s.strategies->defInfo : nullptr;
    const CustomSkillInfo* atk = s.strategies && s.strategies->atkInfo ? &*s.strategies->atkInfo : nullptr;
    if (def)
        UpdateByRoleAI(true, *def);
    else
        UpdateAI(true);
    UpdateSelfAngerAI(true);
    if (s.autoFight || s.skip) {
        UpdateSelfAngerAI(false);
        if (atk)
            UpdateByRoleAI(false, *atk);
        else
            UpdateAI(false);
    }
    // Cooldowns are counted after the choices, so one that runs out in this call first frees its
    // skill in the next.
    UpdateEnemySkillCD(dt);
    if (s.skip) updateSelfSkillCD(dt);
}

void FightAI::countDown(bool side, double dt) {
    for (FightRole* f : grid_->GetAllLiveRole(side)) {
        // Clamped at zero: 0.3 left with a dt of 0.5 becomes 0, not -0.2.
        if (f->skillCD > 0) f->skillCD = std::max(0.0, f->skillCD - dt);
        if (f->angerSkillCD > 0) f->angerSkillCD = std::max(0.0, f->angerSkillCD - dt);
    }
}

bool FightAI::angerSuffices(bool side, const FightRole& fighter) const {
    // This is the pool shared by the side, unlike role_anger in UpdateSelfAngerAI; having exactly
    // the cost is enough.
    return grid_->anger(side) >= fighter.GetSkillAnger();
}

// The built-in priorities.

int FightAI::getPriorityFangyu(const FightRole& fighter) {
    // Lower numbers go first. Without a good-buff skill the rank follows the parity of
    // manualActionNum: at 0 or 2 the fighter ranks 2, ahead of control, and at 1 it ranks 6,
    // behind attack.
    return fighter.GetActiveSkillType() == kGoodBuffSkill || fighter.manualActionNum % 2 == 0 ? 2 : 6;
}

int FightAI::getPrioritySpecial(const FightRole& fighter) {
    switch (fighter.profession) {
        case kCure: {
            // A curer with no skill or no skill row still ranks 1; one whose row exists but does
            // not heal drops to 4, between control and attack.
            const bool healer = fighter.GetActiveSkillType() == kHealingSkill ||
                                !(fighter.skillID.skillId && fighter.grid().rows().skill(fighter.skillID.skillId));
            return healer ? 1 : 4;
        }
        case kDefence:
            return getPriorityFangyu(fighter);
        case kControl:
            return 3;
        case kAttack:
        default:
            return 5;
    }
}

bool FightAI::cmpRoleListFunc(const FightRole& a, int priorityA, const FightRole& b, int priorityB) {
    return priorityA < priorityB || (priorityA == priorityB && a.GetAttrNum(kAgility) > b.GetAttrNum(kAgility));
}

void FightAI::addToRoleList(bool side) {
    QKArray<FightRole*> list = grid_->GetAllLiveRole(side);
    std::map<const FightRole*, int> priority;
    // Ranks are computed once before sorting, and the order then stands until the queue runs
    // empty, even if a fighter's rank changes meanwhile.
    for (FightRole* f : list) priority[f] = getPrioritySpecial(*f);
    list.sort(
        [&](FightRole* const& a, FightRole* const& b) { return cmpRoleListFunc(*a, priority[a], *b, priority[b]); });
    roleList(side) = std::move(list);
}

void FightAI::addToRoleListByRoleAi(bool side, const std::vector<int>& ids) {
    for (int id : ids) idList(side).pushBack(id);
}

// Here percent runs from 0 to 100 and the limit itself counts, whereas ReleaseCureSkill compares a
// fraction and needs a value strictly below it.
bool FightAI::checkRoleHpPercent(bool side, double percent) const {
    for (FightRole* f : grid_->GetAllLiveRole(side))
        if (f->currHp / f->maxhp * 100 <= percent) return true;
    return false;
}

bool FightAI::ReleaseCureSkill(bool side) const {
    for (FightRole* f : grid_->GetAllLiveRole(side))
        if (f->currHp / f->maxhp < kCureBelow) return true;
    return false;
}

bool FightAI::NeedReleaseBadBuffSkill(const FightRole& fighter) const {
    if (fighter.profession != kControl) return true;
    const int buffId = activeBuffId(fighter);
    // Without a buff to count, nothing argues against the cast, so missing data answers true.
    if (buffId == 0 || fighter.skillID.skillId == 0) return true;
    const data::BuffLevelRecord* buff = grid_->rows().buff(buffId, fighter.skillID.level);
    if (!buff || !buff->row) return true;
    const auto [live, carrying] = grid_->getHasBuffNum(!fighter.side(), buff->row->type);
    // With 5 living opponents, 3 carriers hold the skill back (2.5 < 3) and 2 do not. Exactly
    // half, such as 2 of 4, still allows it.
    return !(live / 2.0 < carrying);
}

bool FightAI::ReleaseGoodBufSkill(const FightRole& fighter) const {
    if (fighter.skillID.skillId == 0) return false;
    if (fighter.HaveBuff(activeBuffId(fighter))) return false;
    if (activeTargetType(fighter) == kSelfTarget && fighter.isCanNotTriggerBeiDong()) return false;
    return true;
}

// Looser than ReleaseGoodBufSkill: a buff the fighter already carries does not stop a cast in the
// strategy's order, and the self-target test applies only if the skill brings a buff.
bool FightAI::_ReleaseGoodBufSkill(const FightRole& fighter) const {
    if (fighter.skillID.skillId == 0) return false;
    if (activeBuffId(fighter) != 0 && activeTargetType(fighter) == kSelfTarget && fighter.isCanNotTriggerBeiDong())
        return false;
    return true;
}

// Handles at most the front fighter per call: it is dropped, waits for anger or casts. objectAt
// counts from 1.
void FightAI::UpdateAI(bool side) {
    QKArray<FightRole*>& list = roleList(side);
    if (list.empty()) addToRoleList(side);
    if (list.empty()) return;
    FightRole* f = *list.objectAt(1);
    if (f->GetSummoned() != 0 || !f->IsAlive()) {
        list.popFront();
        return;
    }
    // This test and the control test come before the anger test, so a fighter with no reason to
    // cast cannot make the queue wait for its anger.
    if (f->GetActiveSkillType() == kHealingSkill && !ReleaseCureSkill(side)) {
        debug(*f, "no ally needs a heal");
        list.popFront();
        return;
    }
    if (f->profession == kControl && !NeedReleaseBadBuffSkill(*f)) {
        debug(*f, "its effect is on most opponents");
        list.popFront();
        return;
    }
    if (!angerSuffices(side, *f)) return;  // the whole list waits on this fighter
    // Removed before the last checks, so a fighter that is cooling down or forbidden loses its
    // turn until the queue is refilled instead of blocking those behind it.
    list.popFront();
    if (f->GetActiveSkillType() == kGoodBuffSkill && !ReleaseGoodBufSkill(*f)) return;
    if (f->HaveForbidManualSkillBuff() || coolingDown(*f)) return;
    debug(*f, "casts");
    rounds_->AddManualAction(*f);
}

// Skill strategies.

void FightAI::UpdateByRoleAI(bool side, const CustomSkillInfo& info) {
    QKArray<int>& list = idList(side);
    if (list.empty() && !info.baseOrder.empty()) addToRoleListByRoleAi(side, info.baseOrder);
    // Slots are tried in their given order and the first to return true ends the call, so the base
    // order advances only when no slot claims it.
    for (const SpecialOrderInfo& slot : info.specialOrder) {
        if (!checkUseSpecialOrder(side, slot)) continue;
        // A hero claimed by a slot gives up its place at the front of the base order, so it does
        // not come up again straight away.
        if (!list.empty() && *list.objectAt(1) == slot.roleId) list.popFront();
        return;
    }
    if (!list.empty()) UpdateRoleAI(side);
}

// True means the slot claims this call, whether the hero casts or is still short of anger; false
// lets the next slot try.
bool FightAI::checkUseSpecialOrder(bool side, const SpecialOrderInfo& slot) {
    FightRole* hero = grid_->GetRoleById(side, slot.roleId);
    if (!hero || !hero->IsAlive()) return false;
    if (coolingDown(*hero) || hero->HaveForbidManualSkillBuff() || hero->skillID.skillId == 0) return false;
    const int buffId = activeBuffId(*hero);
    if (buffId != 0 && activeTargetType(*hero) == kSelfTarget && hero->isCanNotTriggerBeiDong()) return false;
    // With the box ticked, a good buff already on any living ally makes the slot pass.
    if (slot.isCheckBox.value_or(false) && buffId != 0) {
        const data::BuffRow* row = grid_->rows().buffRow(buffId);
        if (row && row->good_buff == 1) {
            for (FightRole* f : grid_->GetAllLiveRole(side))
                if (f->HaveBuff(buffId)) return false;
        }
    }
    // Type 1 looks at the opponents' health, type 3 at the own side's; other types add no health
    // condition. With percentNum 30, one fighter at or below 30 percent is enough.
    if (slot.specialOrderType == 1 && !checkRoleHpPercent(!side, slot.percentNum)) return false;
    if (slot.specialOrderType == 3 && !checkRoleHpPercent(side, slot.percentNum)) return false;
    if (!angerSuffices(side, *hero)) return true;  // the slot holds the tick until the anger suffices
    debug(*hero, "casts by its condition");
    rounds_->AddManualAction(*hero);
    return true;
}

void FightAI::UpdateRoleAI(bool side) {
    QKArray<int>& list = idList(side);
    // The list must not be empty here; UpdateByRoleAI checks that before calling. An id of 0 finds
    // no hero and is simply dropped.
    const int id = *list.objectAt(1);
    FightRole* f = id != 0 ? grid_->GetRoleById(side, id) : nullptr;
    if (!f || !f->IsAlive()) {
        list.popFront();
        return;
    }
    // Returns without removing the id, so the order waits on this hero until the side can pay.
    if (!angerSuffices(side, *f)) return;
    list.popFront();
    if (f->HaveForbidManualSkillBuff() || coolingDown(*f)) return;
    if (!_ReleaseGoodBufSkill(*f)) return;
    debug(*f, "casts in order");
    rounds_->AddManualAction(*f);
}

// Own-anger skills.

void FightAI::UpdateSelfAngerAI(bool side) {
    // No queue here: several fighters may cast in the same call, each judged by its own
    // role_anger.
    for (FightRole* f : grid_->GetAllLiveRole(side, false, true)) {
        if (f->angerSkillCD > 0) continue;
        const auto red = f->getUseSelfAngerSkill();
        if (!red || !red->first) continue;
        const double cost = red->first->trigger_anger;
        // The kNoOwnAnger test must stay: a role_anger of 0 is not below -1, so the cost
        // comparison alone would let such a skill through.
        if (cost == kNoOwnAnger || f->role_anger < cost || f->HaveForbidManualSkillBuff()) continue;
        debug(*f, "casts its own-anger skill");
        rounds_->AddAngerManualAction(*f);
    }
}

}  // namespace nf::fight
