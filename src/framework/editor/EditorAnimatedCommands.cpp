// The editing mode's movie clips, particle systems and NPC images: their create commands, the commands of their
// kinds, the clip-file command that any widget answers, the particle attribute report the shell reads every setting
// from, and the clone command (a cloned clip plays on from the same movement).
#include <string>

#include "engine/FileUtils.h"
#include "framework/core/Log.h"
#include "framework/core/StringUtils.h"
#include "framework/editor/EditorKinds.h"
#include "widgets/QKImage.h"
#include "widgets/QKMovieClip.h"
#include "widgets/QKParticle.h"
#include "widgets/ZQEvent.h"

namespace nf::editor {
namespace {

// Registers the commands for movie clips, particle systems, NPC images and cloning in the
// session's tables. Creation is in two steps: one callback makes the widget, and for clips and
// particles a second one finds it by id, starts or configures it and sends the reply. Later
// commands find the Entry again and check the widget's class before acting. The entry's _szMCPath
// ties the clip commands together: creating and loading write it, a repeated load is recognised by
// it, and cloning reloads from it. The particle report is built in one place, for use after
// creation, after a file change and in the layout animation's frame reply.
constexpr const char* kDefaultClip = "test/movieclip/1_0.mp";
constexpr const char* kDefaultParticle = "test/particle/Flower.plist";
constexpr const char* kDefaultNpc = "test/node.png";

/// "movieNames = ...,nX = x,nY = y": what the shell reads after a clip changes its file.
std::string movieNames(const QKMovieClip& clip) {
    return "movieNames = " + clip.getMovementNameStrings() + ",nX = " + text::numberText(clip.getPositionX()) +
           ",nY = " + text::numberText(clip.getPositionY());
}

/// A colour as one 32-bit number: alpha in the top byte, then red, green and blue, each fraction times 255.
std::uint32_t packed(QKParticle::ColorF c) {
    // Clamping comes before the conversion, so a fraction above 1 cannot spill into the
    // neighbouring byte and a negative one cannot wrap. The fraction is cut, not rounded: 0.5
    // gives 127.
    const auto byte = [](float f) { return static_cast<std::uint32_t>(std::clamp(f, 0.f, 1.f) * 255); };
    // Opaque red, with a and r at 1 and the rest at 0, gives 0xFF000000 | 0x00FF0000, which is
    // 4294901760.
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The shell sends parts from 0 to 255 and the particle wants fractions, so 51 becomes 0.2. Nothing
// is clamped here; packed does that when the colour is reported.
QKParticle::ColorF colourFraction(const Value& args) {
    const auto part = [&](const char* k) { return numberOf(args, k) / 255.f; };
    return {part("r"), part("g"), part("b"), part("a")};
}

/// Loads a clip file into the widget under id; the same file again changes nothing.
void setMovieClipPath(EditorSession& session, const std::string& id, const std::string& path) {
    Entry* e = session.find(id);
    if (!e) {
        logInfo("setMovieClipPath: no widget " + id);
        return;
    }
    auto* clip = dynamic_cast<QKMovieClip*>(e->widget.get());
    // A widget of another class is left alone without a message, which matters because the command
    // using this is not bound to the clip kind.
    if (!clip) return;
    // Compared with the path of the last recorded load. A repeat returns early, so it sends no
    // reply and leaves the playback as it is.
    if (path == e->_szMCPath) {
        logInfo(path + " is same movie");
        return;
    }
    // On failure neither the recorded path nor the reply changes, so the same path can be tried
    // again later.
    if (!clip->setMovieClipFile(path)) {
        logError("movie clip " + path + " cannot be read");
        return;
    }
    // Written after the load has succeeded, because the comparison above would otherwise turn away
    // a retry.
    e->_szMCPath = path;
    session.setGlobleString(movieNames(*clip));
}

void registerMovieClip(EditorSession& s) {
    creator(
        s, "createMovieClip",
        [](EditorSession&, const std::string&, const Value& args) {
            auto clip = QKMovieClip::create();
            const std::string file = pictureOr(args, "szFileName", kDefaultClip);
            // An unreadable file is logged and the clip is still returned, so the create command
            // yields a widget that can be given another file later.
            if (!clip->setMovieClipFile(file)) logError("movie clip " + file + " cannot be read");
            return std::static_pointer_cast<QKWidget>(clip);
        },
        [](EditorSession& session, const std::string& id, const Value& args) {
            // The entry is used without a null check, so this callback relies on the widget being
            // registered under id by the time it runs.
            Entry* e = session.find(id);
            auto& clip = dynamic_cast<QKMovieClip&>(*e->widget);
            // Takes the same key and default as the callback above, so the recorded path is the
            // one that was asked for there.
            e->_szMCPath = pictureOr(args, "szFileName", kDefaultClip);
            // The arguments are movement, repeat count, delay, start frame and end frame, in the
            // order the clone code reads them back. Play comes before the reply, which reads the
            // size afterwards.
            clip.play("default", 0, 0, 0, 1);
            session.setGlobleString(movieNames(clip) + ",nWidth = " + text::numberText(clip.getSize().width) +
                                    ",nHeight = " + text::numberText(clip.getSize().height));
        });
    // Stands in editCommand and not under the clip kind, so the class check is left to the helper.
    // Without szPath nothing happens.
    s.editCommand["setMovieClipPath"] = [](EditorSession& session, const std::string& id, Value& args) {
        if (args.has("szPath")) setMovieClipPath(session, id, pictureOr(args, "szPath", kDefaultClip));
        return false;
    };
    auto& kind = s.kinds["MovieClip"];
    kindCommand<QKMovieClip>(kind, "stop", {}, [](Entry&, QKMovieClip& clip, const Value&) { clip.stop(); });
    // A missing name plays "default"; the count and end frame fall back to -1, which is handed to
    // play as it is.
    kindCommand<QKMovieClip>(kind, "playMovieClipByName", {}, [](Entry&, QKMovieClip& clip, const Value& a) {
        clip.play(a.has("szName") ? a["szName"].asString() : std::string("default"),
                  static_cast<int>(a["nCount"].asNumber(-1)), numberOf(a, "fDelay"),
                  static_cast<int>(a["nStart"].asNumber()), static_cast<int>(a["nEnd"].asNumber(-1)));
    });
    setterCommand<QKMovieClip, float>(kind, "setFrameFps", "nFPS", &QKMovieClip::setFrameFps);
}

void registerParticle(EditorSession& s) {
    creator(
        s, "createParticle",
        [](EditorSession&, const std::string&, const Value&) {
            auto particle = QKParticle::create(kDefaultParticle);
            // If the default file cannot be read, an empty system takes its place, so the
            // callbacks that follow still have a particle to work on.
            if (!particle) {
                logError(std::string("particle system ") + kDefaultParticle + " cannot be read");
                particle = QKParticle::create();
            }
            return std::static_pointer_cast<QKWidget>(particle);
        },
        [](EditorSession& session, const std::string& id, const Value& args) {
            // A shared pointer is needed here, not a plain one, because the weak pointer below is
            // made from it.
            auto particle = std::dynamic_pointer_cast<QKParticle>(session.find(id)->widget);
            particle->setAnimationPlay(true);
            // The system may end after its widget left the canvas, or after another took its id.
            std::weak_ptr<int> alive = session.alive();
            // The listener is held by the particle itself; capturing the shared pointer would make
            // the particle keep itself alive.
            std::weak_ptr<QKParticle> weak = particle;
            particle->addZQListener(QKPARTICLE_STOP, [&session, alive, weak, id](QKWidget&) {
                const auto self = weak.lock();
                // The session is captured by reference, so its alive token must be checked before
                // the session is touched. A lapsed token or a destroyed particle ends the call
                // here.
                if (!alive.lock() || !self) return;
                self->setAnimationPlay(false);
                // The shell is told of the stop if the id still belongs to this very particle. If
                // another widget has taken the id, the message would describe the wrong one.
                if (const Entry* e = session.find(id); e && e->widget == self)
                    session.setCmdGetString(format("ID=%s;bIsPlaying = false|", id.c_str()));
            });
            // Without a file name the default system stays and no report is sent. The play flag
            // and the stop listener are set above this return, so they hold in both cases.
            if (!args.has("szFileName")) return;
            const std::string file = pictureOr(args, "szFileName", kDefaultParticle);
            // A failed load is logged, and the report below still goes out with whatever the
            // system holds.
            if (!particle->setParticle(file)) logError("particle system " + file + " cannot be read");
            session.setGlobleString(
                getParticleAttributeMsg(*particle) +
                format("nWidth = %lld, nHeight = %lld,", wholePart(particle->getSize().width),
                       wholePart(particle->getSize().height)) +
                format("nX = %f, nY = %f,", double(particle->getPositionX()), double(particle->getPositionY())));
        });

    using P = QKParticle;
    auto& kind = s.kinds["Particle"];
    // Like creation with a file, this reports after a failed load too, so the shell gets the
    // settings actually in force. The reply leaves out size and position.
    kind["setParticleFile"] = [](EditorSession& session, const std::string& id, Value& args) {
        Entry* e = session.find(id);
        auto* particle = e ? dynamic_cast<P*>(e->widget.get()) : nullptr;
        if (!particle || !args.has("szFileName")) return false;
        const std::string file = pictureOr(args, "szFileName", kDefaultParticle);
        if (!particle->setParticle(file)) logError("particle system " + file + " cannot be read");
        session.setGlobleString(getParticleAttributeMsg(*particle));
        return false;
    };
    // The flag is set beside play because it is a separate record: the frame reply reads IsPlaying
    // from it.
    kindCommand<P>(kind, "playParticle", {}, [](Entry&, P& p, const Value&) {
        p.play();
        p.setAnimationPlay(true);
    });
    // Clears the flag itself, so the reply is right without waiting for the stop listener.
    kindCommand<P>(kind, "stopParticle", {}, [](Entry&, P& p, const Value&) {
        p.stop();
        p.setAnimationPlay(false);
    });
    kindCommand<P>(kind, "setTotalParticles", {"nTotalParticles"}, [](Entry&, P& p, const Value& a) {
        // The clamp works on the double before the cast, since converting a double that does not
        // fit an int is undefined. So -5 becomes 0 and 2500000 becomes 1000000.
        const int total = static_cast<int>(std::clamp(a["nTotalParticles"].asNumber(), 0.0, 1e6));
        // An unchanged total is skipped, so repeating the command does not reach
        // setTotalParticles.
        if (total != p.getTotalParticles()) p.setTotalParticles(total);
    });
    kindCommand<P>(kind, "setTexture", {"szFileName"}, [](Entry&, P& p, const Value& a) {
        std::string texture = a["szFileName"].asString();
        // An empty name means the default system's texture, read from a system made just for this
        // and dropped again. If that one cannot be made, the empty name goes on to setTexture.
        if (texture.empty())
            if (const auto fresh = P::create(kDefaultParticle)) texture = fresh->getTexture();
        p.setTexture(texture);
    });
    kindCommand<P>(kind, "setBlendFunc", {"nSrc", "nDst"}, [](Entry&, P& p, const Value& a) {
        p.setBlendFunc({static_cast<int>(a["nSrc"].asNumber()), static_cast<int>(a["nDst"].asNumber())});
    });
    kindCommand<P>(kind, "setEmitterMode", {"nModel"},
                   [](Entry&, P& p, const Value& a) { p.setEmitterMode(static_cast<int>(a["nModel"].asNumber())); });
    // A row for the settings that take a point: the command's name and the member function to call
    // with nX and nY.
    struct Pair {
        const char* name;
        void (P::*set)(Vec2);
    };
    // The rows last as long as the loop, so the handler copies the member pointer out of its row
    // and does not refer to the row itself.
    for (const Pair& pair : {Pair{"setGravity", &P::setGravity}, Pair{"setSourcePosition", &P::setSourcePosition},
                             Pair{"setPosVar", &P::setPosVar}})
        kindCommand<P>(kind, pair.name, {"nX", "nY"}, [set = pair.set](Entry&, P& p, const Value& a) {
            (p.*set)({numberOf(a, "nX"), numberOf(a, "nY")});
        });
    // A row for the colour settings. Their commands need the four parts, so a colour without its
    // alpha is not applied.
    struct Colour {
        const char* name;
        void (P::*set)(P::ColorF);
    };
    // As with the points, the setter is captured by value, because the handler outlives the list.
    for (const Colour& colour :
         {Colour{"setStartColor", &P::setStartColor}, Colour{"setStartColorVar", &P::setStartColorVar},
          Colour{"setEndColor", &P::setEndColor}, Colour{"setEndColorVar", &P::setEndColorVar}})
        kindCommand<P>(kind, colour.name, {"r", "g", "b", "a"},
                       [set = colour.set](Entry&, P& p, const Value& a) { (p.*set)(colourFraction(a)); });
    // A row for the settings of a single float. The key is listed apart from the name because it
    // cannot be derived from it: four acceleration commands share "nT".
    struct One {
        const char* name;
        const char* key;
        void (P::*set)(float);
    };
    // A new float setting needs a row here, and a field in getParticleAttributeMsg if the shell is
    // to read it back.
    for (const One& one : {
             One{"setSpeed", "nSpeed", &P::setSpeed},
             One{"setSpeedVar", "nSpeedVar", &P::setSpeedVar},
             One{"setTangentialAccel", "nT", &P::setTangentialAccel},
             One{"setTangentialAccelVar", "nT", &P::setTangentialAccelVar},
             One{"setRadialAccel", "nT", &P::setRadialAccel},
             One{"setRadialAccelVar", "nT", &P::setRadialAccelVar},
             One{"setStartRadius", "startRadius", &P::setStartRadius},
             One{"setStartRadiusVar", "startRadiusVar", &P::setStartRadiusVar},
             One{"setEndRadius", "endRadius", &P::setEndRadius},
             One{"setEndRadiusVar", "endRadiusVar", &P::setEndRadiusVar},
             One{"setRotatePerSecond", "degrees", &P::setRotatePerSecond},
             One{"setRotatePerSecondVar", "degreesVar", &P::setRotatePerSecondVar},
             One{"setDuration", "fDuration", &P::setDuration},
             One{"setLife", "fLife", &P::setLife},
             One{"setLifeVar", "fLifeVar", &P::setLifeVar},
             One{"setAngle", "fAngle", &P::setAngle},
             One{"setAngleVar", "fAngleVar", &P::setAngleVar},
             One{"setStartSize", "fStartSize", &P::setStartSize},
             One{"setStartSizeVar", "fStartSizeVar", &P::setStartSizeVar},
             One{"setEndSize", "fEndSize", &P::setEndSize},
             One{"setEndSizeVar", "fEndSizeVar", &P::setEndSizeVar},
             One{"setStartSpin", "fStartSpin", &P::setStartSpin},
             One{"setStartSpinVar", "fStartSpinVar", &P::setStartSpinVar},
             One{"setEndSpin", "fEndSpin", &P::setEndSpin},
             One{"setEndSpinVar", "fEndSpinVar", &P::setEndSpinVar},
             One{"setEmissionRate", "fEmissionRate", &P::setEmissionRate},
         })
        setterCommand<P, float>(kind, one.name, one.key, one.set);
}

void registerNpc(EditorSession& s) {
    // No second callback is given, so unlike clips and particles an NPC's creation sends no report
    // from here.
    creator(s, "createNPC", [](EditorSession&, const std::string&, const Value& args) {
        return std::static_pointer_cast<QKWidget>(QKNPC::create(pictureOr(args, "szFileName", kDefaultNpc)));
    });
    kindCommand<QKNPC>(s.kinds["NPC"], "loadTexture", {"szName"},
                       [](Entry&, QKNPC& npc, const Value& a) { npc.setTexture(pictureOr(a, "szName", kDefaultNpc)); });
}

/// The editor attributes a copy takes over; a clip whose file is still there plays on as its source does.
void cloneWidgetObject(EditorSession& session, const std::string& newId, const std::string& sourceId) {
    // Both entries must exist by now, so the copy has to be registered first; if either is missing
    // nothing is copied.
    Entry* copy = session.find(newId);
    const Entry* source = session.find(sourceId);
    if (!copy || !source) return;
    copy->_bUseCustomSize = source->_bUseCustomSize;
    copy->customWidth = source->customWidth, copy->customHeight = source->customHeight;
    copy->_RelativeVertical = source->_RelativeVertical;
    copy->_RelativeHorizontal = source->_RelativeHorizontal;
    copy->_RelativePadding = source->_RelativePadding;
    copy->_LinearHorizontal = source->_LinearHorizontal;
    copy->_LinearVertical = source->_LinearVertical;
    // There may be no file system object, so the pointer is tested below before use. Without it
    // the clip is not reloaded, and the other attributes are still copied.
    const auto* files = engine::FileUtils::current();
    if (const auto* clip = dynamic_cast<const QKMovieClip*>(source->widget.get());
        clip && !source->_szMCPath.empty() && files && files->isFileExist(source->_szMCPath)) {
        // The playback settings are read from the source into locals before the copy is loaded and
        // played.
        const std::string movement = clip->getPlayMovieName();
        const int repeat = clip->getRepeatCount(), start = clip->getStartFrame(), end = clip->getEndFrame();
        const float delay = clip->getDelayTime();
        const std::string path = source->_szMCPath;
        // Loading through the helper also records the path in the copy's entry and sends the
        // movement names, which setting the file on the clip directly would not do.
        setMovieClipPath(session, newId, path);
        if (auto* copied = dynamic_cast<QKMovieClip*>(session.find(newId)->widget.get()))
            copied->play(movement, repeat, delay, start, end);
        // Both entries are looked up afresh after the calls above, so the rest does not lean on
        // pointers taken before them.
        copy = session.find(newId);
        source = session.find(sourceId);
    }
    copy->labelStrokeSize = source->labelStrokeSize;
    copy->labelStrokeColor = source->labelStrokeColor;
    copy->labelFontFillColor = source->labelFontFillColor;
    copy->labelMixColor = source->labelMixColor;
    copy->labelShadowOffset = source->labelShadowOffset;
    copy->labelShadowColor = source->labelShadowColor;
    copy->labelShadowOpacity = source->labelShadowOpacity;
    copy->_SelectedGroupButtonID = source->_SelectedGroupButtonID;
    copy->_tDesignSize = source->_tDesignSize;
    copy->_bIsSetPercentage = source->_bIsSetPercentage;
    copy->_bIsRoot = source->_bIsRoot;
}

// The command's id is the source. The new widget's id comes in szBeClonedID, and its parent's in
// szCloneParent.
void registerClone(EditorSession& s) {
    s.editCommand["clone"] = [](EditorSession& session, const std::string& id, Value& args) {
        if (!args.has("szBeClonedID") || !args.has("szCloneParent")) return false;
        const std::string newId = args["szBeClonedID"].asString(), parentId = args["szCloneParent"].asString();
        // An unregistered parent ends the command silently, while a bad source or a taken id is
        // logged.
        if (!session.isRegistered(parentId)) return false;
        const Entry* source = session.find(id);
        // The root is refused as a source even though it may be registered.
        if (!source || id == "root") {
            logError("BeCloned target is not exist " + id);
            return false;
        }
        // A copy under a taken id would leave the widget there unregistered on the canvas.
        if (newId.empty() || session.isRegistered(newId)) {
            logError("clone: the id " + newId + " is taken");
            return false;
        }
        // The clone must be registered before its attributes are copied, because cloneWidgetObject
        // finds both entries by id.
        session.addClone(newId, source->widget->clone(false), parentId);
        cloneWidgetObject(session, newId, id);
        return false;
    };
}

}  // namespace

// Builds one line of "name = value" pairs. The pieces end in a comma and a space, so callers can
// append fields of their own, as creation does with size and position.
std::string getParticleAttributeMsg(const QKParticle& p) {
    const auto d = [](float v) { return static_cast<double>(v); };
    std::string text;
    // Mode 0 reports gravity, speed and acceleration; other modes report the radii and the
    // rotation instead. A reader has to look at EmitterMode first to know which fields follow.
    if (p.getEmitterMode() == 0)
        text = format(
            "EmitterMode = %d, GravityX = %.2f, GravityY = %.2f, Speed = %.2f, SpeedVar = %.2f, TangentialAccel = "
            "%.2f, TangentialAccelVar = %.2f, RadialAccel = %.2f, RadialAccelVar = %.2f, ",
            p.getEmitterMode(), d(p.getGravity().x), d(p.getGravity().y), d(p.getSpeed()), d(p.getSpeedVar()),
            d(p.getTangentialAccel()), d(p.getTangentialAccelVar()), d(p.getRadialAccel()), d(p.getRadialAccelVar()));
    else
        text = format(
            "EmitterMode = %d, StartRadius = %.2f, StartRadiusVar = %.2f, EndRadius = %.2f, EndRadiusVar = %.2f, "
            "RotatePerSecond = %.2f, RotatePerSecondVar = %.2f, ",
            p.getEmitterMode(), d(p.getStartRadius()), d(p.getStartRadiusVar()), d(p.getEndRadius()),
            d(p.getEndRadiusVar()), d(p.getRotatePerSecond()), d(p.getRotatePerSecondVar()));
    // From here on the fields are the same for both branches.
    text += format(
        "Duration = %.2f, SourcePositionX = %.2f, SourcePositionY = %.2f, PosVarX = %.2f, PosVarY = %.2f, Life = "
        "%.2f, LifeVar = %.2f, Angle = %.2f, AngleVar = %.2f, StartSize = %.2f, StartSizeVar = %.2f, EndSize = %.2f, "
        "EndSizeVar = %.2f, ",
        d(p.getDuration()), d(p.getSourcePosition().x), d(p.getSourcePosition().y), d(p.getPosVar().x),
        d(p.getPosVar().y), d(p.getLife()), d(p.getLifeVar()), d(p.getAngle()), d(p.getAngleVar()), d(p.getStartSize()),
        d(p.getStartSizeVar()), d(p.getEndSize()), d(p.getEndSizeVar()));
    // Colours go out as single unsigned numbers from packed, so %u is needed: with %d an opaque
    // colour, whose top bit is set, would be shown as negative.
    text += format("StartColor = %u, StartColorVar = %u, EndColor = %u, EndColorVar = %u, ", packed(p.getStartColor()),
                   packed(p.getStartColorVar()), packed(p.getEndColor()), packed(p.getEndColorVar()));
    text += format(
        "StartSpin = %.2f, StartSpinVar = %.2f, EndSpin = %.2f, EndSpinVar = %.2f, EmissionRate = %.2f, "
        "TotalParticles = %d, BlendFuncSrc = %d, BlendFuncDst = %d, ",
        d(p.getStartSpin()), d(p.getStartSpinVar()), d(p.getEndSpin()), d(p.getEndSpinVar()), d(p.getEmissionRate()),
        p.getTotalParticles(), p.getBlendFunc().src, p.getBlendFunc().dst);
    return text;
}

// The entry point for this group. It fills tables and creates no widgets, so it can run before the
// canvas has content.
void registerAnimatedKinds(EditorSession& session) {
    registerMovieClip(session);
    registerParticle(session);
    registerNpc(session);
    registerClone(session);
}

}  // namespace nf::editor
