/*
 * Drives a scroll view with simulated fingers, wheel notches and a hand-run clock, and checks its
 * content offset afterwards. A Scroller supplies the scene: drag() feeds touches to the
 * dispatcher, a sixtieth of a second per move, while step() runs frames of a thirtieth, in which
 * flings, timed scrolls and bounces go on. Both advance the same `now`, so time runs forward when
 * a test mixes them. Coordinates are y-up: the vertical view begins at its most negative offset
 * and ends at 0.
 */
#include "widgets/QKScrollView.h"

#include <gtest/gtest.h>

#include "widgets/TouchDispatcher.h"

namespace nf {
namespace {

// A 200 x 300 view over content 1000 high, so its offset runs from 300 - 1000 = -700 to 0. `root`
// stands before `touches` because members are initialised in declaration order and the dispatcher
// is built from it.
struct Scroller {
    std::shared_ptr<QKPanel> root = QKPanel::create();
    std::shared_ptr<QKScrollView> view = QKScrollView::create();
    TouchDispatcher touches{root};
    double now = 0;
    Scroller() {
        root->setSize(960, 640);
        view->setSize(200, 300);
        view->setInnerContainerSize({200, 1000});
        root->addChild(view);
        root->onEnter();
    }
    ~Scroller() { root->onExit(); }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) now += 1.0 / 30, touches.setTime(now), root->tick(1.0f / 30);
    }
    void drag(Vec2 from, Vec2 to, int moves) {
        touches.touchBegan(from);
        for (int i = 1; i <= moves; ++i) {
            now += 1.0 / 60, touches.setTime(now);
            // Without the cast, i / moves would be integer division and stay 0 until the last
            // move. From y 100 to 160 in 6 moves, the finger passes 110, 120 and so on.
            touches.touchMoved(from + (to - from) * (float(i) / moves));
        }
        touches.touchEnded(to);
    }
};

