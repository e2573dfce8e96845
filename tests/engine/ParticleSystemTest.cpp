/*
 * Runs particle systems without drawing them and checks their counts, bounds and end of life.
 * Descriptions are parsed from inline JSON, then time is advanced in fixed steps, either by
 * ticking a parent node or by calling advance directly, so the expected numbers follow from rate,
 * life and duration.
 */
#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/EngineLog.h"
#include "engine/FileUtils.h"

namespace nf::engine {
namespace {

TEST(ParticleSystem, EmitsAtItsRateLivesItsLifeAndStopsAfterItsDuration) {
    const auto config = ParticleConfig::parse(
        R"({"maxParticles": 10, "emissionRate": 32, "life": 0.5, "duration": 1, "speed": 100, "angle": 90,
            "gravity": [0, -200], "startSize": 10, "endSize": 2, "positionType": "relative"})");
    ASSERT_TRUE(config);
    auto parent = Node::create();
    auto sparks = std::make_shared<ParticleSystem>(*config);
    sparks->setAutoRemoveOnFinish(true);
    parent->addChild(sparks);
    // A sixteenth is exact in binary, so steps add up without rounding: at 32 a second each frame
    // bears two particles, four after two frames.
    const float frame = 1.0f / 16;
    for (int i = 0; i < 2; ++i) parent->tick(frame);  // 32 a second
    EXPECT_EQ(sparks->particleCount(), 4u);
    const Rect early = sparks->particleBounds();
    // Six frames are still within the 0.5 s life, so none has died and the limit of ten alone
    // holds the count down.
    for (int i = 0; i < 4; ++i) parent->tick(frame);  // 0.375 s: twelve would be born, ten at most live
    EXPECT_EQ(sparks->particleCount(), 10u);
    EXPECT_GT(sparks->particleBounds().maxY(), early.maxY());  // thrown upwards
    EXPECT_TRUE(sparks->isActive());
    // Sixteen frames make 1 s, the whole duration: emission stops, though particles already born
    // live on.
    for (int i = 0; i < 10; ++i) parent->tick(frame);
    EXPECT_FALSE(sparks->isActive());
    // Eight more frames are 0.5 s, one full life, enough for the last-born particle to die.
    for (int i = 0; i < 8; ++i) parent->tick(frame);
    EXPECT_EQ(sparks->particleCount(), 0u);
    EXPECT_EQ(sparks->getParent(), nullptr);  // removed itself once done
    Graveyard::flush();
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    const auto config =
        ParticleConfig::parse(R"({"emissionRate": 50, "angleVar": 180, "speedVar": 50, "lifeVar": 0.5, "life": 2})");
    ASSERT_TRUE(config);
    ParticleSystem a(*config, 7), b(*config, 7), c(*config, 8);
    for (int i = 0; i < 10; ++i) a.advance(0.1f), b.advance(0.1f), c.advance(0.1f);
    // Makes sure there is something to compare: two empty systems would also agree.
    ASSERT_GT(a.particleCount(), 10u);
    EXPECT_EQ(a.particleCount(), b.particleCount());
    EXPECT_EQ(a.particleBounds(), b.particleBounds());
    EXPECT_NE(a.particleBounds(), c.particleBounds());
}

TEST(ParticleSystem, BrokenOrMissingDescriptionsAreRefusedAndShowNothing) {
    std::string error;
    // Each text breaks one rule: the root's type, a zero limit, a vector too short, an unknown
    // blend name, a colour of three parts, a string for a number.
    for (const char* bad : {"[1]", R"({"maxParticles": 0})", R"({"gravity": [1]})", R"({"blend": "glow"})",
                            R"({"startColor": [1, 1, 1]})", R"({"life": "long"})"}) {
        EXPECT_FALSE(ParticleConfig::parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    std::string logged;
    auto previous = setEngineLogSink([&](EngineLogLevel, std::string_view text) { logged = std::string(text); });
    FileUtils files;
    auto none = ParticleSystem::create("effect/none.json");
    // The sink refers to a local string, so it is taken out again before the test ends.
    setEngineLogSink(std::move(previous));
    // A missing file still yields an object, inactive and without particles, so advancing it is
    // harmless.
    EXPECT_FALSE(none->isActive());
    none->advance(1);
    EXPECT_EQ(none->particleCount(), 0u);
    EXPECT_NE(logged.find("effect/none.json"), std::string::npos);
}

}  // namespace
}  // namespace nf::engine
