#pragma once
// What the heroes read of the line-ups: each type's line-up and assists, the combined id list their fates and power
// are judged against, and the editors' order of a line-up's heroes.
#include "game/model/HeroSources.h"

namespace nf::lineup {

class LineupSources final : public model::HeroSources {
public:
    std::vector<model::HeroGmId> lineup(int fightType) const override;
    std::optional<std::vector<model::HeroGmId>> assists(int fightType) const override;
    std::optional<int> friendRoleId() const override;
    bool freshRoleInStrategyPower(int fightType, model::HeroGmId gmId) override;
    std::vector<int> lineupTemplateOrder(int fightType, std::optional<int> sortType) const override;
    void removeFromLineups(model::HeroGmId gmId) override;
    std::vector<int> linkedTemplateIds(int fightType) const override;
};

}  // namespace nf::lineup
