// The frame loop off screen: updates, the graveyard, letterboxing and screenshots on a stepped clock, frames that
// change nothing on screen left undrawn, and the waits and the minimised window on the real one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "GfxFixture.h"
#include "engine/ActionProperty.h"
#include "engine/Application.h"
#include "engine/ClippingNode.h"
#include "engine/LayerColor.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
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
    /// A picture of 64 by 64 in stripes of colour and opacity.
    static std::vector<std::uint8_t> stripedPixels() {
        std::vector<std::uint8_t> stripes(64 * 64 * 4);
        for (std::size_t i = 0; i < stripes.size(); i += 4)
            stripes[i] = static_cast<std::uint8_t>(i / 4 % 64 * 4), stripes[i + 1] = 90, stripes[i + 2] = 160,
            stripes[i + 3] = static_cast<std::uint8_t>(128 + i / 256 % 128);
        return stripes;
    }
    /// What the window shows is, pixel for pixel, the frame drawn afresh.
    static void expectShownIsTheFrame(Application& app, Node& scene, const char* when) {
        const std::vector<std::uint8_t> shown = app.shownPixels(), afresh = app.capture(scene);
        ASSERT_EQ(shown.size(), afresh.size()) << when;
        std::size_t differ = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) differ += shown[i] != afresh[i];
        EXPECT_EQ(differ, 0u) << when;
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
    const auto path =
        std::filesystem::temp_directory_path() / ("nf_screenshot_test_" + std::to_string(::getpid()) + ".png");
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

void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&event);
}

// A still scene is drawn once; each change of what it shows draws one frame more, an action draws every frame it
// runs, and a window that may have lost its picture is drawn again though nothing changed.
TEST_F(ApplicationRun, OnlyFramesThatChangeThePictureAreDrawn) {
    Application app(offscreen(240, 160));
    auto scene = Node::create();
    std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    auto texture = std::make_shared<Texture>(8, 8, pixels, "white");
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    auto clip = ClippingNode::create();
    clip->setContentSize({960, 640});
    clip->addChild(sprite);
    scene->addChild(clip);
    auto target = RenderTexture::create(8, 8);
    target->setPosition(300, 300);
    scene->addChild(target);
    scene->onEnter();
    app.scene = [&] { return scene.get(); };
    app.onUpdate = [&](double dt) { scene->tick(static_cast<float>(dt)); };

    app.run(5);
    EXPECT_EQ(app.frameCount(), 5u);
    EXPECT_EQ(app.drawnFrameCount(), 1u);

    const std::uint8_t red[4] = {255, 0, 0, 255};
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"moved", [&] { sprite->setPosition(101, 100); }},
        {"tinted",
         [&] {
             sprite->setColor({0, 255, 0});
         }},
        {"faded", [&] { sprite->setOpacity(100); }},
        {"hidden", [&] { sprite->setVisible(false); }},
        {"shown", [&] { sprite->setVisible(true); }},
        {"pixels of its picture", [&] { texture->update(0, 0, 1, 1, red); }},
        {"clipped",
         [&] {
             clip->setClippingRegion({{0, 0}, {500, 500}});
         }},
        {"target drawn into between frames",
         [&] {
             target->clear(app.renderer(), {0, 0, 255, 255});
         }},
        {"window uncovered", [&] { pushWindowEvent(SDL_WINDOWEVENT_EXPOSED); }},
        {"window resized", [&] { pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }},
    };
    for (const auto& [what, change] : changes) {
        const std::uint64_t before = app.drawnFrameCount();
        change();
        app.run(app.frameCount() + 3);
        EXPECT_EQ(app.drawnFrameCount(), before + 1) << what;
    }

    // Each frame of a move is drawn, and none once it has ended.
    sprite->runAction(std::make_shared<MoveBy>(0.2, Vec2{30, 0}));
    const std::uint64_t before = app.drawnFrameCount();
    app.run(app.frameCount() + 6);  // 0.2 s at 30 frames a second
    EXPECT_EQ(app.drawnFrameCount(), before + 6);
    app.run(app.frameCount() + 4);
    EXPECT_EQ(app.drawnFrameCount(), before + 6);
    scene->onExit();
}

