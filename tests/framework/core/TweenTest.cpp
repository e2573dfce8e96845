/*
 * Builds tween descriptions, runs them on a real node and checks where the node ends up after a
 * given time. A description holds steps; the manager turns them into engine actions, tags and
 * registers them, and the parent's tick moves them on. Building also writes defaults and clamped
 * values back into the step, which several tests read afterwards. Expected positions rest on the
 * fixture: the node starts at (20, 30) in a parent of 200 by 100.
 */
#include "framework/core/TweenManager.h"

#include <gtest/gtest.h>

#include "engine/ActionComposite.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "framework/core/TweenBuilders.h"

namespace nf {
namespace {

using engine::Node;

/// A node with a parent, stepped frame by frame like the scene stack does.
struct TweenFixture : testing::Test {
    engine::NodePtr parent = Node::create();
    engine::NodePtr node = Node::create();
    TweenManager tweens;

    // The parent is entered so that its child's actions run when it is ticked; the destructor
    // makes the matching exit.
    TweenFixture() {
        parent->setContentSize({200, 100});
        parent->addChild(node);
        node->setPosition(20, 30);
        parent->onEnter();
    }
    ~TweenFixture() override { parent->onExit(); }

    void play(double seconds, double frame = 0.1) {
        // Adding 0.1 ten times gives slightly less than 1. Without the small margin the loop would
        // then run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += frame) parent->tick(static_cast<float>(frame));
    }
    TweenPtr tween(std::vector<TweenStep> steps) {
        auto t = std::make_shared<Tween>();
        t->target = node;
        t->steps = std::move(steps);
        return t;
    }
};

TweenStep step(double duration) {
    TweenStep s;
    s.duration = duration;
    return s;
}

TEST_F(TweenFixture, MovesToAbsoluteAndRelativeTargets) {
    auto to = step(0.5);
    // Only x is given, so y keeps its 30.
    to.x = 100;
    tweens.to(tween({to}));
    play(0.5);
    EXPECT_EQ(node->getPosition(), (engine::Vec2{100, 30}));

    auto by = step(0.5);
    by.xBy = 10;  // a missing component is no move
    tweens.to(tween({by}));
    play(0.5);
    EXPECT_EQ(node->getPosition(), (engine::Vec2{110, 30}));

    auto share = step(0.2);
    // A share is taken of the parent's size: 0.5 of 200 is 100.
    share.px = 0.5;
    tweens.to(tween({share}));
    play(0.2);
    EXPECT_EQ(node->getPosition(), (engine::Vec2{100, 30}));
}

TEST_F(TweenFixture, RelativeScalesSizesAndSkewsDefaultToNoChange) {
    node->setScaleX(1);
    node->setScaleY(3);
    node->setContentSize({80, 40});
    auto s = step(0.3);
    // The scale is a factor: 1 times 2 gives 2, and the missing Y factor leaves 3 alone. The width
    // becomes half of the parent's 200, and the height stays at 40.
    s.scaleXBy = 2;
    s.pwidth = 0.5;
    s.skewXBy = 10;
    tweens.to(tween({s}));
    play(0.3);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_EQ(node->getContentSize(), (engine::Size{100, 40}));
    EXPECT_FLOAT_EQ(node->getSkewX(), 10);
    EXPECT_FLOAT_EQ(node->getSkewY(), 0);
}

TEST_F(TweenFixture, RotationsTurnTheXAndYAnglesApart) {
    auto x = step(0.2);
    x.rotateX = 30;  // the Y angle goes to 0
    // A starting angle of 10 on both axes shows that the Y angle really is driven to 0 and was not
    // there already.
    node->setRotation(10);
    tweens.to(tween({x}));
    play(0.2);
    EXPECT_FLOAT_EQ(node->getRotationX(), 30);
    EXPECT_FLOAT_EQ(node->getRotationY(), 0);

    auto by = step(0.2);
    by.rotateYBy = 45;
    // In a relative turn the missing X part means no change, whereas the absolute turn above sent
    // the missing angle to 0.
    tweens.to(tween({by}));
    play(0.2);
    EXPECT_FLOAT_EQ(node->getRotationX(), 30);
    EXPECT_FLOAT_EQ(node->getRotationY(), 45);

    // The X angle turns the horizontal axis only: a point on the vertical axis stays where it was.
    node->setPosition(0, 0);
    node->setRotationX(90);
    node->setRotationY(0);
    const auto t = node->getNodeToParentTransform();
    EXPECT_NEAR(t.apply({1, 0}).y, -1, 1e-5);  // clockwise
    EXPECT_NEAR(t.apply({0, 1}).y, 1, 1e-5);
}

TEST_F(TweenFixture, AnEffectTakesItsDefaultsAndAnUnknownOneGivesNothing) {
    auto waves = step(1);
    waves.effect.emplace().type = "waves3d";
    // The call fills the missing values into the step it is given, so they can be read back from
    // it.
    ASSERT_EQ(getEffectAction(node.get(), waves).size(), 1u);
    EXPECT_EQ(waves.effect->size, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(waves.effect->waves, 5);
    EXPECT_EQ(waves.effect->amplitude, 40);

    auto ripple = step(1);
    ripple.effect.emplace().type = "ripple3D";
    ripple.effect->size = std::array<int, 2>{8, 6};
    ASSERT_EQ(getEffectAction(node.get(), ripple).size(), 1u);
    EXPECT_EQ(ripple.effect->size, (std::array<int, 2>{8, 6}));  // given values stay
    EXPECT_EQ(ripple.effect->position, (engine::Vec2{0, 0}));
    EXPECT_EQ(ripple.effect->radius, 5);

    auto other = step(1);
    other.effect.emplace().type = "sparkle";
    EXPECT_TRUE(getEffectAction(node.get(), other).empty());
}

TEST_F(TweenFixture, BuildersWriteBackClampsAndDefaults) {
    auto fade = step(1);
    fade.alpha = 1.5;
    fade.blink = TweenBlink{};
    fade.ease = TweenEase{"ease.elastic.out", std::nullopt};
    fade.x = 5;
    // The three actions are the fade, the blink and the eased move.
    EXPECT_EQ(buildStepActions(node.get(), fade).size(), 3u);
    EXPECT_EQ(fade.alpha, 1);
    EXPECT_EQ(fade.blink->count, 2);
    EXPECT_EQ(fade.ease->rate, 0.3);

    auto unknownEase = step(1);
    unknownEase.x = 5;
    unknownEase.scale = 2;
    unknownEase.ease = TweenEase{"ease.none", std::nullopt};
    EXPECT_EQ(buildStepActions(node.get(), unknownEase).size(), 1u);  // the move is left out, the scale stays

    const auto c = colorChannels(16737897);
    // 16737897 is 255 * 65536 + 102 * 256 + 105. A negative number gives the same channels with
    // their signs turned, which suits a relative tint.
    EXPECT_EQ((std::array{c.r, c.g, c.b}), (std::array{255, 102, 105}));
    const auto down = colorChannels(-16737897);
    EXPECT_EQ((std::array{down.r, down.g, down.b}), (std::array{-255, -102, -105}));
}

TEST_F(TweenFixture, TagsRegistryAndKilling) {
    auto a = tween({step(1)});
    a->steps[0].x = 50;
    tweens.to(a);
    // Tags start at 256 and go up by one for each newly registered tween, so b gets 257. A tween
    // the manager does not know gives -1.
    EXPECT_EQ(tweens.getTweenTag(a), 256);
    tweens.createAction(a);
    EXPECT_EQ(tweens.getTweenTag(a), 256);  // built twice, it keeps its first tag
    auto b = tween({step(1)});
    b->steps[0].y = 50;
    tweens.createTween(b);
    EXPECT_EQ(tweens.getTweenTag(b), 257);
    EXPECT_EQ(tweens.getTweenTag(std::make_shared<Tween>()), -1);

    tweens.kill(a);
    EXPECT_EQ(tweens.getTweenTag(a), -1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // the second build of a still runs: kill stops the last one

    auto fast = tween({step(1)});
    fast->steps[0].x = 0;
    fast->speed = 2;
    const auto action = tweens.to(fast);
    EXPECT_EQ(action->getTag(), -1);
    tweens.kill(fast);  // stops it even though it carries no tag
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    tweens.clearAll(*node);
    EXPECT_EQ(tweens.getTweenTag(b), -1);
    // This action was not built by the manager, yet killAll must stop it as well.
    node->runAction(std::make_shared<engine::DelayTime>(5));
    tweens.killAll(*node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    tweens.reset();
    EXPECT_EQ(tweens.getCount(), 256);
}

TEST_F(TweenFixture, DelaysCallbacksAndRepeats) {
    int stepDone = 0, allDone = 0;
    double doneAt = -1, now = 0;
    auto s = step(0.4);
    // The delay comes before the move, so the first run ends at 0.2 + 0.4 = 0.6.
    s.delay = 0.2;
    s.x = 60;
    s.onComplete = [&](Node&) {
        ++stepDone;
        if (doneAt < 0) doneAt = now;
    };
    auto t = tween({s});
    t->repeated = 3;
    t->onComplete = [&](Node&) { ++allDone; };
    tweens.to(t);
    // Three runs of 0.6 take 1.8, which fits into these 20 frames of 0.1. The step reports three
    // times, the whole tween once.
    for (int i = 0; i < 20; ++i) {
        now += 0.1;
        parent->tick(0.1f);
    }
    EXPECT_NEAR(doneAt, 0.6, 1e-6);
    EXPECT_EQ(stepDone, 3);
    EXPECT_EQ(allDone, 1);

    // A step with only a duration takes no time; a description without steps builds nothing.
    auto onlyDuration = tween({step(5), s});
    tweens.to(onlyDuration);
    // The 5 seconds of the first step are not waited for, so 0.6 is enough for a fourth report.
    play(0.6);
    EXPECT_EQ(stepDone, 4);
    EXPECT_EQ(tweens.to(tween({})), nullptr);
}

TEST_F(TweenFixture, ForeverSwingsAndFromPlaysBackwards) {
    auto right = step(1), left = step(1);
    right.x = 30;
    left.x = 10;
    auto swing = tween({right, left});
    swing->repeated = -1;
    tweens.to(swing);
    // One swing to 30 and back to 10 takes 2 seconds, so after 20 the node is back at 10, and a
    // second later at 30.
    play(20);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    play(1);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    tweens.killAll(*node);

    node->setPosition(100, 30);
    auto back = step(1);
    back.x = 0;
    auto from = tween({back});
    // The node jumps to the step's target, 0, and then travels back to the 100 where it stood.
    tweens.from(from);
    EXPECT_EQ(node->getPositionX(), 0);  // placed at the end value at once
    tweens.kill(from);                   // the original is not what runs
    play(1);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(TweenFixture, OnUpdateRunsFromBuildTimeUntilItsStepEnds) {
    int updates = 0;
    auto first = step(0.3), second = step(0.3);
    first.x = 50;
    second.x = 0;
    second.onUpdate = [&](Node&, float) { ++updates; };
    // The update callback belongs to the second step, but it must already count during the three
    // frames of the first.
    tweens.to(tween({first, second}));
    play(0.3);
    EXPECT_GE(updates, 3);  // already during the first step
    // Longer than the 0.3 still left, so the count taken next is final.
    play(0.5);
    const int atEnd = updates;
    play(0.5);
    EXPECT_EQ(updates, atEnd);
}

TEST_F(TweenFixture, ProgressRunsOnlyOnAProgressDisplay) {
    auto bar = std::make_shared<engine::ProgressTimer>();
    parent->addChild(bar);
    auto s = step(0.5);
    s.progress = TweenProgress{0, 80, 1, std::nullopt, std::nullopt, true};
    // A plain node has no percentage to drive, so no action is built for it.
    EXPECT_TRUE(getProgressAction(node.get(), s).empty());
    auto t = std::make_shared<Tween>();
    t->target = bar;
    t->steps = {s};
    tweens.to(t);
    // The display type is set as the tween starts, before any frame.
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::Bar);
    play(0.5);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
}

TEST_F(TweenFixture, FollowKeepsTheFollowedNodeCentredWithinItsBounds) {
    auto hero = Node::create();
    node->addChild(hero);
    hero->setPosition(150, 50);
    int updates = 0;
    auto t = std::make_shared<Tween>();
    t->target = node;
    t->follow = TweenFollow{hero, engine::Rect{{0, 0}, {400, 200}}, [&](float) { ++updates; }};
    const auto action = tweens.to(t);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->getTag(), -1);
    play(0.1);
    // The hero at (150, 50) should appear at the screen centre (100, 50), so the node moves by -50
    // and 0.
    EXPECT_EQ(node->getPosition(), (engine::Vec2{-50, 0}));  // the parent (the screen) is 200 by 100
    hero->setPosition(390, 190);
    play(0.1);
    // Centring would need (-290, -140), but the bounds of 400 by 200 allow no more than 200 - 400
    // and 100 - 200.
    EXPECT_EQ(node->getPosition(), (engine::Vec2{-200, -100}));  // stopped at the bounds' far corner
    EXPECT_EQ(updates, 2);
    // The parent's hold, the test's own pointer and the graveyard are all cleared before the tick.
    // With the hero gone, the follow ends by itself.
    hero->removeFromParent();
    hero.reset();
    engine::Graveyard::flush();
    play(0.1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace nf
