/*
 * Works out what growth would bring: the level reached with extra experience, the pills needed for
 * the next level, and the power after one upgrade step. The power previews share powerAfter, which
 * makes the change on the real hero, reads the power and puts the old state back. Each preview
 * therefore saves what it is about to change before calling it.
 */
#include "game/features/heroes/HeroGrowth.h"

#include <algorithm>

#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/model/CardRole.h"

namespace nf::heroes {

namespace {
constexpr int kSoulType = 7, kPillKind = 3;
}

// Negative experience counts as 0. If levels 1 and 2 need 100 and 150, a hero at level 1 with 50
// who gains 220 holds 270, pays 100 and then 150, and ends at level 3 with 20.
LevelAndExp levelAfterExperience(LevelAndExp from, long long added, int capLevel) {
    LevelAndExp at{from.level, from.exp + std::max(0LL, added)};
    const auto& levels = data::LevelData();
    while (at.level < capLevel) {
        const long long need = levels.getMaxRoleExp(at.level);
        // A need of 0 or less ends the climb; otherwise levels without a requirement would be
        // passed for free up to the cap.
        if (need <= 0 || at.exp < need) break;
        at.exp -= need;
        ++at.level;
    }
    // At the cap the experience stays one short of the next level: with a need of 200 it stops at
    // 199.
    if (at.level >= capLevel) {
        const long long need = levels.getMaxRoleExp(at.level);
        if (need > 0) at.exp = std::min(at.exp, need - 1);
    }
    return at;
}

// Unknown ids and goods of another type or kind give 0, which pillsForNextLevel takes as "not a
// pill".
long long pillExperience(int itemId) {
    const data::ItemRow* row = data::ItemData().objectByID(itemId);
    return row && row->type == kSoulType && row->kind == kPillKind ? row->provide_exp : 0;
}

// Spends the smallest pills first. With 250 missing, one pill of 100 and five of 200, it takes the
// 100, then one 200 for the remaining 150. If the stock is too small, the result is simply
// everything usable.
std::vector<model::ItemCount> pillsForNextLevel(const model::CardRole& hero,
                                                const std::vector<model::ItemCount>& held) {
    long long missing = hero.maxExp - hero.curExp;
    std::vector<model::ItemCount> pills = held;
    std::sort(pills.begin(), pills.end(), [](const model::ItemCount& a, const model::ItemCount& b) {
        return pillExperience(a.itemId) < pillExperience(b.itemId);
    });
    std::vector<model::ItemCount> chosen;
    for (const model::ItemCount& pill : pills) {
        const long long each = pillExperience(pill.itemId);
        if (each <= 0 || pill.count <= 0 || missing <= 0) continue;
        // Rounds up, so the last pill may overshoot: 250 missing at 100 each asks for 3.
        const long long wanted = (missing + each - 1) / each;
        const int take = static_cast<int>(std::min<long long>(wanted, pill.count));
        chosen.push_back({pill.itemId, take});
        missing -= each * take;
    }
    return chosen;
}

// The hero is changed in place, so undo has to restore everything that change touched, and the
// power must be read between the two.
long long powerAfter(model::CardRole& hero, const std::function<void(model::CardRole&)>& change,
                     const std::function<void(model::CardRole&)>& undo) {
    change(hero);
    const long long after = hero.getpower();
    undo(hero);
    return after;
}

long long powerAfterStar(model::CardRole& hero) {
    const int star = hero.starlevel;
    return powerAfter(
        hero, [star](model::CardRole& h) { h.setStarlevel(star + 1); },
        [star](model::CardRole& h) { h.setStarlevel(star); });
}

long long powerAfterSkillStar(model::CardRole& hero) {
    const int star = hero.skillStarLevel;
    return powerAfter(
        hero, [star](model::CardRole& h) { h.setSkillStarLevel(star + 1); },
        [star](model::CardRole& h) { h.setSkillStarLevel(star); });
}

// Both directions go through the same setter, so the totals are rebuilt on the way back as well.
long long powerAfterQuality(model::CardRole& hero) {
    const int quality = hero.quality;
    const auto set = [](int q) {
        return [q](model::CardRole& h) {
            h.setQuality(q);
            h.updateTotalAttr();  // rebuilds the base layer of the quality first
        };
    };
    return powerAfter(hero, set(quality + 1), set(quality));
}

long long powerAfterQimen(model::CardRole& hero, int nodeId, int breachLevel) {
    // A hero without qimen info is put back to a default QimenLevel.
    const model::QimenLevel was = hero.getQimenLevelInfo().value_or(model::QimenLevel{});
    return powerAfter(
        hero, [=](model::CardRole& h) { h.setQimenInfo(nodeId, breachLevel); },
        [was](model::CardRole& h) { h.setQimenInfo(was.id, was.level); });
}

long long powerAfterPoint(model::CardRole& hero, int position) {
    const model::AcupointInfo* was = hero.GetAcupointInfo(position);
    // Copied rather than kept as a pointer, because the change writes to the same point that the
    // pointer refers to.
    const std::optional<model::AcupointInfo> before = was ? std::optional(*was) : std::nullopt;
    // A point not yet opened starts from level 0, so its preview is level 1.
    model::AcupointInfo raised = before.value_or(model::AcupointInfo{0, position, 0});
    ++raised.level;
    return powerAfter(
        hero, [raised](model::CardRole& h) { h.SetAcupointInfo(raised); },
        [before, position](model::CardRole& h) {
            if (before) {
                h.SetAcupointInfo(*before);
                return;
            }
            // There was no earlier point to set back, so the entry is removed and the bonus from
            // the points has to be refreshed by hand.
            h.acupointList.erase(position);
            h.RefresAcuPointAttrAdd();
        });
}

long long powerAfterLevel(model::CardRole& hero, int level) {
    const int was = hero.level;
    return powerAfter(
        hero, [level](model::CardRole& h) { h.setLevel(level); }, [was](model::CardRole& h) { h.setLevel(was); });
}

// Swaps in a copy of the whole spell list with the matching skill one level higher. If the hero
// lacks the skill, the copy equals the old list.
long long powerAfterSkill(model::CardRole& hero, int skillId) {
    const std::vector<model::SpellRef> was = hero.spellLevelIdList;
    std::vector<model::SpellRef> raised = was;
    for (auto& s : raised)
        if (s.skillId == skillId) ++s.level;
    return powerAfter(
        hero, [raised](model::CardRole& h) { h.setSpellLevelIdList(raised); },
        [was](model::CardRole& h) { h.setSpellLevelIdList(was); });
}

}  // namespace nf::heroes
