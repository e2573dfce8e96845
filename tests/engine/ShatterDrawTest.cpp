// The glass-shatter change of scene, drawn: the old scene breaks into pieces that carry the front picture and fly
// apart over the back picture.
#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "engine/LayerColor.h"
#include "engine/SceneStack.h"
#include "engine/Transition.h"

namespace nf::engine::test::shatter_draw_test {
namespace {

constexpr Color4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

using ShatterDraw = GfxTest;

struct Shattering {
    SceneStack stack;
    explicit Shattering(const ShatterOptions& shatter) {
        stack.setWinSize({64, 64});
        auto old = Scene::create();
        old->addChild(LayerColor::create(kRed, {64, 64}));
        stack.runWithScene(old);
        stack.step(0);
        TransitionOptions options;
        options.duration = 1;
        options.shatter = shatter;
        options.shatter.pauseTime = 0.2f;
        options.shatter.moveSpeed = 2000;
        stack.replaceScene(Transition::create(TransitionKind::Shatter, Scene::create(), options));
        stack.step(0);
    }
};

TEST_F(ShatterDraw, ThePiecesCarryTheFrontPictureAndUncoverTheBackOne) {
    solid("back.png", 4, 4, kGreen);
    solid("front.png", 4, 4, kBlue);
    ShatterOptions pictures;
    pictures.backTextureFile = "back.png";
    pictures.frontTexture = "front.png";
    Shattering with(pictures);
    with.stack.step(0.1f);  // still whole: the old scene under the front picture
    EXPECT_EQ(draw(*with.stack.running())->pixelAt(*renderer_, 32, 32), kBlue);
    with.stack.step(0.5f);  // the pieces are far away: the back picture shows
    EXPECT_EQ(draw(*with.stack.running())->pixelAt(*renderer_, 32, 32).g, 255);

    Shattering plain(ShatterOptions{});
    plain.stack.step(0.1f);
    EXPECT_EQ(draw(*plain.stack.running())->pixelAt(*renderer_, 32, 32), kRed);
    plain.stack.step(0.5f);
    EXPECT_EQ(draw(*plain.stack.running())->pixelAt(*renderer_, 32, 32), kClear);
}

}  // namespace
}  // namespace nf::engine::test::shatter_draw_test
