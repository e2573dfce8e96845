/*
 * Checks an effect that hides a clip's picture, lets pieces of it fly apart, then shows it again
 * and reports back once. SQDie() takes the options, creates or reuses the clip's breaker node and
 * starts it; ticking the clip then moves the effect on. Settings stay on the node between breaks,
 * but the completion function belongs to a single break.
 */
#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Sprite.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKTextureBreak.h"

namespace nf {
namespace {

// A clip of two 32 x 16 frames, known to the picture cache without any file behind them.
struct Clip {
    engine::Assets assets;
    std::shared_ptr<QKMovieClip> clip = QKMovieClip::create();
    Clip() {
        for (const char* name : {"die_0.png", "die_1.png"}) {
            auto frame = std::make_shared<engine::SpriteFrame>();
            frame->name = name;
            frame->rect = {{0, 0}, {32, 16}};
            frame->originalSize = {32, 16};
            assets.addFrame(frame);
        }
        MovieClipData data;
        data.movements["default"] = {"die_0.png", "die_1.png"};
        data.order = {"default"};
        clip->setData(data);
    }
    void run(float seconds) {
        // Time passes in whole ticks, and float rounding can add one more, so the checks keep well
        // clear of the exact end times.
        for (float t = 0; t < seconds; t += 0.05f) clip->tick(0.05f);
    }
};

TEST(TextureBreak, HidesThePictureWhileThePiecesFlyAndShowsItAgainAfter) {
    Clip c;
    ASSERT_NE(c.clip->getRender(), nullptr);
    int told = 0;
    TextureBreakOptions first;
    first.func = [&](QKMovieClip& clip) {
        EXPECT_EQ(&clip, c.clip.get());
        ++told;
    };
    // Equal limits leave a single possible speed, which the second break can be checked against.
    first.minVelX = first.maxVelX = 10;
    first.crushTime = 0.2f;
    first.deadTime = 0.5f;
    first.reverse = true;
    c.clip->SQDie(first);
    QKTextureBreak* breaker = c.clip->getTextureBreak();
    ASSERT_NE(breaker, nullptr);
    EXPECT_FALSE(c.clip->getRender()->isVisible());
    EXPECT_EQ(breaker->pieceCount(), 8u);  // 32 x 16 in pieces of 8
    EXPECT_EQ(breaker->getDisplayFrame()->name, "die_0.png");
    c.run(0.3f);
    EXPECT_TRUE(breaker->isRunning());
    EXPECT_EQ(told, 0);
    // 0.8 s in total is past the end even with crush and dead time added together: 0.2 + 0.5 =
    // 0.7.
    c.run(0.5f);
    EXPECT_FALSE(breaker->isRunning());
    EXPECT_EQ(breaker->livePieces(), 0u);
    EXPECT_TRUE(c.clip->getRender()->isVisible());
    EXPECT_EQ(told, 1);

    // A second break reuses the node and keeps what the first set, unless told otherwise.
    TextureBreakOptions second;
    // A quarter-size check: 16 x 16 in pieces of 8 gives 2 * 2 = 4.
    second.rect = Rect{{0, 0}, {16, 16}};
    second.deadTime = 0.1f;
    second.display = TextureBreakOptions::Display{"default", 1};
    c.clip->SQDie(second);
    EXPECT_EQ(c.clip->getTextureBreak(), breaker);
    EXPECT_EQ(breaker->getMinVel().x, 10);
    EXPECT_FLOAT_EQ(breaker->getCrushTime(), 0.2f);
    EXPECT_TRUE(breaker->isReverseXEnabled());
    EXPECT_EQ(breaker->pieceCount(), 4u);
    EXPECT_EQ(breaker->getDisplayFrame()->name, "die_1.png");
    c.run(0.4f);
    EXPECT_EQ(told, 1);  // the second break was given no function
    EXPECT_TRUE(c.clip->getRender()->isVisible());
}

TEST(TextureBreak, PiecesFlyWithTheirVelocityAndMirrorInX) {
    auto breaker = QKTextureBreak::create();
    auto frame = std::make_shared<engine::SpriteFrame>();
    frame->name = "p.png";
    frame->rect = {{0, 0}, {8, 8}};
    frame->originalSize = {8, 8};
    breaker->setDisplayFrame(frame);
    breaker->setMinVelX(20);
    breaker->setMaxVelX(20);
    breaker->setMinVelY(0);
    breaker->setMaxVelY(0);
    breaker->setAccelerateY(0);
    breaker->setDeadTime(1);
    breaker->setReverseXEnabled(true);
    breaker->start();
    ASSERT_EQ(breaker->pieceCount(), 1u);
    breaker->tick(0.5f);
    ASSERT_EQ(breaker->getChildrenCount(), 1u);
    const auto& piece = breaker->getChildren().front();
    // The single 8 x 8 piece starts with its centre at 4. It covers 20 * 0.5 = 10, and the
    // mirroring turns that to the left.
    EXPECT_FLOAT_EQ(piece->getPositionX(), 4 - 10);
    EXPECT_FLOAT_EQ(piece->getPositionY(), 4);
    // Half of the dead time has passed, so about half of 255 is left; the tolerance absorbs the
    // rounding.
    EXPECT_NEAR(piece->getOpacity(), 127, 1);
}

TEST(TextureBreak, WithoutAPictureCompletesAtOnce) {
    auto owner = QKMovieClip::create();
    int told = 0;
    TextureBreakOptions options;
    options.func = [&](QKMovieClip&) { ++told; };
    owner->SQDie(options);
    // The function runs inside SQDie() itself, with no tick needed, so a caller waiting for the
    // end is not left hanging.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(owner->getTextureBreak()->isRunning());
}

}  // namespace
}  // namespace nf
