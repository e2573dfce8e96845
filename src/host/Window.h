#pragma once
// The platform's window and its OpenGL ES 2.0 context. A window may also be made off screen (no display needed), in
// which case drawing goes to its default framebuffer all the same and can be read back.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

namespace nf::host {

struct WindowOptions {
    std::string title = "Ninefold";
    int width = 1136;
    int height = 640;
    bool resizable = true;
    /// No visible window: uses the off-screen video driver when no other is forced.
    bool offscreen = false;
    /// Wait for the display's refresh on swap.
    bool vsync = true;
};

/// A rectangle of a window's drawable pixels, from the bottom left.
struct WindowPart {
    int x = 0, y = 0, width = 0, height = 0;
};

class Window {
public:
    /// Opens the window and makes its GL context current; throws std::runtime_error naming what failed.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in pixels of the drawable area (differs from the window size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    /// Size in screen points (what input events measure in).
    int width() const;
    int height() const;
    bool isOffscreen() const { return offscreen_; }
    void setTitle(const std::string& title);
    void setSize(int width, int height);

    /// Handles pending platform events. Each one goes to the hook first (input routing lives elsewhere); the window
    /// itself notes close requests and size changes. Returns false once the window was asked to close.
    bool pollEvents();
    std::function<void(const SDL_Event&)> eventHook;
    bool closeRequested() const { return closeRequested_; }
    /// The window is minimised: nothing of it can be seen until it is restored.
    bool isMinimized() const { return minimized_; }
    /// True once after the platform may have lost what the window showed (shown again, uncovered, resized): the
    /// next frame must be drawn whatever it draws.
    bool takeRepaint() { return std::exchange(repaint_, false); }
    /// Waits until a platform event is pending or the seconds have passed, whichever comes first, leaving the event
    /// for the next poll. An off-screen window, which gets no events of its own, sleeps.
    void waitForEvents(double seconds);
    void requestClose() { closeRequested_ = true; }

    void swapBuffers();
    /// Where the platform can copy part of the back buffer onto the screen, and tells no buffer's age (a software GL
    /// on a plain X server, which shows every frame whole on a swap), the window is never swapped: showParts copies
    /// what a frame drew again onto the screen, and the back buffer keeps the frame (its age is always 1).
    bool showsParts() const;
    /// Shows these rectangles of the back buffer where showsParts, else the whole frame as swapBuffers does.
    void showParts(const std::vector<WindowPart>& parts);
    /// How many swaps ago the pixels that the back buffer holds were drawn, as a frame begins: 1 when it still holds
    /// the frame shown last, 2 the one before, 0 when nothing is known of them (the frame must then be drawn whole).
    /// An off-screen window is a pixel buffer, which a swap leaves as it is; a window on screen tells it where its
    /// platform's GL reports a buffer's age (EGL's or GLX's buffer-age extension), is 1 where it showsParts, and is 0
    /// elsewhere.
    int backBufferAge() const;
    /// What the window asks for backBufferAge: the age, or nothing where it cannot be known. Tests put their own in
    /// place of the platform's; an empty one puts the platform's back.
    using BufferAgeQuery = std::function<std::optional<int>()>;
    void setBufferAgeQuery(BufferAgeQuery query);
    /// What copies a frame's parts onto the screen in place of the platform's, as if it showed parts: tests watch with
    /// it what a frame shows; an empty one puts the platform's back.
    using PartsCopy = std::function<void(const std::vector<WindowPart>&)>;
    void setPartsCopy(PartsCopy copy);
    /// Makes this window's context current again (after another context was used on this thread).
    void makeCurrent();

    /// True when the video system can open any window at all here (a display or the off-screen driver).
    static bool videoAvailable(bool offscreen);
    /// Keeps the display awake (no screen saver, no blanking) while the game runs, or lets it sleep again. Nothing
    /// before a window exists; a window keeps the display awake from its opening.
    static void keepDisplayAwake(bool on);
    static bool isDisplayKeptAwake();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    BufferAgeQuery bufferAge_;
    PartsCopy partsCopy_;
    bool offscreen_ = false;
    bool closeRequested_ = false;
    bool minimized_ = false;
    bool repaint_ = false;
};

}  // namespace nf::host
