// The guard, who takes over part of the damage of the weakest damaged fighter of its side, and the spreading of
// partner buffs from the holders of source buffs, with the records of buffs given outside any action.
#include <cmath>
#include <stdexcept>
#include <string>

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"
#include "game/data/FightEnums.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"

namespace nf::fight {

namespace {

// The search for a guard and the calculation of its share both look the guard's skill up under
// this trigger type, so the two change together.
constexpr int kGuardTrigger = 18;

// Hits that keep their whole damage: splash records (active effect 30) and blows the target has
// already answered with passive effect 25 or 37, which are granted because the full blow was
// lethal or an execution.
bool isGuardExcluded(const FightTargetResult& r) {
    return FightRoundManager::IsActiveEffectBeheaded(r.activeEffect) || r.activeEffect == 30 || r.passiveEffect == 25 ||
           r.passiveEffect == 37;
}

}  // namespace

// Compares by address through the slot in the result and ignores the result's effect, so a fighter
// that was healed or blocked the blow counts as a target too.
bool FightRoundManager::isYuanHuRoleInTarget(const FightRole& fighter, const TargetList& results) const {
    for (const FightTargetResult& r : results)
        if (grid_->GetRoleByGirdIndex(r.targetpos) == &fighter) return true;
    return false;
}

// Returns the first suitable fighter in the order of GetAllLiveRole; candidates are not compared
// with each other. The caller gets null in a replay or when the attacker holds buff 10.
FightRole* FightRoundManager::IsHaveYuanHuBuffRole(FightRole& attacker, const TargetList& results) {
    if (grid_->isReplayFight || attacker.hasBuffType(10)) return nullptr;
    for (FightRole* guard : grid_->GetAllLiveRole(!attacker.side())) {
        if (!guard->IsCanYuaHuBuff()) continue;
        // A holder of buff 61 that is itself hit still rolls its guard skill below.
        if (guard->hasBuffType(61) && !isYuanHuRoleInTarget(*guard, results)) return guard;
        // Tested after buff 61, so this state stops a guard by skill but not a guard by buff.
        if (guard->isCanNotTriggerBeiDong()) continue;
        const data::SkillLevelRecord* row = guard->GetTriggerBySkillHurtType(guard->skillID, kGuardTrigger, true);
        // A fighter without the skill is merely passed over. With special_num 2, a count of 1 goes
        // on to the target test below, while a count of 2 stops the whole search.
        if (!row) continue;
        // A guard whose uses are spent ends the search: nobody guards this action.
        if (row->row && guard->getTriggerSkillCountBySkill(guard->skillID.skillId) >= row->row->special_num)
            return nullptr;
        if (!isYuanHuRoleInTarget(*guard, results)) return guard;
    }
    return nullptr;
}

// Shares at most one hit, that of the live target with the lowest HP, and returns the changed copy
// with the guard's own record at the end.
TargetList FightRoundManager::CaculateTargetYuanHu(FightRole& guard, TargetList results) {
    FightTargetResult* protectedResult = nullptr;
    FightRole* protectedRole = nullptr;
    for (FightTargetResult& r : results) {
        // Damage is negative here, so a hurt of 0 or more leaves nothing to take over.
        if ((r.effect != 1 && r.effect != 2) || isGuardExcluded(r) || r.hurt >= 0) continue;
        FightRole* f = grid_->GetRoleByGirdIndex(r.targetpos);
        if (!f || !f->IsLive()) continue;
        // The HP compared does not yet have this blow taken off, and the strict comparison lets
        // the earlier result win a tie.
        if (!protectedRole || f->currHp < protectedRole->currHp) {
            // Points into the results vector, so nothing may be added to it until the last use of
            // this pointer; the guard's record is therefore pushed at the very end.
            protectedResult = &r;
            protectedRole = f;
        }
    }
    if (!protectedResult) return results;
    const FightBuff* buff = guard.GetBuffByType(61);
    // Counted in ten-thousandths: 3000 is 30 percent. The buff's value is already in that unit,
    // while the skill's effect_value is a percentage and is multiplied by 100.
    double share = 0;
    if (buff) {
        share = data::toNumber(buff->config->value).value_or(0);
    } else if (const data::SkillLevelRecord* row =
                   guard.GetTriggerBySkillHurtType(guard.skillID, kGuardTrigger, false)) {
        if (row->row) {
            if (const data::SkillLevelRecord* level =
                    rows().levels().getInfoBySkillAndLevel(row->row->triggerSkill, row->level))
                share = level->effect_value * 100;
        }
    }
    // Also covers a buff value that is not a number and a skill without its rows, both of which
    // leave the share at 0.
    if (share <= 0) return results;
    const double h = protectedResult->hurt;
    // Floor rounds negative damage away from zero. A hurt of -1001 with a share of 3000 leaves
    // -701 on the target and puts -301 on a guard by buff, one point more than the blow.
    protectedResult->hurt = std::floor(h * (10000 - share) / 10000);
    FightTargetResult own;
    own.targetpos = guard.pos();
    own.effect = 9;
    own.hurt = 0;
    // In a record with effect 9 this field holds the slot of the protected fighter, not an effect
    // code.
    own.activeEffect = protectedResult->targetpos;
    // A guard by buff takes the share as damage. A guard by skill keeps a hurt of 0 and is marked
    // with 68 instead, so the share is simply taken off the blow.
    if (buff)
        own.hurt = std::floor(h * share / 10000);
    else
        own.activeEffectValue = 68;
    FightTriggerResult t;
    if (guard.TriggerPassiveEffect(7, &t)) {
        own.passiveEffect = 7;
        // The cap at 100 keeps a large reduction from turning the damage into a heal: -300 with a
        // value of 20 becomes -240.
        own.hurt = std::floor(own.hurt * (100 - std::min(100.0, t.value)) / 100);
    }
    if (data::isBackBloodEffect(protectedResult->passiveEffect)) {
        const int effect = protectedResult->passiveEffect;
        // The heal was worked out from the full blow, so it is wiped and this one effect is run
        // again on the lowered damage. If it does not fire this time, the result stays without it.
        protectedResult->passiveEffect = 0;
        protectedResult->passiveEffectValue = 0;
        FightHitContext hit;
        CaculateTarget_PassiveEffect(guard, *protectedRole, *protectedResult, {effect}, nullptr, nullptr, hit, false);
    }
    own.hurt = CaculateSelfTargetHurtEnd(guard, own.hurt).first;
    results.push_back(own);
    return results;
}

// True means that a guard was found; the results can still be unchanged, for instance when no hit
// qualifies for sharing.
bool FightRoundManager::applyGuard(FightRole& actor, TargetList& results) {
    FightRole* guard = IsHaveYuanHuBuffRole(actor, results);
    if (!guard) return false;
    results = CaculateTargetYuanHu(*guard, std::move(results));
    return true;
}

void FightRoundManager::hasOrGiveBuff(int heldBuffId, const data::BuffRow* given, FightRole& holder, bool ownSide) {
    if (!given) return;
    // S follows ownSide, while own is the holder's side in either case. With ownSide false, code 5
    // draws from the opposing side and code 8 from the holder's.
    const bool S = ownSide ? holder.side() : !holder.side();
    const bool own = holder.side();
    // One live holder of the type on side S is enough to stop the spreading, so several source
    // holders do not stack the same partner buff.
    for (FightRole* f : grid_->GetAllLiveRole(S))
        if (f->hasBuffType(given->type)) return;
    auto& g = *grid_;
    // Params that are not a number become 0, which has no case and ends in the exception below.
    const int code = int(data::toNumber(given->params).value_or(0));
    std::optional<RoleList> targets;
    switch (code) {
        case 1:
            targets = g.GetSingleTarget(holder);
            break;
        case 2:
            targets = g.GetScreenTarget(S);
            break;
        case 3:
            targets = g.GetRowTarget(holder);
            break;
        case 4:
            targets = g.GetColumnTarget(holder);
            break;
        case 5:
            targets = g.GetRandomTarget(S, 1);
            break;
        case 6:
            targets = g.GetTargetByAttr(1, S, false, 1);
            break;
        case 7:
            targets = g.GetTargetByAttr(3, S, false, 1);
            break;
        case 8:
            targets = g.GetRandomTarget(own, 1);
            break;
        case 9:
            targets = g.GetTargetByAttr(1, own, false, 1);
            break;
        case 10:
            targets = g.GetScreenTarget(own);
            break;
        case 11:
            targets = RoleList{&holder};
            break;
        case 12:
            targets = g.GetTargetByAttr(3, S, true, 1);
            break;
        case 13:
            targets = g.GetTargetByAttr(4, S, true, 1);
            break;
        case 14:
            targets = g.GetTargetByAttr(4, S, false, 1);
            break;
        case 15:
            targets = g.GetTargetByAttr(2, S, true, 1);
            break;
        case 16:
            targets = g.GetTargetByAttr(2, S, false, 1);
            break;
        case 17:
            targets = g.GetTargetByAttr(2, own, true, 1);
            break;
        case 18:
            targets = g.GetTargetByAttr(2, own, false, 1);
            break;
        case 19:
            targets = g.GetTargetByAttr(4, own, true, 1);
            break;
        case 20:
            targets = g.GetTargetByAttr(4, own, false, 1);
            break;
        case 21:
            targets = g.GetRowTarget(holder, false);
            break;
        case 22:
            targets = g.GetSelfColumnTarget(holder);
            break;
        case 23:
            targets = g.GetTargetByAttr(5, S, true, 1);
            break;
        case 24:
            targets = g.GetTargetByAttr(5, S, false, 1);
            break;
        case 25:
            targets = g.GetAwardTenTarget(holder);
            break;
        case 26: {
            // As for a skill that is not an own-anger skill.
            static const data::SkillRow plainSkill{};
            std::vector<FightActionPtr> queued(actionList.begin(), actionList.end());
            targets = g.GetRandomTargetDouble(*holder.logicInfo, own, 2, &plainSkill, queued);
            break;
        }
        case 27:
            targets = g.getRoleSummonedByRole(holder, own);
            break;
        case 28:
            targets = g.GetTargetByAttr(1, own, false, 2, &holder);
            break;
        case 30:
            targets = g.getEnemyMaxHpList(holder);
            break;
        default: {
            const std::string what = std::to_string(given->id) + "  targetType error";
            logError(what);
            throw std::runtime_error(what);
        }
    }
    if (!targets) return;
    for (FightRole* t : *targets) {
        // The record is written only when AddBuff succeeds, so a refused buff leaves no trace
        // under heldBuffId.
        if (t->IsLive() && t->AddBuff(&holder, given->id, 1, 0)) AddPermanentBuf(holder, *t, {}, given->id, heldBuffId);
    }
}

}  // namespace nf::fight
