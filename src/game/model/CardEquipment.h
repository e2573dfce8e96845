#pragma once
// One piece of equipment: its item row, the server's state of the piece and the attribute vectors and effect maps
// that its wearer sums. Here stand the levelled base, the extra attributes, gems, the order's breach row and power;
// recast shares, star and upgrade set percents and order attributes are the smithy's and count 0 until it fills them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/EffectExtraData.h"
#include "game/model/GameAttributeData.h"
#include "game/model/GameObject.h"
#include "game/model/HeroIds.h"

namespace nf::model {

/// One recast slot of a piece.
struct RecastRecord {
    int index = 0;
    int ratio = 0;  // basis points
    int quality = 0;
};

class CardEquipment final : public GameObject {
public:
    static constexpr int kEquipmentType = 2;  // EnumGameObjectType.Equipment

    explicit CardEquipment(int itemId);

    void setLevel(int level);
    void setQuality(int q) { quality = q; }
    void setStar(int s) { star = s; }
    void setBaseAttribute(std::string_view text);
    void setExtraAttribute(std::string_view text);
    void setGrow(std::optional<double> value);
    /// Ignored for a hole above maxGem; an absent id empties the hole.
    void setGemPos(int hole, std::optional<int> itemId);
    void setOrderLevel(int orderLevel, int breachLevel, long long exp);
    void setRecastInfo(std::vector<RecastRecord> list);
    void UpdateBaseAttribute();
    /// The attribute and power pipeline; a worn piece then makes its wearer refresh its equipment layer.
    void UpdateAttr();
    void UpdatePower() { UpdateAttr(); }

    long long getpower() const { return power; }
    long long getExtraPower() const { return orderBreachPower; }
    const GameAttributeData& GetTotalAttrArray() const { return totalAttr; }
    const GameAttributeData& getAttrWithOutGem() const { return totalAttrWithOutGem; }
    const GameAttributeData& getAttrWithGem() const { return totalAttrWithGem; }
    std::optional<int> getGemPos(int hole) const;

    std::int64_t gmId = 0;
    int level = 0;
    int orderLevel = 0;
    int orderBreachLevel = 0;
    long long orderBreachPower = 0;
    long long orderCurrExp = 0;
    WearerId equip;
    int equipType = 0;  // slot kind 1..5; 0 for an id without an item row
    int failPercent = 0;
    int refineLevel = 0;
    int usedlevel = 0;
    int special_equipment = 0;
    double grow = 0;
    int star = 0;
    int maxGem = 0;
    std::map<int, int> gemId;
    std::vector<RecastRecord> recastInfo;
    double recastPercent = 0, extraPercent = 0;
    long long power = 0;
    GameAttributeData baseAttribute, extraAttribute, attribute, totalAttr, totalAttrWithOutGem, totalAttrWithGem;
    EffectExtraData immuneAttribute, effectExtraAttribute, beEffectExtraAttribute;
    EffectExtraData immuneBreachAttribute, effectExtraBreachAttribute, beEffectExtraBreachAttribute;
    EffectExtraData immuneGemAttribute, effectExtraGemAttribute, beEffectExtraGemAttribute;
};

}  // namespace nf::model