TEST(ScrollView, StartsAtTheBeginningAndOffsetsRunFromItToZero) {
    Scroller s;
    EXPECT_EQ(s.view->getContentOffset(), (Vec2{0, -700}));
    EXPECT_FLOAT_EQ(s.view->getScrollYPercent(), 0);
    s.view->scrollToYLast();
    EXPECT_EQ(s.view->getContentOffset(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(s.view->getScrollYPercent(), 100);
    s.view->setContentOffset({0, 50});  // beyond the end: clamped
    EXPECT_EQ(s.view->getContentOffset(), (Vec2{0, 0}));
    // Brings content position 500 to the middle of the view: 150 - 500 = -350.
    s.view->scrollToCenterForPositionY(500);
    EXPECT_EQ(s.view->getContentOffset(), (Vec2{0, -350}));
    s.view->setInnerContainerSize({200, 100});  // never smaller than the view
    EXPECT_EQ(s.view->getInnerContainerSize(), (Size{200, 300}));
}

TEST(ScrollView, ChildrenGoIntoTheInnerContainerAndCloneWithIt) {
    Scroller s;
    auto item = QKWidget::create();
    item->setName("item");
    s.view->addChild(item);
    EXPECT_EQ(item->getParent(), s.view->getInnerContainer());
    EXPECT_EQ(s.view->getChildByName("item"), item.get());
    auto copy = std::static_pointer_cast<QKScrollView>(s.view->clone());
    ASSERT_NE(copy->getChildByName("item"), nullptr);
    EXPECT_EQ(copy->getChildByName("item")->getParent(), copy->getInnerContainer());
    EXPECT_EQ(copy->getInnerContainerSize(), (Size{200, 1000}));
}

TEST(ScrollView, DragMovesTheContentAndAFlingCarriesOnThenStops) {
    Scroller s;
    s.drag({100, 100}, {100, 160}, 6);
    const float afterDrag = s.view->getContentOffset().y;
    // The whole 60 of the drag counts: -700 + 60 = -640.
    EXPECT_FLOAT_EQ(afterDrag, -640);
    EXPECT_TRUE(s.view->isScrolling());
    s.step(5);
    const float during = s.view->getContentOffset().y;
    EXPECT_GT(during, afterDrag);
    // Some 6.7 seconds, ample for the fling to die out.
    s.step(200);
    EXPECT_FALSE(s.view->isScrolling());
    EXPECT_GT(s.view->getContentOffset().y, during);
    EXPECT_LE(s.view->getContentOffset().y, 0);
}

TEST(ScrollView, WithoutInertiaItStopsWhereReleasedAndBouncesBackFromBeyondAnEnd) {
    Scroller s;
    s.view->setInertiaScrollEnabled(false);
    s.drag({100, 100}, {100, 160}, 6);
    EXPECT_FALSE(s.view->isScrolling());
    s.drag({100, 200}, {100, 100}, 5);  // pulls the top edge down beyond the beginning
    // The content stood at -640, so a pull of 100 takes it past -700. How far it gives beyond the
    // end is left open.
    EXPECT_LT(s.view->getContentOffset().y, -700);
    s.step(30);
    EXPECT_FLOAT_EQ(s.view->getContentOffset().y, -700);
    s.view->setBounceEnabled(false);
    s.drag({100, 200}, {100, 100}, 5);
    EXPECT_FLOAT_EQ(s.view->getContentOffset().y, -700);
}

TEST(ScrollView, DraggingAButtonInsideScrollsAndCancelsItsClick) {
    Scroller s;
    auto button = QKWidget::create();
    button->setAnchorPoint({0, 0});
    button->setSize(200, 1000);
    button->setTouchEnabled(true);
    int clicks = 0, cancels = 0;
    button->addZQListener(QKWIDGET_CLICK, [&] { ++clicks; });
    button->addZQListener(QKWIDGET_TOUCHCANCELLED, [&] { ++cancels; });
    s.view->addChild(button);
    s.drag({100, 100}, {100, 103}, 3);  // a small wobble still clicks
    EXPECT_EQ(clicks, 1);
    // Exact equality: a wobble of 3 must not shift the content at all.
    EXPECT_EQ(s.view->getContentOffset().y, -700);
    s.drag({100, 100}, {100, 150}, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_GT(s.view->getContentOffset().y, -700);
    // A sideways drag is not the vertical view's, so the button keeps it (and no click follows a drag).
    s.view->stopAutoScroll();
    s.drag({50, 100}, {150, 100}, 5);
    EXPECT_EQ(cancels, 1);
}

// A tap on a row while the content is flung beyond an end stops it there: it bounces back when the finger leaves, as
// after a drag, also when the tap clicks the row.
TEST(ScrollView, ATapThatStopsAFlingBeyondAnEndLetsTheContentBack) {
    Scroller s;
    auto row = QKWidget::create();
    row->setAnchorPoint({0, 0});
    row->setSize(200, 1000);
    row->setTouchEnabled(true);
    int clicks = 0;
    row->addZQListener(QKWIDGET_CLICK, [&] { ++clicks; });
    s.view->addChild(row);
    s.drag({100, 200}, {100, 100}, 3);  // flung down beyond the beginning
    s.step(2);
    // A precondition: if the content were back in range before the press, the bounce checked below
    // would prove nothing.
    ASSERT_LT(s.view->getContentOffset().y, -700);
    s.touches.touchBegan({100, 150});
    s.touches.touchEnded({100, 150});
    EXPECT_EQ(clicks, 1);
    s.step(30);
    EXPECT_FLOAT_EQ(s.view->getContentOffset().y, -700);
    EXPECT_FALSE(s.view->isScrolling());
}

TEST(ScrollView, TimedScrollsArriveAndTheWheelScrollsWithinTheEnds) {
    Scroller s;
    s.view->setContentOffset({0, -200}, 0.5f);
    // 8 frames are about 0.27 s of the 0.5 s scroll, so the offset is still on its way. The 10
    // frames after them bring 0.6 s, past its end.
    s.step(8);
    EXPECT_GT(s.view->getContentOffset().y, -700);
    EXPECT_LT(s.view->getContentOffset().y, -200);
    s.step(10);
    EXPECT_FLOAT_EQ(s.view->getContentOffset().y, -200);
    EXPECT_TRUE(s.touches.mouseWheel({100, 100}, -1));  // wheel down shows more of the end
    EXPECT_FLOAT_EQ(s.view->getContentOffset().y, -160);
    s.view->scrollToYTop();
    // The result tells whether the wheel was used: false when the content cannot move that way.
    EXPECT_FALSE(s.touches.mouseWheel({100, 100}, 1));   // already at the beginning
    EXPECT_FALSE(s.touches.mouseWheel({500, 500}, -1));  // not over the view
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(ScrollView, BeyondPercentLimitsHowFarTheEndsStretch) {
    Scroller s;
    s.view->setInertiaScrollEnabled(false);
    s.view->setBeyondPercent(0.1f);
    // Touches are sent by hand because drag() would also release, and the stretch has to be read
    // while the finger is down. The pull of 300 is held to a tenth of the view's height, 300 * 0.1
    // = 30.
    s.touches.touchBegan({100, 300});
    s.touches.touchMoved({100, 100});
    s.touches.touchMoved({100, 0});
    EXPECT_FLOAT_EQ(s.view->getContentOffset().y, -700 - 30);
    s.touches.touchEnded({100, 0});
}

TEST(ScrollView, AWidgetHiddenWhilePressedDoesNotClick) {
    Scroller s;
    auto b = QKWidget::create();
    b->setAnchorPoint({0, 0});
    b->setSize(100, 100);
    b->setTouchEnabled(true);
    int clicks = 0;
    b->addZQListener(QKWIDGET_CLICK, [&] { ++clicks; });
    s.root->addChild(b);
    s.touches.touchBegan({10, 10});
    b->setVisible(false);
    s.touches.touchEnded({10, 10});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace nf
