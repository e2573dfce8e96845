// The duel's arithmetic as its screens show it: the score a win previews, a rebate's price, the time left, a rank's
// move, a report's age, which settlement rows a rank reaches and which reward band a ranking row takes.
#include "game/features/hero_duel/HeroDuelRules.h"

#include <gtest/gtest.h>

#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::hero_duel {
namespace {

// The cases fit 30 plus a twentieth of the score difference, rounded up and then clamped. A lead
// of 21 gives 31.05 and so 32, while 280 gives exactly 44. At 301 the sum 45.05 would round to 46
// and is held to 45; at -420 it is 9 and is raised to 10.
TEST(HeroDuelRules, TheScorePreviewRoundsUpInDoublesAndIsHeldToTenToFortyFive) {
    struct Case {
        int ahead, preview;
    } cases[] = {{0, 30}, {21, 32}, {280, 44}, {281, 45}, {301, 45}, {-401, 10}, {-420, 10}, {-399, 11}};
    for (const auto& c : cases) EXPECT_EQ(scorePreview(1000 + c.ahead, 1000), c.preview) << c.ahead;
}

// The second argument is the rebate in tenths of the price: 25 at 3 is 7.5, which rounds to 8, and
// 99 at 7 is 69.3, which rounds to 70. An exact product such as 1000 must not gain one.
TEST(HeroDuelRules, ARebatePriceRoundsUp) {
    EXPECT_EQ(rebatePrice(25, 3), 8);
    EXPECT_EQ(rebatePrice(99, 7), 70);
    EXPECT_EQ(rebatePrice(2000, 5), 1000);
}

// From 86400 s on the text switches to days, hours and minutes and drops the seconds, so 90061 s
// reads as 1, 1, 1. Below that it is a clock whose fraction is cut: 59.7 shows 59. Zero still
// shows a clock; only a negative time gives the end text.
TEST(HeroDuelRules, TheTimeLeftCountsDaysByFloorAndEndsOnTheEndsText) {
    test::TextsGame texts;
    const auto days = [](long long d, long long h, long long m) {
        return *data::stringUtils::format(data::text("common_time_3"), d, h, m);
    };
    EXPECT_EQ(timeLeftText(86400), days(1, 0, 0));
    EXPECT_EQ(timeLeftText(90061), days(1, 1, 1));
    EXPECT_EQ(timeLeftText(86399), "23:59:59");
    EXPECT_EQ(timeLeftText(59.7), "00:00:59");
    EXPECT_EQ(timeLeftText(0), "00:00:00");
    EXPECT_EQ(timeLeftText(-0.5), data::text("treasureMain_tiemout"));  // half a second past is the day before
    EXPECT_EQ(timeLeftText(-1), data::text("treasureMain_tiemout"));
}

// Rank 0 means unranked, so it can't be compared as a number: 0 to 5 is a climb and 7 to 0 a fall,
// although the plain difference says the opposite.
TEST(HeroDuelRules, ARankMovesUpWhenItEntersOrNarrowsAndDownWhenItWidensOrFallsOut) {
    struct Case {
        int before, after;
        RankMove move;
    } cases[] = {{4, 4, RankMove::Same}, {0, 0, RankMove::Same}, {0, 5, RankMove::Up},
                 {9, 3, RankMove::Up},   {3, 9, RankMove::Down}, {7, 0, RankMove::Down}};
    for (const auto& c : cases) EXPECT_EQ(rankMove(c.before, c.after), c.move) << c.before << "->" << c.after;
}

// The first argument is in seconds and the second in milliseconds: 1000000 ms is 1000 s, and 1090
// less 1000 leaves 90.
TEST(HeroDuelRules, AReportsAgeRoundsItsTimeUp) {
    EXPECT_EQ(secondsSince(100, 1500), 98);  // 1500 ms counts as 2 s
    EXPECT_EQ(secondsSince(1090, 1000000), 90);
}

TEST(HeroDuelRules, YesterdaysRankReachesItsOwnBandAndEveryBandBelow) {
    // Sized up front because the list keeps pointers into it; growing it in the loop could move
    // the rows and leave those pointers dangling.
    std::vector<data::HeroDuelRewardRow> rows(5);
    const int ranges[5][2] = {{1, 1}, {2, 3}, {4, 10}, {11, 50}, {51, 100}};
    std::vector<const data::HeroDuelRewardRow*> list;
    for (int i = 0; i < 5; ++i) {
        rows[std::size_t(i)].id = 10 + i;
        rows[std::size_t(i)].param1 = ranges[i][0];
        rows[std::size_t(i)].param2 = ranges[i][1];
        list.push_back(&rows[std::size_t(i)]);
    }
    // Status 0 is claimable, 1 out of reach and 2 claimed. Rank 7 lies past the bands ending at 1
    // and 3, and within or above those ending at 10, 50 and 100. A claimed id, here 13 in the
    // fourth row, overrides either.
    EXPECT_EQ(settlementStatuses(list, 7, {}), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(settlementStatuses(list, 7, {13}), (std::vector<int>{1, 1, 0, 2, 0}));
    EXPECT_EQ(settlementStatuses(list, 0, {10}), (std::vector<int>{2, 1, 1, 1, 1}));  // unranked: only the claimed
}

// Both searches return an index into the bands, not an id, and nothing when no band fits. Rank 7
// lies in the bands at 1 and 2 and takes 1; the range 11 to 20 stands at 3 and 4 and takes 4.
TEST(HeroDuelRules, TopRowsTakeTheFirstCoveringBandAndBandRowsTheLastExactOne) {
    const auto band = [](int id, int from, int to) { return std::vector<data::HeroDuelReward>{{4, id, 1, from, to}}; };
    const std::vector<std::vector<data::HeroDuelReward>> bands{band(1, 1, 1), band(2, 2, 10), band(3, 1, 10),
                                                               band(4, 11, 20), band(5, 11, 20)};
    EXPECT_EQ(topRowBand(bands, 1), 0u);
    EXPECT_EQ(topRowBand(bands, 7), 1u);
    EXPECT_FALSE(topRowBand(bands, 30));
    EXPECT_EQ(bandRowBand(bands, 11, 20), 4u);
    EXPECT_FALSE(bandRowBand(bands, 11, 19));
}

TEST(HeroDuelRules, TodaysRewardNamesGoodsByItemAndCurrenciesByResource) {
    test::TableBytes rewards("HeroDuelRewardData", {"id:int", "type:int", "rewards:text", "param1:int", "param2:int"});
    rewards.row({1, 2, "1_30010_3|33_0_500|2_77_1|1_999999_1", 1, 3}).row({2, 2, "3_0_5000", 4, 501});
    test::DataGame game({{"HeroDuelRewardData", rewards.build()}});
    // Rank 2 falls in the first row. Its entries read as kind, id and amount, and a left-out entry
    // leaves no separator behind.
    EXPECT_EQ(todayRewardText(2),
              "3大还丹、500" + data::textAt("ResourceName", 33));             // a hero and a lost item left out
    EXPECT_EQ(todayRewardText(0), "5000" + data::textAt("ResourceName", 3));  // 0 counts as 501
    EXPECT_EQ(todayRewardText(600), data::text("common_no"));
}

}  // namespace
}  // namespace nf::hero_duel
