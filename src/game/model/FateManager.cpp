/*
 * Keeps the fates bought with items in roleFateMap, filled from server messages, and works out
 * which hero bonds a line-up completes. A caller builds the fate lists of a line-up, then a slot
 * map of the heroes that count, and hands both to the marking methods, which set match on the
 * entries. The slot map has to hold template ids by then, because bond targets are compared with
 * its values directly. An active bought fate marks an owned hero's bond whether or not its targets
 * are present.
 */
#include "game/model/FateManager.h"

#include <algorithm>

#include "framework/core/QKArray.h"
#include "game/common/FateMessage.h"
#include "game/common/ToastMessage.h"
#include "game/data/HeroRowTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroSources.h"
#include "game/model/MainPlayer.h"
#include "game/model/RunningGame.h"
#include "messages/heroes.h"

namespace nf::model {

namespace {

constexpr int kAssistSlots = 10;
constexpr int kNoFate = 10000;  // the sort key of a candidate that completes nothing

// Answers 0 without a player; a timed record with a positive endTime then counts as active.
double serverNow() {
    auto* player = Game::current().find<MainPlayer>();
    return player ? player->getNowtime() : 0;
}

// Absent message fields become 0 or false. hasEndTime keeps an absent end time apart from one that
// was sent as 0, which onInfo relies on.
FateRecord recordOf(const std::optional<int>& hero, const std::optional<int>& fate,
                    const std::optional<std::int64_t>& endTime, const std::optional<bool>& forever) {
    return {hero.value_or(0), fate.value_or(0), endTime.value_or(0), endTime.has_value(), forever.value_or(false)};
}

bool hasHeroTarget(const data::RoleFateRow& row) {
    const auto& targets = row.gettarget();
    return std::any_of(targets.begin(), targets.end(),
                       [](const data::FateTarget& t) { return t.fateType == FateManager::kHeroTarget; });
}

bool inIds(int id, const std::vector<int>& ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

FateManager::FateManager() {
    addProto(&FateManager::onList);
    addProto(&FateManager::onInfo);
    addProto(&FateManager::onMatch);
}

// ---- bought fates --------------------------------------------------------------------------------------------------

const FateRecord* FateManager::getFateItemInfo(int heroId, int fateId) const {
    // Looks up with find, not [], so asking about an unknown hero adds no empty entry to the map.
    const auto hero = roleFateMap.find(heroId);
    if (hero == roleFateMap.end()) return nullptr;
    const auto fate = hero->second.find(fateId);
    return fate == hero->second.end() ? nullptr : &fate->second;
}

// The hero's inner map stays even when its last fate goes; lookups still answer null for it.
void FateManager::removeFateItemInfo(int heroId, int fateId) {
    if (const auto hero = roleFateMap.find(heroId); hero != roleFateMap.end()) hero->second.erase(fateId);
}

bool FateManager::isActive(int heroId, int fateId) const {
    const FateRecord* record = getFateItemInfo(heroId, fateId);
    return record && (record->forever || static_cast<double>(record->endTime) > serverNow());
}

void FateManager::activateFateByItem(int roleId, int fateId, int itemId, int count) {
    auto* player = Game::current().find<MainPlayer>();
    if (!player || player->bagCount(itemId) == 0) {
        toastMessage(data::text("common_prop_not_enough"));
        return;
    }
    // The loading screen stays up until onMatch hides it, so it is shown only once a request is
    // really going out.
    showLoading();
    send(c2s::REQUEST_MATCH_FATE{roleId, fateId, itemId, count});
}

// Creates the hero's entry on demand and replaces an earlier record of the same hero and fate, so
// the latest message wins.
void FateManager::file(const FateRecord& record) { roleFateMap[record.instanceId][record.roleFateId] = record; }

// Merges into the map: records that the message does not name stay. Heroes are refreshed once,
// after every record is filed. Without a list nothing happens at all.
void FateManager::onList(const s2c::ROLE_FATE_LIST_RESULT& message) {
    if (!message.list) return;
    for (const auto& r : *message.list) file(recordOf(r.instanceId, r.roleFateId, r.endTime, r.forever));
    if (auto* heroes = heroList()) heroes->UpdateRoleFate();
}

void FateManager::onInfo(const s2c::ROLE_FATE_INFO& message) {
    const FateRecord record = recordOf(message.instanceId, message.roleFateId, message.endTime, message.forever);
    // The old record must be compared before file() runs, since old points into the map and would
    // then show the new values. The toast appears only when a known end time moves later, say from
    // 1000 to 1600; a first purchase or an unchanged time stays silent.
    if (const FateRecord* old = getFateItemInfo(record.instanceId, record.roleFateId);
        old && old->hasEndTime && record.endTime > old->endTime)
        if (const auto code = data::errorCode("Fate_Prop")) toastMessage(data::errorText(*code));
    // Filed before the hero updates, so that isActive already answers from the new record.
    file(record);
    if (auto* heroes = heroList())
        if (const HeroPtr hero = heroes->getRoleById(record.instanceId)) hero->updateFate(true);
}

// The reply's content is not read; the bought record itself comes in through onInfo or onList.
void FateManager::onMatch(const s2c::MATCH_FATE_RESULT&) { hideLoading(); }

// ---- fate lists ----------------------------------------------------------------------------------------------------

std::optional<int> FateManager::resolve(std::int64_t gmId, int lineupType) const {
    if (auto* heroes = heroList())
        if (const HeroPtr hero = heroes->getRoleByGmid(gmId)) return hero->id;
    return heroSources().hiredRoleId(gmId, lineupType);
}

bool FateManager::boughtForOwnHero(int heroId, int fateId) const {
    auto* heroes = heroList();
    return heroes && heroes->getRoleById(heroId) && isActive(heroId, fateId);
}

// Does nothing for a template id that the hero list does not hold.
void FateManager::recomputeOwner(int heroId) const {
    if (auto* heroes = heroList())
        if (const HeroPtr hero = heroes->getRoleById(heroId)) hero->updateFate(false);
}

// With reset the entries start as false, otherwise match stays unset. updateFateWithChange tells
// the two apart: only a bond that was false can be announced as newly opened.
RoleFateList FateManager::getRoleFate(int heroId, bool reset) const {
    RoleFateList list{heroId, {}};
    for (const data::RoleFateRow* row : data::RoleFateData().getRoleFateById(heroId)) {
        if (row->gettarget().empty() || !hasHeroTarget(*row)) continue;
        // The first row of a fate id wins: rows with ids 5, 7, 5 give entries for 5 and 7.
        const bool known =
            std::any_of(list.fates.begin(), list.fates.end(), [&](const FateEntry& e) { return e.fateid == row->id; });
        if (known) continue;
        FateEntry entry{row, row->id, std::nullopt};
        if (reset) entry.match = false;
        list.fates.push_back(entry);
    }
    return list;
}

FateLists FateManager::getRoleFateWihtRoleList(const std::vector<std::int64_t>& lineup, bool reset,
                                               int lineupType) const {
    FateLists lists;
    for (std::size_t i = 0; i < lineup.size() && i < CardRole::kGridPositions; ++i) {
        if (lineup[i] == 0) continue;
        const auto heroId = resolve(lineup[i], lineupType);
        // An id that resolves to no hero still adds an empty list with roleid 0. Empty positions
        // add none, so an index in the result is not a line-up position: {0, 42} gives one list,
        // at index 0.
        lists.push_back(heroId ? getRoleFate(*heroId, reset) : RoleFateList{});
    }
    return lists;
}

FateLists FateManager::getRoleFateWihtRoleListWithRoleid(const std::vector<int>& lineup, bool reset) const {
    FateLists lists;
    for (std::size_t i = 0; i < lineup.size() && i < CardRole::kGridPositions; ++i)
        if (lineup[i] != 0) lists.push_back(getRoleFate(lineup[i], reset));
    return lists;
}

// Values are still instance ids here. Slots count from 1, so line-up index 0 goes to slot 1,
// assist index 0 to 11 and assist index 9 to 20. An empty position leaves its slot out of the map.
LinkedIds FateManager::LinkStrategyAndAssitGmid(const std::vector<std::int64_t>& lineup,
                                                const std::vector<std::int64_t>& assists) const {
    LinkedIds ids;
    for (std::size_t i = 0; i < lineup.size() && i < CardRole::kGridPositions; ++i)
        if (lineup[i] != 0) ids[static_cast<int>(i) + 1] = lineup[i];
    for (std::size_t i = 0; i < assists.size() && i < kAssistSlots; ++i)
        if (assists[i] != 0) ids[static_cast<int>(i) + 1 + kAssistBase] = assists[i];
    return ids;
}

LinkedIds FateManager::LinkStrategyAndAssit(const std::vector<std::int64_t>& lineup,
                                            const std::vector<std::int64_t>& assists, int lineupType) const {
    LinkedIds ids = LinkStrategyAndAssitGmid(lineup, assists);
    // Rewrites the values in place through the reference, turning instance ids into template ids;
    // the slots do not change.
    for (auto& [slot, id] : ids)
        if (const auto heroId = resolve(id, lineupType)) id = *heroId;
    if (lineupType == kMercenaryTeam) return ids;
    const auto friendRole = heroSources().friendRoleId();
    const auto* row = friendRole ? data::RoleData().objectByID(*friendRole) : nullptr;
    // Slot 19 is also where assist index 8 lands (8 + 1 + 10), so the friend's hero replaces that
    // assist, and 0 is stored when there is no friend's hero.
    ids[kFriendSlot] = row ? row->id : 0;
    return ids;
}

// Despite its name, fateId is a target's hero template id. It is matched against the values, so
// the slot a hero stands in makes no difference.
bool FateManager::getTargetStatus(int fateId, const LinkedIds& ids) {
    return std::any_of(ids.begin(), ids.end(), [&](const auto& entry) { return entry.second == fateId; });
}

void FateManager::updateFate(FateLists& lists, const LinkedIds& ids) const {
    for (RoleFateList& list : lists)
        for (FateEntry& fate : list.fates) {
            // Cleared first, so a mark from an earlier line-up cannot survive the early continue
            // below.
            fate.match = false;
            if (boughtForOwnHero(list.roleid, fate.fateid)) {
                fate.match = true;
                continue;
            }
            const auto& targets = fate.row->gettarget();
            // all_of is true for an empty range, so without the emptiness check a bond with no
            // targets would count as complete.
            const bool complete = !targets.empty() && std::all_of(targets.begin(), targets.end(), [&](const auto& t) {
                return getTargetStatus(t.fateId, ids);
            });
            if (!complete) continue;
            fate.match = true;
            recomputeOwner(list.roleid);
        }
}

std::vector<std::string> FateManager::updateFateWithChange(FateLists& lists, const LinkedIds& ids) const {
    std::vector<std::string> opened;
    for (RoleFateList& list : lists)
        for (FateEntry& fate : list.fates) {
            const auto& targets = fate.row->gettarget();
            if (targets.empty()) {
                fate.match = false;
                continue;
            }
            // A bought fate is marked without a title or a recompute, whatever its mark was
            // before.
            if (boughtForOwnHero(list.roleid, fate.fateid)) {
                fate.match = true;
                continue;
            }
            const bool complete = std::all_of(targets.begin(), targets.end(),
                                              [&](const auto& t) { return getTargetStatus(t.fateId, ids); });
            // Compares with the old mark, so it must come before the assignment below. An unset
            // match does not equal false, so a list built without reset announces nothing on its
            // first pass.
            if (complete && fate.match == false) opened.push_back(fate.row->title);
            // Runs for changes both ways, and for an unset mark too. Going from true to false
            // recomputes the hero but opens no title.
            if (fate.match != complete) recomputeOwner(list.roleid);
            fate.match = complete;
        }
    if (!opened.empty()) fateMessageDelay(opened);
    return opened;
}

std::vector<FateListRow> FateManager::getFateList(const FateLists& lists) {
    std::vector<FateListRow> rows;
    for (const RoleFateList& list : lists) {
        rows.push_back({1, list.roleid, std::nullopt});
        for (const FateEntry& fate : list.fates) rows.push_back({2, fate.fateid, fate.match});
    }
    return rows;
}

// Marks the candidates that could fill the gaps in a bond, then reorders them in place. Only own
// heroes are recognised, both in the line-up and among the candidates. A fateid set on entry stays
// unless a bond overwrites it, and when several heroes' bonds need the same candidate, the last
// list wins.
void FateManager::updateRoleListFate(const FateLists& lists, std::vector<FateCandidate>& candidates,
                                     const std::vector<std::int64_t>& lineup) const {
    auto* heroes = heroList();
    std::vector<int> lineupIds;
    for (std::size_t i = 0; i < lineup.size() && i < CardRole::kGridPositions; ++i)
        if (const HeroPtr hero = heroes ? heroes->getRoleByGmid(lineup[i]) : nullptr) lineupIds.push_back(hero->id);
    for (const RoleFateList& list : lists)
        for (const FateEntry& fate : list.fates) {
            if (isActive(list.roleid, fate.fateid)) continue;
            // These pointers lead into candidates, so the vector must not grow or shrink while the
            // bonds are being checked.
            std::vector<FateCandidate*> collected;
            bool covered = true;
            for (const data::FateTarget& target : fate.row->gettarget()) {
                if (inIds(target.fateId, lineupIds)) continue;
                const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const FateCandidate& c) {
                    const HeroPtr own = heroes ? heroes->getRoleByGmid(c.gmId) : nullptr;
                    return own && own->id == target.fateId;
                });
                // One target found nowhere drops the whole bond. With targets 11, 12 and 13 and
                // only 11 in the line-up, 12 and 13 must both be candidates, or neither is marked.
                if (found == candidates.end()) {
                    covered = false;
                    break;
                }
                collected.push_back(&*found);
            }
            if (covered)
                for (FateCandidate* c : collected) c->fateid = list.roleid;
        }
    QKArray<FateCandidate> sorted;
    for (const FateCandidate& c : candidates) sorted.push(c);
    // Unmarked candidates go behind the marked ones only while template ids stay below kNoFate: 0
    // sorts as 10000, after 37.
    const auto key = [](const FateCandidate& c) { return c.fateid == 0 ? kNoFate : c.fateid; };
    sorted.sort([&](const FateCandidate& a, const FateCandidate& b) {
        if (key(a) != key(b)) return key(a) < key(b);
        return a.quality >= b.quality;
    });
    candidates.clear();
    for (const FateCandidate& c : sorted) candidates.push_back(c);
}

// Tells whether the hero takes part in a bond that is complete once he is added. For targets {5,
// 8} and hero 5 the answer is true if 8 is in ids. Match marks and bought fates are not
// considered.
bool FateManager::checkRoleFateWithList(const FateLists& lists, const LinkedIds& ids, int heroId) {
    for (const RoleFateList& list : lists)
        for (const FateEntry& fate : list.fates) {
            const auto& targets = fate.row->gettarget();
            if (targets.size() == 1 && targets[0].fateId == heroId) return true;
            if (targets.size() < 2) continue;
            const bool names = std::any_of(targets.begin(), targets.end(),
                                           [&](const data::FateTarget& t) { return t.fateId == heroId; });
            const bool othersIn = std::all_of(targets.begin(), targets.end(), [&](const data::FateTarget& t) {
                return t.fateId == heroId || getTargetStatus(t.fateId, ids);
            });
            if (names && othersIn) return true;
        }
    return false;
}

// Takes template ids, so the slots are filled without resolving, and no friend's hero is added.
bool FateManager::checkRoleFate(const std::vector<int>& lineup, const std::vector<int>& assists,
                                std::optional<int> heroId) const {
    if (!heroId) return false;
    const FateLists lists = getRoleFateWihtRoleListWithRoleid(lineup, true);
    LinkedIds ids;
    for (std::size_t i = 0; i < lineup.size() && i < CardRole::kGridPositions; ++i)
        if (lineup[i] != 0) ids[static_cast<int>(i) + 1] = lineup[i];
    for (std::size_t i = 0; i < assists.size() && i < kAssistSlots; ++i)
        if (assists[i] != 0) ids[static_cast<int>(i) + 1 + kAssistBase] = assists[i];
    return checkRoleFateWithList(lists, ids, *heroId);
}

}  // namespace nf::model
