#pragma once
// A hero's level and experience, the experience pills in the bag, and what one pill or one level's worth of them
// gives: the level reached and the power after, and the coins it costs. Levels stop at the team's level.
#include <string_view>
#include <vector>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class RoleTransferLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role.RoleTransferLayer";

    RoleTransferLayer() : HeroScreen("RoleTransferLayer") {}

    /// The pills the bag holds, smallest first.
    static std::vector<model::ItemCount> heldPills();

protected:
    Content content() override;
    void registerEvents() override;
};

}  // namespace nf::heroes
