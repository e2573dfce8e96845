/*
 * Stacks a hero's effect layers and sums them into one total. Code that fills a layer through its
 * getter has to call updateAttribute afterwards, because the total is a separate map that does not
 * follow the layers. initBaseAttribute makes that call itself after parsing.
 */
#include "game/model/RoleEffectExtraData.h"

#include "game/data/StringUtil.h"

namespace nf::model {

RoleEffectExtraData::RoleEffectExtraData(std::function<int()> heroLevel) : heroLevel_(std::move(heroLevel)) {
    restart();
}

void RoleEffectExtraData::restart() {
    for (EffectExtraData* layer :
         {&baseAttribute, &attributeUp, &skillAttribute, &practiceAttribute, &qimenAttribute, &equipAttribute,
          &skybookAttribute, &xinfaAttribute, &tianMingAttribute, &factionAttribute, &totalAttribute})
        layer->clear();
    power = 0;
}

void RoleEffectExtraData::initBaseAttribute(std::string_view text) {
    baseAttribute.clear();
    attributeUp.clear();
    if (text.empty()) return;
    for (const std::string& entry : data::stringToTable(text)) {
        const auto parts = data::stringToNumberTable(entry, "_");
        // The id and the base value must both be numbers, while the per-level part may be absent.
        // "5_100_20" stores base 100 and growth 20 for id 5, so at level 10 the two give 300.
        if (parts.size() < 2 || !parts[0] || !parts[1]) continue;
        const int id = static_cast<int>(*parts[0]);
        baseAttribute.addAttr(id, *parts[1]);
        if (parts.size() >= 3 && parts[2]) attributeUp.addAttr(id, *parts[2]);
    }
    updateAttribute();
}

void RoleEffectExtraData::updateAttribute() {
    totalAttribute.clone(baseAttribute);
    // Without a level callback the level is 0, so growth adds nothing.
    const int level = heroLevel_ ? heroLevel_() : 0;
    for (const auto& [id, v] : attributeUp.attribute) totalAttribute.addAttr(id, v * level);
    for (const EffectExtraData* layer : {&skillAttribute, &qimenAttribute, &practiceAttribute, &equipAttribute,
                                         &skybookAttribute, &xinfaAttribute, &tianMingAttribute, &factionAttribute})
        totalAttribute.setAddAttData(*layer);
    totalAttribute.power = 0;
    power = 0;
}

}  // namespace nf::model
