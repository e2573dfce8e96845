/*
 * Plays one fight action onto the fighters: gives its buffs, changes hit points, settles anger and
 * queues the actions that follow from it. The constructor binds the record and the attacker;
 * canStart must pass first, because later steps use attackerRole and the target list without a
 * test. GetHitNumber splits each entry's amount into shares, then ShowHit applies share n,
 * choosing a handler by the entry's effect code and leaving anger and end actions to the last hit.
 * The record is shared state: handlers rewrite its entries and buffs that took are appended to it.
 */
#include "game/fight/rules/FightPlayback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "framework/core/Value.h"
#include "game/data/BaseDataManager.h"
#include "game/data/FightEnums.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/rules/FightPublic.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/fight/rules/FightSceneView.h"

namespace nf::fight {

namespace {

constexpr int kBuffTypeUndying = 56;
constexpr int kBuffTypeNoReflect = 512;
// counterBuffStep works through these types in this order, so the order also fixes the order of
// its random rolls.
constexpr int kCounterBuffTypes[] = {28, 38, 39, 65, 88, 91, 507};

bool isOneOf(int v, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), v) != list.end(); }

double C(std::string_view key) { return FightPublic::GetCacheConstant(key); }

// Text that is no number reads as 0 and a fraction is cut off, so "3.7" gives 3. As a buff id, 0
// is refused by AddBuffToTarget.
int numberOf(const std::string& text) { return int(data::toNumber(text).value_or(0)); }

// Slots count from 0. Records supply them as plain numbers, so they are tested before the grid is
// asked.
bool validSlot(int slot) { return slot >= 0 && slot < FightRoleManager::kSlots; }

}  // namespace

FightPlayback::FightPlayback(FightActionPtr record, FightPlaybackHost& host, bool instant)
    : host_(&host), instant_(instant) {
    actionInfo = std::move(record);
    // May stay null for a bad or empty slot; canStart then refuses the action.
    attackerRole = validSlot(actionInfo->attackerpos) ? roles().GetRoleByGirdIndex(actionInfo->attackerpos) : nullptr;
    // hits runs parallel to the target list: hits[i] belongs to entry i. Whoever erases an entry
    // must erase the same position here too.
    if (actionInfo->targetlist) hits.resize(actionInfo->targetlist->size());
    // Worked out now, while hit points are still those from before the action; ShowHit reads the
    // result on its last hit.
    bEnemyAllDie = IsEnemyAllDie();
    // Start buffs that the record carries (a replayed record) are put on again; a computed action reports afresh.
    for (const FightBuffEntry& entry : actionInfo->buffList) {
        const data::BuffRow* row = roles().rows().buffRow(entry.bufferId);
        FightRole* holder = validSlot(entry.targetpos) ? roles().GetRoleByGirdIndex(entry.targetpos) : nullptr;
        // Only rows with gain_type 1 are put on, and the holder counts as its own giver.
        if (row && row->gain_type == 1 && holder) AddBuffToTarget(holder, holder, entry.bufferId, entry.bufferLevel, 0);
    }
    // An emptied list keeps old entries from mixing with those the give steps append. A replay
    // keeps its list, because counterBuffStep looks there to see which counter buffs took.
    if (!isReplay()) actionInfo->buffList.clear();
}

FightPlayback::~FightPlayback() = default;

FightRoleManager& FightPlayback::roles() const { return host_->roleManager(); }
FightRoundManager& FightPlayback::rounds() const { return host_->roundManager(); }
FightSceneView* FightPlayback::view() const { return host_->sceneView(); }
bool FightPlayback::isReplay() const { return host_->isReplay(); }

// Null for an action without a skill as well as for an unknown id, so callers test the result
// before reading a column.
const data::SkillRow* FightPlayback::baseRow() const {
    return isSkillAction() ? roles().rows().skill(actionInfo->skillid.skillId) : nullptr;
}

const data::SkillLevelRecord* FightPlayback::levelRow() const {
    return isSkillAction() ? roles().rows().level(actionInfo->skillid) : nullptr;
}

// The index counts from 1. Zero, a number past the end, a bad slot and an empty slot all give
// null.
FightRole* FightPlayback::GetTargetRole(int index) const {
    const auto& list = actionInfo->targetlist;
    if (!list || index < 1 || index > int(list->size())) return nullptr;
    const int slot = (*list)[std::size_t(index - 1)].targetpos;
    return validSlot(slot) ? roles().GetRoleByGirdIndex(slot) : nullptr;
}

// Predicts whether this action kills every living fighter of side true; it is false for attackers
// of that side. Nothing is changed here.
bool FightPlayback::IsEnemyAllDie() const {
    if (!attackerRole || attackerRole->side() || !actionInfo->targetlist) return false;
    int kills = 0;
    for (const Entry& e : *actionInfo->targetlist) {
        FightRole* f = validSlot(e.targetpos) ? roles().GetRoleByGirdIndex(e.targetpos) : nullptr;
        if (!f || !f->IsLive() || !f->side() || !isOneOf(e.effect, {1, 2})) continue;
        // Hurt is negative, and whatever hasDunBuff returns is added to the hit points. With 300
        // points and hurt -500, a value of 100 leaves -100 and counts as a kill, while 250 leaves
        // 50 and does not.
        if (f->currHp + e.hurt + f->hasDunBuff() > 0) continue;
        // These passive effects and the undying buff keep a fighter out of the count even if the
        // sum says it dies.
        if (isOneOf(e.passiveEffect, {9, 25, 37}) || f->hasBuffType(kBuffTypeUndying)) continue;
        ++kills;
    }
    // Living fighters the action does not strike are in the total but not in kills, so a single
    // untouched one makes this false.
    return roles().GetAllLiveRole(true).length() <= kills;
}

// The attack.

bool FightPlayback::canStart() {
    if (!attackerRole || !attackerRole->IsLive(true)) return false;
    const auto& list = actionInfo->targetlist;
    if (!list || list->empty() || !GetTargetRole(1)) return false;
    // Buff triggers fire only after every refusal above, so an action that cannot start sets none
    // of them off.
    attackerRole->OnAttackBuffTrigger();
    const int trigger = actionInfo->triggerType.value_or(0);
    if (trigger == 5 || trigger == 6) attackerRole->OnHelpAttackBuffTrigger();
    return true;
}

