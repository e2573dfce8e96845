// Sprites, batching, nine-slice and render targets, drawn off screen and read back.
#include <gtest/gtest.h>

#include <optional>

#include "GfxFixture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace nf::engine::test::sprite_draw_test {
namespace {

constexpr Color4 kRed{255, 0, 0, 255};
constexpr Color4 kClear{0, 0, 0, 0};

using SpriteDraw = GfxTest;

TEST_F(SpriteDraw, RedSpriteIsRedWhereItIsAndNowhereElse) {
    solid("red.png", 16, 8, kRed);
    auto root = Node::create();
    auto sprite = Sprite::create("red.png");
    ASSERT_TRUE(sprite->hasPicture());
    EXPECT_EQ(sprite->getContentSize(), (Size{16, 8}));
    sprite->setPosition(20, 30);  // centred: covers x 12..28, y 26..34 (y up)
    root->addChild(sprite);
    auto target = draw(*root);
    // Pixels are read from the top: y up 30 is row 64 - 30 = 34.
    EXPECT_EQ(target->pixelAt(*renderer_, 20, 33), kRed);
    EXPECT_EQ(target->pixelAt(*renderer_, 12, 37), kRed);
    EXPECT_EQ(target->pixelAt(*renderer_, 11, 33), kClear);
    EXPECT_EQ(target->pixelAt(*renderer_, 29, 33), kClear);
    EXPECT_EQ(target->pixelAt(*renderer_, 20, 29), kClear);
    EXPECT_EQ(target->pixelAt(*renderer_, 20, 38), kClear);
}

TEST_F(SpriteDraw, ColourOpacityAndFlipReachThePixels) {
    // Left half white, right half blue: flipping mirrors it.
    std::vector<std::uint8_t> px(8 * 4 * 4, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) px[(y * 8 + x) * 4] = 0, px[(y * 8 + x) * 4 + 1] = 0;
    assets_->addTexture("halves.png", std::make_shared<Texture>(8, 4, std::move(px), "halves.png"));
    auto root = Node::create();
    auto plain = Sprite::create("halves.png");
    plain->setAnchorPoint({0, 0});
    plain->setPosition(0, 0);
    auto flipped = Sprite::create("halves.png");
    flipped->setAnchorPoint({0, 0});
    flipped->setPosition(0, 10);
    flipped->setFlippedX(true);
    auto tinted = Sprite::create("halves.png");
    tinted->setAnchorPoint({0, 0});
    tinted->setPosition(0, 20);
    tinted->setColor({255, 0, 0});
    tinted->setOpacity(255);
    root->addChild(plain);
    root->addChild(flipped);
    root->addChild(tinted);
    auto target = draw(*root, 16, 32);
    EXPECT_EQ(target->pixelAt(*renderer_, 1, 30), (Color4{255, 255, 255, 255}));
    EXPECT_EQ(target->pixelAt(*renderer_, 6, 30), (Color4{0, 0, 255, 255}));
    EXPECT_EQ(target->pixelAt(*renderer_, 1, 20), (Color4{0, 0, 255, 255}));
    EXPECT_EQ(target->pixelAt(*renderer_, 6, 20), (Color4{255, 255, 255, 255}));
    EXPECT_EQ(target->pixelAt(*renderer_, 1, 10), (Color4{255, 0, 0, 255}));
    EXPECT_EQ(target->pixelAt(*renderer_, 6, 10), (Color4{0, 0, 0, 255}));

    // Half opacity into a transparent target keeps half coverage (alpha is not multiplied twice).
    tinted->setOpacity(128);
    const Color4 half = draw(*root, 16, 32)->pixelAt(*renderer_, 1, 10);
    EXPECT_NEAR(half.a, 128, 1);
}

TEST_F(SpriteDraw, ManySpritesOfOneTextureGoOutInOneDrawCall) {
    solid("dot.png", 2, 2, kRed);
    auto root = Node::create();
    for (int i = 0; i < 500; ++i) {
        auto s = Sprite::create("dot.png");
        s->setPosition(static_cast<float>(i % 64), static_cast<float>(i / 64));
        root->addChild(s);
    }
    auto target = RenderTexture::create(64, 64);
    renderer_->resetStats();
    target->render(*renderer_, *root);
    EXPECT_EQ(renderer_->drawCalls(), 1u);

    // Pictures wholly outside the target are not sent at all.
    auto away = Sprite::create("dot.png");
    away->setPosition(500, 500);
    root->addChild(away, 1);
    renderer_->resetStats();
    target->render(*renderer_, *root);
    EXPECT_EQ(renderer_->drawCalls(), 1u);
    away->removeFromParent();

    // A second texture in between breaks the batch, and only there.
    solid("other.png", 2, 2, kRed);
    root->addChild(Sprite::create("other.png"), 1);
    renderer_->resetStats();
    target->render(*renderer_, *root);
    EXPECT_EQ(renderer_->drawCalls(), 2u);
}

TEST_F(SpriteDraw, MissingPictureIsLoggedOnceAndDrawsNothing) {
    auto root = Node::create();
    auto a = Sprite::create("nowhere/ghost.png");
    auto b = Sprite::create("nowhere/ghost.png");
    EXPECT_FALSE(a->hasPicture());
    EXPECT_EQ(a->getContentSize(), (Size{}));
    EXPECT_EQ(assets_->missing().count("nowhere/ghost.png"), 1u);
    root->addChild(a);
    root->addChild(b);
    renderer_->resetStats();
    auto target = draw(*root);
    EXPECT_EQ(renderer_->drawCalls(), 0u);
}

TEST_F(SpriteDraw, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // A 6x6 picture: a 2-pixel red border around a white centre.
    std::vector<std::uint8_t> px(6 * 6 * 4, 255);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            if (x < 2 || x > 3 || y < 2 || y > 3) px[(y * 6 + x) * 4 + 1] = 0, px[(y * 6 + x) * 4 + 2] = 0;
    assets_->addTexture("frame.png", std::make_shared<Texture>(6, 6, std::move(px), "frame.png"));
    auto panel = Scale9Sprite::create("frame.png", Insets{2, 2, 2, 2});
    panel->setAnchorPoint({0, 0});
    panel->setPreferredSize({40, 20});
    auto root = Node::create();
    root->addChild(panel);
    auto target = draw(*root, 40, 20);
    EXPECT_EQ(target->pixelAt(*renderer_, 0, 0), kRed);
    EXPECT_EQ(target->pixelAt(*renderer_, 1, 10), kRed);                           // left edge stays 2 wide
    EXPECT_EQ(target->pixelAt(*renderer_, 38, 10), kRed);                          // right edge
    EXPECT_EQ(target->pixelAt(*renderer_, 20, 10), (Color4{255, 255, 255, 255}));  // centre stretched
    EXPECT_EQ(target->pixelAt(*renderer_, 20, 18), kRed);                          // bottom edge (row from the top)
}

TEST_F(SpriteDraw, RenderTargetShownAsASpriteKeepsItsColours) {
    // Half-transparent red drawn into a target, the target shown over opaque white: pink, as if drawn directly.
    solid("red.png", 8, 8, kRed);
    auto inner = Node::create();
    auto red = Sprite::create("red.png");
    red->setAnchorPoint({0, 0});
    red->setOpacity(128);
    inner->addChild(red);
    auto picture = RenderTexture::create(8, 8);
    picture->render(*renderer_, *inner);
    solid("white.png", 8, 8, {255, 255, 255, 255});
    auto root = Node::create();
    auto white = Sprite::create("white.png");
    white->setAnchorPoint({0, 0});
    root->addChild(white);
    root->addChild(picture);
    const Color4 p = draw(*root, 8, 8)->pixelAt(*renderer_, 4, 4);
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.g, 127, 2);
    EXPECT_NEAR(p.b, 127, 2);
    EXPECT_EQ(p.a, 255);
}

