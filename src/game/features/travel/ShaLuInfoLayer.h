#pragma once
// The player's massacre record in travel: today's count, the best, the wins and the place on the board.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/travel/AdventureManager.h"

namespace nf::travel {

class ShaLuInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/ShaLuInfoLayer";

    ShaLuInfoLayer();
    void registerEvents() override;
    void setInfo(const AdventureMassacre& record);
};

}  // namespace nf::travel
