// The frame loop off screen: updates, the graveyard, letterboxing and screenshots on a stepped clock, and the waits
// and the minimised window on the real one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "GfxFixture.h"
#include "engine/Application.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "host/Image.h"
#include "host/Window.h"

namespace nf::engine::test {
namespace {

// Derives from the drawing fixture so that the shared context exists before and after the application's own.
class ApplicationRun : public GfxTest {
protected:
    static ApplicationOptions offscreen(int width, int height) {
        ApplicationOptions options;
        options.offscreen = true;
        options.steppedClock = true;
        options.windowWidth = width;
        options.windowHeight = height;
        options.design = {960, 640};
        return options;
    }
};

TEST_F(ApplicationRun, SteppedFramesUpdateDrawAndLetRemovedNodesGo) {
    Application app(offscreen(240, 160));
    EXPECT_EQ(Application::current(), &app);
    auto scene = Node::create();
    app.scene = [&] { return scene.get(); };
    std::vector<double> steps;
    NodeRef removed;
    app.onUpdate = [&](double dt) {
        steps.push_back(dt);
        if (steps.size() == 2) {
            auto child = Node::create();
            scene->addChild(child);
            removed = child;
            child->removeFromParent();  // still alive until this frame ends
            EXPECT_FALSE(removed.expired());
        }
    };
    app.run(3);
    EXPECT_EQ(app.frameCount(), 3u);
    EXPECT_EQ(steps, (std::vector<double>(3, 1.0 / 30)));
    EXPECT_NEAR(app.now(), 0.1, 1e-9);
    EXPECT_TRUE(removed.expired());
    EXPECT_EQ(app.renderer().frameDrawCalls(), 0u);
}

TEST_F(ApplicationRun, DesignAreaIsLetterboxedIntoTheWindow) {
    Application app(offscreen(1136, 640));
    // Wider window: bars left and right.
    EXPECT_EQ(app.viewport(), (Rect{{88, 0}, {960, 640}}));
    EXPECT_EQ(app.windowToDesign({88, 640}), (Vec2{0, 0}));
    EXPECT_EQ(app.windowToDesign({568, 0}), (Vec2{480, 640}));
    // Taller design than the window: bars above and below, scaled down.
    app.setDesignResolution({1136, 800});
    const Rect v = app.viewport();
    EXPECT_FLOAT_EQ(v.size.width, 1136 * 0.8f);
    EXPECT_FLOAT_EQ(v.origin.x, (1136 - 1136 * 0.8f) / 2);
}

TEST_F(ApplicationRun, ScreenshotIsTheSceneAtDesignSize) {
    Application app(offscreen(240, 160));
    auto scene = Node::create();
    auto box = LayerColor::create({255, 0, 0, 255}, {100, 50});
    box->setPosition(10, 20);
    scene->addChild(box);
    app.scene = [&] { return scene.get(); };
    const auto path = std::filesystem::temp_directory_path() / "nf_screenshot_test.png";
    ASSERT_TRUE(app.saveScreenshot(path.string()));
    const auto image = host::loadImage(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 960);
    EXPECT_EQ(image->height, 640);
    const auto at = [&](int x, int y) { return image->rgba[(static_cast<std::size_t>(y) * 960 + x) * 4]; };
    EXPECT_EQ(at(20, 640 - 30), 255);  // inside the box (rows from the top)
    EXPECT_EQ(at(5, 640 - 30), 0);
    EXPECT_EQ(at(20, 640 - 75), 0);
}

// On the real clock the loop sleeps out each frame's interval instead of spinning, and a minimised window, which
// nothing of can be seen, is updated without being drawn until it is restored.
TEST_F(ApplicationRun, RealFramesWaitOutTheirIntervalAndAMinimisedWindowIsNotDrawn) {
    ApplicationOptions options = offscreen(240, 160);
    options.steppedClock = false;
    options.frameInterval = 10;  // far longer than any frame here takes
    Application app(options);
    auto scene = LayerColor::create({200, 40, 40, 255}, {960, 640});
    app.scene = [&] { return scene.get(); };
    int updates = 0;
    app.onUpdate = [&](double) { ++updates; };
    std::vector<double> waits;
    app.waitFor = [&](double seconds) { waits.push_back(seconds); };
    const auto windowEvent = [&](SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&event);
    };

    app.step();
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_GT(waits[0], 9.0);
    EXPECT_LE(waits[0], 10.0);
    const std::size_t drawn = app.renderer().drawCalls();
    EXPECT_GT(drawn, 0u);

    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    app.step();
    app.step();
    EXPECT_TRUE(app.window().isMinimized());
    EXPECT_EQ(app.renderer().drawCalls(), drawn);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(waits.size(), 3u);

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    app.step();
    EXPECT_FALSE(app.window().isMinimized());
    EXPECT_GT(app.renderer().drawCalls(), drawn);
}

}  // namespace
}  // namespace nf::engine::test
