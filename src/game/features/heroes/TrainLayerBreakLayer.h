#pragma once
// Meridian breakthroughs: the success rate now and when it next rises, each point's breakthrough level, what the
// next breakthrough of the current point needs, and the button that tries it.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class TrainLayerBreakLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.TrainLayerBreakLayer";

    TrainLayerBreakLayer() : HeroScreen("TrainLayerBreakLayer") {}

    /// The point a breakthrough is tried on: the lowest breakthrough level among the points that reach the
    /// level its next breakthrough needs; none when no point does.
    static std::optional<int> breachPoint(const model::CardRole& hero);

protected:
    Content content() override;
};

}  // namespace nf::heroes
