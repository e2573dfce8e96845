#pragma once
// The running client's frame loop over a window (real and resizable, or off screen). The design area, 640 high,
// is letterboxed into the window; each frame handles platform events, advances the clock, updates, draws the scene
// and lets the nodes removed during the frame go. The clock is either real or stepped by a fixed interval per frame
// (tests and screenshots), and drawing can be turned off for frames that only step the game.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

union SDL_Event;

namespace nf::host {
class Window;
}

namespace nf::engine {

class Assets;
class Node;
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

    /// Called each frame with the seconds passed, before drawing.
    std::function<void(double dt)> onUpdate;
    /// The tree to draw each frame (the running scene), or nullptr for none.
    std::function<Node*()> scene;
    /// Called with every platform event before the application looks at it (input routing).
    std::function<void(const SDL_Event&)> onEvent;
    /// Called at the very end of each frame, after the graveyard is emptied (deferred restarts).
    std::function<void()> onFrameEnd;
    /// How a frame on the real clock waits out the rest of its interval; a sleep when empty.
    std::function<void(double seconds)> waitFor;

    /// Frames may skip drawing (stepping the game in tests).
    void setDrawEnabled(bool on) { drawEnabled_ = on; }
    bool isDrawEnabled() const { return drawEnabled_; }

    /// Runs one frame: a minimised window's frame updates and draws nothing. On the real clock the frame then waits
    /// for the rest of its interval, so that the loop sleeps between frames. False once the window has been asked to
    /// close (or quit was called).
    bool step();
    /// Runs frames until the window closes, quit is called or maxFrames (when above 0) have run. Returns 0.
    int run(std::uint64_t maxFrames = 0);
    void quit() { quit_ = true; }

    /// Draws the scene into a picture of the design size and saves it as PNG. False (logged) on failure.
    bool saveScreenshot(const std::string& pngPath);
    /// Draws a tree at design size and returns its pixels (RGBA, rows from the top).
    std::vector<std::uint8_t> capture(Node& root);

private:
    void drawFrame();
    void updateTextScale();

    ApplicationOptions options_;
    std::unique_ptr<host::Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Assets> assets_;
    Size design_;
    double now_ = 0;
    double lastReal_ = 0;
    std::uint64_t frames_ = 0;
    bool drawEnabled_ = true;
    bool quit_ = false;
    Application* previous_ = nullptr;
};

}  // namespace nf::engine
