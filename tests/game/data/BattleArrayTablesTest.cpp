/*
 * Checks the lookups and sums over the card, star and research tables, mostly on small tables
 * written here so that each total can be worked out by hand. The fixture's tables refer to each
 * other by card id, and the game must be built from them before the table accessors are used. The
 * last case builds the game without replacement tables and checks that the content's own cards
 * have the rows the lookups need.
 */
#include "game/data/BattleArrayTables.h"

#include <gtest/gtest.h>

#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

std::map<std::string, std::string> fixture() {
    test::TableBytes cards("BattleArrayData",
                           {"id:int", "fragment_id:int", "compose:text", "base_attribute:text", "grow:text"});
    // Card 1 has full columns. Card 2 has the empty ones: no compose text, a base of \"0\" and no
    // growth.
    cards.row({1, 11, "20_11_30", "1_100|2_10", "2_5|3_7"}).row({2, 12, "", "0", ""});
    test::TableBytes stars("BattleArrayStarData", {"id:int", "item:int", "star:int", "consume:text", "deduce_1:text",
                                                   "deduce_2:text", "position_1:text", "position_2:text"});
    stars.row({1, 1, 0, "", "19_5", "", "2_50", "3_60"});
    stars.row({2, 1, 1, "20_11_10|1_9_2|1_9_3", "19_8|20_1", "21_2", "2_70", ""});
    stars.row({3, 1, 2, "20_11_20", "19_9", "", "", ""});
    test::TableBytes extra("BattleArrayResearchExtraData", {"id:int", "goods_id:int", "progress_total:int", "power:int",
                                                            "effect_active:text", "effect_passive:text"});
    // The stages of cards 1 and 2 are interleaved on purpose, so a lookup that runs on to the next
    // row instead of the card's next stage gives a wrong answer.
    extra.row({1, 1, 100, 10, "41_2|44_1", ""}).row({2, 2, 50, 5, "", "44_3"}).row({3, 1, 200, 20, "41_3", ""});
    extra.row({4, 2, 150, 5, "", "44_4|43_1"}).row({5, 3, 100, 1, "41_1", "44_1"});
    test::TableBytes research("BattleArrayResearchData",
                              {"id:int", "quality:int", "field:int", "consumes:text", "radio:text"});
    research.row({1, 4, 1, "1_6301_4", "5"}).row({2, 5, 1, "1_6301_5", "x"});
    return {{"BattleArrayData", cards.build()},
            {"BattleArrayStarData", stars.build()},
            {"BattleArrayResearchExtraData", extra.build()},
            {"BattleArrayResearchData", research.build()}};
}

TEST(BattleArray, LevelAttributesPiecesAndStars) {
    test::DataGame game(fixture());
    const BattleArrayRow& card = *BattleArrayData().objectByID(1);
    EXPECT_EQ(card.getAttrByLevel(0), (AttrMap{{1, 100}, {2, 10}}));
    // Growth is multiplied by the level and added to the base: 10 + 3 × 5 = 25 for id 2, while id
    // 1 has no growth and stays at 100.
    EXPECT_EQ(card.getAttrByLevel(3), (AttrMap{{1, 100}, {2, 25}}));  // id 3 grows but has no base: left out
    EXPECT_EQ(BattleArrayData().getComposeNumByPieceId(11), 30);
    EXPECT_EQ(BattleArrayData().getComposeNumByPieceId(99), 0);
    // An empty compose text gives no value at all, whereas the lookup by an unknown piece id above
    // gives 0.
    EXPECT_FALSE(BattleArrayData().objectByID(2)->getComposeNum());

    const auto& stars = BattleArrayStarData();
    EXPECT_EQ(stars.getItemInfo(1, 1)->getAttributeByPos(1), (AttrMap{{2, 70}}));
    // Position 6 reads the position_1 column as well: star 0 gives 2_50 and not the 3_60 of
    // position_2.
    EXPECT_EQ(stars.getItemInfo(1, 0)->getAttributeByPos(6), (AttrMap{{2, 50}}));
    EXPECT_TRUE(stars.getTotalConsume(1, 0).empty());
    // Sums the costs of stars 1 and 2 by the middle number of each entry: 10 + 20 = 30 for 11, and
    // 2 + 3 = 5 for 9, which appears twice in one row.
    EXPECT_EQ(stars.getTotalConsume(1, 2), (std::map<int, long long>{{11, 30}, {9, 5}}));
    EXPECT_EQ(stars.getItemInfo(1, 1)->getBreachChipInfo()->num, 10);
    EXPECT_TRUE(stars.getDeduceInfo(1, -1).empty());
    const auto deduce = stars.getDeduceInfo(1, 9);  // above the highest star: the last row
    // Five lists come back although the fixture writes only two deduce columns, so the size does
    // not tell how many are filled.
    ASSERT_EQ(deduce.size(), 5u);
    EXPECT_EQ(deduce[0], (std::vector<std::string>{"19_9"}));
    EXPECT_EQ(stars.getDeduceInfo(1, 1)[0], (std::vector<std::string>{"19_8", "20_1"}));
}

