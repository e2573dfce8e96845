#include "widgets/BoxClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "widgets/QKWidget.h"

namespace nf {

void visitClippedToBox(QKWidget& widget, engine::Renderer& renderer, const engine::Affine& parentTransform,
                       float parentAlpha) {
    // The scissor is a world rectangle: the box's corners through the same transform the drawing uses.
    const engine::Affine t = parentTransform * widget.getNodeToParentTransform();
    const Size s = widget.getContentSize();
    const Vec2 a = t.apply({0, 0}), b = t.apply({s.width, s.height});
    renderer.pushScissor({{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}});
    widget.QKWidget::visit(renderer, parentTransform, parentAlpha);
    renderer.popScissor();
}

}  // namespace nf
