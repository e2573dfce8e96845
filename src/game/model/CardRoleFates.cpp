// A hero's fates: the overall assessment for its own totals (fates that need another hero grant nothing there), the
// assessments per line-up, and the states per fight type that the screens read.
#include <type_traits>

#include "game/data/HeroRowTables.h"
#include "game/data/RoleTable.h"
#include "game/data/TimeUtil.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroSources.h"
#include "game/model/MainPlayer.h"
#include "game/model/RunningGame.h"

namespace nf::model {

namespace {
// These numbers are compared with the fateType of the targets, so they have to match the fate
// data.
enum FateKind { kHero = 1, kEquipment = 2, kBook = 3 };
constexpr int kMainMode = 1;
constexpr int kBloodyMode = 2;
// Caps both the line-up members and the assist slots that are looked at.
constexpr std::size_t kModeLineupPositions = 10;

// Without a player the time is 0, so an item with an end time of 0 or later then counts as in
// force.
double serverNow() {
    const auto* player = Game::exists() ? Game::current().find<MainPlayer>() : nullptr;
    return player ? player->serverNow() : 0;
}

/// In force: forever, or not yet past its end time.
bool inForce(const FateItem& item) { return item.forever || item.endTime >= serverNow(); }

// Gives 0 for an empty position, an unknown hero or an absent list, so 0 stands for nobody.
int templateOf(HeroGmId gmId) {
    auto* list = heroList();
    const auto hero = list && gmId != 0 ? list->getRoleByGmid(gmId) : nullptr;
    return hero ? hero->id : 0;
}

void showFate(const data::RoleFateRow& row) { heroSources().showFateTitle(row.title); }
}  // namespace

// Any mode other than the bloody one reads the main line-up, cut to its first ten positions.
std::vector<HeroGmId> CardRole::lineupOfMode(int mode) const {
    auto list = heroSources().lineup(mode == kBloodyMode ? HeroSources::kBloodyLineup : HeroSources::kMainLineup);
    if (list.size() > kModeLineupPositions) list.resize(kModeLineupPositions);
    return list;
}

// Compares the target with the ids of the worn pieces. Hero targets also end in false here, so
// callers sort those out first.
bool CardRole::getTargetStatusWithOutRole(const data::FateTarget& target) const {
    if (target.fateType == kEquipment) {
        for (int slot = 1; slot <= kEquipSlots; ++slot)
            if (auto piece = equipment.GetEquipByType(slot); piece && piece->id == target.fateId) return true;
        return false;
    }
    // Books of the book store: there is no book store in this game, so a book target is never met.
    return false;
}

// A hero target needs this hero in the line-up as well as the partner, both compared by template
// id. With hero 101, target 205 and line-up {101, 307}, the main mode can still succeed through a
// friend or an assist, while the bloody mode fails.
bool CardRole::getTargetStatus(const data::FateTarget& target, int mode) const {
    if (target.fateType != kHero) return getTargetStatusWithOutRole(target);
    const auto lineup = lineupOfMode(mode);
    bool selfIn = false, partnerIn = false;
    for (const HeroGmId member : lineup) {
        const int t = templateOf(member);
        // Empty positions are skipped so that their 0 cannot match a target id.
        if (t == 0) continue;
        selfIn = selfIn || t == id;
        partnerIn = partnerIn || t == target.fateId;
    }
    if (!selfIn) return false;
    if (partnerIn) return true;
    return mode == kMainMode && getRoleByTemplateId(target.fateId) != nullptr;
}

// The first optional target that is met decides: true for one that needs no hero, false for a hero
// target, and no value when none is met. The order of the targets therefore matters when several
// are met.
std::optional<bool> CardRole::checkCommondFate(const data::RoleFateRow& row, int mode) const {
    for (const auto& target : row.getCommondTarget())
        if (getTargetStatus(target, mode)) return target.fateType != kHero;
    return std::nullopt;
}

// Looks for a partner outside the line-up, first the friend and then the main line-up's assists.
// Callers use the row as proof of presence.
const data::RoleRow* CardRole::getRoleByTemplateId(int templateId) const {
    auto& sources = heroSources();
    if (const auto friendRole = sources.friendRoleId(); friendRole && *friendRole == templateId)
        return data::RoleData().objectByID(templateId);
    const auto assists = sources.assists(HeroSources::kMainLineup);
    if (!assists) return nullptr;
    for (std::size_t slot = 0; slot < assists->size() && slot < kModeLineupPositions; ++slot)
        if (templateOf((*assists)[slot]) == templateId) return data::RoleData().objectByID(templateId);
    return nullptr;
}

// Judges each fate twice over: open is the state the screens read, withBonus decides whether its
// attributes count in the hero's own totals. If hero 205 and a worn piece are both required and
// met, the fate is open but gives no bonus here.
void CardRole::updateFate(bool showMessage, std::optional<bool> recompute) {
    if (!fateStatesByType) fateStatesByType.emplace();
    FateStates& overall = (*fateStatesByType)[kOverallFates];
    if (!fateMap) fateMap.emplace();
    fateAttribute.clear();
    fateAttributeForQihe.clear();
    auto& sources = heroSources();
    const int mode = sources.inBloodyBattle() ? kBloodyMode : kMainMode;
    for (const data::RoleFateRow* row : data::RoleFateData().getRoleFateById(id)) {
        // A fate without required targets starts closed and needs an optional target or a bought
        // item to open.
        bool open = !row->gettarget().empty();
        bool withBonus = true;
        for (const auto& target : row->gettarget()) {
            if (target.fateType == kHero) withBonus = false;
            if (!getTargetStatus(target, mode)) open = withBonus = false;
        }
        if (!open)
            if (const auto met = checkCommondFate(*row, mode)) {
                open = true;
                // An optional target that needs no hero restores the bonus; a hero target leaves
                // withBonus as the required targets set it.
                if (*met) withBonus = true;
            }
        // A bought fate in force overrides the targets and grants the bonus too. Once its time has
        // passed the item is removed, and the result from the targets stands.
        if (const auto item = sources.fateItem(id, row->id)) {
            if (inForce(*item))
                open = withBonus = true;
            else if (item->endTime < serverNow())
                sources.removeFateItem(id, row->id);
        }
        if (open) {
            const auto before = fateMap->find(row->id);
            // The title is shown only on a change from a recorded false to open, so the first
            // assessment is silent. The old state must be read before the next line overwrites it.
            if (showMessage && before != fateMap->end() && !before->second) showFate(*row);
            (*fateMap)[row->id] = overall[row->id] = true;
            if (withBonus)
                if (const auto [type, value] = row->getAttr(); type && value) {
                    fateAttribute.addAttr(*type, *value);
                    fateAttributeForQihe.addAttr(*type, *value);
                }
        } else {
            (*fateMap)[row->id] = overall[row->id] = false;
        }
    }
    // Only an explicit false skips the totals; an unset recompute differs from false and so runs
    // them.
    if (recompute != false) updateTotalAttr();
    // Sent after the totals, so that with recomputing on, listeners find the new values.
    if (Game::exists())
        if (auto* director = Game::current().find<Director>()) director->dispatch(kUpdateFateMessage, gmId);
}

// With fateMap empty, getFateStatus answers false for every fate, and the next updateFate shows no
// titles because no earlier false is recorded.
void CardRole::clearFate() {
    if (fateMap) fateMap->clear();
    fateAttribute.clear();
    fateAttributeForQihe.clear();
    updateTotalAttr();
}

bool CardRole::getFateStatus(int fateId) const {
    if (!fateMap) return false;
    const auto it = fateMap->find(fateId);
    return it != fateMap->end() && it->second;
}

// Compares instance ids, so another hero with the same template does not count, and neither does a
// gmId of 0.
bool CardRole::standsInGrid(int fightType) const {
    const auto lineup = heroSources().lineup(fightType);
    for (std::size_t p = 0; p < lineup.size() && p < kGridPositions; ++p)
        if (lineup[p] == gmId && gmId != 0) return true;
    return false;
}

// Prefers the states of the fight type's line-up and falls back on the overall ones when that
// line-up has no entry or the hero is not in its grid.
bool CardRole::getFateStatusByFightType(int fightType, int fateId) {
    if (!fateStatesByType) return false;
    const auto overallState = [&] {
        const auto all = fateStatesByType->find(kOverallFates);
        if (all == fateStatesByType->end()) return false;
        const auto it = all->second.find(fateId);
        return it != all->second.end() && it->second;
    };
    const auto entry = fateStatesByType->find(fightType);
    if (entry == fateStatesByType->end()) return overallState();
    if (!standsInGrid(fightType)) {
        // States assessed for a line-up the hero has left are discarded, so reading a state can
        // change the map.
        fateStatesByType->erase(entry);
        return overallState();
    }
    const auto it = entry->second.find(fateId);
    // Once the line-up has an entry, a fate missing from it is closed; the overall state is not
    // consulted.
    return it != entry->second.end() && it->second;
}

// Tells whether a target appears among the required or optional ones of this hero's fates, not
// whether it is met.
bool CardRole::hasFate(int kind, int fateId) const {
    const data::FateTarget wanted{kind, fateId};
    for (const data::RoleFateRow* row : data::RoleFateData().getRoleFateById(id)) {
        for (const auto& t : row->gettarget())
            if (t == wanted) return true;
        for (const auto& t : row->getCommondTarget())
            if (t == wanted) return true;
    }
    return false;
}

// The target names a template while the list holds instances, so the partner is first looked up
// among the player's heroes. If 205 is owned as instance 9001, the list {7, 9001} meets it; a
// partner not owned never does.
bool CardRole::getRoleFateStatusByList(const std::vector<HeroGmId>& list, const data::FateTarget& target) const {
    auto* heroes = heroList();
    const auto partner = heroes ? heroes->getRoleById(target.fateId) : nullptr;
    if (!partner) return false;
    for (std::size_t p = 0; p < list.size() && p < kFateListPositions; ++p)
        if (list[p] == partner->gmId) return true;
    return false;
}

// Template ids are compared directly, so the partner need not be owned. A target id of 0 is
// refused, as it would match an empty position.
bool CardRole::getRoleFateStatusByIdList(const std::vector<int>& idList, const data::FateTarget& target) const {
    for (std::size_t p = 0; p < idList.size() && p < kFateListPositions; ++p)
        if (idList[p] == target.fateId && target.fateId != 0) return true;
    return false;
}

// Hero targets are judged by the given list alone, without asking whether this hero stands in it,
// and the kind of target met is not reported.
bool CardRole::checkCommondFateByList(const data::RoleFateRow& row, const std::vector<HeroGmId>& list) const {
    for (const auto& t : row.getCommondTarget())
        if (t.fateType == kHero ? getRoleFateStatusByList(list, t) : getTargetStatusWithOutRole(t)) return true;
    return false;
}

bool CardRole::checkCommondFateByList(const data::RoleFateRow& row, const std::vector<int>& idList) const {
    for (const auto& t : row.getCommondTarget())
        if (t.fateType == kHero ? getRoleFateStatusByIdList(idList, t) : getTargetStatusWithOutRole(t)) return true;
    return false;
}

namespace {
/// Whether a line-up assessment opens a fate: a bought fate in force, every required target met, or an optional
/// one; hero targets are judged by the line-up's list (instance ids or linked template ids).
template <class List>
bool fateOpenInLineup(const CardRole& hero, const data::RoleFateRow& row, const List& list) {
    auto& sources = heroSources();
    if (const auto item = sources.fateItem(hero.id, row.id)) {
        if (inForce(*item)) return true;
        // An assessment can thus change the stored items: an expired one is removed, and the fate
        // is then judged by its targets.
        sources.removeFateItem(hero.id, row.id);
    }
    const auto met = [&](const data::FateTarget& t) {
        if (t.fateType != kHero) return hero.getTargetStatusWithOutRole(t);
        // The list type selects the call at compile time, as the two methods take different
        // vectors and the other branch would not compile.
        if constexpr (std::is_same_v<List, std::vector<HeroGmId>>)
            return hero.getRoleFateStatusByList(list, t);
        else
            return hero.getRoleFateStatusByIdList(list, t);
    };
    const auto& required = row.gettarget();
    bool open = !required.empty();
    // The first unmet target closes the fate, and the remaining ones are no longer checked.
    for (const auto& t : required) open = open && met(t);
    return open || hero.checkCommondFateByList(row, list);
}
}  // namespace

// Each open fate pays its bonus here, those with hero partners included, unlike in updateFate. The
// sum goes back to the caller and fateAttribute is left alone.
GameAttributeData CardRole::updateFateByList(const std::vector<HeroGmId>& list, int key) {
    if (!fateStatesByType) fateStatesByType.emplace();
    // The states are gathered apart and then replace the old entry whole, so no state from an
    // earlier assessment survives.
    FateStates fresh;
    GameAttributeData bonus;
    for (const data::RoleFateRow* row : data::RoleFateData().getRoleFateById(id)) {
        const bool open = fateOpenInLineup(*this, *row, list);
        fresh[row->id] = open;
        if (open)
            if (const auto [type, value] = row->getAttr(); type && value) bonus.addAttr(*type, *value);
    }
    (*fateStatesByType)[key] = std::move(fresh);
    return bonus;
}

// The counterpart for linked template ids. It updates the entry under the key in place and
// likewise only returns the bonus.
GameAttributeData CardRole::updateFateByIdList(const std::vector<int>& idList, int key) {
    if (!fateStatesByType) fateStatesByType.emplace();
    FateStates& states = (*fateStatesByType)[key];
    GameAttributeData bonus;
    for (const data::RoleFateRow* row : data::RoleFateData().getRoleFateById(id)) {
        const bool open = fateOpenInLineup(*this, *row, idList);
        states[row->id] = open;
        if (open)
            if (const auto [type, value] = row->getAttr(); type && value) bonus.addAttr(*type, *value);
    }
    return bonus;
}

// Records states and shows titles but computes no bonus. Running updateFateByIdList first with the
// same key and list would already record the fates as open and silence the titles.
void CardRole::updateFateByIdListForShow(const std::vector<int>& idList, int key, bool showMessage) {
    if (!fateStatesByType) fateStatesByType.emplace();
    FateStates& states = (*fateStatesByType)[key];
    auto& sources = heroSources();
    for (const data::RoleFateRow* row : data::RoleFateData().getRoleFateById(id)) {
        // The flag marks fates whose opening owes nothing to another hero: those the overall toast already told.
        bool flag = true;
        // One hero target or one unmet target among the required ones is enough to drop the flag.
        for (const auto& t : row->gettarget())
            if (t.fateType == kHero || !getTargetStatusWithOutRole(t)) flag = false;
        if (const auto item = sources.fateItem(id, row->id); item && inForce(*item)) flag = true;
        const bool open = fateOpenInLineup(*this, *row, idList);
        const auto before = states.find(row->id);
        // A fate without an earlier state counts as closed, so its title can appear on the first
        // call, whereas updateFate stays silent then. If adding 205 to the list opens a fate
        // requiring that hero, the title shows once, and a repeated call finds it open.
        const bool wasOpen = before != states.end() && before->second;
        if (showMessage && open && !flag && !wasOpen) showFate(*row);
        states[row->id] = open;
    }
}

}  // namespace nf::model
