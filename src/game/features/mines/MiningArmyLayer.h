#pragma once
// The defence line-up of one of the player's mines: the typed line-up editor over the mine's own type, whose list
// leaves out the heroes who defend the other mine, so that no hero stands in both.
#include <string_view>

#include "game/features/lineup/ArmyNewLayer.h"

namespace nf::mines {

class MiningArmyLayer final : public lineup::ArmyNewLayer {
public:
    /// The mine the manager's opener named last, 1 or 2.
    MiningArmyLayer();
    explicit MiningArmyLayer(int mineIndex);

    int mineIndex() const { return mineIndex_; }

protected:
    QKArray<int> listedHeroes(int sortType) override;
    /// A cell's hero is carried at the first move.
    kit::LineupEditorPlace editorPlace() const override { return {.dragAtFirstMove = true}; }

private:
    int mineIndex_;
};

}  // namespace nf::mines
