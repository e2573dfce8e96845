// The examination's arithmetic without a screen: grades by gap and by percentage (the quotient first, a zero ceiling
// taken as it comes), a hero's weighted category score, the one-key level-up plan, the header grades, the order of
// the hero page's rows and the importance stars.
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/CodexTables.h"
#include "game/features/examination/KaojiaoLayer.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/model/PlayerFixture.h"

namespace nf::test {
namespace {

using examination::EnumScoreLevel;
using examination::ScoreSums;

data::PowerCompareRow row(int scoreType, std::string t1, std::string t2, std::string t3, std::string mul = "0",
                          double weight = 1) {
    data::PowerCompareRow r;
    r.score_type = scoreType;
    r.score1 = std::move(t1);
    r.score2 = std::move(t2);
    r.score3 = std::move(t3);
    r.mul_role = std::move(mul);
    r.weight = weight;
    return r;
}

TEST(KaojiaoRules, GapGradesMultiplyTheirThresholdsByTheHeroesOnlyWhenAskedTo) {
    const auto perHero = row(1, "0", "10", "30", "1");
    EXPECT_EQ(examination::gradeOf(perHero, {50, 100}, 5), EnumScoreLevel::ZHUOYUE);  // gap 50 <= 10 x 5
    EXPECT_EQ(examination::gradeOf(perHero, {49, 100}, 5), EnumScoreLevel::JIECHU);   // gap 51
    EXPECT_EQ(examination::gradeOf(perHero, {100, 100}, 5), EnumScoreLevel::JUELUN);
    EXPECT_EQ(examination::gradeOf(row(1, "0", "10", "30"), {50, 100}, 5), EnumScoreLevel::PINGFAN);
    EXPECT_FALSE(examination::gradeOf(row(0, "0", "0", "0"), {0, 0}, 5)) << "an ungraded kind has no grade";
    EXPECT_EQ(examination::gradeOf(row(7, "0", "0", "0"), {1, 1}, 1), EnumScoreLevel::PINGFAN);
}

TEST(KaojiaoRules, PercentGradesRoundDownAfterTheQuotientAndTakeAZeroCeilingAsItComes) {
    EXPECT_EQ(examination::percentOf(29, 100), 28) << "29 / 100 is just under 0.29 in double precision";
    EXPECT_EQ(examination::percentOf(199, 200), 99);
    const auto byPercent = row(2, "100", "0.5", "0.25");  // thresholds may be written as fractions
    EXPECT_EQ(examination::gradeOf(byPercent, {199, 200}, 1), EnumScoreLevel::ZHUOYUE);
    EXPECT_EQ(examination::gradeOf(byPercent, {200, 200}, 1), EnumScoreLevel::JUELUN);
    // An empty double line-up: something over nothing is best, nothing over nothing worst.
    EXPECT_EQ(examination::gradeOf(byPercent, {3, 0}, 0), EnumScoreLevel::JUELUN);
    EXPECT_EQ(examination::gradeOf(byPercent, {0, 0}, 0), EnumScoreLevel::PINGFAN);
    EXPECT_EQ(examination::numberOf(""), 0);
}

TEST(KaojiaoRules, AHeroScoreWeighsEachGradedKindAndCapsItsProgressAtTheCeiling) {
    const auto two = row(2, "100", "60", "30", "0", 2), one = row(2, "100", "60", "30", "0", 1);
    const auto ungraded = row(0, "0", "0", "0", "0", 5);
    const auto progress = [](double cur, std::optional<double> max) {
        examination::Progress p;
        p.cur1 = cur;
        p.max1 = max;
        return p;
    };
    EXPECT_DOUBLE_EQ(
        examination::weightedScore({{&two, progress(3, 3)}, {&one, progress(1, 2)}, {&one, progress(0, 4)}}, 10000),
        6250);
    // Beyond the ceiling counts as the ceiling; an ungraded kind adds no weight; a kind without a ceiling adds 0.
    EXPECT_DOUBLE_EQ(examination::weightedScore({{&two, progress(9, 3)},
                                                 {&ungraded, progress(1, 1)},
                                                 {&one, progress(5, std::nullopt)},
                                                 {&one, std::nullopt}},
                                                10000),
                     5000);
    EXPECT_DOUBLE_EQ(examination::weightedScore({{&ungraded, progress(1, 1)}}, 10000), 0);
}

examination::LevelUpInput levelUp(long long coins, std::vector<examination::LevelUpInput::Item> items,
                                  int player = 50) {
    examination::LevelUpInput input;
    input.heroLevel = 10;
    input.playerLevel = player;
    input.coins = coins;
    input.items = std::move(items);
    input.levelExp = [](int) { return 1000LL; };
    return input;
}

std::vector<int> counts(const std::vector<examination::PlannedItem>& plan) {
    std::vector<int> out;
    for (const auto& item : plan) out.push_back(item.count);
    return out;
}

TEST(KaojiaoRules, TheLevelUpPlanTakesOnlyItemsThatAreHeldAndPaidFor) {
    // Two of each: 60 coins pay for one 50-coin item (not two), 10 coins for one 10-coin item.
    EXPECT_EQ(counts(examination::planLevelUp(levelUp(60, {{3000, 0, 10, 10}, {3001, 2, 100, 50}}))),
              (std::vector<int>{0, 1}));
    EXPECT_EQ(counts(examination::planLevelUp(levelUp(10, {{3000, 2, 10, 10}, {3001, 2, 100, 50}}))),
              (std::vector<int>{1, 0}));
    // Enough of everything: the plan stops with the item that carries the hero past the player's level.
    const auto plan = examination::planLevelUp(
        levelUp(1'000'000, {{3000, 0, 10, 10}, {3001, 9, 1500, 50}, {3002, 9, 5000, 250}, {3003, 0, 0, 1250}}, 12));
    EXPECT_EQ(counts(plan), (std::vector<int>{0, 2, 0, 0}));
    ASSERT_EQ(plan.size(), 4u) << "every item is sent, a count of 0 included";
    EXPECT_EQ(plan[3].itemId, 3003);
}

struct KaojiaoTablesTest : PlayerFixture {};

TEST_F(KaojiaoTablesTest, EveryKindHasItsRowAndTheUngradedOnesAreTheThreeWithoutAScore) {
    std::vector<std::pair<int, int>> ungraded;
    for (int type = 1; type <= examination::kCategories; ++type)
        for (int kind = 1; kind <= examination::kindCount(type); ++kind) {
            const auto* r = data::PowerCompareData().getItemByTypeAndKind(type, kind);
            ASSERT_TRUE(r) << type << "." << kind;
            if (r->score_type == 0) ungraded.emplace_back(type, kind);
        }
    EXPECT_EQ(ungraded, (std::vector<std::pair<int, int>>{{1, 4}, {2, 2}, {3, 1}}));
    EXPECT_EQ(examination::KaojiaoManager::scale(), 10000);
    // Header grades against the formula constants (hundredths of a percent).
    EXPECT_EQ(examination::getDaxiangPingfen(95), EnumScoreLevel::JUELUN);
    EXPECT_EQ(examination::getDaxiangPingfen(70), EnumScoreLevel::ZHUOYUE);
    EXPECT_EQ(examination::getDaxiangPingfen(39.9), EnumScoreLevel::PINGFAN);
}

TEST_F(KaojiaoTablesTest, TheHeroPageListsImprovableRowsFirstByImportanceWithTheTouchedKindAhead) {
    const auto entry = [](int kind, bool improve, bool room) {
        examination::HeroPageEntry e;
        e.type = 2;
        e.kind = kind;
        e.bCanImprove = improve;
        e.bCanHuoqu = room;
        return e;
    };
    // Equipment: 1 improvable (importance 5), 2 a bond piece not wearable now, 3 full, 4 not now (3.5), 8 improvable
    // (3.5); the touched kind is 3.
    const auto rows = examination::orderHeroPage({entry(1, true, true), entry(2, false, true), entry(3, false, false),
                                                  entry(4, false, true), entry(8, true, true)},
                                                 3);
    std::vector<std::pair<int, int>> order;
    for (const auto& r : rows) order.emplace_back(r.kind, r.newType);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{3, 3}, {1, 1}, {8, 1}, {4, 2}}));
    EXPECT_TRUE(rows.front().bFull);
}

TEST(KaojiaoRules, ImportanceShowsWholeStarsAndAHalfOneLast) {
    EXPECT_EQ(examination::starsOf(3.5).shown, 4);
    EXPECT_TRUE(examination::starsOf(3.5).half);
    EXPECT_EQ(examination::starsOf(5).shown, 5);
    EXPECT_FALSE(examination::starsOf(2).half);
    EXPECT_EQ(examination::KaojiaoManager::expectedMartialRank(9), 2);
    EXPECT_EQ(examination::KaojiaoManager::expectedMartialRank(10), 3);
    EXPECT_EQ(examination::KaojiaoManager::expectedMartialRank(109), 13);
}

}  // namespace
}  // namespace nf::test
