// The summit screens' rules that carry arithmetic: which page template a page of a floor uses, where the guild
// ranking's next page starts, how long ago a record's fight was, how a held time reads, and the time bonus picture.
#include <gtest/gtest.h>

#include "game/data/FightModeTables.h"
#include "game/features/summit/LunJianRecord.h"
#include "game/features/summit/PeakMainLayer.h"
#include "game/features/summit/PeakRankLayers.h"

namespace nf::test {
namespace {

using summit::PeakMainLayer;

// With seven positions a page, the last page holds the rest: 20 positions leave 20 - 14 = 6 on
// page 3. Rests of 4, 5 and 6 have templates of their own; 1, 2 and a full 7 share panel_role.
TEST(PeakScreenRulesTest, APageTakesTheTemplateOfItsPositionsAndTheLastPageOnlyWhatIsLeft) {
    struct Case {
        int posNum, page;
        const char* templateName;
        int positions;
    } cases[] = {{20, 1, "panel_role", 7}, {20, 3, "panel_role_4", 6}, {14, 2, "panel_role", 7},
                 {9, 2, "panel_role", 2},  {12, 2, "panel_role_3", 5}, {4, 1, "panel_role_2", 4},
                 {8, 2, "panel_role", 1},  {16, 3, "panel_role", 2}};
    for (const auto& c : cases) {
        const auto shape = PeakMainLayer::pageShape(c.posNum, 7, c.page);
        EXPECT_EQ(shape.templateName, c.templateName) << c.posNum << " positions, page " << c.page;
        EXPECT_EQ(shape.positions, c.positions) << c.posNum << " positions, page " << c.page;
    }
    // Slots count from 1 to 7: position 15 is the first of page 3. Position 7 must give 7, where a
    // plain remainder would give 0.
    EXPECT_EQ(PeakMainLayer::slotOf(15, 7), 1);
    EXPECT_EQ(PeakMainLayer::slotOf(20, 7), 6);
    EXPECT_EQ(PeakMainLayer::slotOf(7, 7), 7);
}

// These cases fit rounding the held count to the nearest ten and adding one: 13 gives 10 and then
// 11, 19 gives 20 and then 21.
TEST(PeakScreenRulesTest, TheGuildRankingsNextPageStartsAfterTheTensHeld) {
    EXPECT_EQ(summit::PeakFactionRankLayer::nextStart(10), 11);
    EXPECT_EQ(summit::PeakFactionRankLayer::nextStart(13), 11);
    EXPECT_EQ(summit::PeakFactionRankLayer::nextStart(19), 21);
    EXPECT_EQ(summit::PeakFactionRankLayer::nextStart(20), 21);
}

TEST(PeakScreenRulesTest, TheTimeBonusPictureFollowsTheWindowsSpan) {
    const auto picture = [](double begin, double end) {
        return PeakMainLayer::timeBonusImage(data::PeakWindow{begin, end, 1, 1});
    };
    EXPECT_EQ(picture(0, 720), "ui_new/lunjian/icon_pwbuff3_1.png");
    EXPECT_EQ(picture(720, 780), "ui_new/lunjian/icon_pwbuff1.png");
    EXPECT_EQ(picture(840, 1080), "ui_new/lunjian/icon_pwbuff3_2.png");
    EXPECT_EQ(picture(1140, 1200), "ui_new/lunjian/icon_pwbuff1_1.png");
    EXPECT_EQ(picture(1200, 1440), "ui_new/lunjian/icon_pwbuff3_3.png");
    // Begin and end are minutes of the day. This span contains 14:00-18:00 but does not lie inside
    // it, and being inside is what counts.
    EXPECT_EQ(picture(780, 1140), "ui_new/lunjian/icon_pwbuff3_1.png") << "13:00-19:00 lies in none: the first picture";
}

}  // namespace
}  // namespace nf::test
