/*
 * Drives timers and per-frame callbacks from one update call and passes other requests on to the
 * tween manager, the asset caches, the input router or the window. Those outside the director are
 * looked up at the time of the call and may be absent, in which case the request does nothing or
 * gives a null, false or stored value. Captures draw a node into a texture and pass through the
 * asset caches under one shared key, so each capture takes the place of the one before.
 */
#include "framework/core/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "framework/core/Clock.h"
#include "framework/core/InputService.h"
#include "framework/core/Log.h"
#include "framework/core/LogManager.h"
#include "framework/core/SceneManager.h"
#include "framework/core/TweenManager.h"
#include "framework/net/Protocol.h"
#include "framework/ui/MCLoader.h"
#include "host/Window.h"
#include "widgets/QKImage.h"
#include "widgets/WidgetHost.h"

namespace nf {

// timers_ receives a reference to the clock, so clock_ must stay declared before it in the class:
// members are built in declaration order.
Director::Director(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<RealClock>()),
      timers_(*clock_),
      tweens_(std::make_unique<TweenManager>()) {}

// Defined here because destroying the unique pointers needs the full types of Clock and
// TweenManager, which the header only declares.
Director::~Director() = default;

void Director::reset(const std::optional<std::string>& sceneType) {
    // The other framework managers of the game reset with the director, in this order.
    LogManager* logs = Game::exists() ? Game::current().find<LogManager>() : nullptr;
    // Each manager may be null, without a running game or without that service, and its step is
    // then skipped.
    SceneManager* scenes = Game::exists() ? Game::current().find<SceneManager>() : nullptr;
    net::Protocol* protocol = Game::exists() ? Game::current().find<net::Protocol>() : nullptr;
    if (logs) logs->reset();
    events_.reset();
    enterFrame_.removeAll();
    timers_.clear();
    tweens_->reset();
    if (scenes) scenes->reset();
    if (protocol) protocol->clear();
    nameCount_ = 0;
    // Also ends a pause that was in force before the reset. The time scale, frame interval and
    // plugins are kept.
    start();
    // Comes last, so that listeners and timers the new scene registers are not wiped by the
    // clearing above.
    if (sceneType && scenes) scenes->changeScene(*sceneType);
}

// With a time scale of 2, a frame of 0.016 s advances both by 0.032 s. The pause is tested only on
// entry: a timer that pauses the director does not stop this frame's callbacks.
void Director::update(double dt) {
    if (paused_) return;
    const double scaled = dt * timeScale_;
    timers_.update(scaled);
    enterFrame_.update(scaled);
}

std::shared_ptr<engine::Action> Director::createAction(const TweenPtr& tween) { return tweens_->createAction(tween); }
std::shared_ptr<engine::Action> Director::toTween(const TweenPtr& tween) { return tweens_->to(tween); }
void Director::fromTween(const TweenPtr& tween) { tweens_->from(tween); }
void Director::killTween(const TweenPtr& tween) { tweens_->kill(tween); }
void Director::clearAllTween(const engine::Node& node) { tweens_->clearAll(node); }

void Director::killAllTween(engine::Node* node) {
    if (node) {
        tweens_->killAll(*node);
    } else {
        tweens_->killAll();
    }
}

void Director::removeUnusedTextures() {
    if (auto* assets = engine::Assets::current()) assets->removeUnusedTextures();
}

void Director::removeUnusedSpriteFrames() {
    if (auto* assets = engine::Assets::current()) assets->removeUnusedSpriteFrames();
}

void Director::removeAllTextures() {
    if (auto* assets = engine::Assets::current()) assets->removeAllTextures();
}

void Director::removeSpriteFrames() {
    if (auto* assets = engine::Assets::current()) assets->removeAllSpriteFrames();
}

void Director::clearMovieClipCache() {
    if (!Game::exists()) return;
    if (auto* clips = Game::current().find<MCLoader>()) clips->clear();
}

void Director::setTouchBeganDefaultDelay(double seconds) {
    if (auto* host = WidgetHost::current()) host->touchBeganDelay = std::max(0.0, seconds);
}

void Director::disableDiviceSleep(bool keepAwake) { host::Window::keepDisplayAwake(keepAwake); }

void Director::addPlugin(std::string name, std::shared_ptr<Plugin> plugin) {
    if (plugin) plugins_[std::move(name)] = std::move(plugin);
}

// The pass runs over a copy, so a plugin registered meanwhile gets no init from it. A second call
// initialises them all again.
void Director::initPlugins() {
    const auto plugins = plugins_;  // an add-on may register another while it starts
    for (const auto& [name, plugin] : plugins) plugin->init();
}

namespace {
engine::InputRouter* inputRouter() {
    auto* input = Game::exists() ? Game::current().find<InputService>() : nullptr;
    return input ? &input->router() : nullptr;
}
}  // namespace

void Director::setTouchEnabled(bool on) {
    if (auto* router = inputRouter()) router->setTouchEnabled(on);
}

bool Director::getTouchEnabled() const {
    const auto* router = inputRouter();
    return router && router->isTouchEnabled();
}

void Director::setTouchSingled(bool on) {
    if (auto* router = inputRouter()) router->setTouchSingled(on);
}

void Director::setFPS(double fps) {
    // Zero or a negative rate changes nothing, which also keeps the division below valid.
    if (fps <= 0) return;
    // Stored even when an application runs, since frameInterval() falls back to it without one.
    frameInterval_ = 1 / fps;
    if (auto* app = engine::Application::current()) app->setFrameInterval(frameInterval_);
}

double Director::frameInterval() const {
    const auto* app = engine::Application::current();
    return app ? app->frameInterval() : frameInterval_;
}

std::shared_ptr<engine::Texture> Director::captureTexture(engine::Node* node, engine::Renderer& renderer) {
    if (!node) return nullptr;
    const engine::Size size = node->getContentSize();
    // Rounded up so that a fractional edge is not cut off: 100.2 becomes 101. The minimum of 1
    // gives a node without size a texture of one pixel.
    const int width = std::max(1, static_cast<int>(std::ceil(size.width)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.height)));
    auto target = engine::RenderTexture::create(width, height);
    // The node is moved to the origin only for the drawing, as its own offset would otherwise
    // shift the picture within the texture; its position is put back right after.
    const engine::Vec2 was = node->getPosition();
    node->setPosition(0, 0);
    target->render(renderer, *node);
    node->setPosition(was);
    auto texture = target->getTexture();
    if (auto* assets = engine::Assets::current()) assets->addTexture(std::string(kCaptureKey), texture);
    return texture;
}

