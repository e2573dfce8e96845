#include "widgets/QKDrawNode.h"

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
void QKDrawNode::addRect(Vec2 corner, Vec2 opposite, Color4 fill, Color4 border, float borderWidth) {
    const Vec2 points[] = {corner, {corner.x, opposite.y}, opposite, {opposite.x, corner.y}};
    node_->drawPolygon(points, toF(fill), borderWidth, toF(border));
}
void QKDrawNode::clear() { node_->clear(); }

}  // namespace nf
