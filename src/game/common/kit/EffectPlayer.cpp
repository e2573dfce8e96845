/*
 * Resolves an effect's name to a description file, an armature and a node name, then attaches the
 * playing armature to a widget. All three names come from the same base name, which is how stop()
 * can find an effect by the name given to play(). The parent holds the node from then on, and a
 * play that does not loop takes itself off it.
 */
#include "game/common/kit/EffectPlayer.h"

#include "framework/core/Log.h"
#include "game/common/GameConfig.h"
#include "widgets/Look.h"
#include "widgets/QKArmature.h"

namespace nf::kit {

namespace {
constexpr std::string_view kUiFolder = "effect/ui/";
constexpr std::string_view kExtension = ".xml";

/// The effect's own name: the file name without folder or extension.
std::string_view baseName(std::string_view name) {
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (name.ends_with(kExtension)) name.remove_suffix(kExtension.size());
    return name;
}

// Without a given name, "effect/13.xml" becomes "effect_13".
std::string nodeName(std::string_view name, const std::string& given) {
    return given.empty() ? "effect_" + std::string(baseName(name)) : given;
}
}  // namespace

std::string EffectPlayer::descriptionOf(std::string_view name) {
    // A bare name lies in the UI folder: "get_reward" gives "effect/ui/get_reward.xml". A name
    // with a slash keeps its own path and gains the extension only if it lacks it.
    if (name.find('/') == std::string_view::npos) return std::string(kUiFolder) + std::string(name) + ".xml";
    return name.ends_with(kExtension) ? std::string(name) : std::string(name) + ".xml";
}

std::string EffectPlayer::armatureOf(std::string_view name) { return std::string(baseName(name)) + "_anim"; }

QKArmature* EffectPlayer::play(QKWidget& parent, std::string_view name, const Options& options) {
    // The description must be loaded before the armature it defines can be created.
    QKResourceHelper::instance().addArmatureFromJsonFile(descriptionOf(name));
    auto armature = QKArmature::create(armatureOf(name));
    if (!armature) {
        logWarning("effect " + std::string(name) + ": no animation " + armatureOf(name));
        // A missing effect still reports its end, so a caller that waits for it goes on.
        if (options.onEnd) options.onEnd();
        return nullptr;
    }
    armature->setName(nodeName(name, options.name));
    // The skeleton's root stands at the bottom centre of the widget's box: there is the given point.
    armature->setAnchorPoint({0.5f, 0});
    armature->setPosition(options.at);
    armature->setScale(options.scale);
    if (!options.loop) {
        // The handler is copied, as the options may be gone by the time the play ends. A looping
        // play gets no listener and never calls it.
        armature->addZQListener(QKARMATURE_COMPLETE, [onEnd = options.onEnd](QKArmature& played) {
            played.removeFromParent();
            if (onEnd) onEnd();
        });
    }
    // Without a GameConfig the armature keeps its own rate and fpsFactor has no effect; with an
    // ANIM_FPS of 30, a factor of 1.5 gives 45.
    if (const auto* config = Game::current().find<GameConfig>())
        armature->setAnimationFps(float(config->ANIM_FPS) * options.fpsFactor);
    armature->playByIndex(options.index, -1, -1, options.loop ? 1 : 0);
    parent.addChild(armature, options.behindPicture ? look::kBackZ - 1 : options.z);
    return armature.get();
}

void EffectPlayer::stop(QKWidget& parent, std::string_view name) {
    // The name as given is tried first, for nodes named through the options, then the default node
    // name. One node at most is removed per call.
    for (const std::string& candidate : {std::string(name), nodeName(name, {})})
        if (auto* node = parent.getChildByName(candidate)) {
            node->removeFromParent();
            return;
        }
}

}  // namespace nf::kit
