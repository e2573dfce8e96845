#pragma once
// One skill of a hero: its name, level, anger and cool-down, and what it does; for a hero the player owns, the
// button that raises it.
#include <optional>
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class SkillDetailLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role.SkillDetailLayer";

    SkillDetailLayer() : HeroScreen("SkillDetailLayer") {}

    /// A skill of a hero template at a level (the owned hero's level of it when none is given).
    void loadData(int heroId, int skillId, std::optional<int> level = std::nullopt) {
        heroId_ = heroId;
        skillId_ = skillId;
        level_ = level;
    }
    int skillId() const { return skillId_; }

protected:
    Content content() override;

private:
    int heroId_ = 0, skillId_ = 0;
    std::optional<int> level_;
};

}  // namespace nf::heroes
