/*
 * Plays keyframed animations on the node tree under a root widget and lets an editor change them
 * in place. initAction turns a description into named animations, each with one track per node,
 * and attaches the player to the root as a hook. runAnimation selects an animation by name and
 * asks the root for frames; animationUpdate then advances the shared clock, poses the tracks
 * through updateTrack and handles rounds and callbacks. Nodes are held weakly, so a track whose
 * node has died is skipped. Keyframes must stand in rising time order, since nothing here sorts
 * them.
 */
#include "framework/ui/LayoutAnimation.h"

#include <cmath>

#include "framework/core/Director.h"
#include "framework/core/Log.h"
#include "framework/ui/LayoutValues.h"
#include "widgets/QKImage.h"
#include "widgets/QKParticle.h"

namespace nf {

namespace {

constexpr double kSnap = 0.001;  // within this of a keyframe the time snaps onto it

// Reads an on/off setting that may be a boolean, a number or text. Of strings only "True" and
// "true" count as on, so "1" and "TRUE" are off while the number 1 is on.
bool switchOn(const Value& v) {
    if (v.isBool()) return v.asBool();
    if (v.isNumber()) return v.asNumber() != 0;
    if (v.isString()) return v.asString() == "True" || v.asString() == "true";
    return false;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

double num(const Value& v, std::string_view key) { return v[key].asNumber(); }

Vec2 lerpPoint(const Value& e, const Value& k, double t) {
    return {static_cast<float>(lerp(num(e, "x"), num(k, "x"), t)),
            static_cast<float>(lerp(num(e, "y"), num(k, "y"), t))};
}

// Clamping comes before the cast because a double outside the range of the integer type has no
// defined conversion. Fractions are cut, not rounded: 254.9 gives 254 and 300 gives 255.
std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); }

/// Writes the first of two names under the second, so that the rest of the player reads one name.
void rename(Value& frame, std::string_view first, std::string_view second) {
    // The first name stays in the frame as well. When a frame carries both names, the first one's
    // value replaces the second's.
    if (frame.has(first)) frame.set(second, frame[first]);
}

// --- particles -------------------------------------------------------------------------------------------

using Getter = float (QKParticle::*)() const;
using Setter = void (QKParticle::*)(float);
// Ties a key in the frame data to the emitter's getter and setter, so that one loop can serve many
// float properties.
struct NumberKey {
    const char* key;
    Getter get;
    Setter set;
};
// The key string and both accessor names come from the same token, so a key's spelling must match
// the QKParticle accessors exactly.
#define NF_KEY(Name) \
    NumberKey { #Name, &QKParticle::get##Name, &QKParticle::set##Name }
const NumberKey kGravityKeys[] = {NF_KEY(Speed),           NF_KEY(SpeedVar),
                                  NF_KEY(TangentialAccel), NF_KEY(TangentialAccelVar),
                                  NF_KEY(RadialAccel),     NF_KEY(RadialAccelVar)};
const NumberKey kRadiusKeys[] = {NF_KEY(StartRadius),  NF_KEY(StartRadiusVar),  NF_KEY(EndRadius),
                                 NF_KEY(EndRadiusVar), NF_KEY(RotatePerSecond), NF_KEY(RotatePerSecondVar)};
#undef NF_KEY

// Frame data holds channels from 0 to 255, while the emitter's colour takes fractions: halfway
// from 0 to 255 gives 127.5, stored as 0.5.
QKParticle::ColorF lerpColour(const Value& e, const Value& k, double t) {
    auto part = [&](const char* c) { return static_cast<float>(lerp(num(e, c), num(k, c), t) / 255.0); };
    return {part("r"), part("g"), part("b"), part("a")};
}

// Sets an emitter between two keyframes. Numbers, points and colours are blended from earlier to
// later at t, whereas play state and emitter mode can't be blended and come whole from holding.
void applyParticle(QKParticle& p, const Value& earlier, const Value& later, const Value& holding, double t) {
    rename(const_cast<Value&>(holding), "bIsPlaying", "isPlay");
    if (switchOn(holding["isPlay"])) {
        // An emitter already marked as playing is not started again, as this runs on each tweened
        // frame.
        if (!p.getAnimationPlay()) p.play();
        p.setAnimationPlay(true);
    } else {
        p.stop();
        p.setAnimationPlay(false);
    }
    // The mode has to be settled before the numbers, because the branch below reads it back from
    // the emitter to choose which group of keys applies.
    if (holding.has("EmitterMode")) {
        const int mode = layout::clampedInt(holding["EmitterMode"].asNumber());
        if (mode != p.getEmitterMode()) p.setEmitterMode(mode);
    }
    auto number = [&](const NumberKey& key) {
        // A value is blended only when both keyframes name it; with one end missing the emitter
        // keeps what it has.
        if (!later.has(key.key) || !earlier.has(key.key)) return;
        const auto value = static_cast<float>(lerp(num(earlier, key.key), num(later, key.key), t));
        if ((p.*key.get)() != static_cast<float>(num(later, key.key))) (p.*key.set)(value);
    };
    auto point = [&](const char* key, void (QKParticle::*set)(Vec2)) {
        if (later.has(key) && earlier.has(key)) (p.*set)(lerpPoint(earlier[key], later[key], t));
    };
    auto colour = [&](const char* key, void (QKParticle::*set)(QKParticle::ColorF)) {
        if (later.has(key) && earlier.has(key)) (p.*set)(lerpColour(earlier[key], later[key], t));
    };
    // Mode 0 takes the gravity keys and any other mode the radius keys. Keys of the other group
    // are ignored even if the frame holds them.
    if (p.getEmitterMode() == 0) {
        point("Gravity", &QKParticle::setGravity);
        for (const auto& key : kGravityKeys) number(key);
    } else {
        for (const auto& key : kRadiusKeys) number(key);
    }
    number({"Duration", &QKParticle::getDuration, &QKParticle::setDuration});
    point("SourcePosition", &QKParticle::setSourcePosition);
    point("PosVar", &QKParticle::setPosVar);
    for (const NumberKey& key : {NumberKey{"Life", &QKParticle::getLife, &QKParticle::setLife},
                                 NumberKey{"LifeVar", &QKParticle::getLifeVar, &QKParticle::setLifeVar},
                                 NumberKey{"Angle", &QKParticle::getAngle, &QKParticle::setAngle},
                                 NumberKey{"AngleVar", &QKParticle::getAngleVar, &QKParticle::setAngleVar},
                                 NumberKey{"StartSize", &QKParticle::getStartSize, &QKParticle::setStartSize},
                                 NumberKey{"StartSizeVar", &QKParticle::getStartSizeVar, &QKParticle::setStartSizeVar},
                                 NumberKey{"EndSize", &QKParticle::getEndSize, &QKParticle::setEndSize},
                                 NumberKey{"EndSizeVar", &QKParticle::getEndSizeVar, &QKParticle::setEndSizeVar}})
        number(key);
    colour("StartColor", &QKParticle::setStartColor);
    colour("StartColorVar", &QKParticle::setStartColorVar);
    colour("EndColor", &QKParticle::setEndColor);
    colour("EndColorVar", &QKParticle::setEndColorVar);
    for (const NumberKey& key : {NumberKey{"StartSpin", &QKParticle::getStartSpin, &QKParticle::setStartSpin},
                                 NumberKey{"StartSpinVar", &QKParticle::getStartSpinVar, &QKParticle::setStartSpinVar},
                                 NumberKey{"EndSpin", &QKParticle::getEndSpin, &QKParticle::setEndSpin},
                                 NumberKey{"EndSpinVar", &QKParticle::getEndSpinVar, &QKParticle::setEndSpinVar},
                                 NumberKey{"EmissionRate", &QKParticle::getEmissionRate, &QKParticle::setEmissionRate}})
        number(key);
    // The particle count is a whole number, so it is blended as a double and converted afterwards
    // instead of going through the float helper.
    if (later.has("TotalParticles") && earlier.has("TotalParticles")) {
        const int total = layout::clampedInt(lerp(num(earlier, "TotalParticles"), num(later, "TotalParticles"), t));
        if (p.getTotalParticles() != layout::clampedInt(num(later, "TotalParticles"))) p.setTotalParticles(total);
    }
}

/// The common keys from E to K at t; `holding` gives the stepped keys.
void applyCommon(engine::Node& node, Vec2 baseScale, const Value& e, const Value& k, const Value& holding, double t) {
    auto* widget = dynamic_cast<QKWidget*>(&node);
    auto both = [&](std::string_view key) { return k.has(key) && e.has(key); };
    if (both("position")) node.setPosition(lerpPoint(e["position"], k["position"], t));
    // percentenable counts by its presence in the later keyframe, not by its value. This follows
    // the plain position, so a frame with both ends up in percent mode. Frame data counts in
    // hundredths: a perposition of 50 is passed on as 0.5.
    if (widget && k.has("percentenable") && k.has("perposition") && e.has("perposition")) {
        widget->setPositionType(PositionType::Percent);
        const Vec2 p = lerpPoint(e["perposition"], k["perposition"], t);
        widget->setPositionPercent({p.x / 100, p.y / 100});
    }
    // Keyframe scales are factors on the track's base scale, not absolute values: a base of 2 with
    // a blended key of 0.5 gives 1.
    if (both("scale")) {
        const Vec2 s = lerpPoint(e["scale"], k["scale"], t);
        node.setScaleX(baseScale.x * s.x);
        node.setScaleY(baseScale.y * s.y);
    }
    if (both("color")) {
        const Value &a = e["color"], &b = k["color"];
        node.setColor({byte(lerp(num(a, "r"), num(b, "r"), t)), byte(lerp(num(a, "g"), num(b, "g"), t)),
                       byte(lerp(num(a, "b"), num(b, "b"), t))});
    }
    if (both("alpha")) node.setOpacity(byte(lerp(e["alpha"].asNumber(), k["alpha"].asNumber(), t)));
    if (both("rotate")) node.setRotation(static_cast<float>(lerp(e["rotate"].asNumber(), k["rotate"].asNumber(), t)));
    if (both("MixColor"))
        if (auto* image = dynamic_cast<QKImage*>(&node)) {
            const Value &a = e["MixColor"], &b = k["MixColor"];
            auto c = [&](const char* key) { return byte(lerp(num(a, key), num(b, key), t)); };
            image->setMixColor({c("r"), c("g"), c("b"), c("a")});
        }
    // A blend function is a pair of enumerated values that has no halfway point, so it is stepped,
    // and set only when the holding keyframe has both halves.
    if (widget && holding.has("srcBlendFunc") && holding.has("dstBlendFunc"))
        widget->setBlendFunc({layout::clampedInt(holding["srcBlendFunc"].asNumber()),
                              layout::clampedInt(holding["dstBlendFunc"].asNumber())});
    // Visibility changes only on a real boolean; a frame without one leaves the node as it is.
    if (holding["visible"].isBool()) node.setVisible(holding["visible"].asBool());
}

}  // namespace

// Builds a player and makes it the root's hook. A null result means the description was not an
// object, or was empty outside editor mode; these checks come before the old player is removed, so
// a refused call leaves that one in place. The returned pointer doesn't own the player, so it must
// not be kept beyond the hook's removal.
LayoutAnimation* LayoutAnimation::initAction(QKWidget& root, const Value& actions, bool editorMode) {
    if (!actions.isObject()) return nullptr;
    if (actions.size() == 0 && !editorMode) return nullptr;
    if (auto* old = of(root)) root.removeHook(old);
    auto player = std::shared_ptr<LayoutAnimation>(new LayoutAnimation(root));
    std::string autoplay;
    int looptimes = 1;
    for (const auto& [name, description] : actions.asObject()) {
        if (!description.isObject()) continue;
        Animation& animation = player->actions_[name];
        animation.duration = description["duration"].asNumber();
        animation.fps = description["FPS"].asNumber();
        // The first animation marked autoplay, in the object's iteration order, wins, and later
        // marks are ignored. Without looptimes it plays one round.
        if (layout::isSet(description["autoplay"]) && autoplay.empty()) {
            autoplay = name;
            looptimes = description.has("looptimes") ? layout::clampedInt(description["looptimes"].asNumber()) : 1;
        }
        for (const auto& [key, entry] : description.asObject()) {
            // Tracks sit beside settings such as duration and FPS in the same object, so an entry
            // is recognised by its shape: an object with a text name and an array of frames.
            if (!entry.isObject() || !entry["name"].isString() || !entry["frames"].isArray()) continue;
            engine::Node* node = Director::getChildByPath(&root, entry["name"].asString());
            // Paths are resolved once, here. A node added to the tree later gets no track from
            // this description.
            if (!node) continue;
            Track track;
            track.node = node->shared();
            for (const Value& frame : entry["frames"].asArray()) {
                if (!frame.isObject()) continue;
                Keyframe keyframe = filed(frame, animation.fps);
                track.frames.push_back(std::move(keyframe));
            }
            animation.tracks.push_back(std::move(track));
        }
    }
    root.addHook(player);
    // Autoplay waits until the player is hooked, because starting it asks the root for frames on
    // behalf of that hook.
    if (!autoplay.empty()) player->runAnimation(autoplay, looptimes);
    return player.get();
}

LayoutAnimation* LayoutAnimation::of(const QKWidget& root) { return root.findHook<LayoutAnimation>(); }

// Prepares a raw frame for playback by working out its time and unifying its key names. Frame 12
// at 24 fps enters at 0.5 seconds; with an fps of zero or less every frame enters at 0.
LayoutAnimation::Keyframe LayoutAnimation::filed(Value frame, double fps) {
    // Braced initialisers run from left to right, so the frame number is read before the frame is
    // moved away.
    Keyframe keyframe{fps > 0 ? frame["frame"].asNumber() / fps : 0, std::move(frame)};
    Value& data = keyframe.data;
    data.set("enterTime", keyframe.enterTime);
    for (auto [first, second] :
         {std::pair{"mixedColor", "color"}, std::pair{"opacity", "alpha"}, std::pair{"rotation", "rotate"},
          std::pair{"originMixed", "srcBlendFunc"}, std::pair{"targetMixed", "dstBlendFunc"}})
        rename(data, first, second);
    return keyframe;
}

// --- editing ---------------------------------------------------------------------------------------------

LayoutAnimation& LayoutAnimation::ensure(QKWidget& root) {
    if (auto* player = of(root)) return *player;
    // The dereference holds because an empty object in editor mode passes both of initAction's
    // null checks.
    return *initAction(root, Value(Value::Object{}), true);
}

void LayoutAnimation::remove(QKWidget& root) {
    if (auto* player = of(root)) {
        // Stopping comes first, while the player is still attached; dropping the hook may destroy
        // it, so it isn't touched afterwards.
        player->stopAnimation();
        root.removeHook(player);
    }
}

// Defines an animation afresh: an existing one of that name loses its tracks and callbacks, and is
// stopped first if it is the current one.
void LayoutAnimation::setAction(std::string_view name, double fps, double duration) {
    if (name == curAction_) stopAnimation();
    Animation& animation = actions_[std::string(name)];
    animation = Animation{};
    animation.fps = fps;
    animation.duration = duration;
}

bool LayoutAnimation::removeAction(std::string_view name) {
    const auto it = actions_.find(name);
    if (it == actions_.end()) return false;
    if (name == curAction_) stopAnimation();
    actions_.erase(it);
    return true;
}

// Finds the track by node identity. The pointer leads into the animation's vector, so adding or
// erasing tracks there makes it invalid.
LayoutAnimation::Track* LayoutAnimation::track(std::string_view name, const QKWidget& control) {
    const auto it = actions_.find(name);
    if (it == actions_.end()) return nullptr;
    for (Track& t : it->second.tracks)
        if (t.node.lock().get() == &control) return &t;
    return nullptr;
}

const LayoutAnimation::Track* LayoutAnimation::track(std::string_view name, const QKWidget& control) const {
    return const_cast<LayoutAnimation*>(this)->track(name, control);
}

bool LayoutAnimation::addControl(std::string_view name, QKWidget& control) {
    const auto it = actions_.find(name);
    if (it == actions_.end()) return false;
    if (Track* known = track(name, control)) {
        // Adding a control that already has a track raises its count instead of making a second
        // track, and lets it take keyframes again.
        ++known->listed;
        known->hasFrames = true;
        return true;
    }
    Track added;
    added.node = control.shared();
    it->second.tracks.push_back(std::move(added));
    return true;
}

bool LayoutAnimation::removeControl(std::string_view name, const QKWidget& control) {
    Track* known = track(name, control);
    if (!known) return false;
    // Keyframes go at each removal, even while the control is still listed. Until addControl turns
    // hasFrames back on, addKeyframe and updateKeyframes refuse the track.
    known->frames.clear();
    known->hasFrames = false;
    if (--known->listed > 0) return true;
    auto& tracks = actions_.find(name)->second.tracks;
    tracks.erase(tracks.begin() + (known - tracks.data()));
    return true;
}

std::optional<LayoutAnimation::ControlState> LayoutAnimation::controlState(std::string_view name,
                                                                           const QKWidget& control) const {
    const Track* known = track(name, control);
    if (!known) return std::nullopt;
    ControlState state;
    state.tweened = known->tweened;
    state.hasFrames = known->hasFrames;
    return state;
}

// Fixes the scale that keyframe factors multiply. It lasts until runAnimation, which overwrites it
// with the node's scale at that moment.
bool LayoutAnimation::setBaseScale(std::string_view name, const QKWidget& control, Vec2 scale) {
    Track* known = track(name, control);
    if (!known) return false;
    known->baseScale = scale;
    return true;
}

const Value* LayoutAnimation::addKeyframe(std::string_view name, const QKWidget& control, Value frame) {
    Track* known = track(name, control);
    if (!known || !known->hasFrames) return nullptr;
    // The frame goes at the end whatever its number, so callers must add frames in rising order.
    // The returned pointer holds only until the track's frame list next changes.
    known->frames.push_back(filed(std::move(frame), actions_.find(name)->second.fps));
    return &known->frames.back().data;
}

int LayoutAnimation::updateKeyframes(std::string_view name, const QKWidget& control, double frame,
                                     const Value& changes) {
    Track* known = track(name, control);
    if (!known || !known->hasFrames || !changes.isObject()) return 0;
    const double fps = actions_.find(name)->second.fps;
    int changed = 0;
    for (Keyframe& keyframe : known->frames) {
        // Frame numbers are compared exactly, and each keyframe with that number is changed,
        // duplicates included.
        if (keyframe.data["frame"].asNumber() != frame) continue;
        Value merged = keyframe.data;
        for (const auto& [key, value] : changes.asObject()) merged.set(key, value);
        // Filing again recomputes the enter time: at 24 fps, changing frame 12 to 24 moves it from
        // 0.5 to 1 second. Its place in the list stays the same.
        keyframe = filed(std::move(merged), fps);
        ++changed;
    }
    return changed;
}

std::vector<QKWidget*> LayoutAnimation::controls(std::string_view name) const {
    std::vector<QKWidget*> out;
    if (const auto it = actions_.find(name); it != actions_.end())
        for (const Track& t : it->second.tracks)
            if (auto* widget = dynamic_cast<QKWidget*>(t.node.lock().get())) out.push_back(widget);
    return out;
}

std::vector<Value> LayoutAnimation::keyframes(std::string_view name, const QKWidget& control) const {
    std::vector<Value> out;
    if (const Track* known = track(name, control))
        for (const Keyframe& keyframe : known->frames) out.push_back(keyframe.data);
    return out;
}

// Looks the name up afresh each time, so a removed animation gives null instead of a stale
// pointer.
LayoutAnimation::Animation* LayoutAnimation::current() {
    const auto it = actions_.find(curAction_);
    return it == actions_.end() ? nullptr : &it->second;
}

void LayoutAnimation::call(int kind) {
    Animation* animation = current();
    if (!animation) return;
    const auto it = animation->callbacks.find(kind);
    if (it == animation->callbacks.end() || !it->second) return;
    const auto callback = it->second;  // it may replace itself
    callback();
}

void LayoutAnimation::listen(bool on) {
    if (auto root = root_.lock<QKWidget>()) root->setHookFrames(*this, on);
}

// Starts an animation from time zero; an unknown name changes nothing. A rounds value of -1
// repeats until stopped, while 0 still plays one round, since rounds are counted only at the end
// of each.
void LayoutAnimation::runAnimation(std::string_view name, int rounds) {
    const auto it = actions_.find(name);
    if (it == actions_.end()) return;
    curAction_ = it->first;
    curTime_ = 0;
    totalRounds_ = rounds;
    curRound_ = 1;
    listen(true);
    for (Track& track : it->second.tracks) {
        track.stepped = -1;
        if (auto node = track.node.lock()) track.baseScale = {node->getScaleX(), node->getScaleY()};
    }
    call(QKANIMATION_BEGIN);
    running_ = true;
}

// Poses the nodes at one frame without asking for further frames. It goes through animationUpdate,
// so the frame callback fires, and the end callback too if the time lies past the duration. Base
// scales are used as they stand, not read from the nodes.
void LayoutAnimation::updateToFrame(std::string_view name, double frame) {
    const auto it = actions_.find(name);
    if (it == actions_.end()) return;
    curAction_ = it->first;
    curTime_ = 0;
    totalRounds_ = 1;
    curRound_ = 1;
    for (Track& track : it->second.tracks) track.stepped = -1;
    animationUpdate(it->second.fps > 0 ? frame / it->second.fps : 0);
}

void LayoutAnimation::setAnimationCallBack(std::string_view name, int kind, std::function<void()> callback) {
    const auto it = actions_.find(name);
    if (it == actions_.end()) return;
    it->second.callbacks[kind] = std::move(callback);
}

// Ends playback without the end callback and without resetting the pose. As running_ is cleared,
// resume does nothing afterwards; pause keeps it set for that reason.
void LayoutAnimation::stopAnimation() {
    listen(false);
    running_ = false;
}

void LayoutAnimation::pause() {
    if (running_) listen(false);
}

void LayoutAnimation::resume() {
    if (running_) listen(true);
}

void LayoutAnimation::animationUpdate(double dt) {
    Animation* animation = current();
    if (!animation) return;
    curTime_ += dt;
    for (Track& track : animation->tracks) updateTrack(track, curTime_);
    call(QKANIMATION_FRAME);
    animation = current();  // a callback may have started another animation
    // The clock is read again after the callback: if that started another animation, the time is
    // back at 0 and the new one is not taken for finished.
    if (!animation || curTime_ <= animation->duration) return;
    if (curRound_ < totalRounds_ || totalRounds_ == -1) {
        ++curRound_;
        // The overshoot is dropped: with a duration of 1, reaching 1.03 restarts at 0, not 0.03.
        // Tracks were posed before this, so the end of the round is still shown.
        curTime_ = 0;
        for (Track& track : animation->tracks) track.stepped = -1;
        call(QKANIMATION_BEGIN);
    } else {
        listen(false);
        // The state is cleared before the end callback, so a callback that starts a new run isn't
        // undone here.
        running_ = false;
        call(QKANIMATION_END);
    }
}

void LayoutAnimation::updateTrack(Track& track, double time) {
    auto node = track.node.lock();
    if (!node || track.frames.empty()) return;
    const auto& frames = track.frames;
    // The search stops at the first keyframe at or after the time, or at the last one when the
    // time is past them all.
    std::size_t i = 0;
    while (i + 1 < frames.size() && frames[i].enterTime < time) ++i;
    const Keyframe& k = frames[i];
    // For a time past the last keyframe the difference is negative, so this also clamps to that
    // keyframe and its pose is kept.
    if (k.enterTime - time < kSnap) time = k.enterTime;
    const bool atKey = time == k.enterTime;
    if (i == 0 && !atKey) return;  // before the first keyframe
    if (i > 0 && !switchOn(frames[i - 1].data["tweenToNext"]) && !atKey) {
        // A key that steps holds until the next one: it is applied once, when the time has passed it, however far
        // the frame jumped beyond it.
        track.tweened = false;
        const auto held = static_cast<int>(i - 1);
        if (track.stepped != held) {
            track.stepped = held;
            const Value& e = frames[i - 1].data;
            applyCommon(*node, track.baseScale, e, e, e, 0);
            if (auto* particle = dynamic_cast<QKParticle*>(node.get()))
                applyParticle(*particle, e.has("particleData") ? e["particleData"] : e,
                              e.has("particleData") ? e["particleData"] : e,
                              e.has("particleData") ? e["particleData"] : e, 0);
        }
        return;
    }
    track.tweened = true;
    const Keyframe& e = i == 0 ? k : frames[i - 1];
    // Exactly on a later keyframe t is 1, which gives that keyframe's own values even when the one
    // before it steps. With keys at 1 and 3 seconds, time 1.5 gives 0.25.
    const double t = i == 0 ? 0 : (time - e.enterTime) / (k.enterTime - e.enterTime);
    // Happens when the last two keyframes share one enter time, which makes the division 0/0.
    // Leaving here keeps NaN out of positions and byte conversions.
    if (std::isnan(t)) {
        logInfo("------------------------------------isNaN-----------------------------------------");
        logInfo(std::to_string(i + 1) + " " + std::to_string(frames.size()) + " " + std::to_string(t));
        return;
    }
    // A stepping keyframe hit exactly is applied below, so it is marked as done and the hold
    // branch won't apply it again on the next frame.
    if (atKey && !switchOn(k.data["tweenToNext"])) track.stepped = static_cast<int>(i);
    // Stepped settings come from the last keyframe reached: between keys at 0 and 1 second, time
    // 0.5 still uses those of key 0, and key 1 takes over on arrival.
    const Value& holding = atKey ? k.data : e.data;
    applyCommon(*node, track.baseScale, e.data, k.data, holding, t);
    if (auto* particle = dynamic_cast<QKParticle*>(node.get())) {
        const Value& later = k.data.has("particleData") ? k.data["particleData"] : k.data;
        const Value& earlier = e.data.has("particleData") ? e.data["particleData"] : e.data;
        applyParticle(*particle, earlier, later, atKey ? later : earlier, t);
    }
}

}  // namespace nf
