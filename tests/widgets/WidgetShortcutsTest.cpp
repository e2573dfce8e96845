/*
 * Checks the chained widget shortcuts and the adaptor functions without drawing anything. Time
 * moves only when a test ticks a widget, so delays and animations give the same result on every
 * run. Two pieces of state reach beyond a single widget: the device frame, which is static and is
 * put back after use, and the adaptor switch, which lasts as long as its WidgetHost.
 */
#include <gtest/gtest.h>

#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/WidgetAdaptor.h"
#include "widgets/WidgetHost.h"
#include "widgets/WidgetShortcut.h"

namespace nf {
namespace {

// Advances the widget by frames times dt seconds. The 0.25 steps used here are exact in binary, so
// four of them make exactly one second.
void run(QKWidget& widget, int frames, float dt) {
    for (int i = 0; i < frames; ++i) widget.tick(dt);
}

TEST(WidgetShortcuts, ChainsPlaceAndAnimateTheWidget) {
    auto parent = QKPanel::create();
    auto w = QKPanel::create();
    WidgetShortcut chain = shortcut(*w);
    // Each link returns the chain, and widget() hands back the widget itself, not a copy, as the
    // address check shows.
    QKWidget& same = chain.addTo(*parent, 3, 7).pos(10, 20).anchorPoint(0, 1).size(50, 40).hide().widget();
    EXPECT_EQ(&same, w.get());
    EXPECT_EQ(w->getParent(), parent.get());
    EXPECT_EQ(w->getZOrder(), 3);
    EXPECT_EQ(w->getTag(), 7);
    EXPECT_EQ(w->getAnchorPoint(), (Vec2{0, 1}));
    EXPECT_EQ(w->getSize(), (Size{50, 40}));
    EXPECT_FALSE(w->isVisible());

    // A missing coordinate of moveTo stays where it is; moveBy's missing values are 0.
    shortcut(*w).show().moveTo(1, std::nullopt, 100).rotateYTo(1, 90).fadeTo(1, 127.5f).scaleBy(1, 2);
    run(*w, 4, 0.25f);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->getPosition(), (Vec2{10, 100}));
    const engine::Node& node = *w;
    EXPECT_FLOAT_EQ(node.getRotationX(), 0);  // the X angle went to 0 as the Y angle turned
    EXPECT_FLOAT_EQ(node.getRotationY(), 90);
    // The target of 127.5 loses its fraction and is not rounded up to 128.
    EXPECT_EQ(w->getOpacity(), 127);
    EXPECT_FLOAT_EQ(w->getScaleX(), 2);

    // The missing y of moveBy counts as 0, so (10, 100) becomes (15, 100), and tintTo's missing
    // green and blue are 0 as well. Turning X to 10 takes the Y angle from 90 back to 0. The
    // missing X skew keeps its value.
    shortcut(*w).moveBy(1, 5).tintTo(0, 255).rotateXTo(0, 10).skewTo(0, std::nullopt, 15);  // a skew ends the chain
    run(*w, 5, 0.25f);
    EXPECT_EQ(w->getPosition(), (Vec2{15, 100}));
    EXPECT_EQ(w->getColor(), (Color3{255, 0, 0}));
    EXPECT_FLOAT_EQ(node.getRotationX(), 10);
    EXPECT_FLOAT_EQ(node.getRotationY(), 0);
    EXPECT_FLOAT_EQ(w->getSkewX(), 0);
    EXPECT_FLOAT_EQ(w->getSkewY(), 15);

