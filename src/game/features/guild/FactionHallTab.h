#pragma once
// What the guild hall asks of each of its tab panels: redraw from the guild model, bind and unbind its handlers
// (binding again while bound does nothing), end, and show or hide. A panel lives in the hall's tree and binds
// through the hall, whose scope ends the handlers.
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/core/Director.h"
#include "widgets/QKWidget.h"

namespace nf {
class BaseLayer;
}

namespace nf::guild {

/// A widget below a node (a panel, a row) by its dotted path; throws, naming the node, when it is missing.
inline QKWidget& partOf(const QKWidget& node, std::string_view path) {
    auto* found = dynamic_cast<QKWidget*>(Director::getChildByPath(&node, path));
    if (!found) throw std::runtime_error("guild widget " + node.getName() + ": no " + std::string(path));
    return *found;
}

class FactionHallTab {
public:
    FactionHallTab(BaseLayer& hall, QKWidget& root) : hall_(hall), root_(root) {}
    virtual ~FactionHallTab() = default;

    virtual void refreshWindow() = 0;
    void registerEvents() {
        if (registerEventCallFlag) return;
        registerEventCallFlag = true;
        bind();
    }
    void removeEvents() {
        registerEventCallFlag = false;
        unbind();
    }
    virtual void dispose() {}
    void setVisible(bool visible) { root_.setVisible(visible); }
    bool isVisible() const { return root_.isVisible(); }
    QKWidget& root() const { return root_; }

protected:
    /// Binds the panel's buttons and events once.
    virtual void bind() = 0;
    virtual void unbind() {}
    /// A widget of the panel by its dotted path; throws, naming the panel, when it is missing.
    QKWidget& at(std::string_view path) const { return partOf(root_, path); }

    BaseLayer& hall_;
    QKWidget& root_;
    bool registerEventCallFlag = false;
};

}  // namespace nf::guild
