/*
 * Holds a picture's pixels until glId() first needs them in video memory, then creates or
 * refreshes the GL texture. A change takes one of two paths: update() writes into the pixels while
 * they are held, or queues a rectangle once they have been uploaded and dropped. Either way dirty_
 * makes the next glId() do the upload. The live count and the revision counter are atomic and
 * shared by the whole process.
 */
#include "engine/Texture.h"

#include <GLES2/gl2.h>

#include <atomic>
#include <cstring>

#include "engine/Occlusion.h"

namespace nf::engine {
namespace {
std::atomic<std::size_t> g_liveTextures{0};
std::atomic<std::uint64_t> g_revisions{0};
// The increment is atomic and returns the new value, so two textures made at once still get
// different revisions; the first one is 1.
std::uint64_t nextRevision() { return ++g_revisions; }
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), pixels_(std::move(rgba)), revision_(nextRevision()), name_(std::move(name)) {
    opaque_ = !pixels_.empty();
    // Alpha is every fourth byte, starting at index 3. The scan stops at the first value other
    // than 255, and a picture without pixels counts as not opaque.
    for (std::size_t i = 3; opaque_ && i < pixels_.size(); i += 4) opaque_ = pixels_[i] == 255;
    if (!opaque_) noteOpaqueRuns(*this, pixels_, width_, height_);
    ++g_liveTextures;
}

Texture::Texture(int width, int height, unsigned glId, bool flippedY, std::string name)
    : width_(width),
      height_(height),
      id_(glId),
      flippedY_(flippedY),
      dirty_(false),
      uploaded_(true),
      revision_(nextRevision()),
      name_(std::move(name)) {
    ++g_liveTextures;
}

Texture::~Texture() {
    forgetOpaqueRuns(*this);
    if (id_) glDeleteTextures(1, &id_);
    --g_liveTextures;
}

std::size_t Texture::liveCount() { return g_liveTextures; }

void Texture::setSmooth(bool smooth) {
    // Before the GL texture exists only the flag is kept; glId() applies it when it creates the
    // name.
    if (smooth_ == smooth) return;
    smooth_ = smooth;
    if (id_) {
        const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
        glBindTexture(GL_TEXTURE_2D, id_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
}

unsigned Texture::glId() {
    if (id_ && !dirty_) return id_;
    const bool fresh = !id_;
    if (fresh) {
        glGenTextures(1, &id_);
        glBindTexture(GL_TEXTURE_2D, id_);
        const GLint filter = smooth_ ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, id_);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh || !pixels_.empty()) {
        // The whole picture; one made empty starts transparent (GL leaves a texture without pixels undefined).
        if (pixels_.empty()) pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        uploaded_ = true;
    }
    // What changed since: only those rectangles go up.
    for (const Patch& patch : patches_)
        glTexSubImage2D(GL_TEXTURE_2D, 0, patch.x, patch.y, patch.w, patch.h, GL_RGBA, GL_UNSIGNED_BYTE,
                        patch.rgba.data());
    patches_.clear();
    patches_.shrink_to_fit();
    dirty_ = false;
    // With the pixels dropped, a later update() queues a patch instead of writing into them.
    if (!keepPixels_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
    return id_;
}

void Texture::markChanged() { revision_ = nextRevision(); }

// The rectangle must lie inside the picture, and rgba must hold w * h * 4 bytes. They are copied,
// so the caller may free them on return.
void Texture::update(int x, int y, int w, int h, const std::uint8_t* rgba) {
    // The alpha is not scanned again, so even an opaque rectangle ends isOpaque().
    opaque_ = false;
    forgetOpaqueRuns(*this);
    markChanged();
    dirty_ = true;
    if (!uploaded_ || !pixels_.empty()) {
        // Not in video memory yet, or kept here: the pixels take the change and go up whole.
        if (pixels_.empty()) pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        for (int row = 0; row < h; ++row)
            std::memcpy(pixels_.data() + (static_cast<std::size_t>(y + row) * width_ + x) * 4,
                        rgba + static_cast<std::size_t>(row) * w * 4, static_cast<std::size_t>(w) * 4);
        return;
    }
    patches_.push_back({x, y, w, h, std::vector<std::uint8_t>(rgba, rgba + static_cast<std::size_t>(w) * h * 4)});
}

}  // namespace nf::engine
