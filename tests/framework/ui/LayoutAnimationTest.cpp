// Keyframe animations of layout documents: tweened and stepped keys, passes, callbacks, and pausing on the root.
#include "framework/ui/LayoutAnimation.h"

#include <gtest/gtest.h>

#include "framework/core/Game.h"
#include "framework/ui/QKUIBase.h"
#include "widgets/QKImage.h"
#include "widgets/QKParticle.h"

namespace nf {
namespace {

// One image moved by an animation "move" of 1 s at 30 frames a second: it tweens from x 0 to 100 over frames 0..15,
// then steps at frames 15, 24 and 30.
constexpr std::string_view kDocument = R"({"version": 1, "components": [
    {"classname": "Panel", "name": "root", "components": [{"classname": "Image", "name": "img"}]}],
  "actions": {
    "move": {"duration": 1, "FPS": 30, "track": {"name": "img", "frames": [
        {"frame": 0, "position": {"x": 0, "y": 0}, "tweenToNext": true, "scale": {"x": 1, "y": 1}},
        {"frame": 15, "position": {"x": 100, "y": 0}, "scale": {"x": 2, "y": 2}},
        {"frame": 24, "position": {"x": 100, "y": 50}, "visible": false, "opacity": 40},
        {"frame": 30, "position": {"x": 0, "y": 50}, "visible": true}]}},
    "blink": {"duration": 2, "FPS": 30, "track": {"name": "img", "frames": [
        {"frame": 0, "alpha": 0, "tweenToNext": true}, {"frame": 60, "alpha": 200}, {"frame": 90, "alpha": 255}]}},
    "lost": {"duration": 1, "FPS": 30, "track": {"name": "no.such.node", "frames": [{"frame": 0}]}}}})";

// Builds the tree once for each test. The loader belongs to the game, so the game is declared
// before it. The root is held here because the image is part of its tree and the player is reached
// through it; both are plain pointers, to be used only while the root lives.
class LayoutAnimations : public ::testing::Test {
protected:
    LayoutAnimations() {
        loader.addDocument("anim", *Value::parseJson(kDocument));
        root = loader.createUIByLayout("anim");
        img = root->getChildByName("img");
        player = LayoutAnimation::of(*root);
    }
    Game game;
    QKUIBase& loader = game.emplace<QKUIBase>();
    std::shared_ptr<QKWidget> root;
    QKWidget* img = nullptr;
    LayoutAnimation* player = nullptr;
};

