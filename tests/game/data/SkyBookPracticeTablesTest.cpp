/*
 * Checks the running totals of sky book practice and annotations, and the lookups of bonuses and
 * keys. Totals add up rows from the start to the level or entry asked for, so the made rows place
 * large values just outside that range, where a wrong bound shows at once. The last test reads the
 * content's own tables.
 */
#include "game/data/SkyBookPracticeTables.h"

#include <gtest/gtest.h>

#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(SkyBookPractice, PracticeTotalsAndAnnotations) {
    test::TableBytes practice("BiblePracticeData", {"id:int", "bible_quality:int", "position:int", "level:int",
                                                    "attribute:text", "extra_attribute:text", "consume:text"});
    // Level 4 carries 99 and 9 so that a total for level 3 that runs one row too far is noticed.
    practice.row({1, 4, 1, 1, "2_10", "0.5", "1_9_1,3_0_100"}).row({2, 4, 1, 2, "2_10", "", "0"});
    practice.row({3, 4, 1, 3, "2_10", "1.5", ""}).row({4, 4, 1, 4, "2_99", "9", ""});
    test::TableBytes notes("BibleNoteData", {"id:int", "chapter:int", "entry:int", "quality:int", "attributes:text"});
    notes.row({1, 1, 0, 4, ""}).row({2, 1, 1, 4, "1_10"}).row({3, 1, 1, 5, "1_999"}).row({4, 1, 2, 4, "1_20"});
    notes.row({5, 2, 0, 4, ""}).row({6, 2, 1, 4, "2_5"}).row({7, 2, 3, 4, "2_7"}).row({8, 2, 4, 4, "2_100"});
    test::DataGame game({{"BiblePracticeData", practice.build()}, {"BibleNoteData", notes.build()}});

    const auto& p = BiblePracticeData();
    EXPECT_TRUE(p.getTotalBaseAttribute(4, 1, 0).empty());
    EXPECT_EQ(p.getTotalPercent(4, 1, 0), 0);
    // Levels 1 to 3 add 10 each, giving 30. The percentages are summed apart: 0.5 + 0 + 1.5 = 2.
    EXPECT_EQ(p.getTotalBaseAttribute(4, 1, 3), (AttrMap{{2, 30}}));
    EXPECT_EQ(p.getTotalPercent(4, 1, 3), 2);  // the empty percentage adds nothing
    EXPECT_EQ(p.getChongzhuMaxLevel(4, 1), 4);
    // Costs are separated by commas here, and a text of "0" means no cost.
    EXPECT_EQ(p.getItem(4, 1, 1)->getConsume().size(), 2u);
    EXPECT_TRUE(p.getItem(4, 1, 2)->getConsume().empty());

    const auto& n = BibleNoteData();
    // Entry 0 of a chapter has a row but no attribute, so finding the row does not mean there is a
    // value.
    EXPECT_FALSE(n.GetSkyBookZhuJieAttr(1, 0, 4));
    EXPECT_NE(n.GetSkyBookZhuJieInfo(1, 0, 4), nullptr);
    EXPECT_EQ(n.GetSkyBookZhuJieAttr(1, 2, 4)->attrValue, 20);
    // Chapter 1 counts in full, 10 + 20 = 30. Chapter 2 counts up to entry 3, 5 + 7 = 12, with the
    // gap at entry 2 passed over. The 999 of quality 5 stays out.
    EXPECT_EQ(n.GetSkyBookZhuJieAllAttr(2, 3, 4), (AttrMap{{1, 30}, {2, 12}}));  // stops at entry 4 of chapter 2
}

TEST(SkyBookPractice, BonusesAndKeys) {
    test::DataGame game;
    EXPECT_TRUE(BiblePracticeExtraData().getExtraItems(1).empty());
    EXPECT_EQ(BiblePracticeExtraData().getExtraItems(8002).size(), 2u);
    EXPECT_EQ(BibleKeyQualityData().GetKeyInfoById(8501, 0)->spell_id, 7704);
    EXPECT_EQ(BibleKeyQualityData().GetKeyInfoById(8501, 9), nullptr);
}

}  // namespace
}  // namespace nf::data