// What moves wholly beyond the window's edge draws nothing, even where a clipping wider than the window lets it
// through (a marquee's strip, whose text waits beyond the edge before it scrolls in): the tiles at the edge do not
// change for it. Once it reaches the window it is drawn, and so is a change just inside the edge.
TEST_F(ApplicationRun, WhatMovesBeyondTheWindowDrawsNothing) {
    ApplicationOptions options = offscreen(960, 640);
    options.useKeptBackBuffer = true;
    Application app(options);
    auto scene = Node::create();
    scene->addChild(LayerColor::create({30, 60, 40, 255}, {960, 640}));
    std::vector<std::uint8_t> pixels(8 * 8 * 4, 255);
    auto texture = std::make_shared<Texture>(8, 8, pixels, "white");
    auto strip = ClippingNode::create();
    strip->setPosition(-400, 0);
    strip->setContentSize({1800, 50});
    auto text = Sprite::createWithTexture(texture);
    text->setPosition(1400 + 400, 25);  // beyond the right edge, inside the strip
    strip->addChild(text);
    scene->addChild(strip);
    app.scene = [&] { return scene.get(); };

    app.run(3);
    const std::uint64_t before = app.drawnFrameCount();
    for (int i = 0; i < 5; ++i) {
        text->setPositionX(text->getPositionX() - 50);
        app.step();
    }
    EXPECT_EQ(app.drawnFrameCount(), before) << "beyond the edge";
    text->setPositionX(955 + 400);
    app.step();
    EXPECT_EQ(app.drawnFrameCount(), before + 1) << "reaching the window";
    EXPECT_LT(app.redrawnArea(), 960u * 640u / 10) << "around it only";
}

