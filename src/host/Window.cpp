#include "host/Window.h"

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace nf::host {

// A window and its GL context, what a window opened later may take over.
struct WindowSurface {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

// SDL's video system is process-wide. It is started with the first window and kept until the process ends: shutting
// it down unloads the GL driver, which leaves allocations behind that leak checks then cannot attribute, and a
// restart or the next test would only load it again.
bool g_videoStarted = false;

// A software GL driver takes memory for every frame it draws and gives it back when the frame is done, a few megabytes
// a frame in blocks of tens of kilobytes. With the C library's own heap settings, whether that memory stays with the
// process or goes back to the system and is taken again (each of its pages faulted in anew, frame after frame) depends
// on what the process freed before: the same idle screen then costs a third more from one run to the next. The heap
// keeps up to this much free at its top, and takes blocks from the system this much larger than asked; what is at
// least a megabyte is mapped on its own and given back as soon as it is freed.
constexpr int kHeapKeptFree = 8 << 20, kHeapGrowth = 1 << 20, kHeapMappedFrom = 1 << 20;

void settleHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kHeapMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kHeapKeptFree);
    mallopt(M_TOP_PAD, kHeapGrowth);
#endif
}

void initVideo(bool offscreen) {
    if (g_videoStarted) return;
    settleHeap();
    if (offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("no video: ") + SDL_GetError());
    g_videoStarted = true;
}

// A closed window is kept hidden with its context and handed to the next one opened: GL drivers leave allocations
// behind when their last context goes, and a restart then need not build a context again.
WindowSurface g_spare;

// The off-screen driver draws into a pixel buffer, on which a swap has no effect.
bool onPixelBuffer() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "offscreen";
}

// The off-screen driver makes a window's pixel buffer once, at the window's first size, and a new size leaves it as
// it was: what is drawn beyond it is lost. A window of another size is therefore made anew and the context moved onto
// it. False, with the window as it was, when that cannot be done.
bool resizePixelBuffer(WindowSurface& surface, int width, int height) {
    int w = 0, h = 0;
    SDL_GetWindowSize(surface.window, &w, &h);
    if (w == width && h == height) return true;
    SDL_Window* fresh =
        SDL_CreateWindow(SDL_GetWindowTitle(surface.window), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!fresh) return false;
    if (SDL_GL_MakeCurrent(fresh, surface.context) != 0) {
        SDL_DestroyWindow(fresh);
        SDL_GL_MakeCurrent(surface.window, surface.context);
        return false;
    }
    SDL_DestroyWindow(std::exchange(surface.window, fresh));
    return true;
}

// True when a space-separated list of extensions names this one.
bool listsExtension(const char* list, std::string_view name) {
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == name) return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

#if defined(__linux__)
// The buffer-age extensions of EGL and GLX, and GLX's copy of part of the back buffer onto the screen, asked of the
// surface current on this thread, through the library that SDL loaded for its context (never one loaded only for
// this). Their types stand in for the platform headers'.
class PlatformSurface {
public:
    PlatformSurface() {
        for (const char* name : {"libEGL.so.1", "libEGL.so"})
            if (void* lib = dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) {
                find(lib, "eglGetCurrentContext", eglContext_), find(lib, "eglGetCurrentDisplay", eglDisplay_);
                find(lib, "eglGetCurrentSurface", eglSurface_), find(lib, "eglQueryString", eglString_);
                find(lib, "eglQuerySurface", eglQuery_);
                break;
            }
        for (const char* name : {"libGLX.so.0", "libGL.so.1"})
            if (void* lib = dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) {
                find(lib, "glXGetCurrentContext", glxContext_), find(lib, "glXGetCurrentDisplay", glxDisplay_);
                find(lib, "glXGetCurrentDrawable", glxDrawable_), find(lib, "glXQueryContext", glxQueryContext_);
                find(lib, "glXQueryExtensionsString", glxString_), find(lib, "glXQueryDrawable", glxQuery_);
                find(lib, "glXGetProcAddressARB", glxProc_);
                break;
            }
    }

    std::optional<int> age() {
        if (eglContext_ && eglDisplay_ && eglSurface_ && eglString_ && eglQuery_ && eglContext_()) {
            void* display = eglDisplay_();
            void* surface = eglSurface_(kEglDraw);
            if (!display || !surface) return std::nullopt;
            if (eglOffered_.first != display) {
                const char* list = eglString_(display, kEglExtensions);
                eglOffered_ = {display, listsExtension(list, "EGL_EXT_buffer_age") ||
                                            listsExtension(list, "EGL_KHR_partial_update")};
            }
            std::int32_t age = 0;
            if (!eglOffered_.second || !eglQuery_(display, surface, kEglBufferAge, &age)) return std::nullopt;
            return age;
        }
        if (glxContext_ && glxDisplay_ && glxDrawable_ && glxQueryContext_ && glxString_ && glxQuery_) {
            void* context = glxContext_();
            void* display = glxDisplay_();
            const unsigned long drawable = glxDrawable_();
            if (!context || !display || drawable == 0) return std::nullopt;
            if (!glxOffered(display, context)) return std::nullopt;
            unsigned int age = 0;
            glxQuery_(display, drawable, kGlxBackBufferAge, &age);
            return static_cast<int>(std::min(age, 64u));
        }
        return std::nullopt;
    }

