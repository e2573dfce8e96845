/*
 * Plays one recorded battle action on the screen, from the attacker's approach to its walk back.
 * The constructor chooses the look; Execute opens with the skill's name or goes straight to
 * BeginAttack, and ShowAttackAnim leads to ShowAllHit, which passes each target's share of a hit
 * to showEntry. Finished targets report to OnRoleHitAnimComplete, whose last report sends the
 * attacker back or ends the action. These stages run inside step, which holds back the call to the
 * FightManager until the outermost one has returned. A summon that joins ends the action by its
 * own route, summonArrived.
 */
#include "game/fight/battle/BattleAction.h"

#include <cmath>

#include "engine/AudioPlayer.h"
#include "framework/core/Game.h"
#include "framework/core/Random.h"
#include "framework/core/Value.h"
#include "game/common/ToastMessage.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/DebugWriters.h"
#include "game/data/FightEnums.h"
#include "game/data/HeroRowTables.h"
#include "game/data/LoginTables.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/fight/FightCommon.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleRoleDisplay.h"
#include "game/fight/battle/BattleRoleManager.h"
#include "game/fight/battle/BattleScene.h"
#include "game/fight/battle/BattleUiLayer.h"
#include "game/fight/rules/FightSummons.h"
#include "game/fight/view/MapLayer.h"

