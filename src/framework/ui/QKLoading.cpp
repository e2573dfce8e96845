/*
 * Keeps one panel with a spinner image and moves it between parents. show() prepares it through
 * lazyInit, detaches it, attaches it to the target and starts the tween; hide() detaches it and
 * then starts its own. Both tweens go through play(), which points them at the panel and remembers
 * the last one in current_.
 */
#include "framework/ui/QKLoading.h"

#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"

namespace nf {

namespace {

constexpr float kDegreesPerFrame = 4;
constexpr std::uint8_t kVeilOpacity = 188;

}  // namespace

void QKLoading::lazyInit(const std::string& background, const std::string& texture) {
    if (!panel_) {
        panel_ = QKPanel::create();
        panel_->setTouchEnabled(true);
        const auto* loader = Game::current().find<QKUIBase>();
        // Read once, when the panel is made; a later change of the design size does not reach it.
        panel_->setSize(loader ? loader->designSize() : Size{1136, 640});
        image_ = QKImage::create();
        image_->setPositionType(PositionType::Percent);
        image_->setPositionPercent({0.5f, 0.5f});
        // A full turn takes 360 / 4 = 90 frames, however long the frames last.
        image_->addZQListener(QKWIDGET_ENTERFRAME,
                              [](QKWidget& w, float) { w.setRotation(w.getRotation() + kDegreesPerFrame); });
        panel_->addChild(image_);
    }
    if (!background.empty()) {
        panel_->setBackGroundColorType(BackGroundColorType::None);
        panel_->setBackGroundImage(background);
    } else {
        // Clears the picture an earlier call may have left on the reused panel.
        panel_->setBackGroundImage("");
        panel_->setBackGroundColorType(BackGroundColorType::Solid);
        panel_->setBackGroundColor(Color3{0, 0, 0});
        panel_->setBackGroundColorOpacity(kVeilOpacity);
    }
    image_->setTexture(texture.empty() ? std::string(kSpinner) : texture);
}

void QKLoading::play(TweenPtr tween) {
    auto* director = Game::current().find<Director>();
    // Comes before the null test, so a hide() without a tween still stops the previous one.
    if (current_ && director) director->killTween(current_);
    current_ = std::move(tween);
    if (!current_ || !director) return;
    current_->target = engine::NodeRef(panel_);
    director->toTween(current_);
}

void QKLoading::show(QKWidget* parent, const std::string& background, const std::string& texture, TweenPtr tween) {
    lazyInit(background, texture);
    panel_->removeFromParentAndCleanup(false);
    engine::Node* target = parent;
    // Declared outside the branch so that the scene stays owned while target points to it.
    std::shared_ptr<engine::Scene> scene;
    if (!target)
        if (auto* scenes = Game::current().find<SceneManager>(); scenes && (scene = scenes->currentScene()))
            target = scene.get();
    if (!target) return;
    target->addChild(panel_, kZOrder);
    play(std::move(tween));
}

void QKLoading::hide(TweenPtr tween) {
    if (!panel_) return;
    panel_->removeFromParentAndCleanup(false);
    play(std::move(tween));
}

}  // namespace nf
