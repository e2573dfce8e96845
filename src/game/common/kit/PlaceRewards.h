#pragma once
// The reward table of a tournament or war by final place, sideways: one cell per award row of a type, in table
// order, each with its place picture and its first two rewards that give something (the first with its big icon,
// the second with its small one). The first and the last cells are wider and the first stands further right. The
// rows are read again at every showing.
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

namespace nf::kit {

/// The width and x of reward cell i (from 1) of n: the first and the last 164 wide, the others 140; the first at 24.
struct PlaceRewardCell {
    float width = 0, x = 0;
};
PlaceRewardCell placeRewardCellOf(int i, int n);

class PlaceRewardsLayer : public BaseLayer {
public:
    using PlacePicture = std::function<std::string(int row)>;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    int cellCount() const { return int(cells_.size()); }

protected:
    /// A layout with the close button "btn_close" and the cell "bg_1" in "panel_list", the award type, and the place
    /// picture of a row (from 1).
    PlaceRewardsLayer(std::string layout, int awardType, PlacePicture placePicture);

private:
    void fillCell(QKWidget& cell, int row);

    int awardType_;
    PlacePicture placePicture_;
    WidgetPtr template_;
    std::shared_ptr<QKScrollView> table_;
    std::vector<WidgetPtr> cells_;
};

}  // namespace nf::kit
