#pragma once
// Intensifying one piece: its level now, the level it reaches, the coins it costs; one level or as far as the coins
// and the player's level allow.
#include "game/features/smithy/SmithyPieceFrame.h"

namespace nf::smithy {

class SmithyIntensify final : public SmithyPieceFrame {
public:
    static constexpr std::string_view kPath = "logic.smithy.SmithyIntensify";
    explicit SmithyIntensify(std::int64_t instanceId = 0);

private:
    void fillPanel(const model::CardEquipment& piece) override;
    void bindPanel() override;

    bool toTop_ = false;  // the last request strengthens as far as the coins go
};

}  // namespace nf::smithy