// A frame that changes a small part of the picture draws again only around it, and what the window shows is
// still, pixel for pixel, the whole frame drawn afresh: as a sprite moves over a picture and a clipped panel, as
// it is hidden, as the clipping changes, and as two things far apart change at once; a new stencil mask (the frame's
// layout) draws the whole frame again, and so does every frame of a run that changes most of the screen. Both ways:
// onto the window's back buffer, which here keeps the frame before, and through the loop's own picture of the screen
// (made from the second frame on, and let go stale while frames change much).
TEST_F(ApplicationRun, AFrameIsDrawnAgainOnlyWhereItChanged) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "onto the back buffer" : "through the picture");
        ApplicationOptions options = offscreen(960, 640);
        options.useKeptBackBuffer = kept;
        Application app(options);
        ASSERT_EQ(app.window().backBufferAge(), 1);
        auto scene = Node::create();
        const std::vector<std::uint8_t> stripes = stripedPixels();
        auto picture = std::make_shared<Texture>(64, 64, stripes, "stripes");
        auto ground = Sprite::createWithTexture(picture);
        ground->setAnchorPoint({0, 0});
        ground->setScale(10);
        scene->addChild(LayerColor::create({30, 60, 40, 255}, {960, 640}));
        scene->addChild(ground);
        auto clip = ClippingNode::create();
        clip->setContentSize({300, 200});
        clip->setPosition(400, 300);
        auto inside = Sprite::createWithTexture(picture);
        inside->setPosition(150, 100);
        clip->addChild(inside);
        scene->addChild(clip);
        auto mover = Sprite::createWithTexture(picture);
        mover->setOpacity(180);
        scene->addChild(mover);
        auto corner = Sprite::createWithTexture(picture);
        corner->setPosition(900, 60);
        scene->addChild(corner);
        app.scene = [&] { return scene.get(); };
        const std::uint64_t whole = 960 * 640;
        const auto shownIsTheFrame = [&](const char* when) { expectShownIsTheFrame(app, *scene, when); };

        app.step();
        EXPECT_EQ(app.redrawnArea(), whole);
        if (kept)
            shownIsTheFrame("first frame");
        else
            EXPECT_TRUE(app.shownPixels().empty());  // the first frame goes straight onto the screen
        mover->setPosition(90, 90);
        app.step();
        if (kept)
            EXPECT_LT(app.redrawnArea(), whole / 10);
        else
            EXPECT_EQ(app.redrawnArea(), whole);  // the picture of the screen is made whole
        shownIsTheFrame("second frame");
        for (const Vec2 at : {Vec2{100, 100}, Vec2{107.5f, 103.25f}, Vec2{420, 330}, Vec2{500, 420}}) {
            mover->setPosition(at);
            app.step();
            EXPECT_LT(app.redrawnArea(), whole / 10) << at.x;
            shownIsTheFrame("moved");
        }
        mover->setPosition(60, 580);
        corner->setPosition(890, 70);
        app.step();
        EXPECT_LT(app.redrawnArea(), whole / 10);
        shownIsTheFrame("two corners apart");
        inside->setPositionX(120);
        app.step();
        EXPECT_LT(app.redrawnArea(), whole / 10);
        shownIsTheFrame("moved inside the clipping");
        mover->setVisible(false);
        app.step();
        EXPECT_LT(app.redrawnArea(), whole / 10);
        shownIsTheFrame("hidden");
        clip->setClippingEnabled(false);
        app.step();
        EXPECT_LT(app.redrawnArea(), whole / 10);
        shownIsTheFrame("no longer clipped");
        clip->setStencil(LayerColor::create({255, 255, 255, 255}, {200, 150}));
        clip->setClippingEnabled(true);
        app.step();
        EXPECT_EQ(app.redrawnArea(), whole);
        shownIsTheFrame("clipped by a mask");
        inside->setPositionX(130);
        app.step();
        EXPECT_LT(app.redrawnArea(), whole / 10);
        shownIsTheFrame("moved inside the mask");

        // Frame after frame of changes over most of the screen: through the picture, drawn whole straight onto the
        // screen until they are small again; onto the back buffer, over what changed.
        for (std::uint8_t shade : {70, 80, 90}) {
            ground->setColor({shade, 200, 200});
            app.step();
        }
        if (kept) {
            EXPECT_LT(app.redrawnArea(), whole);
            shownIsTheFrame("changed over most of it");
        } else {
            EXPECT_EQ(app.redrawnArea(), whole);
            EXPECT_TRUE(app.shownPixels().empty());
        }
        mover->setVisible(true);
        app.step();
        if (kept)
            EXPECT_LT(app.redrawnArea(), whole / 10);
        else
            EXPECT_EQ(app.redrawnArea(), whole);
        shownIsTheFrame("back to small changes");
        mover->setPositionX(530);
        app.step();
        EXPECT_LT(app.redrawnArea(), whole / 10);
        shownIsTheFrame("moved again");
        // A window that may have lost its picture is drawn whole again.
        pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
        mover->setPositionX(540);
        app.step();
        EXPECT_EQ(app.redrawnArea(), whole);
        shownIsTheFrame("uncovered");
    }
}

/// Counts the walks of the tree that reach it; when given a picture, writes a pixel of it again as it is walked (the
/// same pixel, so that the frame looks the same), as a node that writes into a picture while it is drawn does.
class Walked : public Node {
public:
    int walks = 0;
    Texture* rewrites = nullptr;
    std::uint8_t pixel[4] = {};
    void visit(Renderer& renderer, const Affine& parent, float alpha) override {
        ++walks;
        if (rewrites) rewrites->update(0, 0, 1, 1, pixel);
        Node::visit(renderer, parent, alpha);
    }
};

