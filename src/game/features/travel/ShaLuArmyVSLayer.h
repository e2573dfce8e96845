#pragma once
// The two sides of a travel challenge: the player's two travel line-ups and the other player's two, each a grid of
// nine with its power; the way to the line-up editor's double tab, and the challenge.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/features/travel/AdventureManager.h"

namespace nf::travel {

class ShaLuArmyVSLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "travel/ShaLuArmyVSLayer";

    ShaLuArmyVSLayer();
    void registerEvents() override;
    void onShow() override;
    void setData(std::vector<int> lineupTypes, const AdventureVersus& versus, int fightType);

private:
    void drawMine();

    std::vector<int> types_;
    AdventureVersus versus_;
    int fightType_ = 0;
};

}  // namespace nf::travel
