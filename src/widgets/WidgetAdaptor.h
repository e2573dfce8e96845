#pragma once
// The adaptor: a switch read once at start-up for layouts made for an older widget layer, under which asking a widget
// to size itself to its content changes nothing (QKWidget::ignoreContentAdaptWithSize), and one handler for a widget's
// entering and leaving or for its frames, bound over the widget's own events.
#include <functional>
#include <string_view>

namespace nf {

class QKWidget;

namespace adaptor {

/// The switch of the current widget host (one per game); off without a host, and setting it then throws.
void setEnabled(bool on);
bool isEnabled();
/// handler(widget, "enter") and handler(widget, "exit"), bound as the widget's QKWIDGET_ENTER and QKWIDGET_EXIT.
void registerStateScriptHandle(QKWidget& widget, std::function<void(QKWidget&, std::string_view)> handler);
void unRegisterStateScriptHandle(QKWidget& widget);
/// handler(dt) every frame, bound as the widget's QKWIDGET_ENTERFRAME.
void registerUpdateScriptHandle(QKWidget& widget, std::function<void(float)> handler);
void unRegisterUpdateScriptHandle(QKWidget& widget);

}  // namespace adaptor
}  // namespace nf
