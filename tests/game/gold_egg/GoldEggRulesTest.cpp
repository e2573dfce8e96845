// The golden eggs' screens' arithmetic: the marquee's wrap, the hero card's strongest attribute and chart, the
// multi-result grid's scrolling, and the records' row heights and dates.
#include <gtest/gtest.h>

#include "game/common/kit/RecordIcon.h"

#include "game/features/gold_egg/GoldEggRules.h"

namespace nf::test {
namespace {

using namespace gold_egg;

TEST(GoldEggRules, TheMarqueeFeedsStripsInAtTheStartAtTheEarliest) {
    std::vector<MarqueeStrip> strips{{0, 300}, {0, 200}};
    layMarquee(strips);
    EXPECT_FLOAT_EQ(strips[0].x, 810);
    EXPECT_FLOAT_EQ(strips[1].x, 810 + 300 + 100);
    // A single strip that leaves on the left comes back at the start, not behind itself.
    std::vector<MarqueeStrip> one{{-298, 300}};
    stepMarquee(one);
    EXPECT_FLOAT_EQ(one[0].x, 810);
    // The first strip goes behind the last, as it stands in this tick.
    std::vector<MarqueeStrip> two{{-298, 300}, {1200, 200}};
    stepMarquee(two);
    EXPECT_FLOAT_EQ(two[1].x, 1198);
    EXPECT_FLOAT_EQ(two[0].x, 1198 + 200 + 100);
}

TEST(GoldEggRules, TheStrongestAttributeReadsDefenceBeforeMagic) {
    struct Case {
        const char* levels;
        int widget;
    };
    const Case cases[] = {
        {"5,5,7,9,5", 3},   // the fourth level is defence's, the card's third widget
        {"6,9,9,2,1", 2},   // the first of equals
        {"0,0,0,0,0", 1},   // none above 0
        {"1,2,3,4,10", 5},  // agility
        {"3,1,8,2,x", 4},   // magic; an unreadable level counts 0
    };
    for (const Case& c : cases) EXPECT_EQ(strongestAttribute(parseLevels(c.levels)), c.widget) << c.levels;
}

TEST(GoldEggRules, TheChartDrawsEachLevelBetweenTwoFifthsAndFull) {
    const auto corners = radarCorners(parseLevels("10,0,0,0,12"));
    EXPECT_FLOAT_EQ(corners[0].y, 68) << "blood at full length";
    EXPECT_FLOAT_EQ(corners[4].x, -70 * 0.4f) << "force at two fifths";
    EXPECT_FLOAT_EQ(corners[1].x, 70 * 0.4f) << "defence";
    EXPECT_FLOAT_EQ(corners[2].y, -68) << "agility: a level past 10 at full length";
    EXPECT_FLOAT_EQ(corners[3].x, -43 * 0.4f) << "magic";
}

TEST(GoldEggRules, TheGridShowsTwoRowsAndScrollsToEachNewOne) {
    EXPECT_FLOAT_EQ(gridInnerHeight(2), 313) << "two rows fit without scrolling";
    EXPECT_FLOAT_EQ(gridInnerHeight(20), 560);
    EXPECT_FLOAT_EQ(gridOffsetForRow(3, 20), -140);
    EXPECT_FLOAT_EQ(gridOffsetForRow(4, 20), 0);
    EXPECT_FLOAT_EQ(gridOffsetForRow(1, 20), 313 - 560) << "kept inside the grid";
    const Vec2 sixth = gridIconCentre(6, 560);
    EXPECT_FLOAT_EQ(sixth.x, 85);
    EXPECT_FLOAT_EQ(sixth.y, 560 - 280 + 70);
}

TEST(GoldEggRules, RecordRowsGrowByIconRowsAndDatesDropLeadingZeros) {
    EXPECT_FLOAT_EQ(recordRowHeight(20), 720);
    EXPECT_FLOAT_EQ(recordRowHeight(3), 240);
    EXPECT_FLOAT_EQ(recordRowHeight(0), 240);
    EXPECT_FLOAT_EQ(recordIconCentre(7).x, 80 + 140);
    EXPECT_FLOAT_EQ(recordIconCentre(7).y, 90 - 160);
    // 2016-03-05 12:20:00 UTC+8.
    constexpr std::int64_t kAt = 1457151600000LL;
    EXPECT_EQ(kit::recordDate(kAt), "2016-3-5");
    EXPECT_EQ(kit::recordTime(kAt), "12:20:00");
}

}  // namespace
}  // namespace nf::test
