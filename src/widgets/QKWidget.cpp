/*
 * Common base of the widgets: it derives size and position from the parent, keeps the child tree,
 * turns touches into press state and clicks, and calls listeners and hooks. A size change runs
 * from setContentSize through onSizeChanged into the children's updateSizeAndPosition, which may
 * resize them and so carry the change further down. Touches pass through hitTest and setPressed
 * before their events fire. Handlers may remove the widget or alter its hooks, so the event paths
 * hold a shared reference to it and walk copies of the hook list. Per-frame work is scheduled only
 * while update(), a frame listener or a hook asks for it.
 */
#include "widgets/QKWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/DrawNode.h"
#include "widgets/WidgetAdaptor.h"
#include "widgets/WidgetHost.h"

namespace nf {
namespace {
constexpr float kClickScale = 1.1f;
}

QKWidget::QKWidget() {
    setClassName("QKWidget");
    setAnchorPoint({0.5f, 0.5f});
}

QKWidget::~QKWidget() = default;

// --- size and position -------------------------------------------------------------------------------------

void QKWidget::setSize(Size size) { setContentSize(size); }

// An unchanged size stops here, which keeps a layout pass from running on through children that
// already fit.
void QKWidget::setContentSize(Size size) {
    const bool changed = size != getContentSize();
    Node::setContentSize(size);
    if (changed) onSizeChanged();
}

// The flag stops recursion when laying out a child resizes this widget again; such a nested change
// is stored but starts no second pass. It is lowered before SIZE_CHANGE is raised, so a resize
// made in answer to that lays the children out as usual.
void QKWidget::onSizeChanged() {
    if (inSizeChange_) return;
    inSizeChange_ = true;
    const Size size = getContentSize();
    for (QKWidget* child : widgetChildren()) child->updateSizeAndPosition(size);
    inSizeChange_ = false;
    if (isRunning()) raise("SIZE_CHANGE");
}

void QKWidget::setSizeType(SizeType type) {
    sizeType_ = type;
    if (auto* p = dynamic_cast<QKWidget*>(getParent())) updateSizeAndPosition(p->getSize());
}

// The percentage is stored in any mode but takes effect only in Percent mode with a parent;
// otherwise it waits for a later layout.
void QKWidget::setSizePercent(Vec2 percent) {
    sizePercent_ = percent;
    if (auto* p = getParent(); p && sizeType_ == SizeType::Percent) updateSizeAndPosition(p->getContentSize());
}

void QKWidget::setSizeRelative(Size delta) {
    sizeRelative_ = delta;
    if (auto* p = getParent(); p && sizeType_ == SizeType::Relative) updateSizeAndPosition(p->getContentSize());
}

void QKWidget::setPositionType(PositionType type) {
    positionType_ = type;
    if (auto* p = getParent()) updateSizeAndPosition(p->getContentSize());
}

void QKWidget::setPositionPercent(Vec2 percent) {
    positionPercent_ = percent;
    if (auto* p = getParent(); p && positionType_ == PositionType::Percent) updateSizeAndPosition(p->getContentSize());
}

// In a 400 x 200 parent, a percent of (0.5, 0.25) gives 200 x 50, and a relative size of (-20,
// -20) gives 380 x 180. Relative sizes stop at zero when the parent is smaller than the margin.
// Absolute size or position is left untouched.
void QKWidget::updateSizeAndPosition(Size parent) {
    if (sizeType_ == SizeType::Percent)
        setContentSize({parent.width * sizePercent_.x, parent.height * sizePercent_.y});
    else if (sizeType_ == SizeType::Relative)
        setContentSize(
            {std::max(0.0f, parent.width + sizeRelative_.width), std::max(0.0f, parent.height + sizeRelative_.height)});
    if (positionType_ == PositionType::Percent)
        setPosition(parent.width * positionPercent_.x, parent.height * positionPercent_.y);
}

// Has no effect while the adaptor is enabled; setIgnoreContentAdapt applies the switch regardless.
void QKWidget::ignoreContentAdaptWithSize(bool ignore) {
    if (!adaptor::isEnabled()) setIgnoreContentAdapt(ignore);
}

// Turning it on takes the automatic size at once; turning it off leaves the current size in place.
void QKWidget::setIgnoreContentAdapt(bool ignore) {
    ignoreContentAdapt_ = ignore;
    if (ignore) setContentSize(getAutoSize());
}

// The point is measured from the anchor point, not the lower-left corner: in a 100 x 50 widget
// anchored at its centre, (0, 0) becomes (50, 25) before the conversion.
Vec2 QKWidget::convertToWorldSpaceAR(Vec2 p) const {
    const Size s = getContentSize();
    const Vec2 a = getAnchorPoint();
    return convertToWorldSpace({p.x + a.x * s.width, p.y + a.y * s.height});
}

Vec2 QKWidget::convertToNodeSpaceAR(Vec2 world) const {
    const Size s = getContentSize();
    const Vec2 a = getAnchorPoint();
    const Vec2 local = convertToNodeSpace(world);
    return {local.x - a.x * s.width, local.y - a.y * s.height};
}

// The turn is flat: the widget is only mirrored when its back would face the viewer, so 60 degrees
// shows it normally and 120 mirrored. Taking the absolute scale first keeps repeated calls from
// flipping it back and forth.
void QKWidget::setRotationY(float degrees) {
    rotationY_ = degrees;
    const bool mirrored = std::cos(degrees * 3.14159265f / 180.0f) < 0;
    const float sx = std::fabs(getScaleX());
    setScaleX(mirrored ? -sx : sx);
}

void QKWidget::setAlpha(float alpha) { setOpacity(static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f)); }

