/*
 * Translates fights between the wire messages and the records the fight code works with, in both
 * directions. Optional fields get a default on the way in, except those the record itself keeps
 * optional, which pass through unset. Received fighters and action entries are taken one at a
 * time, so a bad slot costs its own entry and not the whole message; only a bad attacker slot
 * voids an action. On the way out, toTupleRecord serves both the end request and the report
 * chunks, and values such as hurt and hit points narrow to float. The functions share no state.
 */
#include "game/fight/FightMessages.h"

#include <bitset>
#include <string>

#include "framework/core/Log.h"

namespace nf::fight {

namespace {

// The grid has slots 0 to 19. toBeginInfo and toAction run this on a received slot before it
// indexes anything or is mirrored.
bool slotOk(int slot) { return slot >= 0 && slot < 20; }

// An absent skill gives a default-built reference; a present one with a field left out gets 0 for
// that field.
FightSkillRef toSkill(const std::optional<c2s::FightSkillRecord>& m) {
    if (!m) return {};
    return {m->skillId.value_or(0), m->level.value_or(0)};
}

// A left-out type or level becomes 1 and the other plain numbers become 0, the slot included: a
// record without posindex stands on slot 0 and competes for it in toBeginInfo.
std::shared_ptr<FightRoleInfo> toRoleInfo(const s2c::FightRoleRecord& m) {
    auto info = std::make_shared<FightRoleInfo>();
    info->posindex = m.posindex.value_or(0);
    info->typeid_ = m.typeid_.value_or(1);
    info->roleId = m.roleId.value_or(0);
    info->level = m.level.value_or(1);
    info->maxhp = m.maxhp.value_or(0);
    // Anger stays unset when the message has none, so toRoleRecord can leave it out again.
    if (m.anger) info->anger = *m.anger;
    // An attribute without an id is skipped, and a repeated id keeps its last value: id 5 with 100
    // and then with 120 ends as 120.
    for (const auto& a : m.attr.value_or(std::vector<s2c::FightAttrRecord>{}))
        if (a.id) info->attr[*a.id] = a.value.value_or(0);
    info->immune = m.immune;
    info->effectActive = m.effectActive;
    info->effectPassive = m.effectPassive;
    info->spellId = toSkill(m.spellId);
    for (const auto& p : m.passiveskill.value_or(std::vector<c2s::FightSkillRecord>{}))
        info->passiveskill.push_back({p.skillId.value_or(0), p.level.value_or(0)});
    info->name = m.name;
    info->skill1 = m.skill1;
    info->skill2 = m.skill2;
    return info;
}

// One body serves both result messages, which need nothing in common but their field names. Absent
// lists come out empty, while teamexp and championsInfo are filled only when they were sent.
template <class M>
FightResultInfo resultOf(const M& m) {
    FightResultInfo r;
    r.result = m.result.value_or(0);
    r.rank = m.rank;
    r.climblev = m.climblev;
    // The braces fill the struct by position, so the members of FightExpInfo and these arguments
    // must keep the same order.
    const auto exp = [](const s2c::FightExpRecord& e) {
        return FightExpInfo{e.typeid_.value_or(0), e.oldLev.value_or(0),  e.currLev.value_or(0),
                            e.oldExp.value_or(0),  e.currExp.value_or(0), e.addExp.value_or(0)};
    };
    if (m.teamexp) r.teamexp = exp(*m.teamexp);
    for (const auto& e : m.explist.value_or(std::vector<s2c::FightExpRecord>{})) r.explist.push_back(exp(e));
    const auto drop = [](const s2c::FightDropRecord& d) {
        return FightDropInfo{d.type.value_or(0), d.itemid.value_or(0), d.num.value_or(0)};
    };
    for (const auto& d : m.reslist.value_or(std::vector<s2c::FightDropRecord>{})) r.reslist.push_back(drop(d));
    for (const auto& d : m.itemlist.value_or(std::vector<s2c::FightDropRecord>{})) r.itemlist.push_back(drop(d));
    if (m.championsInfo)
        r.championsInfo =
            FightChampionsInfo{m.championsInfo->atkWinStreak.value_or(0), m.championsInfo->score.value_or(0)};
    return r;
}

}  // namespace

template <class M>
FightBeginInfo toBeginInfo(const M& m) {
    FightBeginInfo info;
    info.fighttype = m.fighttype.value_or(1);
    // One fighter a slot: a second one sent for a slot already taken is left out, the first keeps it.
    std::bitset<20> taken;
    for (const auto& r : m.rolelist.value_or(std::vector<s2c::FightRoleRecord>{})) {
        auto role = toRoleInfo(r);
        // The range check has to come first: bitset::test throws for a position of 20 or more, and
        // a negative slot turned into size_t lies far beyond that.
        if (!slotOk(role->posindex)) {
            logError("fight description: fighter on slot " + std::to_string(role->posindex) + " left out");
            continue;
        }
        if (taken.test(std::size_t(role->posindex))) {
            logError("fight description: a second fighter on slot " + std::to_string(role->posindex) + " left out");
            continue;
        }
        // The bit is set only for an accepted fighter. With slots 3, 25, 3 in the list, the first
        // 3 enters, 25 fails the range check and the second 3 finds its bit taken.
        taken.set(std::size_t(role->posindex));
        info.rolelist.push_back(std::move(role));
    }
    info.angerSelf = m.angerSelf.value_or(0);
    info.angerEnemy = m.angerEnemy.value_or(0);
    info.index = m.index;
    info.total = m.total;
    info.myBattlearrayId = m.myBattlearrayId;
    info.enemyBattlearrayId = m.enemyBattlearrayId;
    info.suppress = m.suppress;
    return info;
}

// The template body lives in this source file, so other sources can link only against the message
// types instantiated here. A further message type needs its own line.
template FightBeginInfo toBeginInfo(const s2c::FIGHT_BEGIN&);
template FightBeginInfo toBeginInfo(const s2c::FightBeginRecord&);
template FightBeginInfo toBeginInfo(const s2c::BATTLE_START&);

FightResultInfo toResultInfo(const s2c::FIGHT_RESULT& m) { return resultOf(m); }
FightResultInfo toResultInfo(const s2c::TONG_REN_FIGHT_RESULT& m) { return resultOf(m); }

// Slots are checked as the server numbers them and mirrored afterwards, so the log lines name the
// slot that was sent. The result is null when the attacker's slot is missing or outside the grid,
// and a caller has to be ready for that.
FightActionPtr toAction(const s2c::FightActionReceived& m, bool mirrored) {
    const auto at = [mirrored](int slot) { return mirrored ? mirrorPosition(slot) : slot; };
    auto a = std::make_shared<FightActionRecord>();
    a->bManualAction = m.bManualAction.value_or(false);
    a->bAngerManualAction = m.bAngerManualAction.value_or(false);
    a->bBackAttack = m.bBackAttack;
    a->roundIndex = m.roundIndex.value_or(0);
    a->triggerType = m.triggerType.value_or(0);
    a->unExecute = true;
    // A missing position becomes -1, which slotOk refuses, so it is dropped like a wrong one and
    // not taken for slot 0.
    const int attacker = m.attackerpos.value_or(-1);
    if (!slotOk(attacker)) {
        logError("replayed action: attacker slot " + std::to_string(attacker) + " left out");
        return nullptr;
    }
    a->attackerpos = at(attacker);
    a->skillid = {m.skillid.value_or(0), m.skillLevel.value_or(0)};
    std::vector<FightTargetResult> targets;
    // A bad target costs only its own entry. The action still comes back, with an empty target
    // list if none is left.
    for (const auto& t : m.targetlist.value_or(std::vector<c2s::FightTargetTuple>{})) {
        FightTargetResult r;
        r.targetpos = t.targetpos.value_or(-1);
        if (!slotOk(r.targetpos)) {
            logError("replayed action: target slot " + std::to_string(r.targetpos) + " left out");
            continue;
        }
        r.targetpos = at(r.targetpos);
        r.effect = t.effect.value_or(0);
        r.hurt = t.hurt.value_or(0);
        r.triggerBufferID = t.triggerBufferID.value_or(0);
        r.triggerBufferLevel = t.triggerBufferLevel.value_or(0);
        r.passiveEffect = t.passiveEffect.value_or(0);
        r.passiveEffectValue = t.passiveEffectValue.value_or(0);
        r.activeEffect = t.activeEffect.value_or(0);
        r.activeEffectValue = t.activeEffectValue.value_or(0);
        // A guardian's result names the guarded fighter's slot.
        if (r.effect == 9 && mirrored && slotOk(r.activeEffect)) r.activeEffect = mirrorPosition(r.activeEffect);
        // So does the saving passive's value: the rescuer's slot.
        if (r.passiveEffect == 37 && mirrored && slotOk(int(r.passiveEffectValue)))
            r.passiveEffectValue = mirrorPosition(int(r.passiveEffectValue));
        targets.push_back(r);
    }
    a->targetlist = std::move(targets);
    for (const auto& s : m.stateList.value_or(std::vector<c2s::FightBuffTuple>{})) {
        const int from = s.frompos.value_or(-1), to = s.targetpos.value_or(-1);
        // A buff entry needs both slots. One that fails is skipped without a log line, unlike a
        // target.
        if (!slotOk(from) || !slotOk(to)) continue;
        a->buffList.push_back({at(from), at(to), s.stateId.value_or(0), s.skillId.value_or(0), s.skillLevel.value_or(0),
                               s.bufferId.value_or(0), s.bufferLevel.value_or(0)});
    }
    return a;
}

// The copy keeps targetlist and buffList but starts with backTarget and _targetlist cleared, as
// the replay manager's ExecuteAction also does before it plays a record.
FightActionPtr copyAction(const FightActionRecord& a) {
    auto copy = std::make_shared<FightActionRecord>(a);
    copy->backTarget = nullptr;
    copy->_targetlist.reset();
    return copy;
}

// Works on a copy, so the argument keeps its slots. The attacker, target and buff slots are
// mirrored without a range check and must already be on the grid.
FightActionPtr mirroredAction(const FightActionRecord& a) {
    FightActionPtr m = copyAction(a);
    m->attackerpos = mirrorPosition(m->attackerpos);
    if (m->targetlist) {
        for (FightTargetResult& r : *m->targetlist) {
            r.targetpos = mirrorPosition(r.targetpos);
            // These two fields hold a slot only under effect 9 and passive effect 37. Under other
            // codes they pass unchanged: an activeEffect of 7 with effect 1 stays 7.
            if (r.effect == 9 && slotOk(r.activeEffect)) r.activeEffect = mirrorPosition(r.activeEffect);
            if (r.passiveEffect == 37 && slotOk(int(r.passiveEffectValue)))
                r.passiveEffectValue = mirrorPosition(int(r.passiveEffectValue));
        }
    }
    for (FightBuffEntry& b : m->buffList) {
        b.frompos = mirrorPosition(b.frompos);
        b.targetpos = mirrorPosition(b.targetpos);
    }
    return m;
}

// A record without a strategy type counts as type 1, and one without isUse as not in use. The
// special orders keep their sequence.
CustomSkillInfo toCustomSkill(const c2s::CustomSkillRecord& m) {
    CustomSkillInfo info;
    info.strategyType = m.strategyType.value_or(1);
    info.isUse = m.isUse.value_or(false);
    info.baseOrder = m.baseOrder.value_or(std::vector<std::int32_t>{});
    for (const auto& s : m.specialOrder.value_or(std::vector<c2s::SpecialOrderRecord>{}))
        info.specialOrder.push_back(
            {s.roleId.value_or(0), s.isCheckBox, s.specialOrderType.value_or(0), s.percentNum.value_or(0)});
    return info;
}

c2s::FightActionTupleRecord toTupleRecord(const FightActionTuple& t) {
    c2s::FightActionTupleRecord r;
    r.bManualAction = t.bManualAction;
    r.roundIndex = t.roundIndex;
    r.attackerpos = t.attackerpos;
    r.skillId = t.skillId;
    r.skillLevel = t.skillLevel;
    r.bBackAttack = t.bBackAttack;
    std::vector<c2s::FightTargetTuple> targets;
    // The braces fill the message struct by position. A float holds whole numbers exactly up to
    // 16777216, so a hurt of 16777217 would go out as 16777216.
    for (const FightTargetTuple& x : t.targets)
        targets.push_back({x.targetpos, x.effect, float(x.hurt), x.triggerBufferID, x.triggerBufferLevel,
                           x.passiveEffect, float(x.passiveEffectValue), x.activeEffect, float(x.activeEffectValue)});
    r.targets = std::move(targets);
    std::vector<c2s::FightBuffTuple> buffs;
    for (const FightBuffEntry& b : t.buffs)
        buffs.push_back({b.frompos, b.targetpos, b.stateId, b.skillId, b.skillLevel, b.bufferId, b.bufferLevel});
    r.buffs = std::move(buffs);
    r.triggerType = t.triggerType;
    return r;
}

std::vector<c2s::FightActionTupleRecord> toTupleRecords(const std::vector<FightActionTuple>& list) {
    std::vector<c2s::FightActionTupleRecord> out;
    out.reserve(list.size());
    for (const FightActionTuple& t : list) out.push_back(toTupleRecord(t));
    return out;
}

// The slots in the final states and the damage list go out as the report has them, neither checked
// nor mirrored.
c2s::FIGHT_END_REQUEST toEndRequest(const FightEndReport& report) {
    c2s::FIGHT_END_REQUEST m;
    m.fighttype = report.fighttype;
    m.win = report.win;
    m.actions = toTupleRecords(report.actions);
    std::vector<c2s::FightFinalStateRecord> finals;
    for (const FightFinalState& f : report.finalState)
        finals.push_back({f.posindex, float(f.currHp), float(f.role_anger)});
    m.finalState = std::move(finals);
    m.selfAnger = float(report.selfAnger);
    m.enemyAnger = float(report.enemyAnger);
    std::vector<c2s::FightDamageRecord> damage;
    for (const FightDamageEntry& d : report.damage) damage.push_back({d.posindex, float(d.hurt)});
    m.damage = std::move(damage);
    return m;
}

// Shares toTupleRecords with toEndRequest, so a change to the form of an action reaches both
// messages.
c2s::FIGHT_RERORT toChunkRequest(const FightReportChunk& chunk) {
    c2s::FIGHT_RERORT m;
    m.index = chunk.index;
    m.actions = toTupleRecords(chunk.actions);
    return m;
}

// The reverse of toRoleInfo: a field added to one needs its line in the other. spellId is sent
// even when its id and level are 0, so the receiver finds the field present.
s2c::FightRoleRecord toRoleRecord(const FightRoleInfo& info) {
    s2c::FightRoleRecord r;
    r.posindex = info.posindex;
    r.typeid_ = info.typeid_;
    r.roleId = info.roleId;
    r.level = info.level;
    r.maxhp = float(info.maxhp);
    // Writing 0 for an unset anger would turn "not known" into a known value when toRoleInfo reads
    // it.
    if (info.anger) r.anger = float(*info.anger);
    std::vector<s2c::FightAttrRecord> attr;
    for (const auto& [id, value] : info.attr) attr.push_back({id, float(value)});
    r.attr = std::move(attr);
    r.immune = info.immune;
    r.effectActive = info.effectActive;
    r.effectPassive = info.effectPassive;
    r.spellId = c2s::FightSkillRecord{info.spellId.skillId, info.spellId.level};
    std::vector<c2s::FightSkillRecord> passives;
    for (const FightSkillRef& p : info.passiveskill) passives.push_back({p.skillId, p.level});
    r.passiveskill = std::move(passives);
    r.name = info.name;
    r.skill1 = info.skill1;
    r.skill2 = info.skill2;
    return r;
}

}  // namespace nf::fight
