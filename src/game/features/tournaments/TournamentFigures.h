#pragma once
// The standing figures of a champion's heroes on a tournament screen: each hero on the ground effect in its slot,
// all released from the resource cache together (a redraw releases the last drawing's first).
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "widgets/QKWidget.h"

namespace nf::tournaments {

/// A hero's standing figure on its ground, playing "stand"; null when the hero has no model. The caller releases
/// the hero from the resource cache once the figure goes.
engine::NodePtr championFigure(int roleId);

class ChampionFigures {
public:
    ChampionFigures() = default;
    ChampionFigures(const ChampionFigures&) = delete;
    ChampionFigures& operator=(const ChampionFigures&) = delete;
    ~ChampionFigures() { release(); }

    /// Puts a hero's figure at the slot's origin, with the light of a suit of `suitPieces` pieces when given.
    void place(QKWidget& slot, int roleId, std::optional<int> suitPieces = std::nullopt);
    /// Removes every figure and releases each hero once.
    void release();
    int count() const { return static_cast<int>(placed_.size()); }

private:
    std::vector<std::pair<std::weak_ptr<QKWidget>, int>> placed_;
};

}  // namespace nf::tournaments