// Finds entries aimed at the other side whose buff is a good one. Such a buff goes to the attacker
// before the hits, and the mark set here makes triggerBuffRule pass the entry over later, so it is
// not given twice.
std::vector<int> FightPlayback::attackBuffEntries() {
    std::vector<int> out;
    auto& list = *actionInfo->targetlist;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry& e = list[i];
        if (e.triggerBufferID <= 0) continue;
        const data::BuffLevelRecord* buff = roles().rows().buff(e.triggerBufferID, e.triggerBufferLevel);
        if (!buff || !buff->row || buff->row->good_buff != 1 || buff->row->type == kBuffTypeUndying) continue;
        FightRole* f = validSlot(e.targetpos) ? roles().GetRoleByGirdIndex(e.targetpos) : nullptr;
        if (!f || FightRoleManager::IsSameSide({attackerRole, f})) continue;
        hits[i].bHaveAddBuff = true;
        out.push_back(int(i));
    }
    return out;
}

void FightPlayback::giveAttackBuff(int entry) {
    const Entry& e = (*actionInfo->targetlist)[std::size_t(entry)];
    // Only a buff that really took is written to the record.
    if (AddBuffToTarget(attackerRole, attackerRole, e.triggerBufferID, e.triggerBufferLevel, 0))
        AddBuffInfoToServer(*attackerRole, *attackerRole, e.triggerBufferID, 0);
}

void FightPlayback::AddAttackBuff() {
    for (int entry : attackBuffEntries()) giveAttackBuff(entry);
}

void FightPlayback::removeThawingFreeze() {
    if (attackerRole->hasBuffType(79) && !attackerRole->hasBuffType(14)) attackerRole->RemoveFrozenBuff();
}

// Queues the follow-up skill named in effect_triger: key 3 if at least one entry carries a buff,
// key 4 if none does. It runs at the level of the current skill. A replay queues nothing here.
void FightPlayback::skillTrigerAttack() {
    const data::SkillRow* row = baseRow();
    if (!row || isReplay()) return;
    const data::AttrMap keys = data::GetAttrByString(row->effect_triger);
    const auto key = [&](int k) {
        const auto it = keys.find(k);
        return it == keys.end() ? 0 : int(it->second);
    };
    const bool placed = std::any_of(actionInfo->targetlist->begin(), actionInfo->targetlist->end(),
                                    [](const Entry& e) { return e.triggerBufferID != 0; });
    const int level = actionInfo->skillid.level;
    if (placed && key(3) != 0)
        rounds().SetSkillTrgerSkillAction(*attackerRole, {key(3), level}, 3);
    else if (!placed && key(4) != 0)
        rounds().SetSkillTrgerSkillAction(*attackerRole, {key(4), level}, 4);
}

void FightPlayback::AddRoleHitNumber() {
    for (const Entry& e : *actionInfo->targetlist) {
        // Steps that set hurt to 0 during the hits, such as hitEffect6, keep the entry out of this
        // count, so the count has to come after ShowHit.
        if (e.hurt >= 0) continue;
        if (FightRole* f = validSlot(e.targetpos) ? roles().GetRoleByGirdIndex(e.targetpos) : nullptr)
            f->addBeHurtNum();
    }
}

// Turns the collected help requests into actions. Both lists are moved out and cleared before
// their requests are handled, so a request added meanwhile lands in the fresh list and does not
// disturb the loop.
void FightPlayback::setHelpAttack() {
    FightRoundManager& r = rounds();
    QKArray<FightActionPtr> help = std::move(r.helpAttackList);
    r.helpAttackList.clear();
    for (const FightActionPtr& request : help) r.setHelpAttackAction_New(request);
    QKArray<FightActionPtr> adders = std::move(r.backAddAttackList);
    r.backAddAttackList.clear();
    for (const FightActionPtr& request : adders)
        for (int type : {68, 501, 504}) r.setHelpAttackActionByBuff_New(request, type);
}

// Counters and actions of trigger type 12 do not count as attacks. A skill counts only if its row
// has is_atk_count set; a normal attack needs no row.
void FightPlayback::addAttackNum() {
    if (actionInfo->bBackAttack.value_or(false) || actionInfo->triggerType.value_or(0) == 12) return;
    if (isSkillAction()) {
        const data::SkillRow* row = baseRow();
        if (!row || row->is_atk_count == 0) return;
    }
    attackerRole->addAttackNum();
    roles().addAttackNum(attackerRole->side());
}

// Asks whether the attack count has set off a skill, so it has to follow addAttackNum for the
// current attack to be included. The count restarts at 0 only when the skill is really queued; one
// already waiting leaves it as it is.
void FightPlayback::setAttackSkill() {
    FightTriggerResult fired;
    if (!attackerRole->TriggerBeAttackSkill(&fired) || rounds().isHasRoleAttackSkill(*attackerRole)) return;
    attackerRole->attackNum = 0;
    rounds().SetSkillTrgerSkillAction(*attackerRole, {fired.skillId, fired.level}, 4);
}

// Lets healers on the struck side answer with a skill for allies who have fallen below a share of
// their hit points.
void FightPlayback::setHurtAddBloodAction() {
    if (isReplay() || !attackerRole) return;
    FightRole* first = GetTargetRole(1);
    if (!first) return;
    for (auto [candidate, row] : rounds().IsHaveHurtAddHpRole(*first)) {
        if (candidate->side() == attackerRole->side() || !row || !row->row) continue;
        // A local copy of the uses already spent. With special_num 3 and 1 spent, at most two
        // allies are picked; the fighter's own counter is not changed here.
        int c = candidate->specialSkillTime;
        const int S = row->row->special_num;
        const double R = row->triggerSkill_rate;
        std::vector<FightRole*> picked;
        for (const Entry& e : *actionInfo->targetlist) {
            if (c >= S) break;
            FightRole* f = validSlot(e.targetpos) ? roles().GetRoleByGirdIndex(e.targetpos) : nullptr;
            if (!f || !isOneOf(e.effect, {1, 2, 6, 9}) || !f->IsLive() || f->side() != candidate->side()) continue;
            // The rate is in ten-thousandths: 290 of 1000 hit points gives 2900, which is below a
            // rate of 3000 and is picked. Exactly 3000 is not.
            if (std::floor(f->currHp / f->maxhp * 10000) >= R) continue;
            picked.push_back(f);
            ++c;
        }
        if (!picked.empty()) rounds().setHurtAddSkill(*candidate, {row->row->triggerSkill, row->level}, picked);
    }
}

// The hits.

