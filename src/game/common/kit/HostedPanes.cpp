/*
 * Switches which of several keyed pages is visible inside a host widget. show() builds, hides and
 * reveals pages, while the remaining calls pass the host's own life cycle on to them. Whenever
 * current_ is set between calls, it must name an entry of pages_, because lookups through it use
 * at().
 */
#include "game/common/kit/HostedPanes.h"

#include <stdexcept>

namespace nf::kit {

BaseLayer& HostedPanes::show(int key, const Factory& make) {
    if (!host_) throw std::logic_error("hosted panes without a host widget");
    if (current_ == key) {
        BaseLayer& shown = *pages_.at(key);
        shown.onShow();
        return shown;
    }
    if (current_) {
        LayerPtr left = pages_.at(*current_);
        // Listening pages skip this, and the matching registerEvents below, so their events are
        // neither dropped nor bound twice.
        if (hidden_ == Hidden::Silent) left->removeEvents();
        left->setVisible(false);
        if (!keep_) {
            left->dispose();
            left->removeFromParent();
            pages_.erase(*current_);
        }
    }
    LayerPtr& slot = pages_[key];
    const bool fresh = !slot;
    if (fresh) {
        slot = make();
        if (!slot) {
            // The lookup above has already made an empty slot, and the page left may be gone, so
            // both the slot and current_ are cleared.
            pages_.erase(key);
            current_.reset();
            throw std::logic_error("hosted panes: the factory made no page");
        }
        host_->addChild(slot);
    } else if (hidden_ == Hidden::Silent) {
        slot->registerEvents();
    }
    slot->setVisible(true);
    current_ = key;
    slot->onShow();
    return *slot;
}

BaseLayer* HostedPanes::current() const { return current_ ? pages_.at(*current_).get() : nullptr; }

BaseLayer* HostedPanes::page(int key) const {
    const auto it = pages_.find(key);
    return it == pages_.end() ? nullptr : it->second.get();
}

void HostedPanes::onShow() {
    if (BaseLayer* shown = current()) shown->onShow();
}

// Hidden silent pages are passed over here; show() binds them when they return.
void HostedPanes::registerEvents() {
    if (hidden_ == Hidden::Listening) {
        for (auto& [key, page] : pages_) page->registerEvents();
    } else if (BaseLayer* shown = current()) {
        shown->registerEvents();
    }
}

void HostedPanes::removeEvents() {
    if (hidden_ == Hidden::Listening) {
        for (auto& [key, page] : pages_) page->removeEvents();
    } else if (BaseLayer* shown = current()) {
        shown->removeEvents();
    }
}

void HostedPanes::dispose() {
    for (auto& [key, page] : pages_) {
        page->dispose();
        page->removeFromParent();
    }
    pages_.clear();
    current_.reset();
}

}  // namespace nf::kit