TEST(BattleArray, ResearchStagesStayWithTheirCard) {
    test::DataGame game(fixture());
    const auto& research = BattleArrayResearchExtraData();
    // Progress 150 has passed the stage of 100 and is working on the one of 200, which is row 3.
    EXPECT_EQ(research.getShenYanEffect(1, 150)->id, 3);
    EXPECT_EQ(research.getShenYanEffect(1, 999)->id, 3);  // the card's last stage, not the table's last row
    EXPECT_EQ(research.getShenYanEffect(7, 0), nullptr);
    // Reached stages add up, the exact total included: 10 + 20 = 30.
    EXPECT_EQ(research.getPower(1, 200), 30);

    // No stage is reached at 50, and both maps are present but empty. That differs from an absent
    // map, which the next two sums produce, so callers must test for presence before reading.
    const ResearchSums below = research.getShenYanSumEffect(1, 50);
    ASSERT_TRUE(below.active && below.passive);
    EXPECT_TRUE(below.active->empty() && below.passive->empty());
    const ResearchSums card1 = research.getShenYanSumEffect(1, 200);
    // Rows 1 and 3 together: 2 + 3 = 5 for 41, and 1 for 44 from row 1 alone.
    EXPECT_EQ(card1.active, (AttrMap{{41, 5}, {44, 1}}));
    EXPECT_FALSE(card1.passive);  // a reached row without passive effects
    const ResearchSums card2 = research.getShenYanSumEffect(2, 150);
    EXPECT_FALSE(card2.active);
    // Rows 2 and 4 give 3 + 4 = 7 for 44. Neither has active effects, so here the active map is
    // the absent one.
    EXPECT_EQ(card2.passive, (AttrMap{{43, 1}, {44, 7}}));

    EXPECT_TRUE(BattleArrayResearchData().getIsNewShenYanRadio(1, 5));
    EXPECT_FALSE(BattleArrayResearchData().getIsNewShenYanRadio(2, 5));
    // Quality 4 and field 1 select the first row, whose cost text 1_6301_4 becomes the record.
    EXPECT_EQ(BattleArrayResearchData().getShenYanGoodsInfo(4, 1), (DropRecord{1, 6301, 4}));
    EXPECT_FALSE(BattleArrayResearchData().getShenYanRadioByQuality(1, 5));
}

TEST(BattleArray, StarterCardsAreConsistent) {
    test::DataGame game;
    for (const BattleArrayRow& card : BattleArrayData()) {
        // The card id is streamed into each check so that a failure names the row to mend.
        EXPECT_GT(BattleArrayData().getComposeNumByPieceId(card.fragment_id), 0) << card.id;
        EXPECT_NE(BattleArrayStarData().getItemInfo(card.id, 0), nullptr) << card.id;
        EXPECT_NE(BattleArrayResearchExtraData().getShenYanEffect(card.id, 0), nullptr) << card.id;
    }
    EXPECT_GT(BattleArrayLevelData().getTotalExpByLevelAndQuality(10, 4), 0);
}

}  // namespace
}  // namespace nf::data
