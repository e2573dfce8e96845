#include "host/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace nf::host {
namespace {

// SDL's video system is process-wide; each window holds one reference to it.
int g_videoUsers = 0;

void initVideo(bool offscreen) {
    if (g_videoUsers++ > 0) return;
    if (offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        --g_videoUsers;
        throw std::runtime_error(std::string("no video: ") + SDL_GetError());
    }
}

void quitVideo() {
    if (--g_videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Window::Window(const WindowOptions& options) : impl_(std::make_unique<Impl>()), offscreen_(options.offscreen) {
    initVideo(options.offscreen);
    // Phones run OpenGL ES 2.0; asking for the minor version too is what makes context creation work under X11.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!impl_->window) {
        const std::string why = SDL_GetError();
        quitVideo();
        throw std::runtime_error("cannot open the window: " + why);
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        quitVideo();
        throw std::runtime_error("cannot create an OpenGL ES 2.0 context: " + why);
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
}

Window::~Window() {
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    quitVideo();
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
void Window::setSize(int width, int height) { SDL_SetWindowSize(impl_->window, width, height); }

bool Window::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (eventHook) eventHook(event);
        if (event.type == SDL_QUIT) closeRequested_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    }
    return !closeRequested_;
}

void Window::swapBuffers() { SDL_GL_SwapWindow(impl_->window); }
void Window::makeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

bool Window::videoAvailable(bool offscreen) {
    try {
        initVideo(offscreen);
    } catch (const std::exception&) {
        return false;
    }
    quitVideo();
    return true;
}

}  // namespace nf::host
