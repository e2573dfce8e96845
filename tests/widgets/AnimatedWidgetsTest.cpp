/*
 * Runs the animated and drawn widgets without a screen: each is created by name or file, given
 * listeners, and moved on by calling tick with seconds, so every timing below is a sum of ticks.
 * Armatures, movie clips and particles report their end through those listeners, and the tests
 * count the calls to show that an end is raised once. The data behind a widget has to be in place
 * before it is created: armatures in the cache, movie clips in the host's loader. A widget that
 * finds none comes back null.
 */
#include <gtest/gtest.h>

#include "engine/EngineLog.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonData.h"
#include "widgets/QKArmature.h"
#include "widgets/QKDrawNode.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKParticle.h"
#include "widgets/WidgetHost.h"

namespace nf {
namespace {

// At 10 frames a second "shine" lasts half a second and ends, while "idle" is marked as looping.
constexpr const char* kRig = R"({"armatures": {"glow_anim": {
  "fps": 10, "size": [60, 60], "bones": [{"name": "root"}], "parts": {}, "slots": [],
  "movements": [{"name": "shine", "frames": 5}, {"name": "idle", "frames": 2, "loop": true}]}}})";

TEST(QKArmature, WrapsALoadedArmatureAndRaisesUpdatesAndTheEndOfAOncePlay) {
    engine::ArmatureDataCache cache;
    // The cache is not handed to create, which finds the armature by name alone, so this load has
    // to come first.
    ASSERT_TRUE(cache.addArmaturesFromText(kRig, "test"));
    EXPECT_EQ(QKArmature::create("nothing_anim"), nullptr);
    auto glow = QKArmature::create("glow_anim");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getDescription(), "QKArmature");
    EXPECT_EQ(glow->getMovementNameStrings(), "shine;idle");
    int updates = 0, completes = 0;
    glow->addZQListener(QKARMATURE_UPDATE, [&](QKArmature&, int) { ++updates; });
    glow->addZQListener(QKARMATURE_COMPLETE, [&] { ++completes; });
    // Index 0 is "shine" and the last argument 0 plays it once. Its 5 frames take 0.5 s, which is
    // 10 ticks of 0.05 s, hence at least 10 updates. The other ticks run past the end and must not
    // raise it again.
    glow->playByIndex(0, -1, -1, 0);
    for (int i = 0; i < 20; ++i) glow->tick(0.05f);
    EXPECT_EQ(completes, 1);
    EXPECT_GE(updates, 10);
    // With 1 as the last argument the movement loops, so a whole second of ticks adds no
    // completion.
    glow->play("idle", -1, -1, 1);
    for (int i = 0; i < 20; ++i) glow->tick(0.05f);
    EXPECT_EQ(completes, 1);
    auto copy = std::static_pointer_cast<QKArmature>(glow->clone());
    EXPECT_EQ(copy->getArmatureName(), "glow_anim");
}

TEST(QKArmature, NameFromASkeletonFileIsTheFirstLoadedNameHoldingItsBareName) {
    engine::ArmatureDataCache cache;
    ASSERT_TRUE(cache.addArmaturesFromText(
        R"({"armatures": {"glow_anim": {"fps": 10, "size": [8, 8], "bones": [{"name": "root"}], "parts": {},
            "slots": [], "movements": [{"name": "m", "frames": 1}]},
            "a_glow": {"fps": 10, "size": [8, 8], "bones": [{"name": "root"}], "parts": {}, "slots": [],
            "movements": [{"name": "m", "frames": 1}]}}})",
        "test"));
    // The bare name is what stands between the last slash of either kind and the dot, here "glow".
    // Both loaded names hold it, and "a_glow" wins although the text lists it second, so the order
    // in the text does not decide.
    EXPECT_EQ(QKArmature::getArmatureName("effect/ui\\glow.ExportJson"), "a_glow");
    EXPECT_EQ(QKArmature::getArmatureName("glow_anim"), "glow_anim");  // neither a "." nor a folder
    EXPECT_EQ(QKArmature::getArmatureName("effect/spark.json"), "");
    // A plain substring: pattern characters in a file name match only themselves.
    EXPECT_EQ(QKArmature::getArmatureName("effect/gl.w.json"), "");
}

