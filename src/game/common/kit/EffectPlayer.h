#pragma once
// Plays a skeletal effect on a widget: light behind a reward, a highlight on a button, a burst on a claim. A play
// that does not loop removes itself when it ends; a missing effect is logged and shows nothing.
//
//     kit::EffectPlayer::play(*bg, "get_reward", {.at = {568, 136}, .z = 11});
#include <functional>
#include <string>
#include <string_view>

#include "widgets/WidgetTypes.h"

namespace nf {
class QKWidget;
class QKArmature;
}  // namespace nf

namespace nf::kit {

struct EffectOptions {
    Vec2 at{0, 0};
    int z = 0;
    /// Drawn behind the parent's own picture, whatever `z` says: a glow that rings a box rather than washing it out.
    bool behindPicture = false;
    bool loop = true;
    float scale = 1;
    /// The movement to play, by its place in the effect (0 the first: effects with several, such as a star count).
    int index = 0;
    /// The animation's frame rate as a multiple of the game's (1.5: a result screen's quicker announcement).
    float fpsFactor = 1;
    /// The node's name (default: the effect's) so that stop() finds it.
    std::string name{};
    /// After a play that does not loop (at once when the effect is missing).
    std::function<void()> onEnd{};
};

class EffectPlayer {
public:
    using Options = EffectOptions;

    /// Plays "name" from effect/ui/<name>.xml (or the description at a path such as effect/13.xml), armature
    /// <name>_anim, from the movement at the given index (its first by default). Returns the armature, or null when the
    /// effect is missing.
    static QKArmature* play(QKWidget& parent, std::string_view name, const Options& options);
    static QKArmature* play(QKWidget& parent, std::string_view name) { return play(parent, name, Options{}); }
    /// Removes the effect of that name (or node name) from the parent; nothing when it has none.
    static void stop(QKWidget& parent, std::string_view name);
    /// The description file and armature name of an effect.
    static std::string descriptionOf(std::string_view name);
    static std::string armatureOf(std::string_view name);
};

}  // namespace nf::kit
