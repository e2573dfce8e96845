/*
 * Takes the first entry of SDL's preference list, lower-cases it and keeps two letters: "EN" gives
 * "en".
 */
#include "host/Locale.h"

#include <SDL.h>

#include <cctype>

namespace nf::host {

std::string preferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    if (locales && locales[0].language) code = locales[0].language;
    SDL_free(locales);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code.substr(0, 2);
}

}  // namespace nf::host
