/*
 * Ends a fight on screen: the constructor lays the fought map down as the bottom layer, and the
 * first entry into the scene puts one result layer over it, chosen by the fight's type. Everything
 * it needs about the fight is read from FightManager, whose optional mode hooks supply the closing
 * dialogue and the guide. An ordinary result may wait for that dialogue, while a boss result comes
 * at once. desLayer marks that a result layer exists and is what one-key play is later handed. The
 * star shakes move the whole scene and share one action tag, so a new shake replaces the running
 * one.
 */
#include "game/features/fight/FightResultScene.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/AudioPlayer.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/fight/BossFightResultLayer.h"
#include "game/features/fight/FightResultLayer.h"
#include "game/fight/FightManager.h"
#include "game/fight/view/MapLayer.h"

namespace nf::fight {

namespace {

constexpr int kShakeTag = 7301;
constexpr int kPublicEnemy = 28;

// The lambda runs while the program's static objects are built, so the scene type has its factory
// before a scene change asks for it; the bool exists only to give the lambda a place to run.
const bool registered = [] {
    SceneManager::registerScene(std::string(SceneType::FIGHTRESULT), [](const SceneData& data) {
        return engine::ScenePtr(std::make_shared<FightResultScene>(data));
    });
    return true;
}();

bool bossType(int type) { return type == 10 || type == 17 || type == 28; }

engine::FiniteActionPtr moveTo(double seconds, engine::Vec2 to) {
    return std::make_shared<engine::MoveTo>(seconds, to);
}

}  // namespace

LayerPtr battlefieldLayer(int mapId) {
    auto layer = makeLayer<BaseLayer>();
    layer->setClassName("MapLayer");
    layer->setSizeType(SizeType::Absolute);
    layer->setContentSize(MapLayer::screenSize());
    layer->setAnchorPoint({0, 0});
    auto map = std::make_shared<MapLayer>(mapId, [] { return 1.0; });
    map->setAnchorPoint({0, 0});
    layer->addChild(map);
    return layer;
}

// The cast yields null when another kind of scene is current as well as when there is none, so
// callers must test the result.
FightResultScene* runningResultScene() { return dynamic_cast<FightResultScene*>(currentScene()); }

FightResultScene::FightResultScene(std::any data) : BaseScene(std::move(data)) {
    setClassName(std::string(kClassName));
    const FightManager& fights = the<FightManager>();
    addLayer(battlefieldLayer(MapLayer::GetMapID(fights.description(), &fights.modes)));
}

void FightResultScene::onSceneEnter() {
    BaseScene::onSceneEnter();
    // Entering the scene again must not stop the music, reset the speed or build a second result.
    if (shown_) return;
    shown_ = true;
    if (auto* audio = engine::AudioPlayer::current()) audio->stopMusic();
    auto& fights = the<FightManager>();
    fights.backInitSpeed();
    // Without a fight description the type counts as 0, which is no boss type, so the ordinary
    // result is shown.
    const int type = fights.description() ? fights.description()->fighttype : 0;
    if (bossType(type)) {
        auto layer = makeLayer<BossFightResultLayer>();
        desLayer = layer.get();
        addLayer(layer);
        // One-key play over the public enemy steps on from its result, which has no stars to wait for.
        if (type == kPublicEnemy)
            if (auto* missions = Game::current().find<campaign::MissionManager>())
                missions->checkTrustOnekeyLayer(layer.get(), true);
        // Boss results leave here: neither the closing dialogue nor doGuide runs for them.
        return;
    }
    if (fights.NeedShowText(false) && !isYouliFirst() && fights.modes.showMissionTip) {
        // The closing dialogue first; the result screen comes when it has been read.
        const int stage = fights.modes.attackMissionId ? fights.modes.attackMissionId() : 0;
        // The dialogue can outlast the scene. The weak pointer is tested before the callback
        // touches this, and holding it does not keep the scene alive.
        std::weak_ptr<engine::Node> alive = shared();
        fights.modes.showMissionTip(stage, false, [this, alive] {
            if (alive.expired()) return;
            showResultLayer();
            if (auto& modes = the<FightManager>().modes; modes.doGuide) modes.doGuide();
        });
        return;
    }
    showResultLayer();
    if (auto& modes = fights.modes; modes.doGuide) modes.doGuide();
}

void FightResultScene::showResultLayer() {
    // Keeps the result single, whichever path asks for it. desLayer is a plain pointer; the owning
    // one goes to addLayer.
    if (desLayer) return;
    auto layer = makeLayer<FightResultLayer>();
    desLayer = layer.get();
    addLayer(layer);
}

bool FightResultScene::isYouliFirst() const {
    const auto& fights = the<FightManager>();
    return fights.isHasSecondFight() && fights.fightResultInfo && fights.fightResultInfo->rank == 1;
}

void FightResultScene::StarShake(float dx, float dy, bool restore) {
    stopActionByTag(kShakeTag);
    setScale(kShakeScale);
    // Read after the running shake is stopped, so the jolt swings around wherever the scene stands
    // now. From (0, 0) with dx 6 and dy 4 it goes to (6, 4), then (-6, -4), then back, in 0.2
    // seconds; the middle leg is twice as long and gets twice the time.
    const engine::Vec2 p = getPosition();
    std::vector<engine::FiniteActionPtr> steps = {moveTo(0.05, {p.x + dx, p.y + dy}), moveTo(0.1, {p.x - dx, p.y - dy}),
                                                  moveTo(0.05, p)};
    if (restore) steps.push_back(std::make_shared<engine::CallFunc>([](engine::Node& node) { node.setScale(1); }));
    auto shake = std::make_shared<engine::Sequence>(std::move(steps));
    shake->setTag(kShakeTag);
    runAction(shake);
}

void FightResultScene::LastStarShake(float dx, float dy) {
    stopActionByTag(kShakeTag);
    const engine::Vec2 p = getPosition();
    // Six legs of 0.4 seconds in all, the second swing mirrored in x. The last leg goes to {0, 0}
    // and not to p, because p may hold an offset left by a shake that was cut short. The scale is
    // not set at the start: it stays as the earlier shake left it until the closing call.
    auto shake = engine::Sequence::create(
        moveTo(0.05, {p.x + dx, p.y + dy}), moveTo(0.1, {p.x - dx, p.y - dy}), moveTo(0.05, p),
        moveTo(0.05, {p.x - dx, p.y + dy}), moveTo(0.1, {p.x + dx, p.y - dy}), moveTo(0.05, {0, 0}),
        engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([this](engine::Node& node) {
            node.setScale(1);
            // One-key play steps on from the result once its stars have been counted.
            if (auto* missions = Game::current().find<campaign::MissionManager>(); missions && desLayer)
                missions->checkTrustOnekeyLayer(desLayer, true);
        })));
    shake->setTag(kShakeTag);
    runAction(shake);
}

}  // namespace nf::fight
