/*
 * Works out what comes back for retired heroes and souls, or for one reborn hero, without changing
 * any of them. Both refund functions read the costs sunk into a hero, scale them by the given
 * percents and collect them in a Sums. Its finish turns the totals into drops and pays experience
 * as souls, and Refund::display converts the drops for the confirmation popup.
 */
#include "game/features/retirement/RetirementRefund.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Game.h"
#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/QualityUtil.h"
#include "game/model/CardRole.h"

namespace nf::retirement {
namespace {

using D = data::EnumDropType;
constexpr int kSoulType = static_cast<int>(data::EnumGameItemType::Soul);
// Qualities from this one upward set the refund's high flag.
constexpr int kHighQuality = 4;
constexpr double kHundred = 100;
constexpr int kSkillBook = 30310, kPracticeFirst = 30125, kPracticeSecond = 30286;
// A fraction of 1, unlike the RefundPercents, which are out of 100.
constexpr double kForgingShare = 0.3;

// Rounds in the player's favour: 101 at 50 percent gives 51, and a cost of 1 at any positive
// percent still gives 1.
long long ceilShare(double amount, double percent) {
    return static_cast<long long>(std::ceil(amount * percent / kHundred));
}
// Rounds down, for goods counted by the piece: 9 at 50 percent gives 4, and 1 gives none.
long long floorShare(double amount, double percent) {
    return static_cast<long long>(std::floor(amount * percent / kHundred));
}

double xiayiOf(int soulId, double count) { return data::GetXiaYiBySoulIdAndNum(soulId, count).value_or(0); }

template <class Count>
void addItems(std::map<int, double>& into, const std::map<int, Count>& from) {
    // Adds to what is already there, so the same item from several heroes ends up as one drop with
    // the sum.
    for (const auto& [id, count] : from) into[id] += static_cast<double>(count);
}

/// The fixed order of a refund: the five resources, the named goods, the souls, the item map.
struct Sums {
    double xiayi = 0;
    long long coin = 0, qi = 0, breach = 0, contribution = 0;
    // The vector keeps the order of insertion and does not merge equal ids; the map below merges
    // them and runs by ascending id.
    std::vector<std::pair<int, long long>> goods;
    std::map<int, double> items;