// A picture that hides what lies beneath it goes out without blending. What it hides is judged by the texels its
// drawing may read: those its coordinates span and, as linear filtering reads them too, the texels beside them.
TEST_F(SpriteDraw, OnlyPicturesThatHideWhatIsBeneathThemGoOutWithoutBlending) {
    // Pages as the content step packs them: a blue picture at x 2 to 262 in a transparent gutter, wide enough for
    // its opaque runs to be noted. The edged page repeats the picture's edge texels in the gutter's inner columns.
    const auto page = [](bool edged) {
        std::vector<std::uint8_t> px(264 * 4 * 4, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = edged ? 1 : 2; x < (edged ? 263 : 262); ++x)
                px[(y * 264 + x) * 4 + 2] = px[(y * 264 + x) * 4 + 3] = 255;
        return std::make_shared<Texture>(264, 4, std::move(px), edged ? "edged.png" : "bare.png");
    };
    const TexturePtr edged = page(true), bare = page(false);
    solid("red.png", 64, 16, kRed);
    const Rect picture{{2, 0}, {260, 4}}, withGutter{{0, 0}, {262, 4}};
    struct Case {
        const char* what;
        TexturePtr page;
        std::uint8_t opacity;
        std::optional<Rect> alsoInTheBatch;
        std::size_t blendless;  // the red backdrop's batch is one
    };
    const Case cases[] = {
        {"an opaque picture, its neighbours opaque too", edged, 255, std::nullopt, 2},
        {"below full opacity", edged, 254, std::nullopt, 1},
        {"beside a transparent gutter, which filtering reads", bare, 255, std::nullopt, 1},
        {"one drawing of the batch reads the gutter", edged, 255, withGutter, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = Node::create();
        auto red = Sprite::create("red.png");
        red->setAnchorPoint({0, 0});
        root->addChild(red);
        auto blue = Sprite::createWithTexture(c.page, picture);
        blue->setAnchorPoint({0, 0});
        blue->setPosition(0, 4);
        blue->setScale(2);  // magnified: the leftmost pixels read the column beside the picture as well
        blue->setOpacity(c.opacity);
        root->addChild(blue);
        if (c.alsoInTheBatch) {
            auto other = Sprite::createWithTexture(c.page, *c.alsoInTheBatch);
            other->setAnchorPoint({0, 0});
            other->setPosition(0, 14);
            root->addChild(other);
        }
        renderer_->resetStats();
        auto target = draw(*root, 64, 16);
        EXPECT_EQ(renderer_->blendlessDrawCalls(), c.blendless);
        // The leftmost pixel is a quarter the gutter's: blended, the red beneath shows through that quarter.
        const Color4 edge = target->pixelAt(*renderer_, 0, 8);
        if (c.page == bare) {
            EXPECT_NEAR(edge.r, 64, 8) << "drawn without blending, it would lose the red beneath";
        } else if (c.opacity == 255) {
            EXPECT_EQ(edge, (Color4{0, 0, 255, 255}));
        }
    }
}

}  // namespace
}  // namespace nf::engine::test::sprite_draw_test
