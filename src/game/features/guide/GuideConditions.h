#pragma once
// Whether the player's state lets a guide start: every condition a guide names must hold. The state is asked of the
// features through GuideWorld; a question nobody answers gets the answer of a player who has nothing yet.
#include <functional>
#include <optional>
#include <string>

#include "game/data/PlayerGuideTable.h"

namespace nf::guide {

/// What the conditions read of the player and the features around the tutorial.
struct GuideWorld {
    std::function<int()> level;
    std::function<bool(int guideId)> isGuideDone;
    /// Heroes in the main line-up, and whether one stands at a grid position (1 to 9).
    std::function<int()> lineUpCount;
    std::function<bool(int position)> lineUpHas;
    /// The profession mark ("outline") of the hero at a grid position, "" when none stands there.
    std::function<std::string(int position)> lineUpOutline;
    std::function<int()> heroCount;
    /// Some hero has all six martial-book slots filled.
    std::function<bool()> martialBooksFull;
    /// A stage's status (1 passed, 2 the next to play, 3 locked), absent for a stage the campaign does not know.
    std::function<std::optional<int>(int stage)> stageStatus;
    /// The campaign challenges left today.
    std::function<int()> stamina;
    /// Equipment of a type (0 every type) worn by some hero, and owned at all.
    std::function<bool(int type)> wearsEquipment, ownsEquipment;
    /// Some worn piece is below its strengthening cap, with a cost for the next level.
    std::function<bool()> wornPieceStrengthens;
    /// The fourteen-day goals are still running.
    std::function<bool()> sevenDaysRunning;
};

/// Stage statuses as the campaign reports them.
inline constexpr int kStagePassed = 1, kStageCurrent = 2, kStageClosed = 3;

/// True when every condition present holds.
bool conditionsPass(const data::GuideConditions& c, const GuideWorld& world);

/// The grid cell the line-up's put step leads the new hero to: the one numbered by the heroes on the line-up, so
/// that the heroes fill the cells in order, while it is free; when a hero stands there already (a drop would take
/// his place rather than add one), the lowest free cell. 0 when every cell is taken.
int putHeroCell(const GuideWorld& world);

}  // namespace nf::guide
