#pragma once
// A hero's fates: each bond's title, whether it is open, and what it gives; a fate charm binds the first closed bond
// of an owned hero for a while.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class FateDetail final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role.FateDetail";

    FateDetail() : HeroScreen("FateDetail") {}
    /// The bonds of an owned hero, or of a template the player may not own.
    void setRoleId(int templateId) { templateId_ = templateId; }

    /// The goods that binds a fate.
    static constexpr int kFateCharm = 5010;

protected:
    Content content() override;
    void registerEvents() override;

private:
    int templateId_ = 0;
};

}  // namespace nf::heroes
