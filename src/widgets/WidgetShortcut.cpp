/*
 * Turns each chained call into an immediate change on the wrapped widget or into an engine action
 * started on it there and then. Nothing is queued between calls, so actions started in one chain
 * run side by side: a fadeIn followed by a moveBy fades and moves together. The shortcut holds
 * just a reference, so the widget must outlive it. The device frame is the one piece of state that
 * all shortcuts share.
 */
#include "widgets/WidgetShortcut.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "widgets/QKWidget.h"

namespace nf {
namespace {
// Read by center() at the moment of the call; a later setDeviceFrame does not move widgets already
// centred.
Size g_frame{1136, 640};

// Clamps before narrowing: 300 becomes 255 and -5 becomes 0, where a bare cast would wrap 300
// round to 44.
std::uint8_t channel(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }
}  // namespace

void WidgetShortcut::setDeviceFrame(Size frame) { g_frame = frame; }
Size WidgetShortcut::deviceFrame() { return g_frame; }

bool WidgetShortcut::setAlign(std::string_view word) {
    if (word == "left")
        widget_.setAnchorPoint({0, 0.5f});
    else if (word == "right")
        widget_.setAnchorPoint({1, 0.5f});
    else if (word == "center")
        widget_.setAnchorPoint({0.5f, 0.5f});
    return true;
}

Vec2 WidgetShortcut::convertToParentSpace(Vec2 point) const {
    return widget_.getParent() ? widget_.getNodeToParentTransform().apply(point) : point;
}

void WidgetShortcut::removeSelf(bool cleanup) {
    if (widget_.getParent()) widget_.removeFromParentAndCleanup(cleanup);
}

WidgetShortcut& WidgetShortcut::addTo(engine::Node& parent, int z, int tag) {
    parent.addChild(widget_.shared(), z, tag);
    return *this;
}

WidgetShortcut& WidgetShortcut::show() {
    widget_.setVisible(true);
    return *this;
}

WidgetShortcut& WidgetShortcut::hide() {
    widget_.setVisible(false);
    return *this;
}

WidgetShortcut& WidgetShortcut::center() {
    // With the starting frame this is (568, 320). The point is set as the widget's position
    // without conversion, so a parent with an offset of its own shifts the result on screen.
    widget_.setPosition(g_frame.width / 2, g_frame.height / 2);
    return *this;
}

WidgetShortcut& WidgetShortcut::pos(Vec2 p) {
    widget_.setPosition(p);
    return *this;
}

WidgetShortcut& WidgetShortcut::anchorPoint(Vec2 p) {
    widget_.setAnchorPoint(p);
    return *this;
}

WidgetShortcut& WidgetShortcut::size(Size s) {
    widget_.setSize(s);
    return *this;
}

// Runs a delay and then a call as one sequence, so stopping the returned action before the delay
// is over also drops the call. An empty fn still waits, then does nothing.
engine::Action* WidgetShortcut::timeOut(std::function<void(QKWidget&)> fn, float delay) {
    auto call = std::make_shared<engine::CallFunc>([fn = std::move(fn)](engine::Node& node) {
        // The cast relies on the action running on widget_, which is a QKWidget; the same callback
        // run on a plain node would be undefined behaviour.
        if (fn) fn(static_cast<QKWidget&>(node));
    });
    return widget_.runAction(engine::Sequence::create(
        engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(delay)), engine::FiniteActionPtr(std::move(call))));
}

WidgetShortcut& WidgetShortcut::fadeIn(float t) {
    widget_.runAction(std::make_shared<engine::FadeIn>(t));
    return *this;
}

WidgetShortcut& WidgetShortcut::fadeOut(float t) {
    widget_.runAction(std::make_shared<engine::FadeOut>(t));
    return *this;
}

WidgetShortcut& WidgetShortcut::fadeTo(float t, float opacity) {
    widget_.runAction(
        std::make_shared<engine::FadeTo>(t, static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 255.0f))));
    return *this;
}

WidgetShortcut& WidgetShortcut::moveTo(float t, std::optional<float> x, std::optional<float> y) {
    // A missing coordinate is read now, not while the action runs: from (10, 20), an x of 50 alone
    // aims at (50, 20), even if another action changes y meanwhile.
    const Vec2 to{x.value_or(widget_.getPositionX()), y.value_or(widget_.getPositionY())};
    widget_.runAction(std::make_shared<engine::MoveTo>(t, to));
    return *this;
}

WidgetShortcut& WidgetShortcut::moveBy(float t, float dx, float dy) {
    widget_.runAction(std::make_shared<engine::MoveBy>(t, Vec2{dx, dy}));
    return *this;
}

WidgetShortcut& WidgetShortcut::rotateTo(float t, float degrees) {
    widget_.runAction(std::make_shared<engine::RotateTo>(t, degrees));
    return *this;
}

WidgetShortcut& WidgetShortcut::rotateBy(float t, float degrees) {
    widget_.runAction(std::make_shared<engine::RotateBy>(t, degrees));
    return *this;
}

WidgetShortcut& WidgetShortcut::rotateXTo(float t, float degrees) {
    // The 0 is a target, not "leave alone": a widget with a Y angle of 15 has it brought to 0
    // while X turns.
    widget_.runAction(std::make_shared<engine::RotateTo>(t, degrees, 0));
    return *this;
}

WidgetShortcut& WidgetShortcut::rotateYTo(float t, float degrees) {
    widget_.runAction(std::make_shared<engine::RotateTo>(t, 0, degrees));
    return *this;
}

WidgetShortcut& WidgetShortcut::rotateXBy(float t, float degrees) {
    // Here the 0 is an amount to add, so the Y angle stays as it was.
    widget_.runAction(std::make_shared<engine::RotateBy>(t, degrees, 0));
    return *this;
}

WidgetShortcut& WidgetShortcut::rotateYBy(float t, float degrees) {
    widget_.runAction(std::make_shared<engine::RotateBy>(t, 0, degrees));
    return *this;
}

WidgetShortcut& WidgetShortcut::scaleTo(float t, float scale) {
    // Both axes get the same target, so a widget scaled 2 by 1 loses its uneven shape.
    widget_.runAction(std::make_shared<engine::ScaleTo>(t, scale, scale));
    return *this;
}

WidgetShortcut& WidgetShortcut::scaleBy(float t, float scale) {
    widget_.runAction(std::make_shared<engine::ScaleBy>(t, scale));
    return *this;
}

void WidgetShortcut::skewTo(float t, std::optional<float> x, std::optional<float> y) {
    widget_.runAction(
        std::make_shared<engine::SkewTo>(t, x.value_or(widget_.getSkewX()), y.value_or(widget_.getSkewY())));
}

void WidgetShortcut::skewBy(float t, float dx, float dy) {
    widget_.runAction(std::make_shared<engine::SkewBy>(t, dx, dy));
}

WidgetShortcut& WidgetShortcut::tintTo(float t, int r, int g, int b) {
    widget_.runAction(std::make_shared<engine::TintTo>(t, Color3{channel(r), channel(g), channel(b)}));
    return *this;
}

WidgetShortcut& WidgetShortcut::tintBy(float t, int dr, int dg, int db) {
    // The changes go on unclamped because they may be negative; channel() would turn -40 into 0.
    widget_.runAction(std::make_shared<engine::TintBy>(t, dr, dg, db));
    return *this;
}

}  // namespace nf
