#include "engine/Armature.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"

namespace nf::engine {
namespace {

// A small rig: an arm of two bones on a root, a weapon slot that changes part and fades, and an attack with a hit.
constexpr const char* kRig = R"({"armatures": {"hero_anim": {
  "fps": 10, "size": [100, 200],
  "bones": [{"name": "root"}, {"name": "upper", "parent": "root", "y": 100},
            {"name": "lower", "parent": "upper", "y": -40}],
  "parts": {"arm": {"picture": "rig/standard/upper_arm.png", "pivot": [5, 0]},
            "sword": {"picture": "rig/weapon/sword.png"}, "spear": {"picture": "rig/weapon/spear.png"}},
  "slots": [{"name": "arm", "bone": "upper", "part": "arm", "color": "#ff8080"},
            {"name": "weapon", "bone": "lower", "part": "sword"}],
  "movements": [
    {"name": "stand", "frames": 4, "loop": true, "events": [{"f": 0, "name": "step"}]},
    {"name": "attack", "frames": 10,
     "bones": {"upper": [{"f": 0}, {"f": 10, "r": 90}]},
     "slots": {"weapon": [{"f": 0, "alpha": 1}, {"f": 5, "part": "spear"}, {"f": 10, "alpha": 0}]},
     "events": [{"f": 4, "name": "hit"}, {"f": 10, "name": "end"}]}
  ]}}})";

struct ArmatureTest : testing::Test {
    ArmatureTest() {
        previous = setEngineLogSink([this](EngineLogLevel, std::string_view text) { logged.emplace_back(text); });
        EXPECT_TRUE(cache.addArmaturesFromText(kRig, "test rig"));
    }
    ~ArmatureTest() override { setEngineLogSink(std::move(previous)); }

    // Records every event as "kind:name".
    void record(Armature& armature) {
        armature.setMovementListener([this](Armature::MovementEvent e, const std::string& name) {
            static constexpr const char* kinds[] = {"start", "complete", "loop"};
            events.push_back(std::string(kinds[static_cast<int>(e)]) + ":" + name);
        });
        armature.setFrameEventListener([this](const std::string& name, int frame) {
            events.push_back("frame:" + name + "@" + std::to_string(frame));
        });
    }

    ArmatureDataCache cache;
    std::vector<std::string> events, logged;
    EngineLogSink previous;
};

using Events = std::vector<std::string>;

TEST_F(ArmatureTest, AOncePlayedMovementFiresItsFrameEventsThenCompletesAndHoldsItsLastFrame) {
    auto hero = Armature::create("hero_anim");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getMovementNameStrings(), "stand;attack");
    record(*hero);
    hero->play("attack");
    hero->tick(0.25f);  // frame 2.5
    EXPECT_EQ(events, Events{"start:attack"});
    hero->tick(0.25f);  // frame 5
    EXPECT_EQ(events, (Events{"start:attack", "frame:hit@4"}));
    hero->tick(1.0f);
    EXPECT_EQ(events, (Events{"start:attack", "frame:hit@4", "frame:end@10", "complete:attack"}));
    EXPECT_FALSE(hero->isPlaying());
    EXPECT_EQ(hero->getCurrentFrameIndex(), 10);
    hero->tick(1.0f);
    EXPECT_EQ(events.size(), 4u);  // completes once
}

TEST_F(ArmatureTest, ALoopTurnsWithItsEventsEachRoundAndOnceOverridesTheData) {
    auto hero = Armature::create("hero_anim");
    record(*hero);
    hero->playByIndex(0);
    hero->tick(0.25f);
    hero->tick(0.25f);  // frame 5: one turn
    hero->tick(0.4f);   // frame 9: a second turn
    EXPECT_EQ(events,
              (Events{"start:stand", "frame:step@0", "loop:stand", "frame:step@0", "loop:stand", "frame:step@0"}));
    EXPECT_TRUE(hero->isPlaying());
    events.clear();
    hero->play("stand", 0);
    hero->tick(1.0f);
    EXPECT_EQ(events, (Events{"start:stand", "frame:step@0", "complete:stand"}));
}

TEST_F(ArmatureTest, AMissingMovementOrFileCompletesAtTheFirstUpdateAndIsLogged) {
    auto hero = Armature::create("hero_anim");
    record(*hero);
    hero->play("fly");
    EXPECT_TRUE(events.empty());
    hero->tick(0.01f);
    EXPECT_EQ(events, Events{"complete:fly"});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("hero_anim.fly"), std::string::npos);

    FileUtils files;  // no search roots: nothing is found
    EXPECT_EQ(Armature::create("ghost_anim"), nullptr);
    auto ghost = Armature::load("effect/ghost.xml", "ghost_anim");
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->isEmpty());
    record(*ghost);
    ghost->playByIndex(0, 0);
    ghost->tick(0.01f);
    EXPECT_EQ(events.back(), "complete:");
    Armature::load("effect/ghost.xml", "ghost_anim");
    EXPECT_EQ(logged.size(), 2u);  // the missing file is reported once
}

