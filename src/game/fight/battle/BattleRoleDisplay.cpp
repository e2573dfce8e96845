/*
 * Builds one fighter from its record and turns battle events into figure movements whose ends push
 * the current BattleAction on. create() takes the identity from the pet, NPC or role table and
 * attaches a FighterView when a stage is given. Movements hand the view a guarded() callback that
 * leads to reachedTarget(), returned() or afterHit(), and these report to the action; without a
 * figure, walks and flinches run the same ending directly. Hit points pass through SetHp(), which
 * caps them with the registry's raise and may lead to Die(). Later calls depend on isreturn (home
 * or away), fallen_ (death already shown) and currHp.
 */
#include "game/fight/battle/BattleRoleDisplay.h"

#include <cmath>
#include <utility>

#include "engine/Armature.h"
#include "engine/Node.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "game/data/BattlePetTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/LoginTables.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleAction.h"
#include "game/fight/battle/BattleReplayManager.h"
#include "game/fight/battle/BattleRoleManager.h"
#include "game/fight/view/MapLayer.h"
#include "game/fight/view/SkillDisplay.h"

namespace nf::fight {

namespace {

constexpr int kNpc = 2;
constexpr int kPetOwn = 18, kPetEnemy = 19;

// Looked up anew at each call and may be null, so callers test the result.
FightManager* fights() { return Game::current().find<FightManager>(); }

// Runs a callback only while the fighter lives.
std::function<void()> guarded(const std::shared_ptr<bool>& alive, std::function<void()> fn) {
    // The test is whether the shared flag still exists, not its value: alive_ goes away with the
    // fighter and the weak pointer expires. Keeping another strong copy of alive_ elsewhere would
    // let callbacks run on a destroyed fighter.
    return [weak = std::weak_ptr<bool>(alive), fn = std::move(fn)] {
        if (!weak.expired() && fn) fn();
    };
}

}  // namespace

// The registry is kept as a plain pointer and must outlive the fighter; the manager that passes
// itself in also owns the fighter.
BattleRoleDisplay::BattleRoleDisplay(std::shared_ptr<FightRoleInfo> record, BattleRoleManager& registry)
    : logicInfo(std::move(record)), registry_(&registry) {}

std::unique_ptr<BattleRoleDisplay> BattleRoleDisplay::create(std::shared_ptr<FightRoleInfo> record,
                                                             BattleRoleManager& registry, FighterStage* stage) {
    if (!record) return nullptr;
    const int slot = record->posindex;
    const bool pet = slot == kPetOwn || slot == kPetEnemy;
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<BattleRoleDisplay> f(new BattleRoleDisplay(record, registry));
    FightRoleInfo& info = *record;
    std::string name;
    std::optional<std::string> image;
    if (pet) {
        const data::BattlePetRow* row = data::BattlePetData().objectByID(info.roleId);
        if (row) {
            // A pet's record carries its quality in maxhp, and that quality selects the icon. With
            // maxhp 3 the quality is 3, and currHp below starts at 3 too.
            f->quality = int(info.maxhp);
            // A pet row without an icon for this quality leaves image empty, and creation then
            // fails below just as for a missing row.
            if (const auto icon = row->getIcon(f->quality)) image = std::to_string(int(*icon));
            f->headPath = "icon/head/" + image.value_or("") + ".png";
            f->iconPath = row->getIconPath(f->quality).value_or("");
        }
    } else if (info.typeid_ == kNpc) {
        if (const data::NPCRow* row = data::NPCData().objectByID(info.roleId)) {
            image = row->image;
            name = row->name;
            f->headPath = row->getHeadPath();
            f->normalAttackSkillID = row->normal_attack;
            f->summoned = row->summoned;
            f->directional_sensitivity = row->directional_sensitivity == 1;
            // The NPC row has no profession or sex of its own; they come from the role row it
            // points to, and both stay 1 if that row is missing.
            if (const data::RoleRow* hero = data::RoleData().objectByID(row->role_id))
                f->profession = int(data::toNumber(hero->outline).value_or(1)), f->sex = hero->sex;
        }
    } else if (const data::RoleRow* row = data::RoleData().objectByID(info.roleId)) {
        image = row->image;
        name = row->name;
        f->headPath = row->getHeadPath();
        f->normalAttackSkillID = row->normal_attack;
        f->summoned = row->summoned;
        f->directional_sensitivity = row->directional_sensitivity == 1;
        // The outline is converted to a number, with profession 1 when it does not convert.
        f->profession = int(data::toNumber(row->outline).value_or(1)), f->sex = row->sex;
    }
    // An empty image means that no usable row was found. Callers must expect null here and leave
    // the slot unfilled.
    if (!image) {
        logError("role configure not found : " + std::to_string(info.typeid_) + " " + std::to_string(info.roleId));
        return nullptr;
    }
    f->ispet = pet;
    f->armatureID = *image;
    // Slots 9 to 17 and 19 are the enemy's, 0 to 8 and 18 the own side's. The result is written
    // into the record because side() reads it from there.
    info.bEnemyRole = (slot >= 9 && slot <= 17) || slot == kPetEnemy;
    if (!info.name) info.name = name;
    f->currHp = info.maxhp;
    // The starting maximum is attribute 1 of the record, or 0 without one. The manager's
    // refreshMaxHp() replaces it through GetAttrNum() once the fighter is placed.
    f->maxhp = info.attrAt(1).value_or(0);
    f->passiveSkill = info.passiveskill;
    f->originPos = MapLayer::GetPosByIndex(slot, info.roleId);
    if (stage) {
        // The view receives this fighter as its model, so the image, side, slot and hit points
        // that the model answers with are filled in before this line.
        f->view_ = std::make_unique<FighterView>(*f, *stage, FighterProfile::battle());
        // The view's home place wins over the grid position, so that both agree from the start.
        f->originPos = f->view_->originPos;
    }
    f->CreateHalo();
    if (f->view_) f->view_->AddBossEffect("fight_boss");
    return f;
}

BattleRoleDisplay::~BattleRoleDisplay() {
    *alive_ = false;
    dispose();
}

void BattleRoleDisplay::dispose() {
    if (view_) view_->dispose();
}

// --- place ------------------------------------------------------------------------------------------------------

engine::Vec2 BattleRoleDisplay::getPosition() const { return view_ ? view_->getPosition() : originPos; }
// Without a figure the position is not stored, and getPosition() goes on answering originPos.
void BattleRoleDisplay::setPosition(engine::Vec2 p) {
    if (view_) view_->setPosition(p);
}
void BattleRoleDisplay::setScale(float factor) {
    if (view_) view_->rolePanel().setScale(factor);
}
void BattleRoleDisplay::UpdateZOrder() {
    if (view_) view_->UpdateZOrder();
}
bool BattleRoleDisplay::IsSameRow(const BattleRoleDisplay& other) const {
    // Compares the home places, not where the figures stand now, so a fighter that has walked to a
    // target keeps its row. Heights 200 and 209 share a row, 200 and 210 do not.
    return std::abs(originPos.y - other.originPos.y) < 10;
}
void BattleRoleDisplay::SetSpeed(double factor) {
    if (view_) view_->SetSpeed(factor);
}
void BattleRoleDisplay::SetRoleVisible(bool visible) {
    if (view_) view_->SetRoleVisible(visible);
}
void BattleRoleDisplay::SetHpBarVisible(bool visible) {
    if (view_) view_->SetHpBarVisible(visible);
}
bool BattleRoleDisplay::HaveAnim(const std::string& name) const { return view_ && view_->HaveAnim(name); }
// Without a figure there is no strike to wait for, so it counts as ended.
bool BattleRoleDisplay::attackAnimEnd() const { return !view_ || view_->attackAnimEnd; }

// Shared arrival of MoveToRole() and MoveToPosition(). Clearing isreturn is what makes
// isNeedBack() true, by which AllRoleBack() later finds this fighter.
void BattleRoleDisplay::reachedTarget() {
    if (BattleAction* action = currentAction()) action->ShowAttackAnim();
    isreturn = false;
}

// With no current action the fight manager is told directly, so the end of a walk is still
// reported.
void BattleRoleDisplay::endAction() const {
    // Through the action player, which ends only once its own steps have returned.
    if (BattleAction* action = currentAction())
        action->endAction();
    else if (FightManager* f = fights())
        f->OnActionEnd();
}

void BattleRoleDisplay::MoveToRole(BattleRoleDisplay* target, std::optional<double> gap,
                                   const std::string& beforeMoveAnim) {
    // A null target is no arrival: nothing moves and the action is not told anything.
    if (!target) return;
    // A walk needs both figures; if either is missing the fighter counts as arrived at once.
    if (!view_ || !target->view_) {
        reachedTarget();
        return;
    }
    view_->MoveToRole(target->view_.get(), gap, beforeMoveAnim, guarded(alive_, [this] { reachedTarget(); }));
}

void BattleRoleDisplay::MoveToPosition(engine::Vec2 to) {
    if (!view_) {
        reachedTarget();
        return;
    }
    view_->MoveToPosition(to, guarded(alive_, [this] { reachedTarget(); }));
}

void BattleRoleDisplay::ReturnBack() {
    if (!view_) {
        endAction();
        return;
    }
    // The view's home is set again from the slot before the walk, because returned() compares the
    // final position with it.
    view_->originPos = MapLayer::GetPosByIndex(pos(), roleId());
    view_->ReturnBack(guarded(alive_, [this] { returned(); }));
}

void BattleRoleDisplay::returned() {
    // A fighter that waits beside its target for a counter attack is still expected back.
    const engine::Vec2 p = view_ ? view_->getPosition() : originPos;
    const bool away = view_ && !(p.x == view_->originPos.x && p.y == view_->originPos.y);
    // A living fighter away from home keeps isreturn as it was, so AllRoleBack() can still send it
    // back. One that is home, has no figure or has fallen counts as returned, and the action ends
    // in either case.
    if (!(IsLive() && away)) isreturn = true;
    endAction();
}

void BattleRoleDisplay::_ReturnBack() {
    // A fallen fighter stays where it lies and its isreturn is left alone.
    if (!IsLive()) return;
    if (!view_) {
        isreturn = true;
        return;
    }
    // Unlike returned(), this marks the fighter as home without comparing positions and leaves the
    // action running.
    view_->_ReturnBack(guarded(alive_, [this] { isreturn = true; }));
}

void BattleRoleDisplay::setNeedReturnBack() {
    if (!view_) return;
    // The walk back waits for the strike to end, and is left out when a counter attack comes next.
    view_->returnWhenDone(guarded(alive_, [this] { returned(); }));
}

void BattleRoleDisplay::PlayAttackAnim(bool normal, const std::string& animName) {
    if (!view_) return;
    const BattleAction* action = currentAction();
    // Points into the action's own optional, so it is good only while that action lives; it is
    // used within this call and not kept.
    const SkillDisplay* display = action && action->skillDisplayInfo ? &*action->skillDisplayInfo : nullptr;
    const bool hideBars = display && display->attackAnimMove().has_value();
    // The zoom is for the own side's skill actions whose display has remote() 0; enemies and
    // normal attacks go without it.
    const bool zoom = !side() && action && action->isSkillAction() && display && display->remote() == 0;
    view_->PlayAttackAnim(normal, animName, hideBars, zoom);
}

void BattleRoleDisplay::PlayStandAnim() {
    if (view_) view_->PlayStandAnim();
}

// Nothing happens until the last flinch, even if the hit points are already 0. Then the death is
// shown first and the action told after it, since the report may move the battle on.
void BattleRoleDisplay::afterHit(bool last) {
    if (!IsLive() && last) Die();
    if (!last) return;
    if (BattleAction* action = currentAction()) action->OnRoleHitAnimComplete();
}

void BattleRoleDisplay::PlayHitAnim(bool last) {
    if (!view_) {
        afterHit(last);
        return;
    }
    view_->PlayHitAnim(last, guarded(alive_, [this, last] { afterHit(last); }));
}

void BattleRoleDisplay::DoHitBackAction() {
    if (view_) view_->DoHitBackAction();
}

void BattleRoleDisplay::DoAvoidAction() {
    if (view_) view_->DoAvoidAction();
}

void BattleRoleDisplay::PlayYuanHuAnim(engine::Vec2 point) {
    // The same ending as afterHit() for a last hit, except that it has no earlier flinches to wait
    // for.
    const auto done = [this] {
        if (!IsLive()) Die();
        if (BattleAction* action = currentAction()) action->OnRoleHitAnimComplete();
    };
    if (!view_) {
        done();
        return;
    }
    view_->PlayYuanHuAnim(point, guarded(alive_, done));
}

void BattleRoleDisplay::setTiHuanRole(const std::string& armatureId) {
    if (view_) view_->setTiHuanRole(armatureId);
}

void BattleRoleDisplay::showSelfDisplay() {
    if (view_) view_->showSelfDisplay();
}

// --- hit points, death and revival ------------------------------------------------------------------------------

void BattleRoleDisplay::SetHp(double hp, bool mayDie) {
    // Kept so that a fighter above its normal maximum can be stopped from gaining more further
    // down.
    const double previous = currHp;
    currHp = std::max(0.0, hp);
    // Any positive value counts as a revival, so a later death is shown again.
    if (currHp > 0) fallen_ = false;
    double factor = 1;
    if (summoned != 0) {
        // Only whole hundreds count: a value of 250 adds 2 to the factor, and 80 adds nothing.
        if (data::ConstantData().objectByID("SummonedPercentMaxHP"))
            factor += std::floor(data::ConstantData().getValue("SummonedPercentMaxHP") / 100);
    }
    factor += registry_->GetSkillAddMaxHpByRole(side());
    // Remembers the raise for the time after it ends. Take maxhp 1000 and a share of 1: the factor
    // is 2 and the cap 2000. If the raise ends at 1500 hit points, a heal to 1600 leaves 1500,
    // since the old cap stays but gains are refused. A hit down to 900 drops the remembered
    // factor, and from then on the cap is 1000.
    if (factor > 1) {
        saveAddHpPercent = factor;
    } else if (saveAddHpPercent) {
        if (currHp > maxhp) {
            factor = *saveAddHpPercent;
            if (currHp > previous) currHp = previous;
        } else {
            saveAddHpPercent.reset();
        }
    }
    currHp = std::min(currHp, std::floor(maxhp * factor));
    if (view_) view_->changeHpLabel();
    // With mayDie false a fighter can stand at 0 hit points; afterHit() then shows its death on
    // the last flinch.
    if (mayDie && currHp <= 0) Die();
}

void BattleRoleDisplay::Die() {
    // Called from SetHp() or afterHit(), the hit points are already 0, so this fighter no longer
    // counts as living when the maximums are worked out again.
    registry_->refreshMaxHp();
    RemoveAllBuff();
    RemoveAllBodyEffect();
    // Die() can run twice for one death, from SetHp() and again from afterHit(); fallen_ lets the
    // figure show it once.
    if (view_ && !fallen_) view_->showDeath(false);
    fallen_ = true;
}

void BattleRoleDisplay::fuHuoActionEnd() {
    RemoveAllBuff();
    if (view_) view_->fuHuoActionEnd();
    fallen_ = false;
}

bool BattleRoleDisplay::ReLive(double hp) {
    RemoveAllBuff();
    AddBodyEffect("fuhuo", false, false);
    ShowEffectName("fuhuo");
    // Cleared before SetHp(), so that a revival with 0 hit points would show the death again.
    fallen_ = false;
    SetHp(hp, true);
    return true;
}

void BattleRoleDisplay::AddCommonAnger(double amount) {
    // The NoAnger state blocks gains and losses alike.
    if (amount == 0 || GetBuffByType(BattleBuffType::NoAnger)) return;
    registry_->AddAnger(side(), amount);
}

// --- effects and floating texts ---------------------------------------------------------------------------------

void BattleRoleDisplay::AddBodyEffect(const std::string& name, bool loop, bool behind, float x, float y, bool mirror) {
    if (view_) view_->AddBodyEffect(name, loop, behind, x, y, mirror);
}

void BattleRoleDisplay::RemoveBodyEffect(const std::string& name) {
    if (view_) view_->RemoveBodyEffect(name);
}

void BattleRoleDisplay::RemoveAllBodyEffect() {
    if (view_) view_->RemoveAllBodyEffect();
}

bool BattleRoleDisplay::PlaySkillEffect(const std::string& name, int placement, float offsetX, float offsetY,
                                        float scale, bool mirror, BattleRoleDisplay* target) {
    if (!view_) return false;
    // A target without a figure is passed on as null, the same as no target.
    return view_->PlaySkillEffect(name, placement, offsetX, offsetY, scale, mirror,
                                  target ? target->view_.get() : nullptr);
}

void BattleRoleDisplay::PlaySkillNameEffect() {
    // The callback uses nothing of the fighter, yet it is guarded: if the fighter is destroyed
    // before the light ends, the attack is not begun from here.
    const auto begin = [] {
        if (BattleAction* action = currentAction()) action->BeginAttack();
    };
    if (!view_) {
        begin();
        return;
    }
    // Without the light the attack begins at once: a missing effect never holds the battle.
    view_->PlaySkillNameEffect(guarded(alive_, begin));
}

void BattleRoleDisplay::addYuanHuEffect() {
    if (view_) view_->addYuanHuEffect();
}

void BattleRoleDisplay::ShowFightText(const std::string& textEffect, double amount, bool mayDie, bool arc) {
    const FightManager* f = fights();
    const FightBeginInfo* info = f ? f->description() : nullptr;
    // With bSkillShowFight set, the hit points stay unchanged as well as the text being left out.
    if (info && info->bSkillShowFight) return;
    if (amount != 0) {
        double hp = currHp + amount;
        // Damage has a negative amount. At 300 hit points an amount of -500 gives -200, which
        // becomes 1 under KeepOneHp and otherwise 0 in SetHp(). The text below still shows the
        // full -500.
        if (GetBuffByType(BattleBuffType::KeepOneHp)) hp = std::max(hp, 1.0);
        SetHp(hp, mayDie);
    }
    if (view_) view_->ShowFightText(textEffect, amount, false, arc);
}

void BattleRoleDisplay::ShowEffectName(const std::string& name) {
    if (view_) view_->ShowEffectName(name);
}

void BattleRoleDisplay::showNameImage(const std::string& path) {
    if (view_) view_->MoveNameImage(path);
}

std::vector<int> BattleRoleDisplay::buffIcons() const { return view_ ? view_->buffIcons() : std::vector<int>{}; }

}  // namespace nf::fight
