/*
 * Drives scene changes through a real director on a hand-stepped clock and compares the enter and
 * leave calls that scenes write into a shared log. A change is requested first, its log entries
 * are taken, and then frames are run to see when the engine really shows the new scene. The later
 * tests check how effect parameters turn into transition options and how module paths and
 * configured names are read. Frame counts matter here, because parked changes run a fixed number
 * of timer updates after a transition.
 */
#include "framework/core/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Transition.h"
#include "framework/core/Clock.h"
#include "framework/core/Director.h"

namespace nf {
namespace {
using engine::ScenePtr;
using engine::Transition;
using engine::TransitionKind;
using engine::TransitionSide;

// A game scene that writes down its enter and leave calls with its name.
class NamedScene : public ManagedScene {
public:
    NamedScene(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void enter(const SceneData& data) override {
        // The pointer form of any_cast gives null when the data is empty or holds another type, so
        // the scene then logs a bare "a enter". Callers wrap their text in std::string because a
        // plain literal would be stored as a char pointer and not match.
        const auto* text = std::any_cast<std::string>(&data);
        log_.push_back(name_ + " enter" + (text ? " " + *text : ""));
    }
    void leave() override { log_.push_back(name_ + " leave"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

struct SceneManagerTest : testing::Test {
    SceneManagerTest() { director.start(); }

    std::shared_ptr<NamedScene> scene(const std::string& name) { return std::make_shared<NamedScene>(name, log); }
    // One frame as the loop runs it: timers first, then the scenes.
    void frame(double dt) {
        // The clock moves by the same dt that the director and the stack receive, so timers and
        // transitions agree on the time.
        clock->advance(dt);
        director.update(dt);
        scenes.stack().step(static_cast<float>(dt));
    }
    // Empties the log as it returns it, so the next expectation sees just the calls made since
    // this one.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    // The director owns the clock through its unique_ptr; this raw pointer stays behind for
    // frame() to advance it. It must be declared before the director, which is built from it, and
    // the director before the manager that refers to it.
    SteppedClock* clock = new SteppedClock;
    Director director{std::unique_ptr<Clock>(clock)};
    SceneManager scenes{director};
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(SceneManagerTest, ReplaceLeavesTheOldSceneBeforeEnteringTheNewOneBeforeItIsShown) {
    auto a = scene("a"), b = scene("b");
    EXPECT_EQ(scenes.changeScene(ScenePtr(a), std::string("hello")), a);
    frame(0);
    take();
    EXPECT_EQ(scenes.changeScene(ScenePtr(b), std::string("there")), b);
    // Both calls have run inside changeScene, before any frame: the old scene leaves first, then
    // the new one gets its data.
    EXPECT_EQ(take(), (Log{"a leave", "b enter there"}));
    EXPECT_EQ(scenes.currentScene(), a);  // the engine shows it at the next frame
    frame(0);
    EXPECT_EQ(scenes.currentScene(), b);
    EXPECT_EQ(scenes.changeScene(ScenePtr(a), {}, 7), nullptr);  // no such kind: nothing happens
    frame(0);
    EXPECT_EQ(scenes.currentScene(), b);
    EXPECT_TRUE(take().empty());
}

TEST_F(SceneManagerTest, ModulePathsBuildRegisteredScenesAndNameTheCurrentType) {
    // The builder ignores the data it is given; "x" still reaches the scene through enter, as the
    // log shows.
    SceneManager::registerScene("test.scene.Plain", [this](const SceneData&) { return scene("plain"); });
    const auto built = scenes.changeScene(std::string("test.scene.Plain"), std::string("x"));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(scenes.currentSceneType(), "test.scene.Plain");
    EXPECT_EQ(take(), (Log{"plain enter x"}));
    // No scene is registered under this path and no layout modules are set, so there is nothing to
    // build and the change throws.
    EXPECT_THROW(scenes.changeScene(std::string("test.scene.Missing")), std::runtime_error);
}

TEST_F(SceneManagerTest, ALayoutModuleBecomesASceneThatUnloadsItWhenLeft) {
    std::vector<std::string> calls;
    // The callbacks stand for the module loader. They compare and record the bare module name, so
    // the ".mod" ending of the requested path must be gone before exists is asked.
    scenes.setLayoutModules(
        {.exists = [](const std::string& m) { return m == "ui.notice.NoticePage"; },
         .load =
             [&](const std::string& m, const std::string& folder, const SceneData&) {
                 calls.push_back("load " + m + " in " + folder);
                 return std::vector<engine::NodePtr>{engine::Node::create(), engine::Node::create()};
             },
         .unload = [&](const std::string& m) { calls.push_back("unload " + m); }});
    auto page = std::dynamic_pointer_cast<LayoutScene>(scenes.changeScene(std::string("ui.notice.NoticePage.mod")));
    ASSERT_NE(page, nullptr);
    // The two nodes returned by load have become children of the main layer.
    EXPECT_EQ(page->mainLayer().getChildrenCount(), 2u);
    frame(0);
    // Leaving the page is what unloads its module; no frame is needed for that.
    scenes.changeScene(ScenePtr(scene("next")));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"load ui.notice.NoticePage in ui.notice.", "unload ui.notice.NoticePage"}));
}

TEST_F(SceneManagerTest, AnEffectReturnsTheNewSceneAndOnlyTheLastParkedChangeRunsOnceAfterIt) {
    auto a = scene("a"), b = scene("b"), c = scene("c"), d = scene("d");
    scenes.changeScene(ScenePtr(a));
    frame(0);
    SceneEffectParam half;
    half.duration = 0.5;
    // b is entered right away, while the cross-fade of half a second is what the stack shows.
    EXPECT_EQ(scenes.changeScene(ScenePtr(b), {}, QKSceneChangeType_Replace, QKSceneChangeEffect_CrossFade, half), b);
    frame(0.1);
    EXPECT_TRUE(scenes.currentScene()->isTransition());
    take();
    // A change asked for during the transition is parked and returns null. Parking d replaces c,
    // so c never shows up in the log.
    EXPECT_EQ(scenes.changeScene(ScenePtr(c)), nullptr);
    EXPECT_EQ(scenes.changeScene(ScenePtr(d)), nullptr);
    EXPECT_TRUE(take().empty());
    // Four frames of 0.1 after the first one add up to the 0.5 of the effect.
    for (int i = 0; i < 4; ++i) frame(0.1);  // the transition ends and is cleaned up
    EXPECT_EQ(scenes.currentScene(), b);
    frame(0.1);
    EXPECT_TRUE(take().empty());
    frame(0.1);  // the second timer update after the clean-up
    EXPECT_EQ(take(), (Log{"b leave", "d enter"}));
    for (int i = 0; i < 5; ++i) frame(0.1);
    EXPECT_EQ(scenes.currentScene(), d);
    EXPECT_TRUE(take().empty());
}

TEST_F(SceneManagerTest, PushThenPopBringsBackTheCoveredSceneWithoutEnteringItAgain) {
    auto a = scene("a"), b = scene("b");
    int tidied = 0;
    // Counts the tidier's runs over the whole replace, push and pop; the total expected at the end
    // is one.
    scenes.setCacheTidier([&] { ++tidied; });
    scenes.changeScene(ScenePtr(a), {}, QKSceneChangeType_Replace);
    frame(0);
    scenes.changeScene(ScenePtr(b), {}, QKSceneChangeType_PushBack);
    frame(0);
    EXPECT_EQ(scenes.coveredCount(), 1u);
    take();
    // The pop needs no path: it hands back the covered scene.
    EXPECT_EQ(scenes.changeScene(std::string(), {}, QKSceneChangeType_PopBack), a);
    EXPECT_TRUE(take().empty());  // the popped scene leaves when it exits
    frame(0);
    // No "a enter" follows, since the covered scene was never left.
    EXPECT_EQ(take(), (Log{"b leave"}));
    EXPECT_EQ(scenes.currentScene(), a);
    EXPECT_EQ(scenes.currentManagedScene(), a);
    EXPECT_EQ(tidied, 1);
}

TEST_F(SceneManagerTest, EffectsTakeOnlyTheTypesTheyKnow) {
    auto target = engine::Scene::create();
    // The cast turns anything that is not a Transition into null, including the target scene
    // itself, which is what a missing effect gives back below.
    const auto make = [&](int effect, SceneEffectParam param = {}) {
        return std::dynamic_pointer_cast<Transition>(SceneManager::generateSceneChangeEffect(target, effect, param));
    };
    const auto typed = [](std::string type) {
        SceneEffectParam p;
        p.type = std::move(type);
        return p;
    };
    ASSERT_TRUE(make(QKSceneChangeEffect_FlipX));
    EXPECT_EQ(make(QKSceneChangeEffect_FlipX)->options().side, TransitionSide::Right);
    EXPECT_EQ(make(QKSceneChangeEffect_FlipX, typed("left"))->options().side, TransitionSide::Left);
    // An unknown type falls to the left, while leaving the type out gives the right. FlipAngular
    // differs: with "up" it yields no transition.
    EXPECT_EQ(make(QKSceneChangeEffect_FlipX, typed("sideways"))->options().side, TransitionSide::Left);
    EXPECT_EQ(make(QKSceneChangeEffect_FlipAngular, typed("up")), nullptr);
    EXPECT_EQ(make(QKSceneChangeEffect_MoveIn, typed("down"))->options().side, TransitionSide::Down);
    EXPECT_EQ(make(9), nullptr);
    EXPECT_EQ(SceneManager::generateSceneChangeEffect(target, std::nullopt, {}), target);

    auto split = typed("col");
    split.count = 5;
    const auto strips = make(QKSceneChangeEffect_Split, split);
    ASSERT_TRUE(strips);
    EXPECT_TRUE(strips->options().columns);
    EXPECT_EQ(strips->options().count, 5);
    // Without parameters a split has 3 strips and lasts 1 second.
    EXPECT_EQ(make(QKSceneChangeEffect_Split)->options().count, 3);
    EXPECT_DOUBLE_EQ(make(QKSceneChangeEffect_Split)->options().duration, 1.0);

    SceneEffectParam glass;
    glass.backColor = SceneEffectParam::Channels{10, 20, std::nullopt};
    glass.pauseTime = 0.3f;
    const auto shatter = make(QKSceneChangeEffect_Shatter, glass);
    ASSERT_TRUE(shatter);
    // One channel is missing, so the whole colour is dropped instead of being filled in.
    EXPECT_FALSE(shatter->options().shatter.backColor);
    EXPECT_EQ(shatter->options().shatter.pauseTime, 0.3f);
    EXPECT_FALSE(shatter->options().shatter.moveSpeed);
}

TEST(SceneConfig, FolderOfAModulePathAndConfiguredSceneNames) {
    EXPECT_EQ(getFileDir("logic.login.LoginScene"), "logic.login.");
    // The module ending is removed in capitals too. Otherwise the last dot would give
    // "logic.login.LoginScene." as the folder. A name without a dot comes back whole.
    EXPECT_EQ(getFileDir("logic.login.LoginScene.MOD"), "logic.login.");
    EXPECT_EQ(getFileDir("LoginScene"), "LoginScene");

    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("nf_scene_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config" / "game.json")
        << R"({"scenes": [{"name": "town", "path": " town/TownScene.mod "}, {"name": 3}]})";
    engine::FileUtils files;
    files.addSearchPath(dir.string());
    SteppedClock* clock = new SteppedClock;
    Director director{std::unique_ptr<Clock>(clock)};
    SceneManager scenes{director};
    const auto& map = scenes.readGameConfig("config.game");
    // The second entry has a number for its name and no path, so it is skipped without spoiling
    // the first.
    ASSERT_EQ(map.size(), 1u);
    // The path is trimmed, its slash becomes a dot, the ".mod" ending goes, and the folder of
    // "config.game" is put in front.
    EXPECT_EQ(map.at("town"), "config.town.TownScene");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nf
