// A hero's own layers and the order in which they sum and fold into its totals and power.
#include <cmath>

#include "game/connection/CommonManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/BonusTables.h"
#include "game/data/GameEnums.h"
#include "game/data/HeroRowTables.h"
#include "game/data/MartialTables.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/SkillLevelData.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/HeroSources.h"
#include "game/model/MartialInstance.h"
#include "game/model/RunningGame.h"

namespace nf::model {

namespace {
constexpr double kEnchantStep = 0.1;
constexpr int kFirstTrainingLine = 1;
constexpr int kAttributeTalent = 1;

/// Totals wait for the login to complete; a game without the connection manager (a tool, a test) computes at once.
bool loginComplete() {
    const auto* connection = Game::exists() ? Game::current().find<connection::CommonManager>() : nullptr;
    return !connection || connection->checkLoginCompleteState();
}

/// A skill's record at a level, read at the skill-level cap above it.
const data::SkillLevelRecord* skillRecord(int skillId, int level) {
    // Comes back null without a running game or its base data, so callers test the record before
    // reading it.
    if (!Game::exists() || !Game::current().find<data::BaseDataManager>()) return nullptr;
    return Game::current().get<data::BaseDataManager>().skillLevels().getInfoBySkillAndLevel(skillId, level);
}

bool isAura(const data::SkillLevelRecord& record) {
    // A record without its row counts as type 0 here, so the missing row is not dereferenced.
    const int kind = record.row ? record.row->type : 0;
    return kind == static_cast<int>(data::EnumSkillType::BeiDongZengYiGuangHuan) ||
           kind == static_cast<int>(data::EnumSkillType::BeiDongChiJianGuangHuan);
}
}  // namespace

// Rebuilds attribute from baseAttribute and the hero's levels. It sums no other layer:
// updateTotalAttr calls it on each full pass, before ownBase copies the result.
void CardRole::refreshRoleBaseAttr() {
    // A quality and star level without a training row trains nothing: factor 1, no extra levels.
    const int line = qualityOne == 1 ? kFirstTrainingLine : kFirstTrainingLine + 1;
    const data::RoleTrainRow* train = data::RoleTrainData().getRoleTrainByQuality(quality, starlevel, line);
    const double mutil = train ? train->lv_up_mutil : 1;
    const double extraLv = train ? train->extra_lv : 0;
    const double strengthen = train ? train->streng_then : 1;
    const data::AttrMap* bonus = nullptr;
    // The rank row is looked up one below the current martial level, so martialLevel 3 reads the
    // row for 2. Without a row the bonus stays null and adds 0.
    if (const auto* rank = data::MartialRoleConfigure().findByRoleIdAndMartialLevel(id, martialLevel - 1))
        bonus = &rank->getAttributeTable();
    attribute.clear();
    // The types come from baseAttribute alone, so a rank bonus for a type without a base entry is
    // not applied.
    for (const auto& [type, base] : baseAttribute.attribute) {
        const double up = attributeUp.value(type);
        double b = 0;
        if (bonus)
            if (const auto it = bonus->find(type); it != bonus->end()) b = it->second;
        // Growth starts above level 1, with extraLv counted as further levels. With base 100, up
        // 10, mutil 1.5, level 11 and extraLv 2 it is 10 * 1.5 * 12 = 180; with strengthen 1.25
        // and a bonus of 5 the result is floor(280 * 1.25 + 5) = 355.
        const double grown = up * mutil * ((level - 1) + extraLv);
        attribute.attribute[type] = std::floor((base + grown) * strengthen + b);
    }
}

// Sums the books in slots 1 to kMartialSlots, skipping empty slots and books without a template
// row, then runs the full pass.
void CardRole::refreshMartial() {
    martialAttribute.clear();
    for (int p = 1; p <= kMartialSlots; ++p) {
        const MartialInstance* book = martialList[static_cast<std::size_t>(p)].get();
        if (!book || !book->templateRow) continue;
        GameAttributeData::Map raised;
        // Each enchant level adds a tenth of the template value, and only the gain is rounded
        // down: 105 at enchant level 3 gives 105 + floor(31.5) = 136.
        for (const auto& [type, v] : book->templateRow->getAttributeTable())
            raised[type] = v + std::floor(v * book->enchantLevel * kEnchantStep);
        martialAttribute.add(raised);
    }
    updateTotalAttr();
}

// Books are found by the hero's instance id, and several books raising the same attribute type add
// up.
void CardRole::RefreshBookAttrAdd() {
    bookAttrAdd.clear();
    for (const WornBook& book : heroSources().wornBooks(gmId)) bookAttrAdd[book.attributeType] += book.attrAdd;
    updateTotalAttr();
}

// Rebuilds the acupoint layer from the configuration of the hero's template id, then runs the full
// pass.
void CardRole::RefresAcuPointAttrAdd() {
    acupointAttrAdd.clear();
    const auto* config = data::MeridianConfigure().findByRoleId(id);
    for (auto& [position, point] : acupointList) {
        // An unset breach level is written back as 0, because it is dereferenced for the lookup
        // below.
        if (!point.breachLevel) point.breachLevel = 0;
        const auto type = config ? config->getAttributeKey(position) : std::nullopt;
        if (!type) continue;  // a point the configuration does not know gives nothing
        const auto* breach = data::AcupointBreachData().getData(*type, *point.breachLevel);
        if (!breach) continue;
        // The breach row gives a value per point level: 12 at level 5 yields 60.
        acupointAttrAdd[*type] = breach->value * point.level;
    }
    updateTotalAttr();
}

// Walks the same pieces twice, because the percentages must fold between the two halves of their
// attributes.
void CardRole::RefreshEquipment() {
    equipAttribute.clear();
    equipExtraPower = 0;
    const auto pieces = equipment.pieces();
    for (const auto& piece : pieces) {
        equipExtraPower += piece->getExtraPower();
        equipAttribute.setAddAttData(piece->getAttrWithOutGem());
    }
    immuneAttribute.getEquipAttribute().clear();
    effectExtraAttribute.getEquipAttribute().clear();
    beEffectExtraAttribute.getEquipAttribute().clear();
    // This fold sees only what getAttrWithOutGem gave. The getAttrWithGem values join afterwards
    // and meet their first fold in updateTotalAttr, so moving this line below the loop would
    // change the totals.
    equipAttribute.refreshBypercent();
    for (const auto& piece : pieces) {
        equipAttribute.setAddAttData(piece->getAttrWithGem());
        immuneAttribute.getEquipAttribute().setAddAttData(piece->immuneAttribute);
        effectExtraAttribute.getEquipAttribute().setAddAttData(piece->effectExtraAttribute);
        beEffectExtraAttribute.getEquipAttribute().setAddAttData(piece->beEffectExtraAttribute);
    }
    // The equipment layers were refilled directly, so each stack has to be brought up to date from
    // its layers.
    for (RoleEffectExtraData* stack : {&immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute})
        stack->updateAttribute();
    updateTotalAttr();
}

// A null book leaves the present one in place; taking a book off is the work of delSkyBook.
void CardRole::setSkyBook(const std::shared_ptr<CardSkyBook>& book) {
    if (!book) return;
    // The wearer is recorded by template id, not by instance id.
    book->equip = WearerId{id};
    bible = book;
    skyBookAttribute.clone(book->getTotalAttrArray());
    skyBookPower = book->gemPower + book->canWuBeExtraPower;
    updateTotalAttr();
}

void CardRole::delSkyBook() {
    // The book is shared and may outlive this reference, so its wearer mark is cleared before the
    // pointer is dropped.
    if (bible) bible->equip = {};
    bible.reset();
    skyBookAttribute.clear();
    skyBookPower = 0;
    for (RoleEffectExtraData* stack : {&immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute}) {
        stack->getSkyBookAttribute().clear();
        stack->updateAttribute();
    }
    updateTotalAttr();
}

// Rereads a book already worn, including the sky book layers of the three effect stacks, and does
// nothing when none is worn.
void CardRole::updateSkyBookAttr() {
    if (!bible) return;
    skyBookAttribute.clear();
    skyBookAttribute.clone(bible->getTotalAttrArray());
    skyBookPower = bible->gemPower + bible->canWuBeExtraPower;
    immuneAttribute.getSkyBookAttribute().attribute = bible->getImmuneAttr();
    effectExtraAttribute.getSkyBookAttribute().attribute = bible->getEffectExtraAttr();
    beEffectExtraAttribute.getSkyBookAttribute().attribute = bible->getBeEffectExtraAttr();
    for (RoleEffectExtraData* stack : {&immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute})
        stack->updateAttribute();
    updateTotalAttr();
}

// Rebuilds the skill layers and spellPower together, so both are current when updateTotalAttr sums
// them.
void CardRole::updateSkillAttr() {
    skillAttribute.clear();
    for (RoleEffectExtraData* stack : {&immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute})
        stack->clearSkillAttribute();
    // From here spellPower holds a value, which the lambda relies on when it dereferences it;
    // before the first run updatePower counts it as 0.
    spellPower = 0;
    auto* list = heroList();
    const auto use = [&](const SpellRef& ref, bool isStarSkill) {
        const data::SkillLevelRecord* record = skillRecord(ref.skillId, ref.level);
        if (!record) return;
        if (list) {
            // The hero's skillStarLevel is passed on only for a skill used with isStarSkill set
            // and whose hidden_skill is 3; otherwise the replacement check gets no value.
            const std::optional<int> superStar = isStarSkill && record->row && record->row->hidden_skill == 3
                                                     ? std::optional<int>(skillStarLevel)
                                                     : std::nullopt;
            const auto [inForce, star] = list->isSkillReplace(id, starlevel, ref.skillId, superStar);
            // A replacing skill is read at the level of the skill it replaces. If it has no record
            // there, the original record stays in use.
            if (inForce != ref.skillId)
                if (const auto* replaced = skillRecord(inForce, ref.level)) record = replaced;
        }
        *spellPower += static_cast<long long>(record->power);
        // The power of an aura has been counted above, but its attributes and effects stay out of
        // the hero's own layers.
        if (isAura(*record)) return;
        for (const auto& [type, v] : record->attr_add) skillAttribute.addAttr(type, v);
        immuneAttribute.getSkillAttribute().add(record->immune);
        effectExtraAttribute.getSkillAttribute().add(record->effect_extra);
        beEffectExtraAttribute.getSkillAttribute().add(record->be_effect_extra);
    };
    // The main player counts only the chosen spells and never as star skills; other heroes count
    // their whole list.
    if (isMainPlayer) {
        for (const LeadingSpell& spell : leadingRoleSpellList)
            if (spell.choice) use(spell.spellId, false);
    } else {
        for (const SpellRef& spell : spellLevelIdList) use(spell, true);
    }
    updateTotalAttr();
    for (RoleEffectExtraData* stack : {&immuneAttribute, &effectExtraAttribute, &beEffectExtraAttribute})
        stack->updateAttribute();
}

// Stars are cumulative: star level 3 adds rows 1, 2 and 3, as far as they exist and are of the
// attribute type. No total is recomputed here, so the new layer counts only after the next
// updateTotalAttr.
void CardRole::updateStarLevelAttr() {
    starupAttribute.clear();
    const auto addRow = [&](const data::RoleTalentRow* row) {
        if (!row || row->type != kAttributeTalent) return;
        for (const auto& [type, v] : data::GetAttrByString(row->expression())) starupAttribute.addAttr(type, v);
    };
    for (int i = 1; i <= starlevel && i <= upstar_need_soul_num_list.length(); ++i)
        if (const auto* row = upstar_need_soul_num_list.objectAt(i)) addRow(*row);
    const auto superStars = data::RoleTalentData().GetRoleSupperStarInfoByRoleId(id);
    // The super star rows are indexed from 0, while the list above is read from 1.
    for (int i = 1; i <= skillStarLevel && i <= static_cast<int>(superStars.size()); ++i)
        addRow(superStars[static_cast<std::size_t>(i - 1)]);
}

// Sorts the matching card rows into fixed amounts and amounts per team level. The result depends
// on monthState, which must be set before the call.
void CardRole::calculationMonthAttr() {
    absoluteConfig.clear();
    lvlupAddConfig.clear();
    for (const data::MonthCardBuffRow& row : data::MonthCardBuffData()) {
        const bool forHero = (row.role_type == data::MonthCardBuffRow::MainHero && isMainPlayer) ||
                             row.role_type == data::MonthCardBuffRow::EveryHero;
        if (!forHero || !row.appliesTo(monthState)) continue;
        for (const auto& [type, v] : row.getAbsolute()) absoluteConfig[type] += v;
        for (const auto& [type, v] : row.getLevelUp()) lvlupAddConfig[type] += v;
    }
}

// Adds to monthAttribute without clearing it, so the caller empties it first. A per-level value of
// 4 at team level 30 adds 120.
void CardRole::updateMonthCard() {
    const int l = heroSources().teamLevel();
    for (const auto& [type, v] : absoluteConfig) monthAttribute.addAttr(type, v);
    for (const auto& [type, v] : lvlupAddConfig) monthAttribute.addAttr(type, v * l);
}

// Sums the trained attributes with the martial, book and acupoint layers, unfolded. It reads
// attribute as it stands, so refreshRoleBaseAttr has to run first.
GameAttributeData CardRole::ownBase() const {
    GameAttributeData v;
    v.clone(attribute);
    v.setAddAttData(martialAttribute);
    for (const auto& [type, bonus] : bookAttrAdd) v.addAttr(type, bonus);
    for (const auto& [type, bonus] : acupointAttrAdd) v.addAttr(type, bonus);
    return v;
}

// The full pass that the layer methods end in. Layers joining before a fold are covered by it and
// later ones are not, so the order of the steps is part of the result.
void CardRole::updateTotalAttr() {
    // Another player's card, or a hero before login completes, keeps its present totals and power.
    if (otherPlayerCard || !loginComplete()) return;
    totalAttribute.clear();
    totalAttributeForQihe.clear();
    refreshRoleBaseAttr();
    totalAttribute = ownBase();
    for (const GameAttributeData* layer :
         {&qimenAttribute, &equipAttribute, &skillAttribute, &skyBookAttribute, &starupAttribute,
          &factionPracticeAttribute, &lianTiAttribute, &qianxiuAttribute, &xinFaAttribute, &TianMingAttribute})
        totalAttribute.setAddAttData(*layer);
    totalAttribute.refreshBypercent();
    // The Qihe total branches off after the common layers and before the fates, so that each total
    // takes its own fate layer.
    totalAttributeForQihe.clone(totalAttribute);
    totalAttribute.setAddAttData(fateAttribute);
    totalAttribute.refreshBypercent();
    totalAttributeForQihe.setAddAttData(fateAttributeForQihe);
    totalAttributeForQihe.refreshBypercent();
    if (isMainPlayer) {
        // The VIP bonus goes to the main player alone, in equal amount to both attributes of both
        // totals.
        if (const double vip = heroSources().vipBonus(); vip != 0)
            for (GameAttributeData* total : {&totalAttribute, &totalAttributeForQihe}) {
                total->addAttr(static_cast<int>(data::EnumAttributeType::Force), vip);
                total->addAttr(static_cast<int>(data::EnumAttributeType::Magic), vip);
            }
    }
    // Cleared on each pass, since updateMonthCard only adds and would otherwise pile up the card
    // bonus.
    monthAttribute.clear();
    // The card table is walked again only when the card state changes; the team level is applied
    // afresh on each pass.
    if (const int state = heroSources().monthCardState(); state != monthState) {
        monthState = state;
        calculationMonthAttr();
    }
    updateMonthCard();
    totalAttribute.setAddAttData(monthAttribute);
    totalAttributeForQihe.setAddAttData(monthAttribute);
    totalAttribute.refreshBypercent();
    const GameAttributeData suit = getSuitPowerAndAttri();
    totalAttribute.setAddAttData(suit);
    totalAttributeForQihe.setAddAttData(suit);
    totalAttributeForQihe.refreshBypercent();
    totalAttribute.refreshBypercent();
    // The attribute power has to be renewed first, because the hero's updatePower reads it from
    // totalAttribute.
    totalAttribute.updatePower();
    updatePower();
    if (auto* list = heroList()) list->markAttributesChanged();
}

// Sums power from the finished total and the separately kept powers. It recomputes no attributes,
// unlike UpdatePower with a capital letter.
void CardRole::updatePower() {
    long long p = totalAttribute.getPower() + spellPower.value_or(0);
    for (const auto& entry : factionPractice) p += entry.power;
    power = p + qimenPower + skyBookPower + equipExtraPower + suitPower + TianMingPower;
    auto* list = heroList();
    const int open = list ? list->openArmyIndex : HeroSources::kMainLineup;
    // The stored total of the open line-up is dropped when the strategy power was not refreshed
    // for this hero, so that no outdated entry remains.
    if (totalAttributeByType.contains(open) && !heroSources().freshRoleInStrategyPower(open, gmId))
        totalAttributeByType.erase(open);
}

// Runs the full pass unless the hero list has locked refreshing; the direct calls to
// updateTotalAttr do not check that lock.
void CardRole::UpdatePower() {
    if (auto* list = heroList(); list && list->isRefreshLocked()) return;
    updateTotalAttr();
}

}  // namespace nf::model
