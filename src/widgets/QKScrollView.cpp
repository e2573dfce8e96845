/*
 * Scrolls content by moving an inner container behind a clipped view; the container's position is
 * the scroll offset. Its origin is the bottom left, so offset 0 shows the bottom and left ends,
 * and the most negative y shows the top. Drags, flings, timed scrolls and the wheel all end in
 * moveInnerTo, which applies the limits and reports changes. A mode decides who moves the content:
 * a drag feeds it from touches, and a release hands over to a fling or a timed return, which the
 * per-frame update runs until idle.
 */
#include "widgets/QKScrollView.h"

#include <algorithm>
#include <cmath>

namespace nf {
namespace {
/// Speed kept after one second of a fling (the rest is friction).
constexpr float kFlingDecay = 0.05f;
/// Beyond an end, a fling dies much faster.
constexpr float kOverscrollDecay = 0.0001f;
/// Slower flings stop.
constexpr float kMinFlingSpeed = 30.0f;
/// Dragging beyond an end moves the content this much per point of finger travel.
constexpr float kOverscrollResistance = 0.5f;
/// A move with no time since the last one is taken as one frame at 30 per second.
constexpr double kFallbackFrame = 1.0 / 30.0;
}  // namespace

QKScrollView::QKScrollView() {
    setClassName("QKScrollView");
    setClippingEnabled(true);
    setTouchEnabled(true);
    inner_ = QKPanel::create();
    inner_->setName("InnerContainer");
    inner_->setAnchorPoint({0, 0});
    // The container is assigned before it is added, so that onChildrenChanged can recognise it and
    // not treat it as a stray.
    QKPanel::addChild(inner_);
}

Size QKScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void QKScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    const Size old = inner_->getContentSize();
    const Vec2 offset = inner_->getPosition();
    // The container is never smaller than the view, so short content still fills it.
    const Size fit{std::max(size.width, view.width), std::max(size.height, view.height)};
    inner_->setContentSize(fit);
    // Keep the top edge where it was (a fresh view starts at its top).
    const float top = old.height > 0 ? offset.y + old.height : view.height;
    // With a view 100 high, content 300 high at offset -200 has its top at 100; growing to 500
    // gives offset -400, which still shows the top. The call after this one brings the result back
    // within the limits if the new size demands it.
    inner_->setPosition(offset.x, top - fit.height);
    moveInnerTo(inner_->getPosition(), false);
}

void QKScrollView::removeAllChildren() { inner_->removeAllChildren(); }

