// The New-Year beasts' arithmetic without drawing: the time left today and the time texts in UTC+8, the drawing
// order, the hops of a thrown chest or coin, the hit bar, the drop preview's grid and the rank rewards' own rank.
#include <gtest/gtest.h>

#include "game/data/TimeUtil.h"
#include "game/features/new_year_beast/BeastField.h"
#include "game/features/new_year_beast/NianShouMainLayer.h"
#include "game/features/new_year_beast/jiangliyulanLayer.h"
#include "game/features/new_year_beast/rankrewardLayer.h"

namespace nf::new_year_beast {
namespace {

/// A time of 1 February 2017 in UTC+8.
double at(int hour, int min, int sec) {
    return double(data::GetCorrectTime(data::DateRecord{2017, 2, 1, hour, min, sec}));
}

TEST(BeastField, TheTimeLeftTodayIsCountedToTheEndTimesClockInUtcPlus8) {
    EXPECT_EQ(secondsLeftToday(std::int64_t(at(14, 30, 0)), at(13, 15, 20)), 4480);
    EXPECT_EQ(data::clockText(4480), "01:14:40");
    EXPECT_LT(secondsLeftToday(std::int64_t(at(14, 30, 0)), at(14, 30, 1)), 0);
}

TEST(BeastField, TheShortTimeDropsTheHoursAndStopsAtZero) {
    struct Case {
        double seconds;
        const char* shortForm;
    };
    const Case cases[] = {{3599, "59:59"}, {3600, "00:00"}, {360000, "00:00"}, {0.5, "00:00"}, {-5, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(shortTime(c.seconds), c.shortForm) << c.seconds;
}

TEST(BeastField, LowerFiguresDrawInFrontFlooringBelowZero) {
    EXPECT_EQ(zOrderAt(-150.5), 10151);
    EXPECT_EQ(zOrderAt(100), 9900);
}

TEST(BeastField, AThrownChestRisesThenFallsInFourHopsOntoItsSpot) {
    // From above the spot: up 75, up 25, down three quarters of 100 + the height between.
    const auto down = hopPath({0, 100}, {80, 20});
    ASSERT_EQ(down.size(), 4u);
    EXPECT_EQ(down[0], (Vec2{20, 175}));
    EXPECT_EQ(down[1], (Vec2{40, 200}));
    EXPECT_EQ(down[2], (Vec2{60, 65}));
    EXPECT_EQ(down[3], (Vec2{80, 20}));
    // From below, leftwards: up three quarters and a quarter of 100 + 40, down 25.
    const auto up = hopPath({0, 0}, {-40, 40});
    EXPECT_EQ(up[0], (Vec2{-10, 105}));
    EXPECT_EQ(up[1], (Vec2{-20, 140}));
    EXPECT_EQ(up[2], (Vec2{-30, 115}));
    EXPECT_EQ(up[3], (Vec2{-40, 40}));
}

TEST(BeastField, TheHitBarShowsTheHitsLeftAndStaysEmptyWithoutALimit) {
    EXPECT_FLOAT_EQ(NianShouMainLayer::barPercent(7, 10), 30);
    EXPECT_EQ(NianShouMainLayer::barText(7, 10), "3/10");
    EXPECT_EQ(NianShouMainLayer::barText(8, 10), "2/10");
    EXPECT_FLOAT_EQ(NianShouMainLayer::barPercent(3, 0), 0);
}

TEST(BeastField, TheDropGridFitsItsColumnsAndKeepsOneForAWideFrame) {
    const DropGrid grid = DropGrid::of(600, 300, 100, 100);
    EXPECT_EQ(grid.columns, 5);
    EXPECT_EQ(grid.at(4), (Vec2{4 * 108 + 34, 300 - 110})) << "8 apart";
    EXPECT_EQ(grid.at(5), (Vec2{34, 300 - 110 - 108})) << "the sixth starts the second row, 8 below";
    EXPECT_EQ(DropGrid::of(60, 300, 124, 124).columns, 1);
}

TEST(BeastField, AnUnrankedPlayerCountsAsTheLastPlace) {
    EXPECT_EQ(rankrewardLayer::countedRank(0), 999999);
    EXPECT_EQ(rankrewardLayer::countedRank(301), 301);
}

}  // namespace
}  // namespace nf::new_year_beast