    /// The copy of part of the back buffer onto the screen, where GLX offers it for the current surface and tells no
    /// buffer's age (a software GL on a plain X server, which then shows every frame whole on a swap).
    bool copiesParts() {
        if (eglContext_ && eglContext_()) return false;
        if (!glxContext_ || !glxDisplay_ || !glxDrawable_ || !glxQueryContext_ || !glxString_ || !glxProc_)
            return false;
        void* context = glxContext_();
        void* display = glxDisplay_();
        if (!context || !display || glxDrawable_() == 0) return false;
        if (glxOffered(display, context)) return false;
        if (!glxCopyPart_ && glxCopiesParts_)
            glxCopyPart_ = reinterpret_cast<decltype(glxCopyPart_)>(
                glxProc_(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
        return glxCopiesParts_ && glxCopyPart_;
    }
    /// Copies these rectangles of the current surface's back buffer (pixels from the bottom left) onto the screen.
    void copyParts(const std::vector<WindowPart>& parts) {
        if (!copiesParts()) return;
        void* display = glxDisplay_();
        const unsigned long drawable = glxDrawable_();
        for (const WindowPart& part : parts) glxCopyPart_(display, drawable, part.x, part.y, part.width, part.height);
    }

private:
    template <class F>
    static void find(void* lib, const char* name, F*& to) {
        to = reinterpret_cast<F*>(dlsym(lib, name));
    }
    // Whether this display's GLX tells a buffer's age; what it offers is read once for each display.
    bool glxOffered(void* display, void* context) {
        if (glxOffered_.first != display) {
            // Querying an attribute that the server does not know is an X error, which ends the program: the
            // extension must be listed first.
            int screen = 0;
            glxQueryContext_(display, context, kGlxScreen, &screen);
            const char* list = glxString_(display, screen);
            glxOffered_ = {display, listsExtension(list, "GLX_EXT_buffer_age")};
            glxCopiesParts_ = listsExtension(list, "GLX_MESA_copy_sub_buffer");
        }
        return glxOffered_.second;
    }
    static constexpr std::int32_t kEglDraw = 0x3059, kEglExtensions = 0x3055, kEglBufferAge = 0x313D;
    static constexpr int kGlxScreen = 0x800C, kGlxBackBufferAge = 0x20F4;

    void* (*eglContext_)() = nullptr;
    void* (*eglDisplay_)() = nullptr;
    void* (*eglSurface_)(std::int32_t) = nullptr;
    const char* (*eglString_)(void*, std::int32_t) = nullptr;
    unsigned (*eglQuery_)(void*, void*, std::int32_t, std::int32_t*) = nullptr;
    std::pair<void*, bool> eglOffered_{nullptr, false};
    void* (*glxContext_)() = nullptr;
    void* (*glxDisplay_)() = nullptr;
    unsigned long (*glxDrawable_)() = nullptr;
    int (*glxQueryContext_)(void*, void*, int, int*) = nullptr;
    const char* (*glxString_)(void*, int) = nullptr;
    void (*glxQuery_)(void*, unsigned long, int, unsigned int*) = nullptr;
    std::pair<void*, bool> glxOffered_{nullptr, false};
    void* (*glxProc_)(const unsigned char*) = nullptr;
    void (*glxCopyPart_)(void*, unsigned long, int, int, int, int) = nullptr;
    bool glxCopiesParts_ = false;
};

PlatformSurface& platformSurface() {
    static PlatformSurface platform;
    return platform;
}
#endif

// Each copy of a part onto the screen is a request to the display server that waits for its answer, and a software GL
// finishes the frame's drawing before it: two parts near one another are copied as their enclosing rectangle while
// that adds no more pixels than this, which the display server copies in less time than a request takes.
constexpr long kPixelsPerCopy = 64 * 1024;

// The rectangles to copy so that every part is shown: the parts, joined two by two while the enclosing rectangle of
// the pair adds the fewest pixels, and at most kPixelsPerCopy.
std::vector<WindowPart> joinedParts(std::vector<WindowPart> parts) {
    const auto area = [](const WindowPart& p) { return long(p.width) * p.height; };
    const auto enclosing = [](const WindowPart& a, const WindowPart& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
        return WindowPart{x0, y0, x1 - x0, y1 - y0};
    };
    std::erase_if(parts, [](const WindowPart& p) { return p.width <= 0 || p.height <= 0; });
    while (parts.size() > 1) {
        std::size_t bestI = 0, bestJ = 1;
        long bestAdded = -1;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const long added = area(enclosing(parts[i], parts[j])) - area(parts[i]) - area(parts[j]);
                if (bestAdded < 0 || added < bestAdded) bestAdded = added, bestI = i, bestJ = j;
            }
        if (bestAdded > kPixelsPerCopy) break;
        parts[bestI] = enclosing(parts[bestI], parts[bestJ]);
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    return parts;
}

// The age of the current window's back buffer, where the platform's GL tells it.
std::optional<int> platformBufferAge() {
#if defined(__linux__)
    return platformSurface().age();
#else
    return std::nullopt;
#endif
}

}  // namespace

struct Window::Impl : WindowSurface {};

Window::Window(const WindowOptions& options) : impl_(std::make_unique<Impl>()), offscreen_(options.offscreen) {
    initVideo(options.offscreen);
    // Phones run OpenGL ES 2.0; asking for the minor version too is what makes context creation work under X11.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (g_spare.window) {
        static_cast<WindowSurface&>(*impl_) = std::exchange(g_spare, WindowSurface{});
        SDL_SetWindowTitle(impl_->window, options.title.c_str());
        if (onPixelBuffer()) {
            if (!resizePixelBuffer(*impl_, options.width, options.height)) {
                const std::string why = SDL_GetError();
                g_spare = *impl_;
                throw std::runtime_error("cannot open the window: " + why);
            }
        } else {
            SDL_SetWindowSize(impl_->window, options.width, options.height);
        }
        SDL_SetWindowResizable(impl_->window, options.resizable ? SDL_TRUE : SDL_FALSE);
        if (!options.offscreen) SDL_ShowWindow(impl_->window);
        SDL_GL_MakeCurrent(impl_->window, impl_->context);
        SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
        return;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!impl_->window) {
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        throw std::runtime_error("cannot create an OpenGL ES 2.0 context: " + why);
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
}

Window::~Window() {
    if (!g_spare.window) {
        SDL_HideWindow(impl_->window);
        g_spare = *impl_;
        return;
    }
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return h;
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }
void Window::setSize(int width, int height) {
    if (!onPixelBuffer() || !resizePixelBuffer(*impl_, width, height)) SDL_SetWindowSize(impl_->window, width, height);
}

bool Window::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (eventHook) eventHook(event);
        if (event.type == SDL_QUIT) closeRequested_ = true;
        if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(impl_->window)) continue;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimized_ = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
                minimized_ = false;
                repaint_ = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                repaint_ = true;
                break;
            default:
                break;
        }
    }
    return !closeRequested_;
}

