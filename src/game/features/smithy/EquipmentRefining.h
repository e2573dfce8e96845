#pragma once
// Refining one piece: its extra attributes now, and a refining stone to draw them again.
#include "game/features/smithy/SmithyPieceFrame.h"

namespace nf::smithy {

class EquipmentRefining final : public SmithyPieceFrame {
public:
    static constexpr std::string_view kPath = "logic.smithy.EquipmentRefining";
    static constexpr int kStonesPerRefining = 1;
    explicit EquipmentRefining(std::int64_t instanceId = 0);
    void onShow() override;

private:
    void fillPanel(const model::CardEquipment& piece) override;
    void bindPanel() override;
};

}  // namespace nf::smithy
