/*
 * Limits what a node's subtree draws by wrapping the ordinary Node::visit in renderer state: a
 * stencil mask when a stencil is set, otherwise a scissor box. The stencil is held apart from the
 * children, so entering, leaving and visiting it are done by hand here. Each begin or push must be
 * matched by its end or pop before visit returns.
 */
#include "engine/ClippingNode.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace nf::engine {

ClippingNode::ClippingNode() { setClassName("ClippingNode"); }

std::shared_ptr<ClippingNode> ClippingNode::create() { return std::make_shared<ClippingNode>(); }

std::shared_ptr<ClippingNode> ClippingNode::create(NodePtr stencil) {
    auto node = create();
    node->setStencil(std::move(stencil));
    return node;
}

void ClippingNode::setStencil(NodePtr stencil) {
    // The old stencil leaves before it is replaced, and the new one enters only if this node is
    // already running; otherwise onEnter does it later.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    stencil_ = std::move(stencil);
    if (stencil_ && isRunning()) stencil_->onEnter();
}

Rect ClippingNode::getClippingRegion() const { return region_ ? *region_ : Rect{{0, 0}, getContentSize()}; }

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    // Reverse of onEnter: the stencil leaves before the node itself.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentTransform, float parentAlpha) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, parentTransform, parentAlpha);
        return;
    }
    // Used for the mask and the region only; Node::visit below is given the parent's transform.
    const Affine t = parentTransform * getNodeToParentTransform();
    if (stencil_) {
        renderer.beginStencilMask(inverted_, alphaThreshold_);
        // Alpha 1 keeps the mask's shape independent of how faded this node is.
        stencil_->visit(renderer, t, 1.0f);
        renderer.beginStencilContent();
        Node::visit(renderer, parentTransform, parentAlpha);
        renderer.endStencil();
        return;
    }
    // Scissor: the region's box in world space (exact for unrotated nodes, the enclosing box otherwise).
    const Rect r = getClippingRegion();
    // All four corners are needed, as a rotation can make any of them an extreme. A 100 by 50
    // region turned 90 degrees counter-clockwise about the origin gives a box from (-50, 0) sized
    // 50 by 100.
    const Vec2 corners[4] = {t.apply({r.minX(), r.minY()}), t.apply({r.maxX(), r.minY()}),
                             t.apply({r.minX(), r.maxY()}), t.apply({r.maxX(), r.maxY()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners)
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    renderer.pushScissor({{x0, y0}, {x1 - x0, y1 - y0}});
    Node::visit(renderer, parentTransform, parentAlpha);
    renderer.popScissor();
}

}  // namespace nf::engine
