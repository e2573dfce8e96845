// The guild screens' arithmetic: the home map's drag range and arrow, the notice's steps, the worship hall's boxes,
// bars and prices, and the ranking's paging up to fifty cells.
#include "game/features/guild/GuildScreenRules.h"

#include <gtest/gtest.h>

#include "game/features/guild/FactionManager.h"
#include "game/features/guild/JiBaiJiLu.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

using guild::MapBounds;

TEST(GuildScreenRules, TheMapStaysBetweenItsStartAndItsRightEnd) {
    // The left limit is the start plus screen width less map width: 0 + 1136 - 2026 = -890, so a
    // narrower screen of 960 allows a longer drag, to -1066.
    const auto bounds = MapBounds::of(0, 2026, 1136);
    EXPECT_FLOAT_EQ(bounds.clamp(300), 0) << "never right of the start";
    EXPECT_FLOAT_EQ(bounds.clamp(-5000), -890) << "never further left than the part the screen does not show";
    EXPECT_FLOAT_EQ(MapBounds::of(0, 2026, 960).minX, -1066);
    // The arrow goes once the map has been dragged 200 px from its start; the limit itself already
    // counts as gone.
    EXPECT_TRUE(bounds.arrowShown(-199));
    EXPECT_FALSE(bounds.arrowShown(-200));
}

TEST(GuildScreenRules, ANoticeMovesOnlyWhenItDoesNotFit) {
    // The length needed is the label's width plus ceil(strip / 2 + label x).
    EXPECT_EQ(guild::noticeSteps(150, 0, 388), 0);
    // 194 + ceil(388 / 2 + 0) = 388 leaves no overflow. One pixel more already costs a whole step,
    // as a partial step is rounded up.
    EXPECT_EQ(guild::noticeSteps(194, 0, 388), 0) << "exactly the strip's width";
    EXPECT_EQ(guild::noticeSteps(195, 0, 388), 1);
    EXPECT_EQ(guild::noticeSteps(600, 0, 388), 41);  // 794 - 388 = 406 px: 41 steps of 10
}

TEST(GuildScreenRules, BarsAreFullWhenNothingMoreIsNeeded) {
    // 99.9 is cut down, not rounded, so a bar never reads full one point early. A need of zero
    // gives 100 instead of a division by zero.
    EXPECT_EQ(guild::percentOf(999, 1000), 99);
    EXPECT_EQ(guild::percentOf(0, 0), 100);
    EXPECT_EQ(guild::levelLabel(3), "3d");
}

TEST(GuildScreenRules, WorshipBoxesStandAlongTheBarInProportion) {
    EXPECT_FALSE(guild::parseWorshipBox("").has_value());
    const std::vector<guild::WorshipBox> boxes{*guild::parseWorshipBox("5101,50"), *guild::parseWorshipBox("5102,100"),
                                               *guild::parseWorshipBox("5103,200")};
    EXPECT_EQ(boxes[1].id, 5102);
    // Bar at x 400, 510 wide: 500 usable, from x 150.
    const auto xs = guild::worshipBoxPositions(boxes, 400, 510);
    // The third box's 200 stands for the whole usable width: 50 / 200 * 500 + 150 = 275, and the
    // 200 itself lands on the right end, 650.
    EXPECT_EQ(xs, (std::vector<float>{275, 400, 650}));
    EXPECT_TRUE(guild::worshipBoxPositions({}, 400, 510).empty());
}

TEST(GuildScreenRules, TheSpecialBarRunsAheadByTheTopGradeWhileSomeoneIsNamed) {
    const auto plain = guild::worshipBars(70, 200, 60, false, 400);
    EXPECT_EQ(plain.normalPercent, 35);
    EXPECT_EQ(plain.specialPercent, 35);
    EXPECT_FALSE(plain.marker);

    // The special bar shows the full 130 / 200 = 65, the normal one leaves out the top grade's 60:
    // 70 / 200 = 35. The marker's x is counted from the bar's centre, hence the 200 taken off.
    const auto named = guild::worshipBars(130, 200, 60, true, 400);
    EXPECT_EQ(named.normalPercent, 35);
    EXPECT_EQ(named.specialPercent, 65);
    EXPECT_FLOAT_EQ(named.markerX, 400 * 0.65f - 200);

    // The value is capped at the maximum before the 60 comes off: (200 - 60) / 200 = 70. Taking it
    // from the raw 260 would give 100.
    const auto over = guild::worshipBars(260, 200, 60, true, 400);
    EXPECT_EQ(over.specialPercent, 100);
    EXPECT_EQ(over.normalPercent, 70);
    EXPECT_FLOAT_EQ(over.markerX, 200) << "the marker stops at the bar's end";
    EXPECT_EQ(guild::worshipBars(50, 0, 60, true, 400).specialPercent, 0) << "no maximum: empty bars";
}

TEST(GuildScreenRules, CoinPricesShowInTenThousandsRoundedUp) {
    JourneyPlayer player;  // the text catalogue
    // Kind 3 is shortened and rounded up, so 15001 reads as 2; kind 4 is printed as it stands.
    EXPECT_EQ(guild::worshipPrice(3, 10000), "1万");
    EXPECT_EQ(guild::worshipPrice(3, 15001), "2万");
    EXPECT_EQ(guild::worshipPrice(4, 200), "200");
}

TEST(GuildScreenRules, AWorshipsTimeOfDayIsTheServersWhateverTheDevicesZone) {
    JourneyPlayer player;  // the text catalogue
    guild::GuildWorshipRecord record;
    // 00:30 UTC+8 on 2 January 2027 is 16:30 UTC the day before: the record stands under the 2 January row.
    record.time = (1798848000LL - 27000) * 1000;
    EXPECT_EQ(guild::JiBaiJiLu::timeText(record), "00:30:00");
}

TEST(GuildScreenRules, TheRankingLoadsTenMoreUpToFifty) {
    struct Step {
        int rows, cells;
        bool more;
    };
    // Each call starts from fresh pages, and a step's rows are the total loaded so far, not the
    // newly arrived ones. A full ten below fifty adds one cell for the more-button; a short page,
    // none or fifty adds nothing.
    const auto play = [](std::vector<Step> steps) {
        guild::RankingPages pages;
        for (const Step& s : steps) {
            pages.take(s.rows);
            EXPECT_EQ(pages.cellMax, s.cells) << s.rows << " rows";
            EXPECT_EQ(pages.needViewMoreBtn, s.more) << s.rows << " rows";
        }
    };
    play({{7, 7, false}});
    play({{10, 11, true}, {20, 21, true}, {30, 31, true}, {40, 41, true}, {50, 50, false}});
    play({{10, 11, true}, {15, 15, false}});
    play({{0, 0, false}});

    guild::RankingPages pages;
    pages.take(10);
    // Cells count from 1 here: after ten rows the eleventh is the more-button.
    EXPECT_TRUE(pages.isMoreCell(11));
    EXPECT_FALSE(pages.isMoreCell(10));
    EXPECT_EQ(pages.take(20), 10) << "ten cells came below those seen";
}

}  // namespace
}  // namespace nf::test
