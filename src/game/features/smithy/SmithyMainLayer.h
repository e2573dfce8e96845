#pragma once
// The smithy's front: the player's pieces, worn or in the bag, a row each; a row opens the piece's operations.
#include <cstdint>
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/common/kit/KeptOrder.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/Tabs.h"
#include "game/model/EquipmentManager.h"

namespace nf::smithy {

class SmithyMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.smithy.SmithyMainLayer";
    static constexpr std::string_view kLayout = "smithy/SmithyMainLayer";
    static constexpr int kTabWorn = 0, kTabLoose = 1;
    /// The row of the worn piece the strengthening guide leads to (EquipmentManager::pieceToStrengthen): one on the
    /// line-up that can still be strengthened, past pieces at their cap and those of benched heroes. The other rows are
    /// "piece1", "piece2" ... by their place in the list.
    static constexpr std::string_view kIntensifyRow = "piece_intensify";

    SmithyMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The tab to open on; none: the worn pieces, or the bag when nothing is worn.
    std::optional<int> selectedTab;
    /// Opened anew on that tab (none as above): the next show chooses the tab again. Shown again later (a piece's
    /// screen over it closed), the screen keeps the tab the player was on.
    void openOn(std::optional<int> tab);
    int tab() const { return tab_.value_or(kTabWorn); }
    const model::EquipList& shown() const { return pieces_; }
    const kit::RowList& rows() const { return rows_; }

private:
    void showTab(int tab);
    void refreshUI();
    void fillRow(QKWidget& row, int index);

    kit::Tabs tabs_;
    kit::RowList rows_;
    model::EquipList pieces_;
    /// The index of the row named kIntensifyRow; none on the bag's tab or when no piece on the line-up can grow.
    std::optional<int> intensifyRow_;
    /// The pieces' instance ids in the order the tab shows them, kept while it stays open.
    kit::KeptOrder<std::int64_t> order_;
    /// The tab shown; none until the first show after an opening.
    std::optional<int> tab_;
};

}  // namespace nf::smithy