void QKScrollView::onSizeChanged() {
    QKPanel::onSizeChanged();
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void QKScrollView::onChildrenChanged() {
    // Whatever is added to the view itself belongs in the inner container.
    if (inner_) {
        // Strays are gathered first because removing them changes the child list being walked; the
        // list also holds each node between its removal and its new parent.
        std::vector<engine::NodePtr> strays;
        for (const auto& c : getChildren())
            if (c != inner_ && !isRenderer(c.get())) strays.push_back(c);
        for (auto& c : strays) {
            const int z = c->getLocalZOrder();
            removeChild(c.get());
            inner_->addChild(c, z);
        }
    }
    QKPanel::onChildrenChanged();
}

Vec2 QKScrollView::getContentOffset() const { return inner_->getPosition(); }

// The lower limit; the upper one is 0 on both axes. View 100, content 300 and topOutOfReach_ 40
// give y = -160, where the top 40 points stay above the view. The limit never exceeds 0, which the
// std::clamp calls rely on.
Vec2 QKScrollView::minContentOffset() const {
    const Size view = getContentSize(), in = inner_->getContentSize();
    return {std::min(0.0f, view.width - in.width), std::min(0.0f, view.height - in.height + topOutOfReach_)};
}

Vec2 QKScrollView::clamp(Vec2 o) const {
    const Vec2 lo = minContentOffset();
    return {std::clamp(o.x, lo.x, 0.0f), std::clamp(o.y, lo.y, 0.0f)};
}

Vec2 QKScrollView::axisMask() const {
    switch (direction_) {
        case ScrollDirection::Vertical:
            return {0, 1};
        case ScrollDirection::Horizontal:
            return {1, 0};
        case ScrollDirection::Both:
            return {1, 1};
        case ScrollDirection::None:
            break;
    }
    return {0, 0};
}

// Without elastic the offset stops at the ends. With it the content may go past them, by at most
// beyond_ times the view's size: 0.25 of a view 100 high allows 25 points. A beyond_ of 0 sets no
// bound.
void QKScrollView::moveInnerTo(Vec2 offset, bool elastic) {
    Vec2 target = elastic ? offset : clamp(offset);
    if (elastic && beyond_ > 0) {
        const Size view = getContentSize();
        const Vec2 lo = minContentOffset();
        const float bx = view.width * beyond_, by = view.height * beyond_;
        target = {std::clamp(target.x, lo.x - bx, bx), std::clamp(target.y, lo.y - by, by)};
    }
    // An unchanged position fires no scroll event.
    if (target == inner_->getPosition()) return;
    inner_->setPosition(target);
    onScrolled();
}

void QKScrollView::onScrolled() { fire(QKSCROLLVIEW_SCROLL, *this); }

void QKScrollView::setContentOffset(Vec2 offset, float seconds) {
    if (seconds > 0) {
        startAuto(clamp(offset), seconds);
    } else {
        stopAutoScroll();
        moveInnerTo(offset, false);
    }
}

// 0 is the top and 100 the bottom: with a limit of -200, offset -50 gives 150 / 200, or 75.
// Content that fits gives 0, and overscroll goes outside 0 to 100.
float QKScrollView::getScrollYPercent() const {
    const float lo = minContentOffset().y;
    return lo == 0 ? 0 : (getContentOffset().y - lo) / -lo * 100.0f;
}

float QKScrollView::getScrollXPercent() const {
    const float lo = minContentOffset().x;
    return lo == 0 ? 0 : getContentOffset().x / lo * 100.0f;
}

void QKScrollView::scrollToYTop(float seconds) {
    setContentOffset({getContentOffset().x, minContentOffset().y}, seconds);
}
void QKScrollView::scrollToYLast(float seconds) { setContentOffset({getContentOffset().x, 0}, seconds); }
void QKScrollView::scrollToLeft(float seconds, bool) { setContentOffset({0, getContentOffset().y}, seconds); }
void QKScrollView::scrollToRight(float seconds, bool) {
    setContentOffset({minContentOffset().x, getContentOffset().y}, seconds);
}
// Here y is measured from the container's bottom; near an end the clamp in setContentOffset wins
// over centring.
void QKScrollView::scrollToCenterForPositionY(float y, float seconds) {
    setContentOffset({getContentOffset().x, getContentSize().height / 2 - y}, seconds);
}
void QKScrollView::scrollToCenterForPositionX(float x, float seconds) {
    setContentOffset({getContentSize().width / 2 - x, getContentOffset().y}, seconds);
}

void QKScrollView::startAuto(Vec2 target, float seconds) {
    autoFrom_ = getContentOffset();
    autoTo_ = target;
    autoTime_ = 0;
    // The floor keeps update from dividing by zero when the duration is 0.
    autoDuration_ = std::max(seconds, 1e-3f);
    mode_ = Mode::Auto;
    setUpdateEnabled(true);
}

void QKScrollView::stopAutoScroll() {
    // A drag in progress keeps its mode, so a jump to an offset does not end it.
    if (mode_ == Mode::Fling || mode_ == Mode::Auto) mode_ = Mode::Idle;
    velocity_ = {};
}

// --- dragging ----------------------------------------------------------------------------------------------

void QKScrollView::beginDrag(const Touch& touch) {
    stopAutoScroll();
    mode_ = Mode::Dragging;
    dragStartOffset_ = getContentOffset();
    dragLast_ = touch.point;
    lastMoveTime_ = touch.time;
    velocity_ = {};
}

void QKScrollView::dragTo(const Touch& touch) {
    if (mode_ != Mode::Dragging) return;
    const Vec2 mask = axisMask();
    Vec2 delta{(touch.point.x - dragLast_.x) * mask.x, (touch.point.y - dragLast_.y) * mask.y};
    dragLast_ = touch.point;
    const Vec2 now = getContentOffset();
    // Tested before the move, so the step that crosses an end counts in full and later ones are
    // halved: 10 points of finger travel move the content 5.
    if (clamp(now) != now) delta = delta * kOverscrollResistance;
    moveInnerTo(now + delta, bounce_);
    const double dt = touch.time > lastMoveTime_ ? touch.time - lastMoveTime_ : kFallbackFrame;
    lastMoveTime_ = touch.time;
    // Only the last move sets the release speed: 10 points in 0.02 seconds give 500 points a
    // second.
    velocity_ = delta * static_cast<float>(1.0 / dt);
}

void QKScrollView::release(const Touch&) {
    // If a timed scroll has taken over since the drag began, the release leaves it running.
    if (mode_ != Mode::Dragging) return;
    mode_ = Mode::Idle;
    onDragReleased(velocity_);
}

void QKScrollView::onDragReleased(Vec2 velocity) {
    const Vec2 now = getContentOffset();
    velocity_ = velocity;
    // A fast release flings even from beyond an end; update brakes it hard there and then brings
    // the content back.
    if (inertia_ && velocity_.length() > kMinFlingSpeed) {
        mode_ = Mode::Fling;
        setUpdateEnabled(true);
    } else if (clamp(now) != now) {
        startAuto(clamp(now), autoMoveDuration_);
    }
}

bool QKScrollView::onTouchBegan(const Touch& touch) {
    QKPanel::onTouchBegan(touch);
    beginDrag(touch);
    return true;
}

void QKScrollView::onTouchMoved(const Touch& touch) {
    QKPanel::onTouchMoved(touch);
    dragTo(touch);
}

void QKScrollView::onTouchEnded(const Touch& touch) {
    QKPanel::onTouchEnded(touch);
    release(touch);
}

void QKScrollView::onTouchCancelled(const Touch& touch) {
    QKPanel::onTouchCancelled(touch);
    release(touch);
}

void QKScrollView::onInterceptBegan(const Touch& touch) {
    stopAutoScroll();
    watching_ = true;
    dragStart_ = touch.point;
}

// Takes a touch over once it has moved far enough, mainly along the scroll axis; an exact diagonal
// counts as scrolling.
bool QKScrollView::onInterceptMoved(const Touch& touch) {
    if (!watching_) return false;
    const Vec2 d = touch.point - dragStart_;
    const float ax = std::fabs(d.x), ay = std::fabs(d.y);
    bool take = false;
    switch (direction_) {
        case ScrollDirection::Vertical:
            take = ay > kDragThreshold && ay >= ax;
            break;
        case ScrollDirection::Horizontal:
            take = ax > kDragThreshold && ax >= ay;
            break;
        case ScrollDirection::Both:
            take = d.length() > kDragThreshold;
            break;
        case ScrollDirection::None:
            break;
    }
    if (!take) return false;
    watching_ = false;
    // The panel has not had this touch's beginning, so it gets one at the original point. The drag
    // itself starts from the current point, so the content does not jump by the distance already
    // travelled.
    QKPanel::onTouchBegan({dragStart_, touch.time});
    beginDrag(touch);
    return true;
}

void QKScrollView::onInterceptEnded(const Touch&) {
    watching_ = false;
    // Any other mode means a drag took the touch over or a timed scroll was started meanwhile, and
    // that goes on.
    if (mode_ == Mode::Idle) onStoppedByTouch();
}

void QKScrollView::onStoppedByTouch() {
    // Perhaps beyond an end (a tap on a row while the list bounced): back within the ends, as after a drag.
    const Vec2 now = getContentOffset();
    if (clamp(now) != now) startAuto(clamp(now), autoMoveDuration_);
}

// Returns whether the content moved, so a wheel turn at an end gives false. With both directions
// enabled the wheel scrolls vertically.
bool QKScrollView::onMouseWheel(float delta) {
    if (direction_ == ScrollDirection::None || !isTouchEnabled()) return false;
    const Vec2 before = getContentOffset();
    stopAutoScroll();
    // Wheel up (positive) brings the beginning into view.
    if (direction_ == ScrollDirection::Horizontal)
        moveInnerTo(before + Vec2{delta * wheelStep_, 0}, false);
    else
        moveInnerTo(before - Vec2{0, delta * wheelStep_}, false);
    return getContentOffset() != before;
}

void QKScrollView::update(float dt) {
    if (mode_ == Mode::Fling) {
        const Vec2 now = getContentOffset();
        const bool outside = clamp(now) != now;
        // Raising the factor to dt makes the slowdown independent of frame rate: 1000 points a
        // second fall to 50 after one second within the ends, in one step or many.
        velocity_ = velocity_ * std::pow(outside ? kOverscrollDecay : kFlingDecay, dt);
        const Vec2 next = now + velocity_ * dt;
        moveInnerTo(next, bounce_);
        // Without bounce, hitting an end stops the fling at once on both axes.
        if (!bounce_ && clamp(next) != next) velocity_ = {};
        if (velocity_.length() < kMinFlingSpeed) {
            mode_ = Mode::Idle;
            const Vec2 at = getContentOffset();
            if (clamp(at) != at) startAuto(clamp(at), autoMoveDuration_);
        }
    } else if (mode_ == Mode::Auto) {
        autoTime_ += dt;
        const float t = std::min(1.0f, autoTime_ / autoDuration_);
        // Starts fast and ends gently: with an ease rate of 2, half the time covers 75 percent of
        // the way.
        const float k = 1.0f - std::pow(1.0f - t, autoMoveEaseRate_);
        // Elastic, because a return from beyond an end starts outside the limits and would
        // otherwise snap to the end in its first frame.
        moveInnerTo(autoFrom_ + (autoTo_ - autoFrom_) * k, true);
        if (t >= 1.0f) {
            // Idle is set before the hook, so a scroll started there keeps its mode and the check
            // below leaves updates on.
            mode_ = Mode::Idle;
            onAutoScrollEnded();
        }
    }
    if (mode_ == Mode::Idle && !hasZQListener(QKWIDGET_ENTERFRAME)) setUpdateEnabled(false);
}

void QKScrollView::copyProperties(const QKWidget& source) {
    QKPanel::copyProperties(source);
    // The source must itself be a QKScrollView. Settings are copied, but not a running drag, fling
    // or timed scroll.
    const auto& s = static_cast<const QKScrollView&>(source);
    direction_ = s.direction_;
    bounce_ = s.bounce_;
    inertia_ = s.inertia_;
    autoMoveDuration_ = s.autoMoveDuration_;
    autoMoveEaseRate_ = s.autoMoveEaseRate_;
    wheelStep_ = s.wheelStep_;
    beyond_ = s.beyond_;
    topOutOfReach_ = s.topOutOfReach_;
    inner_->copyProperties(*s.inner_);
}

}  // namespace nf

namespace nf {
void QKScrollView::copyChildren(const QKWidget& source) {
    // Content lives in the container, so its children are copied into this view's own container.
    inner_->copyChildren(*static_cast<const QKScrollView&>(source).inner_);
}
}  // namespace nf
