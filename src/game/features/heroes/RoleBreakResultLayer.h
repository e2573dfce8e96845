#pragma once
// After a hero's quality rose: its new quality and the totals it now has.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class RoleBreakResultLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role.RoleBreakResultLayer";

    RoleBreakResultLayer() : HeroScreen("RoleBreakResultLayer") {}

protected:
    Content content() override;
};

}  // namespace nf::heroes
