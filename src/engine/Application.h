#pragma once
// The running client's frame loop over a window (real and resizable, or off screen). The design area, 640 high,
// is letterboxed into the window; each frame handles platform events, advances the clock, updates, draws the scene
// and lets the nodes removed during the frame go. A frame that would draw the very picture already on screen (nothing
// moved, appeared, changed colour or text) is not drawn again, so that a still scene costs next to nothing, and one
// that changes only some parts of it is drawn again only there. Where the window's back buffer is known to hold an
// earlier frame, the loop draws onto it where the frame differs from that one; elsewhere it keeps its own picture of
// the screen, mends it where the frame changed, and shows it (while frame after frame changes much of it, frames are
// drawn straight onto the screen instead). Between frames the loop waits for platform events or the next frame time.
// The clock is either real or stepped by a fixed interval per frame (tests and screenshots), and drawing can be turned
// off for frames that only step the game.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

union SDL_Event;

namespace nf::host {
class Window;
struct WindowPart;
}  // namespace nf::host

namespace nf::engine {

class Assets;
class Node;
class RenderTexture;
class Renderer;

struct ApplicationOptions {
    std::string title = "Ninefold";
    /// Window size in screen points.
    int windowWidth = 1136, windowHeight = 640;
    bool offscreen = false;
    /// Each frame advances the clock by exactly frameInterval instead of by the real time passed.
    bool steppedClock = false;
    double frameInterval = 1.0 / 30;
    /// Design area; the start-up usually sets it again from the frame size.
    Size design{1136, 640};
    Color4 letterbox{0, 0, 0, 255};
    /// Draws onto the window's back buffer in part where the window says what it holds; when false, every frame
    /// goes through the loop's own picture of the screen.
    bool useKeptBackBuffer = true;
};

class Application {
public:
    /// Opens the window and the renderer; throws std::runtime_error when no window can be opened.
    explicit Application(const ApplicationOptions& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application being run, or nullptr.
    static Application* current();

    Renderer& renderer() { return *renderer_; }
    Assets& assets() { return *assets_; }
    host::Window& window() { return *window_; }

    /// The design area (height 640; the width is the start-up's choice).
    void setDesignResolution(Size design);
    Size designSize() const { return design_; }
    /// The window's drawable size in pixels.
    Size frameSize() const;
    /// Where the design area lands in the drawable, pixels from the bottom left.
    Rect viewport() const;
    /// A window position (points from the top left, as input events give them) in design coordinates.
    Vec2 windowToDesign(Vec2 windowPoint) const;

    void setFrameInterval(double seconds) { options_.frameInterval = seconds; }
    double frameInterval() const { return options_.frameInterval; }
    bool isSteppedClock() const { return options_.steppedClock; }
    /// Seconds on the clock since the application started.
    double now() const { return now_; }
    std::uint64_t frameCount() const { return frames_; }
    /// Frames whose picture was drawn and shown (a frame that changed nothing on screen is not).
    std::uint64_t drawnFrameCount() const { return drawnFrames_; }
    /// The framebuffer pixels the last drawn frame drew again.
    std::uint64_t redrawnArea() const { return redrawnArea_; }
    /// The picture the window shows now, RGBA rows from the top, framebuffer size; empty before the first frame, while
    /// busy frames are drawn straight onto the screen past the loop's picture, and where the back buffer drawn onto
    /// no longer holds the frame shown.
    std::vector<std::uint8_t> shownPixels();

    /// Called each frame with the seconds passed, before drawing.
    std::function<void(double dt)> onUpdate;
    /// The tree to draw each frame (the running scene), or nullptr for none.
    std::function<Node*()> scene;
    /// A tree drawn over the scene every frame (the notification node), or nullptr for none.
    std::function<Node*()> overlay;
    /// The draw calls and vertices of the last frame drawn.
    std::size_t lastDrawCalls() const { return lastDrawCalls_; }
    std::size_t lastVertices() const { return lastVertices_; }
    /// Called with every platform event before the application looks at it (input routing).
    std::function<void(const SDL_Event&)> onEvent;
    /// Called at the very end of each frame, after the graveyard is emptied (deferred restarts).
    std::function<void()> onFrameEnd;
    /// How a frame on the real clock waits out the rest of its interval; when empty, until a platform event comes
    /// or the interval ends.
    std::function<void(double seconds)> waitFor;

    /// Frames may skip drawing (stepping the game in tests).
    void setDrawEnabled(bool on) { drawEnabled_ = on; }
    bool isDrawEnabled() const { return drawEnabled_; }

    /// Runs one frame: a minimised window's frame updates and draws nothing, nor does a frame whose picture is the
    /// one on screen. On the real clock the frame then waits for the rest of its interval, so that the loop sleeps
    /// between frames. False once the window has been asked to close (or quit was called).
    bool step();
    /// Runs frames until the window closes, quit is called or maxFrames (when above 0) have run. Returns 0.
    int run(std::uint64_t maxFrames = 0);
    void quit() { quit_ = true; }

    /// Draws the scene into a picture of the design size and saves it as PNG. False (logged) on failure.
    bool saveScreenshot(const std::string& pngPath);
    /// Draws a tree at design size and returns its pixels (RGBA, rows from the top).
    std::vector<std::uint8_t> capture(Node& root);

private:
    /// Draws the frame unless its digest is that of the picture on screen; true when it drew.
    bool drawFrame();
    void updateTextScale();

    ApplicationOptions options_;
    std::unique_ptr<host::Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Assets> assets_;
    Size design_;
    double now_ = 0;
    double lastReal_ = 0;
    std::uint64_t frames_ = 0, drawnFrames_ = 0, redrawnArea_ = 0;
    /// What the last frame drawn drew again: what the window copies onto the screen where it shows parts.
    std::vector<host::WindowPart> drawnParts_;
    /// The loop's own picture of the screen, and the digest of the frame on screen (none before the first).
    std::shared_ptr<RenderTexture> picture_;
    std::optional<std::uint64_t> shown_;
    std::size_t lastDrawCalls_ = 0, lastVertices_ = 0;
    /// The frames last drawn, the newest last (the one on screen): their layout digests and tiles' digests. A back
    /// buffer of age n holds the n-th from the end.
    struct Drawn {
        std::uint64_t layout = 0;
        std::vector<std::uint64_t> tiles;
    };
    std::vector<Drawn> drawn_;
    /// The window shows the picture (else a frame drawn straight onto it); the last frame was drawn onto a back buffer
    /// that keeps its pixels; frames in a row that changed much.
    bool pictureShown_ = false, noPicture_ = false, ontoKept_ = false;
    int busyFrames_ = 0;
    bool drawEnabled_ = true;
    bool quit_ = false;
    Application* previous_ = nullptr;
};

}  // namespace nf::engine
