#pragma once
// The defence line-up of one of the player's mines: the typed line-up editor over the mine's own type, whose list
// leaves out the heroes who defend the other mine, so that no hero stands in both. Its hit-point variant shows the
// robber's carried hit points on the heroes of a line-up.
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

/// The same editor over a line-up type with every own hero offered, by quality, each showing the hit points the
/// robbery carries (full where the rob record has none): a fallen hero greys, with his death mark on the grid.
/// Without the skill strategies, the formation card and the equipment swap.
class MiningMainArmyLayer final : public lineup::ArmyNewLayer {
public:
    static constexpr std::string_view kPath = "logic.mining.MiningMainArmyLayer";
    static constexpr std::string_view kLayout = "mines/BloodyArmyLayer";

    /// The main line-up.
    MiningMainArmyLayer();
    explicit MiningMainArmyLayer(int type);

    /// A hero's carried hit points and full ones.
    static double currentBlood(const model::CardRole& hero);
    static double fullBlood(const model::CardRole& hero);

protected:
    QKArray<int> listedHeroes(int sortType) override;
    int initialSort() const override;
    void decorateEntry(QKWidget& entry, const model::CardRole& hero) override;
    void decorateCells() override;
    bool strategyTools() const override { return false; }
    kit::LineupEditorPlace editorPlace() const override { return {.dragAtFirstMove = true}; }
};

}  // namespace nf::mines
