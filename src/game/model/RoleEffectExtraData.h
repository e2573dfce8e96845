#pragma once
// One hero's stack of special-effect maps of one kind: a layer per source and their total. The hero owns three
// (immune, effects dealt, effects suffered); its growth layers, skills and equipment write the layers, the fight reads
// the totals.
#include <functional>
#include <string>
#include <string_view>

#include "game/model/EffectExtraData.h"

namespace nf::model {

class RoleEffectExtraData {
public:
    /// The owner's current level, read when the per-level layer is summed.
    explicit RoleEffectExtraData(std::function<int()> heroLevel = {});

    /// Clears every layer.
    void restart();
    /// "id_base_perLevel|...": base values and per-level increase, then the total (an empty text stops early).
    void initBaseAttribute(std::string_view text);
    /// total = base + up × level + skill + qimen + practice + equip + skybook + xinfa + tianMing + faction.
    void updateAttribute();
    long long updatePower() { return power = 0; }
    bool isNeedUpdateByLevelUp() const { return !attributeUp.isEmpty(); }
    void clearSkillAttribute() { skillAttribute.clear(); }

    EffectExtraData& getSkillAttribute() { return skillAttribute; }
    EffectExtraData& getPracticeAttribute() { return practiceAttribute; }
    EffectExtraData& getQimenAttribute() { return qimenAttribute; }
    EffectExtraData& getEquipAttribute() { return equipAttribute; }
    EffectExtraData& getSkyBookAttribute() { return skybookAttribute; }
    EffectExtraData& getFactionAttribute() { return factionAttribute; }
    EffectExtraData& getXinFaAttribute() { return xinfaAttribute; }
    EffectExtraData& getTianMingAttribute() { return tianMingAttribute; }
    const EffectExtraData& total() const { return totalAttribute; }
    std::string displayString() const { return totalAttribute.displayString(); }

    EffectExtraData baseAttribute, attributeUp, skillAttribute, practiceAttribute, qimenAttribute, equipAttribute,
        skybookAttribute, xinfaAttribute, tianMingAttribute, factionAttribute, totalAttribute;
    long long power = 0;

private:
    std::function<int()> heroLevel_;
};

}  // namespace nf::model