void FightPlayback::GetHitNumber(int hitCount) {
    // Instant play folds the action into one share whatever count is asked for; otherwise a count
    // below 1 becomes 1.
    hitCount_ = instant_ ? 1 : std::max(1, hitCount);
    auto& list = *actionInfo->targetlist;
    // Resizing keeps the existing elements, so the bHaveAddBuff marks set before the hits survive;
    // only the shares are rebuilt below.
    hits.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        Entry& e = list[i];
        double total = e.hurt;
        if (e.activeEffect == 26) {
            FightRole* f = validSlot(e.targetpos) ? roles().GetRoleByGirdIndex(e.targetpos) : nullptr;
            // The shares together take all hit points the target has now, while the entry's own
            // hurt keeps its recorded amount.
            if (f) total = -f->currHp;
        } else if ((e.activeEffect == 32 || e.activeEffect == 33) && !isReplay()) {
            // A stored record already carries the adjusted amount; only the computed one is adjusted.
            e.hurt = e.hurt - e.activeEffectValue;
            // The new amount stays in the entry, so this method must run once per computed action:
            // hurt -400 with a value of 100 becomes -500, and a second call would make it -600.
            total = e.hurt;
        }
        std::vector<double>& shares = hits[i].hurtList;
        shares.clear();
        if (hitCount_ == 1) {
            shares.push_back(total);
            continue;
        }
        // All shares but the last are drawn between 80 and 100 percent of the even part, and the
        // last takes the rest. For -1000 over 3 hits the even part is -334; draws of -300 and -280
        // leave -420.
        const double s = std::floor(total / hitCount_);
        double sum = 0;
        for (int k = 1; k < hitCount_; ++k) {
            double part;
            if (s >= 0) {
                part = roles().random().range(int(std::floor(0.8 * s)), int(s));
            } else {
                const double a = -s;
                part = -double(roles().random().range(int(std::floor(0.8 * a)), int(a)));
            }
            shares.push_back(part);
            sum += part;
        }
        double rest = total - sum;
        // Rounding down makes a negative part larger than its even share. For -1 over 3 hits, two
        // draws of -1 would leave +1, and the final hit would heal; it becomes 0.
        if (total < 0 && rest > 0) rest = 0;
        shares.push_back(rest);
    }
}

// n counts from 1. Before GetHitNumber has filled the shares each call gives the entry's full
// hurt; afterwards a hit number outside the list gives 0.
double FightPlayback::share(int entry, int n) const {
    const auto& shares = hits[std::size_t(entry)].hurtList;
    if (n >= 1 && n <= int(shares.size())) return shares[std::size_t(n - 1)];
    return shares.empty() ? (*actionInfo->targetlist)[std::size_t(entry)].hurt : 0;
}

void FightPlayback::finishingHit() {
    if (FightSceneView* v = view()) v->PlayFightEndEffect();
}

// Decides whether the entry counts as a real hit, which drives the hit animation and hitAnger.
// Buffs 64 and 81 are triggered on the last hit only, so an action of several hits triggers them
// once per entry.
bool FightPlayback::hurtFlag(Entry& e, FightRole* f, bool last) {
    if (!f) return false;
    if (e.effect == 1 || e.effect == 2) {
        if (e.hurt < 0) return true;
        // With buff 64 a skill that takes no hit points still counts as a hit.
        if (isSkillAction() && f->hasBuffType(64)) {
            if (last) f->OnBuffTriggerByType(64);
            return true;
        }
        return false;
    }
    if ((e.effect == 4 || e.effect == 16) && e.hurt < 0 && f->hasBuffType(81)) {
        if (last) f->OnBuffTriggerByType(81);
        return true;
    }
    return false;
}

// Applies hit n of hitCount_ to each entry, in list order. Call it with n rising from 1: first-hit
// steps such as removing buffs hang on n == 1, and everything that closes the action hangs on n ==
// hitCount_.
void FightPlayback::ShowHit(int n) {
    const bool last = n == hitCount_;
    if (last && bEnemyAllDie) finishingHit();
    // The desktop build's hit-point log: which action strikes, by whom, with what.
    if (n == 1 && roles().fightLogOpen())
        roles().fightLog(data::EnumFight_Log::HP,
                         {"action", rounds().actionCount - 1, attackerRole->pos(),
                          attackerRole->logicInfo->name.value_or(""), actionInfo->skillid.skillId});
    Anger anger;
    // Starts as the side opposite the attacker; hitAnger replaces it with the side of the fighter
    // it handles.
    anger.hitSide = !attackerRole->side();
    bool angerFlag = false;
    int dropped = 0;
    const int count = int(actionInfo->targetlist->size());
    for (int i = 1; i <= count; ++i) {
        // i keeps the entry's number from before the loop, pos is where it stands now. If the
        // second of three entries is erased, i = 3 with dropped = 1 gives pos 1.
        const int pos = i - dropped - 1;
        auto& list = *actionInfo->targetlist;
        if (pos < 0 || pos >= int(list.size())) break;
        Entry& e = list[std::size_t(pos)];
        FightRole* f = validSlot(e.targetpos) ? roles().GetRoleByGirdIndex(e.targetpos) : nullptr;
        const bool hurt = hurtFlag(e, f, last);
        // hurtFlag is false without a fighter, so f is set here.
        if (n == 1 && hurt) f->RemoveBuffByType(15);
        // Copied because handlers 8 and 10 may erase the entry; after the switch e must not be
        // read.
        const int effect = e.effect;
        // Effect 14 goes on without a fighter, since a summon does not need one in the entry's
        // slot.
        if (!f && effect != 14) {
            // No fighter in the slot: the entry counts as finished.
            if (last) reportHitEnd();
            continue;
        }
        switch (effect) {
            case 1:
            case 2:
            case 7:
                // The handler stands before the || on purpose: the other way round, it would be
                // skipped as soon as one entry had set the flag.
                angerFlag = hitEffect1(e, f, n, last, i, hurt) || angerFlag;
                break;
            case 3:
                hitEffect3(e, f, n, last);
                break;
            case 4:
                angerFlag = hitEffect4(e, f, n, last, i, hurt) || angerFlag;
                break;
            case 5:
                angerFlag = hitEffect5(e, f, n, last, i) || angerFlag;
                break;
            case 6:
                hitEffect6(e, f, n, last);
                break;
            case 8:
                angerFlag = hitEffect8(e, f, last, i, pos, dropped) || angerFlag;
                break;
            case 9:
                hitEffect9(e, f, n);
                angerFlag = true;
                break;
            case 10:
                hitEffect10(e, f, n, last, pos, dropped);
                break;
            case 11:
                hitEffect11(e, f, n, last, i);
                break;
            case 12:
                hitEffect12(e, f, n, i);
                angerFlag = true;
                break;
            case 13:
                hitEffect13(e, f, n, i);
                angerFlag = true;
                break;
            case 14:
                if (last) hitEffect14(e, i);
                angerFlag = true;
                break;
            case 15:
                hitEffect15(f, n, i);
                break;
            case 16:
                // Buffs are stripped once, ahead of the amount; the rest is the same as effect 4.
                if (n == 1) f->CleanBuff(attackerRole);
                angerFlag = hitEffect4(e, f, n, last, i, hurt) || angerFlag;
                break;
            default:
                // A code without a handler is a content fault: say so over the fight and skip the entry.
                if (FightHost* fight = roles().fightHost()) fight->toast("not ShowHitEffect_" + std::to_string(effect));
                if (last) reportHitEnd();
                continue;
        }
        // Runs after the handler, so hitAnger sees whether the fighter survived this hit.
        if (last && isOneOf(effect, {1, 2, 7})) hitAnger(f, last, hurt, anger);
    }
    if (!last) return;
    // From here on the work is done once per action. End actions are collected while the entries
    // still hold this action's amounts, then the gathered anger is paid out.
    addEndAction();
    if (angerFlag) killAnger(anger);
    if (anger.common != 0) attackerRole->AddCommonAnger(anger.common);
    if (anger.own != 0) attackerRole->addRoleAnger(anger.own);
    if (anger.side != 0) roles().AddAnger(anger.hitSide, anger.side, true);
}