// --- tree --------------------------------------------------------------------------------------------------

std::vector<QKWidget*> QKWidget::widgetChildren() const {
    // The result is a separate list of raw pointers: it does not follow later changes to the
    // children, nor keep them alive. Private children are left out, so layout, name lookup,
    // cloning and shaders that go through here do not reach them.
    std::vector<QKWidget*> out;
    for (const auto& c : getChildren())
        if (auto* w = dynamic_cast<QKWidget*>(c.get()); w && !w->isZQFlagEnabled(NodeFlag::PrivateChild))
            out.push_back(w);
    return out;
}

// Direct children are all checked before any of their subtrees, so a direct child wins over a
// deeper one of the same name. Below that the search goes branch by branch.
QKWidget* QKWidget::getChildByName(std::string_view name) const {
    for (QKWidget* c : widgetChildren())
        if (c->getName() == name) return c;
    for (QKWidget* c : widgetChildren())
        if (QKWidget* found = c->getChildByName(name)) return found;
    return nullptr;
}

// Matches the name in the relative layout parameter, not the widget's own name. Each widget is
// tested before its descendants; a node that is no widget is skipped with everything under it,
// while private children are searched too.
QKWidget* QKWidget::seekWidgetByRelativeName(const engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    for (const auto& c : root->getChildren()) {
        auto* w = dynamic_cast<QKWidget*>(c.get());
        if (!w) continue;
        if (auto* p = w->getLayoutParameterAs<QKRelativeLayoutParameter>(LayoutParameterKind::Relative);
            p && p->getRelativeName() == name)
            return w;
        if (QKWidget* found = seekWidgetByRelativeName(w, name)) return found;
    }
    return nullptr;
}

// Without a parent nothing happens, not even the cleanup. The local reference keeps the widget
// alive once the parent has let go, and cleanup handlers run when it is already out of the tree.
void QKWidget::removeFromParentAndCleanup(bool cleanup) {
    if (!getParent()) return;
    auto self = std::static_pointer_cast<QKWidget>(shared());
    removeFromParent();
    if (cleanup) {
        stopAllActions();
        fire(QKWIDGET_CLEANUP, *self);
        for (const auto hooks = hooks_; const auto& hook : hooks) hook->onCleanup(*self);
    }
}

void QKWidget::removeAllChildrenWithCleanup(bool cleanup) {
    // Walks a copy, because each removal changes the real child list. Renderers and private
    // children stay, as they belong to the widget's own look.
    const auto kids = getChildren();
    for (const auto& c : kids) {
        if (isRenderer(c.get())) continue;
        if (auto* w = dynamic_cast<QKWidget*>(c.get())) {
            if (w->isZQFlagEnabled(NodeFlag::PrivateChild)) continue;
            w->removeFromParentAndCleanup(cleanup);
        } else {
            removeChild(c.get());
        }
    }
}

