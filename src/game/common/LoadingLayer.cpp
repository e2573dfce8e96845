#include "game/common/LoadingLayer.h"

#include "engine/ActionComposite.h"
#include "engine/ActionProperty.h"
#include "game/common/BaseScene.h"

namespace nf {

namespace {
constexpr float kCatcherSide = 30000;  // catches a touch anywhere on the window
constexpr std::uint8_t kVeilOpacity = 178;
constexpr float kLargeLookY = 320;
}  // namespace

LoadingLayer::LoadingLayer(int look) : look_(look) {
    setClassName("LoadingLayer");
    setName("LoadingLayer");
}

void LoadingLayer::initLayer() {
    auto catcher = std::make_shared<BaseLayer>();
    catcher->setClassName("");
    catcher->setSize({kCatcherSide, kCatcherSide});
    catcher->setPosition({-kCatcherSide / 2, -kCatcherSide / 2});
    catcher->setTouchEnabled(true);
    catcher->setSwallowTouch(true);
    if (look_ == 2) {
        catcher->setBackGroundColorType(BackGroundColorType::Solid);
        catcher->setBackGroundColor({0, 0, 0});
        catcher->setBackGroundColorOpacity(kVeilOpacity);
    }
    addLayer(catcher);
    init(std::string_view{});
}

void LoadingLayer::onSceneExit() {
    BaseLayer::onSceneExit();
    auto* service = Game::exists() ? Game::current().find<LoadingService>() : nullptr;
    if (service && service->loading() == this) service->clearForCuurentScene();
}

LoadingService::LoadingService() = default;
LoadingService::~LoadingService() = default;

void LoadingService::show(int look) {
    if (!loading_) {
        count_ = 0;
        loading_ = makeLayer<LoadingLayer>(look);
        loading_->setLocalZOrder(kZOrder);
    }
    if (count_ == 0) {
        BaseScene* scene = currentScene();
        if (scene && !scene->isLeft()) {
            const engine::Size win = scene->getContentSize();
            loading_->setPosition({win.width / 2, look == 2 ? kLargeLookY : 0});
            scene->addLayer(loading_);
            loading_->toScene = engine::NodeRef(scene->shared());
        }
    }
    ++count_;
}

bool LoadingService::hide() {
    if (count_ <= 0) return true;
    if (--count_ > 0) return false;
    const auto layer = std::move(loading_);
    loading_.reset();
    if (auto scene = layer->toScene.lock<BaseScene>())
        scene->removeLayer(*layer);
    else
        layer->dispose();
    return true;
}

void LoadingService::clearForCuurentScene() {
    while (!hide()) {
    }
}

void LoadingService::clearForScene(const BaseScene& scene) {
    if (!loading_) return;
    if (loading_->toScene.lock().get() == &scene || loading_->toScene.expired()) clearForCuurentScene();
}

void LoadingService::showLongLoading() {
    for (int i = 0; i < kLongWaits; ++i) show();
}

}  // namespace nf
