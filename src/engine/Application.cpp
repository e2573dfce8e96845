#include "engine/Application.h"
#include "engine/RenderStats.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/EngineLog.h"
#include "engine/FramePart.h"
#include "engine/Node.h"
#include "engine/Occlusion.h"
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

// Changed tiles are drawn again in at most this many rectangles; more changes than this many runs of tiles are drawn
// again as their one enclosing rectangle.
constexpr std::size_t kMostBoxes = 32, kMostRuns = 128;
// Each rectangle drawn again walks and sends the whole scene once more: it costs about what drawing this share of the
// frame's pixels does. A frame whose changes cost more than kBusyShare of the frame that way is a busy one.
constexpr std::uint64_t kBoxCostShare = 100, kBusyShare = 2;
// The frames whose tiles are kept, for a back buffer that holds one of them: older ones are drawn over whole.
constexpr std::size_t kKeptFrames = 3;

/// The pixel rectangles that cover every tile whose digest changed: runs of changed tiles in a row, joined with the
/// run of the same span below, then merged while a merge covers no more than the two did or there are too many.
std::vector<Renderer::PixelBox> changedBoxes(const std::vector<std::uint64_t>& before,
                                             const std::vector<std::uint64_t>& now, int columns, int rows, int width,
                                             int height) {
    struct Box {
        int x0, y0, x1, y1;  // tiles, the ends excluded
        long area() const { return long(x1 - x0) * (y1 - y0); }
        Box with(const Box& o) const {
            return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
        }
    };
    std::vector<Box> boxes;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns;) {
            const auto changed = [&](int at) {
                const std::size_t i = static_cast<std::size_t>(y) * columns + at;
                return before[i] != now[i];
            };
            if (!changed(x)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < columns && changed(end)) ++end;
            const auto above = std::find_if(boxes.begin(), boxes.end(),
                                            [&](const Box& b) { return b.y1 == y && b.x0 == x && b.x1 == end; });
            if (above != boxes.end())
                above->y1 = y + 1;
            else
                boxes.push_back({x, y, end, y + 1});
            x = end;
        }
    if (boxes.size() > kMostRuns) {
        Box all = boxes.front();
        for (const Box& b : boxes) all = all.with(b);
        boxes = {all};
    }
    while (boxes.size() > 1) {
        std::size_t bestI = 0, bestJ = 1;
        long bestCost = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const long cost = boxes[i].with(boxes[j]).area() - boxes[i].area() - boxes[j].area();
                if (bestCost < 0 || cost < bestCost) bestCost = cost, bestI = i, bestJ = j;
            }
        if (bestCost > 0 && boxes.size() <= kMostBoxes) break;
        boxes[bestI] = boxes[bestI].with(boxes[bestJ]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    std::vector<Renderer::PixelBox> pixels;
    for (const Box& b : boxes) {
        const int x0 = b.x0 * Renderer::kTile, y0 = b.y0 * Renderer::kTile;
        pixels.push_back(
            {x0, y0, std::min(b.x1 * Renderer::kTile, width) - x0, std::min(b.y1 * Renderer::kTile, height) - y0});
    }
    return pixels;
}

bool apart(const std::vector<Renderer::PixelBox>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Renderer::PixelBox &a = boxes[i], &b = boxes[j];
            if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
                return false;
        }
    return true;
}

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
    // A screen's pictures are read while it is built, on other threads, rather than by the frame that shows it.
    assets_->setDecodeAhead(true);
    updateTextScale();
    lastReal_ = realSeconds();
    previous_ = currentApplication();
    currentApplication() = this;
}

Application::~Application() {
    if (currentApplication() == this) currentApplication() = previous_;
    // Everything that holds GL names goes while the context still exists.
    Graveyard::flush();
    picture_.reset();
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
    assets_->collectDecoded();
    if (window_->takeRepaint()) shown_.reset();
    // Where the window shows parts of its back buffer, only what was drawn again is copied onto the screen.
    if (drawEnabled_ && !window_->isMinimized() && drawFrame()) window_->showParts(drawnParts_);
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
                window_->waitForEvents(rest);
        }
    }
    return !quit_ && !window_->closeRequested();
}

