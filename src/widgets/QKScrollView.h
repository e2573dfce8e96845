#pragma once
// A clipped view onto a larger inner container, dragged by touch or the mouse wheel, with inertia after a fling,
// bouncing at the ends and timed scrolls. The content offset is the inner container's position: for a vertical
// view (0, 0) shows the far end and (0, view height - inner height) the beginning. Children added to the view go
// into the inner container.
#include <algorithm>

#include "widgets/QKPanel.h"

namespace nf {

class QKScrollView : public QKPanel {
public:
    QKScrollView();
    static std::shared_ptr<QKScrollView> create() { return std::make_shared<QKScrollView>(); }

    std::string_view getDescription() const override { return "QKScrollView"; }

    QKPanel* getInnerContainer() const { return inner_.get(); }
    Size getInnerContainerSize() const;
    /// The inner container is never smaller than the view; a vertical view keeps its top in place.
    void setInnerContainerSize(Size size);
    void setInnerContainerSizeForHeight(float height) {
        setInnerContainerSize({getInnerContainerSize().width, height});
    }
    void removeAllChildren();
    /// The layout applies to the inner container's children.
    void setLayoutType(LayoutType type) override { inner_->setLayoutType(type); }
    LayoutType getLayoutType() const override { return inner_->getLayoutType(); }
    void doLayout() override { inner_->doLayout(); }

    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setBounceable(bool on) { setBounceEnabled(on); }
    void setInertiaScrollEnabled(bool on) { inertia_ = on; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    /// Seconds and ease rate of the scrolls that the view makes by itself (bouncing back, scroll-to calls).
    void setAutoMoveDuration(float seconds) { autoMoveDuration_ = seconds; }
    float getAutoMoveDuration() const { return autoMoveDuration_; }
    void setAutoMoveEaseRate(float rate) { autoMoveEaseRate_ = rate; }
    float getAutoMoveEaseRate() const { return autoMoveEaseRate_; }
    /// How far, as a fraction of the view, the content may be pulled beyond an end (0: no limit).
    void setBeyondPercent(float fraction) { beyond_ = fraction; }
    float getBeyondPercent() const { return beyond_; }
    /// How high a strip at the top of a vertical view's content stays out of reach: the view's beginning stands
    /// below it, as the sky over a list's last row, which the list draws but never shows alone.
    void setTopOutOfReach(float points) { topOutOfReach_ = std::max(0.0f, points); }
    float getTopOutOfReach() const { return topOutOfReach_; }
    /// Points per wheel step.
    void setWheelStep(float points) { wheelStep_ = points; }
    float getWheelStep() const { return wheelStep_; }

    Vec2 getContentOffset() const;
    /// Moves at once, or over `seconds`; the offset is kept within the ends.
    void setContentOffset(Vec2 offset, float seconds = 0);
    void setContentOffsetInDuration(Vec2 offset, float seconds) { setContentOffset(offset, seconds); }
    Vec2 minContentOffset() const;
    Vec2 maxContentOffset() const { return {0, 0}; }
    bool isScrolling() const { return mode_ != Mode::Idle; }
    /// 0 with the beginning shown, 100 with the end.
    float getScrollYPercent() const;
    float getScrollXPercent() const;

    void scrollToTop(float seconds = 0) { scrollToYTop(seconds); }
    void scrollToBottom(float seconds = 0) { scrollToYLast(seconds); }
    void scrollToYTop(float seconds = 0);
    void scrollToYLast(float seconds = 0);
    void scrollToLeft(float seconds = 0, bool bounce = false);
    void scrollToRight(float seconds = 0, bool bounce = false);
    /// Scrolls so that y of the inner container is in the middle of the view.
    void scrollToCenterForPositionY(float y, float seconds = 0);
    void scrollToCenterForPositionX(float x, float seconds = 0);
    /// Stops a fling or timed scroll where it is.
    void stopAutoScroll();

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    bool interceptsChildTouches() const override { return direction_ != ScrollDirection::None; }
    void onInterceptBegan(const Touch& touch) override;
    bool onInterceptMoved(const Touch& touch) override;
    void onInterceptEnded(const Touch& touch) override;
    bool onMouseWheel(float delta) override;
    bool clipsChildren() const override { return isClippingEnabled(); }

    void copyProperties(const QKWidget& source) override;
    void copyChildren(const QKWidget& source) override;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }
    void onSizeChanged() override;
    void onChildrenChanged() override;
    void update(float dt) override;
    /// The offset changed (table views place their cells here).
    virtual void onScrolled();
    /// Moves the inner container, clamped to the ends unless `elastic`.
    void moveInnerTo(Vec2 offset, bool elastic);
    /// The finger let go of a drag, moving at `velocity` (points per second): fling, bounce back or stay.
    virtual void onDragReleased(Vec2 velocity);
    /// A timed scroll reached its target.
    virtual void onAutoScrollEnded() {}
    /// A touch on a child ended, which stopped the content where it was (a tap on a row while the list moved): it
    /// goes back within its ends.
    virtual void onStoppedByTouch();
    /// Where the drag that is under way started, as a content offset.
    Vec2 dragStartOffset() const { return dragStartOffset_; }
    void startAuto(Vec2 target, float seconds);

private:
    enum class Mode { Idle, Dragging, Fling, Auto };
    Vec2 clamp(Vec2 offset) const;
    Vec2 axisMask() const;
    void beginDrag(const Touch& touch);
    void dragTo(const Touch& touch);
    void release(const Touch& touch);

    std::shared_ptr<QKPanel> inner_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = true, inertia_ = true;
    float autoMoveDuration_ = 0.3f, autoMoveEaseRate_ = 2.0f, wheelStep_ = 40.0f, beyond_ = 0;
    float topOutOfReach_ = 0;

    Mode mode_ = Mode::Idle;
    Vec2 dragLast_, dragStart_, velocity_, dragStartOffset_;
    double lastMoveTime_ = 0;
    bool watching_ = false;
    Vec2 autoFrom_, autoTo_;
    float autoTime_ = 0, autoDuration_ = 0;
};

/// A scroll view that scrolls both ways.
class QKDragPanel {
public:
    static std::shared_ptr<QKScrollView> create() {
        auto view = QKScrollView::create();
        view->setDirection(ScrollDirection::Both);
        return view;
    }
};

}  // namespace nf
