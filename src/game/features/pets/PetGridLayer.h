#pragma once
// The frame that the pet list and the release screen share: the top bar with coins and sycee, and a grid of the
// owned pets five to a row (those serving a line-up first), rebuilt from the pet manager on every show so that a pet
// gone or reordered since is never drawn stale. A screen on it draws each pet cell and adds its own buttons.
#include <memory>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/pets/EudemonManager.h"

namespace nf::pets {

class PetGridLayer : public kit::TopBarScreen {
public:
    static constexpr int kPerRow = 5;

    void initUI(const WidgetPtr& ui) override;

    const PetList& pets() const { return list_; }
    const kit::RowList& grid() const { return grid_; }
    /// The pets' rows, at least the screen's minimum.
    int rows() const;

protected:
    /// A screen of the layout whose grid shows at least minRows rows of cells of the given size.
    PetGridLayer(std::string_view layout, int minRows, Size cell);

    /// Draws one cell: the pet, or the empty frame for none.
    virtual void fill(QKWidget& cell, const PetPtr& pet) = 0;
    /// Takes the manager's pets again and redraws the grid.
    void rebuild();
    kit::RowList& cells() { return grid_; }

private:
    kit::RowList grid_;
    PetList list_;
    int minRows_;
    Size cell_;
};

}  // namespace nf::pets