int Application::run(std::uint64_t maxFrames) {
    while (maxFrames == 0 || frames_ < maxFrames)
        if (!step()) break;
    return 0;
}

bool Application::drawFrame() {
    const Size fb = frameSize();
    updateTextScale();  // the window may have been resized
    Node* root = scene ? scene() : nullptr;
    Node* over = overlay ? overlay() : nullptr;
    const Rect view = viewport();
    // First the frame's digests alone, which cost a walk of the tree and no drawing.
    renderer_->beginFrame(design_, view, fb, options_.letterbox, Renderer::Pass::Digest);
    if (root) root->visit(*renderer_, Affine{}, 1.0f);
    if (over) over->visit(*renderer_, Affine{}, 1.0f);
    renderer_->endFrame();
    const std::uint64_t digest = renderer_->frameDigest(), layout = renderer_->layoutDigest();
    if (shown_ == digest) return false;
    // What lies under a picture that covers the whole frame is not drawn.
    const std::size_t covered = coveredDrawings(*renderer_);
    std::vector<std::uint64_t> tiles = renderer_->tileDigests();
    const bool oneWalk = drawsInOneWalk(*renderer_);
    const auto walk = [&] {
        hideDrawings(*renderer_, covered);
        if (root) root->visit(*renderer_, Affine{}, 1.0f);
        if (over) over->visit(*renderer_, Affine{}, 1.0f);
        renderer_->endFrame();
    };
    // Boxes apart from one another are drawn in one walk of the tree, each batch sent once for all of them, when the
    // frame allows it; else, and when that walk could not be kept, box by box, a walk for each.
    const auto drawBoxes = [&](const std::vector<Renderer::PixelBox>& boxes, const auto& begin) {
        if (boxes.size() > 1 && oneWalk && apart(boxes)) {
            clipNextFrame(*renderer_, boxes);
            begin(boxes.front());
            walk();
            if (framePartsDrawn(*renderer_)) return;
        }
        for (const Renderer::PixelBox& box : boxes) {
            begin(box);
            walk();
        }
    };

    const int width = static_cast<int>(fb.width), height = static_cast<int>(fb.height);
    const std::uint64_t whole = std::uint64_t(width) * std::uint64_t(height);
    // The frame the pixels to be drawn over hold: the back buffer's, when it keeps them, else the picture's.
    const int age = options_.useKeptBackBuffer ? window_->backBufferAge() : 0;
    const bool kept = age > 0;
    if (kept != ontoKept_) drawn_.clear();  // drawn the other way: what the pixels hold is not known
    const std::size_t back = kept ? static_cast<std::size_t>(age) : 1;
    const Drawn* held = shown_ && back <= drawn_.size() ? &drawn_[drawn_.size() - back] : nullptr;
    std::vector<Renderer::PixelBox> boxes{{0, 0, width, height}};
    if (held && held->layout == layout && held->tiles.size() == tiles.size()) {
        boxes = changedBoxes(held->tiles, tiles, renderer_->tileColumns(), renderer_->tileRows(), width, height);
        const Drawn& onScreen = drawn_.back();
        const bool showing = kept ? onScreen.layout == layout && onScreen.tiles == tiles : pictureShown_;
        if (boxes.empty() && showing) {
            // What changed is hidden under what did not: the screen shows this frame already.
            shown_ = digest;
            return false;
        }
    }
    const std::size_t callsBefore = renderer_->drawCalls(), verticesBefore = verticesSent();
    std::uint64_t cost = 0;
    for (const Renderer::PixelBox& box : boxes)
        cost += std::uint64_t(box.width) * std::uint64_t(box.height) + whole / kBoxCostShare;
    if (kept) {
        // Box by box onto the back buffer, unless that costs more than the whole frame. No box at all: the buffer
        // holds this very frame (one older than the frame on screen), and is shown as it is.
        if (cost >= whole) boxes = {{0, 0, width, height}};
        const bool inPart = boxes.size() != 1 || boxes.front() != Renderer::PixelBox{0, 0, width, height};
        drawBoxes(boxes, [&](const Renderer::PixelBox& box) {
            if (inPart) clipNextFrame(*renderer_, box.x, box.y, box.width, box.height);
            renderer_->beginFrame(design_, view, fb, options_.letterbox);
        });
        pictureShown_ = false;
    } else {
        // While frame after frame changes much of the screen, mending the picture and then showing it costs more
        // than drawing the frame straight onto the screen: the picture is let go stale until the changes are small
        // again.
        busyFrames_ = cost > whole / kBusyShare ? busyFrames_ + 1 : 0;
        if (busyFrames_ > 1) pictureShown_ = false;
        // The first frame goes straight onto the screen, which shows it soonest; the picture is made for the next one.
        const bool first = drawnFrames_ == 0;
        if (!first && !noPicture_ &&
            (!picture_ || picture_->pixelWidth() != width || picture_->pixelHeight() != height)) {
            picture_.reset();
            pictureShown_ = false;
            try {
                picture_ = RenderTexture::create(width, height);
            } catch (const std::exception& e) {  // then every frame is drawn whole, straight onto the screen
                engineLog(EngineLogLevel::Warning, std::string("no picture of the screen: ") + e.what());
                noPicture_ = true;
            }
        }
        if (!pictureShown_) boxes = {{0, 0, width, height}};
        if (picture_ && busyFrames_ <= 1 && !first) {
            drawBoxes(boxes, [&](const Renderer::PixelBox& box) {
                renderer_->beginFrameInto(*picture_, design_, view, options_.letterbox, box);
            });
            // The mended picture onto the screen, pixel for pixel (its rows are stored from the bottom).
            renderer_->beginFrame(fb, {{0, 0}, fb}, fb, options_.letterbox);
            const Color4 white{255, 255, 255, 255};
            const Vertex quad[4] = {{0, 0, white, 0, 0},
                                    {fb.width, 0, white, 1, 0},
                                    {0, fb.height, white, 0, 1},
                                    {fb.width, fb.height, white, 1, 1}};
            renderer_->drawQuad(picture_->getTexture().get(), quad, BlendFunc::opaque());
            renderer_->endFrame();
            pictureShown_ = true;
        } else {
            boxes = {{0, 0, width, height}};
            renderer_->beginFrame(design_, view, fb, options_.letterbox);
            walk();
        }
    }
    lastDrawCalls_ = renderer_->drawCalls() - callsBefore;
    lastVertices_ = verticesSent() - verticesBefore;
    redrawnArea_ = 0;
    for (const Renderer::PixelBox& box : boxes) redrawnArea_ += std::uint64_t(box.width) * std::uint64_t(box.height);
    // Drawn onto the back buffer box by box, else whole (the picture, mended box by box, covers it).
    drawnParts_.clear();
    for (const Renderer::PixelBox& box : kept ? boxes : std::vector<Renderer::PixelBox>{{0, 0, width, height}})
        drawnParts_.push_back({box.x, box.y, box.width, box.height});
    shown_ = digest;
    ontoKept_ = kept;
    drawn_.push_back({layout, std::move(tiles)});
    if (drawn_.size() > kKeptFrames) drawn_.erase(drawn_.begin());
    ++drawnFrames_;
    return true;
}

std::vector<std::uint8_t> Application::shownPixels() {
    if (!shown_) return {};
    if (ontoKept_) {
        if (window_->backBufferAge() != 1) return {};
        const Size fb = frameSize();
        return readWindowPixels(*renderer_, static_cast<int>(fb.width), static_cast<int>(fb.height));
    }
    if (!picture_ || !pictureShown_) return {};
    return picture_->readPixels(*renderer_);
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
