#include "framework/ui/WidgetService.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/SceneManager.h"
#include "widgets/QKButton.h"

namespace nf {
namespace {

TEST(WidgetService, TapsReachTheRunningSceneAndWidgetEventsReachTheBus) {
    Game game;
    auto& input = game.emplace<InputService>();
    auto& director = game.emplace<Director>(std::unique_ptr<Clock>(new SteppedClock));
    auto& scenes = game.emplace<SceneManager>(director);
    game.emplace<WidgetService>();
    auto scene = engine::Scene::create();
    scenes.changeScene(engine::ScenePtr(scene));
    scenes.stack().step(0);
    auto button = QKButton::create();
    button->setSize(100, 50);
    button->setPosition(200, 100);
    int clicks = 0;
    button->addZQListener(QKWIDGET_CLICK, [&] { ++clicks; });
    scene->addChild(button);
    host::InputEvent e;
    e.type = host::InputEvent::Type::MouseDown, e.button = 1, e.x = 210, e.y = 110;
    input.router().handle(e);
    e.type = host::InputEvent::Type::MouseUp;
    input.router().handle(e);
    EXPECT_EQ(clicks, 1);

    Scope scope;
    int sizeChanges = 0;
    director.events().listen(
        scope, Event<>{"SIZE_CHANGE"}, [&] { ++sizeChanges; }, button->id());
    button->setSize(120, 50);
    EXPECT_EQ(sizeChanges, 1);
}

TEST(WidgetService, TouchesFollowTheGameClockSoTwoSlowTapsAreNoDoubleClick) {
    Game game;
    auto& input = game.emplace<InputService>();
    auto* clock = new SteppedClock;
    auto& director = game.emplace<Director>(std::unique_ptr<Clock>(clock));
    auto& scenes = game.emplace<SceneManager>(director);
    auto& widgets = game.emplace<WidgetService>();
    auto scene = engine::Scene::create();
    scenes.changeScene(engine::ScenePtr(scene));
    scenes.stack().step(0);
    auto button = QKButton::create();
    button->setSize(100, 50);
    button->setPosition(200, 100);
    button->setDoubleClickEnabled(true);
    int doubles = 0;
    button->addZQListener(QKWIDGET_DOUBLECLICK, [&] { ++doubles; });
    scene->addChild(button);
    const auto tap = [&] {
        host::InputEvent e;
        e.type = host::InputEvent::Type::MouseDown, e.button = 1, e.x = 210, e.y = 110;
        input.router().handle(e);
        e.type = host::InputEvent::Type::MouseUp;
        input.router().handle(e);
    };
    tap();
    clock->advance(2);  // far longer than the double-click gap
    widgets.frame();
    EXPECT_DOUBLE_EQ(widgets.touches().getTime(), 2);
    tap();
    EXPECT_EQ(doubles, 0);
    clock->advance(0.1);
    widgets.frame();
    tap();
    EXPECT_EQ(doubles, 1);
}

}  // namespace
}  // namespace nf
