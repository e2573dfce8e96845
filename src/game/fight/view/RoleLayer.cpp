/*
 * Keeps one FighterView per fighter, found by the fighter's address, and turns what the rules
 * report into changes on that figure. The constructor makes figures for the fighters already in
 * the grid and registers the layer as grid.view; fighters that come later get theirs through
 * addFigure. Reports look their figure up with viewOf and leave the figures alone when the fighter
 * has none. The layer also stands between its figures and the scene, handing on speed and zoom
 * requests.
 */
#include "game/fight/view/RoleLayer.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/Armature.h"
#include "engine/Ease.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/view/FightHud.h"
#include "game/fight/view/FightScene.h"
#include "game/fight/view/MapLayer.h"

namespace nf::fight {

namespace {

constexpr float kOffField = 100;
// Seconds at normal speed. showRoleGotoScene divides both by the fight speed, while walkIn takes
// kWalk as it is.
constexpr double kWalk = 0.5, kColumnDelay = 0.3;
/// The mark over a fighter whose active skill waits in the queue, and its height above the fighter's feet.
constexpr const char* kSkillWaitingEffect = "skill_yuyue";
constexpr float kSkillWaitingDy = 200;

const data::BuffRow* rowOf(const FightBuff& buff) { return buff.config ? buff.config->row : nullptr; }

// Whether the fighter still holds a valid buff matching a test.
template <class Test>
bool holds(const FightRole& role, Test test) {
    // A buff that is still in the list but no longer valid does not count, and neither does one
    // without a row.
    for (const FightBuffPtr& b : role.buffList)
        if (b->bValid && rowOf(*b) && test(*rowOf(*b))) return true;
    return false;
}

}  // namespace

// The figures exist before grid.view is set, so a report that arrives through it finds them. The
// scene, the grid and the fighters are held by plain pointers and not owned.
RoleLayer::RoleLayer(FightScene& scene, FightRoleManager& grid, FighterProfile profile)
    : scene_(&scene), grid_(&grid), profile_(std::move(profile)) {
    setClassName("RoleLayer");
    setAnchorPoint({0, 0});
    for (FightRole* role : grid.allRoles()) addFigure(*role);
    grid.view = this;
}

// The grid may be gone first (the controller keeps it until the next fight): the scene unhooks the layer when it
// leaves, and nothing here touches the grid.
RoleLayer::~RoleLayer() = default;

// Can be called again for the same fighter: the map slot is then filled and its figure is
// returned, so onCreated followed by onJoined gives one figure.
FighterView& RoleLayer::addFigure(FightRole& role) {
    auto& slot = views_[&role];
    if (slot) return *slot;
    slot = std::make_unique<FighterView>(role, *this, profile_);
    addChild(slot->rolePanel().shared(), slot->rolePanel().getLocalZOrder());
    slot->UpdateZOrder();
    return *slot;
}

FighterView* RoleLayer::viewOf(const FightRole* role) const {
    const auto it = views_.find(role);
    return it == views_.end() ? nullptr : it->second.get();
}

FighterView* RoleLayer::viewAt(int slot) const { return viewOf(grid_->GetRoleByGirdIndex(slot)); }

// Counts arrivals against the number of fighters in the grid, and the last one runs done. A
// fighter that does not walk, because it has no figure or stands in slot 18 or above, is counted
// at once; otherwise the total would not be reached. The counter and the callback are shared
// because the walks end after this method has returned.
void RoleLayer::showRoleGotoScene(std::function<void()> done) {
    auto arrived = std::make_shared<int>(0);
    const int total = int(grid_->allRoles().size());
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    const auto arrive = [arrived, total, finish] {
        // The exchange empties the callback before it runs, so it cannot run twice.
        if (++*arrived == total && *finish) std::exchange(*finish, nullptr)();
    };
    const double s = speed();
    const float width = MapLayer::screenWidth();
    for (FightRole* role : grid_->allRoles()) {
        FighterView* figure = viewOf(role);
        const int index = role->pos();
        if (!figure || index >= 18) {
            arrive();
            continue;
        }
        const engine::Vec2 target = MapLayer::GetPosByIndex(index, role->logicInfo->roleId);
        // Slots 0 to 8 enter from the left and 9 to 17 from the right, already at the height of
        // their target.
        figure->setPosition({index < 9 ? -kOffField : width + kOffField, target.y});
        figure->armature().play("move", 1);
        // The column sets the start: slot 7 is in column 1 and waits 0.3 s, or 0.15 s at speed 2.
        // At speed 1 the last column waits 0.6 s and arrives after 1.1 s.
        const int column = index % 3;
        auto& panel = figure->rolePanel();
        panel.runAction(engine::Sequence::create(std::make_shared<engine::DelayTime>(kColumnDelay * column / s),
                                                 std::make_shared<engine::MoveTo>(kWalk / s, target),
                                                 std::make_shared<engine::CallFunc>([figure, arrive] {
                                                     figure->PlayStandAnim();
                                                     arrive();
                                                 })));
    }
}

// A fighter in slot 18 or above gets a figure but no walk, and OnAddRoleEnd is not called for it.
// For the others the manager is looked up when the walk ends, not when it starts.
void RoleLayer::showOneRoleGotoScene(FightRole& role) {
    FighterView& figure = addFigure(role);
    if (role.pos() >= 18) return;
    FightScene* scene = scene_;
    walkIn(figure, [scene] {
        if (FightManager* fights = Game::current().find<FightManager>(); fights && scene) fights->OnAddRoleEnd();
    });
}

void RoleLayer::walkIn(FighterView& figure, std::function<void()> arrived) {
    const engine::Vec2 target = figure.originPos;
    figure.setPosition({figure.enemy() ? MapLayer::screenWidth() + kOffField : -kOffField, target.y});
    figure.armature().play("move", 1);
    auto move = std::make_shared<engine::EaseAction>(std::make_shared<engine::MoveTo>(kWalk, target),
                                                     engine::Ease{engine::EaseType::InOut, 3});
    // The value is not used: the action runs beside the move for its repeated call, which keeps
    // the drawing order up to date while the figure changes place.
    auto steps = std::make_shared<engine::ActionFloat>(kWalk, 0.0f, 1.0f, [&figure](float) { figure.UpdateZOrder(); });
    figure.rolePanel().runAction(engine::Sequence::create(
        engine::Spawn::create(move, steps), std::make_shared<engine::CallFunc>([&figure, arrived = std::move(arrived)] {
            figure.UpdateZOrder();
            figure.PlayStandAnim();
            if (arrived) arrived();
        })));
}

void RoleLayer::OnActionStart(const FightRole* kept) {
    for (auto& [role, figure] : views_) {
        if (role == kept || !role->IsLive(true)) continue;
        // Running moves are stopped before the figure is put back, since they would go on writing
        // its position.
        figure->rolePanel().stopAllActions();
        figure->setPosition(figure->originPos);
        figure->UpdateZOrder();
    }
}

void RoleLayer::SetAllRoleSpeed(double factor) {
    for (auto& [role, figure] : views_) figure->SetSpeed(factor);
}

// --- what the rules tell --------------------------------------------------------------------------------------

void RoleLayer::onHpChanged(FightRole& role, double /*old*/) {
    if (FighterView* figure = viewOf(&role)) figure->changeHpLabel();
}

void RoleLayer::onDie(FightRole& role) {
    // The HUD is told before the figure lookup and the skip check, so it learns of the death in
    // either case.
    if (scene_->hud) scene_->hud->OnFightRoleDie(role);
    FighterView* figure = viewOf(&role);
    if (!figure) return;
    FightManager* fights = Game::current().find<FightManager>();
    if (fights && fights->isTiaoGuo) {
        // A skipped fight shows no movements: the fallen simply go.
        figure->rolePanel().setVisible(false);
        return;
    }
    // While finishing is set, fighters for which side() holds get the same showDeath variant that
    // onFlyOff asks for.
    figure->showDeath(finishing && role.side());
}

void RoleLayer::onFlyOff(FightRole& role) {
    if (scene_->hud) scene_->hud->OnFightRoleDie(role);
    FighterView* figure = viewOf(&role);
    if (!figure) return;
    FightManager* fights = Game::current().find<FightManager>();
    if (fights && fights->isTiaoGuo)
        figure->rolePanel().setVisible(false);
    else
        figure->showDeath(true);
}

void RoleLayer::onReLive(FightRole& role, bool shown) {
    FighterView* figure = viewOf(&role);
    if (!figure) return;
    figure->changeHpLabel();
    if (!shown) return;
    figure->fuHuoActionEnd();
    figure->AddBodyEffect("fuhuo", false, false);
    figure->ShowEffectName("fuhuo");
    if (scene_->hud) scene_->hud->OnFightRoleReLive(role);
}

void RoleLayer::onCreated(FightRole& role) {
    FighterView& figure = addFigure(role);
    // A summon shows once the effect played on it has ended; a pet only while it acts.
    if (role.GetSummoned() != 0) figure.SetRoleVisible(false);
}

// False means that no walk was started, so no OnAddRoleEnd will follow for this fighter.
bool RoleLayer::onJoined(FightRole& role) {
    if (role.pos() >= 18) return false;
    showOneRoleGotoScene(role);
    return true;
}

void RoleLayer::onBuffAdded(FightRole& role, const FightBuff& buff, bool showName) {
    FighterView* figure = viewOf(&role);
    const data::BuffRow* row = rowOf(buff);
    if (!figure || !row) return;
    // Zero in icon_id or effect_id means the buff has none.
    if (row->icon_id != 0) figure->AddBuffIcon(row->id, row->icon_id);
    // A buff whose effect has no display row shows the effect of that number on the body.
    if (row->effect_id != 0 && !figure->addBuffDisplay(row->effect_id, row->effect_loop == 1))
        figure->AddBodyEffect(std::to_string(row->effect_id), row->effect_loop == 1, row->under_show != 0, 0, 0,
                              row->rotation != 0);
    if (showName) figure->ShowBufferName(row->type, row->id);
    if (row->stand_display != 0) figure->PlayStandAnim();
}

void RoleLayer::onBuffName(FightRole& role, const FightBuff& buff) {
    FighterView* figure = viewOf(&role);
    const data::BuffRow* row = rowOf(buff);
    if (figure && row) figure->ShowBufferName(row->type, row->id);
}

void RoleLayer::onBuffHpChange(FightRole& role, double amount) {
    if (FighterView* figure = viewOf(&role)) figure->ShowFightText("", amount, false, false);
}

void RoleLayer::onEffectName(FightRole& role, std::string_view name) {
    if (FighterView* figure = viewOf(&role)) figure->ShowEffectName(std::string(name));
}

void RoleLayer::onBodyEffect(FightRole& role, std::string_view name) {
    if (FighterView* figure = viewOf(&role)) figure->AddBodyEffect(std::string(name), false, false);
}

void RoleLayer::onPlayStand(FightRole& role) {
    if (FighterView* figure = viewOf(&role)) figure->PlayStandAnim();
}

void RoleLayer::onBuffRemoved(FightRole& role, const FightBuff& buff) {
    FighterView* figure = viewOf(&role);
    const data::BuffRow* row = rowOf(buff);
    if (!figure || !row) return;
    const int id = row->id, effect = row->effect_id;
    figure->RemoveBuffIcon(id, holds(role, [id](const data::BuffRow& r) { return r.id == id; }));
    // Several buffs can share an effect: if two with effect 30 are held and one goes, the display
    // stays until the second goes too.
    if (effect != 0 && !holds(role, [effect](const data::BuffRow& r) { return r.effect_id == effect; }))
        figure->RemoveBuffDisplay(effect);
    // For types 12 to 15 the figure moves again only if the fighter lives and no other buff
    // forbids attacking; otherwise a fighter who is still held would be seen moving.
    if (row->type >= 12 && row->type <= 15 && role.IsLive() && !role.HaveForbidAttackBuff())
        figure->armature().resume();
}

void RoleLayer::onAngerChanged(FightRole& role) {
    if (FighterView* figure = viewOf(&role)) figure->refreshAnger();
}

// The mark loops, so it stays until a call with waiting false removes it under the same name.
void RoleLayer::onManualSkillQueued(FightRole& role, bool waiting) {
    FighterView* figure = viewOf(&role);
    if (!figure) return;
    if (waiting)
        figure->AddBodyEffect(kSkillWaitingEffect, true, false, 0, kSkillWaitingDy);
    else
        figure->RemoveBodyEffect(kSkillWaitingEffect);
}

// --- the stage --------------------------------------------------------------------------------------------------

engine::Node& RoleLayer::floatNode() { return scene_->floatLayer() ? *scene_->floatLayer() : *this; }

double RoleLayer::speed() const { return scene_->speed(); }

void RoleLayer::zoomIn(FighterView& fighter) { scene_->ZoomIn(fighter); }

void RoleLayer::zoomOut() { scene_->ZoomOut(); }

bool RoleLayer::counterQueued() const {
    const FightManager* fights = Game::current().find<FightManager>();
    return fights && fights->HaveBackAttackAction();
}

bool RoleLayer::skillShow() const { return grid_->bSkillShowFight; }

// Reads 0 without a director, so time then appears to stand still.
double RoleLayer::now() const {
    auto* director = Game::current().find<Director>();
    return director ? director->clock().now() : 0;
}

}  // namespace nf::fight
