/*
 * Turns a hero record into a hero object and reads its attributes, power and effect rates from it.
 * heroFromRecord sets the basics, wearRecordedPieces and addGrowth put further layers on top, and
 * weighedHero then updates equipment, fates and totals in that order. strengthOf reads the
 * finished hero, either alone or within a line-up. Absent record fields mostly fall back to 0 or
 * an empty list. npcPower stands apart: it needs no hero object, just an attribute text and a
 * skill row.
 */
#include "game/model/HeroStrength.h"

#include <algorithm>
#include <string>

#include "framework/core/Log.h"
#include "game/data/BaseDataManager.h"
#include "game/data/MartialTables.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillLevelData.h"
#include "game/model/CardRole.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardTianMing.h"
#include "game/model/CardXinFa.h"
#include "game/model/EquipmentManager.h"
#include "game/model/HeroSources.h"
#include "game/model/MartialInstance.h"
#include "messages/heroes.h"

namespace nf::model {

void applyMartial(CardRole& hero, int martialLevel, const std::vector<s2c::MartialSlotRecord>& books) {
    hero.martialLevel = martialLevel;
    // Emptied first, so a slot the new list doesn't name ends up free instead of keeping its old
    // book.
    for (auto& slot : hero.martialList) slot.reset();
    for (const auto& record : books) {
        const int position = record.position.value_or(0);
        const auto* book = data::MartialData().objectByID(record.bookId.value_or(0));
        // Positions count from 1, so a record without one reads as 0 and is left out here, as is
        // an unknown book id. The remaining books are still placed.
        if (!book || position < 1 || position > CardRole::kMartialSlots) {
            logInfo("martial book left out: " + std::to_string(record.bookId.value_or(0)) + " at " +
                    std::to_string(position));
            continue;
        }
        hero.addMartial(*book, position).enchantLevel = record.enchantLevel.value_or(0);
    }
    // Runs once after the loop, when rank and slots are both final.
    hero.refreshMartial();
}

QianXiuRecord potentialOf(const s2c::HeroPracticeRecord& record) {
    return {record.stage.value_or(0), record.attIndex.value_or(std::vector<int>{}),
            record.value.value_or(std::vector<int>{})};
}

std::shared_ptr<CardRole> heroFromRecord(const s2c::HeroRecord& record) {
    auto hero = std::make_shared<CardRole>(record.id.value_or(0));
    hero->gmId = record.userid.value_or(0);
    hero->setLevel(record.level.value_or(0));
    hero->curExp = record.curexp.value_or(0);
    std::vector<SpellRef> spells;
    for (const auto& s : record.spellId.value_or(std::vector<s2c::HeroSkillRecord>{}))
        spells.push_back({s.skillId.value_or(0), s.level.value_or(0)});
    hero->setSpellLevelIdList(spells);
    hero->skillList = std::move(spells);
    // Without a recorded quality the hero keeps the one it was constructed with, where the other
    // fields fall back to 0.
    hero->setQuality(record.quality.value_or(hero->quality));
    hero->setStarlevel(record.starlevel.value_or(0));
    hero->setSkillStarLevel(record.skillStarLevel.value_or(0));
    hero->setStarexp(record.starExp.value_or(0));
    // Either field alone triggers this: a rank without books empties the slots, and books without
    // a rank keep the hero's current rank. With neither, the martial state is untouched.
    if (record.martialLevel || record.martial)
        applyMartial(*hero, record.martialLevel.value_or(hero->martialLevel),
                     record.martial.value_or(std::vector<s2c::MartialSlotRecord>{}));
    for (const auto& piece : record.equiplist.value_or(std::vector<s2c::HeroEquipRecord>{}))
        hero->AddEquipment(EquipmentManager::buildPiece(piece));
    for (const auto& stage : record.ppInfo.value_or(std::vector<s2c::HeroPracticeRecord>{}))
        hero->setQianXiuAttri(potentialOf(stage));
    for (const auto& stage : record.changePPInfo.value_or(std::vector<s2c::HeroPracticeRecord>{}))
        hero->setQianXiuChangeAttri(potentialOf(stage));
    return hero;
}

void wearRecordedPieces(CardRole& hero, const s2c::HeroRecord& record) {
    for (const auto& r : record.bibleInfo.value_or(std::vector<s2c::HeroSkyBookRecord>{})) {
        auto book = std::make_shared<CardSkyBook>(r.id.value_or(0));
        book->setData(r);
        // The book is completed before the hero receives it, so what other records add is already
        // in place when it is put on.
        heroSources().completeBook(*book);
        hero.setSkyBook(book);
    }
    for (const auto& r : record.xinfa.value_or(std::vector<s2c::HeroHeartMethodRecord>{})) {
        // Item id 0, or none, means there is no heart method to wear.
        if (r.itemId.value_or(0) == 0) continue;
        auto method = std::make_shared<CardXinFa>(r.instanceId.value_or(0));
        method->setData(r);
        method->updatePower();
        hero.setXinFa(method);
    }
    for (const auto& r : record.destiny.value_or(std::vector<s2c::HeroDestinyRecord>{})) {
        CardTianMing stone(r.instanceId.value_or(0));
        stone.setData(r);
        hero.setTianMing(stone);
    }
    // A destiny list that is present but empty still refreshes the layer; an absent one skips it.
    if (record.destiny) hero.updateTianMingAttr();
}

namespace {

/// Gives a hero built from its record the growth the sources keep of it outside the record.
void addGrowth(CardRole& hero, const HeroGrowth& growth) {
    if (growth.qimen) hero.setQimenInfo(growth.qimen->first, growth.qimen->second);
    // The map key goes in the middle: key 3 with the pair (5, 2) becomes {5, 3, 2}, that is level,
    // point, breakthrough level.
    for (const auto& [position, point] : growth.meridians) hero.SetAcupointInfo({point.first, position, point.second});
    // An empty map leaves the hero's setter uncalled, so nothing is replaced by an empty list.
    if (!growth.forging.empty()) {
        std::vector<LianTiRecord> points;
        for (const auto& [point, level] : growth.forging) points.push_back({point, level});
        hero.setLianTiData(points);
    }
    if (!growth.practice.empty()) {
        std::vector<PracticeLevel> levels;
        for (const auto& [type, level] : growth.practice) levels.push_back({type, level});
        hero.setFactionPractice(levels);
    }
}

}  // namespace

std::shared_ptr<CardRole> weighedHero(const s2c::HeroRecord& record, const std::vector<LeadingSpell>& leadingSpells) {
    const auto hero = heroFromRecord(record);
    wearRecordedPieces(*hero, record);
    addGrowth(*hero, heroSources().heroGrowth(hero->gmId));
    // The chosen skills apply to the main hero alone and must be in place before the totals below
    // are worked out.
    if (hero->getIsMainPlayer()) {
        hero->setLeadingRoleSpellList(leadingSpells);
        hero->updateSkillAttr();
    }
    hero->updateAllEquipAttr();
    hero->updateFate();
    // Comes last, after the equipment and fate updates.
    hero->updateTotalAttr();
    return hero;
}

HeroStrength strengthOf(const s2c::HeroRecord& record, const std::vector<LeadingSpell>& leadingSpells,
                        const std::vector<int>& lineupTemplates, int fightType) {
    const auto hero = weighedHero(record, leadingSpells);
    HeroStrength strength;
    // With no line-up the hero's own totals are the answer; fightType then matters only for the
    // effect maps below.
    if (lineupTemplates.empty()) {
        strength.attributes = hero->totalAttribute.attribute;
        strength.power = hero->getpower();
    } else {
        // The power is worked out before the per-type totals are read, because at() throws when
        // the type has no entry.
        strength.power = hero->getPowerByIdList(lineupTemplates, fightType);
        strength.attributes = hero->totalAttributeByType.at(fightType).attribute;
    }
    // The three elements are, in order, the immunities, the effects dealt and the effects
    // received.
    const auto effects = hero->getTotalExtAttributeByFightType(fightType);
    strength.immune = effects[0].getAttribute();
    strength.effectActive = effects[1].getAttribute();
    strength.effectPassive = effects[2].getAttribute();
    return strength;
}

long long npcPower(const data::NPCRow& npc) {
    GameAttributeData attributes;
    // init also updates the power, so it can be read straight away: "1_1200|2_150" gives 1200 ×
    // 0.1 + 150 × 0.5 = 195.
    attributes.init(npc.attribute);
    long long power = attributes.getPower();
    // A skill level below 1 is looked up as 1. When no row matches, the attributes' power stands
    // alone. A current game is required here.
    if (const auto* skill = Game::current().get<data::BaseDataManager>().skillLevels().getInfoBySkillAndLevel(
            npc.skill, std::max(1, npc.skillLevel())))
        power += static_cast<long long>(skill->power);
    return power;
}

}  // namespace nf::model
