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
    bool loop = true;
    float scale = 1;
    /// The node's name (default: the effect's) so that stop() finds it.
    std::string name{};
    /// After a play that does not loop (at once when the effect is missing).
    std::function<void()> onEnd{};
};

class EffectPlayer {
public:
    using Options = EffectOptions;

    /// Plays "name" from effect/ui/<name>.xml (or the description at a path such as effect/13.xml), armature
    /// <name>_anim, from its first movement. Returns the armature, or null when the effect is missing.
    static QKArmature* play(QKWidget& parent, std::string_view name, const Options& options);
    static QKArmature* play(QKWidget& parent, std::string_view name) { return play(parent, name, Options{}); }
    /// Removes the effect of that name (or node name) from the parent; nothing when it has none.
    static void stop(QKWidget& parent, std::string_view name);
    /// The description file and armature name of an effect.
    static std::string descriptionOf(std::string_view name);
    static std::string armatureOf(std::string_view name);
};

}  // namespace nf::kit