// Changes apart from one another are drawn in one walk of the tree, whatever the boxes: each batch goes once, with a
// draw call for every box it reaches, and the window shows the frame drawn afresh, clipping rectangles included. A
// frame with a mask, or one in which a picture changes after triangles that use it were taken, is drawn box by box,
// a walk for each, and shows the frame all the same.
TEST_F(ApplicationRun, ChangesApartAreDrawnInOneWalk) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "onto the back buffer" : "through the picture");
        ApplicationOptions options = offscreen(960, 640);
        options.useKeptBackBuffer = kept;
        Application app(options);
        auto scene = Node::create();
        const std::vector<std::uint8_t> stripes = stripedPixels();
        auto picture = std::make_shared<Texture>(64, 64, stripes, "stripes");
        scene->addChild(LayerColor::create({30, 60, 40, 255}, {960, 640}));
        auto ground = Sprite::createWithTexture(picture);
        ground->setAnchorPoint({0, 0});
        ground->setScale(15);
        scene->addChild(ground);
        auto walked = std::make_shared<Walked>();
        scene->addChild(walked);
        std::vector<std::shared_ptr<Sprite>> movers;
        for (const Vec2 at : {Vec2{100, 100}, Vec2{800, 120}, Vec2{150, 560}}) {
            movers.push_back(Sprite::createWithTexture(picture));
            movers.back()->setPosition(at);
            movers.back()->setOpacity(200);
            scene->addChild(movers.back());
        }
        auto clip = ClippingNode::create();
        clip->setContentSize({120, 90});
        clip->setPosition(700, 450);
        auto inside = Sprite::createWithTexture(picture);
        inside->setPosition(60, 45);
        clip->addChild(inside);
        scene->addChild(clip);
        app.scene = [&] { return scene.get(); };
        const std::uint64_t whole = 960 * 640;
        // Moves each of the movers and the clipped picture a little, and steps: the walks that frame made.
        const auto moveAll = [&](float by) {
            for (const auto& mover : movers) mover->setPosition(mover->getPosition() + Vec2{by, by / 2});
            inside->setPosition(inside->getPosition() + Vec2{by, 0});
            walked->walks = 0;
            app.step();
            return walked->walks;
        };

        app.step();
        moveAll(3);  // the picture of the screen is made whole
        for (const float by : {5.0f, 2.5f, 0.75f}) {
            EXPECT_EQ(moveAll(by), 2) << "the digest and one walk";
            EXPECT_LT(app.redrawnArea(), whole / 10);
            EXPECT_GE(app.lastDrawCalls(), 4u) << "the batches for each box";
            expectShownIsTheFrame(app, *scene, "moved apart");
        }
        walked->rewrites = picture.get();
        std::copy_n(stripes.begin(), 4, walked->pixel);
        EXPECT_GE(moveAll(2), 5) << "a picture rewritten in the walk: a walk for each box";
        EXPECT_LT(app.redrawnArea(), whole / 10);
        expectShownIsTheFrame(app, *scene, "a picture rewritten");
        walked->rewrites = nullptr;
        clip->setStencil(LayerColor::create({255, 255, 255, 255}, {100, 80}));
        app.step();
        moveAll(2);  // through the picture, after two frames drawn whole, the picture is made whole again
        EXPECT_GE(moveAll(2), 5) << "masked: a walk for each box";
        EXPECT_LT(app.redrawnArea(), whole / 10);
        expectShownIsTheFrame(app, *scene, "masked");
    }
}

// A box whose first drawing writes it whole without blending (an opaque backdrop) is not cleared first; any other is,
// so that nothing of the frame before shows beside what moved.
TEST_F(ApplicationRun, ABoxIsClearedUnlessItsFirstDrawingHidesItWhole) {
    Application app(offscreen(960, 640));
    auto scene = Node::create();
    auto backdrop = LayerColor::create({30, 60, 40, 255}, {960, 640});
    backdrop->setVisible(false);
    scene->addChild(backdrop);
    auto square = solid("square.png", 16, 16, {200, 40, 40, 255});
    std::vector<std::shared_ptr<Sprite>> movers;
    for (const Vec2 at : {Vec2{100, 100}, Vec2{800, 500}}) {
        movers.push_back(Sprite::createWithTexture(square));
        movers.back()->setPosition(at);
        scene->addChild(movers.back());
    }
    app.scene = [&] { return scene.get(); };
    const auto move = [&] {
        for (const auto& mover : movers) mover->setPosition(mover->getPosition() + Vec2{3, 2});
        app.renderer().resetStats();
        app.step();
        return app.renderer().boxClears();
    };
    app.step();
    move();  // the picture of the screen is made whole
    EXPECT_GE(move(), 2u) << "the opaque movers do not fill the boxes that hold their old places";
    expectShownIsTheFrame(app, *scene, "over the clearing");
    backdrop->setVisible(true);
    app.step();
    move();
    EXPECT_EQ(move(), 0u) << "the backdrop fills every box";
    expectShownIsTheFrame(app, *scene, "over the backdrop");
}

