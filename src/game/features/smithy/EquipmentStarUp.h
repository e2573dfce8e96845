#pragma once
// Raising one piece a star: its star and growth now, the star it reaches, the fine steel it costs and the failure
// compensation a miss has built up.
#include "game/features/smithy/SmithyPieceFrame.h"

namespace nf::smithy {

class EquipmentStarUp final : public SmithyPieceFrame {
public:
    static constexpr std::string_view kPath = "logic.smithy.EquipmentStarUp";
    /// The goods that pay for a star.
    static constexpr int kStarMaterial = 1102;
    explicit EquipmentStarUp(std::int64_t instanceId = 0);

private:
    void fillPanel(const model::CardEquipment& piece) override;
    void bindPanel() override;
};

}  // namespace nf::smithy
