/*
 * Checks zooming a node with two fingers, first on PinchZoom itself and then through the scene
 * manager with mouse events. The distance between the fingers sets the scale relative to the start
 * of the pinch, the limits clamp it, and the node is shifted so that the point between the fingers
 * stays put. On the desktop a mirrored second finger is simulated from the mouse.
 */
#include "framework/core/PinchZoom.h"

#include <gtest/gtest.h>

#include "engine/InputRouter.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/SceneManager.h"
#include "widgets/QKWidget.h"

namespace nf {
namespace {
using engine::Vec2;

TEST(PinchZoom, LimitsAreTheScalesAtWhichBothSizesFitTheWindow) {
    // The window is 960 wide: 960 / 1920 gives the lower limit 0.5 and 960 / 480 the upper limit
    // 2. The heights give the same ratios.
    const ScaleLimits l = scaleLimits({960, 640}, {480, 320}, {1920, 1280});
    EXPECT_FLOAT_EQ(l.minScale, 0.5f);
    EXPECT_FLOAT_EQ(l.maxScale, 2.0f);
    // The two sizes may come in either order; the smaller ratio is still the minimum.
    const ScaleLimits swapped = scaleLimits({960, 640}, {1920, 1280}, {480, 320});
    EXPECT_FLOAT_EQ(swapped.minScale, 0.5f);
}

TEST(PinchZoom, TwoFingersScaleAboutTheirMiddleWithinTheLimits) {
    auto map = engine::Node::create();
    PinchZoom pinch(map, {960, 640}, {0.5f, 2});
    pinch.began({{1, {380, 320}}});
    pinch.began({{2, {580, 320}}});
    ASSERT_EQ(pinch.fingers(), 2);
    pinch.moved({{1, {330, 320}}, {2, {630, 320}}});  // 200 apart, now 300
    EXPECT_FLOAT_EQ(map->getScaleX(), 1.5f);
    // The middle is (480, 320). At scale 1.5 that point of the map lies at (720, 480), so the map
    // moves by 480 - 720 = -240 and 320 - 480 = -160.
    EXPECT_EQ(map->getPosition(), (Vec2{-240, -160}));  // the middle stays where it was
    // The fingers are now 960 apart against 200 at the start, which would give 4.8.
    pinch.moved({{1, {0, 320}}, {2, {960, 320}}});
    EXPECT_FLOAT_EQ(map->getScaleX(), 2.0f);      // held at the limit
    EXPECT_TRUE(pinch.ended({{2, {960, 320}}}));  // one finger left: the pinch is over
    EXPECT_EQ(pinch.fingers(), 1);
    pinch.ended({{1, {0, 320}}});
    EXPECT_EQ(pinch.fingers(), 0);
    // The next pinch starts from the scale reached.
    pinch.began({{1, {380, 320}}, {2, {580, 320}}});
    // The distance halves from 200 to 100, so the scale goes from 2 to 1. Starting again from 1
    // would have given 0.5.
    pinch.moved({{1, {430, 320}}, {2, {530, 320}}});
    EXPECT_FLOAT_EQ(map->getScaleX(), 1.0f);
}

TEST(PinchZoom, OnTheDesktopTheMouseAndItsMirrorPinch) {
    SteppedClock* clock = new SteppedClock;
    Game game;
    auto& input = game.emplace<InputService>();
    auto& director = game.emplace<Director>(std::unique_ptr<Clock>(clock));
    auto& scenes = game.emplace<SceneManager>(director);
    auto scene = engine::Scene::create();
    scenes.changeScene(engine::ScenePtr(scene));
    scenes.stack().step(0);
    auto map = engine::Node::create();
    scene->addChild(map);
    auto buttons = std::make_shared<QKWidget>();
    scenes.setScaleLayer(*scene, map, buttons, {480, 320}, {1920, 1280});
    ASSERT_NE(scene->getChildByName("ScaleTouchLayer"), nullptr);
    scenes.pinchZoom()->setSimulation(true);  // what the Z key does on debug builds

    host::InputEvent e;
    e.type = host::InputEvent::Type::MouseDown, e.button = 1, e.x = 380, e.y = 320;  // mirror at (580, 320)
    input.router().handle(e);
    // The buttons are off for as long as the pinch lasts, so the same touches cannot press them.
    EXPECT_FALSE(buttons->isTouchEnabled());
    e.type = host::InputEvent::Type::MouseMove, e.x = 280;  // now 400 apart
    input.router().handle(e);
    // The distance doubles from 200 to 400, which gives scale 2, exactly the upper limit of this
    // layer.
    EXPECT_FLOAT_EQ(map->getScaleX(), 2.0f);
    e.type = host::InputEvent::Type::MouseUp;
    input.router().handle(e);
    EXPECT_TRUE(buttons->isTouchEnabled());
    // Releasing the mouse also ends the simulation, so it has to be switched on again for another
    // pinch.
    EXPECT_FALSE(scenes.pinchZoom()->isSimulating());
    scenes.clearScaleLayer();
    EXPECT_EQ(scenes.pinchZoom(), nullptr);
}

}  // namespace
}  // namespace nf
