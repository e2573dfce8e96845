#pragma once
// The operations screen of one piece: what it is, the smithy's operations on it, and who wears it; pages through
// the pieces it was opened with (its wearer's, or the line-up's first).
#include <optional>

#include "game/common/kit/ButtonPair.h"
#include "game/features/smithy/SmithyPieceFrame.h"

namespace nf::smithy {

class SmithyBaseLayer final : public SmithyPieceFrame {
public:
    static constexpr std::string_view kPath = "logic.smithy.SmithyBaseLayer";

    explicit SmithyBaseLayer(std::int64_t instanceId = 0);
    /// The piece to show, the pieces to page through, the slot kind and whether the list is the line-up's.
    void loadData(std::int64_t instanceId, model::EquipList list, std::optional<int> slot, bool lineUp);
    /// Runs the operation of a smithy tab on the piece shown, as its button would (tabs numbered as the
    /// SmithyBase_* constants); a tab whose operation has no screen of its own leaves this one.
    void tabButtonClickHandle(int tab);

private:
    void fillPanel(const model::CardEquipment& piece) override;
    void bindPanel() override;

    /// The take-off and wear buttons: worn, the wear button (to give the piece to another hero) stands beside the
    /// take-off button; loose, it stands alone in the middle of the row.
    std::optional<kit::ButtonPair> wearRow_;
};

}  // namespace nf::smithy
