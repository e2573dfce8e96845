/*
 * Forwards shapes to a single engine drawing node, converting byte colours to floats. Rectangles
 * from addRect are also recorded with their own colours, so a redraw can bring them back.
 * Polygons, dots, segments and drawRect shapes go straight to the node and are not recorded.
 */
#include "widgets/QKDrawNode.h"

#include <algorithm>

#include "engine/DrawNode.h"
#include "widgets/Look.h"

namespace nf {

// --- drawing node ------------------------------------------------------------------------------------------

QKDrawNode::QKDrawNode() {
    setClassName("QKDrawNode");
    setAnchorPoint({0, 0});
    node_ = engine::DrawNode::create();
    addRenderer(node_, look::kBackZ);
}

namespace {
engine::Color4F toF(Color4 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
}  // namespace

void QKDrawNode::drawPolygon(const std::vector<Vec2>& points) {
    if (points.size() < 3) return;
    node_->drawPolygon(points, toF(fill_), borderWidth_, toF(border_));
}
void QKDrawNode::drawDot(Vec2 center, float radius) { node_->drawDot(center, radius, toF(fill_)); }
void QKDrawNode::drawSegment(Vec2 from, Vec2 to, float radius) { node_->drawSegment(from, to, radius, toF(fill_)); }
void QKDrawNode::drawRect(Vec2 origin, Vec2 destination) { node_->drawSolidRect(origin, destination, toF(fill_)); }
void QKDrawNode::drawOne(const DrawnRect& r) {
    // The corners must follow the outline: (0, 0) and (4, 2) give (0, 0), (0, 2), (4, 2), (4, 0).
    // Listing both diagonal corners in a row would make the edges cross.
    const Vec2 points[] = {r.corner, {r.corner.x, r.opposite.y}, r.opposite, {r.opposite.x, r.corner.y}};
    node_->drawPolygon(points, toF(r.fill), r.borderWidth, toF(r.border));
}
void QKDrawNode::addRect(Vec2 corner, Vec2 opposite, Color4 fill, Color4 border, float borderWidth) {
    rects_.push_back({corner, opposite, fill, border, borderWidth});
    drawOne(rects_.back());
}
void QKDrawNode::removeRect(Vec2 origin, float width, float height) {
    const Vec2 opposite = origin + Vec2{width, height};
    // Coordinates are compared exactly, so pass the same origin and size as when adding. With
    // duplicates only the first recorded one goes, and no match changes nothing.
    const auto it = std::find_if(rects_.begin(), rects_.end(),
                                 [&](const DrawnRect& r) { return r.corner == origin && r.opposite == opposite; });
    if (it != rects_.end()) rects_.erase(it);
}
void QKDrawNode::reDrawAfterRemovePoint() {
    // The node is emptied first; otherwise removed rectangles would stay visible and translucent
    // ones would be drawn twice.
    node_->clear();
    for (const auto& r : rects_) drawOne(r);
}
void QKDrawNode::clear() {
    node_->clear();
    rects_.clear();
}

}  // namespace nf
