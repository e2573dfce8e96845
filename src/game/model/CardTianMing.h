#pragma once
// A destiny stone: its slot on the wearer (1-9, 0 when not placed), quality, level and experience, and the three
// effect maps and power it grants. The destiny feature computes the maps from its tables; until then they are empty.
#include <cstdint>

#include "game/model/EffectExtraData.h"
#include "game/model/GameObject.h"
#include "game/model/HeroIds.h"

namespace nf::data {
struct ItemRow;
}

namespace nf::model {

class CardTianMing final : public GameObject {
public:
    explicit CardTianMing(std::int64_t instance) : instanceId(instance) {}

    /// Recomputes the combined map from the three.
    void updateAttr() {
        totalAttribute.clear();
        totalAttribute.setAddAttData(irtotalAttribute);
        totalAttribute.setAddAttData(eatotalAttribute);
        totalAttribute.setAddAttData(eptotalAttribute);
    }

    int pos = 0;
    std::int64_t instanceId = 0;
    int level = 0;
    long long exp = 0;
    long long power = 0;
    const data::ItemRow* config = nullptr;
    EffectExtraData irtotalAttribute, eatotalAttribute, eptotalAttribute, totalAttribute;
    WearerId equip;
};

}  // namespace nf::model
