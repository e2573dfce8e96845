#include "engine/FrameAnimation.h"

#include <gtest/gtest.h>

#include "engine/ActionComposite.h"
#include "engine/Assets.h"
#include "engine/Sprite.h"

namespace nf::engine {
namespace {

// Frames known to the picture cache without any picture file behind them (nothing is drawn here).
SpriteFramePtr fakeFrame(Assets& assets, const std::string& name) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = name;
    frame->rect = {{0, 0}, {10, 10}};
    frame->originalSize = {10, 10};
    assets.addFrame(frame);
    return frame;
}

TEST(FrameAnimation, ASpriteShowsTheFramesAtTheRateAndCanGoBackToItsPicture) {
    Assets assets;
    for (int i = 1; i <= 4; ++i) fakeFrame(assets, "effect/fire_0" + std::to_string(i) + ".png");
    const auto original = fakeFrame(assets, "effect/idle.png");
    auto fire = Animation::fromPattern("effect/fire_%02d.png", 1, 9, 10);  // the run stops at the first gap
    ASSERT_EQ(fire->frames.size(), 4u);
    EXPECT_DOUBLE_EQ(fire->duration(), 0.4);
    fire->loops = 2;
    fire->restoreOriginalFrame = true;

    auto sprite = Sprite::createWithFrame(original);
    auto animate = std::make_shared<Animate>(fire);
    sprite->runAction(animate);
    sprite->tick(0.05f);
    EXPECT_EQ(sprite->getPictureName(), "effect/fire_01.png");
    sprite->tick(0.1f);
    EXPECT_EQ(sprite->getPictureName(), "effect/fire_02.png");
    sprite->tick(0.3f);  // 0.45 s: the second run has begun
    EXPECT_EQ(sprite->getPictureName(), "effect/fire_01.png");
    sprite->tick(0.3f);
    EXPECT_EQ(sprite->getPictureName(), "effect/fire_04.png");
    sprite->tick(0.1f);  // ended: the picture it had before
    EXPECT_EQ(sprite->getPictureName(), "effect/idle.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    auto backwards = std::make_shared<RepeatForever>(std::dynamic_pointer_cast<FiniteTimeAction>(animate->reverse()));
    sprite->runAction(backwards);
    sprite->tick(0.01f);
    EXPECT_EQ(sprite->getPictureName(), "effect/fire_04.png");
}

}  // namespace
}  // namespace nf::engine