namespace nf::fight {

namespace {

constexpr int kSlots = 20;
constexpr int kSideViewEffect = 8;
constexpr double kHeavyShake = 10, kMeleeShake = 6, kRangedShake = 3;
/// The longest a summon waits for the effect that shows its newcomer.
constexpr double kSummonWaitMs = 4000;

double constant(const char* key) { return data::ConstantData().getValue(key); }

// Only the first effect of a list counts here; an absent or empty list gives 0.
int firstType(const std::optional<std::vector<s2c::BattleEffectRecord>>& list) {
    return list && !list->empty() ? list->front().type.value_or(0) : 0;
}

}  // namespace

// Without an attacker the constructor stops early and looks_ stays null. Execute then ends the
// action before anything uses it.
BattleAction::BattleAction(s2c::BattleRoundAction record, FightManager& fights, BattleRoleManager& roles)
    : actionInfo(std::move(record)), fights_(fights), roles_(roles) {
    // An action without a skill gets one with id 0 and level 0. skill() takes the front of this
    // list unchecked, so the list must not be empty.
    if (!actionInfo.skill || actionInfo.skill->empty())
        actionInfo.skill = std::vector<c2s::FightSkillRecord>{c2s::FightSkillRecord{0, 0}};
    attackerRole = at(actionInfo.fromPos);
    if (!attackerRole) return;
    addBuffer(1);
    // Only a manual skill starts as something other than a normal attack. A counter with a known
    // skill joins it below, while a plain kSkill action keeps the normal-attack flag and so skips
    // the skill name in Execute.
    bNormalAttack = type() != kManualSkill;
    const data::SkillRow* base = isSkillAction() ? data::db().GetSkillBaseInfo(skill().skillId.value_or(0)) : nullptr;
    if ((type() == kManualSkill || type() == kSkill || type() == kCounter) && base) {
        displayId = base->display_id;
        bRowAttack = base->target_type == 3;
        if (type() == kCounter) bNormalAttack = false;
    }
    // A mirror counter takes the look of the fighter that struck it last.
    std::string figure = attackerRole->armatureID;
    if (type() == kCounter && attackerRole->GetBuffByType(BattleBuffType::MirrorCounter) &&
        !attackerRole->hitRoleDisPlay.empty())
        figure = attackerRole->hitRoleDisPlay;
    if (const data::SkillDisplayRow* row = SkillDisplay::rowFor(displayId, figure, bNormalAttack)) {
        skillDisplayInfo.emplace(*row);
        // The look can turn an action into a row attack even when the skill's target type does
        // not.
        if (skillDisplayInfo->needMoveSameRow()) bRowAttack = true;
    }
    // looks_ holds a pointer into skillDisplayInfo, so that must not be replaced or reset while
    // looks_ lives. Its callbacks run through step, so an action that ends inside one is reported
    // after the callback has returned.
    looks_ = std::make_unique<AttackLooks>(
        skillDisplayInfo ? &*skillDisplayInfo : nullptr, [this] { return fights_.fightSpeed; },
        [this](const std::function<void()>& fn) { step(fn); });
    removeBuffer();
}

BattleAction::~BattleAction() {
    *alive_ = false;
    dispose();
}

const std::vector<s2c::BattleRoundTarget>& BattleAction::targets() const { return listOf(actionInfo.target); }

c2s::FightSkillRecord BattleAction::skill() const { return listOf(actionInfo.skill).front(); }

bool BattleAction::isSkillAction() const { return skill().skillId.value_or(0) != 0; }

// No slot, a slot off the grid and an empty slot can all give null, so callers check the result.
BattleRoleDisplay* BattleAction::at(std::optional<int> slot) const {
    if (!slot || *slot < 0 || *slot >= kSlots) return nullptr;
    return roles_.GetRoleByGirdIndex(*slot);
}

// 3.0 gives slot 3, while 3.5, 20 and -1 give nothing. The order matters because converting a NaN
// or an oversized double to int is undefined.
std::optional<int> BattleAction::slotOf(double value) {
    // Checked before any conversion: a value out of range, a fraction or not a number names no fighter.
    if (!std::isfinite(value) || value < 0 || value >= kSlots || std::floor(value) != value) return std::nullopt;
    return int(value);
}

FighterView* BattleAction::figureAt(std::optional<int> slot) const {
    BattleRoleDisplay* f = at(slot);
    return f ? f->figure() : nullptr;
}

// Targets count from 1 here, as in the callbacks of looks_: n = 1 reads list[0]. Null also means
// that the target's fighter is not on the field.
BattleRoleDisplay* BattleAction::GetTargetRole(int n) const {
    const auto& list = targets();
    if (n < 1 || n > int(list.size())) return nullptr;
    return at(list[std::size_t(n - 1)].position);
}

// Counts how deeply the calls are nested. If Execute calls endAction at depth 1, only endPending_
// is set; when Execute's own function returns, the depth falls to 0 and the end is reported.
// Reporting at once would let the rest of the caller run on a player already disposed of.
void BattleAction::step(const std::function<void()>& fn) {
    ++depth_;
    fn();
    --depth_;
    if (depth_ == 0 && endPending_) {
        endPending_ = false;
        // The round player disposes of this player here: nothing of it may be touched afterwards.
        fights_.OnActionEnd();
    }
}

void BattleAction::endAction() {
    // The end is reported once, however many routes lead here.
    if (ended_) return;
    ended_ = true;
    endPending_ = true;
    // Outside any step nothing would pick up the pending end, so an empty step delivers it.
    if (depth_ == 0) step([] {});
}

// --- the start and the approach ---------------------------------------------------------------------------------

void BattleAction::Execute() {
    step([this] {
        if (!attackerRole) return endAction();
        if (attackerRole->ispet)
            if (FighterView* f = attackerRole->figure()) f->rolePanel().setVisible(true);
        // A dead attacker may still act when the action is a revival. Otherwise, a dead attacker,
        // an empty target list or a first target that is not on the field ends the action here,
        // and later stages rely on that check.
        const bool dead = !attackerRole->IsLive() && type() != kRevive;
        if (dead || targets().empty() || !GetTargetRole(1)) return endAction();
        removeBufferByGain();
        if (bNormalAttack)
            BeginAttack();
        else
            ShowSkillNameEff();
    });
}

void BattleAction::ShowSkillNameEff() {
    step([this] {
        // side() is false for the viewer's own fighters, so only their skills darken the field.
        if (!attackerRole->side()) fights_.ChangeDark(true);
        const data::SkillRow* base = data::db().GetSkillBaseInfo(skill().skillId.value_or(0));
        if (BattleScene* scene = BattleScene::running(); scene && scene->fightUiLayer && base && !base->name.empty())
            scene->fightUiLayer->ShowSkillName(base->name, attackerRole->side());
        playSound("sound/effect/skill_ready.mp3");
        // The voice is chosen with the looks' generator; without one, no voice plays.
        if (auto* looks = Game::current().find<LooksRandom>())
            if (const auto voice = data::RoleSoundData().fightVoiceFile(attackerRole->roleId(), *looks))
                playSound(*voice);
        attackerRole->PlaySkillNameEffect();
    });
}

// The approaches are tried in a fixed order: close combat walks to the first target, a row attack
// walks to that target's row, and a look with a centre move goes to the middle of the screen. The
// attack animation starts directly only when none of them applies.
void BattleAction::BeginAttack() {
    step([this] {
        BattleRoleDisplay* first = GetTargetRole(1);
        if (type() == kCounter && attackerRole->GetBuffByType(BattleBuffType::MirrorCounter) &&
            !attackerRole->hitRoleDisPlay.empty()) {
            // The borrowed figure is put on before any movement. ischangDisplay records it, so
            // that dispose can give the fighter its own look back.
            attackerRole->setTiHuanRole(attackerRole->hitRoleDisPlay);
            ischangDisplay = true;
        }
        if (type() == kRevive)
            if (const data::SkillRow* base = data::db().GetSkillBaseInfo(skill().skillId.value_or(0));
                base && base->effect == kReviveSkill)
                return showFuhuoEffect();
        const SkillDisplay* look = skillDisplayInfo ? &*skillDisplayInfo : nullptr;
        // A counter under the fighter's own look strikes from where it stands.
        if (type() == kCounter && !ischangDisplay) return ShowAttackAnim();
        if (look && look->remote() == 0)
            return attackerRole->MoveToRole(first, look->moveDistance(), look->beforeMoveAnim());
        // An attacker already in the target's row does not walk, and the choice goes on to the
        // centre move.
        if (bRowAttack && first && !attackerRole->IsSameRow(*first))
            return attackerRole->MoveToPosition(MapLayer::GetRowAttackPos(first->pos()));
        if (look && look->hasMoveCenter()) {
            // On a screen of 960 by 640 the spot is (480, 220), 100 below half the height.
            const engine::Size screen = MapLayer::screenSize();
            return attackerRole->MoveToPosition({screen.width / 2, screen.height / 2 - 100});
        }
        ShowAttackAnim();
    });
}

void BattleAction::ShowAttackAnim() {
    step([this] {
        attackerRole->PlayAttackAnim(bNormalAttack, skillDisplayInfo ? skillDisplayInfo->attackAnim() : "");
        ShowAttackerText();
        // The figures are fetched through callbacks at the moment an effect needs them, so a
        // fighter that has left the field by then gives null and not a stale pointer.
        looks_->ShowXuliEff([this] { return attackerRole->figure(); });
        looks_->ShowAttackEff([this] { return attackerRole->figure(); }, int(targets().size()),
                              [this](int t) { return GetTargetRole(t) ? GetTargetRole(t)->figure() : nullptr; });
        looks_->PlayAttackSound();
        ShowQianKunDaNuoYi();
        // own is true for an attacker on the viewer's side, so !own equals the attacker's side().
        // Under place 13 the filter below leaves out targets on the attacker's own side and keeps
        // its opponents.
        const bool own = !attackerRole->side();
        looks_->showHitXuliEff(
            int(targets().size()), [this](int t) { return GetTargetRole(t) ? GetTargetRole(t)->figure() : nullptr; },
            [this, own](int t) {
                const BattleRoleDisplay* f = GetTargetRole(t);
                const int place = skillDisplayInfo ? skillDisplayInfo->row().hitXuliEffType : 0;
                return f && !(place == 13 && f->side() == !own);
            },
            [this] { ShowAllHit(); });
    });
}

// Reads the first target without a check, which holds because Execute ends an action that has no
// targets.
void BattleAction::ShowAttackerText() {
    if (type() == kCounter && !isSkillAction())
        attackerRole->ShowFightText("fanji", 0);
    else if (firstType(targets().front().activeEffect) == kSideViewEffect)
        attackerRole->ShowFightText("ceji", 0);
}

void BattleAction::ShowQianKunDaNuoYi() {
    const c2s::FightSkillRecord s = skill();
    const data::SkillRow* base = data::db().GetSkillBaseInfo(s.skillId.value_or(0));
    const data::SkillLevelRecord* level =
        data::db().skillLevels().getInfoBySkillAndLevel(s.skillId.value_or(0), s.level.value_or(0));
    // Only a skill with the allies' heal effect, and with a row for its level, shows the level's
    // value over the living fighters of the attacker's side.
    if (!base || !level || base->effect != kAlliesHealSkill) return;
    for (BattleRoleDisplay* f : roles_.GetAllLiveRole(attackerRole->side())) f->ShowFightText("", level->effect_value);
}

// --- the hits ---------------------------------------------------------------------------------------------------

std::vector<double> BattleAction::splitValue(double value, int hits, const std::function<double(double)>& draw) {
    if (hits <= 1) return {value};
    // -100 over three hits has a share of -34. Draws of 30 and 34 make the first parts -30 and
    // -34, and the last part takes the remaining -36, so the parts add up to the value again.
    const double share = std::floor(value / hits);
    std::vector<double> out;
    double sum = 0;
    for (int k = 1; k < hits; ++k) {
        const double part = share >= 0 ? draw(share) : -draw(-share);
        out.push_back(part);
        sum += part;
    }
    double rest = value - sum;
    // Rounding down can overshoot a small loss. -1 over three hits has a share of -1; two draws of
    // 1 leave a rest of +1, which becomes 0 so that the last hit does not look like a gain.
    if (value < 0 && rest > 0) rest = 0;
    out.push_back(rest);
    return out;
}

void BattleAction::GetHitNumber() {
    // A row without usable hit marks still lands its one hit, at once.
    hitCount = skillDisplayInfo ? std::max(1, skillDisplayInfo->hitCount()) : 1;
    // The shares are looks: they come from the looks' generator and leave the rules' draws alone.
    auto* looks = Game::current().find<LooksRandom>();
    // A share of 33 is drawn from 26 to 33. Without a generator the upper end is used, so the
    // early hits come out equal.
    const auto draw = [looks](double share) {
        const int lo = int(std::floor(0.8 * share)), hi = int(share);
        return double(looks ? looks->range(lo, hi) : hi);
    };
    // hurtList gets one row for each target and one column for each hit. showEntry indexes it by
    // both, so it has to be rebuilt before the first hit.
    hurtList.clear();
    for (const auto& t : targets()) hurtList.push_back(splitValue(t.effectValue.value_or(0), hitCount, draw));
}

// Setting the counter to 0 opens the count of finished targets. It must happen before the hit
// chain, because ShowHit and OnRoleHitAnimComplete do nothing while the counter is unset.
void BattleAction::ShowAllHit() {
    GetHitNumber();
    hitAnimCompleteRoleNum = 0;
    looks_->hitChain(hitCount, [this](int n) {
        ShowHit(n);
        looks_->PlayHitSound();
    });
    showYuanHuDisplay();
}

void BattleAction::ShowHit(int n) {
    // Once all targets have reported, the counter is unset and a hit that comes later shows
    // nothing.
    if (!hitAnimCompleteRoleNum) return;
    // The desktop build's fight log notes who strikes with what.
    if (n == 1 && !fights_.log_fileName.empty()) {
        const std::string line = std::to_string(attackerRole->pos()) + " " +
                                 attackerRole->logicInfo->name.value_or("") + "--> " +
                                 std::to_string(skill().skillId.value_or(0));
        const Value text[] = {line};
        data::Debug_fightWriteFile(fights_.log_fileName, data::EnumFight_Log::HP, "a+", text);
    }
    const auto& list = targets();
    for (std::size_t i = 0; i < list.size(); ++i) showEntry(list[i], int(i) + 1, n);
}

void BattleAction::hitEffect(const s2c::BattleRoundTarget& entry, int i) {
    // The slot is copied into the callback and the figure looked up when it runs, so the effect
    // depends neither on the entry nor on a fighter that may have gone.
    const std::optional<int> slot = entry.position;
    looks_->ShowHitEff([this, slot] { return figureAt(slot); }, i);
}

void BattleAction::gainStates(const s2c::BattleRoundTarget& entry) {
    if (BattleRoleDisplay* f = at(entry.position))
        for (const auto& s : listOf(entry.newState)) f->AddBuff(s.stateId.value_or(0), s.stateLevel.value_or(0), 0);
}

// Shows one target's part of hit n. The count closes only when enough reports have come in, so a
// new code needs a report on its last hit or another route to the end, as codes 9 and 14 have.
void BattleAction::showEntry(const s2c::BattleRoundTarget& entry, int i, int n) {
    BattleRoleDisplay* f = at(entry.position);
    const bool first = n == 1, last = n == hitCount;
    const double s = hurtList[std::size_t(i - 1)][std::size_t(n - 1)];
    const int code = entry.effectType.value_or(0);
    // A target that is not on the field counts as finished, once: an action never waits for it.
    if (!f) {
        // Code 9 is left out because showYuanHuDisplay already reports a missing guardian. A
        // second report could close the count while another target is still being hit.
        if (last && code != 9) OnRoleHitAnimComplete();
        return;
    }
    switch (code) {
        case 1:
        case 2:
        case 7:
            return showHitEntry(entry, i, n, s);
        // A dodge shows its text on the first hit and reports on the last. Code 3 makes no dodging
        // move against a counter, code 6 does. Code 3 also remembers the attacker's figure, which
        // a later mirror counter borrows.
        case 3:
        case 6:
            if (first) {
                f->ShowFightText("shanbi", 0);
                if (code == 6 || type() != kCounter) f->DoAvoidAction();
            }
            if (last) {
                if (code == 3) f->hitRoleDisPlay = attackerRole->armatureID;
                targetRemoveBuffer(entry);
                OnRoleHitAnimComplete();
            }
            return;
        case 4:
        case 16:
            // The share is shown without its sign, so -30 and 30 both read 30.
            f->ShowFightText("", std::abs(s), false);
            hitEffect(entry, i);
            if (first) {
                if (code == 16) f->CleanBuff(*attackerRole);
                ShowActiveEffect(entry);
                f->hitRoleDisPlay = attackerRole->armatureID;
            }
            if (last) {
                gainStates(entry);
                targetRemoveBuffer(entry);
                OnRoleHitAnimComplete();
            }
            return;
        case 5:
            hitEffect(entry, i);
            if (first) {
                f->CleanBuff(*attackerRole);
                ShowActiveEffect(entry);
            }
            if (last) {
                targetRemoveBuffer(entry);
                OnRoleHitAnimComplete();
            }
            return;
        case 8:
            looks_->ShowExtraBuffEff([this, slot = entry.position] { return figureAt(slot); }, i);
            if (last) {
                gainStates(entry);
                targetRemoveBuffer(entry);
                OnRoleHitAnimComplete();
            }
            return;
        // A guardian shows its whole value once, not in shares. Its report does not come from
        // here: showYuanHuDisplay starts its animation.
        case 9:
            if (first) {
                f->ShowFightText("", entry.effectValue.value_or(0), false);
                ShowPassiveEffect(entry);
            }
            return;
        case 10:
            if (first) showSharedHurt(entry, i, n);
            return;
        case 11:
            // The fighter is brought back before the number and the effect are shown on it.
            if (first) {
                f->fuHuoActionEnd();
                f->ReLive(0);
            }
            f->ShowFightText("", s);
            hitEffect(entry, i);
            if (first) ShowActiveEffect(entry);
            if (last) {
                gainStates(entry);
                targetRemoveBuffer(entry);
                OnRoleHitAnimComplete();
            }
            return;
        case 12:
            hitEffect(entry, i);
            if (last) OnRoleHitAnimComplete();
            return;
        case 13:
        case 15:
            // Drawn shares are whole numbers, so the rounding matters only for the last part or a
            // single hit: -2.5 is shown as -3.
            f->ShowFightText("", std::floor(s));
            if (code == 13 && !entry.isExtra.value_or(false)) hitEffect(entry, i);
            if (last) OnRoleHitAnimComplete();
            return;
        // A summon acts on the first hit only, and showSummon then sees to the end of the action.
        case 14:
            if (first) showSummon(entry, i);
            return;
        case 100:
            f->ShowFightText("", std::floor(s));
            if (last) OnRoleHitAnimComplete();
            return;
        default:
            // An unknown code puts up a notice and still reports on its last hit, so the action
            // does not hang.
            if (first) toastMessage(data::stringUtils::format(data::text("Fight_effect_tips_1"), code).value_or(""));
            if (last) OnRoleHitAnimComplete();
            return;
    }
}

// The caller has already found the fighter, so the slot is not checked again here.
void BattleAction::showHitEntry(const s2c::BattleRoundTarget& entry, int i, int n, double s) {
    BattleRoleDisplay& f = *at(entry.position);
    const bool first = n == 1, last = n == hitCount;
    const int code = entry.effectType.value_or(0);
    const double value = entry.effectValue.value_or(0);
    const int passive = firstType(entry.passiveEffect);
    // Under these two passive effects the text gets 0 in place of the share.
    const bool textOnly = passive == 25 || passive == 37;
    f.ShowFightText(code == 2 ? "baoji" : "", textOnly ? 0 : s, false, s < 0 && code != 2);
    if (first || !(skillDisplayInfo && skillDisplayInfo->hitEffShowOnce())) hitEffect(entry, i);
    if (last) {
        gainStates(entry);
        targetRemoveBuffer(entry);
        ShowPassiveEffect(entry);
        f.hitRoleDisPlay = attackerRole->armatureID;
        if (value < 0) ShowBuffPassiveEffect(f);
    }
    if (first) {
        ShowActiveEffect(entry);
        if (value < 0) {
            f.AddCommonAnger(constant("Fight.HitAnger"));
            // The attacker gains anger for the first target only, so striking five fighters pays
            // once. Which constant applies depends on whether that target still lives and on
            // whether this is a normal attack.
            if (i == 1) {
                const bool alive = f.IsLive();
                const char* key = bNormalAttack ? (alive ? "Fight.AttackAnger" : "Fight.AttackDieAnger")
                                                : (alive ? "Fight.SkillAttackAnger" : "Fight.SkillAttackDieAnger");
                attackerRole->AddCommonAnger(constant(key));
            }
        }
    }
    if (value < 0 && !bNormalAttack && !attackerRole->side()) shake();
    // A negative share plays the hit animation, which is told whether it is the last. A last share
    // of 0 or more plays none, so the target reports here; the -1 over three hits that ends on 0
    // takes this way.
    if (s < 0)
        f.PlayHitAnim(last);
    else if (last)
        OnRoleHitAnimComplete();
}

void BattleAction::showSharedHurt(const s2c::BattleRoundTarget& entry, int i, int n) {
    BattleRoleDisplay& f = *at(entry.position);
    // The whole value is shown at once, as showEntry calls this on the first hit only.
    f.ShowFightText("", entry.effectValue.value_or(0), false);
    ShowPassiveEffect(entry);
    if (!f.IsLive()) {
        f.Die();
        for (int k = 1; k <= i; ++k)
            if (hurtList[std::size_t(k - 1)][std::size_t(n - 1)] < 0) OnRoleHitAnimComplete();
    }
    OnRoleHitAnimComplete();
}

void BattleAction::showSummon(const s2c::BattleRoundTarget& entry, int i) {
    const c2s::FightSkillRecord s = skill();
    const data::SkillRow* base = data::db().GetSkillBaseInfo(s.skillId.value_or(0));
    const data::SkillLevelRecord* level =
        data::db().skillLevels().getInfoBySkillAndLevel(s.skillId.value_or(0), s.level.value_or(0));
    // For a summon, effectValue carries the newcomer's slot and not an amount.
    const std::optional<int> slot = entry.effectValue ? slotOf(*entry.effectValue) : std::nullopt;
    BattleRoleDisplay* joined = nullptr;
    // Without a row for the skill's level, 100 stands in for the effect value.
    if (base && base->type == kSummonSkill && slot)
        if (auto record =
                summonedRecord(base->buff_id, *slot, *attackerRole->logicInfo, level ? level->effect_value : 100))
            joined = roles_.addNewRoleIntoFight(record);
    if (!joined) {
        // Nothing joins: the record is done, and the action does not wait for a fighter that never comes.
        OnRoleHitAnimComplete();
        return;
    }
    // Set before any branch below can call summonArrived, which ignores a fighter that is not the
    // awaited one.
    awaitedSummon_ = joined;
    if (joined->GetSummoned() == 0) {
        // A fighter of another kind walks on; without a field to walk on (or on a pet's slot) it is there at once.
        if (!(roles_.joinWalk && joined->pos() < 18)) summonArrived(*joined);
        return;
    }
    // Only an effect that plays in place (not one flying to a target) ends on the newcomer and shows it.
    bool shows = false;
    if (!entry.isExtra.value_or(false) && skillDisplayInfo) {
        const auto effects = skillDisplayInfo->hitEffects();
        for (int j = 1; j <= int(effects.size()); ++j) {
            // Places 0 to 13 count, apart from 3 and 4. One fitting effect is enough.
            const int place = skillDisplayInfo->hitEffType(j);
            if (FighterView::hasEffect(effects[std::size_t(j - 1)]) && place >= 0 && place <= 13 && place != 3 &&
                place != 4)
                shows = true;
        }
    }
    if (shows && joined->figure()) {
        looks_->ShowHitEff([this, slot] { return figureAt(slot); }, i);
        // Should the effect not come to its end, the newcomer shows all the same.
        looks_->after(kSummonWaitMs, [this, joined] {
            // The timer may fire after the newcomer has already arrived; this check makes it do
            // nothing then.
            if (!awaitsSummon(*joined)) return;
            joined->SetRoleVisible(true);
            summonArrived(*joined);
        });
        return;
    }
    // No effect will play on the hidden newcomer: it shows now, and the action goes on.
    joined->SetRoleVisible(true);
    summonArrived(*joined);
}

bool BattleAction::awaitsSummon(const BattleRoleDisplay& fighter) const { return awaitedSummon_ == &fighter; }

// The first arrival clears the awaited fighter and ends the action directly, without the count of
// reports and without a walk back.
void BattleAction::summonArrived(const BattleRoleDisplay& fighter) {
    if (!awaitsSummon(fighter)) return;
    awaitedSummon_ = nullptr;
    endAction();
}

// Sends each guardian to the fighter it protects, whose slot is the type of the entry's first
// active effect. With kGuardInPlace the guardian stays where it is and the protected fighter gets
// the effect. If nobody is found on that slot, the guardian's own position serves.
void BattleAction::showYuanHuDisplay() {
    for (const auto& entry : targets()) {
        if (entry.effectType.value_or(0) != 9) continue;
        BattleRoleDisplay* guard = at(entry.position);
        if (!guard) {
            OnRoleHitAnimComplete();
            continue;
        }
        const auto& effects = listOf(entry.activeEffect);
        BattleRoleDisplay* ward = effects.empty() ? nullptr : at(effects.front().type);
        engine::Vec2 place = ward ? ward->getPosition() : guard->getPosition();
        if (!effects.empty() && effects.front().value.value_or(0) == kGuardInPlace) {
            if (ward) ward->addYuanHuEffect();
            place = guard->getPosition();
        }
        guard->PlayYuanHuAnim(place);
    }
}

void BattleAction::shake() {
    BattleScene* scene = BattleScene::running();
    if (!scene || !scene->mapLayer || !skillDisplayInfo) return;
    // The row with the heavy shake is tested first, so it shakes at 10 even when it is a
    // close-combat look, which would otherwise give 6. Other looks give 3.
    const double s = skillDisplayInfo->row().id == kHeavyShakeRow ? kHeavyShake
                     : skillDisplayInfo->remote() == 0            ? kMeleeShake
                                                                  : kRangedShake;
    scene->mapLayer->Shake(float(s), float(s));
}

// --- the end ----------------------------------------------------------------------------------------------------

void BattleAction::OnRoleHitAnimComplete() {
    step([this] {
        // A report after the count has closed is dropped, so a surplus one cannot send the
        // attacker back twice.
        if (!hitAnimCompleteRoleNum) return;
        // With three targets, the first two reports return here and the third goes on.
        if (++*hitAnimCompleteRoleNum < int(targets().size())) return;
        hitAnimCompleteRoleNum.reset();
        // A mirror counter under a borrowed figure skips this branch, since it may have walked to
        // its target, and returns like an ordinary attacker.
        if (type() == kCounter && !ischangDisplay) {
            if (attackerRole->IsLive() && attackerRole->isNeedBack()) attackerRole->_ReturnBack();
            // The fighter that was countered walks back now; its arrival ends the action.
            if (!roles_.AllRoleBack(attackerRole)) endAction();
            return;
        }
        if (!attackerRole->IsLive()) return endAction();
        // If the attack animation is still running, the attacker is only marked to return, so the
        // walk does not cut the animation short.
        if (attackerRole->attackAnimEnd())
            attackerRole->ReturnBack();
        else
            attackerRole->setNeedReturnBack();
    });
}

// Can run more than once, as the destructor calls it too: ischangDisplay is cleared, so the
// fighter's own look is restored a single time. looks_ is null for an action that had no attacker.
void BattleAction::dispose() {
    if (looks_) looks_->clear();
    if (ischangDisplay && attackerRole) {
        attackerRole->showSelfDisplay();
        ischangDisplay = false;
    }
}

}  // namespace nf::fight