// A window whose back buffer holds an older frame than the one shown (a swap chain of two or three buffers, as the
// platform reports the buffer's age) is drawn over wherever the frame differs from that older one, so that nothing
// of the frames in between stays on screen; a buffer older than the frames kept is drawn whole, and one of unknown
// age takes the loop's own picture of the screen. The off-screen window keeps the last frame in truth, so what it
// shows stays the frame drawn afresh throughout.
TEST_F(ApplicationRun, ABackBufferOfAnOlderFrameIsDrawnOverWhereTheyDiffer) {
    Application app(offscreen(960, 640));
    std::optional<int> age = 1;
    app.window().setBufferAgeQuery([&] { return age; });
    auto scene = Node::create();
    scene->addChild(LayerColor::create({30, 60, 40, 255}, {960, 640}));
    auto picture = std::make_shared<Texture>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200), "grey");
    auto mover = Sprite::createWithTexture(picture);
    mover->setPosition(100, 100);
    scene->addChild(mover);
    auto blinker = Sprite::createWithTexture(picture);
    blinker->setScale(0.25f);
    blinker->setPosition(800, 500);
    scene->addChild(blinker);
    app.scene = [&] { return scene.get(); };
    const std::uint64_t whole = 960 * 640, moverArea = 64 * 64;
    const auto shownIsTheFrame = [&](const char* when) {
        const std::optional<int> was = std::exchange(age, 1);  // the window is read back as the buffer shown
        expectShownIsTheFrame(app, *scene, when);
        age = was;
    };

    app.step();
    EXPECT_EQ(app.redrawnArea(), whole);
    mover->setPosition(500, 300);
    app.step();
    EXPECT_GE(app.redrawnArea(), 2 * moverArea);
    EXPECT_LT(app.redrawnArea(), 4 * moverArea);
    // Only the blinker differs from the frame shown, but the buffer holds the frame before it, with the mover where
    // it was first: both of the mover's places are drawn again.
    blinker->setVisible(false);
    age = 2;
    app.step();
    EXPECT_GE(app.redrawnArea(), 2 * moverArea);
    shownIsTheFrame("onto the frame before the last");
    blinker->setVisible(true);
    age = 1;
    app.step();
    EXPECT_LT(app.redrawnArea(), moverArea) << "the blinker alone";
    shownIsTheFrame("onto the last frame");
    mover->setPosition(520, 300);
    age = 4;
    app.step();
    EXPECT_EQ(app.redrawnArea(), whole);
    shownIsTheFrame("onto a frame no longer kept");
    mover->setPosition(540, 300);
    age = std::nullopt;
    app.step();
    EXPECT_EQ(app.redrawnArea(), whole);
    EXPECT_EQ(app.window().backBufferAge(), 0);
    shownIsTheFrame("through the picture");

    age = -2;
    EXPECT_EQ(app.window().backBufferAge(), 0);
    app.window().setBufferAgeQuery({});
    EXPECT_EQ(app.window().backBufferAge(), 1) << "the platform's own: a pixel buffer keeps its frame";
}

// A back buffer two frames old that holds the very frame to be shown (a blink off and on again) needs nothing drawn
// onto it: the frame is shown as the buffer holds it, and counts as the one on screen.
TEST_F(ApplicationRun, ABackBufferThatHoldsTheFrameAlreadyIsShownAsItIs) {
    Application app(offscreen(960, 640));
    int age = 1;
    app.window().setBufferAgeQuery([&] { return std::optional<int>(age); });
    auto scene = Node::create();
    scene->addChild(LayerColor::create({30, 60, 40, 255}, {960, 640}));
    auto blinker = LayerColor::create({200, 200, 200, 255}, {16, 16});
    blinker->setPosition(800, 500);
    scene->addChild(blinker);
    app.scene = [&] { return scene.get(); };
    app.step();
    blinker->setVisible(false);
    app.step();
    ASSERT_GT(app.redrawnArea(), 0u);
    blinker->setVisible(true);
    age = 2;
    const std::uint64_t drawn = app.drawnFrameCount();
    app.step();
    EXPECT_EQ(app.drawnFrameCount(), drawn + 1) << "shown";
    EXPECT_EQ(app.redrawnArea(), 0u);
    app.step();
    EXPECT_EQ(app.drawnFrameCount(), drawn + 1) << "the frame on screen: nothing to draw";
}

