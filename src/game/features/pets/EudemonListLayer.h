#pragma once
// The pet list, the pets' entry: every owned pet five to a row (those serving a line-up first), each opening the pet
// main screen, with the entries to release and to exchange pets.
#include <memory>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBar.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/pets/PetViews.h"

namespace nf::pets {

class EudemonListLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.Eudemon.EudemonListLayer";
    static constexpr std::string_view kLayout = "pets/PetMainList";
    static constexpr int kPerRow = 5, kMinRows = 3;
    static constexpr float kRowHeight = 150, kCellStep = 145;

    EudemonListLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    const PetList& pets() const { return list_; }
    const kit::RowList& grid() const { return grid_; }
    int rows() const { return gridRows(list_.length(), kPerRow, kMinRows); }

private:
    void fill(QKWidget& cell, int index);
    void leave();

    std::shared_ptr<kit::TopBar> head_;
    kit::RowList grid_;
    PetList list_;
    bool shown_ = false;
    /// The closing animation is playing.
    bool leaving_ = false;
};

}  // namespace nf::pets