// Follows one pass through its three kinds of moment: between two tweened keys, just past a key
// that steps, and past several keys at once. At 0.25 s the frame is 7.5 of 15, so x is 50 and the
// scale 1 + 0.5 = 1.5.
TEST_F(LayoutAnimations, TweensBetweenKeysAndAppliesAKeyThatStepsOnceWhenTheTimePassesIt) {
    ASSERT_TRUE(player);
    // A place the animation does not use, so that the position checked next can only come from the
    // keys.
    img->setPosition(-5, -5);
    player->runAnimation("move");
    player->animationUpdate(0.25);  // frame 7.5: half way from 0 to 100
    EXPECT_NEAR(img->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(img->getScaleX(), 1.5, 1e-3);

    // The update lands well past frame 15 (0.5 s), not within a millisecond before it: frame 15 still shows.
    player->animationUpdate(0.35);
    // The time is now 0.6 s, frame 18.
    EXPECT_EQ(img->getPosition(), (Vec2{100, 0}));
    EXPECT_FLOAT_EQ(img->getScaleX(), 2);
    // ... once: what the node shows afterwards is left alone until the next key.
    img->setPosition(7, 7);
    // Frame 21, still short of the key at 24, so nothing is written over the position set by hand.
    player->animationUpdate(0.1);
    EXPECT_EQ(img->getPosition(), (Vec2{7, 7}));

    // Frames 24 and 30 are jumped over in one update: the last one passed shows.
    player->animationUpdate(0.3);  // 1.0 s
    // x 0 comes from frame 30, where frame 24 has 100. The image is visible for the same reason:
    // frame 24 hides it and frame 30 shows it again.
    EXPECT_EQ(img->getPosition(), (Vec2{0, 50}));
    EXPECT_TRUE(img->isVisible());
    EXPECT_TRUE(player->isRunning()) << "the pass ends only once the time is past the duration";
    // The time goes to 1.01 s, past the duration of 1 s.
    player->animationUpdate(0.01);
    EXPECT_FALSE(player->isRunning());
}

TEST_F(LayoutAnimations, AStepKeySetsVisibilityAndOpacityUnderEitherName) {
    player->runAnimation("move");
    // 0.85 s is frame 25.5. The key at 24 calls the value opacity; the blink animation calls it
    // alpha, which the updateToFrame test covers.
    player->animationUpdate(0.85);  // between frames 24 and 30
    EXPECT_FALSE(img->isVisible());
    EXPECT_EQ(img->getOpacity(), 40);
}

// An update of 0.25 s reaches 1.0 s at the fourth call, which is not yet past the duration; the
// fifth ends the pass. The time left over is not carried on, so the second pass takes five updates
// as well. Begin is called for each pass, end only once after the last of them.
TEST_F(LayoutAnimations, PassesEndAfterTheDurationWithTheirCallbacks) {
    int begins = 0, ends = 0, frames = 0;
    player->setAnimationCallBack("move", QKANIMATION_BEGIN, [&] { ++begins; });
    player->setAnimationCallBack("move", QKANIMATION_END, [&] { ++ends; });
    player->setAnimationCallBack("move", QKANIMATION_FRAME, [&] { ++frames; });
    // The document has no such animation, so this callback must not add to the count of ends.
    player->setAnimationCallBack("unknown", QKANIMATION_END, [&] { ++ends; });

    player->runAnimation("move", 2);
    for (int i = 0; i < 5; ++i) player->animationUpdate(0.25);
    EXPECT_EQ(player->curRound(), 2) << "the first pass ends on the fifth update, at 1.25 s";
    EXPECT_EQ(begins, 2);
    for (int i = 0; i < 5; ++i) player->animationUpdate(0.25);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(frames, 10) << "the frame callback runs on every update, the last one included";
    EXPECT_FALSE(player->isListening());

    player->runAnimation("move", -1);
    for (int i = 0; i < 50; ++i) player->animationUpdate(0.25);
    // Fifty updates end ten passes, and each end begins the next: two begins from the first run,
    // one from this start and ten more.
    EXPECT_EQ(begins, 3 + 10);
    player->stopAnimation();
    EXPECT_EQ(ends, 1) << "stopping calls no end";
    EXPECT_FALSE(player->isRunning());
}

// At 0.5 s the key of factor 2 is reached: 0.5 x 2 = 1. The second run takes the scale it finds,
// 1, as its base and ends at 2, so repeated runs grow the image unless the caller sets the scale
// back.
TEST_F(LayoutAnimations, ScaleKeysAreFactorsOfTheScaleAtTheStartAndCompound) {
    img->setScale(0.5f);
    player->runAnimation("move");
    player->animationUpdate(0.5);
    EXPECT_FLOAT_EQ(img->getScaleX(), 1);
    player->runAnimation("move");  // starts from scale 1 now
    player->animationUpdate(0.5);
    EXPECT_FLOAT_EQ(img->getScaleX(), 2);
}

TEST_F(LayoutAnimations, UpdateToFrameShowsOneMomentAndEndsPastTheDuration) {
    int ends = 0;
    player->setAnimationCallBack("blink", QKANIMATION_END, [&] { ++ends; });
    // Frame 60 at 30 frames a second is 2 s, exactly the duration, so the end is not called yet.
    player->updateToFrame("blink", 60);
    EXPECT_EQ(img->getOpacity(), 200);
    EXPECT_EQ(ends, 0);
    // Frame 100 is 3.33 s. The key at frame 90 lies beyond the duration and still gives the value
    // shown, and the end is called.
    player->updateToFrame("blink", 100);
    EXPECT_EQ(img->getOpacity(), 255);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isListening()) << "updateToFrame adds no frames of its own";
}

