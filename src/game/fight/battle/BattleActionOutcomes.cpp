// What a battle action does to its fighters beyond the hits, all of it from the record: the targets' passive
// reactions, the actor's active effects and the deep-damage names, the answer to a state of type 99, the immediate
// revival, and the states the action and its targets gain, lose and tick.
#include <map>

#include "game/data/FightEnums.h"
#include "game/data/SkillBufferTable.h"
#include "game/fight/FightCommon.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleAction.h"
#include "game/fight/battle/BattleRoleDisplay.h"
#include "game/fight/battle/BattleRoleManager.h"
#include "game/fight/battle/BattleScene.h"

namespace nf::fight {

namespace {

// Yields only the front record, so further effects in the list are not played. An absent list and
// an empty one both give null. The pointer reaches into the caller's entry and must not outlive
// it.
const s2c::BattleEffectRecord* firstOf(const std::optional<std::vector<s2c::BattleEffectRecord>>& list) {
    return list && !list->empty() ? &list->front() : nullptr;
}

}  // namespace

// Plays a target's reaction, in which v changes its meaning with the type: an anger amount, the
// number handed to ShowFightText or ReLive, or a slot. A missing value counts as 0, and a type
// without a case shows nothing.
void BattleAction::ShowPassiveEffect(const s2c::BattleRoundTarget& entry) {
    BattleRoleDisplay* f = at(entry.position);
    const s2c::BattleEffectRecord* e = firstOf(entry.passiveEffect);
    if (!f || !e) return;
    const double v = e->value.value_or(0);
    switch (e->type.value_or(0)) {
        case 3:
            roles_.AddAnger(f->side(), v);
            break;
        case 5:
            // Both the number and the name go to the actor, not to the target f whose reaction
            // this is.
            attackerRole->ShowFightText("", v);
            attackerRole->ShowEffectName("fantan");
            break;
        case 7:
            f->ShowEffectName("huajie");
            break;
        case 9:
            f->ReLive(v);
            break;
        case 12:
            f->ShowEffectName("mianyi");
            break;
        case 25:
            f->AddBodyEffect("biqi_up", false, false);
            f->AddBodyEffect("biqi_buttom", false, true);
            break;
        case 37:
            // Type 37 is type 100 with CleanBuff run first, so the fallthrough has to stay.
            f->CleanBuff(*f);
            [[fallthrough]];
        case 100:
            f->AddBodyEffect("miansi_2", false, false);
            // For these two types v names a second fighter: 12 picks slot 12, while 12.5 or 20
            // picks none and only f gets its effect.
            if (BattleRoleDisplay* saver = at(slotOf(v))) saver->AddBodyEffect("miansi_1", false, false);
            break;
        case 39:
        case 50:
        case 72:
            if (f->IsLive()) f->ShowFightText("", v);
            break;
        default:
            break;
    }
}

// Plays the actor's effect on one target. Depending on the type, the result lands on the target f,
// on the actor or on both, so check which of the two a case addresses before changing it.
void BattleAction::ShowActiveEffect(const s2c::BattleRoundTarget& entry) {
    BattleRoleDisplay* f = at(entry.position);
    const s2c::BattleEffectRecord* e = firstOf(entry.activeEffect);
    if (!f || !e) return;
    const double v = e->value.value_or(0);
    switch (e->type.value_or(0)) {
        case 1:
            // Anger moves between the sides: with v = 50 the target's side gets -50 and the
            // actor's side +50. Type 2 does only the taking and type 3 only the giving.
            roles_.AddAnger(f->side(), -v);
            roles_.AddAnger(attackerRole->side(), v);
            attackerRole->ShowEffectName("xinu");
            break;
        case 2:
            roles_.AddAnger(f->side(), -v);
            f->ShowEffectName("jiannu");
            break;
        case 3:
            roles_.AddAnger(attackerRole->side(), v);
            attackerRole->ShowEffectName("jianu");
            break;
        case 4:
        case 32:
        case 33:
        case 58:
            attackerRole->ShowFightText("", v);
            attackerRole->ShowEffectName("xixue");
            break;
        case 11:
            f->ShowEffectName("zhisi");
            break;
        case 14:
            f->ShowEffectName("zhongji");
            break;
        case 21:
            attackerRole->ShowFightText("", v);
            break;
        case 26:
            attackerRole->ShowFightText("", v);
            f->RemoveZhanShaBuff();
            f->ShowEffectName("zhimingyiji");
            break;
        case 67:
            f->ShowEffectName("jianu_1");
            break;
        case 73:
            f->ShowEffectName("zhimingyiji");
            break;
        default:
            break;
    }
    // This name does not depend on the effect type above, but the early return means it shows only
    // for an entry that also has an active effect and a fighter at its position.
    if (entry.deepHurt)
        if (const auto image = data::deepHurtImage(entry.deepHurt->type.value_or(0))) f->showNameImage(*image);
}

// The state is looked up on the fighter passed in, yet the name appears over the actor.
void BattleAction::ShowBuffPassiveEffect(BattleRoleDisplay& fighter) {
    if (fighter.GetBuffByType(BattleBuffType::PassiveName)) attackerRole->ShowEffectName("jiannu_1");
}

// Revives every target marked kRevive and then ends the action, even when no target qualified. For
// each one, ReLive comes before the effects and the gained and lost states, so those apply to a
// fighter already brought back.
void BattleAction::showFuhuoEffect() {
    for (const auto& entry : targets()) {
        if (entry.effectType.value_or(0) != kRevive) continue;
        BattleRoleDisplay* f = at(entry.position);
        if (!f) continue;
        f->fuHuoActionEnd();
        f->ReLive(entry.effectValue.value_or(0));
        ShowActiveEffect(entry);
        gainStates(entry);
        targetRemoveBuffer(entry);
    }
    endAction();
}

// Grants the actor only those new states whose table row has this gain_type, which lets one list
// be handed out at different moments; the round player asks for type 2 when the action ends. A
// state id without a row is skipped.
void BattleAction::addBuffer(int gainType) {
    if (!attackerRole) return;
    for (const auto& s : listOf(actionInfo.newState)) {
        const data::BuffRow* row = data::SkillBufferData().objectByID(s.stateId.value_or(0));
        if (row && row->gain_type == gainType)
            attackerRole->AddBuff(s.stateId.value_or(0), s.stateLevel.value_or(0), 0);
    }
}

// Only an explicit repeatNum of 0 means the state is used up; a missing one reads as -1 and keeps
// it. Each record carries its own position, so the loser need not be the actor.
void BattleAction::removeBuffer() {
    for (const auto& lost : listOf(actionInfo.lostState))
        if (lost.repeatNum.value_or(-1) == 0)
            if (BattleRoleDisplay* f = at(lost.position)) f->RemoveBuffById(lost.stateId.value_or(0));
}

// Takes away just the expired states of the types isNeedRemoveGain accepts. The list itself is not
// changed, so removeBuffer goes over the same records again at the end of the action.
void BattleAction::removeBufferByGain() {
    for (const auto& lost : listOf(actionInfo.lostState)) {
        if (lost.repeatNum.value_or(-1) != 0) continue;
        const data::BuffRow* row = data::SkillBufferData().objectByID(lost.stateId.value_or(0));
        if (!row || !isNeedRemoveGain(row->type)) continue;
        if (BattleRoleDisplay* f = at(lost.position)) f->RemoveBuffById(lost.stateId.value_or(0));
    }
}

// The fighter comes from each lost record's position, not from entry.position, so a target's entry
// can end states on other fighters.
void BattleAction::targetRemoveBuffer(const s2c::BattleRoundTarget& entry) {
    for (const auto& lost : listOf(entry.lostState))
        if (lost.repeatNum.value_or(-1) == 0)
            if (BattleRoleDisplay* f = at(lost.position)) f->RemoveBuffById(lost.stateId.value_or(0));
}

// ShowHpChangeBuff runs for each tick, but the numbers it returns are added up per position first.
// Ticks of -30 from the action and -20 from a target at position 4 show as one -50, and -50 with
// +50 shows no number.
void BattleAction::stateCycleUpdate() {
    // The ticks of the action and of every target, one change of hit points per position.
    std::map<int, double> sums;
    const auto tick = [&](const s2c::BattleStateCycle& cycle) {
        if (BattleRoleDisplay* f = at(cycle.position)) sums[f->pos()] += f->ShowHpChangeBuff(cycle);
    };
    for (const auto& cycle : listOf(actionInfo.stateCycle)) tick(cycle);
    for (const auto& t : targets())
        for (const auto& cycle : listOf(t.stateCycle)) tick(cycle);
    for (const auto& [slot, sum] : sums)
        if (BattleRoleDisplay* f = at(slot); f && sum != 0) f->ShowFightText("", sum);
}

}  // namespace nf::fight
