#pragma once
// The main hero's skills: which are in use, their levels, what raising the next one costs and gives, and the
// buttons to raise it and to take another skill into use.
#include <optional>
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class MainSkillListLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role.MainSkillListLayer";

    explicit MainSkillListLayer(bool gradeable = false) : HeroScreen("MainSkillListLayer"), gradeable_(gradeable) {}
    bool gradeable() const { return gradeable_; }

protected:
    Content content() override;

private:
    bool gradeable_;
};

}  // namespace nf::heroes
