#pragma once
// What the command tables of the widget kinds are written with: a kind's command on its own widget class, colour
// keys, and the common form of a create command.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/editor/EditorSession.h"

namespace nf {
class QKParticle;
}

namespace nf::editor {

/// printf's %d of a coordinate: its whole part toward zero.
inline long long wholePart(double v) {
    if (!std::isfinite(v)) return 0;
    constexpr double kLimit = 9e15;
    return static_cast<long long>(std::clamp(std::trunc(v), -kLimit, kLimit));
}

/// A printf-style reply; ids and names go in through "%s", never as the pattern.
template <class... A>
std::string format(const char* pattern, A... args) {
    char buffer[1024];
    const int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
    return n < 0 ? std::string() : std::string(buffer, std::min<std::size_t>(std::size_t(n), sizeof buffer - 1));
}

/// A colour channel key, 0 to 255.
/// A command's number argument as a widget's float.
inline float numberOf(const Value& args, const char* key) { return static_cast<float>(args[key].asNumber()); }

inline std::uint8_t channelOf(const Value& args, const char* key) {
    return static_cast<std::uint8_t>(std::clamp(args[key].asNumber(), 0.0, 255.0));
}
inline Color3 colourOf(const Value& args) {
    return {channelOf(args, "nR"), channelOf(args, "nG"), channelOf(args, "nB")};
}

/// A text key where "" stands for the kind's default picture.
inline std::string pictureOr(const Value& args, const char* key, const char* fallback) {
    const std::string name = args[key].asString();
    return name.empty() ? fallback : name;
}

/// A kind's own command: nothing unless every needed key is there and the widget is of class W; the common command
/// of the same name does not run after it.
template <class W>
void kindCommand(CommandTable& table, const char* name, std::initializer_list<const char*> needs,
                 std::function<void(Entry&, W&, const Value&)> act) {
    table[name] = [needs = std::vector<const char*>(needs), act = std::move(act)](EditorSession& session,
                                                                                  const std::string& id, Value& args) {
        Entry* e = session.find(id);
        W* w = e ? dynamic_cast<W*>(e->widget.get()) : nullptr;
        if (!w || !std::all_of(needs.begin(), needs.end(), [&](const char* k) { return args.has(k); })) return false;
        act(*e, *w, args);
        return false;
    };
}

/// A kind's command that hands one key to one setter of the widget, converted to the setter's type.
template <class W, class Arg>
void setterCommand(CommandTable& table, const char* name, const char* key, void (W::*set)(Arg)) {
    kindCommand<W>(table, name, {key}, [key, set](Entry&, W& w, const Value& a) {
        using T = std::remove_cvref_t<Arg>;
        if constexpr (std::is_same_v<T, bool>)
            (w.*set)(a[key].asBool());
        else if constexpr (std::is_same_v<T, std::string>)
            (w.*set)(a[key].asString());
        else
            (w.*set)(static_cast<T>(a[key].asNumber()));
    });
}

using Maker = std::function<std::shared_ptr<QKWidget>(EditorSession&, const std::string& id, const Value& args)>;
using AfterCreate = std::function<void(EditorSession&, const std::string& id, const Value& args)>;
/// A create command: nothing when the id is taken; else the widget is made, registered and placed.
void creator(EditorSession& s, const char* name, Maker make, AfterCreate after = nullptr);
/// A create command that keeps the new widget under a taken id: the old one goes first, as removeFromParent takes it.
void replacingCreator(EditorSession& s, const char* name, Maker make, AfterCreate after = nullptr);

/// A blend function belongs to images and particles only: the widgets whose commands and replies have one.
bool hasBlendFunc(const QKWidget& widget);

/// The after-step of the kinds whose clicks the canvas reports while design mode is off.
inline void reportClicks(EditorSession& session, const std::string& id, const Value&) {
    if (Entry* e = session.find(id)) session.registerEvents(*e->widget);
}

/// The button, check box and image kinds.
void registerButtonKinds(EditorSession& session);
/// The progress bar and slider kinds.
void registerBarKinds(EditorSession& session);
/// The label, bitmap-font label and icon label kinds.
void registerLabelKinds(EditorSession& session);
/// The button group, group button, drag panel and big map kinds.
void registerGroupKinds(EditorSession& session);
/// The rich-text kind.
void registerRichText(EditorSession& session);
/// The movie clip, particle and NPC kinds, the clip-file command and the clone command.
void registerAnimatedKinds(EditorSession& session);
/// The layout animation commands and the armature kind.
void registerActionCommands(EditorSession& session);
/// A control's scale against its base scale in the layout action last edited or played (its own without one).
Vec2 relativeScale(const Entry& control);
/// Every attribute of a particle system, as the shell reads them: "EmitterMode = 0, GravityX = ...".
std::string getParticleAttributeMsg(const QKParticle& particle);
/// The panel, scroll view, page view and table view kinds.
void registerContainerKinds(EditorSession& session);
/// Depth first, the children last to first before the widget: every adaptive panel takes its kept design size again.
void refreshAdaptiveDesignSizes(EditorSession& session, const std::string& id);

/// The layout state's placement commands (alignment, gravity, margins).
void registerPlacementCommands(EditorSession& session);
/// An alignment code from its parts: vertical and horizontal (0 to 2) and the side of a sibling (0 left of,
/// 2 right of, 3 below, any other above); without a side, an alignment inside the parent.
int convertToRelativeEnum(std::optional<int> vertical, std::optional<int> horizontal, std::optional<int> side);
/// The widget's offset from where its relative alignment alone would put it: (0, 0) without a relative parameter,
/// nothing without a parent or when the alignment gives no position.
std::optional<Vec2> CalculateTheDeltPos(const QKWidget& widget);
/// Sets the relative alignment, turns the offset into margins so the widget stays in place, lays the parent out
/// and queues the parent's children and the widget for the position reply.
void setAlign(EditorSession& session, const std::string& id, int code);

}  // namespace nf::editor
