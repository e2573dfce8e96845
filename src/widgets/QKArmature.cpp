#include "widgets/QKArmature.h"

#include "engine/Armature.h"
#include "engine/DrawNode.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

// --- resource helper ---------------------------------------------------------------------------------------

QKResourceHelper& QKResourceHelper::instance() {
    static QKResourceHelper helper;  // holds nothing: the cache it fills belongs to the running game
    return helper;
}

bool QKResourceHelper::addArmatureFromJsonFile(std::string_view path) {
    auto* cache = engine::ArmatureDataCache::current();
    if (!cache) return false;
    // Descriptions are built as JSON beside where the original names put them.
    std::string_view base = path;
    for (std::string_view ext : {".xml", ".ExportJson", ".json"})
        if (base.size() > ext.size() && base.substr(base.size() - ext.size()) == ext) base.remove_suffix(ext.size());
    return cache->addArmatureFromFile(base);
}

// --- armature ----------------------------------------------------------------------------------------------

QKArmature::QKArmature() { setClassName("QKArmature"); }
QKArmature::~QKArmature() = default;

std::shared_ptr<QKArmature> QKArmature::create() { return std::make_shared<QKArmature>(); }

std::shared_ptr<QKArmature> QKArmature::create(std::string_view name) {
    auto armature = engine::Armature::create(name);
    if (!armature) return nullptr;
    auto widget = create();
    widget->name_ = std::string(name);
    widget->attach(std::move(armature));
    return widget;
}

bool QKArmature::setArmature(std::string_view name) {
    auto armature = engine::Armature::create(name);
    if (!armature) return false;
    name_ = std::string(name);
    attach(std::move(armature));
    return true;
}

void QKArmature::attach(std::shared_ptr<engine::Armature> armature) {
    const float fps = armature_ ? armature_->getAnimationFps() : 0;
    if (armature_) removeRenderer(armature_.get());
    armature_ = std::move(armature);
    if (fps > 0) armature_->setAnimationFps(fps);
    armature_->setAnchorPoint(getAnchorPoint());
    setContentSize(armature_->getContentSize());
    armature_->setPosition({0, 0});
    armature_->setAnchorPoint({0, 0});
    addRenderer(armature_, look::kBackZ);
    // The armature's own callbacks run inside its update; the handlers may remove this widget meanwhile.
    armature_->setUpdateListener([this](int frame) {
        auto self = shared();
        fire(QKARMATURE_UPDATE, *this, frame);
    });
    armature_->setMovementListener([this](engine::Armature::MovementEvent e, const std::string&) {
        if (e != engine::Armature::MovementEvent::Complete) return;
        auto self = shared();
        fire(QKARMATURE_COMPLETE, *this);
    });
    onLookChanged();
}

void QKArmature::setAnimationFps(float fps) {
    if (armature_) armature_->setAnimationFps(fps);
}
float QKArmature::getAnimationFps() const { return armature_ ? armature_->getAnimationFps() : 0; }

void QKArmature::playByIndex(int index, int, int, int loop) {
    if (armature_) armature_->playByIndex(index, loop);
}

void QKArmature::play(std::string_view movement, int, int, int loop) {
    if (armature_) armature_->play(movement, loop);
}

void QKArmature::stop() {
    if (armature_) armature_->stop();
}
void QKArmature::resume() {
    if (armature_) armature_->resume();
}
bool QKArmature::isPlaying() const { return armature_ && armature_->isPlaying(); }
void QKArmature::setAnimationScale(float scale) {
    if (armature_) armature_->setSpeedScale(scale);
}
float QKArmature::getAnimationScale() const { return armature_ ? armature_->getSpeedScale() : 1; }
std::string QKArmature::getMovementNameStrings() const {
    return armature_ ? armature_->getMovementNameStrings() : std::string();
}
const std::string& QKArmature::getPlayMovieName() const {
    static const std::string none;
    return armature_ ? armature_->getCurrentMovementID() : none;
}
int QKArmature::getCurrentFrameIndex() const { return armature_ ? armature_->getCurrentFrameIndex() : 0; }

void QKArmature::onLookChanged() {
    if (!armature_) return;
    armature_->setColor(getColor());
}

void QKArmature::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKArmature&>(source);
    if (!s.name_.empty()) setArmature(s.name_);
    if (armature_ && s.armature_) armature_->setAnimationFps(s.armature_->getAnimationFps());
}

// --- movie clip --------------------------------------------------------------------------------------------

QKMovieClip::QKMovieClip() { setClassName("QKMovieClip"); }

std::shared_ptr<QKMovieClip> QKMovieClip::create(std::string_view file) {
    auto clip = create();
    if (!clip->setMovieClipFile(file)) return nullptr;
    return clip;
}

bool QKMovieClip::setMovieClipFile(std::string_view file) {
    auto* host = WidgetHost::current();
    if (!host || !host->movieClips) return false;
    auto data = host->movieClips(file);
    if (!data) return false;
    file_ = std::string(file);
    setData(*data);
    return true;
}

void QKMovieClip::setData(MovieClipData data) {
    data_ = std::move(data);
    fps_ = data_.fps > 0 ? data_.fps : fps_;
    playing_ = false;
    if (!data_.order.empty()) {
        movement_ = data_.order.front();
        show(0);
    }
}

std::string QKMovieClip::getMovementNameStrings() const {
    std::string out;
    for (const auto& name : data_.order) out += (out.empty() ? "" : ";") + name;
    return out;
}

