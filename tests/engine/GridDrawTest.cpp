// Grid effects, drawn: a node is shown through the moving mesh while its effect runs, and as before once it ends.
#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "engine/Grid.h"
#include "engine/LayerColor.h"

namespace nf::engine::test::grid_draw_test {
namespace {

constexpr Color4 kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0};

using GridDraw = GfxTest;

struct Effect {
    NodePtr root = Node::create();
    NodePtr layer = LayerColor::create(kRed, {32, 32});
    Effect(GridEffect effect, GridEffectOptions options = {}) {
        layer->setPosition(16, 16);  // covers x 16..48 and rows 16..48 of a 64 x 64 target
        root->addChild(layer);
        root->onEnter();
        layer->runAction(std::make_shared<GridAction>(1.0, effect, options));
        layer->tick(0);
    }
    ~Effect() { root->onExit(); }
};

TEST_F(GridDraw, AFlipTurnsThePictureEdgeOnAndTheNodeComesBackAtTheEnd) {
    Effect flip(GridEffect::FlipX3D);
    ASSERT_NE(flip.layer->getGrid(), nullptr);
    EXPECT_EQ(draw(*flip.root)->pixelAt(*renderer_, 18, 32), kRed);  // at rest
    flip.layer->tick(0.5f);                                          // a quarter turn: seen edge on
    auto half = draw(*flip.root);
    EXPECT_EQ(half->pixelAt(*renderer_, 18, 32), kClear);
    EXPECT_EQ(half->pixelAt(*renderer_, 45, 32), kClear);
    flip.layer->tick(0.6f);
    EXPECT_EQ(flip.layer->getGrid(), nullptr);
    auto after = draw(*flip.root);
    EXPECT_EQ(after->pixelAt(*renderer_, 18, 32), kRed);
    EXPECT_EQ(after->pixelAt(*renderer_, 10, 32), kClear);
}

TEST_F(GridDraw, WavesSwingTheMeshAndStoppingTheActionEndsThem) {
    GridEffectOptions options;
    options.columns = options.rows = 8;
    options.vertical = true;
    options.amplitude = 10;
    options.waves = 1;
    Effect waves(GridEffect::Waves, options);
    waves.layer->tick(0.25f);  // a quarter wave: every point swung 10 to one side
    const GridSurface& grid = *waves.layer->getGrid();
    const GridPoint moved = grid.point(4, 0), rest = grid.original(4, 0);
    EXPECT_NEAR(moved.at.x - rest.at.x, 10, 0.5);
    EXPECT_FLOAT_EQ(moved.at.y, rest.at.y);
    auto swung = draw(*waves.root);
    EXPECT_EQ(swung->pixelAt(*renderer_, 55, 32), kRed);    // beyond the layer's right edge at rest
    EXPECT_EQ(swung->pixelAt(*renderer_, 20, 32), kClear);  // uncovered on the left
    waves.layer->stopAllActions();
    EXPECT_EQ(waves.layer->getGrid(), nullptr);
}

}  // namespace
}  // namespace nf::engine::test::grid_draw_test
