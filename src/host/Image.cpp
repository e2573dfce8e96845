/*
 * Converts between picture files and tightly packed RGBA pixels through SDL and SDL_image. Loading
 * from a path or from memory ends in fromSurface, which brings any surface to one pixel format;
 * saving lends the pixels to a surface and encodes that.
 */
#include "host/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace nf::host {
namespace {

// Takes over the surface and frees it on every path; a null one means decoding failed, and
// SDL_image's reason is passed on.
std::optional<Image> fromSurface(SDL_Surface* surface, std::string* error) {
    if (!surface) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // A picture decoded in the bytes R, G, B, A already is taken as it is; others are converted first.
    SDL_Surface* rgba = surface;
    // On a little-endian machine ABGR8888 lies in memory as R, G, B, A.
    if (surface->format->format != SDL_PIXELFORMAT_ABGR8888) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            if (error) *error = SDL_GetError();
            return std::nullopt;
        }
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.reserve(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because pitch may include padding: a row 3 pixels wide needs
        // 12 bytes but may take up more.
        const auto* from = pixels + static_cast<std::size_t>(y) * rgba->pitch;
        image.rgba.insert(image.rgba.end(), from, from + row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

std::optional<Image> loadImage(const std::string& path, std::string* error) {
    return fromSurface(IMG_Load(path.c_str()), error);
}

std::optional<Image> decodeImage(const void* data, std::size_t size, std::string* error) {
    // Reads the caller's bytes in place, so they must stay valid until this function returns.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    // The 1 has SDL_image close rw, whether decoding succeeds or not.
    return fromSurface(IMG_Load_RW(rw, 1), error);
}

void endDecodingThread() { SDL_TLSCleanup(); }

bool savePng(const std::string& path, const Image& image, std::string* error) {
    // The surface below trusts these sizes: a 2 by 3 picture must hold exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        if (error) *error = "empty or inconsistent image";
        return false;
    }
    // The surface borrows the pixels, so freeing it leaves the image's own data alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace nf::host
