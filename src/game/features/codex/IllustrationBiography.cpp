// The biography half of the codex: sets of heroes whose entries become active as their heroes are owned and reach
// stars, the category locks, the bonus they give a line-up, and the red points of entries the player has not seen.
#include <algorithm>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/data/CodexTables.h"
#include "game/data/StringUtil.h"
#include "game/features/codex/IllustrationManager.h"
#include "messages/codex.h"

namespace nf::codex {
namespace {

// Values of star_type: the first marks a row that is an entry of a set, the second a row that
// getByCategoryStarList collects for its category.
constexpr int kEntryRow = 1, kMilestoneRow = 2;

}  // namespace

bool ZhuanJiSet::active() const { return current() != nullptr; }

// curStar doubles as an index into dataList, whose slots are addressed by star. The range check
// covers a set with nothing active yet, and a slot may be empty when the table skips a star.
const ZhuanJiEntry* ZhuanJiSet::current() const {
    if (curStar < 0 || curStar >= static_cast<int>(dataList.size())) return nullptr;
    const auto& entry = dataList[static_cast<std::size_t>(curStar)];
    return entry && entry->isActive ? &*entry : nullptr;
}

// Falls back to the star 0 entry so that an inactive set still has something to display; the
// result is null if that slot is empty too.
const ZhuanJiEntry* ZhuanJiSet::shown() const {
    if (const ZhuanJiEntry* entry = current()) return entry;
    return !dataList.empty() && dataList[0] ? &*dataList[0] : nullptr;
}

// One missing or too low hero is enough to fail: for a star 3 row, heroes at 3 and 2 do not
// complete it.
bool IllustrationManager::entryComplete(int rowId) const {
    const auto* row = data::ZhuanJiData().objectByID(rowId);
    if (!row) return false;
    for (int hero : row->getRoleIdList()) {
        const auto it = RoleList.find(hero);
        if (it == RoleList.end() || it->second.star < row->star) return false;
    }
    return true;
}

// Builds the sets from the table and judges them by the heroes in RoleList. The index by hero is
// cleared first, since a second run would otherwise list every row twice under its heroes.
void IllustrationManager::initHeroListData() {
    typeList.clear();
    ZhuanJiListByRoleId.clear();
    for (const data::ZhuanJiRow& row : data::ZhuanJiData()) {
        if (row.star_type != kEntryRow || row.star < 0) continue;
        ZhuanJiSet& set = ZhuanJiListByType[row.type];
        set.type = row.type;
        set.category = row.category;
        set.maxStar = std::max(set.maxStar, row.star);
        // Slots are addressed by star, so a star 3 row needs a size of 4. Growing on demand lets
        // the rows come in whatever order.
        if (static_cast<int>(set.dataList.size()) <= row.star)
            set.dataList.resize(static_cast<std::size_t>(row.star) + 1);
        auto& entry = set.dataList[static_cast<std::size_t>(row.star)];
        if (!entry) entry.emplace();
        entry->id = row.id;
        entry->star = row.star;
        for (int hero : row.getRoleIdList()) ZhuanJiListByRoleId[hero].push_back(row.id);
        entry->isActive = entryComplete(row.id);
        if (entry->isActive) {
            // Takes the maximum, so the highest active star wins regardless of row order. Each
            // active set starts with a red point, which the seen list may then clear.
            set.curStar = std::max(set.curStar, row.star);
            typeList.insert(row.type);
            set.redPoint = true;
        }
    }
    isInitedHeroPu_ = true;
    // The seen list can arrive before or after this setup. If it is already here it is applied
    // now, otherwise onHeroPuWatchs does so later.
    if (isGetRedPointInfo) installRedPointInfo();
}

// Records a new or improved hero and activates the entries this completes. Before the sets are
// first built the index by hero is empty, so the hero is just stored and counted by
// initHeroListData.
void IllustrationManager::updateZhuanJiByRoleId(int roleId, int star) {
    if (roleId == 0) return;
    const auto [it, added] = RoleList.try_emplace(roleId, CodexRole{roleId, star});
    if (!added) {
        // Stars only rise here; an equal or lower value changes nothing and ends the call.
        if (it->second.star >= star) return;
        it->second.star = star;
    }
    const auto entries = ZhuanJiListByRoleId.find(roleId);
    if (entries == ZhuanJiListByRoleId.end()) return;
    std::vector<int> changed;
    for (int rowId : entries->second) {
        const auto* row = data::ZhuanJiData().objectByID(rowId);
        // A row above this hero's star cannot be complete, whatever the other heroes have, so the
        // full check is spared.
        if (!row || row->star > star) continue;
        auto set = ZhuanJiListByType.find(row->type);
        if (set == ZhuanJiListByType.end() || row->star >= static_cast<int>(set->second.dataList.size())) continue;
        auto& entry = set->second.dataList[static_cast<std::size_t>(row->star)];
        if (!entry || entry->isActive) continue;
        entry->isActive = entryComplete(rowId);
        // An entry may become active below the set's current star. It is then marked, but the set
        // keeps its entry and gets no new red point.
        if (entry->isActive && set->second.curStar < row->star) {
            set->second.curStar = row->star;
            set->second.redPoint = true;
            typeList.insert(row->type);
            changed.push_back(row->type);
        }
    }
    // Counted after the activations above, so the locks reflect the new state. Changes in a
    // category that is still locked are kept but trigger neither the power refresh nor the event.
    const auto summary = getZhuanJiUnLockedNumByCategory();
    const bool open = std::any_of(changed.begin(), changed.end(), [&](int type) {
        const auto c = summary.find(ZhuanJiListByType[type].category);
        return c != summary.end() && c->second.isUnlocked;
    });
    if (!open) return;
    refreshLineupPower();
    dispatch(UpdateZhuanJiInfo);
}

const ZhuanJiSet* IllustrationManager::getZhuanJiListByType(int type) const {
    const auto it = ZhuanJiListByType.find(type);
    return it == ZhuanJiListByType.end() ? nullptr : &it->second;
}

// Computes counts and locks afresh on each call. The number of active sets must be complete before
// the locks are decided, as a lock compares against the count of another category.
std::map<int, ZhuanJiCategory> IllustrationManager::categories(bool withSets) const {
    std::map<int, ZhuanJiCategory> out;
    for (int c = 1; c <= categoryNum; ++c) out[c];
    // Sets are numbered from 1 without gaps; the walk stops at the first missing number.
    for (int type = 1;; ++type) {
        const ZhuanJiSet* set = getZhuanJiListByType(type);
        if (!set) break;
        auto& category = out[set->category];
        if (withSets) category.dataList.push_back(set);
        if (set->active()) ++category.unLockedNum;
    }
    for (int c = 1; c <= categoryNum; ++c) {
        const auto* cond = data::ZhuanJiCondData().getDataByCategory(c);
        if (!cond || cond->cond_category == 0) {
            out[c].isUnlocked = true;
            continue;
        }
        const auto before = out.find(cond->cond_category);
        // The required category must have a lower number, because the ascending loop has then
        // already settled its lock. If category 2 asks for 3 active sets in category 1, it opens
        // once 1 is open and has 3; category 3 depending on 2 stays shut until then.
        out[c].isUnlocked = cond->cond_category < c && before != out.end() && before->second.isUnlocked &&
                            before->second.unLockedNum >= cond->num;
    }
    return out;
}

std::map<int, ZhuanJiCategory> IllustrationManager::getZhuanJiInfoBycategory() const { return categories(true); }

std::map<int, ZhuanJiCategory> IllustrationManager::getZhuanJiUnLockedNumByCategory() const {
    return categories(false);
}

// Returns -1 for a locked or unknown category, so that 0 can mean an open one without stars.
int IllustrationManager::getByCategoryZhuanJiStarNum(int category) const {
    const auto summary = getZhuanJiInfoBycategory();
    const auto it = summary.find(category);
    if (it == summary.end() || !it->second.isUnlocked) return -1;
    int total = 0;
    std::set<int> counted;
    for (const ZhuanJiSet* set : it->second.dataList) {
        const ZhuanJiEntry* entry = set->shown();
        const auto* row = entry ? data::ZhuanJiData().objectByID(entry->id) : nullptr;
        if (!row) continue;
        // A hero in several sets counts once: one with 5 stars who appears in two sets adds 5, not
        // 10.
        for (int hero : row->getRoleIdList())
            if (counted.insert(hero).second) total += getRoleStarById(hero);
    }
    return total;
}

std::vector<int> IllustrationManager::getByCategoryStarList(int category) const {
    // The list is gathered on first use and then kept per category; a category without such rows
    // is searched again on each call.
    if (zhuanJiStarlist[category].empty())
        for (const data::ZhuanJiRow& row : data::ZhuanJiData())
            if (row.star_type == kMilestoneRow && row.category == category) zhuanJiStarlist[category].push_back(row.id);
    return zhuanJiStarlist[category];
}

AttrMap IllustrationManager::getZhuanJiAllAttri() const {
    if (!isInitedHeroPu_) return {};
    std::map<int, int> stars;
    for (const auto& [id, role] : RoleList) stars[id] = role.star;
    return data::biographyBonus(stars);
}

// A red point needs an open category, an active entry and an unseen state together, so one earned
// behind a lock stays hidden until the category opens.
bool IllustrationManager::showsRedPoint(const ZhuanJiSet& set, const std::map<int, ZhuanJiCategory>& summary) const {
    const auto c = summary.find(set.category);
    return c != summary.end() && c->second.isUnlocked && set.active() && set.redPoint;
}

bool IllustrationManager::checkRedPoint() const {
    // Until the seen list has arrived, active sets still carry the red point from setup, so
    // nothing is reported before both parts are ready.
    if (!isInitedHeroPu_ || !isGetRedPointInfo) return false;
    const auto summary = getZhuanJiUnLockedNumByCategory();
    for (int type = 1;; ++type) {
        const ZhuanJiSet* set = getZhuanJiListByType(type);
        if (!set) return false;
        if (showsRedPoint(*set, summary)) return true;
    }
}

bool IllustrationManager::checkRedPointByCategory(int category) const {
    if (!isInitedHeroPu_ || !isGetRedPointInfo) return false;
    const auto summary = getZhuanJiInfoBycategory();
    const auto c = summary.find(category);
    if (c == summary.end() || !c->second.isUnlocked) return false;
    return std::any_of(c->second.dataList.begin(), c->second.dataList.end(),
                       [&](const ZhuanJiSet* set) { return showsRedPoint(*set, summary); });
}

void IllustrationManager::onHeroPuWatchs(const s2c::HERO_PU_WATCHS& m) {
    hideLoading();
    heroListForRedPoint.clear();
    // Pieces that yield no number are skipped; "12,,15" can therefore add no id for the gap.
    for (const auto& id : data::stringToNumberTable(m.val.value_or(""), ","))
        if (id) heroListForRedPoint.push_back(static_cast<int>(*id));
    isGetRedPointInfo = true;
    if (isInitedHeroPu_) installRedPointInfo();
}

void IllustrationManager::installRedPointInfo() {
    for (int seen : heroListForRedPoint) {
        const auto* row = data::ZhuanJiData().objectByID(seen);
        if (!row) continue;
        const auto it = ZhuanJiListByType.find(row->type);
        if (it == ZhuanJiListByType.end()) continue;
        const ZhuanJiEntry* current = it->second.current();
        // Only the set's current entry counts. If id 101 was seen at star 1 and the set now stands
        // at star 2 with id 102, the red point remains.
        if (current && current->id == seen) it->second.redPoint = false;
    }
}

// Marks the given entries as seen locally at once, then sends the full list of seen entries
// instead of just the new ones. An id that is no longer its set's current entry has no effect.
void IllustrationManager::RequestSetRedPoint(const std::vector<int>& ids) {
    showLoading();
    for (int id : ids) {
        const auto* row = data::ZhuanJiData().objectByID(id);
        if (!row) continue;
        const auto it = ZhuanJiListByType.find(row->type);
        if (it == ZhuanJiListByType.end()) continue;
        const ZhuanJiEntry* current = it->second.current();
        if (current && current->id == id) it->second.redPoint = false;
    }
    heroListForRedPoint.clear();
    std::string joined;
    for (const auto& [type, set] : ZhuanJiListByType) {
        const ZhuanJiEntry* current = set.current();
        // Sets without an active entry or with an unseen one are left out. Two seen entries 101
        // and 205 are sent as "101,205", and none at all as an empty string.
        if (!current || set.redPoint) continue;
        heroListForRedPoint.push_back(current->id);
        joined += (joined.empty() ? "" : ",") + std::to_string(current->id);
    }
    send(c2s::UPDATE_HERO_PU_WATCHS{joined});
}

// The flags were already changed when the request was sent, so the reply just ends the loading
// state and informs the listeners.
void IllustrationManager::onRedPointSaved(const s2c::UPDATE_HERO_PU_WATCHS_SUCESS&) {
    hideLoading();
    dispatch(HeroListForRedPointResult);
}

void IllustrationManager::openZhuanJi() {
    the<AlertManager>().addLayerByFile(kZhuanJiLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
    the<AlertManager>().show();
}

}  // namespace nf::codex
