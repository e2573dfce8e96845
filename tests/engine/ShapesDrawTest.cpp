// Shapes, progress timers and the grey shader, drawn off screen and read back.
#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "engine/DrawNode.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace nf::engine::test {
namespace {

constexpr Color4 kRed{255, 0, 0, 255};
// What a pixel reads as where nothing was drawn.
constexpr Color4 kClear{0, 0, 0, 0};

using ShapesDraw = GfxTest;

TEST_F(ShapesDraw, PolygonsLinesAndCirclesCoverTheirPixels) {
    auto shapes = DrawNode::create();
    // A concave "L": the notch at the top right stays empty.
    const Vec2 ell[] = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}};
    // The border has no width, so the fill alone must colour the pixels.
    shapes->drawPolygon(ell, {1, 0, 0, 1}, 0, {});
    // The line reaches 2 to either side of y 5, that is from 3 to 7, so the probe at y 8 is just
    // outside.
    shapes->drawLine({40, 5}, {60, 5}, {1, 0, 0, 1}, 2);
    // With radius 8 around y 40 the circle ends at 48; the probe at y 50 must stay clear.
    shapes->drawSolidCircle({50, 40}, 8, 0, 32, {1, 0, 0, 1});
    auto root = Node::create();
    root->addChild(shapes);
    auto target = draw(*root);
    // Shapes are placed with y up but pixels are read from the top row down, so y 5 in a target 64
    // high is row 58.
    const auto at = [&](int x, int yUp) { return target->pixelAt(*renderer_, x, 63 - yUp); };
    EXPECT_EQ(at(5, 25), kRed);
    EXPECT_EQ(at(25, 5), kRed);
    EXPECT_EQ(at(20, 20), kClear);  // the notch
    EXPECT_EQ(at(50, 5), kRed);
    EXPECT_EQ(at(50, 8), kClear);
    EXPECT_EQ(at(50, 40), kRed);
    EXPECT_EQ(at(50, 50), kClear);
}

TEST_F(ShapesDraw, ProgressShowsItsShare) {
    // The picture must be registered before the sprites ask for it by name.
    solid("bar.png", 40, 40, kRed);
    struct Case {
        const char* what;
        ProgressTimer::Type type;
        Vec2 midpoint, rate;
        float percentage;
        std::vector<std::pair<Vec2, bool>> probes;  // local point (y up), drawn?
    };
    // A bar grows from its midpoint along the axis whose rate is 1: 25 percent of 40 is 10 wide,
    // so x 5 is drawn and x 15 is not. The radial kind turns clockwise from the top: a quarter
    // fills the top right, three quarters leave only the top left empty.
    const Case cases[] = {
        {"bar from the left", ProgressTimer::Type::Bar, {0, 0.5f}, {1, 0}, 25, {{{5, 20}, true}, {{15, 20}, false}}},
        {"bar from the bottom", ProgressTimer::Type::Bar, {0.5f, 0}, {0, 1}, 50, {{{20, 15}, true}, {{20, 25}, false}}},
        {"radial quarter",
         ProgressTimer::Type::Radial,
         {0.5f, 0.5f},
         {1, 1},
         25,
         {{{30, 30}, true}, {{10, 30}, false}, {{30, 10}, false}}},
        {"radial three quarters",
         ProgressTimer::Type::Radial,
         {0.5f, 0.5f},
         {1, 1},
         75,
         {{{30, 30}, true}, {{30, 10}, true}, {{10, 10}, true}, {{10, 30}, false}}},
        {"nothing at 0", ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 0, {{{30, 30}, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto timer = ProgressTimer::create(Sprite::create("bar.png"));
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        // With the corner as anchor, the timer's local points are also the target's, so the probes
        // need no offset.
        timer->setAnchorPoint({0, 0});
        auto root = Node::create();
        root->addChild(timer);
        auto target = draw(*root, 40, 40);
        // Turns the probe's y over for a target 40 high: y 30 is row 9.
        for (const auto& [p, drawn] : c.probes)
            EXPECT_EQ(target->pixelAt(*renderer_, static_cast<int>(p.x), 39 - static_cast<int>(p.y)),
                      drawn ? kRed : kClear)
                << "at " << p.x << "," << p.y;
    }
}

TEST_F(ShapesDraw, GreyShaderTakesTheColourOut) {
    solid("red.png", 8, 8, kRed);
    auto sprite = Sprite::create("red.png");
    sprite->setAnchorPoint({0, 0});
    sprite->setGray(true);
    auto root = Node::create();
    root->addChild(sprite);
    auto target = draw(*root, 8, 8);
    const Color4 p = target->pixelAt(*renderer_, 4, 4);
    // Equal channels alone would also pass for black or white, so the level is checked as well:
    // red's weight of 0.299 times 255 is about 76.
    EXPECT_EQ(p.r, p.g);
    EXPECT_EQ(p.g, p.b);
    EXPECT_NEAR(p.r, 76, 2);  // red's luminance
    EXPECT_EQ(p.a, 255);
}

}  // namespace
}  // namespace nf::engine::test
