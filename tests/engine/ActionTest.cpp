/*
 * Drives actions on detached nodes by calling tick() by hand, so each check depends only on the
 * time passed in and needs no window or drawing. A test attaches an action with runAction(), steps
 * the node, then compares its properties and its count of running actions. That count shows
 * whether a finished action was dropped in the same tick that ended it. Most step sizes are binary
 * fractions such as 0.25 and 0.375, which add up without rounding and allow tight comparisons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"

namespace nf::engine {
namespace {

// Steps a node as the frame loop would, with a fixed frame time.
void run(Node& node, int frames, float dt) {
    for (int i = 0; i < frames; ++i) node.tick(dt);
}

TEST(Action, MoveEndsExactlyAtItsDurationAndIsRemoved) {
    auto node = Node::create();
    node->setPosition(10, 20);
    // Two ticks of 0.25 s are half the move: 10 + 50 = 60 across and 20 - 10 = 10 up.
    node->runAction(std::make_shared<MoveBy>(1.0, Vec2{100, -20}));
    run(*node, 2, 0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run(*node, 2, 0.25f);
    EXPECT_EQ(node->getPosition(), (Vec2{110, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Action, SequenceHandsLeftoverTimeToTheNextStepAndCallsInOrder) {
    auto node = Node::create();
    std::vector<std::string> calls;
    node->runAction(Sequence::create(
        std::make_shared<MoveTo>(0.5, Vec2{50, 0}), std::make_shared<CallFunc>([&] { calls.push_back("a"); }),
        std::make_shared<MoveBy>(0.5, Vec2{0, 100}), std::make_shared<CallFunc>([&] { calls.push_back("b"); })));
    // 0.375 of 0.5 s is three quarters of the way to 50, so 37.5; the first callback is not due
    // yet.
    node->tick(0.375f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 37.5f);
    EXPECT_TRUE(calls.empty());
    node->tick(0.25f);  // 0.125 s into the second move
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getPositionY(), 25);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    // Only 0.375 s of the second move is left, so this tick overshoots the end. The move must stop
    // at 100, and the zero-length callback after it must still run in the same tick.
    node->tick(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Action, CallbackThatStopsEverythingEndsTheSequenceThere) {
    auto node = Node::create();
    int after = 0;
    // The first callback stops the very sequence that is calling it. Callbacks take no time, so
    // without a check after each step the second would run in this same tick.
    node->runAction(Sequence::create(std::make_shared<CallFunc>([](Node& n) { n.stopAllActions(); }),
                                     std::make_shared<CallFunc>([&] { ++after; })));
    node->tick(0.1f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Action, SpawnRunsSideBySideAndMovesAddUp) {
    auto node = Node::create();
    // Both moves write the same position, so each has to add its own change; writing start plus
    // progress would wipe out the other's.
    node->runAction(Spawn::create(std::make_shared<MoveBy>(1.0, Vec2{100, 0}),
                                  std::make_shared<MoveBy>(0.5, Vec2{0, 40}), std::make_shared<FadeTo>(1.0, 0)));
    // Opacity halfway from 255 to 0 is 127.5, hence the tolerance of 1. The shorter move is
    // complete here and must add nothing in the next tick.
    node->tick(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getPositionY(), 40);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    node->tick(0.5f);
    EXPECT_EQ(node->getPosition(), (Vec2{100, 40}));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Action, RepeatRestartsItsChildAndCountsEveryRound) {
    auto node = Node::create();
    int rounds = 0;
    auto round =
        Sequence::create(std::make_shared<MoveBy>(0.25, Vec2{10, 0}), std::make_shared<CallFunc>([&] { ++rounds; }));
    node->runAction(std::make_shared<Repeat>(round, 3));
    // 0.625 s is 2 x 0.25 + 0.125, so the position is 10 + 10 + 5 = 25.
    node->tick(0.625f);  // two rounds and half of the third
    EXPECT_EQ(rounds, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    node->tick(1.0f);  // more than needed: it stops at three
    EXPECT_EQ(rounds, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Action, RepeatForeverCarriesLeftoverTimeAndAZeroLengthRoundRunsOncePerFrame) {
    auto node = Node::create();
    node->runAction(std::make_shared<RepeatForever>(std::make_shared<RotateBy>(0.5, 90)));
    // 1.25 s is two and a half rounds of 90 degrees: 225, reached in a single tick.
    node->tick(1.25f);
    EXPECT_FLOAT_EQ(node->getRotation(), 225);
    int calls = 0;
    // A round that takes no time never uses up the tick, so repeating while time remains would
    // loop without end.
    node->runAction(std::make_shared<RepeatForever>(std::make_shared<CallFunc>([&] { ++calls; })));
    run(*node, 3, 0.1f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST(Action, SpeedScalesTimeAndCanChangeWhileRunning) {
    auto node = Node::create();
    auto speed = std::make_shared<Speed>(std::make_shared<MoveBy>(1.0, Vec2{100, 0}), 2.0f);
    node->runAction(speed);
    // 0.25 s at double speed is half of the move. After the change, 0.5 s at half speed adds
    // another quarter: 50 + 25 = 75.
    node->tick(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    speed->setSpeed(0.5f);
    node->tick(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 75);
}

TEST(Action, EaseShapesProgressButLandsExactly) {
    auto node = Node::create();
    node->runAction(std::make_shared<EaseAction>(std::make_shared<MoveBy>(1.0, Vec2{100, 0}), Ease{EaseType::In, 2}));
    node->tick(0.5f);
    const float halfway = node->getPositionX();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 50);  // ease-in starts slow
    node->tick(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);

    // An overshooting curve over a whole sequence still ends every step where it should.
    auto other = Node::create();
    // The curve leaves the range 0 to 1 near both ends and turns back, so the sequence is handed
    // progress that can run backwards across its steps.
    other->runAction(std::make_shared<EaseAction>(
        Sequence::create(std::make_shared<MoveBy>(0.5, Vec2{10, 0}), std::make_shared<MoveBy>(0.5, Vec2{0, 10})),
        Ease::of(EaseType::BackInOut)));
    run(*other, 10, 0.1f);
    EXPECT_NEAR(other->getPositionX(), 10, 1e-4);
    EXPECT_NEAR(other->getPositionY(), 10, 1e-4);
}

TEST(Action, ToActionsReadTheStartValueAndByActionsReverse) {
    auto node = Node::create();
    node->setRotation(350);
    node->setScale(2);
    node->setColor({0, 100, 250});
    // Per channel the tint gives 0 + 10 = 10, 100 - 200 held at 0 and 250 + 10 held at 255.
    // ScaleBy multiplies: 2 x 1.5 = 3. The rotation ends at 370, not wrapped to 10.
    node->runAction(Spawn::create(std::make_shared<RotateTo>(1.0, 10), std::make_shared<ScaleBy>(1.0, 1.5f),
                                  std::make_shared<TintBy>(1.0, 10, -200, 10)));
    node->tick(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 360);  // the short way round, through 0
    node->tick(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 370);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_EQ(node->getColor(), (Color3{10, 0, 255}));  // clamped per channel

    // Two control points, then the end point. Halfway, the cubic stands at (25, 37.5), which is
    // why the way back is checked for a height above 30.
    auto there = std::make_shared<BezierBy>(1.0, BezierConfig{{0, 50}, {50, 50}, {50, 0}});
    auto trip = Sequence::create(there, there->reverse(), std::make_shared<JumpBy>(0.5, Vec2{20, 0}, 30, 2));
    auto hopper = Node::create();
    hopper->runAction(trip);
    hopper->tick(1.0f);
    EXPECT_NEAR(hopper->getPositionX(), 50, 1e-4);
    EXPECT_NEAR(hopper->getPositionY(), 0, 1e-4);
    hopper->tick(0.5f);
    EXPECT_NEAR(hopper->getPositionX(), 25, 1e-3);
    EXPECT_GT(hopper->getPositionY(), 30);  // the way back follows the curve, not the line
    hopper->tick(0.5f);
    EXPECT_NEAR(hopper->getPositionX(), 0, 1e-4);
    // Two hops in 0.5 s take 0.25 s each, so the first peaks after 0.125 s.
    hopper->tick(0.125f);  // top of the first hop
    EXPECT_NEAR(hopper->getPositionY(), 30, 1e-3);
    hopper->tick(0.375f);
    EXPECT_NEAR(hopper->getPositionX(), 20, 1e-4);
    EXPECT_NEAR(hopper->getPositionY(), 0, 1e-4);
    // A move to a fixed place has no reverse, and one such step makes the whole sequence
    // irreversible: the result is null.
    EXPECT_EQ(Sequence::create(std::make_shared<MoveTo>(1.0, Vec2{}))->reverse(), nullptr);
}

TEST(Action, InstantActionsAndDelay) {
    auto parent = Node::create();
    auto node = Node::create();
    parent->addChild(node);
    node->runAction(Sequence::create(std::make_shared<Hide>(), std::make_shared<DelayTime>(0.5),
                                     std::make_shared<Place>(Vec2{7, 8}), std::make_shared<Show>(),
                                     std::make_shared<RemoveSelf>()));
    node->tick(0.25f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getParent(), parent.get());
    // The delay ends exactly here, and the three instant steps after it all run in this tick, the
    // last one detaching the node whose action is still being stepped.
    node->tick(0.25f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), (Vec2{7, 8}));
    EXPECT_EQ(node->getParent(), nullptr);
    Graveyard::flush();
}

TEST(Action, ProgressMovesABarAndFollowKeepsAFigureInViewWithinItsMap) {
    auto bar = std::make_shared<ProgressTimer>();
    bar->setPercentage(20);
    bar->runAction(
        Sequence::create(std::make_shared<ProgressTo>(1.0, 60), std::make_shared<ProgressFromTo>(1.0, 100, 0)));
    bar->tick(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
    // Half of this tick finishes the first step at 60; the other half takes the second from its
    // own start of 100 down to 50, whatever value it found.
    bar->tick(1.0f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 50);

    auto map = Node::create(), walker = Node::create();
    map->addChild(walker);
    map->runAction(std::make_shared<Follow>(walker, Size{960, 640}, Rect{{0, 0}, {2000, 1000}}));
    // Moved after the action was started, so the position has to be read at each tick.
    walker->setPosition(1000, 500);
    // The walker is centred in the view: 480 - 1000 = -520 and 320 - 500 = -180. Both lie within
    // the limits of -1040 to 0 and -360 to 0 that keep the map's edges outside the view.
    map->tick(0.1f);
    EXPECT_EQ(map->getPosition(), (Vec2{-520, -180}));
    walker->setPosition(100, 100);  // near the map's corner: the map stops at its edge
    // Centring would give 380 and 220, which would show space beyond the map, so both are held at
    // 0.
    map->tick(0.1f);
    EXPECT_EQ(map->getPosition(), (Vec2{0, 0}));
    // Detaching, dropping the local reference and flushing let the walker go; the action must then
    // end by itself at the next tick.
    walker->removeFromParent();
    walker.reset();
    Graveyard::flush();
    map->tick(0.1f);
    EXPECT_EQ(map->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace nf::engine
