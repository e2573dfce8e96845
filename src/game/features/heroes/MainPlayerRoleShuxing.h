#pragma once
// The main hero's attributes, with the bonus the player's VIP level adds to them.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class MainPlayerRoleShuxing final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.MainPlayerRoleShuxing";

    MainPlayerRoleShuxing() : HeroScreen("MainPlayerRoleShuxing") {}
    void setCardRole(const model::HeroPtr& hero) { loadData(hero ? hero->gmId : 0); }

protected:
    Content content() override;
};

}  // namespace nf::heroes
