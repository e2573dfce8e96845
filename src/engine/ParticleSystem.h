#pragma once
// A small particle emitter: pictures born at a rate, each with its own life, direction, speed, size, spin and
// colour, pulled by gravity and by radial and tangential acceleration, fading from a start to an end. Its look comes
// from a JSON description (docs/particles.md). Chance comes from the emitter's own seeded generator, so the same
// seed shows the same sparks.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"

namespace nf::engine {

struct ColorF {
    float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
    std::string picture;
    int maxParticles = 100;
    /// Seconds the emitter emits; negative for ever.
    float duration = -1;
    /// Particles per second; 0 means maxParticles / life.
    float emissionRate = 0;
    float life = 1, lifeVar = 0;
    /// Degrees, counter-clockwise from the right.
    float angle = 90, angleVar = 0;
    float speed = 100, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    float startSize = 16, startSizeVar = 0;
    /// Negative: the same as the start size.
    float endSize = -1, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    ColorF startColor, startColorVar{0, 0, 0, 0}, endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    /// Birth places spread this far around the emitter.
    Vec2 positionVar;
    /// Free particles stay where they were born when the emitter moves; relative ones move with it.
    bool free = true;
    BlendFunc blend = BlendFunc::additive();

    /// Reads a description; nothing (with the reason in error) when it is broken.
    static std::optional<ParticleConfig> parse(std::string_view json, std::string* error = nullptr);
};

class ParticleSystem : public Node {
public:
    explicit ParticleSystem(ParticleConfig config, std::uint32_t seed = 1);
    /// From a description file through the search paths; an empty emitter (logged once) when it is missing.
    static std::shared_ptr<ParticleSystem> create(std::string_view file, std::uint32_t seed = 1);

    const ParticleConfig& config() const { return config_; }
    std::size_t particleCount() const { return particles_.size(); }
    /// The box around the live particles' centres (the world's for free particles, else the emitter's).
    Rect particleBounds() const;
    /// Emitting now (not stopped, duration not over).
    bool isActive() const { return active_; }
    void stopSystem() { active_ = false; }
    /// Starts again: no particles, the duration from the start.
    void resetSystem();
    /// Removes itself from its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    /// Moves the particles by dt seconds. The node's per-frame update calls it: replacing that update
    /// (scheduleUpdate) freezes the particles.
    void advance(float dt);

    void draw(Renderer& renderer, const Affine& transform, float alpha) override;

private:
    struct Particle {
        Vec2 position, start;  // in the emitter's space, or the world's for free particles
        Vec2 direction;        // velocity
        float radialAccel, tangentialAccel;
        ColorF color, deltaColor;
        float size, deltaSize, rotation, deltaRotation;
        float life, timeToLive;
    };
    void emit();
    float spread(float base, float var);

    ParticleConfig config_;
    SpriteFramePtr frame_;
    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool active_ = true, autoRemove_ = false;
    float elapsed_ = 0, emitCounter_ = 0;
};

}  // namespace nf::engine
