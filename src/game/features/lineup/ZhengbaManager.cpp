/*
 * Keeps the line-ups of the different fight types and carries their edits to the server and back.
 * An edit copies the stored line-up, changes the copy and sends it; the copy waits in
 * tempFormations and replaces the stored one when confirm runs, which also updates the places and
 * fates of the heroes concerned. getFightList is the shared way to a type's line-up, wherever it
 * is held. The rest builds on it: sorted hero lists for the editors, and the gem and stone figures
 * of the main line-up's equipment and books.
 */
#include "game/features/lineup/ZhengbaManager.h"

#include <unordered_map>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/data/ItemTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/lineup/ArmyNewLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/TrialLineupEditing.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "messages/lineup.h"

namespace nf::lineup {

namespace {

// Can be null while no hero manager exists, so its users check it and fall back to an empty or
// default answer.
model::CardRoleManager* zhengbaHeroes() { return Game::current().find<model::CardRoleManager>(); }

std::shared_ptr<model::CardRole> heroOfTemplate(int templateId) {
    auto* heroes = zhengbaHeroes();
    return heroes ? heroes->getRoleById(templateId) : nullptr;
}

// Sends the whole grid with its zeros, since an id's place in the list is its position.
std::vector<std::int64_t> idsOf(const LineupRecord& list) { return {list.ids.begin(), list.ids.end()}; }

LineupRecord recordOf(const std::vector<std::int64_t>& ids) {
    LineupRecord record;
    for (std::size_t i = 0; i < ids.size() && i < record.ids.size(); ++i) record.ids[i] = ids[i];
    return record;
}

StrategyManager* mainStrategy() { return Game::current().find<StrategyManager>(); }

}  // namespace

// The two halves of the double line-up name each other; 0 says there is no partner, which
// collectedIds tests as false.
int partnerOf(int type) {
    if (type == StrategyType_DOUBLE_1) return StrategyType_DOUBLE_2;
    if (type == StrategyType_DOUBLE_2) return StrategyType_DOUBLE_1;
    return 0;
}

ZhengbaManager::ZhengbaManager() {
    addProto(&ZhengbaManager::onConfirmed);
    addProto(&ZhengbaManager::onResponse);
    addProto(&ZhengbaManager::onAllFormations);
    registerChampionship();
}

void ZhengbaManager::restart() {
    // This also drops an edit still waiting for its confirmation, which would otherwise be applied
    // to the emptied line-ups.
    stateRestart();
    StrategyMulitData.clear();
    storedTypes_.clear();
    bloodyList_ = {};
}

// Turns the number by which the server names a line-up into the fight type used as key here. The
// two numberings differ, and an unlisted index ends at the main line-up, so a caller with server
// data has to ask isKnownIndex first.
int ZhengbaManager::getStrategyTypeByIndex(int index) {
    switch (index) {
        case StrategyType_Defence:
            return StrategyType_AREAN;
        case StrategyIndexType_DOUBLE_ATK_1:
            return StrategyType_DOUBLE_1;
        case StrategyIndexType_DOUBLE_ATK_2:
            return StrategyType_DOUBLE_2;
        case StrategyIndexType_CHUANGZHEN:
            return StrategyType_CHUANGZHEN;
        case StrategyIndexType_CROSSZHENGBA:
            return StrategyType_CROSSZHENGBA;
        default:
            return StrategyType_PVE;
    }
}

bool ZhengbaManager::isKnownIndex(int index) {
    // The indices form one unbroken range, with the cross-server one checked apart from it.
    return (index >= StrategyType_Attack && index <= StrategyIndexType_CHUANGZHEN) ||
           index == StrategyIndexType_CROSSZHENGBA;
}

// True for a mercenary offered for hire as well as for the single hero hired for this type;
// without the mercenary feature nobody counts as hired.
bool ZhengbaManager::isHired(HeroGmId id, int type) {
    return askFeature<mercenaries::EmployManager>(false, [id, type](auto& employ) {
        return employ.getMercenaryInAllEmployRole(id) || employ.getEmploySingleRoleByGmId(id, type);
    });
}

// --- queries -------------------------------------------------------------------------------------------------

LineupRecord& ZhengbaManager::getFightList(int type) {
    // The main line-up and the blood fight's belong to their own managers, and a reference to
    // those records is handed out, so a write through it changes the live line-up. Edits therefore
    // work on a copy.
    if (type == StrategyType_PVE)
        if (auto* main = mainStrategy()) return main->getList();
    if (type == StrategyType_BLOOY) {
        if (auto* bloody = Game::current().find<trials::BloodFightManager>()) return bloody->getList();
        // Without the blood fight's manager each call hands out an emptied list, so nothing
        // written to it earlier survives.
        bloodyList_ = {};
        return bloodyList_;
    }
    // A type asked for the first time gets a new entry here; storedTypes_ is what tells a line-up
    // received or confirmed from one merely looked at.
    return StrategyMulitData[type];
}

int ZhengbaManager::getMaxNum(std::optional<int> type) const {
    // An absent type equals none of the constants and so gets the main line-up's capacity.
    if (type == StrategyType_CHUANGZHEN) return kTrialCapacity;
    if (type == StrategyType_CROSSZHENGBA)
        if (auto* ladder = Game::current().find<tournaments::CrossZhengBaManager>()) return ladder->getMaxNum();
    auto* main = mainStrategy();
    return main ? main->getMaxNum() : StrategyManager::kDefaultCapacity;
}

int ZhengbaManager::getFightRoleNum(int type) {
    int n = 0;
    // Ids that belong to neither an own nor a hired hero are left out: of 12, 0 and 99, with 99
    // unknown, one is counted.
    for (const HeroGmId id : getFightList(type).ids)
        if (id != 0 && (ownHero(id) || isHired(id, type))) ++n;
    return n;
}

long long ZhengbaManager::getPower(int type) const {
    auto* assists = Game::current().find<assist::AssistFightManager>();
    return assists ? assists->getStrategyPower(type) : 0;
}

std::shared_ptr<model::CardRole> ZhengbaManager::getRoleByIndex(int type, int position) {
    return ownHero(getFightList(type).at(position));
}

std::optional<HeroGmId> ZhengbaManager::getMercenaryByIndex(int type, int position) {
    const HeroGmId id = getFightList(type).at(position);
    // Tests for the type's single hired hero alone; own heroes, empty cells and mercenaries merely
    // offered for hire give no value.
    const bool single = id != 0 && askFeature<mercenaries::EmployManager>(false, [id, type](auto& employ) {
                            return employ.getEmploySingleRoleByGmId(id, type);
                        });
    return single ? std::optional(id) : std::nullopt;
}

HeroGmId ZhengbaManager::getMercenaryGmIdByIndex(int type, int position) { return getFightList(type).at(position); }

int ZhengbaManager::getMercenaryIndexByGmId(int type, HeroGmId id) { return getFightList(type).indexOf(id); }

// Searches by position and also tidies as it goes: an id that is neither an own hero nor an
// offered mercenary is erased from the stored line-up. With an own hero on 1, a stranger on 2 and
// a mercenary on 3, cell 2 becomes 0 and the answer is the mercenary with position 3. Cells after
// the first match are not looked at, and {0, 0} means none was found.
std::pair<HeroGmId, int> ZhengbaManager::getMercenaryInArmy(int type) {
    LineupRecord& list = getFightList(type);
    for (int p = 1; p <= kGridCells; ++p) {
        const HeroGmId id = list.at(p);
        if (id == 0 || ownHero(id)) continue;
        // Only the mercenaries offered for hire count here: the type's single hired hero is cleared like any stranger.
        if (askFeature<mercenaries::EmployManager>(
                false, [id](auto& employ) { return employ.getMercenaryInAllEmployRole(id) != nullptr; }))
            return {id, p};
        list.set(p, 0);
    }
    return {0, 0};
}

// --- edits ---------------------------------------------------------------------------------------------------

void ZhengbaManager::updateFormation(int type, const LineupRecord& list, std::optional<int> index) {
    showLoading();
    // There is one waiting place: a second edit sent before the first is confirmed takes it over,
    // and confirm applies whatever stands there.
    tempFormations = std::make_pair(type, list);
    // With an index the request names the line-up by the server's numbering, otherwise by the
    // fight type.
    if (index)
        send(c2s::FORMATION_REQUEST{*index, idsOf(list)});
    else
        send(c2s::UPDATE_FORMATION{type, idsOf(list)});
}

void ZhengbaManager::OnBattle(int type, HeroGmId gmId, int position, std::optional<int> index) {
    if (!ownHero(gmId)) {
        toastMessage(data::text("ZhengbaManager_no_this_hero"));
        return;
    }
    if (!LineupRecord::valid(position)) return;
    // The stored line-up must not change before the server agrees, so the edit is made on a copy.
    LineupRecord copy = getFightList(type);
    // A hero stands on one position only: moving him leaves his old one empty.
    for (auto& id : copy.ids)
        if (id == gmId) id = 0;
    // Comes after the clearing loop, which would otherwise erase the new place too. Moving a hero
    // from 2 to 5 empties 2, and whoever stood on 5 leaves the line-up.
    copy.set(position, gmId);
    updateFormation(type, copy, index);
}

void ZhengbaManager::OutBattle(int type, HeroGmId gmId, std::optional<int> index) {
    LineupRecord copy = getFightList(type);
    for (auto& id : copy.ids)
        if (id == gmId) id = 0;
    // Checked on the edited copy, so taking out the last hero is refused before anything is sent.
    if (copy.empty()) {
        toastMessage(data::text("BloodFightManager_zhishaoshangzhenyiren"));
        return;
    }
    updateFormation(type, copy, index);
}

void ZhengbaManager::ChangePos(int type, int a, int b, std::optional<int> index) {
    if (!LineupRecord::valid(a) || !LineupRecord::valid(b)) return;
    LineupRecord copy = getFightList(type);
    // One of the cells may be empty: swapping hero 7 on 1 with a 0 on 4 moves him to 4 and leaves
    // 1 empty.
    const HeroGmId atA = copy.at(a);
    copy.set(a, copy.at(b));
    copy.set(b, atA);
    updateFormation(type, copy, index);
}

// Stores a line-up the server already holds, so there is no request. From old heroes 7, 8 to new
// 8, 9, hero 7 gets place 0, 8 gets 1 and 9 gets 2.
void ZhengbaManager::qunHaoDefFormationSet(int type, const LineupRecord& record) {
    // This refers to the stored list itself, so the leaving heroes have to be handled before the
    // assignment below replaces it.
    const LineupRecord& old = getFightList(type);
    for (const HeroGmId id : old.ids)
        if (id != 0 && record.indexOf(id) == 0)
            if (auto hero = ownHero(id)) hero->setPosByFightType(type, 0);
    for (int p = 1; p <= kGridCells; ++p)
        if (auto hero = ownHero(record.at(p))) hero->setPosByFightType(type, p);
    getFightList(type) = record;
    storedTypes_.insert(type);
}

void ZhengbaManager::delRoleByGmid(HeroGmId gmId) {
    // 0 marks an empty cell and is no hero.
    if (gmId == 0) return;
    // Covers the line-ups kept in this map; the ones StrategyManager and BloodFightManager hold
    // are not touched, and no request is sent.
    for (auto& [type, list] : StrategyMulitData)
        for (auto& id : list.ids)
            if (id == gmId) id = 0;
}

void ZhengbaManager::confirm() {
    hideLoading();
    // Without a waiting edit, for example after stateRestart, a confirmation changes nothing and
    // sends no event.
    if (!tempFormations) return;
    // The pair is copied out, not referred to, because the reset on the next line destroys the
    // waiting one.
    const auto [type, list] = *tempFormations;
    tempFormations.reset();
    if (type == StrategyType_PVE) {
        // StrategyManager owns the main line-up and takes over the new one itself, so
        // applyConfirmed is left to the other types.
        if (auto* main = mainStrategy()) main->updateFormation(list);
    } else {
        applyConfirmed(type, list);
    }
    dispatch(UPDATEFORMATIONSUCESS);
}

void ZhengbaManager::applyConfirmed(int type, const LineupRecord& next) {
    LineupRecord& stored = getFightList(type);
    // Heroes who leave are found by comparing the stored list with the new one, so this runs
    // before the list is replaced. They lose this type's fates and get place 0.
    for (const HeroGmId id : stored.ids)
        if (id != 0 && next.indexOf(id) == 0)
            if (auto hero = ownHero(id)) {
                hero->updateFateByIdListForShow({}, type, false);
                hero->setPosByFightType(type, 0);
            }
    stored = next;
    storedTypes_.insert(type);
    std::vector<int> link;
    if (auto* assists = Game::current().find<assist::AssistFightManager>()) {
        const auto* slots = assists->getAssistRoleList(type);
        // The link ids come from the new line-up together with the type's assist heroes; a type
        // without assist slots is linked with an empty list.
        link = assists->linkStrategyAndAssist(next, slots ? *slots : std::vector<HeroGmId>{}, type);
    }
    // Heroes who stayed go through this as well: their place may have changed, and their fates
    // depend on who now stands beside them.
    for (int p = 1; p <= kGridCells; ++p)
        if (auto hero = ownHero(next.at(p))) {
            hero->updateFateByIdListForShow(link, type, true);
            hero->setPosByFightType(type, p);
        }
}

void ZhengbaManager::onAllFormations(const s2c::ALL_FORMATION_DATA& message) {
    for (const auto& entry : message.data.value_or(std::vector<s2c::FormationRecord>{})) {
        const int index = entry.type.value_or(0);
        // An index the server does not name line-ups by is no line-up: it must not land on the main one.
        if (!isKnownIndex(index)) continue;
        const LineupRecord record = recordOf(entry.formation.value_or(std::vector<std::int64_t>{}));
        const int type = getStrategyTypeByIndex(index);
        if (type == StrategyType_PVE) {
            if (auto* main = mainStrategy()) main->updateFormation(record);
        } else {
            // Just the record is stored and its type marked; unlike applyConfirmed, this sets no
            // places or fates on the heroes.
            StrategyMulitData[type] = record;
            storedTypes_.insert(type);
        }
    }
}

// --- the editors' hero list ----------------------------------------------------------------------------------

void ZhengbaManager::reSortStrategy(int type, QKArray<int>& list, int sortType) const {
    // Each hero is looked up once: the sort compares the heroes of a long list with each other many times.
    std::unordered_map<int, std::shared_ptr<model::CardRole>> found;
    for (const int templateId : list) found.try_emplace(templateId, heroOfTemplate(templateId));
    const auto hero = [&found](int templateId) -> const model::CardRole* {
        const auto it = found.find(templateId);
        return it == found.end() ? nullptr : it->second.get();
    };
    // The order is decided in steps: known heroes before ids without a hero, in the blood fight
    // the living before the fallen, then those placed in this type's line-up before the others,
    // and last the keys from high to low.
    const auto before = [type, sortType, &hero](const int& a, const int& b) {
        const model::CardRole *ha = hero(a), *hb = hero(b);
        if (!ha || !hb) return !hb;
        if (type == StrategyType_BLOOY) {
            const bool aliveA = ha->blood_curHp > 0, aliveB = hb->blood_curHp > 0;
            if (aliveA != aliveB) return aliveA;
        }
        const int pa = ha->getPosByFightType(type), pb = hb->getPosByFightType(type);
        if ((pa == 0) != (pb == 0)) return pa != 0;
        const auto keys = [sortType](const model::CardRole& h) {
            // The sort type decides which of power and quality leads. By power, a hero with 900
            // and quality 3 precedes one with 800 and quality 5; by quality it is the reverse. The
            // gmId at the end separates heroes equal in all the rest.
            return sortType == sortByPower ? std::tuple(h.power, (long long)h.quality, (long long)h.starlevel, h.gmId)
                                           : std::tuple((long long)h.quality, h.power, (long long)h.starlevel, h.gmId);
        };
        return keys(*ha) >= keys(*hb);
    };
    list.sort(before);
}

QKArray<int> ZhengbaManager::collectedIds(int type) {
    QKArray<int> collected;
    const auto collect = [&](int from) {
        // Goes by position and leaves out ids already collected, so a hero standing in both halves
        // of a double line-up appears once.
        for (int p = 1; p <= kGridCells; ++p)
            if (auto hero = ownHero(getFightList(from).at(p)); hero && collected.indexOf(hero->id) == -1)
                collected.pushBack(hero->id);
    };
    collect(type);
    if (const int partner = partnerOf(type)) collect(partner);
    return collected;
}

int ZhengbaManager::currentSort(std::optional<int> sortType) const {
    auto* heroes = zhengbaHeroes();
    // The caller's choice comes first, then the one held by the hero manager, and quality if there
    // is neither.
    return sortType.value_or(heroes && heroes->getSortType() ? *heroes->getSortType() : sortByQuality);
}

QKArray<int> ZhengbaManager::lineupTemplateIds(int type, std::optional<int> sortType) {
    QKArray<int> collected = collectedIds(type);
    reSortStrategy(type, collected, currentSort(sortType));
    return collected;
}

QKArray<int> ZhengbaManager::getSortStrategy(int type, std::optional<int> sortType, QKArray<int>* exclusion) {
    return getSortStrategyByFilter(type, sortType, collectedIds(type), exclusion);
}

QKArray<int> ZhengbaManager::getSortStrategyByFilter(std::optional<int> type, std::optional<int> sortType,
                                                     QKArray<int> first, QKArray<int>* exclusion) {
    auto* heroes = zhengbaHeroes();
    const int sort = currentSort(sortType);
    // Sorts the manager's own list in place, so the heroes appended below already follow the same
    // sort type.
    if (heroes) heroes->reSortStrategy(sort);
    QKArray<int> own;
    // A caller's exclusion list is both read and extended. With first as {3, 1}, exclusion {4} and
    // heroes 1, 2, 3, 4, the result is {3, 1, 2} and the exclusion ends as {4, 3, 1}.
    QKArray<int>& excluded = exclusion ? *exclusion : own;
    reSortStrategy(type.value_or(StrategyType_Max), first, sort);
    QKArray<int> result = first;
    // Must precede the loop below, or the heroes in first would be listed a second time.
    excluded.pushBack(first);
    if (heroes)
        for (const int templateId : heroes->cardRoleList)
            if (excluded.indexOf(templateId) == -1) result.pushBack(templateId);
    return result;
}

void ZhengbaManager::openArmyLayer(int type, bool openInfo) {
    // The main line-up is edited in the hero list's own screen, so no army layer is made for it.
    if (type == StrategyType_PVE) {
        if (auto* heroes = zhengbaHeroes()) heroes->openRoleList();
        return;
    }
    auto screen = makeLayer<ZhengbaArmyLayer>(type);
    auto& alerts = the<AlertManager>();
    // The popups' usual mode: over the championship's screen, which it hides, it stands on the stacked veil, and
    // opened from a task straight over the town it dims the town, where the town showed through undimmed.
    alerts.addLayer(screen, LayerMode::BlockAndGray);
    screen->setOpenInfo(openInfo);
    alerts.show();
}

namespace {
constexpr int kEquipSlots = 5;

/// Whether an id names goods of the row's kind (and quality, when asked).
bool sameKind(std::optional<int> id, const data::ItemRow& of, bool quality) {
    // An absent id and an id of 0 both stand for an empty hole and match nothing.
    const auto* row = id && *id ? data::ItemData().objectByID(*id) : nullptr;
    return row && row->kind == of.kind && (!quality || row->quality == of.quality);
}
}  // namespace

// Looks through the main line-up for fitted gems of the same kind and gives the lowest level: 4, 2
// and 6 give 2. The answer is 0 when the item is no gem or none of its kind is fitted.
int ZhengbaManager::getGemMinLevel(const data::ItemRow* gem) {
    if (!gem || gem->type != static_cast<int>(data::EnumGameItemType::Gem)) return 0;
    std::optional<int> lowest;
    const auto note = [&](std::optional<int> id) {
        if (!sameKind(id, *gem, false)) return;
        // The row can be read without a check because sameKind has just found it.
        const int level = data::ItemData().objectByID(*id)->level;
        lowest = std::min(lowest.value_or(level), level);
    };
    for (int p = 1; p <= kGridCells; ++p) {
        const auto hero = getRoleByIndex(StrategyType_PVE, p);
        if (!hero) continue;
        for (int slot = 1; slot <= kEquipSlots; ++slot)
            if (const auto piece = hero->getEquipmentByIndex(slot))
                for (int hole = 1; hole <= piece->maxGem; ++hole) note(piece->getGemPos(hole));
        // A book's holes are read from 2 on, unlike an equipment piece's, which start at 1.
        if (const auto& book = hero->getSkyBook())
            for (int hole = 2; hole <= book->getMaxGem(); ++hole) note(book->getGemPos(hole));
    }
    return lowest.value_or(0);
}

// Counts over all books of the main line-up: each hole that asks for this kind and quality adds
// one, each such stone already fitted takes one off. Three holes asking and one filled give 2.
int ZhengbaManager::getStoneNeedNum(const data::ItemRow* essential) {
    if (!essential) return 0;
    int need = 0;
    for (int p = 1; p <= kGridCells; ++p) {
        const auto hero = getRoleByIndex(StrategyType_PVE, p);
        const auto book = hero ? hero->getSkyBook() : nullptr;
        if (!book) continue;
        const auto wanted = book->getJingyaoIdTable();
        for (int hole = 1; hole <= book->maxStoneNum; ++hole) {
            std::optional<int> id;
            // The table of wanted ids may be shorter than the number of holes; id then stays empty
            // and adds nothing.
            if (hole <= static_cast<int>(wanted.size()))
                if (const auto n = data::toNumber(wanted[std::size_t(hole - 1)])) id = static_cast<int>(*n);
            if (sameKind(id, *essential, true)) ++need;
            if (sameKind(book->getStonePos(hole), *essential, true)) --need;
        }
    }
    return need;
}

QKArray<const data::ItemRow*> ZhengbaManager::getStoneByType(bool wanted, const model::CardRole* hero) const {
    QKArray<const data::ItemRow*> stones;
    const auto book = wanted && hero ? hero->getSkyBook() : nullptr;
    if (!book) return stones;
    const auto ids = book->getJingyaoIdTable();
    for (int hole = 1; hole <= book->maxStoneNum; ++hole) {
        // Holes already filled and holes the table does not cover are passed over. Each remaining
        // hole adds its own row, so a stone wanted twice is listed twice.
        if (book->getStonePos(hole).value_or(0) != 0 || hole > static_cast<int>(ids.size())) continue;
        const auto id = data::toNumber(ids[std::size_t(hole - 1)]);
        if (const auto* row = id ? data::ItemData().objectByID(static_cast<int>(*id)) : nullptr) stones.pushBack(row);
    }
    return stones;
}

QKArray<int> ZhengbaManager::getRoleList(int type) {
    // The mercenary team has its own list from EmployManager; other types get the player's whole
    // hero list, unsorted by this method.
    if (type == StrategyType_MERCENARY_TEAM)
        return askFeature<mercenaries::EmployManager>(QKArray<int>{},
                                                      [](auto& employ) { return employ.getTeamRoleList(); });
    auto* heroes = zhengbaHeroes();
    return heroes ? heroes->cardRoleList : QKArray<int>{};
}

int ZhengbaManager::getRoleIndexByGmidAndFightType(HeroGmId gmId, int type) {
    auto* assists = Game::current().find<assist::AssistFightManager>();
    // Reads the line-up AssistFightManager gives for the type, not getFightList; 0 is returned
    // when there is no such list.
    const LineupRecord* list = assists ? assists->getStrategyList(type) : nullptr;
    return list ? list->indexOf(gmId) : 0;
}

}  // namespace nf::lineup