TEST_F(ArmatureTest, SkeletonFilesAreFoundUnderTheirJsonNameAndBrokenOnesAreRefused) {
    const auto dir = std::filesystem::temp_directory_path() / ("nf_rig_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "effect");
    std::ofstream(dir / "effect" / "glow.json") << R"({"armatures": {"glow_anim": {"movements": [{"name": "a"}]}}})";
    std::ofstream(dir / "effect" / "bad.json")
        << R"({"armatures": {"bad_anim": {"bones": [{"name": "a", "parent": "b"}]}}})";
    FileUtils files;
    files.addSearchPath(dir.string());
    EXPECT_TRUE(cache.addArmatureFromFile("effect/glow.xml"));
    EXPECT_NE(Armature::create("glow_anim"), nullptr);
    EXPECT_FALSE(cache.addArmatureFromFile("effect/bad.xml"));
    EXPECT_EQ(Armature::create("bad_anim"), nullptr);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("before its parent"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST_F(ArmatureTest, UnusedDataReadFromFilesIsForgottenAndReadAgainWhenAskedFor) {
    const auto dir = std::filesystem::temp_directory_path() / ("nf_unused_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "effect");
    std::ofstream(dir / "effect" / "pair.json")
        << R"({"armatures": {"left_anim": {"movements": [{"name": "a"}]}, "right_anim": {"movements": []}}})";
    FileUtils files;
    files.addSearchPath(dir.string());
    // One file under two names, as callers ask for it with and without its extension.
    ASSERT_TRUE(cache.addArmatureFromFile("effect/pair.xml"));
    ASSERT_TRUE(cache.addArmatureFromFile("effect/pair"));
    auto left = Armature::create("left_anim");
    EXPECT_EQ(cache.removeUnusedArmatures(), 1);
    EXPECT_EQ(cache.find("right_anim"), nullptr);
    EXPECT_NE(cache.find("left_anim"), nullptr) << "a node still plays it";
    EXPECT_NE(cache.find("hero_anim"), nullptr) << "given as text: nothing could read it again";
    // Under either name the file is read again.
    EXPECT_TRUE(cache.addArmatureFromFile("effect/pair"));
    EXPECT_NE(Armature::create("right_anim"), nullptr);
    left.reset();
    EXPECT_EQ(cache.removeUnusedArmatures(), 2);
    EXPECT_TRUE(cache.addArmatureFromFile("effect/pair.xml"));
    EXPECT_NE(Armature::create("left_anim"), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(ArmatureTest, ThePoseFollowsKeysAndBonesCarryTheirChildren) {
    auto hero = Armature::create("hero_anim");
    // Setup: the root stands at the bottom centre; the lower bone hangs 40 below the upper one.
    Vec2 elbow = hero->getBoneTransform("lower").apply({0, 0});
    EXPECT_NEAR(elbow.x, 50, 1e-4);
    EXPECT_NEAR(elbow.y, 60, 1e-4);
    hero->play("attack");
    hero->tick(1.0f);  // the upper bone has turned 90 degrees clockwise: the lower one now lies to its left
    elbow = hero->getBoneTransform("lower").apply({0, 0});
    EXPECT_NEAR(elbow.x, 10, 1e-3);
    EXPECT_NEAR(elbow.y, 100, 1e-3);
    EXPECT_EQ(hero->getSlotPart("weapon"), "spear");
    EXPECT_NEAR(hero->getSlotAlpha("weapon"), 0, 1e-6);

    hero->play("attack");
    hero->tick(0.25f);  // halfway between the alpha keys 0 and 10, before the part changes at 5
    EXPECT_EQ(hero->getSlotPart("weapon"), "sword");
    EXPECT_NEAR(hero->getSlotAlpha("weapon"), 0.75f, 1e-4);
}

// A loop keeps its pose between two of its data's frames and then moves by a whole frame, so that a frame loop faster
// than the data has nothing of it to draw again in between; a play that runs once moves at every update. (64 updates
// a second against the rig's 10 frames: steps that add up exactly.)
TEST_F(ArmatureTest, ALoopShowsOnlyItsWholeFramesAndAOncePlayedMovementMovesAtEveryUpdate) {
    for (const int loop : {1, 0}) {
        SCOPED_TRACE(loop ? "looped" : "once");
        auto hero = Armature::create("hero_anim");
        hero->play("attack", loop);
        const auto elbow = [&] { return hero->getBoneTransform("lower").apply({0, 0}); };
        Vec2 shown = elbow();
        int changes = 0;
        for (int update = 1; update <= 32; ++update) {  // half a second: frames 1 to 5
            hero->tick(1.0f / 64);
            const Vec2 now = elbow();
            if (now.x != shown.x || now.y != shown.y) ++changes;
            shown = now;
        }
        EXPECT_EQ(changes, loop ? 5 : 32);
        // Either way the pose at a whole frame is the data's: half of the turn of 90 degrees.
        EXPECT_NEAR(shown.x, 50 - 40 * std::sqrt(0.5f), 1e-3);
        EXPECT_NEAR(shown.y, 100 - 40 * std::sqrt(0.5f), 1e-3);
    }
}

// Loops of one rate in one scene change on the same frames, however far apart they began, so that the frames between
// their changes have nothing to draw; each still shows one whole frame of its data per frame of the rig's rate.
TEST_F(ArmatureTest, LoopsBegunAtDifferentTimesInOneSceneChangeOnTheSameFrames) {
    auto scene = Scene::create();
    auto first = Armature::create("hero_anim"), second = Armature::create("hero_anim");
    first->play("attack", 1);
    scene->addChild(first);
    std::vector<int> changedFirst, changedSecond;
    const auto elbow = [](Armature& a) { return a.getBoneTransform("lower").apply({0, 0}); };
    Vec2 shownFirst = elbow(*first), shownSecond;
    for (int update = 1; update <= 96; ++update) {  // a second and a half, the second loop begun 3 updates in
        if (update == 4) {
            second->play("attack", 1);
            scene->addChild(second);
            shownSecond = elbow(*second);
        }
        scene->step(1.0f / 64);
        const Vec2 a = elbow(*first), b = elbow(*second);
        if (a.x != shownFirst.x || a.y != shownFirst.y) changedFirst.push_back(update);
        if (update >= 4 && (b.x != shownSecond.x || b.y != shownSecond.y)) changedSecond.push_back(update);
        shownFirst = a, shownSecond = b;
    }
    EXPECT_EQ(changedFirst.size(), 15u);  // the rig's 10 frames a second
    const std::vector<int> firstSinceSecondBegan(
        std::find_if(changedFirst.begin(), changedFirst.end(), [](int u) { return u >= 4; }), changedFirst.end());
    EXPECT_EQ(changedSecond, firstSinceSecondBegan);

    // A scene ticked without its clock going on gives no beat: its loop counts its own frames and still moves.
    auto ticked = Scene::create();
    auto alone = Armature::create("hero_anim");
    alone->play("attack", 1);
    ticked->addChild(alone);
    Vec2 shown = elbow(*alone);
    int changes = 0;
    for (int update = 1; update <= 64; ++update) {
        ticked->tick(1.0f / 64);
        const Vec2 now = elbow(*alone);
        if (now.x != shown.x || now.y != shown.y) ++changes;
        shown = now;
    }
    EXPECT_EQ(changes, 10);
}

TEST_F(ArmatureTest, OneRigServesManyFightersThroughColourBuildAndWeapon) {
    auto a = Armature::create("hero_anim"), b = Armature::create("hero_anim");
    b->setSlotColor("arm", {0, 255, 255});
    b->setBoneScale("upper", 1, 2);
    b->setPartPicture("sword", "rig/weapon/fan.png");
    b->replacePicturePrefix("rig/standard/", "rig/heavy/");
    EXPECT_EQ(a->getSlotColor("arm"), (Color3{255, 128, 128}));
    EXPECT_EQ(b->getSlotColor("arm"), (Color3{0, 128, 128}));
    EXPECT_EQ(a->getSlotPicture("arm"), "rig/standard/upper_arm.png");
    EXPECT_EQ(b->getSlotPicture("arm"), "rig/heavy/upper_arm.png");
    EXPECT_EQ(b->getSlotPicture("weapon"), "rig/weapon/fan.png");
    EXPECT_NEAR(b->getBoneTransform("lower").apply({0, 0}).y, 20, 1e-4);  // the doubled bone reaches further down
    EXPECT_NEAR(a->getBoneTransform("lower").apply({0, 0}).y, 60, 1e-4);
    const auto twin = b->clone();
    EXPECT_EQ(twin->getSlotPicture("weapon"), "rig/weapon/fan.png");
    EXPECT_EQ(twin->getSlotColor("arm"), (Color3{0, 128, 128}));
    EXPECT_NEAR(twin->getBoneTransform("lower").apply({0, 0}).y, 20, 1e-4);
    // A side's mark moves every slot's tint part of the way to its colour, the dark ones too, over the movement's.
    twin->setSlotColor("arm", {0, 0, 0});
    twin->mixSlotColors({200, 0, 100}, 0.5f);
    EXPECT_EQ(twin->getSlotColor("arm"), (Color3{100, 0, 25}));
    EXPECT_EQ(twin->getSlotColor("weapon"), (Color3{228, 128, 178}));
    EXPECT_EQ(b->getSlotColor("arm"), (Color3{0, 128, 128})) << "the armature it was cloned from keeps its colours";
}

TEST_F(ArmatureTest, AListenerMayRemoveTheArmatureOrPlayAnotherMovement) {
    auto parent = Node::create();
    auto hero = Armature::create("hero_anim");
    parent->addChild(hero);
    hero->setFrameEventListener([&](const std::string& name, int) {
        if (name == "hit") hero->play("stand");
    });
    hero->setMovementListener([&](Armature::MovementEvent e, const std::string&) {
        if (e == Armature::MovementEvent::LoopComplete) hero->removeFromParent();
    });
    hero->play("attack");
    parent->tick(0.5f);
    EXPECT_EQ(hero->getCurrentMovementID(), "stand");
    parent->tick(0.5f);
    EXPECT_EQ(hero->getParent(), nullptr);
    hero.reset();
    Graveyard::flush();
}

}  // namespace
}  // namespace nf::engine