// The first retain stores a shared pointer to the widget inside itself, so it lives without a
// parent until the count returns to zero; further calls only count. A retain with no matching
// release keeps it alive for good.
void QKWidget::retain() {
    if (retainCount_++ == 0) retained_ = std::static_pointer_cast<QKWidget>(shared());
}

void QKWidget::release() {
    // A surplus release is ignored, so the count cannot drop below zero.
    if (retainCount_ == 0) return;
    if (--retainCount_ == 0) {
        // Dropping the last hold may destroy this widget: keep it to the frame's end, as removed nodes are.
        engine::Graveyard::keep(std::move(retained_));
    }
}

void QKWidget::setZQFlagEnabled(NodeFlag flag, bool on) {
    const auto bit = static_cast<std::uint32_t>(flag);
    flags_ = on ? (flags_ | bit) : (flags_ & ~bit);
}

bool QKWidget::isZQFlagEnabled(NodeFlag flag) const { return (flags_ & static_cast<std::uint32_t>(flag)) != 0; }

// The copy starts from createSame(), so a subclass that returns null there cannot be cloned.
// Children are included only when deep is set, and are then cloned deeply themselves.
std::shared_ptr<QKWidget> QKWidget::clone(bool deep) const {
    auto copy = createSame();
    if (!copy) return nullptr;
    copy->copyProperties(*this);
    if (deep) copy->copyChildren(*this);
    return copy;
}

void QKWidget::copyChildren(const QKWidget& source) {
    // A child that cannot be cloned is left out, and the rest are still copied.
    for (QKWidget* child : source.widgetChildren()) {
        auto c = child->clone(true);
        if (c) addChild(c, child->getLocalZOrder());
    }
}

void QKWidget::addRenderer(const engine::NodePtr& node, int z) {
    // Recorded so that removeAllChildrenWithCleanup can tell drawing nodes from ordinary children.
    // Renderers should leave through removeRenderer, which drops this raw pointer too; a stale one
    // could match a later node at the same address.
    renderers_.push_back(node.get());
    addChild(node, z);
}

void QKWidget::removeRenderer(engine::Node* node) {
    std::erase(renderers_, node);
    removeChild(node);
}

bool QKWidget::isRenderer(const engine::Node* node) const {
    return std::find(renderers_.begin(), renderers_.end(), node) != renderers_.end();
}

void QKWidget::copyProperties(const QKWidget& s) {
    setName(s.getName());
    setTag(s.getTag());
    setClassName(s.className());
    // The base setter is called directly, so copying the size starts no child layout and raises no
    // SIZE_CHANGE.
    Node::setContentSize(s.getContentSize());
    setAnchorPoint(s.getAnchorPoint());
    setPosition(s.getPosition());
    setScaleX(s.getScaleX());
    setScaleY(s.getScaleY());
    setRotation(s.getRotation());
    setSkewX(s.getSkewX());
    setSkewY(s.getSkewY());
    setLocalZOrder(s.getLocalZOrder());
    Node::setVisible(s.isVisible());
    setFlippedX(s.isFlippedX());
    setOpacity(s.getOpacity());
    setColor(s.getColor());
    setCascadeOpacityEnabled(s.isCascadeOpacityEnabled());
    setCascadeColorEnabled(s.isCascadeColorEnabled());
    sizeType_ = s.sizeType_;
    sizePercent_ = s.sizePercent_;
    sizeRelative_ = s.sizeRelative_;
    positionType_ = s.positionType_;
    positionPercent_ = s.positionPercent_;
    ignoreContentAdapt_ = s.ignoreContentAdapt_;
    flipY_ = s.flipY_;
    rotationX_ = s.rotationX_;
    rotationY_ = s.rotationY_;
    layoutParameters_.clear();
    // Each parameter is cloned, so editing the copy's layout does not alter the source's.
    for (const auto& p : s.layoutParameters_) layoutParameters_.push_back(p->clone());
    flags_ = s.flags_;
    shader_ = s.shader_;
    scale9_ = s.scale9_;
    capInsets_ = s.capInsets_;
    blend_ = s.blend_;
    clickScale_ = s.clickScale_;
    clickHighLight_ = s.clickHighLight_;
    touchEnabled_ = s.touchEnabled_;
    enabled_ = s.enabled_;
    swallowTouch_ = s.swallowTouch_;
    hitType_ = s.hitType_;
    hitRect_ = s.hitRect_;
    hitRadius_ = s.hitRadius_;
    clickAreaLength_ = s.clickAreaLength_;
    clickMoveEnabled_ = s.clickMoveEnabled_;
    keyboardEnabled_ = s.keyboardEnabled_;
    doubleClickEnabled_ = s.doubleClickEnabled_;
    doubleClickGap_ = s.doubleClickGap_;
}

