/*
 * Builds a hero from its template row and carries out the changes to its progress and gear: level,
 * stars, skills, worn pieces, martial books, meridian points and rebirth. Most setters store the
 * new value first and then call the layer rebuilds, which read the hero's fields again, so the
 * order of store, layer, total matters throughout. Equipment changes can reach a second hero,
 * because a piece has one wearer and the one who loses it must recompute too. The spend totals
 * only read, adding up table rows for the levels reached. Table lists read through objectAt, as
 * well as slots and positions, count from 1.
 */
#include "game/model/CardRole.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "game/common/ToastMessage.h"
#include "game/data/BaseDataManager.h"
#include "game/data/GuildTables.h"
#include "game/data/HeroRowTables.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/MartialTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillAttributeTable.h"
#include "game/data/SkillBaseTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/growth/MartialManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardXinFa.h"
#include "game/model/MainPlayer.h"
#include "game/model/MartialInstance.h"
#include "game/model/RunningGame.h"
#include "game/model/ServerNumbers.h"

namespace nf::model {

namespace {
// Does nothing without a running game that holds the texts, so a hero can be built or checked
// outside one. The text is formatted only when the first argument is non-empty; if formatting
// yields nothing, the raw text is shown.
void toastKey(std::string_view key, const std::string& a = {}, const std::string& b = {}) {
    if (!Game::exists() || !Game::current().find<data::Texts>()) return;
    const std::string& text = data::text(key);
    toastMessage(a.empty() ? text : data::stringUtils::format(text, a, b).value_or(text));
}
}  // namespace

// The three effect stacks get a callback that reads this hero's current level, not a copy of it.
// The callbacks hold the hero's address, which is one reason a hero must not be copied.
CardRole::CardRole(int templateId)
    : effectExtraAttribute([this] { return level; }),
      beEffectExtraAttribute([this] { return level; }),
      immuneAttribute([this] { return level; }) {
    // Point numbers run from 1 to 5 at indices 0 to 4. Only point 1 starts open, with level and
    // quality 0.
    for (int i = 0; i < static_cast<int>(LianTiData.size()); ++i) LianTiData[i] = {i + 1, i == 0, 0, 0};
    initConfig(templateId, true);
}

CardRole::~CardRole() = default;

// An unknown template shows a message and leaves every field as it was, so a hero built from one
// keeps its defaults. No totals are computed here; callers that read a template again must trigger
// that themselves.
void CardRole::initConfig(int templateId, bool takeQuality) {
    const data::RoleRow* row = data::RoleData().objectByID(templateId);
    if (!row) {
        toastKey("CardRole_no_template", std::to_string(templateId));
        return;
    }
    id = row->id;
    name = row->getName();
    // Quality belongs to the hero once it is built, so reading the template again keeps the
    // current one unless asked otherwise.
    if (takeQuality) quality = row->quality;
    bigTextrueName = row->getBigImagePath();
    head = row->getHeadPath();
    icon = row->getIconPath();
    describe1 = row->description;
    provide_exp = row->provide_exp;
    soul_card_id = row->soul_card_id;
    merge_card_num = row->merge_card_num;
    upstar_need_soul_num_arr = data::splitAll(row->upstar_need_soul_num, ",");
    maxStar = row->max_star_level;
    upstar_need_soul_num_list = data::RoleTalentData().GetRoleStarInfoByRoleId(templateId);
    // Both owned skill lists are emptied, so the hero's skills must be set after this call, not
    // before it.
    spellLevelIdList.clear();
    leadingRoleSpellList.clear();
    spellInfoList = row->getSpellInfoList();
    leadingSpellInfoConfigList = row->getLeadingSpellInfoConfigList();
    leadingSpellInfoList = row->getLeadingSpellInfoList();
    price = kPrice;
    skillId = row->skill;
    outlineArr = row->getOutline();
    outline = row->outline;
    baseAttribute.init(row->attribute);
    attributeUp.init(row->level_up);
    for (RoleEffectExtraData* stack : {&effectExtraAttribute, &beEffectExtraAttribute, &immuneAttribute})
        stack->restart();
    effectExtraAttribute.initBaseAttribute(row->effect_extra);
    beEffectExtraAttribute.initBaseAttribute(row->be_effect_extra);
    immuneAttribute.initBaseAttribute(row->immune);
    upHp = row->lv_maxhp;
    isMainPlayer = data::ProtagonistData().IsMainPlayer(templateId);
    qualityOne = row->quality_one;
}

void CardRole::dispose() {
    equipment.clear();
    for (auto& slot : martialList) slot.reset();
    acupointList.clear();
    // The fate states become absent rather than empty, which is how a hero that was never assessed
    // looks.
    fateMap.reset();
    fateStatesByType.reset();
    totalAttributeByType.clear();
    bible.reset();
    xinfa.reset();
    factionPractice.clear();
    suitAttribute.clear();
    suitEffectActivity.clear();
    suitBeEffectActivity.clear();
    GameObject::dispose();
}

// ---- progression ---------------------------------------------------------------------------------------------------

void CardRole::setLevel(int l) {
    // An unchanged level costs no recomputation. Otherwise the level is stored before anything
    // else, since the effect stacks read it back through the callbacks given in the constructor.
    if (l == level) return;
    level = l;
    maxExp = data::LevelData().getMaxRoleExp(level);
    updateTotalAttr();
    // Only the stacks that report a dependence on level are recomputed.
    for (RoleEffectExtraData* stack : {&effectExtraAttribute, &beEffectExtraAttribute, &immuneAttribute})
        if (stack->isNeedUpdateByLevelUp()) stack->updateAttribute();
}

long long CardRole::getTotalExp() const { return curExp + data::LevelData().getTotalRoleExp(level); }
long long CardRole::getTotalRoleExp() const { return data::LevelData().getTotalRoleExp(level) + curExp; }

void CardRole::setStarlevel(int s) {
    if (s == starlevel) return;
    starlevel = s;
    // The star and skill layers are rebuilt before the totals, which would otherwise sum the
    // layers of the old star.
    updateStarLevelAttr();
    updateSkillAttr();
    updateTotalAttr();
}

void CardRole::setSkillStarLevel(int s) {
    if (s == skillStarLevel) return;
    skillStarLevel = s;
    updateStarLevelAttr();
    updateSkillAttr();
    updateTotalAttr();
}

void CardRole::setSpellLevelIdList(std::vector<SpellRef> list) {
    // Setting the list refreshes the skill layer at once; the main hero's list has a plain setter
    // that does not.
    spellLevelIdList = std::move(list);
    updateSkillAttr();
}

engine::Color3 CardRole::getNameColor() const { return data::GetColorByQuality(quality); }

bool CardRole::isSkillCanUp() const {
    // Without a player the cap is 0, so no skill counts as upgradable.
    const int cap =
        Game::exists() && Game::current().find<MainPlayer>() ? Game::current().get<MainPlayer>().getRoleSkillMax() : 0;
    // A skill must be below both the hero's level and the player's cap. With hero level 30 and cap
    // 25, a skill at 24 can go up and one at 25 cannot.
    const auto below = [&](int skillLevel) { return skillLevel < level && skillLevel < cap; };
    // For a main hero only the skills in use count; one left unchosen does not make the answer
    // true.
    if (isMainPlayer)
        return std::any_of(leadingRoleSpellList.begin(), leadingRoleSpellList.end(),
                           [&](const LeadingSpell& s) { return s.choice && below(s.spellId.level); });
    return std::any_of(spellLevelIdList.begin(), spellLevelIdList.end(),
                       [&](const SpellRef& s) { return below(s.level); });
}

// ---- souls and stars -----------------------------------------------------------------------------------------------

int CardRole::getUpstarNeedSoulNum() const {
    // The star the server sent may lie past the hero's rows, at any distance.
    if (starlevel < 0 || starlevel >= upstar_need_soul_num_list.length()) return 0;
    // The row of the next star, counted from 1: star 0 reads row 1. With 5 rows, star 5 has
    // already returned 0 above.
    const auto* row = upstar_need_soul_num_list.objectAt(starlevel + 1);
    return row ? (*row)->soul_num : 0;
}

int CardRole::getHaveSoulNum() const {
    const auto* player = Game::exists() ? Game::current().find<MainPlayer>() : nullptr;
    return player ? player->bagCount(soul_card_id) : 0;
}

int CardRole::getStarSoulNum() const {
    int sum = 0;
    // Adds the rows of the stars already gained. Costs of 10, 20 and 30 give 30 at star 2. The
    // second bound stops the walk at the last row when the star lies beyond it.
    for (int i = 1; i <= starlevel && i <= upstar_need_soul_num_list.length(); ++i)
        if (const auto* row = upstar_need_soul_num_list.objectAt(i)) sum += (*row)->soul_num;
    return sum;
}

// ---- equipment -----------------------------------------------------------------------------------------------------

void CardRole::AddEquipment(const std::shared_ptr<CardEquipment>& piece) {
    if (!piece) return;
    // The previous wearer loses the piece and recomputes, so its layers, suits, fates and power follow.
    std::shared_ptr<CardRole> loser;
    // The previous wearer is looked up by template id, and must be found before the mark is
    // overwritten below. A piece already marked with this hero's template has no loser.
    if (piece->equip && piece->equip.templateId != id)
        if (auto* list = heroList()) loser = list->getRoleById(piece->equip.templateId);
    if (loser) {
        loser->DelEquipment(piece);
        loser->updateFate();
    }
    if (!equipment.AddEquipment(piece)) return;
    // The mark is set before the recomputation, so the pieces are worked out with their new wearer
    // in place.
    piece->equip = WearerId{id};
    updateAllEquipAttr();
}

void CardRole::DelEquipment(const std::shared_ptr<CardEquipment>& piece) {
    // A piece the hero does not wear changes nothing and triggers no recomputation.
    if (!equipment.DelEquipment(piece)) return;
    // The removed piece is recomputed on its own, because updateAllEquipAttr walks only the pieces
    // still worn.
    piece->UpdateAttr();
    updateAllEquipAttr();
}

void CardRole::DelEquipmentBygmid(std::int64_t gmId) {
    // Returns as soon as the piece is found, so the loop does not go on over a collection that
    // DelEquipment has just changed.
    for (const auto& piece : equipment.pieces())
        if (piece->gmId == gmId) return DelEquipment(piece);
}

void CardRole::updateAllEquipAttr() {
    const auto pieces = equipment.pieces();  // each recomputation may refresh this hero
    for (const auto& piece : pieces) piece->UpdateAttr();
    // The equipment layer is refreshed after every piece has its new values, since it is built
    // from them.
    RefreshEquipment();
    updataSuitAdd();  // the pieces worn may have changed
}

// ---- martial books -------------------------------------------------------------------------------------------------

bool CardRole::isCanEquipMartial(const data::MartialRow& book, int position) const {
    // Each refusal shows its own message, so this is not a silent query. A position outside the
    // slots finds no book here and is refused by the last check instead.
    if (findMartialByPosition(position)) {
        toastKey("CardRole_tip1");
        return false;
    }
    const auto* config = data::MartialRoleConfigure().findByRoleIdAndMartialLevel(id, martialLevel);
    if (!config) {
        toastKey("CardRole_tip2", std::to_string(id), std::to_string(martialLevel));
        return false;
    }
    const auto& books = config->getMartialTable();
    if (books.empty()) {
        toastKey("CardRole_tip3");
        return false;
    }
    const std::size_t at = static_cast<std::size_t>(position - 1);
    // The table lists the one book allowed at each position for this martial level: position 3
    // reads entry 2. Testing position < 1 first matters, as position 0 turns into a huge unsigned
    // index.
    if (position < 1 || at >= books.size() || !books[at] || static_cast<int>(*books[at]) != book.id) {
        toastKey("CardRole_tip4");
        return false;
    }
    return true;
}

void CardRole::tryEquipMartial(const data::MartialRow& book, int position) {
    // Only sends the request; the hero's slots are not touched here.
    if (auto* martial = Game::exists() ? Game::current().find<growth::MartialManager>() : nullptr)
        martial->requestEquip(*this, book.id, position, false);
}

MartialInstance& CardRole::addMartial(const data::MartialRow& book, int position) {
    // Slots are 1 to 6 and index 0 of the array stays unused. A book already in the slot is
    // destroyed, so pointers from the find methods to it become invalid. No layer is rebuilt here;
    // the caller does that with refreshMartial.
    if (position < 1 || position > kMartialSlots) throw std::out_of_range("martial slot " + std::to_string(position));
    auto instance = std::make_unique<MartialInstance>(&book);
    instance->position = position;
    instance->roleId = gmId;
    martialList[static_cast<std::size_t>(position)] = std::move(instance);
    return *martialList[static_cast<std::size_t>(position)];
}

std::map<int, MartialInstance*> CardRole::findMartialById(int templateId) const {
    // Keyed by slot, because the same book may sit in several. The hero keeps ownership of the
    // instances.
    std::map<int, MartialInstance*> found;
    for (int p = 1; p <= kMartialSlots; ++p) {
        auto* slot = martialList[static_cast<std::size_t>(p)].get();
        if (slot && slot->templateRow && slot->templateRow->id == templateId) found[p] = slot;
    }
    return found;
}

MartialInstance* CardRole::findMartialByPosition(int position) const {
    if (position < 1 || position > kMartialSlots) return nullptr;
    return martialList[static_cast<std::size_t>(position)].get();
}

// ---- meridian points -----------------------------------------------------------------------------------------------

void CardRole::SetAcupointInfo(const AcupointInfo& info) {
    // Creates the point when it has no record yet. The breach level is overwritten even when the
    // new record has none.
    AcupointInfo& point = acupointList[info.position];
    point.level = info.level;
    point.position = info.position;
    point.breachLevel = info.breachLevel;
    RefresAcuPointAttrAdd();
}

const AcupointInfo* CardRole::GetAcupointInfo(std::optional<int> position) const {
    if (!position) return nullptr;
    const auto it = acupointList.find(*position);
    return it == acupointList.end() ? nullptr : &it->second;
}

// The point to train next: the first without a record, otherwise the last one whose level is below
// its predecessor's, otherwise 1. Levels 5, 4, 4, 3 give 4; equal levels give 1.
int CardRole::getCurrentAcupointIndex() const {
    const auto* config = data::MeridianConfigure().findByRoleId(id);
    const int n = config ? config->acupointLength().value_or(0) : 0;
    for (int i = 1; i <= n; ++i)
        if (!GetAcupointInfo(i)) return i;
    int answer = 1;
    // Both pointers can be followed without a test, because the loop above has returned if any of
    // points 1 to n lacked a record.
    for (int i = 2; i <= n; ++i)
        if (GetAcupointInfo(i - 1)->level > GetAcupointInfo(i)->level) answer = i;
    return answer;
}

// ---- spend totals --------------------------------------------------------------------------------------------------

std::pair<long long, int> CardRole::getSpellAllCost() const {
    auto& rows = Game::current().get<data::BaseDataManager>().table<data::SkillAttributeTable>();
    long long cost = 0;
    int count = 0;
    // A level the server sent may lie far past the rows: the walk ends with them.
    const auto top = static_cast<int>(highestId(rows));
    const auto addLevels = [&](int skillLevel, bool counted) {
        // Row l holds the price of leaving level l, so a skill at level 4 costs rows 1, 2 and 3,
        // and one at level 1 costs nothing.
        for (int l = 1; l < skillLevel && l <= top; ++l)
            if (const auto* row = rows.objectByID(l)) {
                cost += row->uplevel_cost;
                if (counted) ++count;
            }
    };
    // Levels are counted for ordinary heroes only; a main hero always reports a count of 0.
    if (isMainPlayer)
        for (const auto& s : leadingRoleSpellList) addLevels(s.spellId.level, false);
    else
        for (const auto& s : spellLevelIdList) addLevels(s.level, true);
    return {cost, count};
}

long long CardRole::getMeridianAllCostByLevel(int upTo) const {
    long long sum = 0;
    const auto top = static_cast<int>(highestId(data::MeridianConsume()));
    // Unlike the skill walk, the level reached is included: level 3 sums rows 1, 2 and 3.
    for (int l = 1; l <= upTo && l <= top; ++l)
        if (const auto* row = data::MeridianConsume().objectByID(l)) sum += row->cost;
    return sum;
}

long long CardRole::getMeridianAllCost() const {
    long long sum = 0;
    for (const auto& [position, point] : acupointList) sum += getMeridianAllCostByLevel(point.level);
    return sum;
}

double CardRole::getMeridianBreachAllCost() const {
    const auto* config = data::MeridianConfigure().findByRoleId(id);
    double sum = 0;
    for (const auto& [position, point] : acupointList) {
        const auto type = config ? config->getAttributeKey(position) : std::nullopt;
        // A point whose attribute key is not configured adds nothing, and an absent breach level
        // is taken as 0.
        if (type) sum += data::AcupointBreachData().getConsumeMinByLevel(*type, point.breachLevel.value_or(0));
    }
    return sum;
}

std::pair<long long, std::map<int, long long>> CardRole::getFactionPracticeCost() const {
    long long contribution = 0;
    std::map<int, long long> goods;
    for (const FactionPracticeEntry& entry : factionPractice)
        for (const data::GuildPracticeStudyRow* row :
             data::GuildPracticeStudyData().getGuildPracticeStudyByType(entry.type)) {
            // Every row of the type up to the level reached is charged, not only the last one.
            if (row->attribute_level > entry.level) continue;
            // "kind_id_contribution|kind_id_count": the contribution, then the goods that went with it.
            const auto parts = data::stringToTable(row->start_practice, "|");
            if (!parts.empty()) {
                const auto first = data::stringToNumberTable(parts[0], "_");
                // With "1_20_300|2_45_6" the contribution grows by 300 and goods 45 by 6. A part
                // with too few fields or an unreadable number is skipped.
                if (first.size() >= 3 && first[2]) contribution += static_cast<long long>(*first[2]);
            }
            if (parts.size() >= 2) {
                const auto second = data::stringToNumberTable(parts[1], "_");
                if (second.size() >= 3 && second[1] && second[2])
                    goods[static_cast<int>(*second[1])] += static_cast<long long>(*second[2]);
            }
        }
    return {contribution, goods};
}

// ---- rebirth -------------------------------------------------------------------------------------------------------

void CardRole::reBirth() {
    constexpr int kRebirthQualityWithSecondSkill = 6;
    constexpr int kSecondSkillRow = 4;
    curExp = 0;
    // Recomputes the totals while the old stars, books and points are still there, so the rebuilds
    // at the end are needed even though the level is done.
    setLevel(1);
    // The star fields are written directly, not through their setters, which would each rebuild
    // the layers in the middle of the reset.
    starlevel = 0;
    skillStarLevel = 0;
    for (auto& slot : martialList) slot.reset();
    martialLevel = 1;
    acupointList.clear();
    acupointAttrAdd.clear();
    bookAttrAdd.clear();
    // Entries 2 .. last of the list (1-based) go; anything after them stays where it was.
    const auto dropEntries = [](auto& list, std::size_t last) {
        // With 12 entries and a last of 9, indices 1 to 8 go and entries 1, 10, 11 and 12 remain.
        // With 3 entries the minimum stops the erase at the end of the list.
        if (list.size() > 1)
            list.erase(list.begin() + 1, list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), last)));
    };
    constexpr std::size_t kLastLeadingDropped = 9, kLastSkillDropped = 4;
    if (isMainPlayer) {
        if (!leadingRoleSpellList.empty()) {
            dropEntries(leadingRoleSpellList, kLastLeadingDropped);
            leadingRoleSpellList[0].spellId.level = 1;
            leadingRoleSpellList[0].choice = true;
        }
    } else {
        if (!spellLevelIdList.empty()) {
            dropEntries(spellLevelIdList, kLastSkillDropped);
            spellLevelIdList[0].level = 1;
        }
        // A fourth skill row may be missing from the template: then the hero keeps its one skill.
        if (quality == kRebirthQualityWithSecondSkill)
            if (const auto* row = spellInfoList.objectAt(kSecondSkillRow); row && *row)
                spellLevelIdList.push_back({(*row)->id, 1});
    }
    // The layers are rebuilt only now, when levels, stars, skills, books and points all hold their
    // reset values.
    setFactionPractice({});
    updateSkillAttr();
    updateStarLevelAttr();
    refreshFactionPractice();
    refreshMartial();
}

}  // namespace nf::model