void QKMovieClip::play(std::string_view movement, int repeat, float delay, int startFrame, int endFrame) {
    const auto it = data_.movements.find(std::string(movement));
    if (it == data_.movements.end() || it->second.empty()) {
        WidgetHost::reportError("QKMovieClip '" + file_ + "': no movement " + std::string(movement));
        return;
    }
    const int last = static_cast<int>(it->second.size()) - 1;
    movement_ = it->first;
    repeat_ = repeat;
    delay_ = delay;
    start_ = std::clamp(startFrame, 0, last);
    end_ = endFrame < 0 ? last : std::clamp(endFrame, start_, last);
    played_ = 0;
    time_ = -delay;
    playing_ = true;
    show(start_);
    setUpdateEnabled(true);
}

void QKMovieClip::stop() {
    playing_ = false;
    setUpdateEnabled(false);
}

void QKMovieClip::show(int frame) {
    frame_ = frame;
    const auto it = data_.movements.find(movement_);
    if (it == data_.movements.end() || frame < 0 || frame >= static_cast<int>(it->second.size())) return;
    const std::string& picture = it->second[frame];
    if (!sprite_) {
        sprite_ = engine::Sprite::create(picture);
        addRenderer(sprite_, look::kBackZ);
    } else if (sprite_->getPictureName() != picture) {
        sprite_->setSpriteFrame(picture);
    }
    look::shade(*sprite_, *this);
    if (getContentSize() == Size{}) setContentSize(sprite_->getContentSize());
    sprite_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void QKMovieClip::update(float dt) {
    if (!playing_) return;
    time_ += dt;
    if (time_ < 0) return;
    const int span = end_ - start_ + 1;
    const int step = static_cast<int>(time_ * fps_);
    const int round = step / span;
    if (repeat_ >= 0 && round >= std::max(1, repeat_)) {
        show(end_);
        playing_ = false;
        auto self = shared();
        fire(QKMOVIECLIP_COMPLETE, *this);
        return;
    }
    played_ = round;
    show(start_ + step % span);
}

void QKMovieClip::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKMovieClip&>(source);
    file_ = s.file_;
    setData(s.data_);
    fps_ = s.fps_;
}

// --- particle ----------------------------------------------------------------------------------------------

QKParticle::QKParticle() : config_(std::make_unique<engine::ParticleConfig>()) { setClassName("QKParticle"); }
QKParticle::~QKParticle() = default;

std::shared_ptr<QKParticle> QKParticle::create() { return std::make_shared<QKParticle>(); }

std::shared_ptr<QKParticle> QKParticle::create(std::string_view file) {
    auto p = create();
    if (!p->setParticle(file)) return nullptr;
    return p;
}

bool QKParticle::setParticle(std::string_view file) {
    auto system = engine::ParticleSystem::create(file);
    if (!system || system->config().picture.empty()) return false;
    file_ = std::string(file);
    *config_ = system->config();
    rebuild();
    return true;
}

void QKParticle::rebuild() {
    if (system_) removeRenderer(system_.get());
    system_ = std::make_shared<engine::ParticleSystem>(*config_);
    system_->setPosition(source_);
    addRenderer(system_, look::kBackZ);
    dirty_ = false;
    wasActive_ = system_->isActive();
    setUpdateEnabled(true);
}

void QKParticle::play() {
    if (dirty_ || !system_) rebuild();
    system_->resetSystem();
    wasActive_ = true;
    setUpdateEnabled(true);
}

void QKParticle::stop() {
    if (system_) system_->stopSystem();
}

bool QKParticle::isPlaying() const { return system_ && system_->isActive(); }
std::size_t QKParticle::particleCount() const { return system_ ? system_->particleCount() : 0; }

void QKParticle::update(float) {
    if (dirty_) rebuild();
    if (!system_) return;
    // The emitter has stopped (by itself or by stop) and its last particle is gone.
    if (wasActive_ && !system_->isActive() && system_->particleCount() == 0) {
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
void QKParticle::setTotalParticles(int count) { config_->maxParticles = std::max(0, count), dirty_ = true; }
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
    const auto& s = static_cast<const QKParticle&>(source);
    *config_ = *s.config_;
    file_ = s.file_, source_ = s.source_, mode_ = s.mode_;
    std::copy(std::begin(s.radius_), std::end(s.radius_), radius_);
    if (s.system_) rebuild();
}

// --- drawing node ------------------------------------------------------------------------------------------

QKDrawNode::QKDrawNode() {
    setClassName("QKDrawNode");
    setAnchorPoint({0, 0});
    node_ = engine::DrawNode::create();
    addRenderer(node_, look::kBackZ);
}

namespace {
engine::Color4F toF(Color4 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
}  // namespace

void QKDrawNode::drawPolygon(const std::vector<Vec2>& points) {
    if (points.size() < 3) return;
    node_->drawPolygon(points, toF(fill_), borderWidth_, toF(border_));
}
void QKDrawNode::drawDot(Vec2 center, float radius) { node_->drawDot(center, radius, toF(fill_)); }
void QKDrawNode::drawSegment(Vec2 from, Vec2 to, float radius) { node_->drawSegment(from, to, radius, toF(fill_)); }
void QKDrawNode::drawRect(Vec2 origin, Vec2 destination) { node_->drawSolidRect(origin, destination, toF(fill_)); }
void QKDrawNode::clear() { node_->clear(); }

}  // namespace nf