// --- layout parameters -------------------------------------------------------------------------------------

QKLayoutParameter* QKWidget::getLayoutParameter(LayoutParameterKind kind) const {
    for (const auto& p : layoutParameters_)
        if (p->getLayoutType() == kind) return p.get();
    return nullptr;
}

void QKWidget::setLayoutParameter(std::shared_ptr<QKLayoutParameter> parameter) {
    if (!parameter) return;
    // At most one parameter per kind is kept: a new one replaces its predecessor, and other kinds
    // stay. The parent is then told, so that it can lay out again.
    std::erase_if(layoutParameters_, [&](const auto& p) { return p->getLayoutType() == parameter->getLayoutType(); });
    layoutParameters_.push_back(std::move(parameter));
    if (auto* p = dynamic_cast<QKWidget*>(getParent())) p->onChildrenChanged();
}

// --- look --------------------------------------------------------------------------------------------------

void QKWidget::applyShader(std::string_view name, bool children) {
    // The name is stored before onLookChanged(), so an override there sees the new shader.
    shader_ = std::string(name);
    onLookChanged();
    if (children)
        for (QKWidget* c : widgetChildren()) c->applyShader(name, true);
}

// Gray and highlight share the one shader name, so switching either on replaces the other, and
// switching either off clears whichever shader is set.
void QKWidget::setGrayEnabled(bool on, bool children) {
    if (on)
        applyShader("GrayShader", children);
    else
        applyShader("", children);
}

void QKWidget::setShaderProgram(std::string_view name, bool children) { applyShader(name, children); }
void QKWidget::setShaderProgramDefault(bool children) { applyShader("", children); }

void QKWidget::setHighLightEnabled(bool on, bool children) { applyShader(on ? "HighLight" : "", children); }

// --- input -------------------------------------------------------------------------------------------------

void QKWidget::setEnabled(bool on) {
    enabled_ = on;
    // A widget disabled under the finger drops its pressed state, and with it the click scaling.
    if (!on) setPressed(false);
    onLookChanged();
}

bool QKWidget::hitTest(Vec2 world) const {
    if (clickAreaLength_ > 0) {
        // The touch area grows to at least the click-area length around the centre.
        const Vec2 p = convertToNodeSpace(world);
        const Size s = getContentSize();
        const float w = std::max(s.width, clickAreaLength_), h = std::max(s.height, clickAreaLength_);
        // A 40 x 20 widget with a length of 60 gets a 60 x 60 area starting at (-10, -20). A miss
        // still falls through to the exact test, since a custom hit shape may reach beyond this
        // square.
        const Rect area{{(s.width - w) / 2, (s.height - h) / 2}, {w, h}};
        if (area.contains(p)) return true;
    }
    return hitTestExact(world);
}

bool QKWidget::hitTestExact(Vec2 world) const {
    const Vec2 p = convertToNodeSpace(world);
    const Size s = getContentSize();
    // A circle without a radius of its own takes half the shorter side. Otherwise a non-empty hit
    // rectangle replaces the content box, and may lie partly outside it.
    if (hitType_ == HitType::Circle) {
        const float r = hitRadius_ > 0 ? hitRadius_ : std::min(s.width, s.height) / 2;
        const Vec2 c{s.width / 2, s.height / 2};
        return (p - c).length() <= r;
    }
    if (hitRect_.size.width > 0 && hitRect_.size.height > 0) return hitRect_.contains(p);
    return Rect{{0, 0}, s}.contains(p);
}