void FightPlayback::applyHp(FightRole& f, double change, bool dieNow, std::string_view text, bool sideways) {
    // In instant play the flag is set whatever the caller passes; in shown play dieNow decides.
    f.ShowFightTextOut(change, instant_ || dieNow);
    showFightText(f, text, change, sideways);
}

void FightPlayback::changeHp(FightRole& f, double change, std::string_view effectName) {
    applyHp(f, change, true);
    if (!effectName.empty()) showName(f, effectName);
}

void FightPlayback::showName(FightRole& f, std::string_view name) {
    if (!instant_) showEffectName(f, name);
}

void FightPlayback::angerEffect(int index) {
    if (instant_) return;
    if (FightSceneView* v = view()) v->AddAngerEffect(index);
}

// Handles a plain strike, a critical one and effect 7. Each hit applies its share; buffs, counter
// buffs, passive effects and triggered skills wait for the last hit, when the hit points are
// final. The result of true lets the action earn the attacker's own anger.
bool FightPlayback::hitEffect1(Entry& e, FightRole* f, int n, bool last, int index, bool hurt) {
    const std::string text = e.effect == 2 ? "baoji" : "";
    const bool sideways = e.effect != 2 && hurt;
    if (n == 1 && actionInfo->triggerType.value_or(0) != 5) ShowActiveEffect(e);
    const int pos = index - 1;
    const double part = share(pos, n);
    roles().addHurtReport(attackerRole->pos(), part);
    // With these passive effects the text shows 0 and no hit points change here, although the
    // share has gone into the hurt report.
    if (e.passiveEffect == 25 || e.passiveEffect == 37)
        showFightText(*f, text, 0, sideways);
    else
        applyHp(*f, part, false, text, sideways);
    // Extra entries get no hit effect, and hitEffShowOnce limits the others to the first hit.
    if (!e.isExtra && !(n > 1 && hitEffShowOnce())) showHitEff(*f, index);
    if (last) triggerBuffRule(e, f, true, pos);
    counterBuffStep(e, f, last);
    if (last) {
        ShowPassiveEffect(e);
        showTriggerSkill(e);
        if (!instant_) setHitRole(*f);
        if (hurt) ShowBuffPassiveEffect(f);
    }
    if (hurt && isSkillAction() && !attackerRole->side()) shake(*attackerRole);
    if (hurt)
        playHitAnim(*f, last, pos);
    else if (last)
        reportHitEnd();
    return true;
}

// A dodge: no hit points change. Dodging a counter plays no avoid move and calls no triggered
// skill, which keeps one counter from leading to another here.
bool FightPlayback::hitEffect3(Entry& e, FightRole* f, int n, bool last) {
    const bool counter = actionInfo->bBackAttack.value_or(false);
    if (n == 1) {
        showFightText(*f, "shanbi", 0, false);
        if (!counter) {
            doAvoid(*f);
            showTriggerSkill(e);
        }
        if (!instant_) setHitRole(*f);
    }
    if (last) {
        if (f->hasBuffType(84)) f->OnBuffTriggerByType(84);
        ShowPassiveEffect(e);
        reportHitEnd();
    }
    return false;
}

// Applies an amount with no critical or dodge, rounding each share down: 120.7 becomes 120 and
// -120.2 becomes -121. A fighter without hit points is left alone, and with passive effect 56 its
// entry is set to 0. Extra entries return false and earn no anger by themselves.
bool FightPlayback::hitEffect4(Entry& e, FightRole* f, int n, bool last, int index, bool /*hurt*/) {
    const int pos = index - 1;
    const double part = share(pos, n);
    if (f->getCurrHp() > 0) {
        if (!instant_) roles().addHurtReport(attackerRole->pos(), part);
        applyHp(*f, std::floor(part), true);
    } else if (e.passiveEffect == 56) {
        e.hurt = 0;
    }
    if (!e.isExtra) showHitEff(*f, index);
    if (n == 1) {
        ShowActiveEffect(e);
        ShowPassiveEffect(e);
    }
    if (last) {
        triggerBuffRule(e, f, false, pos);
        // Tied to the first entry and the last hit, so one action uses up at most one stored count
        // however many targets it has. The count stops at 0.
        if (index == 1 && attackerRole->GetTriggerBySkillHurtType(attackerRole->skillID, 18, false)) {
            int& uses = attackerRole->triggerPassiveSkillData[attackerRole->skillID.skillId];
            uses = std::max(0, uses - 1);
        }
        showTriggerSkill(e);
        reportHitEnd();
    }
    return !e.isExtra;
}

bool FightPlayback::hitEffect5(Entry& e, FightRole* f, int n, bool last, int index) {
    if (!e.isExtra) showHitEff(*f, index);
    if (n == 1) {
        // The strip comes before the active effect, so a buff the effect puts on is not removed
        // with the old ones.
        f->CleanBuff(attackerRole);
        ShowActiveEffect(e);
    }
    if (last) {
        if (!instant_) showTriggerSkill(e);
        reportHitEnd();
    }
    return true;
}

