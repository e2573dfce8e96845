#pragma once
// The smithy's front: the player's pieces, worn or in the bag, a row each; a row opens the piece's operations.
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/Tabs.h"
#include "game/features/smithy/EquipmentManager.h"

namespace nf::smithy {

class SmithyMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.smithy.SmithyMainLayer";
    static constexpr std::string_view kLayout = "smithy/SmithyMainLayer";
    static constexpr int kTabWorn = 0, kTabLoose = 1;

    SmithyMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The tab to open on; none: the worn pieces, or the bag when nothing is worn.
    std::optional<int> selectedTab;
    const EquipList& shown() const { return pieces_; }
    const kit::RowList& rows() const { return rows_; }

private:
    void showTab(int tab);
    void refreshUI();
    void fillRow(QKWidget& row, int index);

    kit::Tabs tabs_;
    kit::RowList rows_;
    EquipList pieces_;
    int tab_ = kTabWorn;
};

}  // namespace nf::smithy