TEST(QKMovieClip, PlaysFramesOfAMovementForItsRepeatsAfterItsDelay) {
    WidgetHost host;
    // The clip asks the host for its data by file name, and a null answer makes create return
    // null.
    host.movieClips = [](std::string_view file) -> std::shared_ptr<const MovieClipData> {
        if (file != "effect/hit.mc") return nullptr;
        auto d = std::make_shared<MovieClipData>();
        d->movements["hit"] = {"a.png", "b.png", "c.png"};
        d->order = {"hit"};
        d->fps = 10;
        return d;
    };
    EXPECT_EQ(QKMovieClip::create("effect/none.mc"), nullptr);
    auto clip = QKMovieClip::create("effect/hit.mc");
    ASSERT_NE(clip, nullptr);
    int ends = 0;
    clip->addZQListener(QKMOVIECLIP_COMPLETE, [&] { ++ends; });
    // Two repeats, a delay of 0.5 s and a start at frame 1. Frames count from 0, so the span runs
    // to frame 2, the last of three.
    clip->play("hit", 2, 0.5f, 1);
    EXPECT_EQ(clip->getStartFrame(), 1);
    EXPECT_EQ(clip->getEndFrame(), 2);
    EXPECT_EQ(clip->getDelayTime(), 0.5f);
    clip->tick(0.4f);
    EXPECT_EQ(clip->getCurrentFrame(), 1);
    clip->tick(0.25f);  // 0.15 s into the play: the second frame of the span
    EXPECT_EQ(clip->getCurrentFrame(), 2);
    // The two frames of the span take 0.2 s and both repeats 0.4 s. The play is now 0.55 s in, so
    // it has ended.
    clip->tick(0.4f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(clip->isPlaying());
    std::vector<std::string> errors;
    host.setErrorSink([&](std::string_view m) { errors.emplace_back(m); });
    // An unknown movement is reported to the error sink instead of being played.
    clip->play("jump");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(clip->getMovementNameStrings(), "hit");
}

TEST(QKParticle, SettersReachTheEmitterAndItsStopIsRaisedOnce) {
    // The log sink is shared by the whole process, so the earlier one is kept and put back at the
    // end.
    auto previous = engine::setEngineLogSink([](engine::EngineLogLevel, std::string_view) {});
    auto p = QKParticle::create();
    p->setTexture("spark.png");
    p->setTotalParticles(20);
    p->setLife(0.2f);
    p->setDuration(0.1f);
    p->setStartColor({1, 0.5f, 0, 1});
    EXPECT_EQ(p->getTotalParticles(), 20);
    EXPECT_EQ(p->getStartColor(), (QKParticle::ColorF{1, 0.5f, 0, 1}));
    int stops = 0;
    p->addZQListener(QKPARTICLE_STOP, [&] { ++stops; });
    p->play();
    // Five ticks make about 0.17 s: emission stopped at 0.1 s, but particles that live 0.2 s are
    // still there. The next full second outlasts them, and only then is one stop expected.
    for (int i = 0; i < 5; ++i) p->tick(1.0f / 30);
    EXPECT_GT(p->particleCount(), 0u);
    for (int i = 0; i < 30; ++i) p->tick(1.0f / 30);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(QKParticle::create("missing.plist"), nullptr);
    p->setTotalParticles(2000000000);
    EXPECT_EQ(p->getTotalParticles(), 10000) << "no more than a particle file may ask for";
    engine::setEngineLogSink(std::move(previous));
}

TEST(QKParticle, ItsBlendFunctionIsTheOneItsParticlesAreDrawnWith) {
    // Finds the engine's emitter among the widget's children. The pointer is borrowed and lasts no
    // longer than the widget.
    const auto emitter = [](const QKParticle& p) -> const engine::ParticleSystem* {
        for (const auto& child : p.getChildren())
            if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(child.get())) return system;
        return nullptr;
    };
    auto p = QKParticle::create();
    EXPECT_EQ(p->getBlendFunc(), (BlendFunc{0x302, 1})) << "an emitter adds its light unless told otherwise";
    p->setBlendFunc({1, 0x303});
    p->play();
    ASSERT_NE(emitter(*p), nullptr);
    EXPECT_EQ(emitter(*p)->config().blend, (engine::BlendFunc{1, 0x303}));
    auto copy = std::static_pointer_cast<QKParticle>(p->clone());
    // The copy was never played, yet it already has an emitter of its own carrying the blend.
    ASSERT_NE(emitter(*copy), nullptr);
    EXPECT_EQ(emitter(*copy)->config().blend, (engine::BlendFunc{1, 0x303}));
}

TEST(QKDrawNode, DrawsWithItsFillAndBorder) {
    auto node = QKDrawNode::create();
    node->setColor(Color4{255, 0, 0, 128});
    node->setBorderWidth(2);
    node->drawPolygon({{0, 0}, {10, 0}, {10, 10}});
    node->drawPolygon({{0, 0}, {10, 0}});  // too few points: nothing
    EXPECT_EQ(node->getFillColor(), (Color4{255, 0, 0, 128}));
    EXPECT_EQ(node->getBorderWidth(), 2);
    EXPECT_NE(node->getEngineNode(), nullptr);
}

}  // namespace
}  // namespace nf
