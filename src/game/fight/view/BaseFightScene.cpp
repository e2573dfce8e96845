/*
 * Takes a fight scene from its entry to the standing battlefield and registers it as the
 * FightManager's display on the way. The order is enterAsDisplay, showLoading, which sets
 * loadingLayer, and then preload, which uses that layer without a check and finishes by calling
 * createFightLayer. The manager is looked up at each use and may be absent, and zooming or
 * darkening does nothing without a map layer.
 */
#include "game/fight/view/BaseFightScene.h"

#include <memory>
#include <utility>

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/common/GameConfig.h"
#include "game/fight/FightManager.h"
#include "game/fight/view/FightLoadingLayer.h"
#include "game/fight/view/FighterView.h"
#include "game/fight/view/MapLayer.h"

namespace nf::fight {

BaseFightScene::BaseFightScene(std::any data) : BaseScene(std::move(data)) {}

BaseFightScene::~BaseFightScene() {
    // The game may already be gone, and a later scene may have registered itself; clearing the
    // view without the comparison would cut off that scene.
    if (FightManager* f = Game::exists() ? Game::current().find<FightManager>() : nullptr; f && f->sceneView() == this)
        f->setView(nullptr);
}

float BaseFightScene::animFps() {
    const auto* config = Game::current().find<GameConfig>();
    return config ? float(config->ANIM_FPS) : 24.0f;
}

FightManager* BaseFightScene::fights() const { return Game::current().find<FightManager>(); }

const FightBeginInfo* BaseFightScene::description() const {
    const FightManager* f = fights();
    return f ? f->description() : nullptr;
}

double BaseFightScene::speed() const {
    const FightManager* f = fights();
    return f && f->fightSpeed > 0 ? f->fightSpeed : kSpeed0;
}

bool BaseFightScene::enterAsDisplay() {
    if (built_ || loadingLayer) return false;
    if (FightManager* f = fights()) f->setView(this);
    auto& director = the<Director>();
    director.removeUnusedSpriteFrames();
    director.removeUnusedTextures();
    return true;
}

void BaseFightScene::showLoading() {
    auto loading = makeLayer<FightLoadingLayer>();
    loadingLayer = loading.get();
    addLayer(loading);
    loading->isShow = true;
    loading->onShow();
}

void BaseFightScene::preload(double interval, int steps, std::function<void(int step)> step) {
    // Held by pointer so that copies of the step function share one count and the numbers run on
    // as 1, 2, 3.
    auto next = std::make_shared<int>(1);
    loadingLayer->setData(
        interval, steps,
        [this] {
            // A second finishing call finds no loading layer and does not build the battlefield
            // again.
            if (!loadingLayer) return;
            removeLayer(*loadingLayer);
            loadingLayer = nullptr;
            createFightLayer();
            // The battlefield stands: a guide step may point into it.
            if (FightManager* f = fights(); f && f->modes.doGuide) f->modes.doGuide();
        },
        [next, step = std::move(step)] { step((*next)++); });
}

void BaseFightScene::clearOpeningTimer() {
    if (timerID_ != 0) the<Director>().removeTimer(timerID_);
    timerID_ = 0;
}

void BaseFightScene::ZoomIn(const FighterView& figure) {
    if (mapLayer) mapLayer->zoomOnto(figure.getPosition(), float(kZoomScale));
}

void BaseFightScene::ZoomOut() {
    if (mapLayer) mapLayer->ZoomOut();
}

void BaseFightScene::ChangeDark(bool dark) {
    if (mapLayer) mapLayer->ChangeDark(dark);
}

}  // namespace nf::fight
