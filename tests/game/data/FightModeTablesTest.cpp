/*
 * Checks the sentences for battle conditions, the factors for fighting below the recommended
 * power, and the opening times of two modes. Each case replaces its tables with a few rows chosen
 * for the edges: halves that must be rounded, equal or unsorted steps, an empty day list and a
 * window without a rate. The suppression lookups pick a row by the ratio and by who strikes whom,
 * and fall back to neutral factors when no row applies.
 */
#include "game/data/FightModeTables.h"

#include <gtest/gtest.h>

#include "game/data/Texts.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(FightModeTables, ConditionSentences) {
    test::TableBytes limits("BattleLimitedData", {"id:int", "type:int", "value:num", "attribute_percent:text"});
    // Values are stored in hundredths and the sign picks the word for lower or raise. 550 is 5.5
    // and prints as 6, while 1050 is 10.5 and prints as 10, so halves go to the even number.
    limits.row({1, 1, 0.0, "18_-550"}).row({2, 1, 0.0, "2_1050"}).row({3, 2, 8.0, ""}).row({4, 5, 50.5, ""});
    limits.row({5, 7, 1.0, ""}).row({6, 1, 0.0, "2_-500|18_-550"});
    test::DataGame game({{"BattleLimitedData", limits.build()}});
    const auto describe = [](int id) { return BattleLimitedData().objectByID(id)->getDescribe(); };
    // The attribute name comes from the text table, so rewording it there does not break the test.
    EXPECT_EQ(describe(1), "战斗中，我方所有侠客" + textAt("AttributeTypeStr", 18) + "降低6%下通关");
    EXPECT_EQ(describe(2), "战斗中，我方所有侠客" + textAt("AttributeTypeStr", 2) + "增加10下通关");
    EXPECT_EQ(describe(3), "在8回合内通关");
    // This value is printed with its fraction, unlike the rounded attribute changes.
    EXPECT_EQ(describe(4), "我方所有侠客以50.5%以上血量通关");
    // A type without a sentence gives no value rather than an empty text.
    EXPECT_FALSE(describe(5));
    // Several changes share one opening and one ending, with a comma between them.
    EXPECT_EQ(describe(6), "战斗中，我方所有侠客" + textAt("AttributeTypeStr", 2) + "降低5，" +
                               textAt("AttributeTypeStr", 18) + "降低6%下通关");
}

// The factors of a blow between the sides below the recommended power: the row with the greatest deviation not above
// the ratio (a tie to the later row), the player's or the enemy's columns by the attacker, none within one side.
TEST(FightModeTables, SuppressionFactorsBySide) {
    test::TableBytes rules("ClimbRuleConfigure", {"id:int", "type:int", "mountId:int", "deviation:num", "user_atk:num",
                                                  "npc_atk:num", "user_buff_rate:num", "npc_buff_rate:num"});
    rules.row({1, 5, 1, 0.5, -0.5, 0.5, -0.2, 0.2}).row({2, 5, 1, 0.8, -0.3, 0.3, -0.1, 0.1});
    rules.row({3, 5, 1, 0.95, -0.1, 0.1, 0.0, 0.0}).row({4, 5, 1, 0.8, -0.25, 0.25, -0.05, 0.05});
    // Another type with the same mount, to show that rows of one type do not serve the other.
    rules.row({5, 16, 1, 0.7, -0.4, 0.4, -0.3, 0.3});
    test::DataGame game({{"ClimbRuleConfigure", rules.build()}});
    const auto& table = ClimbRuleConfigure();
    struct Case {
        int type;
        double ratio;
        bool actorIsEnemy, targetIsEnemy;
        double atk, bufRate;
    };
    // The attack factor is 1 plus the column and the buff rate is the column itself: at 0.9 the
    // player gets 1 - 0.25 = 0.75 and -0.05, the enemy 1 + 0.25 = 1.25 and 0.05. A ratio of 0.3
    // lies under the lowest step and stays neutral. So does 1.0, although the step of 0.95 is
    // below it, because the full power is reached.
    for (const Case& c :
         {Case{5, 0.9, false, true, 0.75, -0.05},  // the later of the two 0.8 rows
          Case{5, 0.9, true, false, 1.25, 0.05}, Case{5, 0.9, true, true, 1, 0}, Case{5, 0.8, false, true, 0.75, -0.05},
          Case{5, 0.3, false, true, 1, 0}, Case{5, 1.0, false, true, 1, 0}, Case{16, 0.8, true, false, 1.4, 0.3},
          Case{16, 0.8, false, false, 1, 0}}) {
        const Suppression s = table.suppress(c.type, 1, c.ratio, c.actorIsEnemy, c.targetIsEnemy);
        EXPECT_DOUBLE_EQ(s.atk, c.atk) << c.type << " " << c.ratio;
        EXPECT_DOUBLE_EQ(s.bufRate, c.bufRate) << c.type << " " << c.ratio;
    }
}

