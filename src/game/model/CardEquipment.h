#pragma once
// One piece of equipment: its item row, the server's state of the piece (intensify level, growth, stars, gems, order
// and breach, recast slots, refine level) and the attribute vectors, effect maps and power derived from them, which
// its wearer sums. A worn piece's set bonuses (star set, upgrade set) depend on all five pieces its wearer wears.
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

class CardRole;

/// One recast slot of a piece.
struct RecastRecord {
    int index = 0;
    int ratio = 0;  // basis points
    int quality = 0;
};

/// A set percent and, for the player's own piece, the set level reached and the table's rows in ascending order.
struct SetPercent {
    double percent = 0;
    std::optional<int> level;
    std::vector<int> rows;  // row ids
};

/// A recast title a piece has earned.
struct RecastTitleRow {
    int subType = 0;
    std::string describe_title;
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
    /// The server's hole count, when the gem positions have that many holes; otherwise the count kept.
    void setHoleCount(std::optional<int> count);
    /// Ignored for a hole above maxGem; an absent id empties the hole.
    void setGemPos(int hole, std::optional<int> itemId);
    /// The order's attributes and the breach row's power and effects; the totals follow at the next UpdateAttr.
    void setOrderLevel(int orderLevel, int breachLevel, long long exp);
    void setAddOrderExp(long long n) { orderCurrExp += n; }
    void setRecastInfo(std::vector<RecastRecord> list);
    /// Marks the piece as another player's and keeps the star set percent the server gave for it.
    void setStarAddPer(double percent);
    void UpdateBaseAttribute();
    /// The attribute and power pipeline; a worn piece then makes its wearer refresh its equipment layer.
    void UpdateAttr();
    void UpdatePower() { UpdateAttr(); }
    /// The totals the piece would have at another intensify level, all else as it is; the piece itself is unchanged.
    GameAttributeData totalAttrAtLevel(int level) const;
    void dispose() override;

    long long getpower() const { return power; }
    long long getExtraPower() const { return orderBreachPower; }
    std::map<int, double> GetTotalAttr() const { return totalAttr.attribute; }
    const GameAttributeData& GetTotalAttrArray() const { return totalAttr; }
    const GameAttributeData& getAttrWithOutGem() const { return totalAttrWithOutGem; }
    const GameAttributeData& getAttrWithGem() const { return totalAttrWithGem; }
    const GameAttributeData& getBaseAttribute() const { return attribute; }
    const GameAttributeData& getBaseAttributeOnOne() const { return baseAttribute; }
    const GameAttributeData& getExtraAttribute() const { return extraAttribute; }
    const GameAttributeData& getOrderLevelAttribute() const { return orderAttributeWithPerAdd; }
    const GameAttributeData& getBaseAttributeWithRecast() const { return baseAttributeWithRecast; }
    const GameAttributeData& getExtraAttributeWithRecast() const { return extraAttributeWithRecast; }
    int getOrderLevel() const { return orderLevel; }
    int getorderBreachLevel() const { return orderBreachLevel; }
    long long getCurrExp() const { return orderCurrExp; }
    std::optional<int> getGemPos(int hole) const;
    int getTotalGemNum() const { return maxGem; }
    double getGrow() const { return grow; }
    int getStar() const { return star; }
    const std::vector<RecastRecord>& getRecastInfo() const { return recastInfo; }
    double getRecastPercent() const { return recastPercent; }
    const RecastRecord* getRecastInfoByIdx(int index) const;
    const RecastRecord* getPercentByIndex(int index) const { return getRecastInfoByIdx(index); }
    /// The number of extra attributes, in the order the text wrote them.
    int getTotalExtraAttrNum() const { return static_cast<int>(extraAttribute.getIndexTable().size()); }

    /// Whether a gem fits a hole of this piece's slot kind.
    bool isCanMosaicStone(int itemId, int hole) const;
    /// Whether recast slot n can still improve.
    bool isCanRecaseGoOnByPos(int slot) const;
    /// Whether recast slot n is open: the slot before it reached the condition's quality.
    bool isCanTouchByPos(int slot) const;
    std::vector<RecastTitleRow> getNewTypeAdd() const;
    SetPercent getStarAddAttrPercent() const;
    SetPercent getUpgradeAddAttrPercent() const;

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
    double starAddPer = 0;
    bool isViewByOther = false;
    std::optional<int> equipHide;  // another player's piece: whether its owner hides it, as the server said
    std::map<int, int> gemId;
    std::vector<RecastRecord> recastInfo;
    double recastPercent = 0, extraPercent = 0;
    long long power = 0;
    GameAttributeData baseAttribute, extraAttribute, attribute, totalAttr, totalAttrWithOutGem, totalAttrWithGem;
    GameAttributeData orderAttribute, orderAttributeWithPerAdd, baseAttributeWithRecast, extraAttributeWithRecast;
    EffectExtraData immuneAttribute, effectExtraAttribute, beEffectExtraAttribute;
    EffectExtraData immuneBreachAttribute, effectExtraBreachAttribute, beEffectExtraBreachAttribute;
    EffectExtraData immuneGemAttribute, effectExtraGemAttribute, beEffectExtraGemAttribute;

private:
    CardRole* wearer() const;
    /// The attribute and power pipeline alone, without telling the wearer.
    void computeTotals();
    /// Each total effect map becomes its breach share plus its gem share.
    void sumEffectMaps();
};

}  // namespace nf::model