void FightPlayback::hitEffect6(Entry& e, FightRole* f, int n, bool last) {
    if (n == 1) {
        // The answering action needs the full amount, so it is set before hurt is zeroed below.
        // Zeroing makes the entry harmless for later steps that look for negative hurt.
        if (!isReplay()) rounds().SetDzxyAttackAction(*f, *attackerRole, e.hurt);
        showFightText(*f, "shanbi", 0, false);
        doAvoid(*f);
        f->OnBuffTriggerByType(27);
        e.hurt = 0;
    }
    if (last) reportHitEnd();
}

// Gives a buff without an amount. A living fighter gets it on the last hit. In shown play the
// entry of a dead fighter is erased from both parallel lists, and dropped tells ShowHit how far
// the rest has moved; e is invalid after that.
bool FightPlayback::hitEffect8(Entry& e, FightRole* f, bool last, int index, int pos, int& dropped) {
    if (f->IsLive()) {
        if (last) {
            showExtraBuffEff(*f, index);
            triggerBuffRule(e, f, false, pos);
            reportHitEnd();
        }
    } else if (instant_) {
        triggerBuffRule(e, f, false, pos);
    } else {
        actionInfo->targetlist->erase(actionInfo->targetlist->begin() + pos);
        hits.erase(hits.begin() + pos);
        ++dropped;
        entryRemoved();
    }
    return true;
}

void FightPlayback::hitEffect9(Entry& e, FightRole* f, int n) {
    // Works with the whole hurt rather than a share, so it must act once; later hits would apply
    // the full amount again.
    if (n != 1) return;
    f->OnBuffTrigger(6);
    roles().addHurtReport(attackerRole->pos(), e.hurt);
    if (!instant_ && isGuardAnimating(*f)) {
        // Stores one use for the fighter's own skill; hitEffect4 takes one away when that fighter
        // strikes with it.
        if (f->GetTriggerBySkillHurtType(f->skillID, 18, false)) ++f->triggerPassiveSkillData[f->skillID.skillId];
        applyHp(*f, e.hurt, false);
    } else {
        applyHp(*f, e.hurt, true);
    }
    ShowPassiveEffect(e);
    showTriggerSkill(e);
}

void FightPlayback::hitEffect10(Entry& e, FightRole* f, int n, bool last, int pos, int& dropped) {
    // The entry depends on a buff that the target must still hold. If it is gone or the fighter is
    // dead, the entry is erased before any hit points change, and the return avoids touching e
    // afterwards.
    if (n == 1 && !instant_ && e.tagBuffId != 0 && (!f->IsLive() || !f->hasBuffType(e.tagBuffId))) {
        actionInfo->targetlist->erase(actionInfo->targetlist->begin() + pos);
        hits.erase(hits.begin() + pos);
        ++dropped;
        entryRemoved();
        return;
    }
    applyHp(*f, share(pos, n), true);
    if (last) {
        ShowPassiveEffect(e);
        reportHitEnd();
    }
}

void FightPlayback::hitEffect11(Entry& e, FightRole* f, int n, bool last, int index) {
    const int pos = index - 1;
    if (n == 1) {
        // Old buffs go before the revival is applied, so the buff that triggerBuffRule gives on
        // the last hit stays on.
        f->RemoveAllBuff();
        fuHuoActionEnd(*f);
    }
    applyHp(*f, std::floor(share(pos, n)), true);
    if (!e.isExtra) showHitEff(*f, index);
    if (n == 1) ShowActiveEffect(e);
    if (last) {
        triggerBuffRule(e, f, false, pos);
        if (FightSceneView* v = view()) v->OnFightRoleReLive(*f);
        showTriggerSkill(e);
        reportHitEnd();
    }
}

void FightPlayback::hitEffect12(Entry& e, FightRole* f, int n, int index) {
    if (n == 1) ShowActiveEffect(e);
    showHitEff(*f, index);
    if (n == hitCount_) reportHitEnd();
}

void FightPlayback::hitEffect13(Entry& e, FightRole* f, int n, int index) {
    applyHp(*f, std::floor(share(index - 1, n)), true);
    if (f->hasBuffType(97)) roles().RemoveRoleBuff(f->side(), {98});
    if (!e.isExtra) showHitEff(*f, index);
    if (n == hitCount_) reportHitEnd();
}

void FightPlayback::hitEffect14(Entry& e, int index) {
    // The summon is placed once, on the last hit.
    const data::SkillRow* row = baseRow();
    // Only skill type 13 places a fighter; for other types the entry simply reports its end.
    if (row && row->type == 13) {
        int slot = int(e.activeEffectValue);
        const FightBeginInfo* info = host_->description();
        // A replay may show the teams the other way round. When the stored slot is not on the team
        // of the entry's target, it is converted, except in a skill show fight.
        if (isReplay() && !(info && info->bSkillShowFight) && validSlot(slot) &&
            !FightRoleManager::IsSelfTeam(slot, e.targetpos))
            slot = FightRoleManager::GetConverterTeam(slot);
        if (validSlot(slot)) {
            const data::SkillLevelRecord* level = levelRow();
            host_->addNewRole(row->buff_id, slot, attackerRole,
                              level ? std::optional<double>(level->effect_value) : std::nullopt);
            // The slot is read again after addNewRole, since the summon may not have produced a
            // fighter there.
            if (FightRole* summoned = roles().GetRoleByGirdIndex(slot); summoned && !e.isExtra)
                showHitEff(*summoned, index);
        } else {
            logError("summon slot out of range: " + std::to_string(slot));
        }
    }
    reportHitEnd();
}

void FightPlayback::hitEffect15(FightRole* f, int n, int index) {
    // In instant play a fighter already without hit points takes no further change from this
    // effect.
    if (!instant_ || f->getCurrHp() > 0) applyHp(*f, std::floor(share(index - 1, n)), true);
    ShowBuffPassiveEffect(f);
    if (n == hitCount_) reportHitEnd();
}

// Gives an entry's buff by one of three routes. After a strike an undying buff goes from the hit
// fighter to itself, and with passive effect 27 the buff is thrown back at the attacker unless its
// type is 512. Everything else goes from attacker to target. Entries served by AddAttackBuff are
// passed over.
void FightPlayback::triggerBuffRule(Entry& e, FightRole* f, bool memberOne, int pos) {
    if (!f || e.triggerBufferID <= 0) return;
    if (pos >= 0 && pos < int(hits.size()) && hits[std::size_t(pos)].bHaveAddBuff) return;
    const data::BuffLevelRecord* buff = roles().rows().buff(e.triggerBufferID, e.triggerBufferLevel);
    if (!buff || !buff->row) return;
    const int id = e.triggerBufferID, level = e.triggerBufferLevel, type = buff->row->type;
    if (memberOne && type == kBuffTypeUndying) {
        if (AddBuffToTarget(f, f, id, level, e.hurt)) AddBuSiBuffInfoToServer(*f, *f, id, 0);
    } else if (memberOne && e.passiveEffect == 27 && type != kBuffTypeNoReflect) {
        if (AddBuffToTarget(f, attackerRole, id, level, e.hurt)) AddBuffInfoToServerByFanTan(*f, *attackerRole, id, 0);
    } else {
        if (AddBuffToTarget(attackerRole, f, id, level, e.hurt)) AddBuffInfoToServer(*attackerRole, *f, id, 0);
    }
}

