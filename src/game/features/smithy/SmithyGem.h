#pragma once
// The gem holes of one piece: the gem in each opened hole (a tap takes it out), a gem from the bag for an empty one,
// and opening the next hole.
#include "game/features/smithy/SmithyPieceFrame.h"

namespace nf::smithy {

class SmithyGem final : public SmithyPieceFrame {
public:
    static constexpr std::string_view kPath = "logic.smithy.SmithyGem";
    static constexpr int kHoles = 3;
    explicit SmithyGem(std::int64_t instanceId = 0);
    void onShow() override;

    /// The first gem in the bag that fits the hole of the piece; 0 when none does.
    static int fittingGem(const model::CardEquipment& piece, int hole);

private:
    void fillPanel(const model::CardEquipment& piece) override;
    void bindPanel() override;
    void tapHole(int hole);
    void unlockNextHole();
};

}  // namespace nf::smithy
