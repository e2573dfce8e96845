#pragma once
// What the heroes read of the line-ups: each type's line-up and assists, the combined id list their fates and power
// are judged against, the editors' order of a line-up's heroes, and what a line-up gives its members (the assists'
// tacit bonus, the worn formation card, the codex's biography bonus, the homestead's level bonus, the treasure
// achievements, the pet's team vector).
#include "game/model/HeroSources.h"

namespace nf::lineup {

class LineupSources final : public model::HeroSources {
public:
    std::vector<model::HeroGmId> lineup(int fightType) const override;
    std::optional<std::vector<model::HeroGmId>> assists(int fightType) const override;
    std::optional<int> friendRoleId() const override;
    /// The template of a hired hero or an offered one, from the mercenaries.
    std::optional<int> hiredRoleId(model::HeroGmId gmId, int fightType) const override;
    bool freshRoleInStrategyPower(int fightType, model::HeroGmId gmId) override;
    /// While the bloody battle's map is shown, bonds follow its line-up.
    bool inBloodyBattle() const override;
    std::vector<int> lineupTemplateOrder(int fightType, std::optional<int> sortType) const override;
    void removeFromLineups(model::HeroGmId gmId) override;
    std::vector<int> linkedTemplateIds(int fightType) const override;
    /// The codex's biography, the homestead's and the treasure achievements' bonuses, which every member receives.
    model::LineupBonus memberBonus(int fightType, const model::CardRole& hero) const override;
    /// The tacit achievements', the formation card's and the treasure achievements' powers, which a member's stored
    /// total leaves out.
    long long memberPower(int fightType, const model::CardRole& hero) const override;
    /// The tacit achievements' and the formation card's effect maps.
    model::LineupEffects memberEffects(int fightType, const model::CardRole& hero) const override;
    /// The treasure achievements' active and passive effects, for every hero of the type.
    model::LineupEffects teamEffects(int fightType) const override;
    /// Every type's assists drop the heroes that left.
    void refreshAssistRoleList() override;
    /// The team vector of the pet serving the line-up type.
    model::GameAttributeData petBonus(int fightType) const override;
    /// The month cards' state, for the heroes' month-card bonuses.
    int monthCardState() const override;
};

}  // namespace nf::lineup