// Lets buffs on the struck fighter answer with a buff of their own. It is called on each hit but
// acts on the last one, and only if the fighter survived. Pets, extra entries, effect 7 and
// trigger type 5 provoke no answer.
void FightPlayback::counterBuffStep(Entry& e, FightRole* f, bool last) {
    if (!f || !f->IsLive()) return;
    if (!last || actionInfo->triggerType.value_or(0) == 5 || e.effect == 7 || attackerRole->ispet || e.isExtra) return;
    const auto held = f->GetBuffListByType({std::begin(kCounterBuffTypes), std::end(kCounterBuffTypes)});
    const bool manual = actionInfo->bManualAction || actionInfo->bAngerManualAction;
    for (int type : kCounterBuffTypes) {
        const auto it = held.find(type);
        if (it == held.end()) continue;
        FightBuff* buff = it->second;
        // Type 39 answers skills only, type 38 normal attacks only.
        if (type == 39 && isNormalAttack()) continue;
        if (type == 38 && isSkillAction()) continue;
        if (type == 507 && !(manual && attackerRole->side() != f->side())) continue;
        const data::BuffLevelRecord& config = *buff->config;
        const int given = numberOf(config.value);
        const int givenLevel = config.buff_level.value_or(1);
        // Usually the struck fighter gives the buff to the attacker. For type 507 the one who
        // placed the buff gives a further one to the struck fighter.
        FightRole* source = type == 507 ? buff->fromTarget : f;
        FightRole* receiver = type == 507 ? f : attackerRole;
        if (!isReplay()) {
            const int roll = roles().random().range(1, 10000);
            // Rates are in ten-thousandths: a rate of 2500 succeeds on rolls 1 to 2500, a quarter
            // of the time.
            if (roll <= CalculateInBufferTriggerRate(*attackerRole, *f, config)) {
                const data::BuffRow* givenRow = roles().rows().buffRow(given);
                if (givenRow &&
                    roles().random().range(1, 10000) <= attackerRole->getEffectExtraAttrNum(1, givenRow->type)) {
                    showName(*attackerRole, "mianyi");
                } else if (source && AddBuffToTarget(source, receiver, given, givenLevel, 0)) {
                    AddBuffInfoToServer(*source, *receiver, given, buff->id());
                }
            }
        } else if (source) {
            // A replay does not roll. The counter buff is given again only if the record holds an
            // entry with the same buff, giver and receiver.
            for (const FightBuffEntry& record : actionInfo->buffList)
                if (record.bufferId == given && record.frompos == source->pos() && record.targetpos == receiver->pos())
                    AddBuffToTarget(source, receiver, given, givenLevel, 0);
        }
        // The holding buff counts as triggered whether or not the roll succeeded.
        f->OnBuffTriggerByType(type);
    }
}

double FightPlayback::CalculateInBufferTriggerRate(FightRole& attacker, FightRole& hit,
                                                   const data::BuffLevelRecord& counter) {
    if (counter.value.empty() || !counter.row) return 0;
    double bonus = 0;
    const data::BuffRow* given = roles().rows().buffRow(numberOf(counter.value));
    const int type = roles().fighttype;
    // The suppress bonus applies only when the given buff is a harmful one, with good_buff 0, and
    // only in fight types 5 and 16.
    if (given && given->good_buff == 0 && (type == 5 || type == 16))
        bonus = host_->bufRateSuppress(attacker.side(), hit.side()) * 100;
    const int formula = counter.row->buff_formula;
    if (formula == 0) return counter.buff_rate + bonus;
    if (formula == 1) {
        // The level gap is held between -20 and 7. A fighter of level 60 against a buff level of
        // 50 has a gap of 10, cut to 7, so a rate of 5000 becomes 1500; a gap of -30 is cut to -20
        // and triples the rate.
        const double d =
            std::clamp(double(hit.logicInfo->level - counter.buff_level.value_or(counter.level)), -20.0, 7.0);
        return (1 - 0.1 * d) * counter.buff_rate + bonus;
    }
    // An unknown formula gives 0, which no roll from 1 upwards can meet.
    return 0;
}

// Gathers the anger of one hurt fighter. Side and common anger take the maximum over the targets,
// so striking five pays no more than striking one, but each death adds its extra on top. The
// fighter's own anger is paid at once.
void FightPlayback::hitAnger(FightRole* f, bool last, bool hurt, Anger& anger) {
    const int trigger = actionInfo->triggerType.value_or(0);
    if (!f || !last || trigger == 5 || trigger == 6 || !hurt) return;
    anger.side = std::max(anger.side, f->AddOtherAnger(C("Fight.HitAnger")));
    anger.hitSide = f->side();
    f->addRoleAnger(C("KillIdea.HitAnger"));
    // Trigger type 22 counts as a counter only in instant play; killAnger makes the same
    // distinction, so change both together.
    const bool counter = actionInfo->bBackAttack.value_or(false) && (instant_ || trigger != 22);
    const char* keys[3];
    if (counter) {
        keys[0] = "Fight.BackAttackAnger", keys[1] = "Fight.BackAttackDieAnger",
        keys[2] = "KillIdea.BackAttackDieAnger";
    } else if (isNormalAttack()) {
        keys[0] = "Fight.AttackAnger", keys[1] = "Fight.AttackDieAnger", keys[2] = "KillIdea.AttackDieAnger";
    } else {
        keys[0] = "Fight.SkillAttackAnger", keys[1] = "Fight.SkillAttackDieAnger";
        keys[2] = "KillIdea.SkillAttackDieAnger";
    }
    if (f->IsLive()) {
        anger.common = std::max(anger.common, C(keys[0]));
    } else {
        // With a base of 10 and a death extra of 5, the first death gives 15, a survivor after it
        // leaves 15, and a second death gives 20.
        anger.common = std::max(anger.common, C(keys[0])) + C(keys[1]);
        attackerRole->addRoleAnger(C(keys[2]));
    }
}

