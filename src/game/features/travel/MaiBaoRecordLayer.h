#pragma once
// The player's burials: what he buried where and when, and whether another player has dug it up.
#include "game/features/travel/WaBaoRecordLayer.h"

namespace nf::travel {

class MaiBaoRecordLayer final : public WaBaoRecordLayer {
public:
    MaiBaoRecordLayer() : WaBaoRecordLayer("MaiBaoRecordLayer") {}
    void setInfo(const s2c::BURIED_HISTORY& record);

private:
    std::string lineOf(const s2c::TreasureHistory& h) const override;
    std::string stateOf(const s2c::TreasureHistory& h) const override;
};

}  // namespace nf::travel