std::shared_ptr<engine::Texture> Director::captureTexture(engine::Node* node) {
    auto* app = engine::Application::current();
    return app ? captureTexture(node, app->renderer()) : nullptr;
}

std::shared_ptr<QKImage> Director::captureImage(engine::Node* node, engine::Renderer& renderer) {
    auto texture = captureTexture(node, renderer);
    auto* assets = engine::Assets::current();
    if (!texture || !assets) return nullptr;
    // The picture is a frame of the whole capture; a later capture replaces the frame, not this image's picture.
    auto frame = std::make_shared<engine::SpriteFrame>();
    frame->name = std::string(kCaptureKey);
    // The capture becomes the only texture of a page made for it, and the frame's rectangle and
    // original size both span it whole.
    frame->page = std::make_shared<engine::AtlasPage>(engine::AtlasPage{frame->name, texture});
    frame->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    frame->originalSize = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // The frame has to be registered before the image is made, because create is given only its
    // name.
    assets->addFrame(frame);
    auto image = QKImage::create(frame->name);
    // Only the texture cache entry goes; the frame registered above stays under the same name.
    assets->removeTexture(kCaptureKey);
    return image;
}

std::shared_ptr<QKImage> Director::captureImage(engine::Node* node) {
    auto* app = engine::Application::current();
    return app ? captureImage(node, app->renderer()) : nullptr;
}

engine::Node* Director::getChildByName(const engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        // The root itself is not tested. Unnamed children never match, not even an empty name, but
        // the search still goes below them.
        if (!child->getName().empty() && child->getName() == name) return child.get();
        if (auto* below = getChildByName(child.get(), name)) return below;
    }
    return nullptr;
}

// Segments may skip levels: "a.b" takes the first "a" anywhere below root, then the first "b"
// anywhere below that. There is no backtracking, so if that "a" holds no "b" the result is null
// even when a later "a" does.
engine::Node* Director::getChildByPath(const engine::Node* root, std::string_view path) {
    const engine::Node* current = root;
    while (current) {
        const auto dot = path.find('.');
        engine::Node* next = getChildByName(current, path.substr(0, dot));
        if (dot == std::string_view::npos) return next;
        current = next;
        // Drops the segment and its dot, turning "panel.title" into "title". An empty segment, as
        // in "a..b", matches no node and ends in null.
        path.remove_prefix(dot + 1);
    }
    return nullptr;
}

}  // namespace nf
