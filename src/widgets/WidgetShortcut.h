#pragma once
// Short chainable operations on any widget: placing it, showing and hiding it, and running engine actions on it at
// once (times in seconds). `shortcut(*button).addTo(*panel).pos(10, 20).fadeIn(0.2f)`. A skew or a time-out ends a
// chain: the skews return nothing, the time-out returns the running action.
#include <functional>
#include <optional>
#include <string_view>

#include "widgets/WidgetTypes.h"

namespace nf::engine {
class Action;
class Node;
}  // namespace nf::engine

namespace nf {

class QKWidget;

class WidgetShortcut {
public:
    explicit WidgetShortcut(QKWidget& widget) : widget_(widget) {}
    QKWidget& widget() const { return widget_; }

    /// The device frame (the window in design units) that center() uses; 1136 by 640 until it is told.
    static void setDeviceFrame(Size frame);
    static Size deviceFrame();

    // --- placing --------------------------------------------------------------------------------------------
    /// "left", "right" or "center": anchor point (0, 0.5), (1, 0.5) or (0.5, 0.5); any other word changes nothing.
    /// True: every widget can be anchored.
    bool setAlign(std::string_view word);
    /// A point of the widget's own space in its parent's; the point itself without a parent.
    Vec2 convertToParentSpace(Vec2 point) const;
    /// Removes the widget from its parent; nothing without one.
    void removeSelf(bool cleanup = true);
    WidgetShortcut& addTo(engine::Node& parent, int z = 0, int tag = 0);
    WidgetShortcut& show();
    WidgetShortcut& hide();
    /// At the centre of the device frame.
    WidgetShortcut& center();
    WidgetShortcut& pos(float x, float y) { return pos(Vec2{x, y}); }
    WidgetShortcut& pos(Vec2 p);
    WidgetShortcut& anchorPoint(float x, float y) { return anchorPoint(Vec2{x, y}); }
    WidgetShortcut& anchorPoint(Vec2 p);
    WidgetShortcut& size(float width, float height) { return size(Size{width, height}); }
    WidgetShortcut& size(Size s);

    // --- actions --------------------------------------------------------------------------------------------
    /// Calls fn with the widget once after the delay; the running action, which the caller may stop.
    engine::Action* timeOut(std::function<void(QKWidget&)> fn, float delay = 0);
    WidgetShortcut& fadeIn(float t);
    WidgetShortcut& fadeOut(float t);
    /// Opacity 0..255.
    WidgetShortcut& fadeTo(float t, float opacity);
    /// A missing coordinate is the current one.
    WidgetShortcut& moveTo(float t, std::optional<float> x, std::optional<float> y = std::nullopt);
    WidgetShortcut& moveBy(float t, float dx = 0, float dy = 0);
    WidgetShortcut& rotateTo(float t, float degrees);
    WidgetShortcut& rotateBy(float t, float degrees);
    /// The node's separate X and Y angles: to (degrees, 0), resp. (0, degrees), or by as much.
    WidgetShortcut& rotateXTo(float t, float degrees);
    WidgetShortcut& rotateYTo(float t, float degrees);
    WidgetShortcut& rotateXBy(float t, float degrees);
    WidgetShortcut& rotateYBy(float t, float degrees);
    WidgetShortcut& scaleTo(float t, float scale);
    WidgetShortcut& scaleBy(float t, float scale);
    /// A missing value is the current skew.
    void skewTo(float t, std::optional<float> x, std::optional<float> y = std::nullopt);
    void skewBy(float t, float dx = 0, float dy = 0);
    WidgetShortcut& tintTo(float t, int r = 0, int g = 0, int b = 0);
    WidgetShortcut& tintBy(float t, int dr = 0, int dg = 0, int db = 0);

private:
    QKWidget& widget_;
};

inline WidgetShortcut shortcut(QKWidget& widget) { return WidgetShortcut(widget); }

}  // namespace nf
