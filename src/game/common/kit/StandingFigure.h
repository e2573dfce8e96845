#pragma once
// A figure standing at its place on a map (a tower floor, a cave floor): the skeleton of a picture name plays
// "stand" looping, turned to face left, or else "standl" looping as it is drawn; no figure when no skeleton can be
// made of the name or it has neither movement.
#include <memory>
#include <string_view>

namespace nf::engine {
class Armature;
}

namespace nf::kit {

/// Whether a skeleton's movement list (names joined by ";") holds a movement.
bool hasMovementNamed(std::string_view movementList, std::string_view name);

std::shared_ptr<engine::Armature> standingFigure(std::string_view image, float scale);

}  // namespace nf::kit
