#pragma once
// The main hero's qimen chart: the steps lit and breakthroughs made, what the next step costs and gives, and the
// buttons to light it and to break through once a stretch of the chart is lit.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class MainRoleStarUp final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.MainRoleStarUp";

    MainRoleStarUp() : HeroScreen("MainRoleStarUp") {}

protected:
    Content content() override;
};

}  // namespace nf::heroes
