#include "engine/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Assets.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "host/Window.h"

namespace nf::engine {
namespace {

Application*& currentApplication() {
    static Application* current = nullptr;
    return current;
}

double realSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// A real frame longer than this (a breakpoint, a stalled disk) counts as this long.
constexpr double kLongestFrame = 0.25;

}  // namespace

Application::Application(const ApplicationOptions& options) : options_(options), design_(options.design) {
    host::WindowOptions w;
    w.title = options.title;
    w.width = options.windowWidth;
    w.height = options.windowHeight;
    w.offscreen = options.offscreen;
    window_ = std::make_unique<host::Window>(w);
    window_->eventHook = [this](const SDL_Event& event) {
        if (onEvent) onEvent(event);
    };
    renderer_ = std::make_unique<Renderer>();
    assets_ = std::make_unique<Assets>();
    updateTextScale();
    lastReal_ = realSeconds();
    previous_ = currentApplication();
    currentApplication() = this;
}

Application::~Application() {
    if (currentApplication() == this) currentApplication() = previous_;
    // Everything that holds GL names goes while the context still exists.
    Graveyard::flush();
    assets_.reset();
    renderer_.reset();
    window_.reset();
}

Application* Application::current() { return currentApplication(); }

void Application::setDesignResolution(Size design) {
    if (design.width > 0 && design.height > 0) design_ = design;
    updateTextScale();
}

void Application::updateTextScale() {
    const Rect v = viewport();
    if (design_.width > 0) assets_->setTextScale(v.size.width / design_.width);
}

Size Application::frameSize() const {
    return {static_cast<float>(window_->drawableWidth()), static_cast<float>(window_->drawableHeight())};
}

Rect Application::viewport() const {
    const Size fb = frameSize();
    if (fb.width <= 0 || fb.height <= 0) return {{0, 0}, design_};
    const float scale = std::min(fb.width / design_.width, fb.height / design_.height);
    const Size shown{design_.width * scale, design_.height * scale};
    return {{(fb.width - shown.width) / 2, (fb.height - shown.height) / 2}, shown};
}

Vec2 Application::windowToDesign(Vec2 point) const {
    const Size fb = frameSize();
    const float pw = window_->width() > 0 ? fb.width / static_cast<float>(window_->width()) : 1;
    const float ph = window_->height() > 0 ? fb.height / static_cast<float>(window_->height()) : 1;
    const Rect v = viewport();
    const float px = point.x * pw, pyUp = fb.height - point.y * ph;
    return {(px - v.origin.x) * design_.width / v.size.width, (pyUp - v.origin.y) * design_.height / v.size.height};
}

bool Application::step() {
    window_->pollEvents();
    if (window_->closeRequested() || quit_) return false;
    const double real = realSeconds();
    const double dt = options_.steppedClock ? options_.frameInterval : std::clamp(real - lastReal_, 0.0, kLongestFrame);
    lastReal_ = real;
    now_ += dt;
    if (onUpdate) onUpdate(dt);
    if (drawEnabled_ && !window_->isMinimized()) {
        drawFrame();
        window_->swapBuffers();
    }
    Graveyard::flush();
    ++frames_;
    if (onFrameEnd) onFrameEnd();
    if (!options_.steppedClock) {
        // Pace real frames to the interval when the display does not.
        const double rest = options_.frameInterval - (realSeconds() - real);
        if (rest > 0) {
            if (waitFor)
                waitFor(rest);
            else
                std::this_thread::sleep_for(std::chrono::duration<double>(rest));
        }
    }
    return !quit_ && !window_->closeRequested();
}

int Application::run(std::uint64_t maxFrames) {
    while (maxFrames == 0 || frames_ < maxFrames)
        if (!step()) break;
    return 0;
}

void Application::drawFrame() {
    const Size fb = frameSize();
    updateTextScale();  // the window may have been resized
    renderer_->beginFrame(design_, viewport(), fb, options_.letterbox);
    if (Node* root = scene ? scene() : nullptr) root->visit(*renderer_, Affine{}, 1.0f);
    renderer_->endFrame();
}

std::vector<std::uint8_t> Application::capture(Node& root) {
    RenderTexture target(static_cast<int>(design_.width), static_cast<int>(design_.height));
    target.render(*renderer_, root, Color4{0, 0, 0, 255});
    return target.readPixels(*renderer_);
}

bool Application::saveScreenshot(const std::string& pngPath) {
    Node* root = scene ? scene() : nullptr;
    if (!root) {
        engineLog(EngineLogLevel::Error, "screenshot " + pngPath + ": no scene");
        return false;
    }
    return RenderTexture::savePixels(pngPath, static_cast<int>(design_.width), static_cast<int>(design_.height),
                                     capture(*root));
}

}  // namespace nf::engine