void Window::waitForEvents(double seconds) {
    if (seconds <= 0) return;
    if (offscreen_) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        return;
    }
    // Whole milliseconds, rounded up, so that the wait never ends short of the frame time.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
}

void Window::swapBuffers() { SDL_GL_SwapWindow(impl_->window); }

bool Window::showsParts() const {
    if (partsCopy_) return true;
#if defined(__linux__)
    return !bufferAge_ && !onPixelBuffer() && SDL_GL_GetCurrentWindow() == impl_->window &&
           platformSurface().copiesParts();
#else
    return false;
#endif
}

void Window::showParts(const std::vector<WindowPart>& parts) {
    if (partsCopy_) return partsCopy_(joinedParts(parts));
#if defined(__linux__)
    if (showsParts()) return platformSurface().copyParts(joinedParts(parts));
#endif
    (void)parts;
    swapBuffers();
}

int Window::backBufferAge() const {
    std::optional<int> age;
    if (bufferAge_)
        age = bufferAge_();
    else if (onPixelBuffer() || showsParts())  // neither is ever swapped: the back buffer holds the last frame
        age = 1;
    else if (SDL_GL_GetCurrentWindow() == impl_->window)  // the platform answers for the current surface
        age = platformBufferAge();
    return age ? std::max(0, *age) : 0;
}
void Window::setBufferAgeQuery(BufferAgeQuery query) { bufferAge_ = std::move(query); }
void Window::setPartsCopy(PartsCopy copy) { partsCopy_ = std::move(copy); }
void Window::makeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

bool Window::videoAvailable(bool offscreen) {
    try {
        initVideo(offscreen);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void Window::keepDisplayAwake(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Window::isDisplayKeptAwake() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && !SDL_IsScreenSaverEnabled(); }

}  // namespace nf::host
