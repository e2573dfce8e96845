/*
 * Draws one picture as a single textured quad. The create functions and both setters lead to
 * setSpriteFrame(SpriteFramePtr), which stores the frame and lets onFrameChanged reset the content
 * size. At each draw the frame's trimmed rectangle is scaled to the content size of that moment,
 * so a size set after the picture stretches it, and one set before is overwritten.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"
#include "engine/ShaderCache.h"

namespace nf::engine {
namespace {
// getPictureName returns a reference, so the empty name needs a lifetime beyond the call.
const std::string kNoName;
}

Sprite::Sprite() {
    setClassName("Sprite");
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<Sprite> Sprite::create(std::string_view name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setSpriteFrame(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithFrame(SpriteFramePtr frame) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
    if (!texture) return std::make_shared<Sprite>();
    // Measured before the call below moves the texture away.
    const Rect all{{0, 0}, {static_cast<float>(texture->width()), static_cast<float>(texture->height())}};
    return createWithTexture(std::move(texture), all);
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture, const Rect& rect) {
    auto sprite = std::make_shared<Sprite>();
    if (!texture) return sprite;
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = texture->name();
    // The sprite gets a page of its own that holds the texture, so no atlas entry is needed.
    frame->page = std::make_shared<AtlasPage>(AtlasPage{texture->name(), texture});
    frame->rect = rect;
    frame->originalSize = rect.size;
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

bool Sprite::setSpriteFrame(std::string_view name) {
    Assets* assets = Assets::current();
    SpriteFramePtr frame = assets ? assets->frame(name) : nullptr;
    // A null frame is passed on too, which removes the old picture and its size.
    setSpriteFrame(frame);
    return frame != nullptr;
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    frame_ = std::move(frame);
    onFrameChanged();
}

void Sprite::onFrameChanged() { setContentSize(frame_ ? frame_->designSize() : Size{}); }

const std::string& Sprite::getPictureName() const { return frame_ ? frame_->name : kNoName; }

// Grey takes the place of any other shader name without remembering it: "HighLight", then grey on
// and off, ends with the default. Turning grey off leaves other shaders alone.
void Sprite::setGray(bool gray) {
    if (gray)
        shaderName_ = ShaderCache::kGray;
    else if (shaderName_ == ShaderCache::kGray)
        shaderName_.clear();
}

bool Sprite::isGray() const { return shaderName_ == ShaderCache::kGray; }

// Looked up at each draw because the cache may replace or drop programs; the sprite keeps just the
// name.
ShaderProgram* Sprite::shaderFor(Renderer& renderer) const {
    return shaderName_.empty() ? nullptr : renderer.shaders().find(shaderName_);
}

Color4 Sprite::vertexColor(float alpha) const {
    const Color3 c = displayedColor();
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v)); };
    // Pictures with premultiplied colour (render targets) blend from ONE: fading must darken the colour too.
    if (blend_.src == BlendFunc::ONE) return {byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a * 255)};
    return {c.r, c.g, c.b, byte(a * 255)};
}

void Sprite::draw(Renderer& renderer, const Affine& transform, float alpha) {
    if (!frame_) return;
    Texture* texture = frame_->texture();
    // Both sizes are divisors further down.
    if (!texture || texture->width() == 0 || texture->height() == 0) return;
    const Size full = frame_->designSize();
    const Size size = getContentSize();
    if (full.width <= 0 || full.height <= 0 || size.width <= 0 || size.height <= 0) return;
    // The stored rectangle inside the full picture, in local units (y up), stretched to the content size.
    const float kx = size.width / full.width, ky = size.height / full.height;
    // Example: a 100x80 picture at scale 2 is 50x40 units; with content size 100x40, kx is 2 and
    // ky 1. A 60x40 rectangle at offset (10, 20) then spans x 10 to 70 and y 10 to 30.
    const float s = frame_->scale;
    float x0 = frame_->offset.x / s * kx;
    float x1 = (frame_->offset.x + frame_->rect.size.width) / s * kx;
    float y1 = (frame_->originalSize.height - frame_->offset.y) / s * ky;
    float y0 = (frame_->originalSize.height - frame_->offset.y - frame_->rect.size.height) / s * ky;
    // Mirrors within the whole content box, so trimmed margins change sides too: 10 and 70 in a
    // width of 100 become 90 and 30.
    if (isFlippedX()) x0 = size.width - x0, x1 = size.width - x1;
    if (flipY_) y0 = size.height - y0, y1 = size.height - y1;

    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    const float u0 = frame_->rect.minX() / tw, u1 = frame_->rect.maxX() / tw;
    float vTop = frame_->rect.minY() / th, vBottom = frame_->rect.maxY() / th;
    if (texture->flippedY()) vTop = 1 - vTop, vBottom = 1 - vBottom;

    const Color4 color = vertexColor(alpha);
    const Vec2 bl = transform.apply({x0, y0}), br = transform.apply({x1, y0});
    const Vec2 tl = transform.apply({x0, y1}), tr = transform.apply({x1, y1});
    // y0 is the lower edge because local y points up, so it pairs with vBottom.
    const Vertex quad[4] = {{bl.x, bl.y, color, u0, vBottom},
                            {br.x, br.y, color, u1, vBottom},
                            {tl.x, tl.y, color, u0, vTop},
                            {tr.x, tr.y, color, u1, vTop}};
    renderer.drawQuad(texture, quad, blend_, shaderFor(renderer));
}

}  // namespace nf::engine
