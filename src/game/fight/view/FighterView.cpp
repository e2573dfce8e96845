/*
 * Shows one fighter: a panel node carries the skeleton, the bars, the shadow and the body effects,
 * and the fighter's state is read through a FighterModel. Ways across the field run as actions on
 * the panel and movements run on the skeleton, with one slot for whoever waits on the current
 * movement; the callbacks of both link the steps of an attack, from walking up to going home. The
 * stage supplies the speed, the zoom and the nodes that figures share. Waiters that touch the
 * figure later are wrapped in guarded, so that they do nothing once it is gone.
 */
#include "game/fight/view/FighterView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/Armature.h"
#include "engine/Assets.h"
#include "engine/Ease.h"
#include "engine/SkeletonData.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "game/data/FightShowTables.h"
#include "game/data/SkillBufferTable.h"
#include "game/data/SkillLevelData.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/view/FighterArmature.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/fight/view/MapLayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKLoadingBar.h"

namespace nf::fight {

namespace {

// The frame rate at speed 1; SetSpeed multiplies it, so speed 2 plays at 48.
constexpr float kAnimFps = 24;
// Hit back and avoid move a figure outwards, towards its own side's edge; the guard's jump puts it
// 30 inwards of the fighter it covers.
constexpr float kHitBack = 30, kAvoidX = 70, kAvoidY = 50, kGuardJump = 30;
constexpr engine::Color3 kWhite{255, 255, 255}, kHitTint{100, 0, 0};
constexpr std::string_view kBeastRig = "beast";
// The enemy side's figures take a share of its cinnabar over their own colours, so that a hero who stands on both
// sides is told apart at a glance, black robes and all, and still looks himself.
constexpr engine::Color3 kEnemySide{0xb5, 0x37, 0x2a};
constexpr float kEnemySideShare = 0.4f;

engine::FiniteActionPtr eased(engine::FiniteActionPtr action, engine::EaseType type, double rate) {
    return std::make_shared<engine::EaseAction>(std::move(action), engine::Ease{type, rate});
}

std::shared_ptr<engine::CallFunc> call(std::function<void()> fn) {
    return std::make_shared<engine::CallFunc>(std::move(fn));
}

// Runs a callback once, if the figure still exists.
std::function<void()> guarded(const std::shared_ptr<bool>& alive, std::function<void()> fn) {
    // The weak pointer expires together with the figure's members, and fn, which captures the
    // figure, is then skipped. The flag's value is not read, and an empty fn is allowed.
    return [weak = std::weak_ptr<bool>(alive), fn = std::move(fn)] {
        if (!weak.expired() && fn) fn();
    };
}

void runOnce(std::function<void()>& slot) {
    // The slot is emptied before the call, because fn may start the next movement and put a new
    // waiter into the same slot; clearing it afterwards would lose that one.
    if (auto fn = std::exchange(slot, nullptr)) fn();
}

bool fileExists(const std::string& file) {
    auto* assets = engine::Assets::current();
    if (!assets) return false;
    if (assets->resolve(file)) return true;
    // A second try looks for a .json of the same name: "icon/a.png" also counts as present when
    // "icon/a.json" resolves. A name without a dot gets the first try only.
    const auto dot = file.rfind('.');
    return dot != std::string::npos && assets->resolve(file.substr(0, dot) + ".json").has_value();
}

/// An effect armature named name + "_anim" from "effect/" + name + ".xml"; nullptr (logged once) without its file.
std::shared_ptr<engine::Armature> effectArmature(const std::string& name, float fps) {
    auto* cache = engine::ArmatureDataCache::current();
    if (!cache || !cache->addArmatureFromFile("effect/" + name + ".xml")) return nullptr;
    auto armature = engine::Armature::create(name + "_anim");
    if (!armature) {
        logError("skillEff" + name + "create error");
        return nullptr;
    }
    armature->setAnimationFps(fps);
    return armature;
}

void hold(const std::string& id, int roleId, const std::shared_ptr<engine::Armature>& armature) {
    if (auto* cache = Game::current().find<GameResourceManager>()) cache->addEnemyEffect(roleId, id, armature);
}

// Plays an effect once and takes it away when it ends.
void playAndRemove(const std::shared_ptr<engine::Armature>& effect, std::function<void()> after = nullptr) {
    // The listener belongs to the effect, so it refers to it weakly. Give the effect a parent
    // before calling this: nothing here keeps it alive.
    const engine::NodeRef ref(effect);
    effect->setMovementListener(
        [ref, after = std::move(after)](engine::Armature::MovementEvent event, const std::string&) {
            if (event != engine::Armature::MovementEvent::Complete) return;
            if (auto node = ref.lock<engine::Armature>()) {
                node->setMovementListener(nullptr);
                node->removeFromParent();
            }
            if (after) after();
        });
    effect->playByIndex(0, 0);
}

/// A computed fight's fighter as its figure reads it.
class FightRoleFigure final : public FighterModel {
public:
    // Holds the role by reference, so the role has to outlive the figure that reads it.
    explicit FightRoleFigure(FightRole& role) : role_(role) {}
    int slot() const override { return role_.pos(); }
    bool enemySide() const override { return role_.side(); }
    bool isPet() const override { return role_.ispet; }
    bool isBoss() const override { return role_.logicInfo->isboss; }
    int roleId() const override { return role_.logicInfo->roleId; }
    std::string figureImage() const override { return role_.image; }
    int professionId() const override { return role_.profession; }
    bool directional() const override { return role_.directional_sensitivity; }
    int summonedKind() const override { return role_.summoned; }
    double hp() const override { return role_.currHp; }
    double maxHp() const override { return role_.maxhp; }
    bool alive() const override { return role_.IsLive(); }
    double anger() const override { return role_.role_anger; }
    double angerMax() const override { return role_.role_angerMax; }
    std::vector<int> standDisplays() const override {
        return displays([](const data::BuffRow& row) { return row.stand_display; });
    }
    std::vector<int> hitDisplays() const override {
        return displays([](const data::BuffRow& row) { return row.behit_display; });
    }
    bool actingForbidden() const override { return role_.HaveForbidAttackBuff(); }

private:
    // Reads one column from the valid buffs that have a table row, in the order of the buff list.
    // Zeros are left in and skipped by the callers. The order counts, because the last display
    // that is not zero decides the movement.
    template <class Column>
    std::vector<int> displays(Column column) const {
        std::vector<int> out;
        for (const FightBuffPtr& buff : role_.buffList)
            if (buff->bValid && buff->config && buff->config->row) out.push_back(column(*buff->config->row));
        return out;
    }
    FightRole& role_;
};

}  // namespace

// The settings for a fight the client computes. suffixEvery gives the stand, walk, hit and guard
// movements the direction suffix too, bossBarStays keeps the boss picture on the bar, and without
// arcEased the numbers follow their arc at an even pace.
FighterProfile FighterProfile::battle() {
    FighterProfile p;
    p.pose = "move";
    p.normalAttack = "attack";
    p.skill = "skill";
    p.hit = "hit";
    p.guard = "huanhu";
    p.bossBarStays = true;
    p.arcEased = false;
    p.suffixEvery = true;
    return p;
}

// This constructor wraps the role in a model the view owns. The other one borrows its model, which
// must then outlive the view.
FighterView::FighterView(FightRole& role, FighterStage& stage, FighterProfile profile)
    : ownModel_(std::make_unique<FightRoleFigure>(role)),
      role_(ownModel_.get()),
      stage_(&stage),
      profile_(std::move(profile)) {
    build();
}

FighterView::FighterView(FighterModel& model, FighterStage& stage, FighterProfile profile)
    : role_(&model), stage_(&stage), profile_(std::move(profile)) {
    build();
}

// The order matters: the panel takes its size from the skeleton, and the speed, the stand movement
// and the listener all act on armature_. makeFigure does not return null, which is why armature_
// is used without a test.
void FighterView::build() {
    const FighterModel& model = *role_;
    armatureID = model.figureImage();
    ownArmature_ = makeFigure(armatureID);
    armature_ = ownArmature_;
    if (auto* cache = Game::current().find<GameResourceManager>()) cache->addEnemy(model.roleId(), armature_);
    panel_ = engine::Node::create();
    panel_->setContentSize(armature_->getContentSize());
    panel_->addChild(armature_);
    armature_->setScaleY(profile_.scale);
    // A negative scale across mirrors the enemy's figure, so that the two sides face each other; a
    // scale of 0.8 gives it -0.8 across and 0.8 upwards.
    armature_->setScaleX(enemy() ? -profile_.scale : profile_.scale);
    armature_->setCascadeColorEnabled(true);
    armature_->setMovementListener([this](engine::Armature::MovementEvent event, const std::string&) {
        if (event == engine::Armature::MovementEvent::Complete) onMovementEnd();
    });
    // The home place, to which ReturnBack leads and at which flying effects aim. It is set before
    // UpdateZOrder, which works out the depth from the panel's y.
    originPos = MapLayer::GetPosByIndex(model.slot(), model.roleId());
    setPosition(originPos);
    SetSpeed(stage_->speed());
    UpdateZOrder();
    PlayStandAnim();
    CreateHpLabel();
    CreateShadowImg();
    // A pet starts hidden, and the end of its attack hides it again.
    if (model.isPet()) panel_->setVisible(false);
}

FighterView::~FighterView() {
    *alive_ = false;
    dispose();
    // The skeletons were also handed to the resource cache and may outlive the view; their
    // listeners hold a bare this and have to come off here.
    for (const auto& figure : {ownArmature_, borrowed_, bossMark_}) {
        if (!figure) continue;
        figure->setMovementListener(nullptr);
        figure->setUpdateListener(nullptr);
    }
}

bool FighterView::enemy() const { return role_->enemySide(); }

// Effects are drawn for a figure of scale kEffectsDrawnAt. A figure of half that scale gets 0.5,
// which shrinks both the effect and its offsets.
float FighterView::effectScale() const { return profile_.scale / kEffectsDrawnAt; }

std::shared_ptr<engine::Armature> FighterView::makeFigure(const std::string& image) const {
    // With a stock rig to fall back on, a picture without a sprite-table row still gives a figure;
    // null remains for a rig that cannot be loaded.
    auto figure = createFighterArmature(image, role_->isPet() ? kBeastRig : kStandardRig);
    if (figure && enemy()) figure->mixSlotColors(kEnemySide, kEnemySideShare);
    if (figure) return figure;
    // No sprite-table row and no rig: an empty figure, whose movements end at once, keeps the fight going.
    logError("armature" + image + "create error");
    return std::make_shared<engine::Armature>(nullptr);
}

// --- the figure -------------------------------------------------------------------------------------------------

void FighterView::CreateHpLabel() {
    // Pets and skill shows get no bars, so hpFrame_, hpBar_ and the anger parts stay null there,
    // and the methods that use them have to test for that.
    if (stage_->skillShow() || role_->isPet()) return;
    const bool boss = enemy() && role_->isBoss() && profile_.bossBar;
    hpFrame_ = QKImage::create(boss ? "ui_new/fight/bloodboss_bg.png" : "ui_new/fight/blood_bg.png");
    if (!hpFrame_) return;
    // The frame hangs on the panel and not on the skeleton, so it moves with the fighter but is
    // neither mirrored nor swapped with the figure.
    hpFrame_->setPosition({0, kBarHeight});
    panel_->addChild(hpFrame_, kBarZ);
    hpBar_ = QKLoadingBar::create(!enemy() ? "ui_new/fight/blood.png"
                                  : boss   ? "ui_new/fight/enemybloodboss.png"
                                           : "ui_new/fight/enemyblood.png");
    const engine::Size frame = hpFrame_->getContentSize();
    hpBar_->setPosition({frame.width / 2, frame.height / 2});
    hpFrame_->addChild(hpBar_);
    if (auto job = QKImage::create("ui_new/fight/zhiye_" + std::to_string(role_->professionId()) + ".png")) {
        job->setScale(0.6f);
        // On the bar's left end, within the width of the buff icons' row, so that neighbours stay clear.
        job->setPosition({frame.width / 2 - 45, frame.height / 2 + 4});
        hpFrame_->addChild(job, 1);
    }
    // A fighter whose anger maximum is 0 has no anger bar; refreshAnger tests the same value
    // before it divides.
    if (role_->angerMax() != 0) {
        angerFrame_ = QKImage::create("ui_new/fight/bg_shayitiao.png");
        if (angerFrame_) {
            angerFrame_->setScale(0.38f);
            angerFrame_->setPosition({-10 + 10, kBarHeight - 8});
            panel_->addChild(angerFrame_, kBarZ);
            angerBar_ = QKLoadingBar::create("ui_new/fight/bar_shayitiao.png");
            const engine::Size a = angerFrame_->getContentSize();
            angerBar_->setPosition({a.width / 2, a.height / 2});
            angerFrame_->addChild(angerBar_);
        }
    }
    changeHpLabel();
    // Put back so that the first fill does not count as a change. A boss bar that is not set to
    // stay keeps its picture through the next update, and the one after that turns it into the
    // plain bar.
    hpChanged_ = false;
    refreshAnger();
}

int FighterView::overflowTier(double hp, double maxHp) {
    // 0 means no excess, and a missing maximum counts as none; the bar then keeps an ordinary
    // picture.
    if (maxHp <= 0 || hp <= maxHp) return 0;
    // With a maximum of 100, 150 hp gives ceil(150 / 34) = 5. 101 hp gives 3 and is raised to 4,
    // while 300 gives 9 and is cut to 8, so the pictures run from _4 to _8.
    return std::clamp(int(std::ceil(hp / maxHp * 100 / 34)), 4, 8);
}

void FighterView::changeHpLabel() {
    if (!hpBar_) return;
    const double maxHp = role_->maxHp(), hp = role_->hp();
    // The length stops at 100 percent: 150 of 100 hp shows a full bar, and only the picture chosen
    // below tells of the excess.
    hpBar_->setPercent(maxHp > 0 ? float(std::clamp(hp * 100 / maxHp, 0.0, 100.0)) : 0);
    const std::string base = enemy() ? "ui_new/fight/enemyblood" : "ui_new/fight/blood";
    const bool bossBar = enemy() && role_->isBoss() && profile_.bossBar;
    // Excess hp decides first, for a boss too; once hp is back within the maximum, the next update
    // returns to the boss or plain picture.
    if (const int tier = overflowTier(hp, maxHp))
        hpBar_->setTexture(base + "_" + std::to_string(tier) + ".png");
    else if (bossBar && profile_.bossBarStays)
        hpBar_->setTexture(base + "boss.png");
    else if (hpChanged_ || !bossBar)
        hpBar_->setTexture(base + ".png");
    hpChanged_ = true;
}

void FighterView::refreshAnger() {
    // The test of the maximum keeps a value of 0 from dividing.
    if (!angerBar_ || role_->angerMax() == 0) return;
    angerBar_->setPercent(float(std::clamp(role_->anger() / role_->angerMax() * 100, 0.0, 100.0)));
}

void FighterView::CreateShadowImg() {
    // The ground under a fighter is ringed in its side's colour, so that the sides are told apart at a glance.
    shadow_ = QKImage::create(enemy() ? "ui_new/fight/shadow_enemy.png" : "ui_new/fight/shadow_own.png");
    if (!shadow_) return;
    shadow_->setScale(kShadowScale);
    panel_->addChild(shadow_, kShadowZ);
}

void FighterView::SetHpBarVisible(bool visible) {
    // For a pet the request is overruled, so its shadow stays hidden even when the end of an
    // attack asks for the bars back.
    if (role_->isPet()) visible = false;
    for (const auto& node : {hpFrame_, angerFrame_, shadow_})
        if (node) node->setVisible(visible);
}

// Switches the skeleton and the hp frame only; the panel stays visible, and with it the shadow and
// an effect playing on the fighter.
void FighterView::SetRoleVisible(bool visible) {
    if (hpFrame_) hpFrame_->setVisible(visible);
    armature_->setVisible(visible);
}

void FighterView::setPosition(engine::Vec2 p) { panel_->setPosition(p); }
engine::Vec2 FighterView::getPosition() const { return panel_->getPosition(); }

// The lower a figure stands, the nearer it is drawn: y = 120 gives depth -120, in front of a
// figure at y = 300 with -300. It has to be called again after each change of y.
void FighterView::UpdateZOrder() { panel_->setLocalZOrder(-int(std::lround(panel_->getPositionY()))); }

void FighterView::SetSpeed(double factor) {
    animSpeed = factor;
    armature_->setAnimationFps(float(factor) * kAnimFps);
    // Body effects keep a frame rate of their own, so the ones already running are set along with
    // the figure.
    for (auto& [id, effect] : bodyEffects_) effect->setAnimationFps(float(factor) * kAnimFps);
}

void FighterView::dispose() {
    if (panel_) panel_->stopAllActions();
}

// Compares the home places and not the present ones, so a fighter on its way still belongs to its
// row; up to 10 units of difference in y are allowed.
bool FighterView::IsSameRow(const FighterView& other) const { return std::abs(originPos.y - other.originPos.y) < 10; }

// --- movements --------------------------------------------------------------------------------------------------

void FighterView::moveTo(engine::Vec2 to, double seconds, bool easeOut, std::function<void()> arrived) {
    // This also drops a move that is still running, and its arrived callback does not run any
    // more.
    panel_->stopAllActions();
    auto move = eased(std::make_shared<engine::MoveTo>(seconds, to),
                      easeOut ? engine::EaseType::Out : engine::EaseType::InOut, easeOut ? 2 : 3);
    // Runs beside the move only to renew the depth at each step, so that figures passing one
    // another cover each other correctly.
    auto steps = std::make_shared<engine::ActionFloat>(seconds, 0.0f, 1.0f, [this](float) { UpdateZOrder(); });
    panel_->runAction(engine::Sequence::create(engine::Spawn::create(move, steps),
                                               call(guarded(alive_, [this, arrived = std::move(arrived)] {
                                                   // Renewed once more at the exact end point, before
                                                   // arrived starts whatever comes next there.
                                                   UpdateZOrder();
                                                   if (arrived) arrived();
                                               }))));
}

void FighterView::MoveToRole(FighterView* target, std::optional<double> gap, const std::string& moveAnim,
                             std::function<void()> arrived) {
    // No target counts as having arrived, so the chain of steps goes on.
    if (!target) {
        if (arrived) arrived();
        return;
    }
    const double g = gap.value_or(30);
    const float w = target->armature().getBoundingBox().size.width;
    const engine::Vec2 t = target->getPosition();
    // With a target 120 wide and a gap of 30 the distance is floor(60 + 30) = 90: an own fighter
    // stops at t.x - 90, an enemy at t.x + 90.
    const float dx = float(std::floor(w / 2 + g));
    // One unit lower than the target is enough to be drawn in front of it: y = 199 gives depth
    // -199 against the target's -200.
    const engine::Vec2 to{enemy() ? t.x + dx : t.x - dx, t.y - 1};
    if (!moveAnim.empty() && HaveAnim(moveAnim)) {
        setBossMark(false);
        // This movement plays out on the spot; the walk starts when it ends or is cut short.
        playOnce(suffixed(moveAnim), guarded(alive_, [this, to, arrived = std::move(arrived)]() mutable {
                     MoveToPosition(to, std::move(arrived));
                 }));
        return;
    }
    MoveToPosition(to, std::move(arrived));
}

void FighterView::MoveToPosition(engine::Vec2 to, std::function<void()> arrived) {
    // Set before playLoop: starting the loop reports the movement it cuts off, and
    // PlayAttackAnim's waiter reads this flag to learn that it was cut and must not go to the
    // stand movement in between.
    attackAnimEnd = true;
    playLoop(everySuffixed(profile_.pose));
    setBossMark(false);
    // Half a second at speed 1, a quarter at speed 2, whatever the distance.
    moveTo(to, 0.5 / stage_->speed(), false, std::move(arrived));
}

void FighterView::ReturnBack(std::function<void()> ended) {
    // The zoom ends even when the fighter then stays where it is.
    stage_->zoomOut();
    const engine::Vec2 p = getPosition();
    // Three cases walk nowhere: a dead fighter, one already at home, and one with a counter still
    // queued. ended runs in all of them, and only the living take up the stand movement. The exact
    // comparison works because moves and resets end on originPos itself.
    if (!role_->alive() || (p.x == originPos.x && p.y == originPos.y) || stage_->counterQueued()) {
        if (role_->alive()) PlayStandAnim();
        if (ended) ended();
        return;
    }
    attackAnimEnd = true;
    playLoop(suffixed(profile_.back));
    setBossMark(false);
    // The stand movement starts before ended runs, so that a movement begun by ended is not
    // replaced by it.
    moveTo(originPos, 0.3 / stage_->speed(), true, [this, ended = std::move(ended)] {
        PlayStandAnim();
        if (ended) ended();
    });
}

void FighterView::_ReturnBack(std::function<void()> arrived) {
    // Unlike ReturnBack, this drops arrived for a dead fighter, so nobody may count on the report
    // there. It also leaves the zoom alone and does not ask about a queued counter.
    if (!role_->alive()) return;
    const engine::Vec2 p = getPosition();
    if (p.x == originPos.x && p.y == originPos.y) {
        PlayStandAnim();
        if (arrived) arrived();
        return;
    }
    attackAnimEnd = true;
    playLoop(profile_.back);
    setBossMark(false);
    moveTo(originPos, 0.3 / stage_->speed(), true, [this, arrived = std::move(arrived)] {
        PlayStandAnim();
        if (arrived) arrived();
    });
}

void FighterView::returnWhenDone(std::function<void()> ended) {
    // If the strike is already over, the way home starts now. Otherwise the request is parked, and
    // the waiter in PlayAttackAnim carries it out when the movement ends.
    if (attackAnimEnd) {
        ReturnBack(std::move(ended));
        return;
    }
    needReturnBack = true;
    pendingReturn_ = std::move(ended);
}

void FighterView::DoHitBackAction() {
    const engine::Vec2 from = getPosition();
    const float tx = enemy() ? from.x + kHitBack : from.x - kHitBack;
    const double s = stage_->speed();
    auto out = std::make_shared<engine::MoveTo>(0.2 / s, engine::Vec2{tx, from.y});
    // At speed 1 the living are pushed 30 units within 0.2 s, rest for 0.5 s and slide back to
    // where they stood; a dead fighter stays where the push left it.
    if (role_->alive())
        panel_->runAction(engine::Sequence::create(out, std::make_shared<engine::DelayTime>(0.5 / s),
                                                   std::make_shared<engine::MoveTo>(0.1, from)));
    else
        panel_->runAction(out);
}

void FighterView::DoAvoidAction() {
    const engine::Vec2 from = getPosition();
    const double s = stage_->speed();
    const engine::Vec2 away{enemy() ? from.x + kAvoidX : from.x - kAvoidX, from.y + kAvoidY};
    // At speed 1 the figure slips away within 0.1 s, stays for 0.7 s and is then set back in one
    // jump, with no walk home.
    panel_->runAction(engine::Sequence::create(std::make_shared<engine::MoveTo>(0.1 / s, away),
                                               std::make_shared<engine::DelayTime>(0.7 / s),
                                               std::make_shared<engine::Place>(from)));
}

// Undoes what the ways of dying leave behind: the fade of playerDieTween, the turn and the distant
// place of PlayDieBezier, the hidden bars and the tint. A new way of dying needs its own reset
// here as well.
void FighterView::fuHuoActionEnd() {
    PlayStandAnim();
    panel_->setVisible(!role_->isPet());
    armature_->setVisible(true);
    armature_->setColor(kWhite);
    panel_->setOpacity(255);
    panel_->setRotation(0);
    setPosition(originPos);
    UpdateZOrder();
    SetHpBarVisible(true);
}

// --- animations -------------------------------------------------------------------------------------------------

bool FighterView::HaveAnim(const std::string& name) const {
    // The closing ; makes a name match up to its end: "attack" is not found in "attackl;stand". An
    // empty name would match the bare ; and is therefore refused.
    return (armature_->getMovementNameStrings() + ";").find(name + ";") != std::string::npos && !name.empty();
}

std::string FighterView::suffixed(const std::string& movement) const {
    // A directional fighter has its movements under names that end in l, so "attack" becomes
    // "attackl".
    return role_->directional() ? movement + "l" : movement;
}

// For the stand, walk, hit and guard movements, which take the suffix only when the profile asks
// for it; the strikes go through suffixed directly.
std::string FighterView::everySuffixed(const std::string& movement) const {
    return profile_.suffixEvery ? suffixed(movement) : movement;
}

void FighterView::playOnce(const std::string& movement, std::function<void()> done) {
    // A movement cut short still reports, before the next one starts: its waiter must not be left behind.
    runOnce(movementDone_);
    movementDone_ = std::move(done);
    // The 0 plays the movement once, and its Complete brings onMovementEnd to the waiter;
    // playLoop's 1 repeats it.
    armature_->play(movement, 0);
}

void FighterView::playLoop(const std::string& movement) {
    runOnce(movementDone_);
    armature_->play(movement, 1);
}

// While a loop runs the slot is empty, so a Complete that comes then has nothing to run.
void FighterView::onMovementEnd() { runOnce(movementDone_); }

void FighterView::PlayAttackAnim(bool normal, const std::string& name, bool hideBars, bool zoom) {
    if (hideBars) SetHpBarVisible(false);
    if (zoom) stage_->zoomIn(*this);
    // While this is false, returnWhenDone parks its callback instead of walking home in the middle
    // of the strike.
    attackAnimEnd = false;
    needReturnBack = false;
    // The named movement is used only if the skeleton has it; otherwise the profile's attack or
    // skill movement plays, depending on normal. An unknown name therefore still gives a strike
    // that ends and reports.
    const std::string movement = !name.empty() && HaveAnim(suffixed(name)) ? suffixed(name)
                                 : normal                                  ? suffixed(profile_.normalAttack)
                                                                           : suffixed(profile_.skill);
    setBossMark(false);
    playOnce(movement, guarded(alive_, [this] {
                 if (role_->isPet()) panel_->setVisible(false);
                 // If the flag is already true, another movement has broken this one off and is
                 // about to start, so the stand movement must not come in between.
                 const bool cutShort = attackAnimEnd;
                 attackAnimEnd = true;
                 if (needReturnBack) {
                     needReturnBack = false;
                     // The callback is taken out of its member before ReturnBack runs it, because
                     // it may start the next attack and park a new return there.
                     ReturnBack(std::exchange(pendingReturn_, nullptr));
                 } else if (!cutShort) {
                     PlayStandAnim();
                 }
                 SetHpBarVisible(true);
             }));
}

void FighterView::PlayStandAnim() {
    attackAnimEnd = true;
    const std::string stand = everySuffixed(profile_.stand);
    std::string movement = stand;
    // The last display that is not zero decides: with 3, 0 and 7 the figure plays "7", and if it
    // has no such movement the ordinary stand, not "3".
    for (const int display : role_->standDisplays()) {
        if (display == 0) continue;
        const std::string own = suffixed(std::to_string(display));
        movement = HaveAnim(own) ? own : stand;
    }
    playLoop(movement);
    // The boss mark shows only while the figure stands; the other movements switch it off as they
    // start.
    setBossMark(true);
    // A fighter that may not act is frozen in its pose. The stop has to follow playLoop, which
    // would set the figure going again.
    if (role_->actingForbidden()) armature_->stop();
}

void FighterView::PlayHitAnim(bool last, std::function<void()> reported) {
    attackAnimEnd = true;
    std::string movement = everySuffixed(profile_.hit);
    for (const int display : role_->hitDisplays())
        if (display != 0) movement = suffixed(std::to_string(display));
    setBossMark(false);
    // Only the last hit of a series pushes the figure back; the earlier ones just play the
    // movement.
    if (last) DoHitBackAction();
    armature_->setColor(kHitTint);
    // Each hit brings back the colour and, for the living, the stand movement, but only the last
    // one reports, so a series of three hits lets the action go on once.
    playOnce(movement, guarded(alive_, [this, last, reported = std::move(reported)] {
                 armature_->setColor(kWhite);
                 if (role_->alive()) PlayStandAnim();
                 if (last && reported) reported();
             }));
}

void FighterView::PlayYuanHuAnim(engine::Vec2 pos, std::function<void()> reported) {
    isYuanHuAction = true;
    setBossMark(false);
    // The guard lands 30 units in front of the fighter it covers: an own guard to its right, an
    // enemy to its left.
    const engine::Vec2 jump{enemy() ? pos.x - kGuardJump : pos.x + kGuardJump, pos.y};
    // Remembered before any jump, so that the way back leads to where the guard really stood.
    const engine::Vec2 home = getPosition();
    // A guard that already stands within one unit of the place has no jump to make, so no frame
    // listener is set.
    if (std::abs(home.x - pos.x) > 1 || std::abs(home.y - pos.y) > 1) {
        armature_->setUpdateListener([this, jump, home](int frame) {
            // Three frames count for the jump and any from 36 on for the way back, so a single
            // frame passed over does not lose either.
            if (frame >= 4 && frame <= 6) {
                setPosition(jump);
                UpdateZOrder();
            } else if (frame >= 36) {
                setPosition(home);
                UpdateZOrder();
                armature_->setUpdateListener(nullptr);
            }
        });
    }
    // Goes home once more, because a guard movement cut short before frame 36 would otherwise
    // leave the figure standing in front of the other fighter.
    playOnce(everySuffixed(profile_.guard), guarded(alive_, [this, home, reported = std::move(reported)] {
                 armature_->setUpdateListener(nullptr);
                 setPosition(home);
                 UpdateZOrder();
                 isYuanHuAction = false;
                 if (role_->alive()) {
                     PlayStandAnim();
                     armature_->setColor(kWhite);
                 }
                 if (reported) reported();
             }));
}

void FighterView::setTiHuanRole(const std::string& image) {
    if (borrowed_) borrowed_->removeFromParent();
    // Made like the fighter's own figure, with the side's tint and mirroring, so a borrowed look
    // still shows which side it fights for.
    borrowed_ = makeFigure(image);
    borrowed_->setScaleY(profile_.scale);
    borrowed_->setScaleX(enemy() ? -profile_.scale : profile_.scale);
    borrowed_->setAnimationFps(float(stage_->speed()) * kAnimFps);
    // armature_ still holds the figure shown so far, even a borrowed one just taken off, so its
    // listener can be handed on. Without it the new figure's movements would end unnoticed.
    borrowed_->setMovementListener(armature_->getMovementListener());
    panel_->addChild(borrowed_);
    // The own figure is hidden and not removed, so that showSelfDisplay can bring it back.
    ownArmature_->setVisible(false);
    armature_ = borrowed_;
    // Only after armature_ has been switched, since the movement is played on that pointer. A
    // movement still waiting on the former figure is reported by the loop's start.
    PlayStandAnim();
}

void FighterView::showSelfDisplay() {
    // Without a borrowed figure there is nothing to give back, and the current movement goes on
    // undisturbed.
    if (!borrowed_) return;
    borrowed_->setMovementListener(nullptr);
    borrowed_->removeFromParent();
    borrowed_.reset();
    armature_ = ownArmature_;
    armature_->setVisible(true);
    PlayStandAnim();
}

void FighterView::AddBossEffect(const std::string& name) {
    // Bosses only, and one mark each: while a mark exists, a call with another name changes
    // nothing.
    if (bossMark_ || !role_->isBoss()) return;
    bossMark_ = effectArmature(name, float(stage_->speed()) * kAnimFps);
    if (!bossMark_) return;
    bossMark_->setScale(effectScale());
    panel_->addChild(bossMark_, kBodyEffectZ);
    bossMark_->playByIndex(0, 1);
}

void FighterView::setBossMark(bool shown) {
    if (bossMark_) bossMark_->setVisible(shown);
}

// --- effects ----------------------------------------------------------------------------------------------------

void FighterView::AddBodyEffect(const std::string& id, bool loop, bool behind, float x, float y, bool rotate) {
    // One effect for each id: adding an id that is still on the body neither restarts nor doubles
    // it.
    if (bodyEffects_.count(id)) return;
    auto effect = effectArmature(id, kAnimFps);
    if (!effect) return;
    const float k = effectScale();
    effect->setPosition({x * k, y * k});
    effect->setScale(k);
    // After setScale, which sets both directions: only the width is turned round, for effects that
    // have a facing.
    if (rotate && enemy()) effect->setScaleX(-k);
    panel_->addChild(effect, behind ? armature_->getLocalZOrder() - 1 : kBodyEffectZ);
    // Filed before it starts, so that RemoveBodyEffect finds the entry when a single play reports
    // its end.
    bodyEffects_[id] = effect;
    // The number of movements decides first: an effect with more than one plays the first once and
    // then repeats the second until it is removed, whatever loop says.
    const std::string moves = effect->getMovementNameStrings();
    const auto split = moves.find(';');
    if (split != std::string::npos) {
        // Takes the name between the first and the second ;. "a;b;c" gives "b"; for "start;run" no
        // second ; is found, and the count then reaches to the end and gives "run".
        const std::string second = moves.substr(split + 1, moves.find(';', split + 1) - split - 1);
        const engine::NodeRef ref(effect);
        effect->setMovementListener([ref, second](engine::Armature::MovementEvent event, const std::string&) {
            if (event != engine::Armature::MovementEvent::Complete) return;
            if (auto node = ref.lock<engine::Armature>()) node->play(second, 1);
        });
        effect->playByIndex(0, 0);
    } else if (loop) {
        effect->playByIndex(0, 1);
    } else {
        const std::weak_ptr<bool> alive = alive_;
        effect->setMovementListener([this, id, alive](engine::Armature::MovementEvent event, const std::string&) {
            // A single play takes itself off through the map, so that the same id can be added
            // again later.
            if (event == engine::Armature::MovementEvent::Complete && !alive.expired()) RemoveBodyEffect(id);
        });
        effect->playByIndex(0, 0);
    }
}

void FighterView::RemoveBodyEffect(const std::string& id) {
    const auto it = bodyEffects_.find(id);
    if (it == bodyEffects_.end()) return;
    it->second->setMovementListener(nullptr);
    it->second->removeFromParent();
    bodyEffects_.erase(it);
}

// Each removal erases its entry, so the loop takes the first one afresh instead of stepping an
// iterator through a changing map.
void FighterView::RemoveAllBodyEffect() {
    while (!bodyEffects_.empty()) RemoveBodyEffect(bodyEffects_.begin()->first);
}

bool FighterView::addBuffDisplay(int effectId, bool loop) {
    const data::BuffFightDisplayRow* row = data::BuffFightDisplayData().objectByID(effectId);
    if (!row) return false;
    // A row may name several effects, each filed under its own name. Two displays that share a
    // name therefore share one effect, and removing either display takes it away.
    for (const auto& e : row->effects) AddBodyEffect(e.name, loop, e.under, 0, 0, e.rotate);
    return true;
}

bool FighterView::RemoveBuffDisplay(int effectId) {
    const data::BuffFightDisplayRow* row = data::BuffFightDisplayData().objectByID(effectId);
    if (!row) {
        // Without a row the number itself is taken as the name of a body effect; the false tells
        // the caller only that there was no row.
        RemoveBodyEffect(std::to_string(effectId));
        return false;
    }
    for (const auto& e : row->effects) RemoveBodyEffect(e.name);
    return true;
}

bool FighterView::PlaySkillEffect(const std::string& id, int place, float offsetX, float offsetY, float scale,
                                  bool rotate, FighterView* target) {
    if (id.empty() || id == "0") return false;
    auto effect = effectArmature(id, float(animSpeed) * kAnimFps);
    if (!effect) return false;
    hold(id, role_->roleId(), effect);
    const bool own = !enemy();
    // Slots 4 and 13 serve as the middles of the own and the enemy side. For an own fighter
    // centre(false) is slot 4 and centre(true) slot 13; for an enemy it is the other way round.
    const auto centre = [&](bool otherSide) { return MapLayer::GetPosByIndex((own != otherSide) ? 4 : 13); };
    const engine::Size screen = MapLayer::screenSize();
    engine::Vec2 base;
    engine::Node* parent = &stage_->roleNode();
    int z = kSkillEffectZ + effect->getLocalZOrder();
    bool fly = false;
    // Effects on the fighter follow its figure's size; those over a side, a row or the screen keep theirs.
    bool onFigure = false;
    // Places 0, 5 and 13 hang on the panel and follow the fighter; the others hang in the role
    // node at a point taken now. 1 and 8 use the screen's middle, 6 and 9 the own side's, 7 and 10
    // the other side's, and 11 and 12 the other side at this fighter's height. 6, 7 and 11 lie
    // behind the figures, while 9, 10 and 12 lie in front. 3 and 4 fly to a target.
    switch (place) {
        case 0:
            parent = panel_.get(), z = 0, onFigure = true;
            break;
        case 1:
            base = {screen.width / 2, screen.height / 2};
            break;
        case 2:
            base = getPosition(), onFigure = true;
            break;
        case 3:
        case 4:
            base = getPosition(), fly = true, onFigure = true;
            break;
        case 5:
        case 13:
            parent = panel_.get(), z = kBehindZ, onFigure = true;
            break;
        case 6:
            base = centre(false), z = kBehindZ;
            break;
        case 7:
            base = centre(true), z = kBehindZ;
            break;
        case 8:
            base = {screen.width / 2, screen.height / 2}, z = kSkillEffectZ;
            break;
        case 9:
            base = centre(false), z = kSkillEffectZ;
            break;
        case 10:
            base = centre(true), z = kSkillEffectZ;
            break;
        case 11:
            base = {centre(true).x, getPosition().y}, z = kBehindZ;
            break;
        case 12:
            base = {centre(true).x, getPosition().y}, z = kSkillEffectZ;
            break;
        default:
            base = getPosition(), onFigure = true;
            break;
    }
    if (onFigure) {
        // For an effect on the figure, a factor of 0.5 turns an offset of 40 into 20 and halves
        // the size, so it still meets the same spot of a smaller figure.
        const float k = effectScale();
        offsetX *= k, offsetY *= k, scale *= k;
    }
    // Offsets are given as for the own side; for an enemy x is turned round and y stays.
    effect->setPosition({base.x + (own ? offsetX : -offsetX), base.y + offsetY});
    effect->setScale(scale);
    if (rotate && !own) effect->setScaleX(-scale);
    parent->addChild(effect, z);
    if (fly) {
        // A flight needs somewhere to go: without a target the effect, already on the stage, is
        // taken off again and the call reports that nothing was played.
        if (!target) {
            logError("skill effect " + id + " flies without a target");
            effect->removeFromParent();
            return false;
        }
        effect->playByIndex(0, 1);
        // The flight takes 0.3 s at speed 1 and ends at the target's home place, not where the
        // target may stand just now. The picture loops, so RemoveSelf and not a Complete takes it
        // away.
        effect->runAction(
            engine::Sequence::create(std::make_shared<engine::MoveTo>(0.3 / stage_->speed(), target->originPos),
                                     std::make_shared<engine::RemoveSelf>()));
        return true;
    }
    playAndRemove(effect, guarded(alive_, [this] {
                      // A summoned fighter shows once the effect played on it has ended.
                      if (role_->summonedKind() != 0 && role_->alive() && !armature_->isVisible()) {
                          // Once this has run the figure is visible, so a later effect on it does
                          // not report the summoning a second time.
                          SetRoleVisible(true);
                          stage_->summonShown(*this);
                      }
                  }));
    return true;
}

void FighterView::PlayTextEffect(const std::string& name, engine::Vec2 point) {
    auto effect = effectArmature(name, float(stage_->speed()) * kAnimFps);
    if (!effect) return;
    hold(name, role_->roleId(), effect);
    // The point comes in the fighters' coordinates, while the effect is hung in the floating
    // layer.
    effect->setPosition(toFloat(point));
    stage_->floatNode().addChild(effect, kTextZ);
    playAndRemove(effect);
}

void FighterView::PlaySkillNameEffect(std::function<void()> done) {
    auto effect = effectArmature("light", float(stage_->speed()) * kAnimFps);
    // Without the effect done runs at once, so that what waits for the flash still goes on.
    if (!effect) {
        if (done) done();
        return;
    }
    const engine::Vec2 p = getPosition();
    effect->setPosition({p.x, p.y - 50});
    stage_->roleNode().addChild(effect, kNameFlashZ);
    playAndRemove(effect, std::move(done));
}

bool FighterView::hasEffect(const std::string& id) {
    if (id.empty() || id == "0") return false;
    auto* cache = engine::ArmatureDataCache::current();
    // This loads the file as well as testing for it, so a true answer means the effect's data is
    // already in the cache.
    return cache && cache->addArmatureFromFile("effect/" + id + ".xml");
}

void FighterView::addYuanHuEffect() {
    // Two single plays round the figure, the first in front of it and the second behind; both take
    // themselves off.
    AddBodyEffect("yuanFu_1", false, false, 0, 0, true);
    AddBodyEffect("yuanFu_2", false, true, 0, 0, true);
}

// --- death ------------------------------------------------------------------------------------------------------

void FighterView::showDeath(bool flyOff) {
    // The fly-off comes before everything else; then a die movement if the skeleton has one; the
    // fade is left for figures without one.
    if (flyOff) {
        PlayDieBezier();
        return;
    }
    if (HaveAnim(profile_.die)) {
        armature_->setColor(kWhite);
        // Nothing waits for this movement, so no stand movement follows and the figure is left as
        // it fell.
        playOnce(profile_.die, nullptr);
        UpdateZOrder();
        SetHpBarVisible(false);
        return;
    }
    playerDieTween();
}

void FighterView::playerDieTween() {
    SetHpBarVisible(false);
    // Without this the fade of the panel would not reach the skeleton and its other children.
    panel_->setCascadeOpacityEnabled(true);
    panel_->runAction(engine::Sequence::create(std::make_shared<engine::FadeTo>(1.0 / stage_->speed(), 0),
                                               call(guarded(alive_, [this] {
                                                   // The fighter may have been revived while it faded:
                                                   // a living one gets its full opacity back instead of
                                                   // being hidden.
                                                   if (!role_->alive())
                                                       panel_->setVisible(false);
                                                   else
                                                       panel_->setOpacity(255);
                                               }))));
}

void FighterView::PlayDieBezier() {
    SetHpBarVisible(false);
    const engine::Vec2 p = getPosition();
    // A walk or a push still running would pull the figure off its curve.
    panel_->stopAllActions();
    // From (100, 200) the curve is drawn towards (300, 400) and ends at (500, 200) while the
    // figure turns by 90 degrees; both sides fly to the right. Hide comes after the two have
    // finished.
    panel_->runAction(engine::Sequence::create(
        engine::Spawn::create(
            std::make_shared<engine::BezierTo>(
                1.0, engine::BezierConfig{{p.x + 200, p.y + 200}, {p.x + 200, p.y + 200}, {p.x + 400, p.y}}),
            std::make_shared<engine::RotateBy>(1.0, 90.0f)),
        std::make_shared<engine::Hide>()));
}

// --- floating numbers and names ---------------------------------------------------------------------------------

std::string FighterView::numberText(const std::string& text, double amount, bool anger) {
    // The whole part is cut off without its sign: -250.6 with "baoji" gives "250d", 80.9 gives
    // "-80", and an anger of 20 gives "d-20". numberFont picks the font these characters are drawn
    // with, so the two methods have to change together.
    const long long whole = (long long)std::floor(std::abs(amount));
    if (anger) return "d-" + std::to_string(whole);
    if (amount > 0) return "-" + std::to_string(whole);
    return std::to_string(whole) + (text == "baoji" ? "d" : "");
}

std::string FighterView::numberFont(const std::string& text, double amount, bool anger) {
    // For anger the sign shows only in the choice of font, and 0 takes subAnger.
    if (anger) return amount > 0 ? "font/addAnger.fnt" : "font/subAnger.fnt";
    if (amount < 0) return text == "baoji" ? "font/bigDamage.fnt" : "font/damage.fnt";
    return "font/addHp.fnt";
}

engine::Vec2 FighterView::toFloat(engine::Vec2 rolePoint) const {
    // The fighters' layer lies inside the map, which zooms, while the floating layer does not, so
    // a point has to go through world coordinates to stay above its fighter.
    const engine::Vec2 world = stage_->roleNode().convertToWorldSpace(rolePoint);
    return stage_->floatNode().convertToNodeSpace(world);
}

void FighterView::ShowFightText(const std::string& text, double amount, bool anger, bool arc) {
    if (stage_->skillShow()) return;
    const engine::Vec2 p = getPosition();
    const float x = p.x, y = p.y + kBarHeight + kNumberRise;
    // With a number beside it the word moves 100 units to the left to make room; alone it stands
    // right above the fighter.
    if (!text.empty()) PlayTextEffect(text, amount != 0 ? engine::Vec2{x - 100, y} : engine::Vec2{x, y});
    // An amount of 0 shows the word alone; an anger text shows its 0.
    if (amount == 0 && !anger) return;
    auto label = QKLabelBMFont::create();
    label->setFntFile(numberFont(text, amount, anger));
    label->setText(numberText(text, amount, anger));
    label->setPosition(toFloat({x, y}));
    label->setCascadeOpacityEnabled(true);
    // The slot added to the depth gives the numbers of neighbouring fighters a fixed order where
    // they overlap.
    stage_->floatNode().addChild(label, kTextZ + role_->slot());
    const double s = stage_->speed();
    if (arc) {
        // The arc leads outwards, away from the opponents. From x = 300 an own fighter's number is
        // drawn towards 250 and ends at 200, 100 units below its start.
        const float d = enemy() ? 50 : -50;
        const engine::Vec2 start = label->getPosition();
        engine::FiniteActionPtr curve = std::make_shared<engine::BezierTo>(
            0.8 / s, engine::BezierConfig{
                         {start.x + d, start.y + 90}, {start.x + d, start.y + 70}, {start.x + 2 * d, start.y - 100}});
        if (profile_.arcEased) curve = eased(std::move(curve), engine::EaseType::InOut, 2);
        label->runAction(engine::Sequence::create(
            engine::Spawn::create(std::move(curve), std::make_shared<engine::FadeTo>(0.8 / s, std::uint8_t(0.6 * 255))),
            std::make_shared<engine::RemoveSelf>()));
        return;
    }
    const double now = std::floor(stage_->now());
    // After a text at 10, one at 11 waits for 0.3 s, since the difference is not above 1, and one
    // at 12 starts at once. This keeps texts in quick succession from lying on one another.
    const double delay = now - lastFloatTime_ > 1 ? 0 : 0.3;
    lastFloatTime_ = now;
    label->setScale(0);
    label->setOpacity(128);
    // At speed 1, after the delay, the number grows to full size while it rises 40 in 0.2 s, holds
    // for 0.2 s, then fades while it rises another 70 in 0.4 s, and is removed.
    label->runAction(engine::Sequence::create(
        std::make_shared<engine::DelayTime>(delay),
        engine::Spawn::create(eased(std::make_shared<engine::ScaleTo>(0.2 / s, 1.0f), engine::EaseType::In, 2),
                              std::make_shared<engine::FadeTo>(0.2 / s, 255),
                              std::make_shared<engine::MoveBy>(0.2 / s, engine::Vec2{0, 40})),
        std::make_shared<engine::DelayTime>(0.2 / s),
        engine::Spawn::create(std::make_shared<engine::FadeTo>(0.4 / s, 0),
                              std::make_shared<engine::MoveBy>(0.4 / s, engine::Vec2{0, 70})),
        std::make_shared<engine::RemoveSelf>()));
}

void FighterView::AddBuffIcon(int buffId, int iconId) {
    // The icons hang on the hp frame, so pets and skill shows have none; a buff id that already
    // has an icon gets no second one.
    if (!hpFrame_ || buffIcons_.count(buffId)) return;
    const std::string path = "icon/buffer/" + std::to_string(iconId) + ".png";
    auto* assets = engine::Assets::current();
    // The picture may lie in an atlas or as a file of its own; if neither has it, the buff simply
    // shows no icon.
    if (!assets || (!assets->findAtlasFrame(path) && !fileExists(path))) return;
    auto icon = QKImage::create(path);
    if (!icon) return;
    icon->setScale(0.5f);
    hpFrame_->addChild(icon, 2);
    buffIcons_[buffId] = icon;
    layoutBuffIcons();
}

void FighterView::layoutBuffIcons() {
    if (!hpFrame_) return;
    const engine::Size frame = hpFrame_->getContentSize();
    int k = 1;
    for (auto& [id, icon] : buffIcons_) {
        // Counted from the frame's middle, the icons stand at -26, -2, 22 and so on, 24 apart, in
        // the order of the map.
        icon->setPosition({frame.width / 2 + float(24 * k - 50), frame.height / 2 + kBuffIconRise});
        ++k;
    }
}

void FighterView::RemoveBuffIcon(int buffId, bool stillHeld) {
    // While the caller still counts the buff as held, its icon has to stay.
    if (stillHeld) return;
    const auto it = buffIcons_.find(buffId);
    if (it == buffIcons_.end()) return;
    it->second->removeFromParent();
    buffIcons_.erase(it);
    // The remaining icons move up, so the row has no gap.
    layoutBuffIcons();
}

std::vector<int> FighterView::buffIcons() const {
    std::vector<int> out;
    for (const auto& [id, icon] : buffIcons_) out.push_back(id);
    return out;
}

void FighterView::ShowBufferName(int type, int buffId) {
    std::string name = std::to_string(type);
    // These buffs have name pictures of their own that replace the one of their type: 33102 shows
    // name_64_1.png whatever type is passed.
    if (buffId == 33102 || buffId == 33902) name = "64_1";
    if (buffId == 34104 || buffId == 34114 || buffId == 34124) name = "59_1";
    MoveNameImage("icon/buffer/name_" + name + ".png");
}

void FighterView::ShowEffectName(const std::string& name) { MoveNameImage("icon/effect/" + name + ".png"); }

void FighterView::MoveNameImage(const std::string& path) {
    auto* assets = engine::Assets::current();
    // A name without a picture is passed over without a sign, as with the buff icons.
    if (!assets || (!assets->findAtlasFrame(path) && !fileExists(path))) return;
    auto image = QKImage::create(path);
    if (!image) return;
    const engine::Vec2 p = getPosition();
    // Placed once in the floating layer, so the name does not follow the fighter if it moves on.
    image->setPosition(toFloat({p.x, p.y + kBarHeight - kNameDrop}));
    image->setCascadeOpacityEnabled(true);
    stage_->floatNode().addChild(image, kTextZ);
    const double s = stage_->speed();
    // At speed 1 the name rises 70 units in 0.7 s while it fades to about 30 percent, and is then
    // removed.
    image->runAction(engine::Sequence::create(
        engine::Spawn::create(std::make_shared<engine::MoveBy>(0.7 / s, engine::Vec2{0, 70}),
                              std::make_shared<engine::FadeTo>(0.7 / s, std::uint8_t(0.3 * 255))),
        std::make_shared<engine::RemoveSelf>()));
}

}  // namespace nf::fight