// The tick of the root drives both its own frame handler and the animation, and each can be
// stopped without the other. Blink lasts 2 s, so the 1.5 s played here don't reach its end.
TEST_F(LayoutAnimations, PauseAndResumeOnTheRootMeanTheAnimationBesideTheRootsOwnFrameHandler) {
    int handlerFrames = 0;
    root->addZQListener(QKWIDGET_ENTERFRAME, [&] { ++handlerFrames; });
    player->runAnimation("blink");
    root->tick(0.5f);
    EXPECT_NEAR(player->curTime(), 0.5, 1e-6);
    player->pause();
    root->tick(0.5f);
    EXPECT_NEAR(player->curTime(), 0.5, 1e-6);
    EXPECT_TRUE(player->isRunning());
    player->resume();
    root->tick(0.5f);
    EXPECT_NEAR(player->curTime(), 1.0, 1e-6);
    root->removeZQListener(QKWIDGET_ENTERFRAME);
    root->tick(0.5f);
    EXPECT_NEAR(player->curTime(), 1.5, 1e-6) << "removing the handler leaves the animation playing";
    // Three of the four ticks: the one during the pause counts, the one after the removal does
    // not.
    EXPECT_EQ(handlerFrames, 3);
}

TEST(LayoutAnimationSetUp, EmptyActionsGiveNoPlayerOutsideTheEditorAndAutoplayStarts) {
    Game game;
    auto& loader = game.emplace<QKUIBase>();
    loader.addDocument("empty", *Value::parseJson(R"({"components": [{"classname": "Panel"}], "actions": {}})"));
    // The tree is a temporary that is gone after this statement, so the pointer may be tested for
    // null here but not kept.
    EXPECT_FALSE(LayoutAnimation::of(*loader.createUIByLayout("empty")));
    loader.setEditorMode(true);
    EXPECT_TRUE(LayoutAnimation::of(*loader.createUIByLayout("empty")));
    loader.setEditorMode(false);

    loader.addDocument("auto", *Value::parseJson(R"({"components": [{"classname": "Panel"}], "actions": {
        "spin": {"duration": 1, "FPS": 30, "autoplay": true, "looptimes": -1}}})"));
    // The tree is held this time, because the player is used in the statements after it.
    const auto root = loader.createUIByLayout("auto");
    auto* player = LayoutAnimation::of(*root);
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->isRunning());
    EXPECT_EQ(player->curAction(), "spin");
    // The looptimes of the document become the number of rounds, with -1 for endless as in
    // runAnimation.
    EXPECT_EQ(player->totalRounds(), -1);
}

}  // namespace
}  // namespace nf

namespace nf {
namespace {

// An action can hold several tracks, each under a key of its own beside duration and FPS. At 10
// frames a second 0.35 s is frame 3.5: past the key at 2, so the particles play, and 3.5 / 10 of
// the way to red 200, which is 70.
TEST(LayoutAnimationKinds, ParticlesStartAndStopOnSteppedKeysAndImagesMixTheirColour) {
    Game game;
    auto& loader = game.emplace<QKUIBase>();
    loader.addDocument("fx", *Value::parseJson(R"({"version": 1, "components": [{"classname": "Panel",
        "components": [{"classname": "QKParticle", "name": "spark"}, {"classname": "Image", "name": "glow"}]}],
      "actions": {"burst": {"duration": 1, "FPS": 10, "spark": {"name": "spark", "frames": [
          {"frame": 2, "particleData": {"isPlay": true, "TotalParticles": 40}},
          {"frame": 6, "particleData": {"isPlay": false, "TotalParticles": 40}}]},
        "glow": {"name": "glow", "frames": [
          {"frame": 0, "tweenToNext": true, "MixColor": {"r": 0, "g": 0, "b": 0, "a": 0}},
          {"frame": 10, "MixColor": {"r": 200, "g": 100, "b": 50, "a": 250}}]}}}})"));
    auto root = loader.createUIByLayout("fx");
    auto* spark = dynamic_cast<QKParticle*>(root->getChildByName("spark"));
    auto* glow = dynamic_cast<QKImage*>(root->getChildByName("glow"));
    ASSERT_TRUE(spark && glow);
    auto* player = LayoutAnimation::of(*root);
    player->runAnimation("burst");
    player->animationUpdate(0.35);  // past frame 2, which steps
    EXPECT_TRUE(spark->isPlaying());
    EXPECT_EQ(spark->getTotalParticles(), 40);
    ASSERT_TRUE(glow->getMixColor());
    EXPECT_EQ(glow->getMixColor()->r, 70);
    // 0.75 s is frame 7.5.
    player->animationUpdate(0.4);  // past frame 6
    EXPECT_FALSE(spark->isPlaying());
}

}  // namespace
}  // namespace nf
