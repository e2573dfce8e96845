/*
 * Keeps the main line-up in strategylist and mirrors it in the position fields of the heroes
 * themselves. Requests send the player's wish and leave the record alone; the replies onConf and
 * onConfResult change it, through setRoleIndex, which writes the record and the hero's fields
 * together. Whole changes end in changed, which reassesses fates, marks the fielded list stale and
 * then tells the screens. Positions count from 1 here, with 0 for off the grid, and from 0 in the
 * requests and in WAR_MATIX_CONF.
 */
#include "game/features/lineup/StrategyManager.h"

#include "framework/core/Log.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/ServerNumbers.h"
#include "messages/lineup.h"

namespace nf::lineup {

namespace {

model::CardRoleManager* heroList() { return Game::current().find<model::CardRoleManager>(); }

// Gives null for id 0, for an id the player does not hold and while there is no hero manager, so
// callers can pass a cell's content without checking it first.
std::shared_ptr<CardRole> heldHero(HeroGmId gmId) {
    auto* heroes = heroList();
    return heroes && gmId != 0 ? heroes->getRoleByGmid(gmId) : nullptr;
}

void markFieldedStale() {
    if (auto* heroes = heroList()) heroes->updateUsedCardList = true;
}

}  // namespace

StrategyManager::StrategyManager() {
    addProto(&StrategyManager::onConf);
    addProto(&StrategyManager::onConfResult);
    addProto(&StrategyManager::onSizeUpdate);
    addProto(&StrategyManager::onAutoResult);
}

void StrategyManager::restart() {
    strategylist = {};
    maxNum = kDefaultCapacity;
    num = 0;
}

std::shared_ptr<CardRole> StrategyManager::getRoleByIndex(int position) const {
    return heldHero(strategylist.at(position));
}

int StrategyManager::getFightRoleNum() {
    // Counted afresh on each call, because setRoleIndex does not maintain num and getList lets
    // other code edit the record directly.
    num = 0;
    for (const HeroGmId id : strategylist.ids)
        if (id != 0) ++num;
    return num;
}

long long StrategyManager::getPower(bool ownPower) const {
    auto* assists = Game::current().find<assist::AssistFightManager>();
    return assists ? assists->getStrategyPower(StrategyType_PVE, ownPower) : 0;
}

// n counts from 1 and skips cells without a known hero: with heroes on 2, 5 and 9, n = 2 gives the
// one on 5, while 0 or 4 gives null.
std::shared_ptr<CardRole> StrategyManager::getFightRoleBySequence(int n) const {
    int seen = 0;
    for (int p = 1; p <= kGridCells; ++p)
        if (auto hero = getRoleByIndex(p))
            if (++seen == n) return hero;
    return nullptr;
}

std::array<int, kGridCells> StrategyManager::getRoleTemplateIdTable() const {
    std::array<int, kGridCells> table{};
    for (int p = 1; p <= kGridCells; ++p)
        if (auto hero = getRoleByIndex(p)) table[std::size_t(p - 1)] = hero->id;
    return table;
}

std::shared_ptr<CardRole> StrategyManager::getRoleByTemplateId(int templateId) const {
    for (int p = 1; p <= kGridCells; ++p)
        if (auto hero = getRoleByIndex(p); hero && hero->id == templateId) return hero;
    return nullptr;
}

std::shared_ptr<CardRole> StrategyManager::getTopPowerRole() const {
    std::shared_ptr<CardRole> best;
    for (int p = 1; p <= kGridCells; ++p)
        if (auto hero = getRoleByIndex(p); hero && (!best || hero->power > best->power)) best = hero;
    return best;
}

void StrategyManager::setRoleIndex(int position, CardRole* hero, bool tellGuide) {
    // Without a hero just the cell is cleared: no event is sent and the fields of whoever stood
    // there stay as they are. updateFormation therefore takes departing heroes off before it
    // relies on this branch.
    if (!hero) {
        strategylist.set(position, 0);
        return;
    }
    // The hero's old position is emptied only while it still holds him, so a stale field never clears another.
    const auto leaveOld = [&] {
        const int old = hero->pos;
        if (old == 0) return;
        if (strategylist.at(old) == hero->gmId) strategylist.set(old, 0);
        dispatch(UPDATE_STARTEGY_POS, old);
    };
    if (position == 0) {
        if (hero->pos == 0) return;
        leaveOld();
        hero->setPos(0);
        hero->setPosByFightType(StrategyType_PVE, 0);
        return;
    }
    // Checked before leaveOld, so a position outside the grid leaves the hero where he was.
    if (!LineupRecord::valid(position)) return;
    leaveOld();
    // The displaced hero loses his position fields here, while his cell is simply overwritten
    // below. The comparison with hero matters when the cell already names him although his own pos
    // is 0.
    if (auto occupant = getRoleByIndex(position); occupant && occupant.get() != hero) {
        occupant->setPos(0);
        occupant->setPosByFightType(StrategyType_PVE, 0);
    }
    strategylist.set(position, hero->gmId);
    hero->setPos(position);
    hero->setPosByFightType(StrategyType_PVE, position);
    dispatch(UPDATE_STARTEGY_POS, position);
    if (tellGuide) dispatch(armyLayerMoveSpecial);
}

void StrategyManager::takeOffQuietly(CardRole& hero) {
    // He has to be off the line-up before updateFate runs, so that his fates are judged without
    // his old place.
    setRoleIndex(0, &hero);
    hero.updateFate(false, false);
}

void StrategyManager::changeStrategy(int fromPos, int toPos, HeroGmId userId) {
    const auto hero = heldHero(userId);
    if (fromPos == 0) {
        // The occupant goes through takeOffQuietly because setRoleIndex would just clear his
        // fields, and updateAllFate later reaches only heroes still on the line-up.
        if (toPos != 0)
            if (auto occupant = getRoleByIndex(toPos); occupant && occupant != hero) takeOffQuietly(*occupant);
        if (hero) setRoleIndex(toPos, hero.get());
    } else if (toPos == 0) {
        if (hero) takeOffQuietly(*hero);
    } else if (hero) {
        // The occupant moves first. With A on 2 and B on 5, B leaves 5 and takes 2, which sets A's
        // pos to 0; placing A on 5 then skips leaveOld's clearing and cannot wipe B from 2.
        if (auto occupant = getRoleByIndex(toPos)) setRoleIndex(fromPos, occupant.get());
        setRoleIndex(toPos, hero.get());
    }
    changed(true);
    dispatch(armyLayerPutSpecial);
}

void StrategyManager::updateFormation(const std::optional<LineupRecord>& record) {
    // No record counts as an empty line-up, so every known hero is taken off.
    const LineupRecord next = record.value_or(LineupRecord{});
    for (int p = 1; p <= kGridCells; ++p) {
        const HeroGmId id = strategylist.at(p);
        if (next.indexOf(id) != 0) continue;
        if (auto hero = heldHero(id)) takeOffQuietly(*hero);
    }
    // Moves work in any order thanks to the check in leaveOld. If A goes from 1 to 3, cell 1 may
    // already hold B when A is placed, and B stays. An id that is not among the player's heroes
    // empties its cell.
    for (int p = 1; p <= kGridCells; ++p) setRoleIndex(p, heldHero(next.at(p)).get());
    changed(true);
    dispatch(armyLayerPutSpecial);
}

void StrategyManager::updateAllFate(bool showMessage) {
    for (int p = 1; p <= kGridCells; ++p)
        if (auto hero = getRoleByIndex(p)) hero->updateFate(showMessage, false);
}

void StrategyManager::changed(bool showFates) {
    // Fates come first and the event last, so its listeners find the reassessed heroes and the
    // stale mark already in place.
    updateAllFate(showFates);
    markFieldedStale();
    dispatch(UPDATE_GENERRAL_LIST);
}

// --- replies -------------------------------------------------------------------------------------------------

void StrategyManager::onConf(const s2c::WAR_MATIX_CONF& message) {
    if (message.capacity) maxNum = *message.capacity;
    // Heroes are taken off one by one so that their own position fields are cleared too; the reset
    // below then removes ids that belong to no known hero.
    for (int p = 1; p <= kGridCells; ++p)
        if (auto hero = getRoleByIndex(p)) takeOffQuietly(*hero);
    strategylist = {};
    for (const auto& place : message.configure.value_or(std::vector<s2c::WarMatixPlace>{})) {
        // The server counts cells from 0; the check comes before the step to the client's count from 1.
        const auto index = model::inRange(place.index.value_or(-1), 0, kGridCells - 1, "WAR_MATIX_CONF cell");
        // A place without an index is read as -1 and skipped; index 0 becomes position 1 and index
        // 8 position 9.
        if (!index || !LineupRecord::valid(*index + 1)) continue;
        const int position = *index + 1;
        // The server's whole configuration is no move of the player's: the tutorial hears nothing of it.
        if (auto hero = heldHero(place.userId.value_or(0))) setRoleIndex(position, hero.get(), false);
    }
    changed(false);
}

void StrategyManager::onConfResult(const s2c::WAR_MATIX_CONF_RESULT& message) {
    // The veil is lifted before the positions are checked, so a rejected reply does not leave the
    // screen blocked.
    hideLoading();
    const int from = message.fromPos.value_or(0), to = message.toPos.value_or(0);
    if ((from != 0 && !LineupRecord::valid(from)) || (to != 0 && !LineupRecord::valid(to))) {
        logWarning("WAR_MATIX_CONF_RESULT: a position outside the grid");
        return;
    }
    changeStrategy(from, to, message.userId.value_or(0));
}

void StrategyManager::onSizeUpdate(const s2c::WAR_MATIX_SIZE_UPDATE& message) {
    // Only the limit changes; a smaller capacity takes nobody off the line-up.
    if (message.capacity) maxNum = *message.capacity;
}

void StrategyManager::onAutoResult(const s2c::AUTO_WAR_MATIX_RESULT&) {
    hideLoading();
    dispatch(AUTO_WAR_MATIX_RESULT);
}

// --- requests ------------------------------------------------------------------------------------------------

void StrategyManager::requestChangeIndex(int fromPos, int toPos) {
    showLoading();
    // Positions go out counted from 0, so a move from 3 to 5 is sent as 2 and 4.
    send(c2s::CHANGE_INDEX{fromPos - 1, toPos - 1});
}

void StrategyManager::requestToBattle(HeroGmId gmId, int position) {
    showLoading();
    send(c2s::TO_BATTLE{std::vector<c2s::BattlePlace>{{gmId, position - 1}}});
}

void StrategyManager::requestOutBattle(HeroGmId gmId) {
    showLoading();
    send(c2s::OUT_BATTLE{gmId});
}

void StrategyManager::requestAutoMatix() {
    showLoading();
    send(c2s::AUTO_WAR_MATIX{});
}

}  // namespace nf::lineup
