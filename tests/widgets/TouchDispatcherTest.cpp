/*
 * Checks which widget a press, tap, drag or key reaches and which events it hears. Fixture builds
 * buttons that append their name to a shared log when clicked, so the log shows both who was
 * clicked and in what order. Touches go straight into the dispatcher, or through an input router
 * in the last test. Time stands still unless a test calls setTime(), which the double click and
 * the delayed press depend on.
 */
#include "widgets/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "widgets/QKPanel.h"
#include "widgets/QKScrollView.h"
#include "widgets/WidgetHost.h"

namespace nf {
namespace {

struct Fixture {
    std::shared_ptr<QKPanel> root = QKPanel::create();
    TouchDispatcher touches{root};
    std::string log;
    Fixture() { root->setSize(960, 640); }

    // Places a button with its lower left corner at r.origin in the parent's coordinates, the root
    // being the parent if none is given. A higher z lies on top. The handler copies the name but
    // refers to the fixture's log, so the fixture must outlive the clicks.
    std::shared_ptr<QKWidget> button(const std::string& name, Rect r, int z = 0, engine::Node* parent = nullptr) {
        auto b = QKWidget::create();
        b->setName(name);
        b->setAnchorPoint({0, 0});
        b->setPosition(r.origin);
        b->setSize(r.size);
        b->setTouchEnabled(true);
        b->addZQListener(QKWIDGET_CLICK, [this, name] { log += name + ";"; });
        (parent ? parent : root.get())->addChild(b, z);
        return b;
    }
    void tap(Vec2 p) {
        touches.touchBegan(p);
        touches.touchEnded(p);
    }
};

TEST(TouchDispatcher, TopmostVisibleEnabledWidgetTakesTheTapAndSwallowsIt) {
    Fixture f;
    auto below = f.button("below", {{0, 0}, {100, 100}});
    auto above = f.button("above", {{50, 50}, {100, 100}}, 1);
    f.tap({75, 75});
    EXPECT_EQ(f.log, "above;");
    // A widget that does not swallow still gets its click, and the touch goes on to the one
    // beneath, hence "above" before "below".
    above->setSwallowTouch(false);
    f.tap({75, 75});
    EXPECT_EQ(f.log, "above;above;below;");
    f.log.clear();
    // Hidden, disabled and touch-disabled are tried in turn; in each state the widget lets the tap
    // through to "below".
    above->setVisible(false);
    f.tap({75, 75});
    above->setVisible(true), above->setEnabled(false);
    f.tap({75, 75});
    above->setEnabled(true), above->setTouchEnabled(false);
    f.tap({75, 75});
    EXPECT_EQ(f.log, "below;below;below;");
    EXPECT_EQ(f.touches.widgetAt({75, 75}), below.get());
    EXPECT_EQ(f.touches.widgetAt({500, 500}), nullptr);
}

TEST(TouchDispatcher, TraceTellsWhereEachPressWentAndHowItEnded) {
    Fixture f;
    std::vector<std::string> lines;
    // The line is copied into a string because a string_view does not own its text.
    f.touches.setTrace([&](std::string_view line) { lines.emplace_back(line); });
    auto below = f.button("below", {{0, 0}, {100, 100}});
    auto above = f.button("above", {{50, 50}, {100, 100}}, 1);
    f.tap({75, 75});
    f.tap({500, 500});
    f.touches.touchBegan({20, 20});
    // The button leaves the tree between press and release. The release is still traced against
    // it, but it gets no click, as the log at the end shows.
    below->removeFromParent();
    f.touches.touchEnded({20, 20});
    f.touches.touchBegan({120, 120});
    f.touches.touchCancelled({120, 120});
    const std::vector<std::string> expected{"press at 75,75: under it above below; taken by above",
                                            "release at 75,75: above",
                                            "press at 500,500: under it nothing; taken by none",
                                            "press at 20,20: under it below; taken by below",
                                            "release at 20,20: below (left the stage)",
                                            "press at 120,120: under it above; taken by above",
                                            "touch cancelled at 120,120: above"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(f.log, "above;");
}

TEST(TouchDispatcher, HiddenAncestorsAndClippingHideChildren) {
    Fixture f;
    auto clip = QKPanel::create();
    clip->setSize(100, 100);
    clip->setClippingEnabled(true);
    f.root->addChild(clip);
    f.button("inside", {{50, 50}, {100, 100}}, 0, clip.get());
    // The button spans 50 to 150 and so contains this point, but the panel shows it only up to
    // 100.
    f.tap({120, 120});  // outside the clipping panel
    f.tap({60, 60});
    EXPECT_EQ(f.log, "inside;");
    clip->setVisible(false);
    f.tap({60, 60});
    EXPECT_EQ(f.log, "inside;");
}

TEST(TouchDispatcher, DragCancelsTheClickUnlessMovingIsAllowedOrTheAreaIsWidened) {
    Fixture f;
    auto b = f.button("b", {{0, 0}, {100, 100}});
    f.touches.touchBegan({10, 10});
    f.touches.touchMoved({60, 60});
    f.touches.touchEnded({60, 60});
    // The finger was still inside the button on release; it is the movement of 50 each way that
    // costs the click.
    EXPECT_EQ(f.log, "");
    b->setClickMoveEnabled(true);
    f.touches.touchBegan({10, 10});
    f.touches.touchMoved({60, 60});
    f.touches.touchEnded({60, 60});
    EXPECT_EQ(f.log, "b;");
    b->setClickMoveEnabled(false);
    f.touches.touchBegan({10, 10});
    f.touches.touchEnded({150, 10});  // released outside: no click
    EXPECT_EQ(f.log, "b;");
}

TEST(TouchDispatcher, ClickAreaLengthWidensASmallButton) {
    Fixture f;
    auto b = f.button("close", {{100, 100}, {20, 20}});
    f.tap({95, 95});
    EXPECT_EQ(f.log, "");
    b->setClickAreaLength(100);
    // The length is the full side of a square about the centre: 110 - 50 = 60 to 160. So 65 is
    // inside, though the button itself starts at 100.
    f.tap({65, 65});
    f.tap({40, 40});  // beyond 50 from the centre
    EXPECT_EQ(f.log, "close;");
}

TEST(TouchDispatcher, HitRectAndCircleReplaceTheBox) {
    Fixture f;
    auto b = f.button("b", {{0, 0}, {100, 100}});
    // The 20 x 20 area sits about the widget's centre, from 40 to 60, so the tap at 10,10 misses
    // although it is inside the box.
    b->setHitRect({20, 20}, {0, 0});
    f.tap({50, 50});
    f.tap({10, 10});
    // A zero size removes the replacement area; otherwise the tap at 50,95 below would miss.
    b->setHitRect({0, 0}, {0, 0});
    b->setHitType(QKTYPE_CIRCLE);
    // 48 away from the centre on both axes is a distance of about 68, beyond the radius of 50. The
    // tap at 50,95 is 45 away and hits.
    f.tap({2, 2});  // a corner lies outside the circle
    f.tap({50, 95});
    EXPECT_EQ(f.log, "b;b;");
}

TEST(TouchDispatcher, OneHandlerPerEventReplacedOnRebindingAndReadable) {
    Fixture f;
    auto b = f.button("b", {{0, 0}, {100, 100}});
    int first = 0, second = 0;
    b->addZQListener(QKWIDGET_CLICK, [&] { ++first; });
    // The handler read here stays usable after it has been replaced, so a caller can put its own
    // in place for a while and then restore this one.
    auto saved = b->getZQListener(QKWIDGET_CLICK);
    b->addZQListener(QKWIDGET_CLICK, [&](QKWidget& w) { second += w.getName() == "b"; });
    f.tap({5, 5});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    b->addZQListener(QKWIDGET_CLICK, saved);
    f.tap({5, 5});
    EXPECT_EQ(first, 1);
    b->removeZQListener(QKWIDGET_CLICK);
    EXPECT_FALSE(b->getZQListener(QKWIDGET_CLICK));
    f.tap({5, 5});
    EXPECT_EQ(first, 1);
}

TEST(TouchDispatcher, HandlerMayRemoveItsOwnWidgetAndTouchEventsComeInOrder) {
    Fixture f;
    auto b = f.button("b", {{0, 0}, {100, 100}});
    std::string order;
    b->addZQListener(QKWIDGET_TOUCHBEGAN,
                     [&](QKWidget& w) { order += "began@" + std::to_string(int(w.getTouchStartPos().x)) + ";"; });
    b->addZQListener(QKWIDGET_TOUCHMOVED, [&] { order += "moved;"; });
    b->addZQListener(QKWIDGET_TOUCHENDED, [&] { order += "ended;"; });
    b->addZQListener(QKWIDGET_CLICK, [&](QKWidget& w) {
        order += "click;";
        // Removal happens while the dispatcher is still delivering the release. The test's own
        // pointer `b` keeps the widget alive for the check of its parent afterwards.
        w.removeFromParent();
    });
    f.touches.touchBegan({5, 5});
    f.touches.touchMoved({6, 6});
    f.touches.touchEnded({6, 6});
    EXPECT_EQ(order, "began@5;moved;ended;click;");
    EXPECT_EQ(b->getParent(), nullptr);
    f.tap({5, 5});
    EXPECT_EQ(order, "began@5;moved;ended;click;");
}

TEST(TouchDispatcher, DoubleClickWithinTheGap) {
    Fixture f;
    auto b = f.button("b", {{0, 0}, {100, 100}});
    int doubles = 0;
    b->setDoubleClickEnabled(true);
    b->addZQListener(QKWIDGET_DOUBLECLICK, [&] { ++doubles; });
    f.tap({5, 5});
    f.touches.setTime(0.2);
    f.tap({5, 5});
    f.touches.setTime(1.0);
    // This tap comes 0.8 s after the last one, too late for a pair, and counts as a plain click.
    // The second tap was reported as a double click instead of a click, so the log holds two
    // entries for three taps.
    f.tap({5, 5});
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(f.log, "b;b;");
}

TEST(TouchDispatcher, KeysReachKeyboardEnabledWidgets) {
    Fixture f;
    auto b = f.button("b", {{0, 0}, {10, 10}});
    int code = 0;
    b->addZQListener(QKWIDGET_KEYUP, [&](QKWidget&, int k) { code = k; });
    // The first argument false means the key went up. No touch or focus comes before it: the
    // keyboard flag alone decides whether the widget hears of the key.
    f.touches.key(false, 27);
    EXPECT_EQ(code, 0);
    b->setKeyboardEnabled(true);
    f.touches.key(false, 27);
    EXPECT_EQ(code, 27);
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(TouchDispatcher, AWidenedAreaNeverTakesAPressFromInsideAnotherButton) {
    Fixture f;
    f.button("left", {{0, 0}, {40, 40}});
    auto right = f.button("right", {{50, 0}, {40, 40}}, 1);  // drawn above, its area widened over "left"
    // The area reaches 50 from the centre at 70, so it covers x from 20 to 120 and overlaps
    // "left", which ends at 40. At 35 the real box of "left" wins even though "right" is drawn
    // above it; at 45 no real box competes.
    right->setClickAreaLength(100);
    f.tap({35, 20});  // inside "left"
    f.tap({45, 20});  // in the gap: the widened area
    EXPECT_EQ(f.log, "left;right;");
    EXPECT_EQ(f.touches.widgetAt({35, 20})->getName(), "left");
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

TEST(TouchDispatcher, ABeganDelayHoldsThePressBackButLosesNoTapOrDrag) {
    // The host is handed to nobody: while it exists, its delay applies to the dispatcher built
    // after it.
    WidgetHost host;
    host.touchBeganDelay = 0.2;
    Fixture f;
    auto b = f.button("b", {{0, 0}, {100, 100}});
    bool began = false;
    b->addZQListener(QKWIDGET_TOUCHBEGAN, [&] { began = true; });

    // Held: the widget hears of it once the clock passes the delay.
    f.touches.setTime(1.0);
    // A held press already counts as taken, so the caller gets true although the widget has heard
    // nothing yet.
    EXPECT_TRUE(f.touches.touchBegan({50, 50}));
    f.touches.setTime(1.1);
    EXPECT_FALSE(began);
    EXPECT_TRUE(f.touches.isTouching());
    // 0.25 s after the press, past the delay of 0.2. Moving the clock is what delivers the held
    // press; no further touch event is needed.
    f.touches.setTime(1.25);
    EXPECT_TRUE(began);
    f.touches.touchEnded({50, 50});
    EXPECT_EQ(f.log, "b;");

    // A tap shorter than the delay begins when it ends, and clicks.
    began = false;
    f.touches.touchBegan({50, 50});
    // The clock has not moved since the press, so the release itself has to deliver the beginning
    // first and then the click.
    f.touches.touchEnded({50, 50});
    EXPECT_TRUE(began);
    EXPECT_EQ(f.log, "b;b;");

    // A cancelled press never begins; a press on nothing is not taken.
    began = false;
    f.touches.touchBegan({50, 50});
    f.touches.touchCancelled({50, 50});
    // Far beyond the delay, to show that the cancelled press is not still waiting to be delivered.
    f.touches.setTime(5);
    EXPECT_FALSE(began);
    EXPECT_FALSE(f.touches.touchBegan({500, 500}));
    EXPECT_FALSE(f.touches.isTouching());
}

TEST(TouchDispatcher, ADragInsideTheDelayStillScrollsItsContainer) {
    WidgetHost host;
    host.touchBeganDelay = 0.5;
    Fixture f;
    auto scroll = QKScrollView::create();
    scroll->setAnchorPoint({0, 0});
    scroll->setSize(200, 200);
    scroll->setInnerContainerSize({200, 800});
    scroll->setTouchEnabled(true);
    f.root->addChild(scroll);
    auto inner = f.button("inner", {{0, 0}, {200, 800}}, 0, scroll->getInnerContainer());
    const float before = scroll->getInnerContainer()->getPositionY();
    f.touches.touchBegan({100, 50});
    // The clock stands still throughout, so the delay never runs out and the movement alone must
    // start the scroll. The finger goes up by 20 a move, from 50 to 170.
    for (int i = 1; i <= 6; ++i) f.touches.touchMoved({100, 50.0f + 20 * i});
    f.touches.touchEnded({100, 170});
    EXPECT_NE(scroll->getInnerContainer()->getPositionY(), before);
    EXPECT_EQ(f.log, "");  // the drag went to the container, not a click on the row
}

}  // namespace
}  // namespace nf

#include "engine/InputRouter.h"

namespace nf {
namespace {

// A popup over the town, its close button taking it away on the press or on the release; then a tap on a town
// button inside the bar's scrolling row, the pointer moved there first as a desktop's is, must reach the button, and
// a tap beside the popup while it shows goes nowhere.
TEST(TouchDispatcher, APopupGoneOnItsPressOrReleaseLeavesNoTouchToSwallowTheNextTap) {
    for (const bool onPress : {true, false}) {
        WidgetHost host;
        engine::InputRouter router;  // outlives the dispatcher, which lets go of it
        Fixture f;
        f.touches.attach(router);
        auto bar = QKScrollView::create();
        bar->setAnchorPoint({0, 0});
        bar->setPosition({600, 0});
        bar->setSize(300, 100);
        bar->setInnerContainerSize({600, 100});
        bar->setTouchEnabled(true);
        f.root->addChild(bar);
        // Placed at 100 in the row, and the bar starts at 600, so on screen the button spans x 700
        // to 780. The presses at 750 and 740 would both hit it if nothing lay above.
        f.button("town", {{100, 10}, {80, 80}}, 0, bar->getInnerContainer());
        // Covers the whole root above the bar, so a press beside the close button lands here and
        // logs "mask;".
        auto popup = f.button("mask", {{0, 0}, {960, 640}}, 10);
        popup->setSwallowTouch(true);
        auto close = f.button("close", {{400, 400}, {60, 60}}, 0, popup.get());
        // The popup owns the close button, which owns this handler. A weak pointer keeps the
        // handler from owning the popup in turn, a cycle that would keep them all alive.
        close->addZQListener(onPress ? QKWIDGET_TOUCHBEGAN : QKWIDGET_TOUCHENDED,
                             [weak = std::weak_ptr<QKWidget>(popup)] {
                                 if (auto p = weak.lock()) p->removeFromParent();
                             });
        using T = host::InputEvent::Type;
        auto mouse = [&](T type, Vec2 at) {
            host::InputEvent e;
            e.type = type, e.x = at.x, e.y = at.y, e.button = 1;
            router.handle(e);
        };
        mouse(T::MouseDown, {750, 50}), mouse(T::MouseUp, {750, 50});
        EXPECT_EQ(f.log, "mask;") << "beside the popup";
        mouse(T::MouseDown, {430, 430}), mouse(T::MouseUp, {430, 430});
        ASSERT_EQ(popup->getParent(), nullptr);
        // Drops whatever the closing tap logged, so that the next check sees the following tap
        // alone.
        f.log.clear();
        mouse(T::MouseMove, {740, 50}), mouse(T::MouseDown, {740, 50}), mouse(T::MouseUp, {740, 50});
        EXPECT_EQ(f.log, "town;") << (onPress ? "closed on the press" : "closed on the release");
        // Router and dispatcher keep their own touch state, and both must have let go of it: a
        // touch left over from the removed popup would show here.
        EXPECT_FALSE(router.isTouching());
        EXPECT_FALSE(f.touches.isTouching());
    }
}

}  // namespace
}  // namespace nf
