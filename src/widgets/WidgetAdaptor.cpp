/*
 * Passes the adaptor switch on to the current widget host, and wraps script handlers as listeners
 * in the widget's own event slots, so binding here replaces a listener already bound to the same
 * event.
 */
#include "widgets/WidgetAdaptor.h"

#include <utility>

#include <stdexcept>

#include "widgets/QKWidget.h"
#include "widgets/WidgetHost.h"

namespace nf::adaptor {

// The switch belongs to the game's widget host, so a restart, which builds a new host, starts with it off.
void setEnabled(bool on) {
    WidgetHost* host = WidgetHost::current();
    if (!host) throw std::logic_error("the adaptor switch needs the game's widget host");
    host->setAdaptorEnabled(on);
}

bool isEnabled() {
    const WidgetHost* host = WidgetHost::current();
    return host && host->adaptorEnabled();
}

void registerStateScriptHandle(QKWidget& widget, std::function<void(QKWidget&, std::string_view)> handler) {
    // Both listeners keep their own copy of the handler, so state held by value inside it is not
    // shared between entering and leaving.
    widget.addZQListener(QKWIDGET_ENTER, [handler](QKWidget& sender) {
        if (handler) handler(sender, "enter");
    });
    widget.addZQListener(QKWIDGET_EXIT, [handler](QKWidget& sender) {
        if (handler) handler(sender, "exit");
    });
}

void unRegisterStateScriptHandle(QKWidget& widget) {
    // Empties both slots whoever filled them, including listeners added directly with
    // addZQListener.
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
