/*
 * Hosts screens under one base layer and ties them to the life of the scene. Calls for entering,
 * leaving and showing go to that layer, which forwards them, while AlertManager and LoadingService
 * are told only if they exist. exited_ keeps an exit from being reported twice, and left_ marks a
 * scene taken down for good by leave(). After that the base layer is gone and the forwarding
 * methods do nothing.
 */
#include "game/common/BaseScene.h"

#include <array>

#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"

namespace nf {

namespace {
// Screens that lie over the others without being one the player works in.
constexpr std::array<std::string_view, 4> kOverlayClasses{"ToastMessage", "NotifyMessageLayer", "LoadingLayer",
                                                          "FateMessage"};

// Null when there is no game or no such service, so callers test the result.
template <class T>
T* service() {
    return Game::exists() ? Game::current().find<T>() : nullptr;
}
}  // namespace

BaseScene::BaseScene(std::any data)
    : data_(std::move(data)), mainLayer_(engine::Node::create()), baseLayer_(std::make_shared<BaseLayer>()) {
    setClassName("BaseScene");
    // The scene covers the window, so that screens sized in percent of it (full-screen pages) have a size.
    if (auto* scenes = service<SceneManager>()) setContentSize(scenes->stack().getWinSize());
    // The size is handed down scene, mainLayer_, baseLayer_, before any screen is added, so a
    // percent size has something to be measured against.
    mainLayer_->setContentSize(getContentSize());
    baseLayer_->setSize(getContentSize());
    addChild(mainLayer_);
    mainLayer_->addChild(baseLayer_);
}

BaseScene::~BaseScene() = default;

std::shared_ptr<BaseScene> BaseScene::withBottom(const LayerPtr& bottom) {
    auto scene = std::make_shared<BaseScene>();
    scene->addLayer(bottom);
    return scene;
}

void BaseScene::enter(const SceneData& data) {
    if (baseLayer_) baseLayer_->enter(data);
}

void BaseScene::onEnter() {
    ManagedScene::onEnter();
    // Cleared so that a scene that comes back after a pushed one reports its next exit too.
    exited_ = false;
    // A scene that was left still runs the ManagedScene part but tells nobody.
    if (left_) return;
    onSceneEnter();
    if (auto* alerts = service<AlertManager>()) alerts->onEnter(*this);
    if (auto* loading = service<LoadingService>()) loading->onEnter();
}

void BaseScene::onExit() {
    // The screens hear of the exit before the AlertManager does; after leave(), or on a repeated
    // exit, only the ManagedScene part runs.
    if (!left_ && !exited_) {
        exited_ = true;
        onSceneExit();
        if (auto* alerts = service<AlertManager>()) alerts->onExit(*this);
    }
    ManagedScene::onExit();
}

void BaseScene::onSceneEnter() {
    if (baseLayer_) baseLayer_->onSceneEnter();
}

void BaseScene::onSceneExit() {
    if (baseLayer_) baseLayer_->onSceneExit();
}

void BaseScene::onShow() {
    if (baseLayer_) baseLayer_->onShow();
}

void BaseScene::reShow() {
    if (baseLayer_) baseLayer_->reShow();
}

void BaseScene::leave() {
    if (left_) return;
    if (!exited_) onSceneExit();  // a popped scene has had its exit already
    exited_ = true;
    // The leaving scene is named: by now the current scene may already be the next one.
    if (auto* alerts = service<AlertManager>()) alerts->closeAllAtScene(*this);
    if (auto* loading = service<LoadingService>()) loading->clearForScene(*this);
    // Set after the popups and the loading are cleared and before the layers come down: from here
    // a late onEnter or onExit reaches neither screens nor services.
    left_ = true;
    if (baseLayer_) {
        baseLayer_->dispose();
        baseLayer_->removeFromParent();
    }
    baseLayer_.reset();
    data_.reset();
    if (mainLayer_) mainLayer_->removeFromParent();
    mainLayer_.reset();
}

void BaseScene::addLayer(const LayerPtr& layer) {
    if (baseLayer_) baseLayer_->addLayer(layer);
}

void BaseScene::removeLayer(BaseLayer& layer, bool cleanup) {
    if (baseLayer_) baseLayer_->removeLayer(layer, cleanup);
}

// The first screen added, as childLayers() runs bottom first; null when there is none or the scene
// was left.
BaseLayer* BaseScene::getButtomLayer() const {
    if (!baseLayer_ || baseLayer_->childLayers().empty()) return nullptr;
    return baseLayer_->childLayers().front().get();
}

bool BaseScene::isOverlayClass(std::string_view className) {
    for (const auto name : kOverlayClasses)
        if (className == name) return true;
    return false;
}

// Walks from the top down past overlays and screens without a class name: with MissionLayer below
// ToastMessage the answer is MissionLayer. Null when nothing else is there.
BaseLayer* BaseScene::getTopLayer() const {
    if (!baseLayer_) return nullptr;
    const auto& layers = baseLayer_->childLayers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const std::string& name = (*it)->className();
        if (!name.empty() && !isOverlayClass(name)) return it->get();
    }
    return nullptr;
}

// Null also when the running scene is not a BaseScene.
BaseScene* currentScene() {
    auto* scenes = service<SceneManager>();
    if (!scenes) return nullptr;
    return dynamic_cast<BaseScene*>(scenes->currentManagedScene().get());
}

// Goes by the exact class name, so a scene counts only if it has set one of these three through
// setClassName; a subclass under another name does not.
bool inFightScene() {
    const auto* scene = currentScene();
    if (!scene) return false;
    const std::string_view name = scene->className();
    return name == "FightScene" || name == "FightResultScene" || name == "BattleResultScene";
}

}  // namespace nf
