#pragma once
// What the next star of a hero costs (its souls, coins and other goods) and gives (attributes and power), with the
// button that asks for it.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class RoleStarUpPreviewLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.RoleStarUpPreviewLayer";

    RoleStarUpPreviewLayer() : HeroScreen("RoleStarUpPreviewLayer") {}
    void SetData(HeroGmId gmId) { loadData(gmId); }

protected:
    Content content() override;
};

}  // namespace nf::heroes
