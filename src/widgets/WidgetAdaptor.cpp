#include "widgets/WidgetAdaptor.h"

#include <utility>

#include "widgets/QKWidget.h"

namespace nf::adaptor {
namespace {
bool g_enabled = false;
}

void setEnabled(bool on) { g_enabled = on; }
bool isEnabled() { return g_enabled; }

void registerStateScriptHandle(QKWidget& widget, std::function<void(QKWidget&, std::string_view)> handler) {
    widget.addZQListener(QKWIDGET_ENTER, [handler](QKWidget& sender) {
        if (handler) handler(sender, "enter");
    });
    widget.addZQListener(QKWIDGET_EXIT, [handler](QKWidget& sender) {
        if (handler) handler(sender, "exit");
    });
}

void unRegisterStateScriptHandle(QKWidget& widget) {
    widget.removeZQListener(QKWIDGET_ENTER);
    widget.removeZQListener(QKWIDGET_EXIT);
}

void registerUpdateScriptHandle(QKWidget& widget, std::function<void(float)> handler) {
    widget.addZQListener(QKWIDGET_ENTERFRAME, [handler = std::move(handler)](QKWidget&, float dt) {
        if (handler) handler(dt);
    });
}

void unRegisterUpdateScriptHandle(QKWidget& widget) { widget.removeZQListener(QKWIDGET_ENTERFRAME); }

}  // namespace nf::adaptor
