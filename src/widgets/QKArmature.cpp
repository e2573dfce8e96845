/*
 * Shows an engine armature as a widget and passes playback calls on to it. Descriptions are loaded
 * through the resource helper into the running game's cache, and must be there before an armature
 * can be created by name. Both ways of giving the widget an armature end in attach, which swaps
 * the engine node and turns its callbacks into widget events. Until then the playback calls do
 * nothing and the getters return neutral values.
 */
#include "widgets/QKArmature.h"

#include "engine/EngineLog.h"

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

namespace {

/// Descriptions are built as JSON beside where the original names put them.
std::string_view builtName(std::string_view path) {
    // Each extension is tried once, in this order, so more than one can go: "a.json.xml" becomes
    // "a", while "a.xml.json" becomes "a.xml". A path that is nothing but an extension is kept
    // whole.
    for (std::string_view ext : {".xml", ".ExportJson", ".json"})
        if (path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext) path.remove_suffix(ext.size());
    return path;
}

}  // namespace

bool QKResourceHelper::addArmatureFromJsonFile(std::string_view path) {
    // The cache is asked for on each call and not kept, as it goes with the running game; without
    // one the load reports false.
    auto* cache = engine::ArmatureDataCache::current();
    return cache && cache->addArmatureFromFile(builtName(path));
}

std::vector<std::string> QKResourceHelper::getAnimationNames(std::string_view path) const {
    const auto* cache = engine::ArmatureDataCache::current();
    return cache ? cache->getAnimationNames(builtName(path)) : std::vector<std::string>{};
}

std::string QKArmature::getArmatureName(std::string_view path) {
    engine::engineLog(engine::EngineLogLevel::Info, "begin getArmatureName " + std::string(path));
    // The result is not checked: the search below works on whatever the cache holds, including
    // armatures from earlier loads.
    QKResourceHelper::instance().addArmatureFromJsonFile(path);
    // Without a dot rfind gives npos, the largest value, and min then keeps the whole path.
    // "effect/glow.json" is cut to "effect/glow" here and to "glow" on the next line.
    std::string_view base = path.substr(0, std::min(path.rfind('.'), path.size()));
    if (const auto slash = base.find_last_of("/\\"); slash != std::string_view::npos) base = base.substr(slash + 1);
    engine::engineLog(engine::EngineLogLevel::Info, "prefix " + std::string(base));
    auto* cache = engine::ArmatureDataCache::current();
    if (!cache) return {};
    // A name matches when it contains the bare name anywhere, so "big_glow" is taken for "glow" if
    // the cache lists it first.
    for (const auto& name : cache->names())
        if (name.find(base) != std::string::npos) return name;
    return {};
}

// --- armature ----------------------------------------------------------------------------------------------

QKArmature::QKArmature() { setClassName("QKArmature"); }
QKArmature::~QKArmature() = default;

std::shared_ptr<QKArmature> QKArmature::create() { return std::make_shared<QKArmature>(); }

std::shared_ptr<QKArmature> QKArmature::create(std::string_view name) {
    // Made before the widget, so an unknown name returns null with nothing to undo.
    auto armature = engine::Armature::create(name);
    if (!armature) return nullptr;
    auto widget = create();
    widget->name_ = std::string(name);
    widget->attach(std::move(armature));
    return widget;
}

bool QKArmature::setArmature(std::string_view name) {
    // The new armature must exist before the name or the current armature is touched; that is what
    // leaves the widget unchanged on failure.
    auto armature = engine::Armature::create(name);
    if (!armature) return false;
    name_ = std::string(name);
    attach(std::move(armature));
    return true;
}

void QKArmature::attach(std::shared_ptr<engine::Armature> armature) {
    // The frame rate set on the old armature carries over to the new one, so it is read before the
    // old one is released. Zero means there is nothing to carry, and the new armature keeps its
    // own rate.
    const float fps = armature_ ? armature_->getAnimationFps() : 0;
    if (armature_) removeRenderer(armature_.get());
    armature_ = std::move(armature);
    if (fps > 0) armature_->setAnimationFps(fps);
    armature_->setAnchorPoint(getAnchorPoint());
    // The widget takes on the armature's size, replacing any size set before.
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
        // Other movement events are dropped here, so handlers hear only of completed plays.
        if (e != engine::Armature::MovementEvent::Complete) return;
        auto self = shared();
        fire(QKARMATURE_COMPLETE, *this);
    });
    // The new node has not been given the widget's colour yet.
    onLookChanged();
}

void QKArmature::setAnimationFps(float fps) {
    if (armature_) armature_->setAnimationFps(fps);
}
float QKArmature::getAnimationFps() const { return armature_ ? armature_->getAnimationFps() : 0; }

// The two durations are accepted but ignored; only the index and the loop mode reach the engine.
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
    // The getter returns a reference, so the empty result needs an object that outlives the call.
    static const std::string none;
    return armature_ ? armature_->getCurrentMovementID() : none;
}
int QKArmature::getCurrentFrameIndex() const { return armature_ ? armature_->getCurrentFrameIndex() : 0; }

void QKArmature::onLookChanged() {
    if (!armature_) return;
    armature_->setColor(getColor());
}

// The source must be a QKArmature, as the cast is unchecked. The copy creates its own engine
// armature from the name, so the two play independently, and the movement being played is not
// carried over. The frame rate comes last because setArmature replaces the node it is set on.
void QKArmature::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKArmature&>(source);
    if (!s.name_.empty()) setArmature(s.name_);
    if (armature_ && s.armature_) armature_->setAnimationFps(s.armature_->getAnimationFps());
}

}  // namespace nf
