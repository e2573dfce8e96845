#include <gtest/gtest.h>

#include "engine/GfxFixture.h"
#include "engine/LayerColor.h"
#include "engine/Texture.h"
#include "framework/core/Director.h"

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
    EXPECT_EQ(assets_->texture(Director::kCaptureKey), second);
    EXPECT_EQ(Director::captureTexture(nullptr, *renderer_), nullptr);
}

}  // namespace
}  // namespace nf::engine::test
