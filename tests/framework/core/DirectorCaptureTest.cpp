/*
 * Captures a node into a texture and checks what stays in the texture cache afterwards. The
 * texture form leaves its result under one fixed key, where the next capture replaces it. The
 * image form takes the key out again, so the image alone keeps its picture alive.
 */
#include <gtest/gtest.h>

#include "engine/GfxFixture.h"
#include "engine/LayerColor.h"
#include "engine/Texture.h"
#include "framework/core/Director.h"
#include "widgets/QKImage.h"

namespace nf::engine::test {
namespace {

using DirectorCapture = GfxTest;

TEST_F(DirectorCapture, DrawsTheNodeAtTheOriginAndReplacesTheCachedCapture) {
    auto red = LayerColor::create({255, 0, 0, 255}, {8, 6});
    red->setPosition(30, 40);
    const auto first = Director::captureTexture(red.get(), *renderer_);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 8);
    EXPECT_EQ(first->height(), 6);
    EXPECT_EQ(red->getPosition(), (Vec2{30, 40}));  // moved back after drawing
    EXPECT_EQ(assets_->texture(Director::kCaptureKey), first);
    const auto second = Director::captureTexture(red.get(), *renderer_);
    // The key now leads to the newer texture; the first lives on only through the local pointer.
    EXPECT_EQ(assets_->texture(Director::kCaptureKey), second);
    EXPECT_EQ(Director::captureTexture(nullptr, *renderer_), nullptr);
}

TEST_F(DirectorCapture, AnImageOfTheCaptureShowsTheNodeAndLeavesNothingUnderTheKey) {
    auto green = LayerColor::create({0, 255, 0, 255}, {10, 4});
    green->setPosition(5, 5);
    auto image = Director::captureImage(green.get(), *renderer_);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getTextureRect(), (Rect{0, 0, 10, 4}));
    EXPECT_EQ(assets_->countTextures().all, 0);  // the key is gone; the image holds the picture
    // Captures again while the first image is alive, to show that sharing the key does not change
    // its picture.
    auto later = Director::captureImage(LayerColor::create({0, 0, 255, 255}, {3, 3}).get(), *renderer_);
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    const auto target = draw(*image, 16, 8);
    // The 10 x 4 image fills the lower left of the 16 x 8 target, so row 6 from the top falls
    // inside it.
    EXPECT_EQ(target->pixelAt(*renderer_, 2, 6), (Color4{0, 255, 0, 255}));  // the first capture, not the later one
    EXPECT_EQ(Director::captureImage(nullptr, *renderer_), nullptr);
}

}  // namespace
}  // namespace nf::engine::test
