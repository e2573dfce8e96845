/*
 * Keeps a counted overlay on the current scene while waits are open. LoadingService owns the count
 * and the layer: show creates and attaches the layer for the first wait, hide removes it with the
 * last one. The layer remembers its scene weakly, so it can be taken down whether or not that
 * scene still exists. When the scene exits, the layer asks the service to drop all waits. A count
 * above zero implies that loading_ is set, and hide relies on this.
 */
#include "game/common/LoadingLayer.h"

#include "engine/ActionComposite.h"
#include "engine/ActionProperty.h"
#include "framework/core/Log.h"
#include "game/common/BaseScene.h"
#include "game/common/GameConfig.h"
#include "widgets/QKArmature.h"

namespace nf {

namespace {
constexpr float kCatcherSide = 30000;  // catches a touch anywhere on the window
constexpr std::uint8_t kVeilOpacity = 178;
constexpr float kLargeLookY = 320;
constexpr int kAnimationZ = 2;
constexpr const char* kSmallAnimationFile = "effect/loading_simple.xml";
constexpr const char* kSmallAnimation = "loading_simple_anim";
constexpr const char* kLargeAnimationFile = "spine/hero_loading";
constexpr const char* kLargeAnimation = "hero_loading";

// The small look's turning disc or the large look's running fighter, looping at the game's animation rate; a
// missing animation is logged and the veil works without it.
std::shared_ptr<QKArmature> animation(int look) {
    // Any look other than 2 gets the small animation.
    const bool large = look == 2;
    QKResourceHelper::instance().addArmatureFromJsonFile(large ? kLargeAnimationFile : kSmallAnimationFile);
    const char* name = large ? kLargeAnimation : kSmallAnimation;
    auto armature = QKArmature::create(name);
    if (!armature) {
        logWarning("loading veil: no animation " + std::string(name));
        return nullptr;
    }
    constexpr int kDefaultAnimFps = 24;
    const auto* config = Game::exists() ? Game::current().find<GameConfig>() : nullptr;
    // Without a Game or a loaded configuration the rate is 24, the same as ANIM_FPS starts with.
    armature->setAnimationFps(static_cast<float>(config ? config->ANIM_FPS : kDefaultAnimFps));
    armature->play("animation", -1, -1, 1);
    return armature;
}
}  // namespace

LoadingLayer::LoadingLayer(int look) : look_(look) {
    setClassName("LoadingLayer");
    setName("LoadingLayer");
}

void LoadingLayer::initLayer() {
    auto catcher = std::make_shared<BaseLayer>();
    catcher->setClassName("");
    catcher->setSize({kCatcherSide, kCatcherSide});
    // The layer's origin lies at the middle of the window's bottom edge, so the catcher is moved
    // back by half its side, 15000, to reach out on all sides of it.
    catcher->setPosition({-kCatcherSide / 2, -kCatcherSide / 2});
    catcher->setTouchEnabled(true);
    catcher->setSwallowTouch(true);
    if (look_ == 2) {
        catcher->setBackGroundColorType(BackGroundColorType::Solid);
        catcher->setBackGroundColor({0, 0, 0});
        // 178 of 255 is about 70 percent, so the scene stays faintly visible under the black.
        catcher->setBackGroundColorOpacity(kVeilOpacity);
    }
    addLayer(catcher);
    if (auto looping = animation(look_)) {
        looping->setLocalZOrder(kAnimationZ);
        looping->setName("loading_animation");
        addChild(looping, kAnimationZ);
    }
    init(std::string_view{});
}

void LoadingLayer::onSceneExit() {
    BaseLayer::onSceneExit();
    auto* service = Game::exists() ? Game::current().find<LoadingService>() : nullptr;
    // Only the service's present overlay may clear the waits. While hide is removing a layer,
    // loading() is already null, so the exit this causes does not start a second clearing.
    if (service && service->loading() == this) service->clearForCuurentScene();
}

LoadingService::LoadingService() = default;
LoadingService::~LoadingService() = default;

void LoadingService::show(int look) {
    // The look matters only when a new overlay is made; a wait added to an existing one keeps the
    // look it has.
    if (!loading_) {
        count_ = 0;
        loading_ = makeLayer<LoadingLayer>(look);
        loading_->setLocalZOrder(kZOrder);
    }
    if (count_ == 0) {
        BaseScene* scene = currentScene();
        if (scene && !scene->isLeft()) {
            const engine::Size win = scene->getContentSize();
            loading_->setPosition({win.width / 2, 0});
            // The animation is placed relative to the layer: in a 960 by 640 window the layer sits
            // at 480, 0 and the small animation at 0, 320 within it, which is the centre.
            if (auto* animation = loading_->getChildByName("loading_animation"))
                animation->setPosition({0, loading_->look() == 2 ? kLargeLookY : win.height / 2});
            scene->addLayer(loading_);
            loading_->toScene = engine::NodeRef(scene->shared());
        }
    }
    // Counted even when there was no scene to attach to, so that the matching hide still balances.
    ++count_;
}

bool LoadingService::hide() {
    // After two waits the first hide returns false, the second removes the overlay and returns
    // true, and a third changes nothing and returns true.
    if (count_ <= 0) return true;
    if (--count_ > 0) return false;
    // The local pointer keeps the layer alive through its removal, while the service already
    // counts as empty.
    const auto layer = std::move(loading_);
    loading_.reset();
    // An overlay that was never attached, or whose scene is gone, has no scene to remove it and is
    // disposed of directly.
    if (auto scene = layer->toScene.lock<BaseScene>())
        scene->removeLayer(*layer);
    else
        layer->dispose();
    return true;
}

void LoadingService::clearForCuurentScene() {
    // Each call takes one wait away and hide returns true at zero, so the loop ends: 100 waits
    // take 100 calls.
    while (!hide()) {
    }
}

void LoadingService::clearForScene(const BaseScene& scene) {
    if (!loading_) return;
    // An overlay without a living scene is cleared too, whichever scene is being left.
    if (loading_->toScene.lock().get() == &scene || loading_->toScene.expired()) clearForCuurentScene();
}

void LoadingService::showLongLoading() {
    // The long waits of connecting and logging in show the running fighter over the dark veil.
    for (int i = 0; i < kLongWaits; ++i) show(kLongLook);
}

}  // namespace nf
