// The hero growth checks: level, stars, martial books and rank, skills, acupoints and their breakthroughs, body
// forging, qimen injection, assist agreement and potential practice; and the acupoints' one-key raise.
#include <algorithm>
#include <cmath>

#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/data/AssistTables.h"
#include "game/data/BaseDataManager.h"
#include "game/data/BodyGrowthTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/RoleTable.h"
#include "game/data/SkillAttributeTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TowerTables.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/examination/KaojiaoShared.h"
#include "game/features/growth/LianTiManager.h"
#include "game/features/growth/MartialManager.h"
#include "game/features/tower/ClimbManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/GameItem.h"
#include "game/model/MainPlayer.h"

namespace nf::examination {
namespace {

using data::EnumDropType;
using model::CardRole;

constexpr int kAcupoints = 6;
// checkLianti also has this value as a literal in its displayed target, so a new ceiling has to be
// entered in both places.
constexpr int kLiantiCeiling = 750;
constexpr int kMainHeroForgingQuality = 5;  // QualityHeroType.ChuanShuo
constexpr int kShenhua = 6;                 // QUALITY_SHENHUA: a fourth skill counts
constexpr int kPotentialAttributes = 5;
constexpr int kPracticeKinds = 3;
constexpr int kTacitSlots = 6;
/// The experience items in the order they are looked for, with the coins one use of each needs.
constexpr std::pair<int, long long> kExpItems[] = {{3000, 10}, {3001, 50}, {3002, 250}, {3003, 1250}};

std::shared_ptr<CardRole> heroOf(HeroGmId gmId) { return the<model::CardRoleManager>().getRoleByGmid(gmId); }

// Fills both progress pairs alike and stores the hero as the only funcData value. Callers that
// need another second target change max1 on the result.
Progress progress(double cur, double max, HeroGmId gmId) {
    Progress p;
    p.cur = cur;
    p.max = max;
    p.cur1 = cur;
    p.max1 = max;
    p.funcData = {gmId};
    return p;
}

}  // namespace

// Returns the rank of the first bound above the level. Bounds are exclusive: level 9 gives 2,
// level 10 already gives 3, and level 92 gives 11. The table has to stay in ascending order, since
// the first match wins.
int KaojiaoManager::expectedMartialRank(int heroLevel) {
    constexpr std::pair<int, int> kRanks[] = {{10, 2}, {20, 3},  {26, 4},  {40, 5},  {47, 6},   {57, 7},   {67, 8},
                                              {77, 9}, {90, 10}, {93, 11}, {97, 12}, {110, 13}, {1000, 14}};
    for (const auto& [below, rank] : kRanks)
        if (heroLevel < below) return rank;
    return 14;  // the table ends at 1000; beyond it the last rank holds
}

// Compares the hero's level with the player's, which is the ceiling here. Below it, the hero can
// be raised if an experience item, its coins and a soul of kind kExpSoulKind are all at hand.
CheckResult KaojiaoManager::checkDengji(HeroGmId gmId) {
    const auto hero = heroOf(gmId);
    if (!hero) return {};
    const int level = me().getLevel();
    CheckResult r = checked(false, progress(hero->level, level, gmId), hero->level < level);
    if (hero->level < level) {
        for (const auto& [itemId, coins] : kExpItems) {
            if (held(itemId) <= 0) continue;
            bool soulHeld = false;
            for (const auto& item : the<model::BagManager>().getItemByKind(
                     static_cast<int>(data::EnumGameItemType::Soul), std::to_string(kExpSoulKind)))
                soulHeld = soulHeld || item->num > 0;
            r.bCanImprove = me().isEnoughCoin(coins, false) && soulHeld;
            // Only the first held item in table order is judged. If 3000 is missing and 3001 is
            // held, the coin test uses 50, and the later items are not tried even if it fails.
            break;
        }
    }
    return r;
}

// The two flags have separate sources: bCanHuoqu compares the hero's level with the next star's
// requirement, while bCanImprove is left to the role manager.
CheckResult KaojiaoManager::checkXiahunTupo(HeroGmId gmId) {
    const auto hero = heroOf(gmId);
    if (!hero) return {};
    CheckResult r = checked(false, progress(hero->starlevel, hero->maxStar, gmId), false);
    if (hero->starlevel < hero->maxStar) {
        const auto stars = data::RoleTalentData().GetRoleStarInfoByRoleId(hero->id);
        const data::RoleTalentRow* const* next = stars.objectAt(hero->starlevel + 1);
        // The lookup yields a pointer to a stored row pointer, so both levels are tested. Without
        // a row the required level is 0.
        r.bCanHuoqu = hero->level >= (next && *next ? (*next)->role_level : 0);
    }
    r.bCanImprove = the<model::CardRoleManager>().isCanStarUp(gmId);
    return r;
}

namespace {

/// The six books of the hero's present rank, slot 1 first: their goods rows (null where a slot names none).
std::vector<const data::ItemRow*> rankBooks(const CardRole& hero) {
    // The result always has kMartialSlots entries, even when the rank has no row, so callers can
    // index it without checking its size.
    std::vector<const data::ItemRow*> books(CardRole::kMartialSlots, nullptr);
    const data::MartialRoleRow* rank =
        data::MartialRoleConfigure().findByRoleIdAndMartialLevel(hero.id, hero.martialLevel);
    if (!rank) return books;
    const auto& ids = rank->getMartialTable();
    // Ids are counted from 0 here, while the hero's martialList is counted from 1. The second
    // condition covers a rank row that names fewer books than there are slots.
    for (int slot = 0; slot < CardRole::kMartialSlots && slot < static_cast<int>(ids.size()); ++slot) {
        if (!ids[slot]) continue;
        if (const data::MartialRow* book = data::MartialData().objectByID(static_cast<int>(*ids[slot])))
            books[slot] = book->goodsTemplate();
    }
    return books;
}

int wornBooks(const CardRole& hero) {
    int worn = 0;
    for (int slot = 1; slot <= CardRole::kMartialSlots; ++slot) worn += hero.martialList[slot] ? 1 : 0;
    return worn;
}

}  // namespace

// Looks at each empty book slot of the present rank. bCanHuoqu needs only a book whose level the
// hero meets; bCanImprove also needs that book in the bag or open to synthesis.
CheckResult KaojiaoManager::checkWuxue(HeroGmId gmId) {
    const auto hero = heroOf(gmId);
    if (!hero) return {};
    const auto books = rankBooks(*hero);
    const int worn = wornBooks(*hero);
    int wearable = 0;
    CheckResult r;
    // The manager may be absent. Then only books already in the bag count.
    auto* martial = Game::current().find<growth::MartialManager>();
    for (int slot = 1; slot <= CardRole::kMartialSlots; ++slot) {
        if (hero->martialList[slot]) continue;
        const data::ItemRow* book = books[slot - 1];
        if (!book || book->level > hero->level) continue;
        ++wearable;
        r.bCanHuoqu = true;
        if (the<model::BagManager>().getItemById(book->id) || (martial && martial->isCanSynthesisById(book->id, 1)))
            r.bCanImprove = true;
    }
    // Each finished rank is worth six books. At rank 3 with 4 books worn this is 4 + 6 * 2 = 16,
    // and one more wearable book makes the first target 17.
    const double done = worn + 6.0 * (hero->martialLevel - 1);
    Progress p = progress(done, done + wearable, gmId);
    // The second target is what the hero's level suggests: level 30 maps to rank 5, so 30 books.
    p.max1 = 6.0 * expectedMartialRank(hero->level);
    r.record = p;
    return r;
}

// The next rank is open when every book slot is filled and the rank is below the configured
// maximum. The second progress pair is not set here, unlike in checks that use progress().
CheckResult KaojiaoManager::checkWuxueChongshu(HeroGmId gmId) {
    const auto hero = heroOf(gmId);
    if (!hero) return {};
    const double top = data::ConstantData().getValue("wuxue.MaxLevel");
    Progress p;
    p.cur = hero->martialLevel;
    p.max = top;
    p.funcData = {gmId};
    return checked(wornBooks(*hero) == CardRole::kMartialSlots && hero->martialLevel < top, p, false);
}

// Sums the levels of the skills in use. Raising one takes at least one skill point, a skill below
// the hero's level, and coins for a listed cost.
CheckResult KaojiaoManager::checkJineng(HeroGmId gmId) {
    const auto hero = heroOf(gmId);
    if (!hero) return {};
    std::vector<model::SpellRef> skills;
    if (hero->getIsMainPlayer()) {
        // The main hero's list also holds skills that are not chosen; those count neither for the
        // sum nor for the cost.
        for (const auto& s : hero->leadingRoleSpellList)
            if (s.choice) skills.push_back(s.spellId);
    } else {
        skills = hero->spellLevelIdList;
    }
    auto& costs = Game::current().get<data::BaseDataManager>().table<data::SkillAttributeTable>();
    double sum = 0;
    bool affordable = false, room = false;
    for (const auto& skill : skills) {
        sum += skill.level;
        // The cost row is keyed by the present level, not the next one, unlike the meridian costs
        // below.
        if (const auto* row = costs.objectByID(skill.level); row && me().isEnoughCoin(row->uplevel_cost, false))
            affordable = true;
        if (skill.level < hero->level) room = true;
    }
    // The target is the player's level times the number of skills counted: at level 50 it is 150,
    // or 200 for a hero of quality 6.
    const int counted = hero->quality == kShenhua ? 4 : 3;
    CheckResult r = checked(false, progress(sum, me().getLevel() * counted, gmId), room);
    const auto* points = me().GetChallengeTimesInfo(data::EnumRecoverableResType::SKILL_POINT);
    r.bCanImprove = points && points->currentValue >= 1 && room && affordable;
    return r;
}

// Shows the sum over all six acupoints, but judges only the current one for a raise. The cap is
// the hero's level plus the forging bonus: level 40 with a bonus of 5 gives 45 per point and a
// target of 270.
CheckResult KaojiaoManager::checkJingmaiChongxue(HeroGmId gmId) {
    const auto hero = heroOf(gmId);
    if (!hero) return {};
    const int cap = hero->level + hero->getExtraLianTiAttri().meridians;
    const auto* current = hero->GetAcupointInfo(hero->getCurrentAcupointIndex());
    // An acupoint without a record counts as level 0, so its first raise uses cost row 1.
    const int level = current ? current->level : 0;
    double sum = 0;
    for (int point = 1; point <= kAcupoints; ++point)
        if (const auto* info = hero->GetAcupointInfo(point)) sum += info->level;
    CheckResult r = checked(false, progress(sum, kAcupoints * cap, gmId), cap > level);
    if (cap > level)
        if (const auto* cost = data::MeridianConsume().objectByID(level + 1);
            cost && cost->type == static_cast<int>(EnumDropType::GENUINE_QI))
            r.bCanImprove = me().isEnoughGenuineQi(cost->cost, false);
    return r;
}

// Uses the same cap and cost row as checkJingmaiChongxue, then leaves the raise to the role
// manager.
void KaojiaoManager::onKeyChongxue(HeroGmId gmId) {
    const auto hero = heroOf(gmId);
    if (!hero) return;
    const int cap = hero->level + hero->getExtraLianTiAttri().meridians;
    const auto* current = hero->GetAcupointInfo(hero->getCurrentAcupointIndex());
    const int level = current ? current->level : 0;
    // The cap is tested before the cost, so a finished acupoint gets the toast instead of a
    // shortage check for a level it cannot reach.
    if (level >= cap) {
        toastMessage(data::text("MeridianLayer_text1"));
        return;
    }
    const auto* cost = data::MeridianConsume().objectByID(level + 1);
    // Only the price of the next level is checked here, although the call below is for raising to
    // the top. Unlike the check, it accepts whatever cost type the row names.
    if (!cost || !me().isEnough(static_cast<EnumDropType>(cost->type), cost->cost)) return;
    the<model::CardRoleManager>().upLevelAcupontToTop(gmId);
    play_chongxue();
}

// Finds out whether at least one acupoint can break through. A point needs a next breach row, a
// breach level below both the cap and what its own level allows, and enough vessel breach value.
CheckResult KaojiaoManager::checkJingmaiTupo(HeroGmId gmId) {
    const auto hero = heroOf(gmId);
    if (!hero) return {};
    const int rate = the<model::CardRoleManager>().getBreachCutDownTime().rate;
    const model::LianTiBonus bonus = hero->getExtraLianTiAttri();
    // One breach level per five levels, rounded down: hero level 43 with a bonus of 4 gives 47 / 5
    // = 9, and a target of 54 for six points.
    const int cap = (hero->level + bonus.meridians) / 5;
    const data::MeridianRow* meridian = data::MeridianConfigure().findByRoleId(hero->id);
    double sum = 0;
    int capped = 0;
    bool possible = false;
    for (int point = 1; point <= kAcupoints; ++point) {
        const auto* info = hero->GetAcupointInfo(point);
        const int b = info ? info->breachLevel.value_or(0) : 0;
        const int l = info ? info->level : 0;
        // Added before the skips below, so a point without an attribute key still counts in the
        // progress.
        sum += b;
        const auto key = meridian ? meridian->getAttributeKey(point) : std::nullopt;
        if (!key) continue;
        // The level of the point sets its own limit, which the forging bonus then raises; the cap
        // above applies to all points alike.
        const int allowed = data::AcupointBreachData().getMaxLevelByLevel(*key, l) + bonus.breakthrough;
        const data::AcupointBreachRow* next = data::AcupointBreachData().getData(*key, b + 1);
        if (!next) continue;
        if (b >= cap) {
            ++capped;
        } else {
            const auto parts = data::splitAll(next->consume, "_");
            const double amount = parts.size() > 2 ? numberOf(parts[2]) : 0;
            if (amount <= static_cast<double>(me().getVesselBreachValue()) && b < allowed) possible = true;
        }
    }
    CheckResult r = checked(false, progress(sum, kAcupoints * cap, gmId), capped < kAcupoints);
    // The integer division makes this a test for a rate of at least 100, and it holds for the
    // hero's acupoints as a whole.
    r.bCanImprove = rate / 100 >= 1 && possible;
    return r;
}

// Sums the forging levels of the hero's points and looks for one whose next level is paid for in
// full. Heroes of quality 3 or lower show progress but can never be improved.
CheckResult KaojiaoManager::checkLianti(HeroGmId gmId) {
    const auto hero = heroOf(gmId);
    if (!hero) return {};
    double total = 0;
    for (const model::LianTiPoint& point : hero->LianTiData) total += point.level;
    const int level = me().getLevel();
    // The first target follows the player's level: at 100, 20 * 5 / 2 = 50 gives 250. It is at
    // least 5 and reaches 750 at level 140.
    const double shown = std::min(750.0, std::max(1.0, std::floor((level - 80) * 5.0 / 2)) * 5);
    Progress p = progress(total, shown, gmId);
    p.max1 = kLiantiCeiling;
    bool possible = false;
    if (hero->quality > 3) {
        int q = hero->quality;
        // The main hero pays as quality 5 from quality 4 on, while quality 6 keeps its own costs.
        // The test above uses the unraised quality, so a main hero of quality 3 is still excluded.
        if (hero->getIsMainPlayer() && q <= kMainHeroForgingQuality) q = kMainHeroForgingQuality;
        for (const model::LianTiPoint& point : hero->LianTiData) {
            // The level limit applies only to open points; one that is not open goes on to the
            // cost test.
            if (point.isOpen && point.level >= the<growth::LianTiManager>().getMaxPointLvl(point.acupoint)) continue;
            const auto consume = data::LianTiData().getConsume(point.acupoint, point.level + 1, q);
            bool met = true;
            // All the listed needs have to be met together, each matched by type and item id.
            if (consume)
                for (const data::DropRecord& need : *consume)
                    met = met && holding(need.type.value_or(0), need.itemId.value_or(0)) >= need.number.value_or(0);
            possible = possible || met;
        }
    }
    return checked(possible && total != kLiantiCeiling, p, total != kLiantiCeiling);
}

// The outcome is the same for every hero; gmId only travels along in the progress. A due breach
// rules out injection, so at most one of the two can be possible.
CheckResult KaojiaoManager::checkQimendun(HeroGmId gmId) {
    const auto& heroes = the<model::CardRoleManager>();
    const auto& info = heroes.getQimenInfo();
    const int idx = info ? info->idx.value_or(0) : 0;
    const int level = info ? info->level.value_or(0) : 0;
    const long long stars = me().getClimbStarValue();
    const int rows = data::QimenConfigData().length();
    const bool breachDue = model::CardRoleManager::checkCanBreach(idx, level);
    // Positions in this table count from 1, so idx + 1 is valid up to and including rows.
    bool inject = !breachDue && idx + 1 <= rows;
    if (inject)
        if (const auto* next = data::QimenConfigData().getObjectAt(idx + 1); next && next->climb_star > stars)
            inject = false;
    bool breach = false;
    if (breachDue)
        if (const auto* row = data::QimenBreachConfigData().getInfoById(level + 1))
            breach = row->level <= me().getLevel() && row->climb_star <= stars;
    const auto* climb = Game::current().find<tower::ClimbManager>();
    // The progress uses the tower manager's star number, while the costs above are tested against
    // the player's star value.
    const double earned = climb ? climb->climStarNum() : 0;
    const auto* last =
        data::ClimbConfigure().length() ? data::ClimbConfigure().getObjectAt(data::ClimbConfigure().length()) : nullptr;
    // Three stars for each floor, with the id of the last row taken as the number of floors: an id
    // of 200 gives 600. An empty table gives 0.
    const double ceiling = 3.0 * (last ? last->id : 0);
    return checked(inject || breach, progress(earned, ceiling, gmId), earned < ceiling);
}

// Sums the levels of the open slots and looks for one whose next level's items are all held.
// Without the assist manager the sum is 0 and nothing can rise.
CheckResult KaojiaoManager::checkQihe(HeroGmId gmId) {
    const auto* assists = Game::current().find<assist::AssistFightManager>();
    double sum = 0;
    bool canRise = false;
    if (assists) {
        const auto& levels = assists->getQiheLevelInfo();
        const auto& open = assists->getGridList();
        for (int slot = 0; slot < kTacitSlots; ++slot) {
            // A slot is skipped only when the list marks it as closed; a slot beyond the end of
            // the list is treated as open, and one without a level as level 0.
            if (slot < static_cast<int>(open.size()) && !open[slot]) continue;
            const int level = slot < static_cast<int>(levels.size()) ? levels[slot] : 0;
            sum += level;
            if (level >= assist::AssistFightManager::QiheMaxLevel) continue;
            const data::AgreeRuleRow* next = data::AgreeRuleData().GetDataInfo(level + 1);
            if (!next) continue;
            bool enough = true;
            for (const data::DropRecord& need : next->GetItemInfo())
                enough = enough && held(need.itemId.value_or(0)) >= need.number.value_or(0);
            canRise = canRise || enough;
        }
    }
    // The displayed target depends on the player's level: 75 gives 25 * 18 / 25 = 18, and levels
    // up to 51 give 1. The last argument of checked() uses the full maximum of all slots instead.
    const double ceiling = std::floor(std::max((me().getLevel() - 50) * 18.0 / 25, 1.0));
    return checked(canRise, progress(sum, ceiling, gmId), sum < kTacitSlots * assist::AssistFightManager::QiheMaxLevel);
}

// Being able to pay for one of the three practice kinds is enough, provided the hero has quality 4
// or more and some attribute is below its limit.
CheckResult KaojiaoManager::checkQianxiu(HeroGmId gmId) {
    const auto hero = heroOf(gmId);
    if (!hero) return {};
    bool affordable = false;
    for (int kind = 1; kind <= kPracticeKinds; ++kind) {
        const auto* row = data::QianXiuConsumeData().objectByID(kind);
        bool ok = true;
        if (row)
            for (const auto& entry : data::splitAll(row->consume, "|")) {
                const auto parts = data::splitAll(entry, "_");
                if (parts.size() < 3) continue;
                const double amount = numberOf(parts[2]);
                const long long have =
                    holding(static_cast<int>(numberOf(parts[0])), static_cast<int>(numberOf(parts[1])));
                // Asks whether the stock covers at least one use: 25 held at 10 each gives 2,
                // while 9 held gives 0 and rules this kind out.
                ok = ok && std::floor(static_cast<double>(have) / amount) > 0;
            }
        affordable = affordable || ok;
    }
    // Below quality 4 these stay as they are, so the progress reads 0 of 0 and the hero is
    // reported as not full.
    double cur = 0, max = 0;
    bool full = false;
    if (hero->quality >= 4) {
        // The potential reached so far is the hero's practice layer of stage 1.
        const data::PercentMap* top = data::QianXiuAttributeData().getMaxAttriByLvl(hero->level, hero->quality, 1);
        full = true;
        for (int attribute = 1; attribute <= kPotentialAttributes; ++attribute) {
            double now = hero->qianxiuAttribute.value(attribute);
            double most = 0;
            if (top)
                if (const auto it = top->find(attribute); it != top->end()) most = it->second.value;
            // Attribute 1 is scaled down by 5 before both the comparison and the sums, so a value
            // of 1234 counts as 246. The other attributes are used unscaled.
            if (attribute == 1) {
                now = std::floor(now / 5);
                most = std::floor(most / 5);
            }
            // Every attribute has to reach its limit. One that is missing from the limits has a
            // limit of 0.
            full = full && now >= most;
            cur += now;
            max += most;
        }
        cur = std::floor(cur);
        max = std::floor(max);
    }
    return checked(affordable && !full && hero->quality >= 4, progress(cur, max, gmId), !full);
}

}  // namespace nf::examination