// A window that copies parts of its back buffer onto the screen (where a swap would show every frame whole) is given
// what each frame drew again: the whole first frame, only around what moved after it, nothing for a frame that needs
// no drawing, and the whole frame again where the frame went through the loop's own picture, which covers the back
// buffer whole however little of it was mended. Each copy waits for the display server: parts near one another are
// copied as one, parts far apart each on its own.
TEST_F(ApplicationRun, AWindowThatShowsPartsIsGivenWhatTheFrameDrewAgain) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "onto the back buffer" : "through the picture");
        ApplicationOptions options = offscreen(960, 640);
        options.useKeptBackBuffer = kept;
        Application app(options);
        std::vector<std::vector<host::WindowPart>> shown;
        app.window().setPartsCopy([&](const std::vector<host::WindowPart>& parts) { shown.push_back(parts); });
        ASSERT_TRUE(app.window().showsParts());
        ASSERT_EQ(app.window().backBufferAge(), 1);
        auto scene = Node::create();
        scene->addChild(LayerColor::create({30, 60, 40, 255}, {960, 640}));
        auto mover = Sprite::createWithTexture(
            std::make_shared<Texture>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 200), "grey"));
        mover->setPosition(100, 100);
        scene->addChild(mover);
        app.scene = [&] { return scene.get(); };
        const auto area = [](const std::vector<host::WindowPart>& parts) {
            std::uint64_t sum = 0;
            for (const host::WindowPart& part : parts) sum += std::uint64_t(part.width) * std::uint64_t(part.height);
            return sum;
        };
        const std::uint64_t whole = 960 * 640, moverArea = 64 * 64;

        app.step();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(area(shown.back()), whole);
        // Where the mover was and where it is now: a little apart, then across the window and back.
        for (const auto& [x, y, copies] : {std::tuple{300, 100, 1u}, {860, 560, 2u}, {100, 100, 2u}}) {
            SCOPED_TRACE(testing::Message() << "to " << x << ", " << y);
            mover->setPosition(x, y);
            app.step();
            if (kept) {
                EXPECT_GE(app.redrawnArea(), 2 * moverArea);
                EXPECT_LT(app.redrawnArea(), 4 * moverArea);
                EXPECT_EQ(shown.back().size(), copies);
                if (copies == 1) {
                    EXPECT_GT(area(shown.back()), app.redrawnArea()) << "the gap between them is copied too";
                    EXPECT_LT(area(shown.back()), 6 * moverArea);
                } else {
                    EXPECT_EQ(area(shown.back()), app.redrawnArea());
                }
            } else {
                EXPECT_EQ(shown.back().size(), 1u);
                EXPECT_EQ(area(shown.back()), whole);
            }
        }
        const std::size_t frames = shown.size();
        app.step();
        EXPECT_EQ(shown.size(), frames) << "nothing changed, nothing shown";
        expectShownIsTheFrame(app, *scene, "after the parts were shown");
    }
}

