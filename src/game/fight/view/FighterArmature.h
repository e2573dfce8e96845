#pragma once
// A fighter's skeleton, made from its picture name: the sprite table (spid) gives the rig it is built on (a build of
// the shared figure, or the beast), its head, its weapon and its robe's colour, so that every hero looks its own on
// a few shared rigs.
#include <memory>
#include <string_view>

namespace nf::engine {
class Armature;
}

namespace nf::fight {

/// The shared figure's rig, which a fighter without a sprite-table row of its own is built on.
inline constexpr std::string_view kStandardRig = "standard";

/// The skeleton of a picture name; without a sprite-table row, the fallback rig ("" for none: nullptr).
std::shared_ptr<engine::Armature> createFighterArmature(std::string_view image, std::string_view fallbackRig = "");

}  // namespace nf::fight
