/*
 * Carries the transform component's properties over to the widget it sits on. Getters pass through
 * read, which gives a fallback when gameObject() is null; setters pass through with, which then
 * does nothing. The functions here cache nothing, so a getter sees what the widget holds at that
 * moment, whoever wrote it last.
 */
#include "framework/ui/QKScriptTransform.h"

#include <algorithm>

#include "widgets/QKWidget.h"

namespace nf {

namespace {

// The widget is looked up afresh for each access, so no pointer to it outlives the call.
template <class F>
void with(const QKScriptTransform& t, F&& fn) {
    if (QKWidget* node = t.gameObject()) fn(*node);
}

// R is deduced from the fallback alone, so the fallback's type decides what the getter returns.
template <class R, class F>
R read(const QKScriptTransform& t, R fallback, F&& fn) {
    QKWidget* node = t.gameObject();
    return node ? fn(*node) : fallback;
}

}  // namespace

// The anchor is a fraction of the content size. A 100 x 40 node anchored at (0.5, 0.5) gives the
// local point (50, 20), which is then taken to world space.
Vec2 QKScriptTransform::worldPosition() const {
    return read(*this, Vec2{}, [](QKWidget& n) {
        const Size size = n.getContentSize();
        const Vec2 anchor = n.getAnchorPoint();
        return n.convertToWorldSpace({anchor.x * size.width, anchor.y * size.height});
    });
}

// A node's position is measured in its parent's space, so the world point is converted by the
// parent and not by the node itself.
void QKScriptTransform::setWorldPosition(Vec2 world) {
    with(*this, [&](QKWidget& n) {
        if (engine::Node* parent = n.getParent()) n.setPosition(parent->convertToNodeSpace(world));
    });
}

Vec2 QKScriptTransform::position() const {
    return read(*this, Vec2{}, [](QKWidget& n) { return n.getPosition(); });
}
void QKScriptTransform::setPosition(Vec2 p) {
    with(*this, [&](QKWidget& n) { n.setPosition(p); });
}
// The scale getters fall back to 1, the neutral factor, where the angles and the z-order fall back
// to 0.
float QKScriptTransform::scale() const {
    return read(*this, 1.0f, [](QKWidget& n) { return n.getScale(); });
}
void QKScriptTransform::setScale(float s) {
    with(*this, [&](QKWidget& n) { n.setScale(s); });
}
float QKScriptTransform::scaleX() const {
    return read(*this, 1.0f, [](QKWidget& n) { return n.getScaleX(); });
}
void QKScriptTransform::setScaleX(float s) {
    with(*this, [&](QKWidget& n) { n.setScaleX(s); });
}
float QKScriptTransform::scaleY() const {
    return read(*this, 1.0f, [](QKWidget& n) { return n.getScaleY(); });
}
void QKScriptTransform::setScaleY(float s) {
    with(*this, [&](QKWidget& n) { n.setScaleY(s); });
}
float QKScriptTransform::skewX() const {
    return read(*this, 0.0f, [](QKWidget& n) { return n.getSkewX(); });
}
void QKScriptTransform::setSkewX(float d) {
    with(*this, [&](QKWidget& n) { n.setSkewX(d); });
}
float QKScriptTransform::skewY() const {
    return read(*this, 0.0f, [](QKWidget& n) { return n.getSkewY(); });
}
void QKScriptTransform::setSkewY(float d) {
    with(*this, [&](QKWidget& n) { n.setSkewY(d); });
}
int QKScriptTransform::tag() const {
    return read(*this, -1, [](QKWidget& n) { return n.getTag(); });
}
void QKScriptTransform::setTag(int tag) {
    with(*this, [&](QKWidget& n) { n.setTag(tag); });
}
Vec2 QKScriptTransform::anchorPoint() const {
    return read(*this, Vec2{}, [](QKWidget& n) { return n.getAnchorPoint(); });
}
void QKScriptTransform::setAnchorPoint(Vec2 a) {
    with(*this, [&](QKWidget& n) { n.setAnchorPoint(a); });
}
float QKScriptTransform::rotation() const {
    return read(*this, 0.0f, [](QKWidget& n) { return n.getRotation(); });
}
void QKScriptTransform::setRotation(float d) {
    with(*this, [&](QKWidget& n) { n.setRotation(d); });
}
float QKScriptTransform::rotationX() const {
    return read(*this, 0.0f, [](QKWidget& n) { return n.getRotationX(); });
}
void QKScriptTransform::setRotationX(float d) {
    with(*this, [&](QKWidget& n) { n.setRotationX(d); });
}
float QKScriptTransform::rotationY() const {
    return read(*this, 0.0f, [](QKWidget& n) { return n.getRotationY(); });
}
void QKScriptTransform::setRotationY(float d) {
    with(*this, [&](QKWidget& n) { n.setRotationY(d); });
}
Size QKScriptTransform::size() const {
    return read(*this, Size{}, [](QKWidget& n) { return n.getSize(); });
}
void QKScriptTransform::setSize(Size s) {
    with(*this, [&](QKWidget& n) { n.setSize(s); });
}
// Without a widget this reads as fully opaque, so alpha() gives 1.
int QKScriptTransform::opacity() const {
    return read(*this, 255, [](QKWidget& n) { return int{n.getOpacity()}; });
}
void QKScriptTransform::setOpacity(int o) {
    // Clamped before the narrowing cast, which would otherwise wrap: 300 would become 44 and -1
    // would become 255.
    with(*this, [&](QKWidget& n) { n.setOpacity(static_cast<std::uint8_t>(std::clamp(o, 0, 255))); });
}
int QKScriptTransform::zOrder() const {
    return read(*this, 0, [](QKWidget& n) { return n.getLocalZOrder(); });
}
void QKScriptTransform::setZOrder(int z) {
    with(*this, [&](QKWidget& n) { n.setLocalZOrder(z); });
}
engine::Node* QKScriptTransform::parent() const {
    // The typed null makes R a node pointer; a bare nullptr would deduce std::nullptr_t, to which
    // the widget's parent could not convert.
    return read(*this, static_cast<engine::Node*>(nullptr), [](QKWidget& n) { return n.getParent(); });
}

// The local position is not converted here, so under a parent placed elsewhere the node shows up
// at another world position. To keep its place, read worldPosition() before the move and write it
// back after.
void QKScriptTransform::setParent(engine::Node* parent) {
    if (!parent) return;
    with(*this, [&](QKWidget& n) {
        // Held across the move, and detached without clean-up, so its actions and updates go on.
        const auto held = n.shared();
        n.removeFromParent();
        parent->addChild(held);
    });
}

}  // namespace nf