void QKWidget::showHitRange(bool on) {
    // The previous outline goes first, so repeated calls do not stack. The outline is drawn from
    // the current values; after a change of size or hit shape, call again. It does not show the
    // widened click area.
    if (hitRange_) removeRenderer(hitRange_.get()), hitRange_ = nullptr;
    if (!on) return;
    auto outline = engine::DrawNode::create();
    const engine::Color4F red{1, 0, 0, 0.8f};
    const Size s = getContentSize();
    if (hitType_ == HitType::Circle) {
        const float r = hitRadius_ > 0 ? hitRadius_ : std::min(s.width, s.height) / 2;
        outline->drawCircle({s.width / 2, s.height / 2}, r, 0, 32, false, red);
    } else {
        const Rect r = hitRect_.size.width > 0 && hitRect_.size.height > 0 ? hitRect_ : Rect{{0, 0}, s};
        outline->drawRect(r.origin, {r.maxX(), r.maxY()}, red);
    }
    hitRange_ = outline;
    addRenderer(outline, 1000000);
}

void QKWidget::setPressed(bool pressed) {
    // Repeated calls with the same state must stop here, or each touch move would multiply the
    // scale again. The press multiplies and the release divides, so a scale of 0.8 goes to 0.88
    // and back to 0.8.
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    if (clickScale_) {
        const float k = pressed ? kClickScale : 1.0f / kClickScale;
        setScaleX(getScaleX() * k);
        setScaleY(getScaleY() * k);
    }
    onPressStateChanged();
}

bool QKWidget::onTouchBegan(const Touch& touch) {
    touchStart_ = touchMove_ = touchEnd_ = touch.point;
    dragged_ = false;
    auto self = shared();
    setPressed(true);
    fire(QKWIDGET_TOUCHBEGAN, *this);
    return true;
}

void QKWidget::onTouchMoved(const Touch& touch) {
    touchMove_ = touch.point;
    // Once set, this holds until the next touch begins, so moving back to the start does not turn
    // a drag into a tap.
    if ((touch.point - touchStart_).length() > kDragThreshold) dragged_ = true;
    auto self = shared();
    // The press look follows the finger: it goes when the finger leaves the hit area and returns
    // when it comes back.
    setPressed(hitTest(touch.point));
    fire(QKWIDGET_TOUCHMOVED, *this);
}

bool QKWidget::releaseClicks(const Touch& touch) const {
    // A drag beyond the threshold is no tap, unless the widget allows it or has a widened click area.
    if (dragged_ && !clickMoveEnabled_ && clickAreaLength_ <= 0) return false;
    // A widget hidden while pressed (with its screen, say) no longer clicks.
    for (const engine::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return hitTest(touch.point);
}

void QKWidget::onTouchEnded(const Touch& touch) {
    touchEnd_ = touch.point;
    auto self = shared();
    // Decided before the press is undone, because shrinking back changes the hit area, and before
    // handlers run that might hide or move the widget.
    const bool clicks = releaseClicks(touch);
    setPressed(false);
    fire(QKWIDGET_TOUCHENDED, *this);
    // A disabled widget still reports the touch events themselves, but no click or double click.
    if (!clicks || !enabled_) return;
    // With a gap of 0.3, taps at 1.0 and 1.2 fire a click and then a double click in place of the
    // second click. Resetting the time to -1 makes a third quick tap count as a fresh first one.
    if (doubleClickEnabled_ && lastClickTime_ >= 0 && touch.time - lastClickTime_ <= doubleClickGap_) {
        lastClickTime_ = -1;
        fire(QKWIDGET_DOUBLECLICK, *this);
        return;
    }
    lastClickTime_ = touch.time;
    fire(QKWIDGET_CLICK, *this);
}

void QKWidget::onTouchCancelled(const Touch& touch) {
    touchEnd_ = touch.point;
    auto self = shared();
    setPressed(false);
    fire(QKWIDGET_TOUCHCANCELLED, *this);
}

void QKWidget::dispatchKey(bool down, int code) {
    if (!keyboardEnabled_) return;
    if (down)
        fire(QKWIDGET_KEYDOWN, *this, code);
    else
        fire(QKWIDGET_KEYUP, *this, code);
}

// --- events ------------------------------------------------------------------------------------------------

void QKWidget::setListener(int id, std::shared_ptr<void> fn) {
    // Each id holds one handler: a new one replaces the old, and null removes it.
    const auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& e) { return e.first == id; });
    if (it != listeners_.end()) {
        if (fn)
            it->second = std::move(fn);
        else
            listeners_.erase(it);
    } else if (fn) {
        listeners_.emplace_back(id, std::move(fn));
    }
    // The flag itself does not change; the call only works out again whether frames are needed now
    // that the frame listener came or went.
    if (id == QKWIDGET_ENTERFRAME.id) setUpdateEnabled(updateEnabled_);
}

