#pragma once
// An ordinary hero's skills and their levels, the skill points held, what raising the next skill costs and gives,
// and the buttons to raise it, to raise every skill as far as it goes, and to read a skill.
#include <optional>
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class RoleSkillListLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role.RoleSkillListLayer";

    /// gradeable: the hero is of the top quality, or can still rise to it.
    explicit RoleSkillListLayer(bool gradeable = false) : HeroScreen("RoleSkillListLayer"), gradeable_(gradeable) {}
    bool gradeable() const { return gradeable_; }

    /// The first skill below the hero's level and the skill cap, in list order.
    static std::optional<model::SpellRef> nextSkill(const model::CardRole& hero);

protected:
    Content content() override;

private:
    bool gradeable_;
};

/// The skill lines of a list: "name Lv n", one skill a line.
std::vector<std::string> skillLines(const std::vector<model::SpellRef>& skills, std::size_t maxLines,
                                    const std::vector<bool>& inUse = {});
/// The coins that raising a skill from its level costs; 0 when the level names none.
long long skillRaiseCoins(int level);
/// The step that names the skill's next level and its coins.
std::string skillRaiseStep(const model::SpellRef& skill);
/// Raises one skill of the hero a level (skill 0: every skill as far as they go). Short of a skill point, the
/// points' buy-back opens and nothing is sent.
void raiseSkill(model::HeroGmId id, int skill);

}  // namespace nf::heroes