// A page whose opaque backdrop covers the whole frame hides what lies beneath it: what moves there draws no frame and
// is not sent, while what moves over the backdrop is drawn where it moves, and the window still shows the frame
// drawn afresh. The backdrop is packed as an atlas packs it, with a transparent margin around it. A backdrop that is
// translucent hides nothing; one smaller than the frame, or one that takes in the margin, hides what lies under its
// opaque part alone.
TEST_F(ApplicationRun, WhatAnOpaquePageCoversIsNotDrawn) {
    Application app(offscreen(960, 640));
    auto scene = Node::create();
    constexpr int kMargin = 2, kPageW = 960 + 2 * kMargin, kPageH = 640 + 2 * kMargin;
    std::vector<std::uint8_t> page(std::size_t(kPageW) * kPageH * 4, 0);
    for (int y = kMargin; y < kPageH - kMargin; ++y)
        for (int x = kMargin; x < kPageW - kMargin; ++x) {
            std::uint8_t* p = &page[(std::size_t(y) * kPageW + x) * 4];
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 90, p[3] = 255;
        }
    auto atlas = std::make_shared<Texture>(kPageW, kPageH, page, "page");
    std::vector<std::uint8_t> dot(16 * 16 * 4, 255);
    auto white = std::make_shared<Texture>(16, 16, dot, "dot");
    auto beneath = Sprite::createWithTexture(white);
    beneath->setPosition(200, 200);
    scene->addChild(LayerColor::create({30, 60, 40, 255}, {960, 640}));
    scene->addChild(beneath);
    std::shared_ptr<Sprite> backdrop = Sprite::createWithTexture(atlas, {{kMargin, kMargin}, {960, 640}});
    backdrop->setAnchorPoint({0, 0});
    scene->addChild(backdrop);
    auto over = Sprite::createWithTexture(white);
    over->setPosition(600, 400);
    scene->addChild(over);
    app.scene = [&] { return scene.get(); };
    const auto shownIsTheFrame = [&](const char* when) { expectShownIsTheFrame(app, *scene, when); };

    app.step();
    over->setPositionX(610);
    app.step();  // the picture of the screen is made
    const std::uint64_t drawn = app.drawnFrameCount();
    beneath->setPosition(300, 250);
    app.step();
    EXPECT_EQ(app.drawnFrameCount(), drawn) << "a move beneath the backdrop";
    over->setPositionX(620);
    app.step();
    EXPECT_EQ(app.drawnFrameCount(), drawn + 1);
    EXPECT_LT(app.redrawnArea(), 960u * 640 / 10);
    EXPECT_LT(app.renderer().frameDrawCalls(), 3u) << "the backdrop and what is over it alone";
    shownIsTheFrame("moved over the backdrop");

    const auto translucent = Sprite::createWithTexture(atlas, {{kMargin, kMargin}, {960, 640}});
    translucent->setOpacity(200);
    const auto smaller = Sprite::createWithTexture(atlas, {{kMargin, kMargin}, {960, 640}});
    smaller->setScale(0.9f);
    const auto withMargin = Sprite::createWithTexture(atlas, {{0, 0}, {960, 640}});
    // What moves beneath another backdrop is drawn again, except where an opaque one hides it.
    struct Case {
        const char* what;
        std::shared_ptr<Sprite> backdrop;
        Vec2 beneathAt;
        bool drawn;
    };
    const Case cases[] = {
        {"translucent", translucent, {320, 260}, true},
        {"smaller than the frame, under it", smaller, {400, 300}, false},
        {"smaller than the frame, beside it", smaller, {920, 610}, true},
        {"its margin in the frame, beneath its inside", withMargin, {340, 270}, false},
        {"its margin in the frame, beneath the margin", withMargin, {4, 320}, true},
    };
    for (const Case& c : cases) {
        c.backdrop->setAnchorPoint({0, 0});
        if (c.backdrop != backdrop) {
            scene->removeChild(backdrop.get());
            backdrop = c.backdrop;
            scene->addChild(backdrop);
        }
        app.step();
        const std::uint64_t before = app.drawnFrameCount();
        beneath->setPosition(c.beneathAt);
        app.step();
        beneath->setPosition(c.beneathAt + Vec2{6, 0});
        app.step();
        EXPECT_EQ(app.drawnFrameCount(), before + (c.drawn ? 2 : 0)) << c.what;
        shownIsTheFrame(c.what);
    }
}

