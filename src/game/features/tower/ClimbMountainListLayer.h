#pragma once
// The tower's main screen: its floors drawn as a tower the player scrolls, floor 1 at the bottom, three floors a
// cell, each with its figure, a flag for passed and current floors, a lock for the others and its stars; the current
// floor's number; the side stages' and the cave's buttons; and the selected floor's detail panel over the tower.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/tower/ClimbManager.h"

namespace nf {
class QKTableView;
}
namespace nf::data {
struct ClimbConfigureRow;
}
namespace nf::tower {

class ClimbMountainDetailLayer;

/// The floors the list shows: the first min(N, 3 x ceil((p + 19) / 3)) rows, p being the current floor's position
/// (the leading rows whose id is at most the current floor).
int shownFloorCount(const std::vector<int>& floorIds, int curId);

class ClimbMountainListLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.climb.ClimbMountainListLayer";
    static constexpr std::string_view kLayout = "tower/ClimbMountainListLayer";
    static constexpr std::string_view kCellLayout = "tower/ClimbMountainItem";
    static constexpr std::string_view kNodeLayout = "tower/ClimbMountainItemNode2";
    static constexpr float LIST_ITEM_HEIGHT = 640;
    static constexpr int kPerCell = 3;

    ClimbMountainListLayer();

    void loadHomeData(const ClimbInfo& info);
    void updateCurMountain(const ClimbInfo& info);
    void updateStar();

    int selectedFloor() const { return clickMountainItem_id_; }
    int shownCount() const { return int(mountainList_.size()); }
    /// The cells of the table: an empty one on top, then the floors three a cell, the highest first.
    int cellCount() const;
    ClimbMountainDetailLayer& detail() const { return *detailLayer_; }
    QKTableView* table() const { return table_.view(); }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    WidgetPtr makeCell();
    void fillCell(QKWidget& cell, int index);
    void loadMountainNode(QKWidget& node, const data::ClimbConfigureRow& row);
    void select(QKWidget& node, int floorId);
    void rebuildList();
    /// Lays the table out for the shown floors: the sky over the highest one stays out of the view's reach.
    void showFloorCells();
    void centreOnSelected();
    const data::ClimbConfigureRow* selectedRow() const;

    ClimbInfo homeInfo_;
    std::vector<const data::ClimbConfigureRow*> mountainList_;
    int clickMountainItem_id_ = 1;
    std::weak_ptr<QKWidget> clickMountainItem_;
    std::optional<int> curMountainItem_;
    std::shared_ptr<ClimbMountainDetailLayer> detailLayer_;
    kit::RowList table_;
    /// How far below its cell's top each of a cell's floors reaches up, its node's top edge.
    std::vector<float> floorTops_;
    /// While a finger holds the slider, the list follows the knob and not the other way round.
    bool sliderHeld_ = false;
};

}  // namespace nf::tower
