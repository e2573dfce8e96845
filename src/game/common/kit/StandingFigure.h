#pragma once
// A figure standing at its place on a map (a tower floor, a cave floor): the skeleton of a picture name plays
// "stand" looping, turned to face left, or else "standl" looping as it is drawn; no figure when no skeleton can be
// made of the name or it has neither movement.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace nf {
class QKPanel;
}
namespace nf::engine {
class Armature;
class Node;
}  // namespace nf::engine

namespace nf::kit {

/// Whether a skeleton's movement list (names joined by ";") holds a movement.
bool hasMovementNamed(std::string_view movementList, std::string_view name);

std::shared_ptr<engine::Armature> standingFigure(std::string_view image, float scale);

/// Stands `figure` in `holder` as its child "figure" at `at`, in place of whatever figure the holder showed before (a
/// reused list cell's, a redrawn floor's): the figure is a plain node, which a widget's lookup by name would not see.
/// A null figure only takes the old one away.
void replaceFigure(engine::Node& holder, std::shared_ptr<engine::Armature> figure, engine::Vec2 at, int z = 0);

/// How a hero stands in a slot of a list (the arena's challengers, a board's line-up): the slot's side decides which
/// way he faces, and the two ground effects may go under his feet.
struct SlotFigureOptions {
    /// Faces right (the own side) or left (an opponent's).
    bool facesRight = true;
    float scale = 0.9f;
    /// The ring under the feet and the shadow behind them.
    bool footEffects = true;
};

/// The hero template's skeleton (its row's image), playing its stand looping: "standl" or "standr" when the row is
/// directional, else "stand", turned about the upright axis to face left. None when no skeleton can be made.
std::shared_ptr<engine::Armature> slotFigure(int heroTemplateId, const SlotFigureOptions& options = {});

/// A hero of another player on a winners' podium: its skeleton playing "stand" looping over the ring effect, which
/// stands `ringDrop` lower and behind it, with the light of the best suit it wears (a suit number: its pieces; none
/// or 0: no light). Null without a skeleton.
std::shared_ptr<QKPanel> podiumFigure(std::shared_ptr<engine::Armature> skeleton, std::optional<int> suitNum,
                                      float ringDrop, float scale = 1);

}  // namespace nf::kit
