/*
 * Drives a SceneStack frame by frame through step() and checks which scene runs, in what order
 * scenes enter, exit and are cleaned up, and what a Transition does to the two scenes it joins.
 * The logging scenes append to one vector owned by the fixture, and take() empties it between
 * phases, so a comparison covers just the events since the last take(). Run, push, pop and replace
 * are requests that a later step() carries out, so the tests step before they look at the result.
 */
#include "engine/SceneStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Transition.h"

namespace nf::engine {
namespace {

// A scene that writes down what happens to it.
class LoggedScene : public Scene {
public:
    // The log is held by reference, so the vector must outlive the scene. The clean-up handler
    // captures a plain this and is valid only as long as the scene itself.
    LoggedScene(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {
        addCleanupHandler([this] { log_.push_back(name_ + " cleanup"); });
    }
    void onEnter() override {
        Scene::onEnter();
        log_.push_back(name_ + " enter");
    }
    void onExit() override {
        Scene::onExit();
        log_.push_back(name_ + " exit");
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class SceneStackTest : public ::testing::Test {
protected:
    std::shared_ptr<LoggedScene> scene(const std::string& name) { return std::make_shared<LoggedScene>(name, log); }
    // Hands over what was logged and leaves the log empty, so the next comparison starts from
    // nothing.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    // Declared before stack and therefore destroyed after it: scenes the stack still holds at
    // teardown can log without touching a dead vector.
    std::vector<std::string> log;
    SceneStack stack;
};

using Log = std::vector<std::string>;

TransitionOptions lasting(double seconds, TransitionSide side = TransitionSide::Right) {
    TransitionOptions options;
    options.duration = seconds;
    options.side = side;
    return options;
}

TEST_F(SceneStackTest, ChangesHappenAtTheNextStepAndCoveredScenesComeBack) {
    auto a = scene("a"), b = scene("b"), c = scene("c");
    stack.runWithScene(a);
    EXPECT_EQ(stack.running(), nullptr);
    EXPECT_EQ(stack.next(), a);
    stack.step(0);
    EXPECT_EQ(stack.running(), a);
    EXPECT_EQ(a->getContentSize(), stack.getWinSize());
    stack.pushScene(b);
    stack.step(0);
    // The log was not taken after the first step, so a's enter still leads the list. Being covered
    // makes a exit but does not clean it up, since it has to come back.
    EXPECT_EQ(take(), (Log{"a enter", "a exit", "b enter"}));
    EXPECT_EQ(stack.depth(), 2u);
    stack.replaceScene(c);
    stack.step(0);
    EXPECT_EQ(take(), (Log{"b exit", "b cleanup", "c enter"}));
    stack.popScene();
    stack.step(0);
    EXPECT_EQ(take(), (Log{"c exit", "c cleanup", "a enter"}));
    EXPECT_EQ(stack.running(), a);
    // Popping the last scene is allowed: it exits, is cleaned up and leaves no running scene.
    stack.popScene();
    stack.step(0);
    EXPECT_EQ(stack.running(), nullptr);
    EXPECT_EQ(take(), (Log{"a exit", "a cleanup"}));
}

TEST_F(SceneStackTest, ChangesAskedForInOneFrameAllApplyButOnlyTheLastTopIsShown) {
    auto a = scene("a"), b = scene("b"), c = scene("c");
    stack.runWithScene(a);
    stack.step(0);
    take();
    stack.pushScene(b);
    stack.pushScene(c);
    EXPECT_EQ(stack.next(), c);
    stack.step(0);
    // b counts towards the depth of 3 but never became the top at a step, so it has neither
    // entered nor exited.
    EXPECT_EQ(take(), (Log{"a exit", "c enter"}));
    EXPECT_EQ(stack.depth(), 3u);
    stack.popScene();
    stack.step(0);
    EXPECT_EQ(stack.running(), b);
    take();
    auto d = scene("d");
    stack.pushScene(d);
    stack.popScene();  // d comes and goes unseen, and is dropped
    stack.step(0);
    // d never entered, so it gets no exit, only its clean-up. b was on top before and after the
    // step and is not disturbed.
    EXPECT_EQ(take(), (Log{"d cleanup"}));
    EXPECT_EQ(stack.running(), b);
}

TEST_F(SceneStackTest, ATransitionShowsBothScenesAndTheOldOneExitsOnlyAtItsEnd) {
    auto a = scene("a"), b = scene("b");
    stack.runWithScene(a);
    stack.step(0);
    take();
    auto fade = Transition::create(TransitionKind::CrossFade, b, lasting(1.0));
    stack.replaceScene(fade);
    // The step that starts the transition also advances it: a quarter of one second gives b an
    // opacity of 0.25 * 255 = 63.75, hence 64 within 1.
    stack.step(0.25f);
    EXPECT_EQ(stack.running(), fade);
    EXPECT_TRUE(stack.isInTransition());
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(fade->leaving(), a);
    EXPECT_NEAR(b->getOpacity(), 64, 1);
    EXPECT_EQ(take(), (Log{"b enter"}));

    // A change asked for during the transition waits for its end.
    auto c = scene("c");
    stack.replaceScene(c);
    stack.step(0.5f);
    EXPECT_EQ(stack.running(), fade);
    // 0.25 + 0.5 + 0.25 reaches the full second. This step only ends the fade and puts b on top;
    // the waiting change to c needs one more step.
    stack.step(0.25f);
    EXPECT_EQ(stack.running(), b);
    EXPECT_EQ(b->getOpacity(), 255);
    EXPECT_EQ(take(), (Log{"a exit", "a cleanup"}));
    EXPECT_TRUE(fade->isCleanedUp());
    stack.step(0);
    EXPECT_EQ(stack.running(), c);
    EXPECT_EQ(take(), (Log{"b exit", "b cleanup", "c enter"}));
}

TEST_F(SceneStackTest, APushedTransitionKeepsTheCoveredSceneForThePop) {
    auto a = scene("a"), b = scene("b");
    stack.runWithScene(a);
    stack.step(0);
    stack.pushScene(Transition::create(TransitionKind::MoveIn, b, lasting(0.5, TransitionSide::Left)));
    stack.step(0.25f);
    // Coming from the left, b starts a whole window width outside, so half of the 0.5 seconds
    // leaves it half a width short of its place.
    EXPECT_FLOAT_EQ(b->getPositionX(), -stack.getWinSize().width / 2);
    stack.step(0.25f);
    EXPECT_EQ(stack.running(), b);
    EXPECT_EQ(b->getPosition(), (Vec2{0, 0}));
    // The finished transition gives its place to b rather than adding to it: the stack holds a and
    // b, not three scenes.
    EXPECT_EQ(stack.depth(), 2u);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a->isCleanedUp());
    stack.popScene();
    stack.step(0);
    EXPECT_EQ(stack.running(), a);
    EXPECT_TRUE(a->isRunning());
}

TEST_F(SceneStackTest, EveryEffectRunsToItsEndAndLeavesTheScenesAsTheyWere) {
    // Walks the kinds by number from 0 up to Shatter, so a kind numbered after Shatter would not
    // be tried here.
    for (int k = 0; k <= static_cast<int>(TransitionKind::Shatter); ++k) {
        SCOPED_TRACE(k);
        SceneStack local;
        auto a = Scene::create(), b = Scene::create();
        local.runWithScene(a);
        local.step(0);
        local.replaceScene(Transition::create(static_cast<TransitionKind>(k), b, lasting(0.5)));
        // Six steps of 0.1 make 0.6 seconds, past the 0.5 of the effect, so rounding in the sum
        // cannot leave it unfinished.
        for (int i = 0; i < 6; ++i) local.step(0.1f);
        ASSERT_EQ(local.running(), b);
        EXPECT_EQ(b->getScaleX(), 1);
        EXPECT_EQ(b->getRotation(), 0);
        EXPECT_EQ(b->getOpacity(), 255);
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->getPosition(), (Vec2{0, 0}));
        EXPECT_TRUE(a->isCleanedUp());
    }
}

TEST_F(SceneStackTest, TileEffectsTurnTilesOffInTheirOrder) {
    // Returns the tiles by value, so they outlive the local stack and transition. The step of 0
    // starts the transition before any time counts; with a duration of one second, the seconds
    // given are also the share done.
    const auto at = [&](TransitionKind kind, float seconds) {
        SceneStack local;
        local.runWithScene(Scene::create());
        local.step(0);
        auto transition = Transition::create(kind, Scene::create(), lasting(1.0));
        local.replaceScene(transition);
        local.step(0);
        local.step(seconds);
        return transition->tiles();
    };
    const std::size_t all = Transition::kTileColumns * Transition::kTileRows;
    EXPECT_EQ(at(TransitionKind::FadeTR, 0).size(), all);
    // Halfway, the bottom left is gone and the top right still there; the other way round for FadeBL.
    const auto tr = at(TransitionKind::FadeTR, 0.5f);
    ASSERT_FALSE(tr.empty());
    // x plus y grows towards the top right, so a high sum for the first tile left, and a low one
    // for the last tile left of FadeBL, tell the two directions apart.
    EXPECT_GT(tr.front().minX() + tr.front().minY(), 400);
    const auto bl = at(TransitionKind::FadeBL, 0.5f);
    ASSERT_FALSE(bl.empty());
    EXPECT_LT(bl.back().maxX() + bl.back().maxY(), 1200);
    const auto rows = at(TransitionKind::FadeUp, 0.5f);
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.front().minY(), 200);  // the lower rows went first
    const auto off = at(TransitionKind::TurnOffTiles, 0.5f);
    EXPECT_GT(off.size(), 0u);
    EXPECT_LT(off.size(), all);
}

TEST_F(SceneStackTest, EndingTheStackExitsAndCleansEveryScene) {
    auto a = scene("a"), b = scene("b");
    stack.runWithScene(a);
    stack.step(0);
    stack.pushScene(Transition::create(TransitionKind::Fade, b));
    stack.step(0.1f);
    // Drops the enter events, so what follows holds only what end() caused. The fade is still
    // under way, with both scenes running.
    take();
    stack.end();
    const Log got = take();
    // Looks for each event anywhere in the log: the order in which end() deals with the scenes is
    // left open.
    for (const char* want : {"a exit", "b exit", "a cleanup", "b cleanup"})
        EXPECT_NE(std::find(got.begin(), got.end(), want), got.end()) << want;
    EXPECT_EQ(stack.running(), nullptr);
}

}  // namespace
}  // namespace nf::engine