TEST(FightModeTables, SuppressionStepsSideStagesAndSummitWindows) {
    test::TableBytes rules("ClimbRuleConfigure", {"id:int", "type:int", "mountId:int", "deviation:num"});
    // The steps are out of order, so the search cannot stop at the first row that fits.
    rules.row({1, 5, 1, 0.0}).row({2, 5, 1, 0.6}).row({3, 5, 1, 0.3}).row({4, 5, 2, 0.5});
    test::TableBytes stages("MoHeYaConfigure", {"id:int", "open_date:text"});
    stages.row({1, "6,7"}).row({2, ""});
    test::TableBytes peak("PeakData", {"id:int", "integral_time:text"});
    peak.row({1, "720_780_20000,0_60"});
    test::DataGame game(
        {{"ClimbRuleConfigure", rules.build()}, {"MoHeYaConfigure", stages.build()}, {"PeakData", peak.build()}});

    const auto step = [](int mount, double ratio) {
        const ClimbRuleRow* row = ClimbRuleConfigure().getRuleData(mount, ratio);
        // Row ids start at 1 here, so 0 can stand for no row.
        return row ? row->id : 0;
    };
    // At 0.5 the steps 0.0 and 0.3 both fit, and the greater one, row 3, wins.
    EXPECT_EQ(step(1, 0.5), 3);
    EXPECT_EQ(step(1, 0.2), 1);
    // A step equal to the ratio counts.
    EXPECT_EQ(step(1, 0.6), 2);
    EXPECT_EQ(step(2, 0.4), 0);  // every step lies above the ratio
    EXPECT_EQ(step(9, 0.4), 0);
    EXPECT_EQ(ClimbRuleConfigure().getNorthRuleData(1, 0.5), nullptr);

    constexpr double kSaturday = 1720238400;  // 2024-07-06 12:00 UTC+8
    constexpr double kMonday = kSaturday + 2 * 86400;
    const MoHeYaRow& weekend = *MoHeYaConfigure().objectByID(1);
    EXPECT_TRUE(weekend.isOpen(kSaturday));
    EXPECT_TRUE(weekend.isOpen(kSaturday + 86400));
    EXPECT_FALSE(weekend.isOpen(kMonday));
    // An empty day list means no restriction, so the stage is open on a Monday too.
    EXPECT_TRUE(MoHeYaConfigure().objectByID(2)->isOpen(kMonday));

    const auto& windows = PeakData().objectByID(1)->getData();
    ASSERT_EQ(windows.size(), 2u);
    // The third number of a window is the rate in ten-thousandths: 20000 / 10000 = 2.
    EXPECT_EQ(windows[0].percent, 2);
    EXPECT_EQ(windows[0].type, 2);
    EXPECT_EQ(windows[1].percent, 0);  // no rate written
    EXPECT_EQ(windows[1].type, 0);
}

}  // namespace
}  // namespace nf::data
