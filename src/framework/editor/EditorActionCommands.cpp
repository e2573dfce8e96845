// The editing mode's animations. The layout animation commands build an owner widget's keyframe actions in memory,
// as the layout loader builds them from a document, so that the player previews the shell's edits as a loaded
// layout would play them; the shell writes the layout file itself. The armature commands make and switch skeletal
// armatures and play their movements.
#include <string>
#include <vector>

#include "framework/core/Log.h"
#include "framework/core/StringUtils.h"
#include "framework/editor/EditorKinds.h"
#include "framework/ui/LayoutAnimation.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKParticle.h"

namespace nf::editor {
namespace {

// Puts handlers into the session's tables: layout animation commands go into editCommand through
// ownerCommand, and armature commands go mostly into the "Armature" kind. A handler receives an
// id, finds its Entry when the command arrives, acts on the widget and leaves its answer through
// setGlobleString, not in its return value. Layout commands work on the owner's LayoutAnimation,
// and most stop quietly unless the named action exists, so addUIAction or updateUIActionData has
// to come first. An entry's _actionBaseAttribute links the commands: addActionControl and
// runUIAction store it, and relativeScale divides by it when a frame is reported.
constexpr const char* kDefaultArmature = "test/armature/10001.xml";

// Tests presence alone, not the type or content of a value; an empty list of keys gives true.
bool has(const Value& args, std::initializer_list<const char*> keys) {
    return std::all_of(keys.begin(), keys.end(), [&](const char* k) { return args.has(k); });
}

/// A layout animation command on the owner under id, when it has every needed key.
void ownerCommand(EditorSession& s, const char* name, std::initializer_list<const char*> needs,
                  std::function<void(EditorSession&, QKWidget& owner, const Value&)> act) {
    // The keys are copied into a vector because the array behind an initializer_list ends with the
    // registering call, while this handler stays in the table and reads them at each command.
    s.editCommand[name] = [needs = std::vector<const char*>(needs), act = std::move(act)](
                              EditorSession& session, const std::string& id, Value& args) {
        // The lookup happens per command, so a handler registered before the owner exists still
        // works. An unknown id or a missing key ends the command with no message.
        Entry* e = session.find(id);
        if (!e || !std::all_of(needs.begin(), needs.end(), [&](const char* k) { return args.has(k); })) return false;
        act(session, *e->widget, args);
        // The result is the same false as for a rejected command, so a caller cannot tell from it
        // whether act ran.
        return false;
    };
}

/// The owner's player when it has the action named in the args.
LayoutAnimation* playerWith(QKWidget& owner, const Value& args) {
    // Null covers both an owner without a player and a player without this action, so callers need
    // one check. Unlike ensure in addUIAction, this does not bring a player into being.
    LayoutAnimation* player = LayoutAnimation::of(owner);
    return player && player->hasAnimation(args["szActionName"].asString()) ? player : nullptr;
}

// Resolves a second widget, named inside the args and not by the command's id. The pointer is
// borrowed from the entry's shared pointer, so use it within the command and do not store it.
QKWidget* control(EditorSession& session, const Value& args, const char* key = "szControlID") {
    Entry* e = session.find(args[key].asString());
    return e ? e->widget.get() : nullptr;
}

// Spells flags as words, since the %s fields of the reply need text.
const char* yesNo(bool b) { return b ? "true" : "false"; }

}  // namespace

// Scale as a factor of the recorded base: a widget at 3 with base 2 gives 1.5. Without a base the
// widget's own scale comes back.
Vec2 relativeScale(const Entry& control) {
    Vec2 scale{control.widget->getScaleX(), control.widget->getScaleY()};
    if (const auto& base = control._actionBaseAttribute) {
        // Each axis is guarded alone, so a base of (0, 2) leaves x undivided and still divides y,
        // and a zero never becomes a divisor.
        if (base->x != 0) scale.x /= base->x;
        if (base->y != 0) scale.y /= base->y;
    }
    // Reads the widget's live scale, so the result changes from frame to frame while the base
    // stays put.
    return scale;
}

namespace {

/// What the player last put on a control: position, scale against its base, rotation, the tween flag, visibility
/// and percentage place; then a particle system's attributes or any other widget's colours.
std::string frameState(const Entry& control, const LayoutAnimation::ControlState& state) {
    const QKWidget& w = *control.widget;
    const Vec2 scale = relativeScale(control);
    const float scaleX = scale.x, scaleY = scale.y;
    // Positions and rotation go out through wholePart, while scales keep two decimals. Percentage
    // places are stored as fractions and sent as hundredths: 0.25 is written 25.00. The text ends
    // in a comma so that the next part can be appended directly.
    std::string text = format(
        "x=%lld,y=%lld,scaleX=%.2f,scaleY=%.2f,rotate=%lld,tweenToNext=%s,visible=%s, posPerEnabled = %s, "
        "xPer=%.2f, yPer = %.2f,",
        wholePart(w.getPositionX()), wholePart(w.getPositionY()), double(scaleX), double(scaleY),
        wholePart(w.getRotation()), yesNo(state.tweened), yesNo(w.isVisible()),
        yesNo(w.getPositionType() == QK_POSITION_PERCENT), double(w.getPositionPercentX()) * 100,
        double(w.getPositionPercentY()) * 100);
    // A particle system leaves here, so its reply has no r, g, b or alpha fields; its colours are
    // inside the attribute report.
    if (const auto* particle = dynamic_cast<const QKParticle*>(&w))
        return text + getParticleAttributeMsg(*particle) + "IsPlaying = " + yesNo(particle->getAnimationPlay());
    text += format("r=%d,g=%d,b=%d,alpha=%d,", w.getColor().r, w.getColor().g, w.getColor().b, w.getOpacity());
    // The cast also accepts classes derived from QKImage, so the description is compared as well:
    // a derived widget that describes itself differently gets no mix fields.
    if (const auto* image = dynamic_cast<const QKImage*>(&w); image && w.getDescription() == "QKImage") {
        // An image without a mix colour reports 255 in the four fields, so the reply has the same
        // shape either way.
        const Color4 mix = image->getMixColor().value_or(Color4{255, 255, 255, 255});
        text += format("mixR=%d,mixG=%d,mixB=%d,mixA=%d", mix.r, mix.g, mix.b, mix.a);
    }
    return text;
}

// Registering touches no widget; the lambdas below run when their command comes in. The key lists
// state what must be present, and other keys are read without that check.
void registerLayoutAnimation(EditorSession& s) {
    ownerCommand(s, "addUIAction", {"szActionName"}, [](EditorSession&, QKWidget& owner, const Value& a) {
        // ensure returns a reference, so this works on an owner that has no player yet.
        LayoutAnimation& player = LayoutAnimation::ensure(owner);
        const std::string name = a["szActionName"].asString();
        // A taken name is logged and nothing more: setAction runs in both cases.
        if (player.hasAnimation(name)) logInfo("the action is exsit!!!!!!!!!!!!!!!!!!!!");
        player.setAction(name, a["FPS"].asNumber(), a["duration"].asNumber());
    });
    // Uses of and not ensure, so removing from an owner without a player does not create one.
    ownerCommand(s, "removeUIAction", {"szActionName"}, [](EditorSession&, QKWidget& owner, const Value& a) {
        if (LayoutAnimation* player = LayoutAnimation::of(owner)) player->removeAction(a["szActionName"].asString());
    });
    ownerCommand(s, "addActionControl", {"szActionName", "szControlID"},
                 [](EditorSession& session, QKWidget& owner, const Value& a) {
                     LayoutAnimation* player = playerWith(owner, a);
                     if (!player) return;
                     QKWidget* c = control(session, a);
                     if (!c) {
                         logInfo("=========================== didn't have this control================");
                         return;
                     }
                     const std::string name = a["szActionName"].asString();
                     player->addControl(name, *c);
                     // Both scale keys are needed; with one of them the base is left as it was.
                     if (has(a, {"nScaleX", "nScaleY"})) {
                         const Vec2 base{static_cast<float>(a["nScaleX"].asNumber()),
                                         static_cast<float>(a["nScaleY"].asNumber())};
                         player->setBaseScale(name, *c, base);
                         // The base is kept twice, in the player and in the entry that
                         // relativeScale reads. The lookup cannot be null here because control
                         // resolved the same id above.
                         session.find(a["szControlID"].asString())->_actionBaseAttribute = base;
                     }
                 });
    ownerCommand(s, "removeActionControl", {"szActionName", "szControlID"},
                 [](EditorSession& session, QKWidget& owner, const Value& a) {
                     LayoutAnimation* player = playerWith(owner, a);
                     // The control is resolved in the if's initializer, and the removal needs both
                     // it and the player.
                     if (QKWidget* c = control(session, a); player && c)
                         player->removeControl(a["szActionName"].asString(), *c);
                 });
    ownerCommand(s, "addControlKeyFrame", {"szActionName", "szControlID", "frames"},
                 [](EditorSession& session, QKWidget& owner, const Value& a) {
                     LayoutAnimation* player = playerWith(owner, a);
                     // Frames of another type than an object are dropped without a message.
                     if (QKWidget* c = control(session, a); player && c && a["frames"].isObject())
                         player->addKeyframe(a["szActionName"].asString(), *c, a["frames"]);
                 });
    ownerCommand(
        s, "updateControlKeyFrame", {"szActionName", "szControlID", "nKeyFrame", "frames"},
        [](EditorSession& session, QKWidget& owner, const Value& a) {
            LayoutAnimation* player = playerWith(owner, a);
            QKWidget* c = control(session, a);
            if (!player || !c) return;
            const Value& frames = a["frames"];
            const int changed =
                player->updateKeyframes(a["szActionName"].asString(), *c, a["nKeyFrame"].asNumber(), frames);
            // The widget's position type follows the edit when at least one keyframe changed and
            // the edit mentions percentenable; otherwise it stays as it is.
            if (changed > 0 && frames.has("percentenable"))
                c->setPositionType(frames["percentenable"].asBool() ? QK_POSITION_PERCENT : QK_POSITION_ABSOLUTE);
        });
    // Two uses share this command: without szID it moves the action to nFrame, and with szID it
    // reports that control and moves nothing. To read a frame, the shell moves first and asks
    // afterwards.
    ownerCommand(s, "updateToFrame", {}, [](EditorSession& session, QKWidget& owner, const Value& a) {
        LayoutAnimation* player = playerWith(owner, a);
        if (!player) return;
        const std::string name = a["szActionName"].asString();
        if (a["szID"].asString().empty()) {
            player->updateToFrame(name, a["nFrame"].asNumber());
            return;
        }
        const QKWidget* c = control(session, a, "szID");
        if (!c) return;
        // A control for which the player holds no state gives no reply, and the earlier global
        // string is left alone.
        if (const auto state = player->controlState(name, *c))
            session.setGlobleString(frameState(*session.find(a["szID"].asString()), *state));
    });
    ownerCommand(s, "runUIAction", {"szActionName"}, [](EditorSession& session, QKWidget& owner, const Value& a) {
        LayoutAnimation* player = playerWith(owner, a);
        if (!player) return;
        // The bases must be stored before runAnimation, which may change the scales. A control
        // starting at 0.5 and later standing at 0.75 is then reported as 1.5. Controls without an
        // entry are passed over.
        const std::string name = a["szActionName"].asString();
        // The play records each control's scale as its base, for the player and for the shell's replies.
        for (QKWidget* c : player->controls(name))
            if (Entry* e = session.entryOf(*c)) e->_actionBaseAttribute = Vec2{c->getScaleX(), c->getScaleY()};
        // One round is the default; a fractional nRound is cut, so 2.9 gives 2.
        player->runAnimation(name, a.has("nRound") ? static_cast<int>(a["nRound"].asNumber()) : 1);
    });
    ownerCommand(s, "cleanUIAction", {},
                 [](EditorSession&, QKWidget& owner, const Value&) { LayoutAnimation::remove(owner); });
    ownerCommand(s, "updateUIActionData", {"tData"}, [](EditorSession&, QKWidget& owner, const Value& a) {
        // The old player goes first, so actions absent from the new data do not survive the
        // update.
        LayoutAnimation::remove(owner);
        const Value& actions = a["tData"]["actions"];
        // Missing or malformed actions become an empty object, so initAction is handed an object
        // in either case.
        LayoutAnimation::initAction(owner, actions.isObject() ? actions : Value(Value::Object{}), true);
    });
}

/// The armatures an armature file gives, each followed by ";" (a path naming a "plist" asks its "xml"), and the
/// first of them, to show.
struct ArmatureNames {
    // For armatures a and b, joined is "a;b;" and first is "a". An empty first is how callers
    // recognise a file that gave no names.
    std::string joined, first;
};
ArmatureNames getArmatureName(std::string_view path) {
    auto& helper = QKResourceHelper::instance();
    helper.addArmatureFromJsonFile(path);
    std::string asked(path);
    // The last five characters are exchanged, which fits a path ending in the word:
    // "ui/hero.plist" becomes "ui/hero.xml". The search starts at index 1, so a match at the very
    // start does not count.
    if (asked.find("plist", 1) != std::string::npos && asked.size() >= 5) asked.replace(asked.size() - 5, 5, "xml");
    // The names are asked for under this path, so it has to be loaded as well as the one given.
    helper.addArmatureFromJsonFile(asked);
    ArmatureNames names;
    for (const auto& name : helper.getAnimationNames(asked)) {
        if (names.first.empty()) names.first = name;
        names.joined += name + ";";
    }
    if (names.first.empty()) logInfo("=================================== armature is error file or file is not exit");
    return names;
}

// Reads place, size and movements from the armature as it stands, so call it after the armature
// has been made or switched.
std::string armatureReply(const QKArmature& armature, const std::string& names) {
    return "armatureNames =" + names + ",nX = " + text::numberText(armature.getPositionX()) +
           ",nY = " + text::numberText(armature.getPositionY()) +
           ",nWidth = " + text::numberText(armature.getSize().width) +
           ",nHeight = " + text::numberText(armature.getSize().height) +
           ",MovementNames=" + armature.getMovementNameStrings();
}

void registerArmature(EditorSession& s) {
    s.editCommand["createArmature"] = [](EditorSession& session, const std::string& id, Value& args) {
        // An empty or taken id is refused quietly, before anything is loaded.
        if (id.empty() || session.isRegistered(id)) return false;
        const ArmatureNames names = getArmatureName(kDefaultArmature);
        if (names.first.empty()) return false;
        auto armature = QKArmature::create(names.first);
        if (!armature) return false;
        // The widget joins its parent before the reply is built, so the reply reads its position
        // after that step.
        session.addToParent(id, armature, args);
        session.setGlobleString(armatureReply(*armature, names.joined));
        return false;
    };
    auto& kind = s.kinds["Armature"];
    kind["setArmaturePath"] = [](EditorSession& session, const std::string& id, Value& a) {
        Entry* e = session.find(id);
        auto* armature = e ? dynamic_cast<QKArmature*>(e->widget.get()) : nullptr;
        if (!armature || !a.has("szPath")) return false;
        const ArmatureNames names = getArmatureName(pictureOr(a, "szPath", kDefaultArmature));
        // The reply depends on a successful switch; an unreadable file or a refused name leaves
        // the earlier global string in place.
        if (!names.first.empty() && armature->setArmature(names.first))
            session.setGlobleString(armatureReply(*armature, names.joined));
        return false;
    };
    kind["setArmatureName"] = [](EditorSession& session, const std::string& id, Value& a) {
        Entry* e = session.find(id);
        auto* armature = e ? dynamic_cast<QKArmature*>(e->widget.get()) : nullptr;
        if (!armature) return false;
        // Without szName the armature named "default" is asked for. The reply is sent whatever
        // setArmature returns and lists the movements the armature has afterwards.
        armature->setArmature(a.has("szName") ? a["szName"].asString() : std::string("default"));
        session.setGlobleString("MovementNames=" + armature->getMovementNameStrings());
        return false;
    };
    kindCommand<QKArmature>(kind, "playerArmatureByName", {}, [](Entry&, QKArmature& armature, const Value& a) {
        // The three numbers fall back to -1, which is passed on to play.
        const auto count = [&](const char* k) { return static_cast<int>(a[k].asNumber(-1)); };
        armature.play(a["szName"].asString(), count("nDuration"), count("nTween"), count("nLoop"));
    });
    kindCommand<QKArmature>(kind, "setAnimationScale", {}, [](Entry&, QKArmature& armature, const Value& a) {
        armature.setAnimationScale(static_cast<float>(a["nScale"].asNumber(1)));
    });
}

}  // namespace

// The entry point for this group. The two calls register under different names, so their order
// does not matter.
void registerActionCommands(EditorSession& session) {
    registerLayoutAnimation(session);
    registerArmature(session);
}

}  // namespace nf::editor