// Sets the attacker's own anger for the action, once and regardless of the number of targets.
// Skills with hidden_skill 3 earn none, and neither do trigger types 5 and 6.
void FightPlayback::killAnger(Anger& anger) {
    const int trigger = actionInfo->triggerType.value_or(0);
    if (trigger == 5 || trigger == 6) return;
    const bool counter = actionInfo->bBackAttack.value_or(false) && (instant_ || trigger != 22);
    const data::SkillRow* row = baseRow();
    if (counter)
        anger.own = std::max(0.0, C("KillIdea.BackAttackAnger"));
    else if (isNormalAttack())
        anger.own = std::max(0.0, C("KillIdea.AttackAnger"));
    else if (row && row->hidden_skill != 3)
        anger.own = std::max(0.0, C("KillIdea.SkillAttackAnger"));
}

// Effects.

void FightPlayback::ShowPassiveEffect(FightTargetResult& entry) {
    FightRole* f = validSlot(entry.targetpos) ? roles().GetRoleByGirdIndex(entry.targetpos) : nullptr;
    if (!f) return;
    FightPublic::FightPassiveEffect(entry.passiveEffect, *attackerRole, *f, entry, *this);
}

void FightPlayback::ShowActiveEffect(FightTargetResult& entry) {
    FightRole* f = validSlot(entry.targetpos) ? roles().GetRoleByGirdIndex(entry.targetpos) : nullptr;
    if (!f) return;
    FightPublic::FightActionEffect(entry.activeEffect, *attackerRole, *f, entry, *actionInfo, *this);
    if (!instant_ && entry.deepHurtType != 0) showDeepHurt(*f, entry.deepHurtType);
}

// The first step leaves trigger type 12 to the last one, so an entry's trigger skill is queued by
// one of the two and not by both.
void FightPlayback::showTriggerSkill(FightTargetResult& entry) {
    _showTriggerSkill(entry);
    showActiveTriggerSkill(entry);
    showActiveTriggerSkill_mrll(entry);
}

void FightPlayback::_showTriggerSkill(Entry& e) {
    FightRole* f = validSlot(e.targetpos) ? roles().GetRoleByGirdIndex(e.targetpos) : nullptr;
    const int type = e.triggerSkillType;
    if (!f || type == 0 || type == 12) return;
    // The count of hurts raised by AddRoleHitNumber has served its purpose and starts again from
    // 0.
    if (type == 8) f->beHurtNum = 0;
    if (FightBuff* b = f->getBuffByTriggerSkillId(e.triggerSkill.skillId)) f->OnBuffTriggerByType(b->type());
    rounds().SetBackAttackAction(*f, *attackerRole, e.triggerSkill, type);
}

void FightPlayback::showActiveTriggerSkill(Entry& e) {
    const int type = e.activeTriggerSkillType;
    if (type == 0 || type == 12) return;
    FightRole* f = validSlot(e.targetpos) ? roles().GetRoleByGirdIndex(e.targetpos) : nullptr;
    if (type == 15) {
        // Type 15 is answered by the fighter who summoned the target, looked up on the target's
        // side. If that one is gone or may not trigger, the skill is cleared from the entry as
        // well.
        const int summoner = f ? f->GetSummoned() : 0;
        FightRole* answerer = summoner != 0 ? roles().GetRoleById(f->side(), summoner) : nullptr;
        if (!answerer || answerer->isCanNotTriggerBeiDong()) {
            e.activeTriggerSkillType = 0;
            e.activeTriggerSkill = {};
            return;
        }
        rounds().SetBackAttackAction(*answerer, *answerer, e.activeTriggerSkill, 15);
        return;
    }
    if (FightBuff* b = attackerRole->getBuffByTriggerSkillId(e.activeTriggerSkill.skillId))
        attackerRole->OnBuffTriggerByType(b->type());
    if (f) rounds().SetBackAttackAction(*attackerRole, *f, e.activeTriggerSkill, type);
}

void FightPlayback::showActiveTriggerSkill_mrll(Entry& e) {
    FightRole* f = validSlot(e.targetpos) ? roles().GetRoleByGirdIndex(e.targetpos) : nullptr;
    if (!f || e.triggerSkillType != 12) return;
    if (f->hasBuffType(83)) f->OnBuffTriggerByType(83);
    rounds().SetBackAttackAction(*f, *attackerRole, e.triggerSkill, 12);
}

void FightPlayback::ShowActiveEffectHitEnd() {
    for (const Entry& e : *actionInfo->targetlist) {
        const bool counts = instant_ ? isOneOf(e.effect, {1, 2, 5, 7}) && e.activeEffect == 31
                                     : isOneOf(e.effect, {1, 2, 4, 5, 7}) && isOneOf(e.activeEffect, {31, 65});
        if (!counts) continue;
        // Gives back spent uses that setHurtAddBloodAction counts: 3 spent with a value of 2
        // leaves 1, and a value of 5 leaves 0, not less.
        attackerRole->specialSkillTime =
            int(std::max(0.0, double(attackerRole->specialSkillTime) - e.activeEffectValue));
    }
}

void FightPlayback::addSkillAngel() {
    const data::SkillRow* row = baseRow();
    if (!row || !levelRow()) return;
    if (row->anger_add != 0) roles().AddAnger(attackerRole->side(), row->anger_add);
}

void FightPlayback::ShowSpecilEffect() {
    ShowXiXinDaFaEffect();
    ShowXiXinDaFaInstantEffect();
}

// The self buff of skill effects 22 and 23: given once, for the first entry that carries the effect and a buff.
bool FightPlayback::selfBuffDue(int effect) const {
    const data::SkillRow* row = baseRow();
    if (!row || !levelRow() || row->effect != effect) return false;
    return std::any_of(actionInfo->targetlist->begin(), actionInfo->targetlist->end(),
                       [effect](const Entry& e) { return e.activeEffect == effect && e.triggerBufferID != 0; });
}

void FightPlayback::ShowXiXinDaFaEffect() { giveSelfBuff(22); }
void FightPlayback::ShowXiXinDaFaInstantEffect() { giveSelfBuff(23); }

// selfBuffDue has already made sure of the level row, so it is read here without a test. The id of
// the buff comes from effect_value.
void FightPlayback::giveSelfBuff(int effect) {
    if (!selfBuffDue(effect)) return;
    const int buff = int(levelRow()->effect_value);
    if (AddBuffToTarget(attackerRole, attackerRole, buff, actionInfo->skillid.level, 0))
        AddBuffInfoToServer(*attackerRole, *attackerRole, buff, 0);
}

