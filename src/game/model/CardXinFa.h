#pragma once
// A heart method (or a stack of its fragments): the server's record of its growth lines and the total attribute set
// that its wearer copies into its heart-method layers. The heart-method feature computes the layers from the tables;
// until then a method's totals are empty.
#include <cstdint>

#include "game/model/GameAttributeData.h"
#include "game/model/GameObject.h"
#include "game/model/HeroIds.h"

namespace nf::model {

class CardXinFa final : public GameObject {
public:
    explicit CardXinFa(std::int64_t instance) : instanceId(instance) {}

    void updatePower() { power = totalAttribute.getPower(); }
    long long getpower() const { return power; }

    std::int64_t instanceId = 0;
    int itemId = 0;
    int level = 0;
    int star = 0;
    int count = 0;
    WearerId equip;
    GameAttributeData totalAttribute, specialAttribute;
    long long power = 0;
};

}  // namespace nf::model
