#pragma once
// Every total attribute of a hero, two to a line, with its power; a hero that is not a protagonist can be renamed
// from here.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class RoleAttributeDetail final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role.RoleAttributeDetail";

    RoleAttributeDetail() : HeroScreen("RoleAttributeDetail") {}

protected:
    Content content() override;
};

/// The attribute lines of a hero's totals: the facts, then the rest in the steps panel.
void fillAttributes(kit::HeroFrame::Content& c, const model::CardRole& hero);

}  // namespace nf::heroes
