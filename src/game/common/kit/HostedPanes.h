#pragma once
// Pages shown one at a time inside a widget of a screen: an events centre's details, a hub's right-hand pane, a
// shop's tabs. Each page is a screen built on first use and kept under its key; switching hides the page shown and
// ends its events, and a page shown again binds them again (or, for pages that must follow the game while hidden,
// every kept page keeps its events until the host's are removed). The host screen forwards its own life cycle here:
//
//     panes_ = kit::HostedPanes(find<QKWidget>("panel_details"));
//     panes_.show(id, [id] { return makeLayer<ActivityPage>(id); });
//     void onShow() override { BaseLayer::onShow(); head_->onShow(); panes_.onShow(); }
#include <functional>
#include <map>
#include <optional>

#include "game/common/BaseLayer.h"

namespace nf::kit {

class HostedPanes {
public:
    using Factory = std::function<LayerPtr()>;

    /// Whether a hidden page keeps listening.
    enum class Hidden { Silent, Listening };

    HostedPanes() = default;
    /// keep false: a page left is disposed and built again next time. Listening: the host's registerEvents and
    /// removeEvents reach every kept page, and switching pages leaves their events as they are.
    explicit HostedPanes(QKWidget* host, bool keep = true, Hidden hidden = Hidden::Silent)
        : host_(host), keep_(keep || hidden == Hidden::Listening), hidden_(hidden) {}

    /// Shows the page of the key (built by make unless kept from before) and returns it; showing the page already
    /// shown only calls its onShow.
    BaseLayer& show(int key, const Factory& make);
    BaseLayer* current() const;
    std::optional<int> currentKey() const { return current_; }
    /// The page kept under the key, or null.
    BaseLayer* page(int key) const;

    void onShow();
    void registerEvents();
    void removeEvents();
    /// Disposes every page and forgets them.
    void dispose();

private:
    QKWidget* host_ = nullptr;
    bool keep_ = true;
    Hidden hidden_ = Hidden::Silent;
    std::map<int, LayerPtr> pages_;
    std::optional<int> current_;
};

}  // namespace nf::kit
