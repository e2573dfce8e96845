/*
 * Owns an off-screen framebuffer whose colours go into a texture, and shows that texture through a
 * child sprite. The constructor builds both and gives the caller's framebuffer binding back.
 * Drawing, clearing and reading then run between the renderer's pushTarget and popTarget, which
 * send what is pending before they switch targets, so the two must stay paired.
 */
#include "engine/RenderTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cmath>
#include <stdexcept>

#include "engine/EngineLog.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "host/Image.h"

namespace nf::engine {

// GL takes no empty attachment, so 0 units become 1 pixel; 100 at scale 1.5 become 150. pushTarget
// divides by the stored scale, which is kept above zero.
RenderTexture::RenderTexture(int width, int height, float scale)
    : pixelWidth_(std::max(1, static_cast<int>(std::lround(width * scale)))),
      pixelHeight_(std::max(1, static_cast<int>(std::lround(height * scale)))),
      scale_(scale > 0 ? scale : 1) {
    setClassName("RenderTexture");
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // ES 2 samples this texture only without mipmap filtering, as no mipmaps are made, and with
    // clamped edges when a side is not a power of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Allocates without filling; the clear below gives the pixels a defined start.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelWidth_, pixelHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    texture_ = std::make_shared<Texture>(pixelWidth_, pixelHeight_, tex, true, "render target");

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    // A stencil buffer of its own, so clipping works inside the target; packed with depth where that is offered.
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    // Earlier errors must not decide the format below.
    while (glGetError() != GL_NO_ERROR) continue;
    // The packed format is an extension in ES 2; an error here leads to the plain 8-bit stencil.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, pixelWidth_, pixelHeight_);
    if (glGetError() == GL_NO_ERROR) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, pixelWidth_, pixelHeight_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Restored before the throw, so a refusal does not leave the caller drawing into this target.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // A throwing constructor gets no destructor call, so these two are deleted by hand;
        // texture_ is released as a member.
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &stencil_);
        throw std::runtime_error("render target " + std::to_string(pixelWidth_) + "x" + std::to_string(pixelHeight_) +
                                 " is refused by GL");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    // The stencil clear obeys this mask, which Renderer::applyStencil sets to 0 while content is
    // being clipped.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));

    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    sprite_ = Sprite::createWithTexture(texture_);
    // Half-transparent red 255 is stored as about 128; multiplying by alpha again would show it at
    // about 64.
    sprite_->setBlendFunc({BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_ALPHA});  // what was drawn is premultiplied
    sprite_->setContentSize(getContentSize());
    sprite_->setPosition(width / 2.0f, height / 2.0f);
    addChild(sprite_);
}

RenderTexture::~RenderTexture() {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &stencil_);
}

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, float scale) {
    return std::make_shared<RenderTexture>(width, height, scale);
}

void RenderTexture::begin(Renderer& renderer) { renderer.pushTarget(*this); }
void RenderTexture::end(Renderer& renderer) { renderer.popTarget(); }

void RenderTexture::clear(Renderer& renderer, Color4 color) {
    // Covers the whole picture, as a target just pushed has no scissors; the stencil is left
    // alone.
    renderer.pushTarget(*this);
    renderer.clear(color);
    renderer.popTarget();
}

void RenderTexture::render(Renderer& renderer, Node& node, std::optional<Color4> clearColor) {
    renderer.pushTarget(*this);
    // With no colour, earlier drawings stay and this one goes over them.
    if (clearColor) renderer.clear(*clearColor);
    node.visit(renderer, Affine{}, 1.0f);
    renderer.popTarget();
}

std::vector<std::uint8_t> RenderTexture::readPixels(Renderer& renderer) {
    // Outside a frame pushTarget marks the texture changed, even for a read.
    renderer.pushTarget(*this);
    auto pixels = renderer.readPixels(0, 0, pixelWidth_, pixelHeight_);
    renderer.popTarget();
    return pixels;
}

Color4 RenderTexture::pixelAt(Renderer& renderer, int x, int y) {
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return {0, 0, 0, 0};
    renderer.pushTarget(*this);
    // In a digest pass the renderer returns zeros of the same size, so p has its four bytes.
    const auto p = renderer.readPixels(x, y, 1, 1);
    renderer.popTarget();
    return {p[0], p[1], p[2], p[3]};
}

bool RenderTexture::saveToFile(Renderer& renderer, const std::string& pngPath) {
    return savePixels(pngPath, pixelWidth_, pixelHeight_, readPixels(renderer));
}

bool RenderTexture::savePixels(const std::string& pngPath, int width, int height, std::vector<std::uint8_t> rgba) {
    const host::Image image{width, height, std::move(rgba)};
    std::string error;
    if (!host::savePng(pngPath, image, &error)) {
        engineLog(EngineLogLevel::Error, "cannot save " + pngPath + ": " + error);
        return false;
    }
    return true;
}

}  // namespace nf::engine
