/*
 * Plays one recorded fight action on the battlefield's figures. Execute leads, for a skill by way
 * of its name display, to BeginAttack, a possible walk, ShowAttackAnim and ShowAllHit; the
 * targets' reactions are then counted until checkHitsDone sends the figures back and endAction
 * closes the action. This runs inside step, which holds back OnActionEnd until the outermost call
 * returns, because the host disposes the player there. Callbacks given to figures hold a weak_ptr
 * to alive_, as they may fire after this object has gone.
 */
#include "game/fight/view/FightAction.h"

#include <algorithm>
#include <utility>

#include "engine/AudioPlayer.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/Random.h"
#include "game/data/BaseDataManager.h"
#include "game/data/HeroRowTables.h"
#include "game/data/LoginTables.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/data/StringUtil.h"
#include "game/fight/FightCommon.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/view/FightHud.h"
#include "game/fight/view/FightScene.h"
#include "game/fight/view/FighterView.h"
#include "game/fight/view/MapLayer.h"
#include "game/fight/view/RoleLayer.h"

namespace nf::fight {

namespace {

constexpr int kGuardEffect = 9, kGuardSkillValue = 68;
constexpr double kMeleeShake = 6, kRangedShake = 3, kFinishingSlowMotion = 0.5;
/// The self buff of skill effect 22 follows the strike by this long.
constexpr double kSelfBuffDelayMs = 300;

}  // namespace

FightAction::FightAction(FightActionPtr record, FightPlaybackHost& host, FightScene& scene)
    : FightPlayback(std::move(record), host, false), scene_(&scene), roleLayer_(scene.roleLayer) {
    bNormalAttack = !isSkillAction();
    FightRole* actor = attackerRole;
    // The display is settled by precedence, later choices replacing earlier ones: the actor's
    // normal attack, for trigger 12 the attack remembered on its figure, the triggering buff's
    // display, and for a skill action the skill's own row.
    if (actor) displayId = actor->normalAttackSkillID.value_or(0);
    if (bNormalAttack && actor && actionInfo->triggerType.value_or(0) == 12)
        if (FighterView* figure = viewOf(actor); figure && !figure->hitRoleDisPlay.empty() && figure->skillDisplayID)
            displayId = *figure->skillDisplayID;
    if (bNormalAttack)
        if (const int fromBuff = GetBuffDisplayId(); fromBuff != 0) displayId = fromBuff;
    if (const data::SkillRow* base =
            isSkillAction() ? data::db().GetSkillBaseInfo(actionInfo->skillid.skillId) : nullptr) {
        bRowAttack = base->target_type == 3;
        displayId = base->display_id;
        if (isReplay() && base->hidden_skill == 3 && actor) actor->addRoleAnger(-base->trigger_anger);
    }
    if (const data::SkillDisplayRow* row = SkillDisplay::rowFor(displayId, actor ? actor->image : "", bNormalAttack)) {
        display_.emplace(*row);
        if (display_->needMoveSameRow()) bRowAttack = true;
    }
    // The looks keep a plain pointer into display_, so display_ has to be filled before this and
    // must not be replaced while looks_ lives.
    looks_ = std::make_unique<AttackLooks>(
        display_ ? &*display_ : nullptr, [this] { return speedOf(); },
        [this](const std::function<void()>& fn) { step(fn); });
}

FightAction::~FightAction() {
    *alive_ = false;
    dispose();
}

FighterView* FightAction::viewOf(const FightRole* role) const {
    return roleLayer_ && role ? roleLayer_->viewOf(role) : nullptr;
}

FighterView* FightAction::attacker() const { return viewOf(attackerRole); }

double FightAction::speedOf() const { return scene_->speed(); }

// Only the first target entry is asked. 0 stands for no triggering buff as well as for a buff that
// is not found, and the constructor then keeps the display it had.
int FightAction::GetBuffDisplayId() const {
    const auto& list = actionInfo->targetlist;
    if (!list || list->empty()) return 0;
    const FightTargetResult& first = list->front();
    if (first.triggerBufferID <= 0) return 0;
    const data::BuffLevelRecord* buff =
        data::db().skillLevels().getBuffInfo(first.triggerBufferID, first.triggerBufferLevel);
    return buff && buff->row ? buff->row->skill_display : 0;
}

// Nested calls only count depth_, so the end is reported once, from the outermost one. If a hit at
// 0 ms ends the action in the middle of ShowAttackAnim, depth_ is still at least 1, and the rest
// of that method runs on a live object.
void FightAction::step(const std::function<void()>& fn) {
    ++depth_;
    fn();
    --depth_;
    if (depth_ == 0 && endPending_) {
        // Cleared before the report, as no member may be written after it.
        endPending_ = false;
        // The controller disposes this player here: nothing of it may be touched afterwards.
        host().OnActionEnd();
    }
}

void FightAction::after(double ms, std::function<void()> fn) { looks_->after(ms, std::move(fn)); }

// --- the attack -------------------------------------------------------------------------------------------------

bool FightAction::Execute() {
    bool started = false;
    step([this, &started] {
        FightRole* actor = attackerRole;
        if (actor && actor->ispet && actor->IsLive(true))
            if (FighterView* figure = attacker()) figure->rolePanel().setVisible(true);
        // Every fighter stands in its place again, but the one a counter attack answers stays in front.
        if (actor && actor->IsLive(true) && roleLayer_) {
            FightRole* kept = actionInfo->bBackAttack.value_or(false) ? GetTargetRole(1) : nullptr;
            roleLayer_->OnActionStart(kept);
        }
        // Checked after the fighters have been put back in place. On a refusal Execute returns
        // false and no end is reported from here. The code below uses actor without a null check,
        // so canStart has to refuse a record without an attacker.
        if (!canStart()) return;
        started = true;
        if (bNormalAttack || actor->ispet)
            BeginAttack();
        else
            ShowSkillNameEff();
    });
    // Only a local is read after step, which may have ended the action and let the host dispose
    // this player.
    return started;
}

void FightAction::ShowSkillNameEff() {
    FighterView* figure = attacker();
    if (!attackerRole->side()) scene_->ChangeDark(true);
    const data::SkillRow* base = data::db().GetSkillBaseInfo(actionInfo->skillid.skillId);
    if (base && !base->name.empty() && scene_->hud) scene_->hud->ShowSkillName(base->name, *attackerRole);
    playSound("sound/effect/skill_ready.mp3");
    if (auto* looks = Game::current().find<LooksRandom>())
        if (const auto voice = data::RoleSoundData().fightVoiceFile(attackerRole->soundRoleId, *looks))
            playSound(*voice);
    // Without a figure no callback would ever come, so the attack starts directly.
    if (!figure) {
        BeginAttack();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    figure->PlaySkillNameEffect([this, alive] {
        if (!alive.expired()) step([this] { BeginAttack(); });
    });
}

void FightAction::BeginAttack() {
    // Good buffs that the attack triggers on enemies go to the attacker, at once or after the row's delay.
    const int delay = display_ ? display_->showBuffDelayTime() : 0;
    for (int entry : attackBuffEntries()) {
        if (delay <= 0) {
            giveAttackBuff(entry);
            continue;
        }
        // The set records what is still owed. Whoever takes the entry out first gives the buff,
        // either this timer or giveWaitingBuffs at the end of the action, so it is given once.
        waitingBuffs_.insert(entry);
        after(delay, [this, entry] {
            if (waitingBuffs_.erase(entry)) giveAttackBuff(entry);
        });
    }
    FighterView* figure = attacker();
    const int trigger = actionInfo->triggerType.value_or(0);
    // For trigger 12 the figure takes on the look that setHitRole left on it; dispose gives it its
    // own look back.
    if (trigger == 12 && figure && !figure->hitRoleDisPlay.empty()) figure->setTiHuanRole(figure->hitRoleDisPlay);
    FightRole* first = GetTargetRole(1);
    FighterView* target = viewOf(first);
    std::weak_ptr<bool> alive = alive_;
    const auto reached = [this, alive] {
        if (!alive.expired()) step([this] { ShowAttackAnim(); });
    };
    // The cases are tried in order and the first match wins: a counter attack strikes from where
    // it stands, remote 0 walks up to the target, a row attack moves unless it is in that row
    // already, and the centre comes last. A walk continues in reached; without one the attack
    // shows at once.
    if (!figure || actionInfo->bBackAttack.value_or(false)) {
        ShowAttackAnim();
    } else if (display_ && display_->remote() == 0) {
        figure->MoveToRole(target, display_->moveDistance(), display_->beforeMoveAnim(), reached);
    } else if (bRowAttack && target && !figure->IsSameRow(*target)) {
        figure->MoveToPosition(MapLayer::GetRowAttackPos(first->pos()), reached);
    } else if (display_ && display_->hasMoveCenter()) {
        const engine::Size screen = MapLayer::screenSize();
        // On a 960 by 640 screen this is the point (480, 220).
        figure->MoveToPosition({screen.width / 2, screen.height / 2 - 100}, reached);
    } else {
        ShowAttackAnim();
    }
}

void FightAction::ShowAttackAnim() {
    removeThawingFreeze();
    if (FighterView* figure = attacker()) {
        // A zoomIn of 0 is the value that asks for the close-up, here and in finishingHit.
        const bool zoom = !attackerRole->side() && isSkillAction() && display_ && display_->zoomIn() == 0;
        figure->PlayAttackAnim(bNormalAttack, display_ ? display_->attackAnim() : "",
                               display_ && display_->attackAnimMove().has_value(), zoom);
    }
    skillTrigerAttack();
    ShowAttackerText();
    ShowXuliEff();
    ShowAttackEff();
    PlayAttackSound();
    ShowQianKunDaNuoYi();
    // With no charge and marks at 0, this call can land every hit and even end the action before
    // it returns, which is why ended_ is tested below.
    showHitXuliEff();
    // The self buffs of the skill: effect 22's a moment after the strike, effect 23's at once.
    if (selfBuffDue(22)) {
        if (ended_) {
            // The hits at 0 have ended the action already: what it gives comes with it.
            ShowXiXinDaFaEffect();
        } else {
            // The flag marks the buff as owed. The timer and giveWaitingBuffs both take it with
            // std::exchange, so only the first of them gives it.
            selfBuffWaiting_ = true;
            after(kSelfBuffDelayMs, [this] {
                if (std::exchange(selfBuffWaiting_, false)) ShowXiXinDaFaEffect();
            });
        }
    }
    ShowXiXinDaFaInstantEffect();
    AddRoleHitNumber();
    addSkillAngel();
}

void FightAction::ShowAttackerText() {
    FighterView* figure = attacker();
    if (!figure) return;
    // The counter attack's text goes first; otherwise only the first target entry decides.
    if (actionInfo->bBackAttack.value_or(false) && bNormalAttack)
        figure->ShowFightText("fanji", 0, false, false);
    else if (!actionInfo->targetlist->empty() && actionInfo->targetlist->front().activeEffect == 8)
        figure->ShowFightText("ceji", 0, false, false);
}

void FightAction::ShowXuliEff() {
    looks_->ShowXuliEff([this] { return attacker(); });
}

void FightAction::ShowAttackEff() {
    looks_->ShowAttackEff([this] { return attacker(); }, int(actionInfo->targetlist->size()),
                          [this](int t) { return viewOf(GetTargetRole(t)); });
}

void FightAction::PlayAttackSound() { looks_->PlayAttackSound(); }

void FightAction::PlayHitSound(int n) {
    const int number = display_ ? int(data::toNumber(display_->row().hitSound).value_or(0)) : 0;
    // With three hits, the death sound can go with hit 3 only, and only if bEnemyAllDie is set.
    looks_->PlayHitSound(n == hitCount() && bEnemyAllDie ? AttackLooks::deathSound(number) : std::string());
}

void FightAction::showHitXuliEff() {
    const int type = display_ ? display_->row().hitXuliEffType : 0;
    looks_->showHitXuliEff(
        int(actionInfo->targetlist->size()), [this](int t) { return viewOf(GetTargetRole(t)); },
        [this, type](int t) {
            const FightRole* f = GetTargetRole(t);
            // Placement 13 leaves out fighters on the attacker's own side. An entry without a role
            // stays wanted and simply finds no figure.
            return !(type == 13 && f && f->side() == attackerRole->side());
        },
        [this] { ShowAllHit(); });
}

// --- the hits ---------------------------------------------------------------------------------------------------

void FightAction::ShowAllHit() {
    // A row without usable hit marks still lands its hit, at once.
    GetHitNumber(display_ ? std::max(1, display_->hitCount()) : 1);
    // Set before the chain starts: OnRoleHitAnimComplete ignores reports while this is empty, and
    // a hit due at 0 ms can report before showhitDisplay returns.
    hitAnimCompleteRoleNum = 0;
    showhitDisplay(1);
    showYuanHuDisplay();
}

void FightAction::showhitDisplay(int n) {
    // The chain counts from 1 whatever n is: with 5 hits and n = 3 it runs k from 1 to 3 and shows
    // hits 3, 4 and 5.
    looks_->hitChain(hitCount() - n + 1, [this, n](int k) {
        // The end of the action does not stop the chain by itself, so hits that come due after it
        // are dropped here.
        if (ended_) return;
        ShowHit(n + k - 1);
        PlayHitSound(n + k - 1);
    });
}

void FightAction::showYuanHuDisplay() {
    for (const FightTargetResult& e : *actionInfo->targetlist) {
        if (e.effect != kGuardEffect) continue;
        FighterView* guard = roleLayer_ ? roleLayer_->viewAt(e.targetpos) : nullptr;
        // In a guard's entry activeEffect holds the slot of the fighter being guarded, so it is
        // checked against the slot range before the lookup.
        FighterView* ward = roleLayer_ && e.activeEffect >= 0 && e.activeEffect < FightRoleManager::kSlots
                                ? roleLayer_->viewAt(e.activeEffect)
                                : nullptr;
        // A guard without a figure has nothing to play but still has to report, or the count would
        // stay below the number of targets and the action would not end.
        if (!guard) {
            OnRoleHitAnimComplete();
            continue;
        }
        engine::Vec2 place = ward ? ward->getPosition() : guard->getPosition();
        // A guard normally plays at the ward's place, or at its own if there is no ward. With this
        // value it stays where it is, and the ward shows an effect instead.
        if (int(e.activeEffectValue) == kGuardSkillValue) {
            if (ward) ward->addYuanHuEffect();
            place = guard->getPosition();
        }
        std::weak_ptr<bool> alive = alive_;
        guard->PlayYuanHuAnim(place, [this, alive] {
            if (!alive.expired()) step([this] { OnRoleHitAnimComplete(); });
        });
    }
}

void FightAction::OnRoleHitAnimComplete() {
    // Empty before the hits begin and again once they are done, so stray reports change nothing.
    if (!hitAnimCompleteRoleNum) return;
    ++*hitAnimCompleteRoleNum;
    checkHitsDone();
}

void FightAction::entryRemoved() {
    // A target taken out after the others reported would leave the count waiting for ever.
    checkHitsDone();
}

void FightAction::checkHitsDone() {
    // With three targets the third report gets through. The test is not for equality, because an
    // entry may be removed meanwhile: three reports for two remaining targets must pass as well.
    if (!hitAnimCompleteRoleNum || *hitAnimCompleteRoleNum < int(actionInfo->targetlist->size())) return;
    // Emptied first, so that a report caused by the steps below cannot run them a second time.
    hitAnimCompleteRoleNum.reset();
    ShowActiveEffectHitEnd();
    setHelpAttack();
    addAttackNum();
    setAttackSkill();
    const int trigger = actionInfo->triggerType.value_or(0);
    // After a counter attack it is the first target, kept in front by Execute, that goes back, and
    // the action ends when it arrives. If it has fallen or has no figure there is no walk to wait
    // for. Trigger 12 is excepted and sends its attacker back like any other attack.
    if (actionInfo->bBackAttack.value_or(false) && trigger != 12) {
        FightRole* first = GetTargetRole(1);
        if (!first || !first->IsLive()) {
            endAction();
        } else if (first == attackerRole) {
            returnAttacker();
        } else if (FighterView* struck = viewOf(first)) {
            std::weak_ptr<bool> alive = alive_;
            struck->ReturnBack([this, alive] {
                if (!alive.expired()) step([this] { endAction(); });
            });
        } else {
            endAction();
        }
        return;
    }
    if (attackerRole->IsLive(true))
        returnAttacker();
    else
        endAction();
}

void FightAction::returnAttacker() {
    FighterView* figure = attacker();
    if (!figure) {
        endAction();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    figure->returnWhenDone([this, alive] {
        if (!alive.expired()) step([this] { endAction(); });
    });
}

void FightAction::endAction() {
    // Several paths can lead here, and only the first may give the waiting buffs and report the
    // end.
    if (ended_) return;
    ended_ = true;
    giveWaitingBuffs();
    endPending_ = true;
    // Outside any step nothing would deliver the pending end, so an empty step does it. No member
    // may be used after this line.
    if (depth_ == 0) step([] {});
}

void FightAction::giveWaitingBuffs() {
    // Buffs still waiting for their delay belong to this action: they are given before it ends.
    const std::set<int> waiting = std::exchange(waitingBuffs_, {});
    // The set has been emptied beforehand, so a buff timer that still fires finds no entry and
    // gives nothing.
    for (int entry : waiting) giveAttackBuff(entry);
    if (std::exchange(selfBuffWaiting_, false)) ShowXiXinDaFaEffect();
}

void FightAction::ShowHitEff(FightRole& fighter, int targetIndex) {
    const FightRole* target = &fighter;
    if (viewOf(target)) looks_->ShowHitEff([this, target] { return viewOf(target); }, targetIndex);
}

void FightAction::ShowExtraBuffEff(FightRole& fighter, int targetIndex) {
    const FightRole* target = &fighter;
    looks_->ShowExtraBuffEff([this, target] { return viewOf(target); }, targetIndex);
}

// The destructor calls this too, so it has to bear a second run. Clearing the timers drops the
// hits and effects still waiting.
void FightAction::dispose() {
    if (looks_) looks_->clear();
    if (actionInfo && actionInfo->triggerType.value_or(0) == 12)
        if (FighterView* figure = attacker()) figure->showSelfDisplay();
}

// --- the display hooks of the shared steps ----------------------------------------------------------------------

void FightAction::showFightText(FightRole& f, std::string_view text, double amount, bool sideways) {
    if (FighterView* figure = viewOf(&f)) figure->ShowFightText(std::string(text), amount, false, sideways);
}

void FightAction::showEffectName(FightRole& f, std::string_view name) {
    if (FighterView* figure = viewOf(&f)) figure->ShowEffectName(std::string(name));
}

void FightAction::doAvoid(FightRole& f) {
    if (FighterView* figure = viewOf(&f)) figure->DoAvoidAction();
}

void FightAction::shake(FightRole& /*attacker*/) {
    if (!scene_->mapLayer) return;
    const bool melee = display_ && display_->remote() == 0;
    // The row's own shake comes first; without one, an attack with remote 0 shakes by 6 and any
    // other by 3, including one without a display.
    const double s = display_ && display_->shake() ? *display_->shake() : melee ? kMeleeShake : kRangedShake;
    scene_->mapLayer->Shake(float(s), float(s));
}

// Leaves on the struck figure the attacker's image and normal attack. A later action of that
// fighter with trigger 12 reads them, the attack in the constructor and the image in BeginAttack.
void FightAction::setHitRole(FightRole& f) {
    FighterView* figure = viewOf(&f);
    if (!figure || !attackerRole) return;
    figure->skillDisplayID = attackerRole->normalAttackSkillID.value_or(0);
    figure->hitRoleDisPlay = attackerRole->image;
}

void FightAction::playHitAnim(FightRole& f, bool last, int /*entry*/) {
    FighterView* figure = viewOf(&f);
    FightRole* role = &f;
    std::weak_ptr<bool> alive = alive_;
    // Earlier hits end without a report; only the last one counts towards checkHitsDone. fallen_
    // makes a role fall once even if several entries name it.
    auto done = [this, alive, role, last] {
        if (alive.expired()) return;
        step([this, role, last] {
            // The fall shows when the last hit's reaction ends.
            if (last && !role->IsLive() && fallen_.insert(role).second) role->Die();
            if (last) OnRoleHitAnimComplete();
        });
    };
    // Without a figure the reaction counts as finished at once, so that the fall and the report
    // still happen.
    if (!figure) {
        done();
        return;
    }
    figure->PlayHitAnim(last, std::move(done));
}

bool FightAction::hitEffShowOnce() const { return display_ && display_->hitEffShowOnce(); }

bool FightAction::isGuardAnimating(FightRole& f) const {
    const FighterView* figure = viewOf(&f);
    return figure && figure->isYuanHuAction;
}

void FightAction::fuHuoActionEnd(FightRole& f) {
    if (FighterView* figure = viewOf(&f)) figure->fuHuoActionEnd();
}

void FightAction::finishingHit() {
    const FightBeginInfo* info = host().description();
    // A fight with bSkillShowFight set goes without the close-up and the half-speed figures, but
    // the base class's part below runs either way.
    if (!(info && info->bSkillShowFight)) {
        if (display_ && display_->zoomIn() == 0 && attackerRole) scene_->ZoomIn(*attackerRole);
        if (roleLayer_) {
            roleLayer_->SetAllRoleSpeed(kFinishingSlowMotion);
            roleLayer_->finishing = true;
        }
    }
    FightPlayback::finishingHit();
}

}  // namespace nf::fight