// A panel drawn from a small picture with rounded corners and a soft edge, stretched as a popup's panel is, hides
// what moves beneath its opaque inside, and nothing beneath its corners or edges, which show what lies under them;
// the same drawn mirrored or upside down. The window still shows the frame drawn afresh.
TEST_F(ApplicationRun, WhatAPanelsOpaqueInsideCoversIsNotDrawn) {
    Application app(offscreen(960, 640));
    // 24 by 16 texels: a corner of radius 4 cut off at each corner, a soft outer row of half opacity all round, and a
    // transparent strip of 3 rows along the top, where a title would stand.
    constexpr int kW = 24, kH = 16, kRadius = 4, kStrip = 3;
    std::vector<std::uint8_t> pixels(std::size_t(kW) * kH * 4, 0);
    for (int y = kStrip; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int dx = std::max({kRadius - x, x - (kW - 1 - kRadius), 0});
            const int dy = std::max({kRadius + kStrip - y, y - (kH - 1 - kRadius), 0});
            if (dx * dx + dy * dy > kRadius * kRadius) continue;
            std::uint8_t* p = &pixels[(std::size_t(y) * kW + x) * 4];
            const bool edge = x == 0 || x == kW - 1 || y == kStrip || y == kH - 1;
            p[0] = 200, p[1] = 180, p[2] = 140, p[3] = edge ? 128 : 255;
        }
    auto paper = std::make_shared<Texture>(kW, kH, pixels, "panel");
    std::vector<std::uint8_t> dot(16 * 16 * 4, 255);
    auto white = std::make_shared<Texture>(16, 16, dot, "dot");
    auto scene = Node::create();
    scene->addChild(LayerColor::create({30, 60, 40, 255}, {960, 640}));
    auto beneath = Sprite::createWithTexture(white);
    scene->addChild(beneath);
    // 20 pixels a texel: the panel stands at 180 to 660 across and 160 to 480 up, its opaque inside at 240 to 600
    // and 200 to 380 (a texel beside it read by filtering).
    auto panel = Sprite::createWithTexture(paper);
    panel->setPosition(420, 320);
    scene->addChild(panel);
    app.scene = [&] { return scene.get(); };
    struct Case {
        const char* what;
        Vec2 scale;
        Vec2 beneathAt;
        bool drawn;
    };
    const Case cases[] = {
        {"beneath its middle", {20, 20}, {420, 300}, false},
        {"beneath its inside, near the left edge", {20, 20}, {256, 300}, false},
        {"beneath its soft left edge", {20, 20}, {190, 300}, true},
        {"beneath a rounded corner", {20, 20}, {192, 172}, true},
        {"beneath the strip along the top", {20, 20}, {420, 440}, true},
        {"beneath its inside, below the strip", {20, 20}, {420, 360}, false},
        {"mirrored, beneath its middle", {-20, 20}, {420, 300}, false},
        {"upside down, beneath the strip, now along the bottom", {20, -20}, {420, 200}, true},
        {"upside down, beneath its inside, above the strip", {20, -20}, {420, 280}, false},
    };
    for (const Case& c : cases) {
        panel->setScaleX(c.scale.x);
        panel->setScaleY(c.scale.y);
        beneath->setPosition(c.beneathAt);
        app.step();
        app.step();  // the picture of the screen is made
        const std::uint64_t before = app.drawnFrameCount();
        beneath->setPosition(c.beneathAt + Vec2{6, 0});
        app.step();
        beneath->setPosition(c.beneathAt + Vec2{0, 6});
        app.step();
        EXPECT_EQ(app.drawnFrameCount(), before + (c.drawn ? 2 : 0)) << c.what;
        expectShownIsTheFrame(app, *scene, c.what);
    }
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

    app.step();
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_GT(waits[0], 9.0);
    EXPECT_LE(waits[0], 10.0);
    const std::size_t drawn = app.renderer().drawCalls();
    EXPECT_GT(drawn, 0u);

    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    app.step();
    app.step();
    EXPECT_TRUE(app.window().isMinimized());
    EXPECT_EQ(app.renderer().drawCalls(), drawn);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(waits.size(), 3u);

    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    app.step();
    EXPECT_FALSE(app.window().isMinimized());
    EXPECT_GT(app.renderer().drawCalls(), drawn);
}

}  // namespace
}  // namespace nf::engine::test
