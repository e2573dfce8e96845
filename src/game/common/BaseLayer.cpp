/*
 * Builds a screen over a widget tree, passes life-cycle calls down to its child screens and takes
 * it apart again. Loading by path ends in the init that takes a root, which sets the size, then
 * runs initUI and registerEvents. Child screens are held in childArr_, which the forwarding walks,
 * and also stand in the display tree through displayNode(). Handlers hang on scope_, so
 * removeEvents can silence them together.
 */
#include "game/common/BaseLayer.h"

#include <algorithm>

#include "framework/core/Log.h"

namespace nf {

BaseLayer::BaseLayer(std::string layoutPath, std::any data)
    : data_(std::move(data)), layoutPath_(std::move(layoutPath)) {
    setName("BaseLayer");
    setClassName("BaseLayer");
    // With no game or no LayerCounter the number stays 0.
    if (Game::exists()) {
        if (auto* counter = Game::current().find<LayerCounter>()) creationIndex_ = counter->next++;
    }
}

BaseLayer::~BaseLayer() = default;

BaseLayer& BaseLayer::init(std::string_view layoutPath) {
    layoutPath_ = std::string(layoutPath);  // a copy first: the view may point at layoutPath_ itself
    // initUI is not called on this path, so ui_ stays null and find() throws for whatever it is
    // asked.
    if (layoutPath_.empty()) {
        registerEvents();
        return *this;
    }
    auto* layouts = Game::exists() ? Game::current().find<ScreenLayouts>() : nullptr;
    WidgetPtr root = layouts && layouts->load ? layouts->load(layoutPath_) : nullptr;
    if (!root) throw MissingWidget("layout " + layoutPath_ + " could not be built");
    return init(root);
}

BaseLayer& BaseLayer::init(const WidgetPtr& root) {
    setSize(root->getSize());
    // The percentage moves from the root to the screen, and the root then fills the screen. With a
    // root of {0.5, 1}, leaving 0.5 on both would shrink the layout to a quarter of the parent's
    // width.
    if (root->getSizeType() == SizeType::Percent) {
        setSizeType(SizeType::Percent);
        setSizePercent(root->getSizePercent());
        root->setSizePercent({1, 1});
    }
    // initUI must come first: it sets ui_, through which registerEvents finds its widgets by path.
    initUI(root);
    registerEvents();
    return *this;
}

template <class F>
void BaseLayer::forward(F call) {
    // A child may leave the list while it handles the call (a toast on exit): walk what was there at the start.
    const std::vector<LayerPtr> snapshot = childArr_;
    // The copied pointers keep each child alive through its call; a child added meanwhile is not
    // called, one removed meanwhile still is.
    for (const auto& child : snapshot) call(*child);
}

void BaseLayer::enter(const std::any& sceneData) {
    forward([&](BaseLayer& c) { c.enter(sceneData); });
}
void BaseLayer::onSceneEnter() {
    forward([](BaseLayer& c) { c.onSceneEnter(); });
}
void BaseLayer::onSceneExit() {
    forward([](BaseLayer& c) { c.onSceneExit(); });
}
void BaseLayer::onShow() {
    forward([](BaseLayer& c) { c.onShow(); });
}
void BaseLayer::reShow() {
    forward([](BaseLayer& c) { c.reShow(); });
}
void BaseLayer::onHide() {
    forward([](BaseLayer& c) { c.onHide(); });
}
void BaseLayer::onClose() {
    forward([](BaseLayer& c) { c.onClose(); });
}

engine::NodePtr BaseLayer::displayNode() {
    if (auto panel = parentPanel_.lock()) return panel;
    return shared();
}

// A parent panel has to be set before this call, as displayNode() is asked here for the node to
// attach. The z order is the screen's own even when the panel goes in.
void BaseLayer::addLayer(const LayerPtr& layer) {
    addChild(layer->displayNode(), layer->getLocalZOrder());
    childArr_.push_back(layer);
}

void BaseLayer::removeLayer(BaseLayer& layer, bool cleanup) {
    const auto it =
        std::find_if(childArr_.begin(), childArr_.end(), [&](const LayerPtr& c) { return c.get() == &layer; });
    const LayerPtr keep = it == childArr_.end() ? nullptr : *it;  // alive to the end of this call
    if (cleanup) layer.dispose();
    const engine::NodePtr node = layer.displayNode();
    // A node that hangs elsewhere, or nowhere, is left alone; only the list entry goes.
    if (node->getParent() == this) {
        if (auto* widget = dynamic_cast<QKWidget*>(node.get()))
            widget->removeFromParentAndCleanup(cleanup);
        else
            node->removeFromParent();
    }
    // Searched afresh, because the calls above may have changed childArr_ and made the first
    // iterator invalid.
    const auto again = std::find(childArr_.begin(), childArr_.end(), keep);
    if (keep && again != childArr_.end()) childArr_.erase(again);
}

void BaseLayer::dispose() {
    removeEvents();
    removeUI();
    // The list is emptied before the children are disposed, so a child that calls back into this
    // screen cannot change the list being walked.
    const std::vector<LayerPtr> children = std::move(childArr_);
    childArr_.clear();
    for (const auto& child : children) child->dispose();
}

void BaseLayer::initUI(const WidgetPtr& ui) {
    ui_ = ui;
    if (ui_ && ui_->getParent() != this) addChild(ui_);
}

void BaseLayer::removeUI() { ui_.reset(); }

void BaseLayer::removeEvents() { scope_.clear(); }

void BaseLayer::onClick(QKWidget& widget, std::function<void()> handler, ClickSound sound) {
    widget.setTouchEnabled(true);
    // The listener stays on the widget and holds only a weak token of scope_; once that has
    // expired, a click does nothing, sound included.
    widget.addZQListener(QKWIDGET_CLICK, [alive = scope_.weak(), handler = std::move(handler), sound] {
        if (alive.expired()) return;
        if (sound) sound();
        handler();
    });
}

// An empty path means the layout root; a node that is no QKWidget counts as missing.
QKWidget* BaseLayer::findWidget(std::string_view path) const {
    if (!ui_) return nullptr;
    if (path.empty()) return ui_.get();
    return dynamic_cast<QKWidget*>(Director::getChildByPath(ui_.get(), path));
}

std::string BaseLayer::missingMessage(std::string_view path) const {
    return "layout " + (layoutPath_.empty() ? className() : layoutPath_) + ": no widget \"" + std::string(path) +
           "\" of the kind asked for";
}

}  // namespace nf
