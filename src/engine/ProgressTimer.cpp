/*
 * Draws part of a sprite's picture, as a bar or as a sweep around a midpoint. Both shapes are
 * worked out in fractions of the picture, (0, 0) at the bottom left, and a Mapper turns these into
 * vertices with matching texture coordinates. The sprite itself is not drawn: its frame, colour,
 * opacity and blend function are read at each draw, its size only in setSprite.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace nf::engine {
namespace {

// Where a fraction (fx, fy) of the picture lands, and which texture coordinates it takes.
struct Mapper {
    float x0, x1, y0, y1;  // local rectangle of the stored picture
    float u0, u1, vBottom, vTop;
    Vertex at(const Affine& t, float fx, float fy, Color4 color) const {
        const Vec2 p = t.apply({x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy});
        return {p.x, p.y, color, u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy};
    }
};

}  // namespace

ProgressTimer::ProgressTimer() {
    setClassName("ProgressTimer");
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<ProgressTimer> ProgressTimer::create(SpritePtr sprite) {
    auto timer = std::make_shared<ProgressTimer>();
    timer->setSprite(std::move(sprite));
    return timer;
}

void ProgressTimer::setSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
    setContentSize(sprite_ ? sprite_->getContentSize() : Size{});
}

Color4 ProgressTimer::tint(float alpha) const {
    // The picture's own colour and opacity under the timer's.
    const Color3 own = sprite_->getColor(), node = displayedColor();
    const auto mul = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
    const float a = std::clamp(alpha, 0.0f, 1.0f) * sprite_->getOpacity();
    return {mul(own.r, node.r), mul(own.g, node.g), mul(own.b, node.b), static_cast<std::uint8_t>(std::lround(a))};
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::draw(Renderer& renderer, const Affine& transform, float alpha) {
    // The helpers use sprite_ unchecked, so this test must come first.
    if (!sprite_ || percentage_ <= 0) return;
    if (type_ == Type::Bar)
        drawBar(renderer, transform, alpha);
    else
        drawRadial(renderer, transform, alpha);
}

static std::optional<Mapper> mapperFor(const Sprite& sprite, Size size, Texture*& texture) {
    const auto& frame = sprite.getSpriteFrame();
    if (!frame) return std::nullopt;
    texture = frame->texture();
    if (!texture || size.width <= 0 || size.height <= 0) return std::nullopt;
    const Size full = frame->designSize();
    // Dividing by the frame's scale gives design units; kx and ky stretch those to the timer's
    // size. With scale 2, offset 10 and kx 2, x0 is 10.
    const float kx = size.width / full.width, ky = size.height / full.height, s = frame->scale;
    Mapper m{};
    m.x0 = frame->offset.x / s * kx;
    m.x1 = (frame->offset.x + frame->rect.size.width) / s * kx;
    // The offset counts down from the top, local y up: height 100, offset 10 and rect height 60
    // give 30..90 unscaled.
    m.y1 = (frame->originalSize.height - frame->offset.y) / s * ky;
    m.y0 = (frame->originalSize.height - frame->offset.y - frame->rect.size.height) / s * ky;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    m.u0 = frame->rect.minX() / tw, m.u1 = frame->rect.maxX() / tw;
    m.vTop = frame->rect.minY() / th, m.vBottom = frame->rect.maxY() / th;
    if (texture->flippedY()) m.vTop = 1 - m.vTop, m.vBottom = 1 - m.vBottom;
    return m;
}

void ProgressTimer::drawBar(Renderer& renderer, const Affine& transform, float alpha) {
    Texture* texture = nullptr;
    const auto m = mapperFor(*sprite_, getContentSize(), texture);
    if (!m) return;
    const float p = percentage_ / 100.0f;
    // On each axis the shown extent grows with the change rate; an axis with rate 0 is always whole.
    const auto span = [&](float mid, float rate, float& lo, float& hi) {
        const float extent = std::clamp(rate, 0.0f, 1.0f) * p + (1 - std::clamp(rate, 0.0f, 1.0f));
        // Both ends close in on mid in proportion: an extent of 0.2 gives 0.4..0.6 around 0.5, but
        // 0..0.2 from 0.
        lo = mid - mid * extent;
        hi = mid + (1 - mid) * extent;
    };
    float fx0, fx1, fy0, fy1;
    span(std::clamp(midpoint_.x, 0.0f, 1.0f), changeRate_.x, fx0, fx1);
    span(std::clamp(midpoint_.y, 0.0f, 1.0f), changeRate_.y, fy0, fy1);
    const Color4 c = tint(alpha);
    // drawQuad makes triangles 0 1 2 and 2 1 3, so this order of corners must stay.
    const Vertex quad[4] = {m->at(transform, fx0, fy0, c), m->at(transform, fx1, fy0, c), m->at(transform, fx0, fy1, c),
                            m->at(transform, fx1, fy1, c)};
    renderer.drawQuad(texture, quad, sprite_->getBlendFunc());
}

void ProgressTimer::drawRadial(Renderer& renderer, const Affine& transform, float alpha) {
    Texture* texture = nullptr;
    const auto m = mapperFor(*sprite_, getContentSize(), texture);
    if (!m) return;
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    const Vec2 mid{std::clamp(midpoint_.x, 0.0f, 1.0f), std::clamp(midpoint_.y, 0.0f, 1.0f)};
    // Angles are taken in the unit square, so from the centre 12.5 percent points at a corner even
    // of an oblong picture.
    const float sweep = percentage_ / 100.0f * kTwoPi;
    const float dir = reverse_ ? -1.0f : 1.0f;
    // Angle of a point seen from the midpoint, clockwise from twelve o'clock (counter-clockwise when reversed).
    const auto angleOf = [&](Vec2 p) {
        // With x first, atan2 counts from straight up; its negative half is moved up to give 0..2
        // pi.
        float a = std::atan2(dir * (p.x - mid.x), p.y - mid.y);
        if (a < 0) a += kTwoPi;
        return a;
    };
    // Where a ray from the midpoint at an angle leaves the unit square.
    const auto exitAt = [&](float a) {
        const float dx = dir * std::sin(a), dy = std::cos(a);
        // The nearest side ahead wins; the thresholds skip sides the ray runs along. From the
        // centre at a quarter turn, t is 0.5 and the exit (1, 0.5).
        float t = 1e9f;
        if (dx > 1e-6f) t = std::min(t, (1 - mid.x) / dx);
        if (dx < -1e-6f) t = std::min(t, -mid.x / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - mid.y) / dy);
        if (dy < -1e-6f) t = std::min(t, -mid.y / dy);
        return Vec2{mid.x + dx * t, mid.y + dy * t};
    };
    std::vector<std::pair<float, Vec2>> rim{{0.0f, exitAt(0)}};
    for (const Vec2 corner : {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}}) {
        const float a = angleOf(corner);
        // Without these corners the fan would cut across them. Those at angle 0 or at the sweep
        // itself are already covered by exitAt.
        if (a > 0 && a < sweep) rim.push_back({a, corner});
    }
    // A reversed sweep meets the corners in the opposite order to the list.
    std::sort(rim.begin(), rim.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    // Added last, as its angle exceeds those kept; at 100 percent the ray stops just short of a
    // full turn.
    rim.push_back({sweep, exitAt(std::min(sweep, kTwoPi - 1e-5f))});

    const Color4 c = tint(alpha);
    std::vector<Vertex> vertices{m->at(transform, mid.x, mid.y, c)};
    for (const auto& [a, p] : rim) vertices.push_back(m->at(transform, p.x, p.y, c));
    std::vector<std::uint16_t> indices;
    // Vertex 0 is the midpoint. At 25 percent from the centre the rim is (0.5, 1), (1, 1), (1,
    // 0.5), giving triangles 0 1 2 and 0 2 3.
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
        indices.insert(indices.end(), {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
    renderer.drawTriangles(texture, vertices, indices, sprite_->getBlendFunc());
}

}  // namespace nf::engine
