// A hero's totals and power inside a line-up: its own layers, the line-up's team sources, the pet and the fates that
// the line-up completes, stored per fight type and forgotten once the hero leaves that line-up.
#include "game/data/BonusTables.h"
#include "game/data/DestinyTables.h"
#include "game/data/GameEnums.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardXinFa.h"
#include "game/model/HeroSources.h"

namespace nf::model {

namespace {
// Id 0 marks an empty place, so a hero whose own id is 0 is never taken for a member.
bool isMember(const CardRole& hero, int fightType) {
    for (const HeroGmId id : heroSources().lineup(fightType))
        if (id == hero.gmId && id != 0) return true;
    return false;
}
}  // namespace

// Sums the line-up rows that apply to the hero's stored month state, so monthState has to be
// current before the call. Per-level values are multiplied by the team level: 3 per level at team
// level 10 adds 30.
GameAttributeData CardRole::calculationMonthAttrInArmy() const {
    GameAttributeData v;
    const int l = heroSources().teamLevel();
    for (const data::MonthCardBuffRow& row : data::MonthCardBuffData()) {
        if (row.role_type != data::MonthCardBuffRow::LineUp || !row.appliesTo(monthState)) continue;
        for (const auto& [type, value] : row.getAbsolute()) v.addAttr(type, value);
        for (const auto& [type, value] : row.getLevelUp()) v.addAttr(type, value * l);
    }
    return v;
}

// Works out the hero's power for a line-up, and also changes the hero: the month state and month
// layer are renewed, the fates are judged against the ids, and the totals are stored under the
// fight type for the getters below.
long long CardRole::getPowerByIdList(const std::vector<int>& idList, int fightType) {
    GameAttributeData v = ownBase();
    for (const GameAttributeData* layer :
         {&qimenAttribute, &skillAttribute, &skyBookAttribute, &starupAttribute, &factionPracticeAttribute,
          &lianTiAttribute, &qianxiuAttribute, &xinFaAttribute, &TianMingAttribute, &equipAttribute})
        v.setAddAttData(*layer);
    // The order of adds and refreshes is part of the result: each refresh works on what has been
    // added up to then, so a layer moved across one can change the totals.
    v.refreshBypercent();
    auto& sources = heroSources();
    const bool member = isMember(*this, fightType);
    LineupBonus bonus;
    // Outside the line-up the bonus stays empty and its powers add nothing, while the pet and the
    // fates below are added for members and others alike.
    if (member) bonus = sources.memberBonus(fightType, *this);
    v.setAddAttData(bonus.attributes);
    v.setAddAttData(sources.petBonus(fightType));
    v.setAddAttData(updateFateByIdList(idList, fightType));
    v.refreshBypercent();
    if (isMainPlayer)
        if (const double vip = sources.vipBonus(); vip != 0) {
            v.addAttr(static_cast<int>(data::EnumAttributeType::Force), vip);
            v.addAttr(static_cast<int>(data::EnumAttributeType::Magic), vip);
        }
    monthAttribute.clear();
    // The month state is brought up to date before updateMonthCard, and also before the member
    // rows further down read it.
    if (const int state = sources.monthCardState(); state != monthState) {
        monthState = state;
        calculationMonthAttr();
    }
    updateMonthCard();
    v.setAddAttData(monthAttribute);
    if (member) {
        v.setAddAttData(calculationMonthAttrInArmy());
        v.setAddAttData(bonus.headFrame);
    }
    v.refreshBypercent();
    v.setAddAttData(getSuitPowerAndAttri());
    v.refreshBypercent();
    v.updatePower();
    // On top of the power from the attributes come the parts that are kept as plain power figures.
    long long p = v.getPower() + spellPower.value_or(0);
    for (const auto& entry : factionPractice) p += entry.power;
    p += bonus.teamPower + bonus.packetPower + equipExtraPower + suitPower + skyBookPower + bonus.hallPower +
         bonus.digPower + TianMingPower;
    // The map is moved from here, so its power has to be read before this line.
    totalAttributeByType[fightType] = std::move(v);
    return p;
}

long long CardRole::getPowerByList(const std::vector<HeroGmId>& list, int fightType) {
    // The same total with the fates judged against instance ids: the template-id list is built from them.
    std::vector<int> idList;
    idList.reserve(list.size());
    for (const HeroGmId gm : list) {
        int t = 0;
        if (gm != 0)
            if (auto* heroes = Game::exists() ? Game::current().find<model::CardRoleManager>() : nullptr)
                if (auto hero = heroes->getRoleByGmid(gm)) t = hero->id;
        // Empty places and unknown heroes are pushed as 0 instead of being skipped, so that the
        // ids keep the positions they have in the list.
        idList.push_back(t);
    }
    const long long p = getPowerByIdList(idList, fightType);
    // Runs after the power call, which judged the fates by template ids, so that the judgement by
    // instance ids is the one that stays.
    updateFateByList(list, fightType);
    return p;
}

// A narrower power: the hero's own layers, suits and fates, without pet, month card, team or
// practice. It stores its totals in the same place as getPowerByIdList, so the later of the two
// calls decides what the getters below read for this fight type.
long long CardRole::getNotTeamPowerByIdList(const std::vector<int>& idList, int fightType) {
    GameAttributeData v = ownBase();
    for (const GameAttributeData* layer : {&skillAttribute, &starupAttribute, &lianTiAttribute, &qianxiuAttribute})
        v.setAddAttData(*layer);
    v.setAddAttData(updateFateByIdList(idList, fightType));
    v.refreshBypercent();
    // Equipment and sky book are refreshed alone in their own copies before they join the sum, so
    // that this refresh sees just their values and the hero's stored layers stay as they are.
    GameAttributeData equip;
    equip.clone(equipAttribute);
    equip.refreshBypercent();
    v.setAddAttData(equip);
    GameAttributeData book;
    book.clone(skyBookAttribute);
    book.refreshBypercent();
    v.setAddAttData(book);
    v.setAddAttData(xinFaAttribute);
    v.setAddAttData(TianMingAttribute);
    v.setAddAttData(getSuitPowerAndAttri());
    v.refreshBypercent();
    v.updatePower();
    const long long p = v.getPower() + spellPower.value_or(0) + equipExtraPower + skyBookPower + TianMingPower;
    totalAttributeByType[fightType] = std::move(v);
    return p;
}

// Reads the power from the stored totals instead of working them out again. Without stored totals,
// or when the hero no longer stands in the grid, the hero's general power is the answer.
long long CardRole::getPowerByFightType(int fightType) {
    const auto it = totalAttributeByType.find(fightType);
    if (it == totalAttributeByType.end()) return power;
    if (!standsInGrid(fightType)) {
        // Forgetting the entry here keeps a later return to the line-up from finding old totals.
        // The iterator is dead after this.
        totalAttributeByType.erase(it);
        return power;
    }
    long long p = it->second.getPower() + spellPower.value_or(0);
    p += heroSources().memberPower(fightType, *this);
    for (const auto& entry : factionPractice) p += entry.power;
    return p + qimenPower + skyBookPower + equipExtraPower + suitPower + TianMingPower;
}

// Follows the same rule as getPowerByFightType, with the general totals as the fallback; this call
// too can drop the stored entry. The map is returned by value, so it outlives that.
GameAttributeData::Map CardRole::getTotalAttributeByFightType(int fightType) {
    const auto it = totalAttributeByType.find(fightType);
    if (it == totalAttributeByType.end()) return totalAttribute.attribute;
    if (!standsInGrid(fightType)) {
        totalAttributeByType.erase(it);
        return totalAttribute.attribute;
    }
    return it->second.attribute;
}

double CardRole::getTotalAttributeByFightType(int fightType, int type) {
    const auto map = getTotalAttributeByFightType(fightType);
    const auto it = map.find(type);
    return it == map.end() ? 0 : it->second;
}

// The three maps stand in the order immune, active, passive throughout this code.
void CardRole::addSuits(std::array<EffectExtraData, 3>& maps) const {
    const SuitMaps suits = getSuitAttri();
    maps[0].add(suits.attributes);
    maps[1].add(suits.active);
    maps[2].add(suits.passive);
}

std::array<EffectExtraData, 3> CardRole::getTotalExtAttributeByFightType(int fightType) {
    std::array<EffectExtraData, 3> maps;
    maps[0].clone(immuneAttribute.total());
    maps[1].clone(effectExtraAttribute.total());
    maps[2].clone(beEffectExtraAttribute.total());
    auto& sources = heroSources();
    const auto addAll = [&](const LineupEffects& e) {
        maps[0].setAddAttData(e.immune);
        maps[1].setAddAttData(e.effect);
        maps[2].setAddAttData(e.beEffect);
    };
    // Member effects need a place in the line-up; the team effects after them are added for any
    // hero asked about.
    if (isMember(*this, fightType)) addAll(sources.memberEffects(fightType, *this));
    addAll(sources.teamEffects(fightType));
    addSuits(maps);
    if (xinfa) maps[0].add(xinfa->getTotalAttribute().attribute);
    double destinyExp = 0;
    for (const TianMingSlot& slot : TianMing) {
        destinyExp += static_cast<double>(slot.exp);
        maps[0].setAddAttData(slot.ir_tb);
        maps[1].setAddAttData(slot.ea_tb);
        maps[2].setAddAttData(slot.ep_tb);
    }
    const data::BonusSums achieved = data::DesTinyMissionData().getTianMingAchievementAttr(destinyExp);
    maps[0].add(achieved.immune);
    maps[1].add(achieved.active);
    maps[2].add(achieved.passive);
    return maps;
}

// Kinds 1, 2 and 3 pick the immune, active and passive map, so kind 2 reads maps[1]; others give 0
// before any work is done. Team-wide effects and destiny are not part of this sum, so it can
// differ from getTotalExtAttributeByFightType.
double CardRole::getIndexExtAttributeByFightType(int fightType, int index, int kind) {
    constexpr int kImmune = 1, kBeEffect = 3;
    if (kind < kImmune || kind > kBeEffect) return 0;
    std::array<EffectExtraData, 3> maps;
    maps[0].clone(immuneAttribute.total());
    maps[1].clone(effectExtraAttribute.total());
    maps[2].clone(beEffectExtraAttribute.total());
    if (isMember(*this, fightType)) {
        const LineupEffects e = heroSources().memberEffects(fightType, *this);
        maps[0].setAddAttData(e.immune);
        maps[1].setAddAttData(e.effect);
        maps[2].setAddAttData(e.beEffect);
    }
    addSuits(maps);
    if (xinfa) maps[0].add(xinfa->getTotalAttribute().attribute);
    return maps[static_cast<std::size_t>(kind - 1)].value(index);
}

}  // namespace nf::model
