#pragma once
// The steps of the tutorial guides, read by id. Row 10000 is the skill-icon step of the scripted fights, whose widget
// the fight names at run time; row 10001 is no step but describes the tutorial fight.
#include <array>
#include <optional>
#include <string>

#include "game/data/StaticTable.h"
#include "tables/PlayerGuideStepDataColumns.h"

namespace nf::data {

/// Two numbers of a step cell ("dx,dy").
struct GuidePair {
    double x = 0, y = 0;
};

struct PlayerGuideStepRow : PlayerGuideStepDataColumns {
    enum Type { Focus = 0, ButtonUnlock = 1, Picture = 2 };
    void finish();

    /// Forced unless the cell says 0 or false: a forced step masks the screen.
    bool isForce() const { return forced; }
    bool isSave() const { return save != 0; }
    bool hasWidget() const { return !widget_name.empty(); }

    bool forced = true;
    /// x, y, width, height in the screen's coordinates.
    std::optional<std::array<double, 4>> rect;
    /// dx, dy, dw, dh (the last two 0 when the cell gives two numbers).
    std::array<double, 4> shift{};
    std::optional<GuidePair> tipPos, handPos, effectPos, bgSize, bgPos, picPos;
};

class PlayerGuideStepTable final : public StaticTable<PlayerGuideStepRow> {
public:
    static constexpr int kSkillIconStep = 10000;
    static constexpr int kTutorialFight = 10001;
};

const PlayerGuideStepTable& PlayerGuideStepData();

}  // namespace nf::data
