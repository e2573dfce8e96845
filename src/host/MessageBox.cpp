/*
 * Shows SDL's simple message box over the current GL window, after ruling out a video system that
 * is not running and drivers that have no screen.
 */
#include "host/MessageBox.h"

#include <SDL.h>

#include <string_view>

namespace nf::host {

bool showMessageBox(const std::string& title, const std::string& message) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                    SDL_GL_GetCurrentWindow()) == 0;
}

}  // namespace nf::host
