#pragma once
// A hero's meridians: every point's level, the genuine qi held, what raising the next point costs and gives, and the
// buttons to raise it, to raise every point as far as the qi goes, and to open the breakthroughs.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class MeridianLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.MeridianLayer";

    MeridianLayer() : HeroScreen("MeridianLayer") {}

protected:
    Content content() override;
};

}  // namespace nf::heroes