void FightPlayback::ShowQianKunDaNuoYi() {
    const data::SkillRow* row = baseRow();
    const data::SkillLevelRecord* level = levelRow();
    if (!row || !level || row->effect != 20) return;
    for (FightRole* ally : roles().GetAllLiveRole(attackerRole->side())) {
        if (instant_) {
            // Percent bonuses are in ten-thousandths and come before the flat one: 500 with
            // bonuses of 1500 and 500 gives a factor of 1.2, so 600, and a flat 50 makes 650.
            // Neither the factor nor the heal can fall below 0.
            const double factor = std::max(
                0.0, 1 + (attackerRole->getEffectExtraAttrNum(2, 45) + ally->getEffectExtraAttrNum(3, 45)) / 10000);
            const double heal =
                std::max(0.0, std::floor(level->effect_value * factor + ally->getEffectExtraAttrNum(3, 102)));
            ally->ShowFightTextOut(heal);
        } else {
            applyHp(*ally, level->effect_value, true);
        }
    }
}

// Buffs and their records.

bool FightPlayback::AddBuffToTarget(FightRole* from, FightRole* to, int buffId, int buffLevel, double hurt) {
    // A false result covers a dead or absent receiver and id 0 as well as a refusal by AddBuff;
    // callers then write no record.
    if (!to || !to->IsLive() || buffId <= 0) return false;
    return to->AddBuff(from, buffId, buffLevel, hurt);
}

// Names the skill a buff came from. A skill action names itself; for a normal attack, with id 0,
// the fighter's passives are searched. The loop does not stop at a match, so the last fitting
// passive wins, and with none the id stays 0.
std::pair<int, int> FightPlayback::sourceSkill(const FightRole& searched, int buffId) const {
    std::pair<int, int> skill{actionInfo->skillid.skillId, actionInfo->skillid.level};
    if (skill.first != 0) return skill;
    for (const FightSkillRef& ref : searched.passiveSkill) {
        const data::SkillLevelRecord* level = ref.skillId ? roles().rows().level(ref) : nullptr;
        if (!level || !level->row) continue;
        if (level->row->buff_id == buffId || (level->row->effect == 25 && int(level->effect_value) == buffId))
            skill = {level->row->id, level->level};
    }
    return skill;
}

// stateId names the held buff that caused this one, as in counterBuffStep; 0 means there was none.
void FightPlayback::AddBuffInfoToServer(FightRole& from, FightRole& to, int buffId, int stateId) {
    const auto [skillId, skillLevel] = sourceSkill(from, buffId);
    actionInfo->buffList.push_back(
        {from.pos(), to.pos(), stateId, skillId, skillLevel, buffId, actionInfo->skillid.level});
}

void FightPlayback::AddBuffInfoToServerByFanTan(FightRole& from, FightRole& to, int buffId, int stateId) {
    const auto [skillId, skillLevel] = sourceSkill(to, buffId);
    actionInfo->buffList.push_back(
        {from.pos(), to.pos(), stateId, skillId, skillLevel, buffId, actionInfo->skillid.level});
}

// Looks only at passives with effect 25 whose value is this buff. Without such a passive nothing
// is recorded, although the buff itself stays on the fighter.
void FightPlayback::AddBuSiBuffInfoToServer(FightRole& from, FightRole& to, int buffId, int stateId) {
    int skillId = 0, skillLevel = 0;
    for (const FightSkillRef& ref : from.passiveSkill) {
        const data::SkillLevelRecord* level = ref.skillId ? roles().rows().level(ref) : nullptr;
        if (level && level->row && level->row->effect == 25 && int(level->effect_value) == buffId)
            skillId = level->row->id, skillLevel = level->level;
    }
    if (skillId == 0) return;
    actionInfo->buffList.push_back({from.pos(), to.pos(), stateId, skillId, skillLevel, buffId, skillLevel});
}

void FightPlayback::__AddBuffInfoToServer(FightRole& from, FightRole& to, int skillId, int skillLevel, int buffId,
                                          int stateId) {
    actionInfo->buffList.push_back({from.pos(), to.pos(), stateId, skillId, skillLevel, buffId, skillLevel});
}

// Buff 99 on a struck fighter drains anger from the attacker's side when the two are on different
// sides. A value that is no number drains 0.
void FightPlayback::ShowBuffPassiveEffect(FightRole* role) {
    if (!role) return;
    FightBuff* drain = role->GetBuffByType(99);
    if (!drain) return;
    const double value = data::toNumber(drain->config->value).value_or(0);
    const bool otherSide = role->side() != attackerRole->side();
    if (instant_ && !otherSide) return;
    role->OnBuffTriggerByType(99);
    if (!otherSide) return;
    roles().AddAnger(attackerRole->side(), -value);
    showName(*attackerRole, "jiannu_1");
}

// After the last hit, lets a holder of buff 511 act for the hurt fighters of its own side. Only
// living fighters with negative hurt qualify, and the listed effects do not count as being hurt.
void FightPlayback::addEndAction() {
    if (isReplay()) return;
    auto [own, enemy, ownBuff, enemyBuff] = roles().GetAllHaveBuffRoleByType(511);
    if (!own && !enemy) return;
    std::vector<FightRole*> bySide[2];
    std::optional<bool> firstSide;
    for (const Entry& e : *actionInfo->targetlist) {
        if (isOneOf(e.effect, {3, 11, 12, 13, 14, 15}) || e.hurt >= 0) continue;
        FightRole* f = validSlot(e.targetpos) ? roles().GetRoleByGirdIndex(e.targetpos) : nullptr;
        if (!f || !f->IsLive()) continue;
        bySide[f->side() ? 1 : 0].push_back(f);
        if (!firstSide) firstSide = f->side();
    }
    const auto make = [&](FightRole* holder, FightBuff* buff) -> FightActionPtr {
        if (!holder || !buff) return nullptr;
        const auto& targets = bySide[holder->side() ? 1 : 0];
        // A holder whose side took no hurt gets no action.
        if (targets.empty()) return nullptr;
        auto action = std::make_shared<FightActionRecord>();
        action->attackerpos = holder->pos();
        action->skillid = {numberOf(buff->config->value), buff->config->level};
        action->_targetlist = targets;
        action->helpBuffTypeId = 511;
        return action;
    };
    FightActionPtr first = make(own, ownBuff), second = make(enemy, enemyBuff);
    // The side of the first hurt fighter in the list goes first: if that is side true, the enemy
    // holder's action is handed over before the own one.
    if (firstSide.value_or(false)) std::swap(first, second);
    if (first) rounds().AddEndAction(1, first);
    if (second) rounds().AddEndAction(1, second);
}

}  // namespace nf::fight