    Refund finish(long long experience, bool high) const {
        Refund refund{{}, high};
        const auto resource = [&](D type, double amount) {
            // Xiayi stays a fraction until here and is cut to a whole number once, after all
            // additions. Resources carry the id 0, and an amount of 0 gives no drop.
            if (amount > 0) refund.drops.push_back({int(type), 0, static_cast<long long>(amount)});
        };
        resource(D::XIAYI, xiayi);
        resource(D::COIN, double(coin));
        resource(D::GENUINE_QI, double(qi));
        resource(D::VESSELBREACH, double(breach));
        resource(D::FACTION_GX, double(contribution));
        for (const auto& [id, count] : goods)
            if (count > 0) refund.drops.push_back({int(D::GOODS), id, count});
        for (const auto& soul : experienceSouls(experience))
            refund.drops.push_back({int(D::GOODS), soul.itemId, soul.count});
        for (const auto& [id, count] : items)
            refund.drops.push_back({int(D::GOODS), id, static_cast<long long>(count)});
        return refund;
    }
};

/// The guild practice's part: its share of the contribution, and the goods that went with it unscaled.
void addPractice(Sums& sums, const model::CardRole& hero, const RefundPercents& percents) {
    const auto [contribution, goods] = hero.getFactionPracticeCost();
    sums.contribution += ceilShare(double(contribution), percents.practice);
    addItems(sums.items, goods);
}

}  // namespace

RefundPercents RefundPercents::fromConstants() {
    const auto& constants = data::ConstantData();
    // The values are matched by position: skill, rank, meridian, breach, practice. Swapping two
    // would compile and quietly exchange their shares.
    return {constants.getValue("Recycle.Role.Skill.Percent"), constants.getValue("Recycle.Role.Rank.Percent"),
            constants.getValue("Recycle.Role.Meridian.Percent"),
            constants.getValue("Recycle.Role.Meridian.Breach.Percent"),
            constants.getValue("Recycle.Role.Practice.Percent")};
}

// Pays from the most valuable soul down, each grade taking as many as fit. With souls worth 1000,
// 100 and 10, the last of quality 1, an experience of 2345 gives 2, 3 and 4 with 5 left over,
// which turns the 4 into 5.
std::vector<ExpSoul> experienceSouls(long long experience) {
    std::vector<const data::ItemRow*> souls;
    // The filter also keeps the division by provide_exp below from dividing by zero.
    for (const data::ItemRow* row : data::ItemData().GetItemByType(kSoulType, kExpSoulKind))
        if (row->provide_exp > 0) souls.push_back(row);  // a soul worth nothing converts nothing
    std::stable_sort(souls.begin(), souls.end(),
                     [](const data::ItemRow* a, const data::ItemRow* b) { return a->provide_exp > b->provide_exp; });
    std::vector<ExpSoul> out;
    // A negative experience counts as 0 and yields no souls.
    long long left = std::max(experience, 0LL);
    for (const data::ItemRow* soul : souls) {
        long long count = left / soul->provide_exp;
        left -= count * soul->provide_exp;
        // The remainder rounds up into a soul of the smallest grade, once: a second such soul gives nothing more.
        if (left > 0 && soul->quality == 1) {
            ++count;
            left = 0;
        }
        if (count > 0) out.push_back({soul->id, count});
    }
    return out;
}

QKArray<data::RewardDisplay> Refund::display() const {
    QKArray<data::RewardDisplay> list;
    // A drop that getReward cannot turn into a reward is left out, so the list may be shorter than
    // drops.
    for (const auto& drop : drops)
        if (auto reward = data::getReward(drop)) list.push(*reward);
    return list;
}

Refund retireRefund(const std::vector<const model::CardRole*>& heroes, const std::vector<SoulPick>& souls,
                    const RefundPercents& percents) {
    Sums sums;
    double experience = 0;
    bool high = false;
    for (const model::CardRole* hero : heroes) {
        if (!hero) continue;
        sums.xiayi += xiayiOf(hero->soul_card_id, hero->getChangSoulNum());
        experience += static_cast<double>(hero->getTotalExp());
        // Rounded up for each hero separately: two heroes with a cost of 5 at 50 percent give 3 +
        // 3 = 6, not 5. Coins, breach and contribution follow the same rule.
        sums.qi += ceilShare(double(hero->getMeridianAllCost()), percents.meridian);
        sums.coin += ceilShare(double(hero->getSpellAllCost().first), percents.skill);
        sums.breach += ceilShare(hero->getMeridianBreachAllCost(), percents.breach);
        addPractice(sums, *hero, percents);
        addItems(sums.items, data::MartialLevelExchangeData().getRewardListByLevel(hero->martialLevel));
        // One hero or soul of high quality is enough, and nothing later resets the flag.
        high = high || hero->GetQuality() >= kHighQuality;
    }
    for (const SoulPick& soul : souls) {
        // A soul gives xiayi only, in full, with no percent applied.
        sums.xiayi += xiayiOf(soul.id, soul.num);
        const auto* row = data::ItemData().objectByID(soul.id);
        high = high || (row && row->quality >= kHighQuality);
    }
    // Experience is summed over all heroes first and rounded up once: two heroes with 5 each at 50
    // percent give 5.
    return sums.finish(static_cast<long long>(std::ceil(experience * percents.rank / kHundred)), high);
}

// Unlike retirement, this counts the star souls for xiayi and also returns skill books, practice
// goods and part of the forging goods.
Refund rebirthRefund(const model::CardRole& hero, const RefundPercents& percents) {
    Sums sums;
    sums.xiayi = xiayiOf(hero.soul_card_id, hero.getStarSoulNum());
    const long long experience = ceilShare(double(hero.getTotalExp()), percents.rank);
    sums.qi = ceilShare(double(hero.getMeridianAllCost()), percents.meridian);
    const auto [coins, levels] = hero.getSpellAllCost();
    sums.coin = ceilShare(double(coins), percents.skill);
    const model::LianTiCost forging = hero.getLianTiCost();
    // The percent applies to the breach cost alone; the forging coins are added in full. A cost of
    // 101 at 50 percent with 20 forging coins gives 51 + 20 = 71.
    sums.breach = ceilShare(hero.getMeridianBreachAllCost(), percents.breach) + forging.coins;
    addPractice(sums, hero, percents);
    sums.goods.push_back({kSkillBook, floorShare(levels, percents.skill)});
    const auto [firstStage, secondStage] = hero.getMeridianCostInfo();
    sums.goods.push_back({kPracticeFirst, floorShare(double(firstStage), percents.skill)});
    sums.goods.push_back({kPracticeSecond, floorShare(double(secondStage), percents.skill)});
    // A level of 5 gives 1.5, cut to 1; a level of 3 gives 0.9, cut to 0, which finish then leaves
    // out.
    for (const auto& [quality, goods] : forging.goods)
        sums.goods.push_back({goods.itemid, static_cast<long long>(std::floor(goods.level * kForgingShare))});
    addItems(sums.items, data::MartialLevelExchangeData().getRewardListByLevel(hero.martialLevel));
    return sums.finish(experience, hero.GetQuality() >= kHighQuality);
}

}  // namespace nf::retirement
