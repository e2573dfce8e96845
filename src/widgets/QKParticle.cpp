/*
 * Wraps the engine's particle emitter as a widget that keeps its own copy of the settings. The
 * setters here only write to that copy and mark it dirty; the next update or play builds a new
 * emitter from it, so several changes in a row cost one rebuild. Loading a file rebuilds at once.
 * The blend function is held twice, in the widget and in the settings, and the look hook brings a
 * change of the first into the second. Update also watches for the end of emission and sends the
 * stop event once per run.
 */
#include "widgets/QKParticle.h"

#include <algorithm>

#include "engine/ParticleSystem.h"
#include "widgets/Look.h"

namespace nf {

// --- particle ----------------------------------------------------------------------------------------------

namespace {
BlendFunc toWidget(const engine::BlendFunc& b) { return {static_cast<int>(b.src), static_cast<int>(b.dst)}; }
engine::BlendFunc toEngine(const BlendFunc& b) { return {static_cast<unsigned>(b.src), static_cast<unsigned>(b.dst)}; }
}  // namespace

// The settings must exist before the blend function is set, since that can call onLookChanged,
// which reads them; finding the two equal, it leaves the widget unmarked.
QKParticle::QKParticle() : config_(std::make_unique<engine::ParticleConfig>()) {
    setClassName("QKParticle");
    setBlendFunc(toWidget(config_->blend));
}
// Defined here because the header only declares ParticleConfig, and the unique_ptr needs the
// complete type to delete it.
QKParticle::~QKParticle() = default;

std::shared_ptr<QKParticle> QKParticle::create() { return std::make_shared<QKParticle>(); }

std::shared_ptr<QKParticle> QKParticle::create(std::string_view file) {
    auto p = create();
    if (!p->setParticle(file)) return nullptr;
    return p;
}

bool QKParticle::setParticle(std::string_view file) {
    auto system = engine::ParticleSystem::create(file);
    // A description without a picture counts as a failure too. Returning before anything is
    // written leaves the current settings, file name and emitter as they were.
    if (!system || system->config().picture.empty()) return false;
    file_ = std::string(file);
    *config_ = system->config();
    // Comes after the new settings are stored, so that onLookChanged compares the widget's blend
    // function with the new one and sees no change.
    setBlendFunc(toWidget(config_->blend));
    rebuild();
    return true;
}

void QKParticle::onLookChanged() {
    const engine::BlendFunc blend = toEngine(getBlendFunc());
    if (blend == config_->blend) return;
    config_->blend = blend;
    dirty_ = true;
}

void QKParticle::rebuild() {
    // A new setting makes a new emitter; it keeps the old one's state, so a stopped emitter stays stopped.
    const bool stopped = system_ && !system_->isActive();
    if (system_) removeRenderer(system_.get());
    system_ = std::make_shared<engine::ParticleSystem>(*config_);
    if (stopped) system_->stopSystem();
    system_->setPosition(source_);
    addRenderer(system_, look::kBackZ);
    dirty_ = false;
    // An emitter that stays stopped gives false here, so update sends no stop event for it.
    wasActive_ = system_->isActive();
    setUpdateEnabled(true);
}

void QKParticle::play() {
    // A rebuild may hand back a stopped emitter, so the restart has to follow it.
    if (dirty_ || !system_) rebuild();
    system_->resetSystem();
    wasActive_ = true;
    setUpdateEnabled(true);
}

void QKParticle::stop() {
    // Only ends the emission: the stop event waits in update until the particles already out have
    // gone.
    if (system_) system_->stopSystem();
}

bool QKParticle::isPlaying() const { return system_ && system_->isActive(); }
std::size_t QKParticle::particleCount() const { return system_ ? system_->particleCount() : 0; }

void QKParticle::update(float) {
    if (dirty_) rebuild();
    if (!system_) return;
    // The emitter has stopped (by itself or by stop) and its last particle is gone.
    if (wasActive_ && !system_->isActive() && system_->particleCount() == 0) {
        // Cleared before the event goes out: a handler that calls play sets it again, and that
        // must not be overwritten. The extra reference keeps the widget alive if a handler drops
        // the last one.
        wasActive_ = false;
        auto self = shared();
        fire(QKPARTICLE_STOP, *this);
    }
}

#define NF_PARTICLE_FLOAT_IMPL(Name, field)                        \
    float QKParticle::get##Name() const { return config_->field; } \
    void QKParticle::set##Name(float value) { config_->field = value, dirty_ = true; }
NF_PARTICLE_FLOAT_IMPL(Duration, duration)
NF_PARTICLE_FLOAT_IMPL(EmissionRate, emissionRate)
NF_PARTICLE_FLOAT_IMPL(Life, life)
NF_PARTICLE_FLOAT_IMPL(LifeVar, lifeVar)
NF_PARTICLE_FLOAT_IMPL(Angle, angle)
NF_PARTICLE_FLOAT_IMPL(AngleVar, angleVar)
NF_PARTICLE_FLOAT_IMPL(Speed, speed)
NF_PARTICLE_FLOAT_IMPL(SpeedVar, speedVar)
NF_PARTICLE_FLOAT_IMPL(RadialAccel, radialAccel)
NF_PARTICLE_FLOAT_IMPL(RadialAccelVar, radialAccelVar)
NF_PARTICLE_FLOAT_IMPL(TangentialAccel, tangentialAccel)
NF_PARTICLE_FLOAT_IMPL(TangentialAccelVar, tangentialAccelVar)
NF_PARTICLE_FLOAT_IMPL(StartSize, startSize)
NF_PARTICLE_FLOAT_IMPL(StartSizeVar, startSizeVar)
NF_PARTICLE_FLOAT_IMPL(EndSize, endSize)
NF_PARTICLE_FLOAT_IMPL(EndSizeVar, endSizeVar)
NF_PARTICLE_FLOAT_IMPL(StartSpin, startSpin)
NF_PARTICLE_FLOAT_IMPL(StartSpinVar, startSpinVar)
NF_PARTICLE_FLOAT_IMPL(EndSpin, endSpin)
NF_PARTICLE_FLOAT_IMPL(EndSpinVar, endSpinVar)
#undef NF_PARTICLE_FLOAT_IMPL

int QKParticle::getTotalParticles() const { return config_->maxParticles; }
void QKParticle::setTotalParticles(int count) {
    // As many as a particle file may ask for: layouts and their animations set this from outside data too.
    constexpr int kMostParticles = 10000;
    // So -5 becomes 0 and 20000 becomes 10000.
    config_->maxParticles = std::clamp(count, 0, kMostParticles), dirty_ = true;
}
Vec2 QKParticle::getGravity() const { return config_->gravity; }
void QKParticle::setGravity(Vec2 g) { config_->gravity = g, dirty_ = true; }
Vec2 QKParticle::getPosVar() const { return config_->positionVar; }
void QKParticle::setPosVar(Vec2 v) { config_->positionVar = v, dirty_ = true; }
const std::string& QKParticle::getTexture() const { return config_->picture; }
void QKParticle::setTexture(std::string path) { config_->picture = std::move(path), dirty_ = true; }

namespace {
QKParticle::ColorF toWidget(const engine::ColorF& c) { return {c.r, c.g, c.b, c.a}; }
engine::ColorF toEngine(const QKParticle::ColorF& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace
QKParticle::ColorF QKParticle::getStartColor() const { return toWidget(config_->startColor); }
void QKParticle::setStartColor(ColorF c) { config_->startColor = toEngine(c), dirty_ = true; }
QKParticle::ColorF QKParticle::getStartColorVar() const { return toWidget(config_->startColorVar); }
void QKParticle::setStartColorVar(ColorF c) { config_->startColorVar = toEngine(c), dirty_ = true; }
QKParticle::ColorF QKParticle::getEndColor() const { return toWidget(config_->endColor); }
void QKParticle::setEndColor(ColorF c) { config_->endColor = toEngine(c), dirty_ = true; }
QKParticle::ColorF QKParticle::getEndColorVar() const { return toWidget(config_->endColorVar); }
void QKParticle::setEndColorVar(ColorF c) { config_->endColorVar = toEngine(c), dirty_ = true; }

void QKParticle::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    // The source must be a QKParticle, as the cast is unchecked.
    const auto& s = static_cast<const QKParticle&>(source);
    *config_ = *s.config_;
    file_ = s.file_, source_ = s.source_, mode_ = s.mode_;
    std::copy(std::begin(s.radius_), std::end(s.radius_), radius_);
    // A source that has no emitter yet passes on its settings alone.
    if (s.system_) rebuild();
}

}  // namespace nf
