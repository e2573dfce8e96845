/*
 * Brings a computed battle onto the screen and hands it to the fight controller once the opening
 * has played. After preloading, createFightLayer builds the field, fighters, controls, floating
 * layer and hidden pause panel, in that order, and sets a short timer. The timer starts the begin
 * effect, whose end starts the formations, whose end calls startBattle. The fighters' layer links
 * the registry to this scene: figures ask it for speed, time and zoom, and fighters that arrive
 * late are reported to the current action. The scene's layer pointers are plain observers of nodes
 * held by the layer tree, null until the build.
 */
#include "game/fight/battle/BattleScene.h"

#include <cmath>

#include "engine/AudioPlayer.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/common/AlertManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/battle/BattleAction.h"
#include "game/fight/battle/BattleReplayManager.h"
#include "game/fight/battle/BattleRoleDisplay.h"
#include "game/fight/battle/BattleRoleManager.h"
#include "game/fight/battle/BattleUiLayer.h"
#include "game/fight/view/FightLoadingLayer.h"
#include "game/fight/view/FightPauseLayer.h"
#include "game/fight/view/FightScene.h"
#include "game/fight/view/MapLayer.h"
#include "game/fight/view/RoleLayer.h"

namespace nf::fight {

namespace {

// Used when there is no description, when the fight type has no picture of its own, and when type
// 1 gets no map from its mode.
constexpr int kDefaultMap = 1;
constexpr int kLoadingZ = 200;

BattleRoleManager& roles() { return the<BattleRoleManager>(); }

}  // namespace

// --- the fighters' layer ----------------------------------------------------------------------------------------

BattleRoleLayer::BattleRoleLayer(BattleScene* scene, BattleRoleManager& registry, const FightBeginInfo& info)
    : scene_(scene), roles_(&registry) {
    setClassName("BattleRoleLayer");
    setAnchorPoint({0, 0});
    registry.CreateAllRole(info.rolelist, this, this);
    // The callback holds this layer's address, so the destructor has to clear it.
    registry.joinWalk = [this](BattleRoleDisplay& fighter) { showOneRoleGotoScene(fighter); };
}

BattleRoleLayer::~BattleRoleLayer() {
    // The registry may be gone first (the game closing with the battle shown): ask for it again.
    auto* registry = Game::exists() ? Game::current().find<BattleRoleManager>() : nullptr;
    // Another battle's layer may have become the registry's stage before this one is destroyed.
    // Disposing then would remove the new battle's fighters.
    if (!registry || registry->stage() != this) return;
    registry->dispose();
    registry->joinWalk = nullptr;
}

// Fighters without a figure, and those at position 18 or above, do not walk, so no arrival is
// reported from here for them.
void BattleRoleLayer::showOneRoleGotoScene(BattleRoleDisplay& fighter) {
    FighterView* figure = fighter.figure();
    if (!figure || fighter.pos() >= 18) return;
    BattleRoleDisplay* joined = &fighter;
    // The action is looked up when the walk ends, not when it starts, because it may have changed
    // by then. The fighter is held by plain pointer and must outlive the walk.
    RoleLayer::walkIn(*figure, [joined] {
        if (BattleAction* action = currentAction()) action->summonArrived(*joined);
    });
}

// The scene creates its floating layer after this one, so until then, or with no scene at all,
// floating nodes go onto this layer.
engine::Node& BattleRoleLayer::floatNode() {
    return scene_ && scene_->floatLayer() ? *scene_->floatLayer() : static_cast<engine::Node&>(*this);
}

// A missing controller or a speed of 0 or less gives kSpeed0, so callers can divide by the result.
double BattleRoleLayer::speed() const {
    const FightManager* f = Game::current().find<FightManager>();
    return f && f->fightSpeed > 0 ? f->fightSpeed : kSpeed0;
}

void BattleRoleLayer::zoomIn(FighterView& fighter) {
    if (scene_) scene_->ZoomIn(fighter);
}

void BattleRoleLayer::zoomOut() {
    if (scene_) scene_->ZoomOut();
}

bool BattleRoleLayer::counterQueued() const {
    const FightManager* f = Game::current().find<FightManager>();
    return f && f->HaveBackAttackAction();
}

double BattleRoleLayer::now() const {
    auto* director = Game::current().find<Director>();
    return director ? director->clock().now() : 0;
}

// The stage is given only the figure, so the registry is searched for the fighter that owns it.
// Without a current action there is nobody to tell.
void BattleRoleLayer::summonShown(FighterView& fighter) {
    BattleAction* action = currentAction();
    if (!action) return;
    for (BattleRoleDisplay* f : roles_->all())
        if (f->figure() == &fighter) action->summonArrived(*f);
}

// --- the scene --------------------------------------------------------------------------------------------------

BattleScene::BattleScene(std::any data) : BaseFightScene(std::move(data)) { setClassName(std::string(kClassName)); }

BattleScene* BattleScene::running() { return dynamic_cast<BattleScene*>(currentScene()); }

// Only type 1 asks the mode for its map; the other types are fixed. Type 12 gives 30, for
// instance, while an unlisted type such as 4 gives 1.
int BattleScene::GetMapID(const FightBeginInfo* info, const FightModeQueries* modes) {
    if (!info) return kDefaultMap;
    switch (info->fighttype) {
        case 1: {
            const std::optional<int> named = modes && modes->modeMapId ? modes->modeMapId(1) : std::nullopt;
            return named.value_or(kDefaultMap);
        }
        case 2:
            return 2;
        case 3:
        case 12:
        case 15:
            return 30;
        case 5:
            return 22;
        case 8:
            return 5;
        case 9:
            return 10;
        case 34:
            return 43;
        default:
            return kDefaultMap;
    }
}

void BattleScene::onSceneEnter() {
    BaseScene::onSceneEnter();
    if (!enterAsDisplay()) return;
    // Has to come before the next line, which uses loadingLayer unchecked.
    showLoading();
    loadingLayer->setLocalZOrder(kLoadingZ);
    const FightBeginInfo* info = description();
    // A battle counts its fighters in list order (n of them), one more step loading nothing.
    const int n = info ? int(info->rolelist.size()) : 0;
    // Seven fighters give eight steps of ceil(1500 / 7 + 1) = 216 ms. An empty list gives a single
    // step of 1500 ms and avoids dividing by zero.
    preload(n > 0 ? std::ceil(kPreloadMs / n + 1) : kPreloadMs, n + 1, [this](int k) {
        // Read afresh at every step, since the description may have been replaced or dropped while
        // loading. The range check also covers the extra last step.
        const FightBeginInfo* now = description();
        if (now && k >= 1 && k <= int(now->rolelist.size())) creatRoleAnimal(now->rolelist[std::size_t(k - 1)].get());
    });
}

void BattleScene::creatRoleAnimal(const FightRoleInfo* roleInfo) {
    // The battle preloads the skills' effects on every platform.
    if (roleInfo && loadingLayer) FightScene::preloadFighter(*loadingLayer, *roleInfo, true);
}

void BattleScene::createFightLayer() {
    if (built_) return;
    // Set before the description is checked, so the first call uses up the build even if it
    // returns early.
    built_ = true;
    FightManager* f = fights();
    const FightBeginInfo* info = description();
    if (!f || !info) return;
    auto field = FightScene::plainLayer("BattleField");
    auto map = std::make_shared<MapLayer>(GetMapID(info, &f->modes), [this] { return speed(); });
    map->setAnchorPoint({0, 0});
    mapLayer = map.get();
    field->addChild(map);
    // The fighters sit inside the map, which sits inside the field, so whatever moves or scales
    // the field carries them along.
    auto fighters = std::make_shared<BattleRoleLayer>(this, roles(), *info);
    roleLayer = fighters.get();
    map->addChild(fighters, MapLayer::kRoleZ);
    addLayer(field);
    // Built after the fighters, because the controls read the pets from the registry that the
    // fighters' layer has just filled.
    LayerPtr controls = buildScreen(BattleUiLayer::kPath);
    fightUiLayer = dynamic_cast<BattleUiLayer*>(controls.get());
    addLayer(controls);
    controls->isShow = true;
    controls->onShow();
    auto floating = FightScene::plainLayer("BattleFloat");
    floatLayer_ = floating;
    addLayer(floating);
    addPauseLayer();
    // Drops an opening timer still pending, so the begin effect cannot be started twice.
    clearOpeningTimer();
    timerID_ = the<Director>().addTimer(timers_, kOpeningDelayMs, 1, nullptr, [this](double) {
        // The timer fires once; forgetting its id keeps clearOpeningTimer from cancelling a spent
        // one.
        timerID_ = 0;
        PlayBeginEffect();
        PlayBgMusic();
    });
}

void BattleScene::addPauseLayer() {
    // A battle never shows it: its controls offer no pause.
    fightPauseLayer = FightPauseLayer::addTo(*this, [this] {
        if (fightPauseLayer) fightPauseLayer->setVisible(false);
        the<Director>().resume();
    });
}

void BattleScene::PlayBgMusic() { FightScene::playFightMusic(description(), fights()); }

void BattleScene::PlayBeginEffect() {
    if (auto* audio = engine::AudioPlayer::current()) audio->playEffect("sound/effect/fight_begin.mp3");
    const engine::Size screen = MapLayer::screenSize();
    // Centred across and 100 above the middle: on a 960 by 640 screen that is (480, 420). The end
    // callback carries the opening on to the formations.
    FightScene::playOpening(*this, "effect/fightbegin.xml", "fightbegin_anim", animFps(), 0,
                            {screen.width / 2, screen.height / 2 + kBeginDy}, true, [this] { onBeginEffectEnd(); });
}

void BattleScene::onBeginEffectEnd() {
    // The battle's formations run at the animations' own rate, in the middle of the screen's height.
    FightScene::playFormations(*this, description(), animFps(), 0, [this] { startBattle(); });
}

void BattleScene::showZhenFa(int side, int formationId, bool start) {
    FightScene::showFormation(*this, side, formationId, animFps(), 0,
                              start ? std::function<void()>([this] { startBattle(); }) : nullptr);
}

// Both the opening formations and showZhenFa can end here, and the flag lets the controller be
// told only once.
void BattleScene::startBattle() {
    if (started_) return;
    started_ = true;
    if (FightManager* f = fights()) f->OnEnterFightScene();
}

void BattleScene::SetCurrRoundNum(int round) {
    if (fightUiLayer) fightUiLayer->SetCurrRoundNum(round);
}

void BattleScene::PlayFightEndEffect() {
    if (fightUiLayer) fightUiLayer->PlayFightEndEffect();
}

// The argument is not needed: fighters get the speed through the stage's speed(), which reads the
// controller.
void BattleScene::OnFightSpeedChange(double /*speed*/) { roles().OnFightSpeedChange(); }

void BattleScene::onSceneExit() {
    if (auto* audio = engine::AudioPlayer::current()) audio->stopMusic();
    BaseScene::onSceneExit();
    // Otherwise the timer could start the begin effect and music in a scene that has been left.
    clearOpeningTimer();
    // The next scene may already have registered itself as the view, and only this scene's own
    // registration may be withdrawn.
    if (FightManager* f = fights(); f && f->sceneView() == this) f->setView(nullptr);
}

}  // namespace nf::fight
