#pragma once
// A nearby player's card on the travel map: his head, name, level and his two line-ups' powers, and the challenge
// that leads to the versus screen.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/travel/AdventureManager.h"

namespace nf::travel {

class ShaLuNearbyInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/ShaLuNearbyInfoLayer";

    ShaLuNearbyInfoLayer();
    void registerEvents() override;
    void setInfo(const AdventureOpponent& opponent, int value);

private:
    AdventureOpponent opponent_;
    int value_ = 0;
};

}  // namespace nf::travel
