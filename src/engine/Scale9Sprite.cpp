/*
 * Draws one picture as up to nine quads, so that its caps keep their size while the middle
 * stretches to the content size. The insets come from setCapInsets or else from the picture,
 * through adoptFrameInsets, which then runs again at each change of frame. draw cuts the picture
 * into three columns and three rows in picture pixels, maps each cell to local units and through
 * the transform, and queues it; the cells share texture, blending and shader, so they can go out
 * in one batch.
 */
#include "engine/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"

namespace nf::engine {

Scale9Sprite::Scale9Sprite() { setClassName("Scale9Sprite"); }

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(std::string_view name) {
    auto sprite = std::make_shared<Scale9Sprite>();
    sprite->setSpriteFrame(name);
    return sprite;
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(std::string_view name, Insets capInsets) {
    auto sprite = create(name);
    sprite->setCapInsets(capInsets);
    return sprite;
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::createWithFrame(SpriteFramePtr frame) {
    auto sprite = std::make_shared<Scale9Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

// Empty insets hand the choice back to the picture, whose own slice or thirds are adopted at once.
void Scale9Sprite::setCapInsets(Insets insets) {
    insets_ = insets;
    insetsSet_ = !insets.empty();
    if (!insetsSet_) adoptFrameInsets();
}

Size Scale9Sprite::getOriginalSize() const { return frame_ ? frame_->designSize() : Size{}; }

void Scale9Sprite::onFrameChanged() {
    // A new picture keeps the size that was asked for; a first one brings its own.
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) Sprite::onFrameChanged();
    // Insets set by hand outlive a change of picture; adopted ones are measured in the old
    // picture's pixels and are taken anew.
    if (!insetsSet_) adoptFrameInsets();
}

void Scale9Sprite::adoptFrameInsets() {
    if (!frame_) {
        insets_ = {};
        return;
    }
    if (frame_->slice) {
        insets_ = *frame_->slice;
        return;
    }
    // A picture of 90 x 60 gets {30, 20, 30, 20}.
    const float w = frame_->originalSize.width / 3, h = frame_->originalSize.height / 3;
    insets_ = {w, h, w, h};
}

void Scale9Sprite::draw(Renderer& renderer, const Affine& transform, float alpha) {
    if (!frame_ || !scale9_) {
        Sprite::draw(renderer, transform, alpha);
        return;
    }
    Texture* texture = frame_->texture();
    if (!texture || texture->width() == 0 || texture->height() == 0) return;
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const float s = frame_->scale;
    const Size full = frame_->originalSize;
    const Rect stored = frame_->rect;
    const Vec2 off = frame_->offset;

    // Column and row edges in picture pixels (x right, y down from the top of the full picture).
    const float px[4] = {0, insets_.left, full.width - insets_.right, full.width};
    const float py[4] = {0, insets_.top, full.height - insets_.bottom, full.height};
    // The same edges on screen, in local units (x right, y up): caps keep their size unless the node is smaller
    // than both caps, in which case they shrink in proportion.
    const auto screenEdges = [](const float(&p)[4], float total, float scale, float(&out)[4]) {
        float a = p[1] / scale, b = (p[3] - p[2]) / scale;
        // Two caps of 30 units in a width of 40 give k = 2/3: each shrinks to 20 and the middle
        // has no width left. The second test keeps the division from zero.
        if (a + b > total && a + b > 0) {
            const float k = total / (a + b);
            a *= k, b *= k;
        }
        out[0] = 0, out[1] = a, out[2] = total - b, out[3] = total;
    };
    float sx[4], syDown[4];
    screenEdges(px, size.width, s, sx);
    screenEdges(py, size.height, s, syDown);

    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    const Color4 color = vertexColor(alpha);
    ShaderProgram* shader = shaderFor(renderer);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // This cell in picture pixels, cut to the stored (untrimmed) rectangle.
            const float cx0 = std::max(px[col], off.x), cx1 = std::min(px[col + 1], off.x + stored.size.width);
            const float cy0 = std::max(py[row], off.y), cy1 = std::min(py[row + 1], off.y + stored.size.height);
            // A cell that lies wholly in the trimmed margin, or between insets that meet, has no
            // pixels to show.
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            // Interpolates within the column, so a trimmed margin stretches with its cell: with
            // picture edges 30 to 60 shown at 30 to 130, pixel 45 lands at 80.
            const auto mapX = [&](float p) {
                const float span = px[col + 1] - px[col];
                return sx[col] + (span > 0 ? (p - px[col]) / span : 0) * (sx[col + 1] - sx[col]);
            };
            const auto mapYDown = [&](float p) {
                const float span = py[row + 1] - py[row];
                return syDown[row] + (span > 0 ? (p - py[row]) / span : 0) * (syDown[row + 1] - syDown[row]);
            };
            float x0 = mapX(cx0), x1 = mapX(cx1);
            // Rows were measured downwards, local y runs up: the cell's upper edge cy0 becomes y1,
            // the greater one.
            float y1 = size.height - mapYDown(cy0), y0 = size.height - mapYDown(cy1);
            // Mirrors positions within the whole node and leaves the texture coordinates alone, so
            // unequal caps change sides too.
            if (isFlippedX()) x0 = size.width - x0, x1 = size.width - x1;
            if (flipY_) y0 = size.height - y0, y1 = size.height - y1;
            // Picture pixels become atlas pixels by taking off the trim offset: with stored.minX()
            // 100, offset 10 and cx0 30, a texture 400 wide gives u0 = 120 / 400 = 0.3.
            const float u0 = (stored.minX() + cx0 - off.x) / tw, u1 = (stored.minX() + cx1 - off.x) / tw;
            float vTop = (stored.minY() + cy0 - off.y) / th, vBottom = (stored.minY() + cy1 - off.y) / th;
            if (texture->flippedY()) vTop = 1 - vTop, vBottom = 1 - vBottom;
            const Vec2 bl = transform.apply({x0, y0}), br = transform.apply({x1, y0});
            const Vec2 tl = transform.apply({x0, y1}), tr = transform.apply({x1, y1});
            const Vertex quad[4] = {{bl.x, bl.y, color, u0, vBottom},
                                    {br.x, br.y, color, u1, vBottom},
                                    {tl.x, tl.y, color, u0, vTop},
                                    {tr.x, tr.y, color, u1, vTop}};
            renderer.drawQuad(texture, quad, blend_, shader);
        }
    }
}

}  // namespace nf::engine
