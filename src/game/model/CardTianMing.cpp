/*
 * Applies partial server records to a destiny stone and derives its effect maps and power from the
 * destiny table. setData takes over the fields a record carries and ends with one updateAttr,
 * which rebuilds the results from kind, quality and level for getpower to read. Code that changes
 * those public fields directly has to call updateAttr itself.
 */
#include "game/model/CardTianMing.h"

#include "framework/core/Game.h"
#include "game/data/DestinyTables.h"
#include "game/data/ItemTable.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/GameAttributeData.h"
#include "messages/heroes.h"

namespace nf::model {

void CardTianMing::setData(const s2c::HeroDestinyRecord& record) {
    if (record.instanceId) instanceId = *record.instanceId;
    if (record.templateId) {
        itemId = *record.templateId;
        id = itemId;
        config = data::ItemData().objectByID(itemId);
        name = config ? config->name : "";
        type = config ? config->type : 0;
    }
    if (record.roleId) {
        carrierGmId = *record.roleId;
        // Reset first, so a stone that was taken off, or moved to a hero the client lacks, does
        // not keep its former wearer.
        equip = {};
        if (carrierGmId != 0 && Game::exists())
            if (auto* heroes = Game::current().find<model::CardRoleManager>())
                if (const auto hero = heroes->getRoleByGmid(carrierGmId)) equip = WearerId{hero->id};
    }
    if (record.stepExp) exp = *record.stepExp;
    if (record.quality) quality = *record.quality;
    if (record.pos) pos = *record.pos;
    if (record.level) level = *record.level;
    updateAttr();
}

void CardTianMing::updateAttr() {
    // Emptied in place: a slot that copied the maps keeps its own copy until the hero re-slots the stone.
    for (EffectExtraData* set : {&irtotalAttribute, &eatotalAttribute, &eptotalAttribute, &totalAttribute})
        set->clear();
    power = 0;
    // Without a goods row there is no kind to look up, so the stone ends with empty maps and zero
    // power.
    if (!config) return;
    const data::BonusSums sums = data::DesTinyData().getTianMingAttrByTypeAndQualityLevel(getKind(), quality, level);
    irtotalAttribute.add(sums.immune);
    eatotalAttribute.add(sums.active);
    eptotalAttribute.add(sums.passive);
    for (const EffectExtraData* set : {&irtotalAttribute, &eatotalAttribute, &eptotalAttribute})
        totalAttribute.setAddAttData(*set);
    power = sums.power;
}

// Worked out on each call: 300 from the maps and 50 from the table give 350.
long long CardTianMing::getpower() const { return GameAttributeData::powerOf(totalAttribute.attribute) + power; }

int CardTianMing::getShape() const { return config ? config->type : 0; }

int CardTianMing::getKind() const { return config ? config->kind : 0; }

void CardTianMing::dispose() {
    GameObject::dispose();
    instanceId = 0;
    itemId = 0;
    config = nullptr;
    level = pos = 0;
    exp = power = 0;
    carrierGmId = 0;
    equip = {};
    for (EffectExtraData* set : {&irtotalAttribute, &eatotalAttribute, &eptotalAttribute, &totalAttribute})
        set->clear();
}

}  // namespace nf::model
