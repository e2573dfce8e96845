#pragma once
// One copy of a sky book: the server's state of the copy (level, breakthrough, the essentials in its holes, gems)
// and the attribute vector, effect maps and power that its wearer copies into its sky-book layer. The growth
// features compute the totals from the book tables; until then a book's totals are empty.
#include <cstdint>
#include <map>
#include <optional>

#include "game/model/EffectExtraData.h"
#include "game/model/GameAttributeData.h"
#include "game/model/GameObject.h"
#include "game/model/HeroIds.h"

namespace nf::model {

class CardSkyBook final : public GameObject {
public:
    explicit CardSkyBook(int templateId) { id = templateId; }

    void setLevel(int l) { level = l; }
    void setTupoLevel(int breach) { tupoLevel = breach; }
    /// The essential stone in a hole; an id of 0 or less empties it.
    void setStonePos(int hole, int stoneId) {
        if (stoneId > 0)
            sbStoneId[hole] = stoneId;
        else
            sbStoneId.erase(hole);
    }
    std::optional<int> getStonePos(int hole) const {
        const auto it = sbStoneId.find(hole);
        return it == sbStoneId.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void updatePower() { power = totalAttribute.getPower() + gemPower + canWuBeExtraPower; }
    long long getpower() const { return power; }
    const GameAttributeData& getTotalAttrArray() const { return totalAttribute; }
    const EffectExtraData::Map& getImmuneAttr() const { return immune.attribute; }
    const EffectExtraData::Map& getEffectExtraAttr() const { return effectExtra.attribute; }
    const EffectExtraData::Map& getBeEffectExtraAttr() const { return beEffectExtra.attribute; }

    std::int64_t instanceId = 0;
    int level = 1;
    int tupoLevel = 0;
    std::map<int, int> sbStoneId;
    WearerId equip;
    GameAttributeData totalAttribute;
    EffectExtraData immune, effectExtra, beEffectExtra;
    long long gemPower = 0, canWuBeExtraPower = 0, power = 0;
};

}  // namespace nf::model
