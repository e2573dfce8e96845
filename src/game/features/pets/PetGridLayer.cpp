/*
 * Lays the owned pets out in a grid of whole rows, leaving the look of a cell to the derived
 * screen's fill. rebuild replaces the list before it sets the cell count, since the grid's
 * callback reads pets from that list.
 */
#include "game/features/pets/PetGridLayer.h"

#include "framework/ui/QKUIBase.h"
#include "game/features/pets/PetViews.h"

namespace nf::pets {

PetGridLayer::PetGridLayer(std::string_view layout, int minRows, Size cell)
    : TopBarScreen(std::string(layout)), minRows_(minRows), cell_(cell) {}

void PetGridLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Eudemon, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    find("btn_listType")->setVisible(false);
    grid_ = kit::RowList(
        *find("panel_list"), [] { return createUIByLayoutNew("pets/PetCell"); }, cell_,
        [this](QKWidget& cell, int index) {
            // Grid cells count from 0, the list from 1. Cells past the last pet get null, the
            // empty frame.
            const PetPtr* at = list_.objectAt(index + 1);
            fill(cell, at ? *at : nullptr);
        },
        {.perRow = kPerRow});
}

int PetGridLayer::rows() const { return gridRows(list_.length(), kPerRow, minRows_); }

void PetGridLayer::rebuild() {
    list_ = gridOrder();
    // With 7 pets and a minimum of 3 rows this gives 15 cells, 8 of them empty.
    grid_.setCount(rows() * kPerRow);
}

}  // namespace nf::pets
