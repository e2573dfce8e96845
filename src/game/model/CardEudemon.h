#pragma once
// One battle pet: template, quality, star, trainer and the line-up types it helps, with the team vector it lends
// every hero of those line-ups. The pet feature computes the vectors from its tables; until then they are empty.
#include <cstdint>
#include <set>

#include "game/model/GameAttributeData.h"
#include "game/model/GameObject.h"

namespace nf::model {

class CardEudemon final : public GameObject {
public:
    CardEudemon(std::int64_t instance, int templateId) : instanceId(instance) { id = templateId; }

    const GameAttributeData& getTeamAttribute() const { return teamAttribute; }
    const GameAttributeData& getPetAttribute() const { return petAttribute; }

    std::int64_t instanceId = 0;
    int star = 0;
    std::int64_t trainerId = 0;
    std::set<int> fightTypes;
    GameAttributeData teamAttribute, petAttribute;
};

}  // namespace nf::model