    shortcut(*w).removeSelf();
    EXPECT_EQ(w->getParent(), nullptr);
    shortcut(*w).removeSelf();  // nothing without a parent
}

TEST(WidgetShortcuts, AlignWordsParentSpaceAndTheFrameCentre) {
    auto w = QKPanel::create();
    // An anchor that no align word would set, so the next check can tell that "middle" is accepted
    // yet changes nothing.
    w->setAnchorPoint({0.2f, 0.7f});
    EXPECT_TRUE(shortcut(*w).setAlign("middle"));
    EXPECT_EQ(w->getAnchorPoint(), (Vec2{0.2f, 0.7f}));
    for (const auto& [word, anchor] :
         {std::pair{"left", Vec2{0, 0.5f}}, std::pair{"right", Vec2{1, 0.5f}}, std::pair{"center", Vec2{0.5f, 0.5f}}}) {
        EXPECT_TRUE(shortcut(*w).setAlign(word));
        EXPECT_EQ(w->getAnchorPoint(), anchor) << word;
    }
    // With no parent yet, the point comes back unchanged.
    EXPECT_EQ(shortcut(*w).convertToParentSpace({3, 4}), (Vec2{3, 4}));
    auto parent = QKPanel::create();
    shortcut(*w).size(10, 10).anchorPoint(0, 0).pos(100, 50).addTo(*parent);
    w->setScale(2);
    // The point is scaled and then shifted by the position: 100 + 2 * 3 = 106 and 50 + 2 * 4 = 58.
    // The zero anchor keeps the widget's origin at its position.
    EXPECT_EQ(shortcut(*w).convertToParentSpace({3, 4}), (Vec2{106, 58}));

    // The frame is shared by all widgets, so the old value is saved here and restored below to
    // keep other tests unaffected.
    const Size before = WidgetShortcut::deviceFrame();
    WidgetShortcut::setDeviceFrame({960, 640});
    EXPECT_EQ(shortcut(*w).center().widget().getPosition(), (Vec2{480, 320}));
    WidgetShortcut::setDeviceFrame(before);
}

TEST(WidgetShortcuts, TimeOutCallsOnceAfterTheDelayAndCanBeStopped) {
    auto w = QKPanel::create();
    int calls = 0;
    QKWidget* seen = nullptr;
    shortcut(*w).timeOut(
        [&](QKWidget& sender) {
            ++calls;
            seen = &sender;
        },
        0.5f);
    run(*w, 1, 0.25f);
    EXPECT_EQ(calls, 0);
    // Brings the total to 1.25 seconds, over twice the delay, so a repeating timer would show up
    // as a second call.
    run(*w, 4, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, w.get());

    auto* action = shortcut(*w).timeOut([&](QKWidget&) { ++calls; }, 0.5f);
    ASSERT_NE(action, nullptr);
    // Stopped before any tick, so the count stays at the 1 left by the first timer.
    w->stopAction(action);
    run(*w, 4, 0.25f);
    EXPECT_EQ(calls, 1);
}

TEST(WidgetAdaptor, SwitchMakesContentAdaptAChangeOfNothingWhoeverAsks) {
    WidgetHost host;
    auto label = QKLabel::create();
    // Ends the test if the label doesn't start out true, because the checks below rely on that
    // starting value.
    ASSERT_TRUE(label->isIgnoreContentAdaptWithSize());
    adaptor::setEnabled(true);
    label->ignoreContentAdaptWithSize(false);  // as a screen calls it
    EXPECT_TRUE(label->isIgnoreContentAdaptWithSize());
    EXPECT_TRUE(QKLabel::create()->isIgnoreContentAdaptWithSize()) << "a widget's own set-up is not blocked";
    adaptor::setEnabled(false);
    // The same call as before now takes effect, which shows that the switch alone held it back.
    label->ignoreContentAdaptWithSize(false);
    EXPECT_FALSE(label->isIgnoreContentAdaptWithSize());
}

TEST(WidgetAdaptor, TheSwitchLivesAndDiesWithTheGamesHost) {
    {
        // The inner scope destroys this host before the checks that follow.
        WidgetHost first;
        adaptor::setEnabled(true);
        EXPECT_TRUE(adaptor::isEnabled());
    }
    EXPECT_FALSE(adaptor::isEnabled()) << "no host, no switch";
    WidgetHost second;  // a restart builds a new host
    EXPECT_FALSE(adaptor::isEnabled());
    EXPECT_FALSE(second.adaptorEnabled());
}

TEST(WidgetAdaptor, OneHandlerForEnterAndExitAndOneForFrames) {
    auto root = QKPanel::create();
    auto w = QKPanel::create();
    std::vector<std::string> states;
    // Captures w by reference; a copied shared_ptr would let the widget's own handler keep it
    // alive.
    adaptor::registerStateScriptHandle(*w, [&](QKWidget& sender, std::string_view state) {
        EXPECT_EQ(&sender, w.get());
        states.emplace_back(state);
    });
    float frames = 0;
    // Sums the time passed rather than counting calls, so one tick of 0.5 gives 0.5. The tick
    // reaches w through root.
    adaptor::registerUpdateScriptHandle(*w, [&](float dt) { frames += dt; });
    root->addChild(w);
    root->onEnter();
    root->tick(0.5f);
    root->onExit();
    EXPECT_EQ(states, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_FLOAT_EQ(frames, 0.5f);

    // The single state handler stands on two listeners, enter and exit, and removing it must clear
    // both.
    adaptor::unRegisterStateScriptHandle(*w);
    adaptor::unRegisterUpdateScriptHandle(*w);
    EXPECT_FALSE(w->hasZQListener(QKWIDGET_ENTER));
    EXPECT_FALSE(w->hasZQListener(QKWIDGET_EXIT));
    EXPECT_FALSE(w->hasZQListener(QKWIDGET_ENTERFRAME));
}

}  // namespace
}  // namespace nf
