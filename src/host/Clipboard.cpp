/*
 * Reads and writes the system clipboard through SDL, and answers with nothing or false while SDL's
 * video subsystem is not running.
 */
#include "host/Clipboard.h"

#include <SDL.h>

namespace nf::host {

std::optional<std::string> clipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string copy(text);
    // The text is SDL's allocation, released here once copied.
    SDL_free(text);
    if (copy.empty()) return std::nullopt;
    return copy;
}

bool setClipboardText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace nf::host
