#pragma once
// The reward table of a tournament or war by final place, sideways: one cell per award row of a type, in table
// order, each with its place picture and its first two rewards that give something (the first with its big icon,
// the second with its small one). The first and the last cells are wider and the first stands further right. The
// rows are read again at every showing and at refreshUI. A table of its own cut (`Cells`) takes another cell
// template, cells of one width, or the first two rewards as they stand, and fills the rest of a cell in `fillMore`.
//
//     class MyRewardLayer final : public kit::PlaceRewardsLayer {
//         MyRewardLayer() : PlaceRewardsLayer(kLayout, 6, [](int row) { return placePicture(row); }) {}
//     };
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"

namespace nf {
class QKScrollView;
}

namespace nf::data {
struct ChampionsAwardRow;
}

namespace nf::kit {

/// The width and x of reward cell i (from 1) of n: the first and the last 164 wide, the others 140; the first at 24.
struct PlaceRewardCell {
    float width = 0, x = 0;
};
PlaceRewardCell placeRewardCellOf(int i, int n);

/// The cut of a reward table's cells: the template's name in "panel_list", one width for every cell (0: the wide
/// first and last), and whether rewards that give nothing are passed over.
struct PlaceRewardCells {
    std::string name = "bg_1";
    float width = 0;
    bool skipEmpty = true;
};

class PlaceRewardsLayer : public BaseLayer {
public:
    /// A row's place picture (from 1); an empty path shows none.
    using PlacePicture = std::function<std::string(int row)>;
    using Cells = PlaceRewardCells;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    /// Reads the rows again and fills the list.
    void refreshUI();
    int cellCount() const { return int(cells_.size()); }

protected:
    /// A layout with the close button "btn_close" and the cell template in "panel_list", the award type, and the
    /// place picture of a row (from 1).
    PlaceRewardsLayer(std::string layout, int awardType, PlacePicture placePicture, Cells cut = {});
    /// The rest of the cell of row `row` (from 1), after its picture and rewards.
    virtual void fillMore(QKWidget& cell, int row, const data::ChampionsAwardRow& award);

private:
    void fillCell(QKWidget& cell, int row);

    int awardType_;
    PlacePicture placePicture_;
    Cells cut_;
    WidgetPtr template_;
    std::shared_ptr<QKScrollView> table_;
    std::vector<WidgetPtr> cells_;
};

}  // namespace nf::kit
