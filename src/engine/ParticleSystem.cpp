/*
 * Reads a particle description from JSON, then moves and draws the pictures it describes. The
 * parsed settings are kept unchanged by the emitter, whose scheduled update calls advance once per
 * step: it works out how many births are due, has emit roll each newborn's values, then moves,
 * ages and removes particles. Drawing reads the resulting list and sends one quad per particle.
 * Free particles are stored in world space and relative ones in the emitter's space, so birth and
 * drawing must agree on the same flag.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/Assets.h"
#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "engine/Texture.h"

namespace nf::engine {
namespace {
using nlohmann::json;
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// A missing key gives the fallback, while a value of the wrong type throws, so a description with
// a mistyped setting is refused whole. The throw must happen inside the try block of parse.
float num(const json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
}

Vec2 pair(const json& j, const char* key, Vec2 fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" is not two numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

ColorF color(const json& j, const char* key, ColorF fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 4)
        throw std::runtime_error(std::string("\"") + key + "\" is not four numbers 0..1");
    float c[4];
    for (int i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not four numbers 0..1");
        c[i] = (*it)[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

// Clamps first, because converting an out-of-range float to an integer is undefined, then adds a
// half to round to nearest: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::optional<ParticleConfig> ParticleConfig::parse(std::string_view text, std::string* error) {
    // With exceptions switched off, malformed text comes back as a discarded value, which is
    // tested before any key is looked up.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON record";
        return std::nullopt;
    }
    try {
        ParticleConfig c;
        if (const auto it = j.find("picture"); it != j.end()) {
            if (!it->is_string()) throw std::runtime_error("\"picture\" is not a name");
            c.picture = it->get<std::string>();
        }
        // Fallbacks written as numbers here repeat the member defaults of ParticleConfig. Keep the
        // two equal, as create builds its empty emitter from those defaults without coming through
        // here.
        const float most = num(j, "maxParticles", 100);
        if (!(most >= 1 && most <= 10000)) throw std::runtime_error("\"maxParticles\" not in 1..10000");
        // The cast drops the fraction, so 12.7 allows 12 particles; the range check before it
        // keeps the result at 1 or more.
        c.maxParticles = static_cast<int>(most);
        c.duration = num(j, "duration", -1);
        // A negative rate becomes 0, which advance takes as the signal to derive the rate from
        // maxParticles and life.
        c.emissionRate = std::max(0.0f, num(j, "emissionRate", 0));
        c.life = std::max(0.0f, num(j, "life", 1)), c.lifeVar = num(j, "lifeVar", 0);
        c.angle = num(j, "angle", 90), c.angleVar = num(j, "angleVar", 0);
        c.speed = num(j, "speed", 100), c.speedVar = num(j, "speedVar", 0);
        c.gravity = pair(j, "gravity", {});
        c.radialAccel = num(j, "radialAccel", 0), c.radialAccelVar = num(j, "radialAccelVar", 0);
        c.tangentialAccel = num(j, "tangentialAccel", 0), c.tangentialAccelVar = num(j, "tangentialAccelVar", 0);
        c.startSize = num(j, "startSize", 16), c.startSizeVar = num(j, "startSizeVar", 0);
        c.endSize = num(j, "endSize", -1), c.endSizeVar = num(j, "endSizeVar", 0);
        c.startSpin = num(j, "startSpin", 0), c.startSpinVar = num(j, "startSpinVar", 0);
        c.endSpin = num(j, "endSpin", 0), c.endSpinVar = num(j, "endSpinVar", 0);
        c.startColor = color(j, "startColor", c.startColor),
        c.startColorVar = color(j, "startColorVar", c.startColorVar);
        c.endColor = color(j, "endColor", c.endColor), c.endColorVar = color(j, "endColorVar", c.endColorVar);
        c.positionVar = pair(j, "positionVar", {});
        // A value that is not a string equals neither word, so it too ends in the throw.
        if (const auto it = j.find("positionType"); it != j.end()) {
            if (*it == "relative")
                c.free = false;
            else if (*it != "free")
                throw std::runtime_error("\"positionType\" is neither free nor relative");
        }
        if (const auto it = j.find("blend"); it != j.end()) {
            if (*it == "normal")
                c.blend = BlendFunc::normal();
            else if (*it != "additive")
                throw std::runtime_error("\"blend\" is neither additive nor normal");
        }
        return c;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// The parameter is moved from, so the body reads config_. Without current assets or a picture name
// frame_ stays null: particles still live and move, but draw sends nothing.
ParticleSystem::ParticleSystem(ParticleConfig config, std::uint32_t seed) : config_(std::move(config)), random_(seed) {
    setClassName("ParticleSystem");
    if (!config_.picture.empty())
        if (Assets* assets = Assets::current()) frame_ = assets->frame(config_.picture);
    // Emission stops at maxParticles, so this one reservation is enough for the emitter's whole
    // life.
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
    scheduleUpdate([this](float dt) { advance(dt); });
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(std::string_view file, std::uint32_t seed) {
    const FileUtils* files = FileUtils::current();
    const auto text = files ? files->readText(file) : std::nullopt;
    // This text stands when nothing could be read; parse replaces it with its own reason when the
    // description is broken.
    std::string error = "missing";
    if (text)
        if (auto config = ParticleConfig::parse(*text, &error)) return std::make_shared<ParticleSystem>(*config, seed);
    engineLog(EngineLogLevel::Warning, "particles " + std::string(file) + ": " + error);
    auto empty = std::make_shared<ParticleSystem>(ParticleConfig{}, seed);
    empty->stopSystem();
    return empty;
}

// The random generator is not seeded again, so a second run continues its sequence and differs
// from the first wherever a variance is set.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

// Gives a value within var of base: 90 with 20 lies between 70 and 110. A zero var takes nothing
// from the generator, so making one non-zero, or reordering the calls in emit, changes what a
// given seed shows.
float ParticleSystem::spread(float base, float var) {
    if (var == 0) return base;
    std::uniform_real_distribution<float> between(-1.0f, 1.0f);
    return base + var * between(random_);
}

void ParticleSystem::emit() {
    Particle p{};
    p.timeToLive = std::max(0.0f, spread(config_.life, config_.lifeVar));
    p.life = p.timeToLive;
    const Vec2 local{spread(0, config_.positionVar.x), spread(0, config_.positionVar.y)};
    // Radial and tangential acceleration are measured from the emitter's origin at birth, not from
    // the spread-out birth place, so particles scattered by positionVar already have a direction
    // outwards.
    const Vec2 origin = config_.free ? convertToWorldSpace({0, 0}) : Vec2{};
    p.position = config_.free ? convertToWorldSpace(local) : local;
    p.start = origin;
    const float angle = spread(config_.angle, config_.angleVar) * kRadians;
    const float speed = spread(config_.speed, config_.speedVar);
    p.direction = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = spread(config_.radialAccel, config_.radialAccelVar);
    p.tangentialAccel = spread(config_.tangentialAccel, config_.tangentialAccelVar);
    const auto c = [&](float base, float var) { return std::clamp(spread(base, var), 0.0f, 1.0f); };
    const ColorF& s = config_.startColor;
    const ColorF& sv = config_.startColorVar;
    const ColorF& e = config_.endColor;
    const ColorF& ev = config_.endColorVar;
    p.color = {c(s.r, sv.r), c(s.g, sv.g), c(s.b, sv.b), c(s.a, sv.a)};
    const ColorF end{c(e.r, ev.r), c(e.g, ev.g), c(e.b, ev.b), c(e.a, ev.a)};
    // Changes are stored per second: alpha from 1 to 0 over 2 seconds gives -0.5. A life of zero
    // would divide by zero, so its changes are 0; such a particle is removed in the same advance.
    const float inv = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
    p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                    (end.a - p.color.a) * inv};
    p.size = std::max(0.0f, spread(config_.startSize, config_.startSizeVar));
    // A negative endSize takes the size just rolled rather than startSize, so each particle keeps
    // its own size throughout.
    const float endSize = config_.endSize < 0 ? p.size : std::max(0.0f, spread(config_.endSize, config_.endSizeVar));
    p.deltaSize = (endSize - p.size) * inv;
    p.rotation = spread(config_.startSpin, config_.startSpinVar);
    p.deltaRotation = (spread(config_.endSpin, config_.endSpinVar) - p.rotation) * inv;
    particles_.push_back(p);
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0) return;
    if (active_) {
        // The derived rate keeps the emitter about full: 100 particles living 2 seconds need 50
        // births a second. The floor of 0.001 avoids dividing by a zero life.
        const float rate =
            config_.emissionRate > 0 ? config_.emissionRate : config_.maxParticles / std::max(config_.life, 0.001f);
        emitCounter_ += dt;
        const double every = 1.0 / rate;
        // Births due by now; those with no room are dropped, and never more than the emitter can hold at once.
        const double due = std::floor(emitCounter_ / every);
        const auto most = static_cast<double>(config_.maxParticles);
        const auto births = static_cast<std::size_t>(std::min(due, most));
        // The unused part of a birth interval carries over: at 100 a second, a step of 0.016 gives
        // one birth and leaves 0.006, and the next gives two and leaves 0.002. After a long pause
        // the backlog is discarded, so it does not burst out over later steps.
        emitCounter_ = due > most ? 0.0f : static_cast<float>(emitCounter_ - due * every);
        for (std::size_t i = 0; i < births; ++i)
            if (particles_.size() < static_cast<std::size_t>(config_.maxParticles)) emit();
        elapsed_ += dt;
        // Tested after the births, so a duration of 0 still emits for one step.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
    }
    // Newborns take part as well, so one whose life is no longer than dt dies before it can be
    // drawn.
    for (auto& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        // Radial pulls away from the birth point, tangential turns around it.
        Vec2 radial = p.position - p.start;
        const float length = radial.length();
        // A particle exactly on its start has no direction; the zero vector avoids a division by
        // zero and leaves only gravity acting.
        radial = length > 0 ? radial * (1 / length) : Vec2{};
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.direction = p.direction + accel * dt;
        // Uses the velocity just updated: from rest, gravity of -100 and a step of 0.1 give -10,
        // and the particle moves by -1 at once.
        p.position = p.position + p.direction * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Removal waits until the loop is over, so its iterators stay valid, and it keeps the order of
    // the survivors, hence the order in which they are drawn.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.timeToLive <= 0; }),
        particles_.end());
    // Keep this last: leaving the parent may release the last reference to the emitter, after
    // which no member may be touched.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

Rect ParticleSystem::particleBounds() const {
    if (particles_.empty()) return {};
    // Starting from the first particle, not from zero, keeps the origin out of the box. Only
    // centres count, so pictures reach beyond it and a single particle gives a box of no size.
    float minX = particles_[0].position.x, maxX = minX, minY = particles_[0].position.y, maxY = minY;
    for (const auto& p : particles_) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

void ParticleSystem::draw(Renderer& renderer, const Affine& transform, float alpha) {
    if (particles_.empty() || !frame_) return;
    Texture* texture = frame_->texture();
    if (!texture || texture->width() == 0 || texture->height() == 0) return;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    const float u0 = frame_->rect.minX() / tw, u1 = frame_->rect.maxX() / tw;
    float vTop = frame_->rect.minY() / th, vBottom = frame_->rect.maxY() / th;
    // Both edges are mirrored for a texture stored the other way up: 0.25 becomes 0.75.
    if (texture->flippedY()) vTop = 1 - vTop, vBottom = 1 - vBottom;
    const Color3 tint = displayedColor();
    for (const auto& p : particles_) {
        const float half = p.size / 2;
        // The minus makes positive spin clockwise with y upwards: at 90 degrees the top right
        // corner lands at the bottom right. Half the size is multiplied into c and s below, so
        // corners given as 1 or -1 come out scaled.
        const float r = -p.rotation * kRadians;
        const float c = std::cos(r) * half, s = std::sin(r) * half;
        // Corners around the centre, turned by the spin; relative particles go through the emitter's transform.
        const auto corner = [&](float x, float y) {
            const Vec2 at{p.position.x + x * c - y * s, p.position.y + x * s + y * c};
            return config_.free ? at : transform.apply(at);
        };
        // The node's tint runs 0..255 and is divided back to 0..1 before byte; opacity comes from
        // the alpha argument alone.
        const Color4 col{byte(p.color.r * tint.r / 255), byte(p.color.g * tint.g / 255), byte(p.color.b * tint.b / 255),
                         byte(p.color.a * alpha)};
        const Vec2 bl = corner(-1, -1), br = corner(1, -1), tl = corner(-1, 1), tr = corner(1, 1);
        const Vertex quad[4] = {{bl.x, bl.y, col, u0, vBottom},
                                {br.x, br.y, col, u1, vBottom},
                                {tl.x, tl.y, col, u0, vTop},
                                {tr.x, tr.y, col, u1, vTop}};
        renderer.drawQuad(texture, quad, config_.blend);
    }
}

}  // namespace nf::engine
