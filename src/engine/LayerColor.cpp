/*
 * Draws the node's content rectangle as one blended quad with no texture, turning its corners into
 * the target space by the transform passed in.
 */
#include "engine/LayerColor.h"

#include <algorithm>
#include <cmath>

namespace nf::engine {

LayerColor::LayerColor() { setClassName("LayerColor"); }

std::shared_ptr<LayerColor> LayerColor::create(Color4 color, Size size) {
    auto layer = std::make_shared<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    layer->setContentSize(size);
    return layer;
}

void LayerColor::draw(Renderer& renderer, const Affine& transform, float alpha) {
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const Color3 c = displayedColor();
    // The alpha passed in already carries the node's opacity, so the colour's own is not applied
    // again. It is clamped so the cast cannot wrap; 0.5 gives 127.5, rounded to 128.
    const Color4 color{c.r, c.g, c.b, static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255))};
    const Vec2 bl = transform.apply({0, 0}), br = transform.apply({size.width, 0});
    const Vec2 tl = transform.apply({0, size.height}), tr = transform.apply({size.width, size.height});
    const Vertex quad[4] = {
        {bl.x, bl.y, color, 0, 0}, {br.x, br.y, color, 1, 0}, {tl.x, tl.y, color, 0, 1}, {tr.x, tr.y, color, 1, 1}};
    renderer.drawQuad(nullptr, quad, blend_);
}

}  // namespace nf::engine