const void* QKWidget::listener(int id) const {
    for (const auto& [key, fn] : listeners_)
        if (key == id) return fn.get();
    return nullptr;
}

// Hands out shared ownership, so the handler stays alive even if it is replaced or removed
// meanwhile; the pointer from listener() gives no such hold.
std::shared_ptr<void> QKWidget::listenerHolder(int id) const {
    for (const auto& [key, fn] : listeners_)
        if (key == id) return fn;
    return nullptr;
}

void QKWidget::raise(std::string_view name) const { WidgetHost::raise(id(), name); }

// --- life cycle --------------------------------------------------------------------------------------------

void QKWidget::setUpdateEnabled(bool on) {
    updateEnabled_ = on;
    scheduleFrames();
}

bool QKWidget::scheduleFrames() {
    // Frames run while any one of three wants them: update(), the frame listener or a hook. When
    // none does, the callback is cleared and false is returned.
    const bool hooked = std::any_of(hooks_.begin(), hooks_.end(), [](const auto& h) { return h->wantsFrames_; });
    if (!updateEnabled_ && !listener(QKWIDGET_ENTERFRAME.id) && !hooked) {
        scheduleUpdate(nullptr);
        return false;
    }
    scheduleUpdate([this](float dt) {
        if (updateEnabled_) update(dt);
        fire(QKWIDGET_ENTERFRAME, *this, dt);
        // The copy keeps the loop valid when a hook adds or removes others. The lookup in the live
        // list skips a hook removed earlier in the same frame, and one added now waits for the
        // next frame.
        const auto hooks = hooks_;
        for (const auto& hook : hooks)
            if (hook->wantsFrames_ && std::find(hooks_.begin(), hooks_.end(), hook) != hooks_.end())
                hook->onFrame(*this, dt);
    });
    return true;
}

void QKWidget::addHook(std::shared_ptr<WidgetHook> hook) {
    // Null and a hook already present are ignored, so no hook is called twice for one event.
    if (!hook || std::find(hooks_.begin(), hooks_.end(), hook) != hooks_.end()) return;
    hooks_.push_back(std::move(hook));
    scheduleFrames();
}

void QKWidget::removeHook(const WidgetHook* hook) {
    // Rescheduling afterwards lets the frame callback stop when the last hook that wanted it is
    // gone.
    std::erase_if(hooks_, [&](const auto& h) { return h.get() == hook; });
    scheduleFrames();
}

void QKWidget::setHookFrames(WidgetHook& hook, bool on) {
    hook.wantsFrames_ = on;
    scheduleFrames();
}

void QKWidget::onChildrenChanged() {
    // Absolute children do not depend on this widget's size and are passed over.
    const Size size = getContentSize();
    for (QKWidget* child : widgetChildren())
        if (child->sizeType_ != SizeType::Absolute || child->positionType_ != PositionType::Absolute)
            child->updateSizeAndPosition(size);
}

void QKWidget::onEnter() {
    // The node enters first, then the enter listener, the hooks and the after-enter listener
    // follow, so the last can rely on what the hooks have set up.
    Node::onEnter();
    auto self = shared();
    fire(QKWIDGET_ENTER, *this);
    for (const auto hooks = hooks_; const auto& hook : hooks) hook->onEnter(*this);
    fire(QKWIDGET_AFTER_ENTER, *this);
}

void QKWidget::onExit() {
    auto self = shared();
    // Released before leaving, so the click scale is undone and the widget does not come back
    // still pressed.
    if (pressed_) setPressed(false);
    Node::onExit();
    fire(QKWIDGET_EXIT, *this);
    for (const auto hooks = hooks_; const auto& hook : hooks) hook->onExit(*this);
}

void QKWidget::setVisible(bool visible) {
    Node::setVisible(visible);
    // Hiding ends a press at once; releaseClicks also refuses the click if the widget or an
    // ancestor is hidden when the finger lifts.
    if (!visible && pressed_) setPressed(false);
}

void QKWidget::setColor(Color3 color) {
    Node::setColor(color);
    onLookChanged();
}

void QKWidget::visit(engine::Renderer& renderer, const engine::Affine& parentTransform, float parentAlpha) {
    Node::visit(renderer, parentTransform, parentAlpha);
}

}  // namespace nf
