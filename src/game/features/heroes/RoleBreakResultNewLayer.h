#pragma once
// The result of a hero's upgrade (a martial level, a star, a quality, a sky book, a practice): what rose and the
// power before and after. The opener builds it with the three values and leaves showing it to the caller.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class RoleBreakResultNewLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role.RoleBreakResultNewLayer";

    /// kind: CardRoleManager::UpEffectType; the hero; its power before the upgrade.
    RoleBreakResultNewLayer(int kind = 0, model::HeroGmId gmId = 0, long long powerBefore = 0)
        : HeroScreen("RoleBreakResultNewLayer"), kind_(kind), powerBefore_(powerBefore) {
        loadData(gmId);
    }

protected:
    Content content() override;

private:
    int kind_;
    long long powerBefore_;
};

}  // namespace nf::heroes
