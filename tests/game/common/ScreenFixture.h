#pragma once
// A game with what screens stand on: director on a stepped clock, scene changes, the screen stack and the loading
// veil, with layouts built in code. Frames step the scenes without drawing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "widgets/QKButton.h"

namespace nf::test {

struct ScreenFixture : ::testing::Test {
    ScreenFixture() {
        auto owned = std::make_unique<SteppedClock>();
        clock = owned.get();
        director = &game.emplace<Director>(std::move(owned));
        director->start();
        scenes = &game.emplace<SceneManager>(*director);
        game.emplace<LayerCounter>();
        layouts = &game.emplace<ScreenLayouts>();
        layouts->load = [this](std::string_view path) -> WidgetPtr {
            const auto it = trees.find(std::string(path));
            return it == trees.end() ? nullptr : it->second();
        };
        alerts = &game.emplace<AlertManager>();
        loading = &game.emplace<LoadingService, LoadingView>();
    }
    ~ScreenFixture() override {
        scenes->stack().end();
        engine::Graveyard::flush();
    }

    /// One frame: timers, scene changes, then what handlers removed is let go.
    void frame(double dt = 1.0 / 60) {
        clock->advance(dt);
        director->update(dt);
        scenes->stack().step(static_cast<float>(dt));
        engine::Graveyard::flush();
    }
    /// Replaces the scene with a new one and runs it.
    std::shared_ptr<BaseScene> run(std::shared_ptr<BaseScene> scene = std::make_shared<BaseScene>()) {
        scenes->changeScene(engine::ScenePtr(scene));
        frame();
        return scene;
    }

    Game game;
    SteppedClock* clock = nullptr;
    Director* director = nullptr;
    SceneManager* scenes = nullptr;
    ScreenLayouts* layouts = nullptr;
    AlertManager* alerts = nullptr;
    LoadingService* loading = nullptr;
    /// Layout path -> a builder of its widget tree.
    std::map<std::string, std::function<WidgetPtr()>> trees;
};

}  // namespace nf::test
