/*
 * Keeps the player's heroes and applies the server's hero messages to them. A record becomes a
 * hero in addCardRole, which also hands worn pieces, books, methods and stones to the managers
 * that own those lists, so that both sides share one object. The heroes sit in a map by template
 * id, with a separate list of the same ids that carries the display order; additions and removals
 * must touch both. Two flags delay work: one marks the list of placed heroes as outdated, the
 * other marks the sort order. Message handlers change the heroes first and dispatch their event
 * last, so listeners see the new state.
 */
#include "game/model/CardRoleManager.h"

#include "framework/core/Log.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/HeroRowTables.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TianMingManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardSkyBook.h"
#include "game/model/CardTianMing.h"
#include "game/model/CardXinFa.h"
#include "game/model/EquipmentManager.h"
#include "game/model/HeroSources.h"
#include "game/model/HeroStrength.h"
#include "game/model/MainPlayer.h"
#include "game/model/RunningGame.h"
#include "messages/heroes.h"

namespace nf::model {

namespace {
constexpr int kSkillReplacement = 2;
// The break type that isSkillReplace accepts when it is asked for a skill's own star level.
constexpr int kSuperStarBreak = 2;

/// (old skill, new skill) of a skill-replacing talent step.
std::optional<std::pair<int, int>> replacementOf(const data::RoleTalentRow& row) {
    // A step of another type, or an expression without two readable numbers, replaces nothing. The
    // text "101_205" gives the pair 101 and 205.
    if (row.type != kSkillReplacement) return std::nullopt;
    const auto parts = data::stringToNumberTable(row.expression(), "_");
    if (parts.size() < 2 || !parts[0] || !parts[1]) return std::nullopt;
    return std::pair{static_cast<int>(*parts[0]), static_cast<int>(*parts[1])};
}
}  // namespace

// Null while no game is running or the game has no hero list, so callers have to test it.
CardRoleManager* heroList() { return Game::exists() ? Game::current().find<CardRoleManager>() : nullptr; }

CardRoleManager::CardRoleManager() {
    addProto(&CardRoleManager::onGetRole);
    addProto(&CardRoleManager::onLevelInfo);
    addProto(&CardRoleManager::onExpChanged);
    addProto(&CardRoleManager::onObtainPartner);
    addProto(&CardRoleManager::onRemovePartner);
    registerGrowth();
    // A completed re-login lifts the refresh lock that the reload set: the town is not entered again, and without
    // this every later change would leave the heroes' power as it was.
    the<Director>().events().listen(scope(), connection::CommonManager::RE_CONNECT_COMPLETE, [this] {
        // If the lock is already off, nothing was held back, and the heroes need no second
        // refresh.
        if (!freshLock) return;
        unlockRefresh();
        refreshAllRolePower();
    });
}

CardRoleManager::~CardRoleManager() = default;

void CardRoleManager::restart() {
    // The heroes are shared and may be held elsewhere after the map lets go, so they are disposed
    // of explicitly before it is cleared.
    for (auto& [templateId, hero] : cardRoleDataList) hero->dispose();
    cardRoleDataList.clear();
    cardRoleList = {};
    usedCardList = {};
    // The lock is set along with the empty list; after a re-login the listener in the constructor
    // lifts it.
    freshLock = true;
    updateUsedCardList = true;
    openArmyIndex = 1;
    sort_fight_type = 1;
    isOnlySelfPower = false;
}

// ---- building ------------------------------------------------------------------------------------------------------

HeroPtr CardRoleManager::addCardRole(const s2c::HeroRecord& record, bool newlyGained) {
    HeroPtr hero = heroFromRecord(record);
    if (qimenInfo) hero->setQimenInfo(qimenInfo->idx.value_or(0), qimenInfo->level.value_or(0));
    // A worn piece is one of the player's pieces too: the equipment list holds it as well.
    if (auto* pieces = Game::current().find<EquipmentManager>())
        for (const auto& piece : hero->equipment.pieces()) pieces->AddEquipment(piece);
    if (record.bibleInfo)
        if (auto* books = Game::current().find<growth::SkyBookManager>())
            for (const auto& r : *record.bibleInfo) {
                // The sky-book list keeps one object per book: the hero wears the one it holds.
                auto free = r;
                // The wearer is cleared on a copy, so the book reaches the list as a free one and
                // setSkyBook does the wearing; the message's record stays as received.
                free.roleId = 0;
                if (const auto book = books->addBookByRecord(free)) hero->setSkyBook(book);
            }
    if (record.xinfa)
        if (auto* methods = Game::current().find<growth::XinFaManager>())
            for (const auto& r : *record.xinfa) {
                // The method list keeps one object per method: the hero wears the one it holds.
                methods->addCardXinFa(r);
                if (const auto method = methods->getXinFaByGmId(r.instanceId.value_or(0))) {
                    // The method is updated first because setXinFa takes over its total attributes
                    // at once.
                    method->updatePower();
                    hero->setXinFa(method);
                }
            }
    // List and map are filled together: the list gives the order, the map the hero.
    cardRoleList.push(hero->id);
    cardRoleDataList[hero->id] = hero;
    // The stones find their carrier by instance id, so they come once the hero is filed.
    if (record.destiny)
        if (auto* stones = Game::current().find<growth::TianMingManager>())
            for (const auto& r : *record.destiny) {
                stones->addCardTianMing(r);
                if (const auto stone = stones->getTianMingByGmId(r.instanceId.value_or(0))) stone->updateAttr();
            }
    hero->updateAllEquipAttr();
    hero->updateFate();
    // Just a hero gained in play is reported to the codex; heroes from the login list or a change
    // of profession are not.
    if (newlyGained)
        if (auto* codex = Game::current().find<codex::IllustrationManager>()) codex->updateZhuanJiByRoleId(hero->id, 0);
    return hero;
}

void CardRoleManager::removeCardRole(const s2c::HeroRecord& record) { removeRoleByGmid(record.userid.value_or(0)); }

void CardRoleManager::removeRoleByGmid(HeroGmId gmId) {
    // This local pointer keeps the hero alive past the erase, so that its id can still be read for
    // the list.
    const HeroPtr hero = getRoleByGmid(gmId);
    if (!hero) return;
    // The sky book of a hero who leaves is free again.
    if (hero->bible) hero->delSkyBook();
    // The method's wearer mark goes the same way as the book's; otherwise the method would still
    // name a hero who is gone.
    if (hero->xinfa) hero->delXinFa();
    cardRoleDataList.erase(hero->id);
    cardRoleList.removeObject(hero->id);
    // getUsedCardList holds its own pointers to the heroes, so it has to be rebuilt or it would
    // still offer this one.
    updateUsedCardList = true;
}

// ---- lookups -------------------------------------------------------------------------------------------------------

HeroPtr CardRoleManager::getRoleById(int templateId) const {
    // The map has one place per template id, so this finds the hero directly, while the lookups by
    // instance id, position or worn item walk the map.
    const auto it = cardRoleDataList.find(templateId);
    return it == cardRoleDataList.end() ? nullptr : it->second;
}

HeroPtr CardRoleManager::getRoleByGmid(HeroGmId gmId) const {
    for (const auto& [templateId, hero] : cardRoleDataList)
        if (hero->gmId == gmId) return hero;
    return nullptr;
}

// Heroes out of the line-up share position 0, so asking for 0 gives whichever of them the map
// yields first.
HeroPtr CardRoleManager::getRoleByPos(int pos) const {
    for (const auto& [templateId, hero] : cardRoleDataList)
        if (hero->pos == pos) return hero;
    return nullptr;
}

// An unknown hero gives 0, where a plain indexOf on the list would not.
int CardRoleManager::getIndexByGmid(HeroGmId gmId) const {
    const HeroPtr hero = getRoleByGmid(gmId);
    return hero ? cardRoleList.indexOf(hero->id) : 0;
}

HeroPtr CardRoleManager::getRoleByBibleInstanceId(std::int64_t instanceId) const {
    for (const auto& [templateId, hero] : cardRoleDataList)
        if (hero->bible && hero->bible->instanceId == instanceId) {
            logDebug("getRoleByBibleInstanceId: sky book " + std::to_string(instanceId) + " is worn by hero " +
                     std::to_string(hero->id));
            return hero;
        }
    logDebug("getRoleByBibleInstanceId: no hero wears sky book " + std::to_string(instanceId));
    return nullptr;
}

HeroPtr CardRoleManager::getRoleByXinFaInstanceId(std::int64_t instanceId) const {
    for (const auto& [templateId, hero] : cardRoleDataList)
        if (hero->xinfa && hero->xinfa->instanceId == instanceId) return hero;
    return nullptr;
}

// A list of shared pointers apart from the map, so a caller can go through it while heroes are
// added or removed.
std::vector<HeroPtr> CardRoleManager::allHeroes() const {
    std::vector<HeroPtr> heroes;
    for (const auto& [templateId, hero] : cardRoleDataList) heroes.push_back(hero);
    return heroes;
}

// ---- sorting -------------------------------------------------------------------------------------------------------

void CardRoleManager::sortList(bool (*before)(const CardRole&, const CardRole&)) {
    // The list holds ids, so the heroes are looked up for each comparison. An id without a hero
    // goes behind those that have one and never reaches the comparator, which takes references.
    cardRoleList.sort([this, before](int a, int b) {
        const HeroPtr x = getRoleById(a), y = getRoleById(b);
        if (!x || !y) return x != nullptr;
        return before(*x, *y);
    });
}

void CardRoleManager::reSortStrategy(std::optional<int> sortType) {
    // The type comes from the argument, else from the last sort, else it is quality.
    const int type = sortType.value_or(sort_type.value_or(SORT_TYPE_QUALITY));
    // The same type again is skipped unless cardRoleAttriChanged says that the keys may have
    // moved; code that changes a sorted value has to set that flag to get a new order.
    if (sort_type == type && cardRoleAttriChanged == false) return;
    cardRoleAttriChanged = false;
    sort_type = type;
    // Descending by the keys in order, then by instance id; the comparators answer true for equal elements, as the
    // array's own sort expects.
    if (type == SORT_TYPE_QUALITY)
        sortList([](const CardRole& a, const CardRole& b) {
            if (a.quality != b.quality) return a.quality > b.quality;
            if (a.power != b.power) return a.power > b.power;
            if (a.starlevel != b.starlevel) return a.starlevel > b.starlevel;
            return a.gmId >= b.gmId;
        });
    else if (type == SORT_TYPE_POWER)
        sortList([](const CardRole& a, const CardRole& b) {
            if (a.power != b.power) return a.power > b.power;
            if (a.quality != b.quality) return a.quality > b.quality;
            if (a.starlevel != b.starlevel) return a.starlevel > b.starlevel;
            return a.gmId >= b.gmId;
        });
}

void CardRoleManager::reSortRoleByPos() {
    // Puts heroes with a position before those without. Which position they hold plays no part.
    sortList([](const CardRole& a, const CardRole& b) { return a.pos > 0 || b.pos <= 0; });
}
void CardRoleManager::reSortRoleByPower() {
    sortList([](const CardRole& a, const CardRole& b) { return a.power >= b.power; });
}
void CardRoleManager::reSortRoleByLevel() {
    sortList([](const CardRole& a, const CardRole& b) { return a.level >= b.level; });
}
void CardRoleManager::reSortRoleByStar() {
    sortList([](const CardRole& a, const CardRole& b) { return a.starlevel >= b.starlevel; });
}
void CardRoleManager::reSortRoleByQuality() {
    sortList([](const CardRole& a, const CardRole& b) { return a.quality >= b.quality; });
}

// Heroes of the line-up come first, in the line-up's order, then the rest in the sorted order,
// without repeats. A line-up of 7, 3 and a sorted list of 3, 5, 7, 9 give 7, 3, 5, 9.
QKArray<int> CardRoleManager::getSortStrategy(int fightType, std::optional<int> sortType) {
    QKArray<int> list;
    // Ids for which the player holds no hero are left out here; the second loop draws on the
    // player's own list.
    for (const int templateId : heroSources().lineupTemplateOrder(fightType, sortType))
        if (getRoleById(templateId) && list.indexOf(templateId) == -1) list.push(templateId);
    // This sorts the shared cardRoleList itself and remembers the type for the next call, so it
    // has to come before the loop that reads the list.
    reSortStrategy(sortType);
    for (const int templateId : cardRoleList)
        if (list.indexOf(templateId) == -1) list.push(templateId);
    return list;
}

void CardRoleManager::openRoleList(std::optional<bool> canOpenInfo, bool selfPower) {
    lineup::ArmyLayer::open(canOpenInfo, selfPower);
}

// True for quality 6, and for quality 5 when the hero has a row in the quality table. A missing
// hero counts as quality 0, so the null pointer is not passed on.
bool CardRoleManager::skillListFlag(HeroGmId gmId) const {
    constexpr int kTopQuality = 6, kGradeableQuality = 5;
    const HeroPtr hero = getRoleByGmid(gmId);
    const int q = hero ? hero->quality : 0;
    return q == kTopQuality || (q == kGradeableQuality && getShengPingByCard(hero.get()));
}

// Membership is rebuilt only when the flag is set, so code that changes a hero's position has to
// set it. The returned reference is the manager's own array, and the next call may reorder or
// replace it.
QKArray<HeroPtr>& CardRoleManager::getUsedCardList() {
    if (updateUsedCardList) {
        updateUsedCardList = false;
        usedCardList = {};
        for (const auto& [templateId, hero] : cardRoleDataList)
            if (hero->pos > 0) usedCardList.push(hero);
    }
    // Sorted at each call, because a change of power does not set the flag.
    usedCardList.sort([](const HeroPtr& a, const HeroPtr& b) { return a->power >= b->power; });
    return usedCardList;
}

bool CardRoleManager::isRoleUsed(HeroGmId gmId) const {
    using T = data::EnumFightStrategyType;
    // A hero counts as used if it stands in one of these four line-ups; others are not asked. The
    // walk stops at the grid positions, so entries beyond them do not count, and id 0 is an empty
    // place.
    for (const T type :
         {T::StrategyType_PVE, T::StrategyType_AREAN, T::StrategyType_DOUBLE_1, T::StrategyType_DOUBLE_2}) {
        const auto lineup = heroSources().lineup(static_cast<int>(type));
        for (std::size_t p = 0; p < lineup.size() && p < std::size_t{CardRole::kGridPositions}; ++p)
            if (lineup[p] == gmId && gmId != 0) return true;
    }
    return false;
}

// Judges by the line-ups through isRoleUsed, while getOtherNotUsed below goes by the hero's own
// position.
QKArray<HeroPtr> CardRoleManager::getNotUsed() const {
    QKArray<HeroPtr> out;
    for (const auto& [templateId, hero] : cardRoleDataList)
        if (!isRoleUsed(hero->gmId)) out.push(hero);
    return out;
}

QKArray<HeroPtr> CardRoleManager::getOtherNotUsed(HeroGmId gmId) const {
    QKArray<HeroPtr> out;
    for (const auto& [templateId, hero] : cardRoleDataList)
        if (hero->pos == 0 && hero->gmId != gmId) out.push(hero);
    return out;
}

// Collects heroes without a position, either main or not as asked, who show at least one trace of
// growth: experience, stars, a martial level other than 1, meridian costs or guild practice.
// Heroes still in their starting state are left out.
QKArray<HeroPtr> CardRoleManager::getNotUsedAndNotDevelop(bool mainHero) const {
    QKArray<HeroPtr> out;
    for (const auto& [templateId, hero] : cardRoleDataList) {
        if (hero->pos > 0 || hero->getIsMainPlayer() != mainHero) continue;
        const bool developed = hero->getTotalExp() != 0 || hero->starlevel != 0 || hero->martialLevel != 1 ||
                               hero->getMeridianAllCost() != 0 || !hero->factionPractice.empty() ||
                               hero->getMeridianBreachAllCost() != 0;
        if (developed) out.push(hero);
    }
    return out;
}

// Builds a piece that belongs to another player from its record. It stays out of the equipment
// list, and the caller holds the only reference. Missing fields fall back to 0 or empty text, a
// missing quality to the one the new piece has from its id. No record gives null.
std::shared_ptr<CardEquipment> CardRoleManager::getOtherPlayerEquip(const s2c::OtherEquipRecord* record) const {
    if (!record) return nullptr;
    const auto& r = *record;
    auto piece = std::make_shared<CardEquipment>(r.id.value_or(0));
    piece->setLevel(r.level.value_or(0));
    piece->setQuality(r.quality.value_or(piece->quality));
    piece->setBaseAttribute(r.base_attr.value_or(""));
    piece->setExtraAttribute(r.extra_attr.value_or(""));
    piece->setGrow(r.grow ? std::optional<double>(*r.grow) : std::nullopt);
    // The number of gem places is the number of gem records, so two records make two places; it is
    // set before the gems are put in.
    piece->maxGem = r.gemid ? static_cast<int>(r.gemid->size()) : 0;
    piece->setStar(r.star.value_or(0));
    piece->refineLevel = r.refineLevel.value_or(0);
    if (r.gemid)
        for (const auto& g : *r.gemid) piece->setGemPos(g.pos.value_or(0), g.id);
    piece->setOrderLevel(r.stepLevel.value_or(0), r.throughLevel.value_or(0), r.stepExp.value_or(0));
    piece->UpdateAttr();
    piece->setRecastInfo(EquipmentManager::recastOf(r.recastInfo));
    piece->equipHide = r.equipHide;
    piece->setStarAddPer(r.starAddPer.value_or(0));
    // The recast values and the star rate were set after the first update, so the attributes are
    // worked out once more with them.
    piece->UpdateAttr();
    return piece;
}

void CardRoleManager::updateCardRoleByChangeProfession(int oldTemplateId, const s2c::HeroRecord& record) {
    // Fetched before the new hero is added, because the new one may take the same place in the
    // map.
    const HeroPtr old = getRoleById(oldTemplateId);
    const HeroPtr hero = addCardRole(record);
    if (auto* player = Game::current().find<MainPlayer>()) hero->name = player->getPlayerName();
    if (old) {
        hero->setPos(old->pos);
        // When both are the same object, a removal would throw out the hero just added. Otherwise
        // the old one goes after its position has been passed on.
        if (old != hero) removeRoleByGmid(old->gmId);
    }
}

// ---- totals --------------------------------------------------------------------------------------------------------

void CardRoleManager::refreshAllRolePower() {
    for (const HeroPtr& hero : allHeroes()) hero->UpdatePower();
}

void CardRoleManager::UpdateRoleFate(const std::vector<HeroPtr>& heroes) {
    // An empty list stands for all heroes, not for none.
    for (const HeroPtr& hero : heroes.empty() ? allHeroes() : heroes) hero->updateFate();
}

// Answers which skill stands in for skillId, and at which step; step 0 means it is not replaced.
// Each step is compared with the skill asked for and not with an earlier result, so replacements
// do not chain, and the last match wins. With 101 replaced by 205 at step 2 and by 309 at step 4,
// star 3 gives 205 and 2, star 5 gives 309 and 4.
std::pair<int, int> CardRoleManager::isSkillReplace(int templateId, int starLevel, int skillId,
                                                    std::optional<int> skillStarLevel) const {
    std::pair<int, int> result{skillId, 0};
    const auto rows = data::RoleTalentData().GetRoleStarInfoByRoleId(templateId);
    if (!skillStarLevel) {
        // The walk ends with the hero's star rows, whatever star the server sent.
        for (int p = 1, top = std::min(starLevel, rows.length()); p <= top; ++p) {
            const auto* row = rows.objectAt(p);
            if (!row) continue;
            if (const auto r = replacementOf(**row); r && r->first == skillId) result = {r->second, p};
        }
        return result;
    }
    // With a skill star given, the hero's star plays no part: all rows are walked, and a row
    // counts by its break type and its own star level instead of its position.
    for (int p = 1; p <= rows.length(); ++p) {
        const auto* row = *rows.objectAt(p);
        if (row->break_type != kSuperStarBreak || row->star_lv != *skillStarLevel) continue;
        if (const auto r = replacementOf(*row); r && r->first == skillId) result = {r->second, row->star_lv};
    }
    return result;
}

// The reverse of isSkillReplace: from the new skill back to the one it replaced. If step 2 turns
// 101 into 205, then 205 gives 101 from star 2 on and stays 205 at star 1.
int CardRoleManager::getReplaceOldSkill(int templateId, int starLevel, int skillId) const {
    int result = skillId;
    const auto rows = data::RoleTalentData().GetRoleStarInfoByRoleId(templateId);
    for (int p = 1; p <= starLevel; ++p) {
        const auto* row = rows.objectAt(p);
        // Steps past the last row have none and are skipped, so a star level above the table does
        // no harm.
        if (!row) continue;
        if (const auto r = replacementOf(**row); r && r->second == skillId) result = r->first;
    }
    return result;
}

// True when the quality table has a row for the hero's template at its present quality, so the
// answer can change as the quality rises.
bool CardRoleManager::getShengPingByCard(const CardRole* hero) const {
    if (!hero) return false;
    return data::QualityDevelopConfig().findFirst([&](const data::QualityDevelopRow& row) {
        return row.id == hero->id && row.quality == hero->quality;
    }) != nullptr;
}

// ---- messages ------------------------------------------------------------------------------------------------------

void CardRoleManager::onGetRole(const s2c::GET_ROLE& message) {
    hideLoading();
    if (message.rolelist)
        for (const auto& record : *message.rolelist) addCardRole(record);
    if (auto* player = Game::current().find<MainPlayer>())
        if (const HeroPtr main = getRoleById(player->getProfession())) main->name = player->getPlayerName();
    dispatch(GET_ROLE, message);
}

void CardRoleManager::onLevelInfo(const s2c::LEVEL_INFO& message) {
    hideLoading();
    const HeroPtr hero = getRoleByGmid(message.userId.value_or(0));
    // A message for a hero who is not in the list ends here, without an event; the loading screen
    // is already gone by then.
    if (!hero) return;
    // A missing level keeps the one the hero has, while missing experience counts as 0.
    hero->setLevel(message.currentLevel.value_or(hero->level));
    hero->curExp = message.currentExp.value_or(0);
    dispatch(LEVEL_INFO);
}

void CardRoleManager::onExpChanged(const s2c::EXP_CHANGED& message) {
    hideLoading();
    const HeroPtr hero = getRoleByGmid(message.userId.value_or(0));
    if (!hero) return;
    hero->curExp = message.currentExp.value_or(0);
    // The player keeps a second copy of the main hero's experience. The hero is recognised by its
    // instance id, which equals the player's id, and both copies are set before the event goes
    // out.
    if (auto* player = Game::current().find<MainPlayer>(); player && player->getPlayerId() == hero->gmId)
        player->setExpCur(hero->curExp);
    dispatch(EXP_CHANGED, hero);
}

void CardRoleManager::onObtainPartner(const s2c::OBTAIN_PARTNER& message) {
    hideLoading();
    if (!message.info) return;
    // Marks the hero as newly gained so that the codex is told; the event carries the finished
    // hero.
    dispatch(OBTAIN_PARTNER, addCardRole(*message.info, true));
}

void CardRoleManager::onRemovePartner(const s2c::REMOVE_PARTNER& message) {
    hideLoading();
    const HeroGmId gmId = message.userId.value_or(0);
    // The line-ups give up the id while the hero is still in the list; the removal follows, and
    // the event carries the bare id because the hero can no longer be looked up.
    heroSources().removeFromLineups(gmId);
    removeRoleByGmid(gmId);
    dispatch(REMOVE_PARTNER, gmId);
}

}  // namespace nf::model
