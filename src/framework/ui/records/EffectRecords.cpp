// Readers of the animated classes: the armature and the movie clip (their files were chosen when the widget was
// made; the reader chooses what plays), and the particle emitter, whose single values override its file's.
#include <span>

#include "framework/ui/LayoutValues.h"
#include "framework/ui/records/RecordSteps.h"
#include "widgets/QKArmature.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKParticle.h"

namespace nf::records {

namespace {

using enum LayoutVersion;

/// Plays the named movement when the play switch is set and a movement is named; numbers not given take the
/// version's defaults.
struct ArmaturePlay {
    const char *playing, *movement, *duration, *tween, *loop;
    double durationDefault, tweenDefault, loopDefault;
};

Step playArmature(std::string group, ArmaturePlay keys) {
    return with<QKArmature>([group, keys](RecordContext& c, QKArmature& a) {
        const auto movement = nonEmpty(group + keys.movement)(c);
        if (!isSet(c, group + keys.playing) || !movement) return;
        a.play(*movement, whole(*numOr(group + keys.duration, keys.durationDefault)(c)),
               whole(*numOr(group + keys.tween, keys.tweenDefault)(c)),
               whole(*numOr(group + keys.loop, keys.loopDefault)(c)));
    });
}

/// Plays the named movement, or the clip's first when the record names none; then the clip takes its frames' size.
Step playClip(std::string name, std::string repeat, std::string delay, std::string first, std::string last) {
    return with<QKMovieClip>([=](RecordContext& c, QKMovieClip& clip) {
        if (auto movement = nonEmpty(name)(c)) {
            clip.play(*movement, whole(*numOr(repeat, -1)(c)), static_cast<float>(*numOr(delay, 0)(c)),
                      first.empty() ? 0 : whole(*numOr(first, 0)(c)), last.empty() ? -1 : whole(*numOr(last, -1)(c)));
        } else {
            clip.play();
        }
        clip.setSize(clip.getMovieSize());
    });
}

// --- particles ---------------------------------------------------------------------------------------------------

using FloatSetter = void (QKParticle::*)(float);
struct FloatKey {
    const char* key;
    FloatSetter set;
};

constexpr FloatKey kGravityMode[] = {
    {"Speed", &QKParticle::setSpeed},
    {"SpeedVar", &QKParticle::setSpeedVar},
    {"TangentialAccel", &QKParticle::setTangentialAccel},
    {"TangentialAccelVar", &QKParticle::setTangentialAccelVar},
    {"RadialAccel", &QKParticle::setRadialAccel},
    {"RadialAccelVar", &QKParticle::setRadialAccelVar},
};
constexpr FloatKey kRadiusMode[] = {
    {"StartRadius", &QKParticle::setStartRadius},
    {"StartRadiusVar", &QKParticle::setStartRadiusVar},
    {"EndRadius", &QKParticle::setEndRadius},
    {"EndRadiusVar", &QKParticle::setEndRadiusVar},
    {"RotatePerSecond", &QKParticle::setRotatePerSecond},
    {"RotatePerSecondVar", &QKParticle::setRotatePerSecondVar},
};
constexpr FloatKey kShape[] = {
    {"Life", &QKParticle::setLife},           {"LifeVar", &QKParticle::setLifeVar},
    {"Angle", &QKParticle::setAngle},         {"AngleVar", &QKParticle::setAngleVar},
    {"StartSize", &QKParticle::setStartSize}, {"StartSizeVar", &QKParticle::setStartSizeVar},
    {"EndSize", &QKParticle::setEndSize},     {"EndSizeVar", &QKParticle::setEndSizeVar},
};
constexpr FloatKey kSpin[] = {
    {"StartSpin", &QKParticle::setStartSpin},       {"StartSpinVar", &QKParticle::setStartSpinVar},
    {"EndSpin", &QKParticle::setEndSpin},           {"EndSpinVar", &QKParticle::setEndSpinVar},
    {"EmissionRate", &QKParticle::setEmissionRate},
};
using ColourSetter = void (QKParticle::*)(QKParticle::ColorF);
constexpr std::pair<const char*, ColourSetter> kColours[] = {
    {"StartColor", &QKParticle::setStartColor},
    {"StartColorVar", &QKParticle::setStartColorVar},
    {"EndColor", &QKParticle::setEndColor},
    {"EndColorVar", &QKParticle::setEndColorVar},
};

void setFloats(RecordContext& c, QKParticle& p, const std::string& group, std::span<const FloatKey> keys) {
    for (const FloatKey& k : keys)
        if (const Value& v = at(c, group + k.key); isSet(v)) (p.*k.set)(static_cast<float>(layout::number(v)));
}

/// A colour record with components 0 to 255 as a colour of fractions.
QKParticle::ColorF fractions(const Value& v) {
    const auto part = [&](const char* key) {
        return isSet(v[key]) ? static_cast<float>(layout::number(v[key]) / 255) : 1.0f;
    };
    return {part("r"), part("g"), part("b"), part("a")};
}

/// The particle values of a sub-record (version 1) or group (version 2), in the order that lets each override
/// the file: the file, play or stop, the mode and its values, then the shared values, colours, spin and texture.
Step particleValues(std::string name) {
    return with<QKParticle>([name](RecordContext& c, QKParticle& p) {
        const Value& g = at(c, name);
        if (!g.isObject() || g.size() == 0) return;
        const std::string group = name + ".";
        if (auto file = nonEmpty(group + "szParticlePath")(c)) p.setParticle(*file);
        isSet(g["bIsPlaying"]) ? p.play() : p.stop();
        if (isSet(g["EmitterMode"])) p.setEmitterMode(whole(layout::number(g["EmitterMode"])));
        if (p.getEmitterMode() == 0) {
            if (g["Gravity"].isObject()) p.setGravity(layout::point(g["Gravity"]));
            setFloats(c, p, group, kGravityMode);
        } else {
            setFloats(c, p, group, kRadiusMode);
        }
        if (isSet(g["Duration"])) p.setDuration(static_cast<float>(layout::number(g["Duration"])));
        if (g["SourcePosition"].isObject()) p.setSourcePosition(layout::point(g["SourcePosition"]));
        if (g["PosVar"].isObject()) p.setPosVar(layout::point(g["PosVar"]));
        setFloats(c, p, group, kShape);
        for (const auto& [key, set] : kColours)
            if (g[key].isObject()) (p.*set)(fractions(g[key]));
        setFloats(c, p, group, kSpin);
        if (isSet(g["TotalParticles"])) p.setTotalParticles(whole(layout::number(g["TotalParticles"])));
        if (auto texture = nonEmpty(group + "texturePath")(c)) p.setTexture(*texture);
    });
}

}  // namespace

void registerEffectRecords(RecordReaders& readers) {
    // Version 1 names the armature ArmaruteName and the movement animationName; version 2 names the armature
    // animationName and the movement actionName. Without its sub-record a version-1 armature stops after the
    // widget record. The exported and alpha forms have no armature reader.
    add(readers, "Armature", {ZQEditor},
        {widget(), onlyWith("armatureModel",
                            {call(&QKArmature::setArmature, textOf("armatureModel.ArmaruteName")),
                             playArmature("armatureModel.",
                                          {"IsPlaying", "animationName", "duration", "tween", "loopTimes", -1, -1, -1}),
                             call(&QKArmature::setAnimationScale, num("armatureModel.rate")), colour(), children()})});
    add(readers, "Armature", {NewZQEditor},
        {widget(), call(&QKArmature::setArmature, textOf("tArmatureProperty.szArmatureName")),
         playArmature("tArmatureProperty.",
                      {"bIsPlay", "szAnimationName", "nDuration", "nTween", "nLoopType", 0, 0, -1}),
         call(&QKArmature::setAnimationScale, num("tArmatureProperty.nRate")), colour(), children()});

    // Without its sub-record (or group) a movie clip stops after the widget record; otherwise it always plays.
    add(readers, "MovieClip", {ZQEditor},
        {widget(),
         onlyWith("movieClipModel", {playClip("movieClipModel.animationName", "movieClipModel.loopTimes",
                                              "movieClipModel.fDelay", "movieClipModel.nStart", "movieClipModel.nEnd"),
                                     colour(), children()})});
    add(readers, "MovieClip", {NewZQEditor},
        {widget(),
         onlyWith("tMovieClipProperty", {playClip("tMovieClipProperty.szAnimationName", "tMovieClipProperty.nLoop",
                                                  "tMovieClipProperty.nDelay", "", ""),
                                         colour(), children()})});
    add(readers, "MovieClip", {Export, Alpha},
        {widget(), colour(),
         apply<QKMovieClip>(textOf("play"), [](QKMovieClip& clip, std::string movement) { clip.play(movement); }),
         children()});

    // The exported and alpha forms have no particle reader: such a particle is made and attached, nothing else.
    add(readers, "Particle", {ZQEditor}, {widget(), particleValues("particleViewModel"), colour(), children()});
    add(readers, "Particle", {NewZQEditor}, {widget(), particleValues("tZQParticleProperty"), colour(), children()});
}

}  // namespace nf::records
