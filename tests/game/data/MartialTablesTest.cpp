/*
 * Checks the tables for martial books, enchants, refunds, meridians and acupoint breakthroughs
 * against small rows supplied by each test. Texts are split in several ways here: "_" or ":"
 * inside an entry, "|" between entries and "," in plain lists. The rows contain repeats, blanks
 * and a malformed entry, so the expected values show which entry wins and what is dropped.
 */
#include "game/data/MartialTables.h"

#include <gtest/gtest.h>

#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(MartialTables, BooksEnchantsAndRefunds) {
    test::TableBytes books("MartialData", {"id:int", "material:text"});
    books.row({1, "50_3|51_2"}).row({2, "51_7"});
    test::TableBytes enchant("MartialEnchant", {"id:int", "level:int", "enchant_level:int"});
    // The enchant levels of level 2 stand unsorted as 5, 1, 3, so the maximum of 5 has to be found
    // by comparing and not by taking the last row.
    enchant.row({1, 2, 5}).row({2, 2, 1}).row({3, 2, 3});
    test::TableBytes refund("MartialLevelExchangeData", {"id:int", "resources:text"});
    // Material 9 appears twice and the later count of 4 replaces the 1. The entry "bad" has no
    // colon and is dropped without spoiling the others. Both "0" and a blank text refund nothing.
    refund.row({1, "0"}).row({2, ""}).row({3, "9:1|8:2|9:4|bad"});
    test::DataGame game({{"MartialData", books.build()},
                         {"MartialEnchant", enchant.build()},
                         {"MartialLevelExchangeData", refund.build()}});
    const auto found = MartialData().findByMaterial(51);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first->id, 1);  // the first of two books
    EXPECT_EQ(found->second, 2);
    EXPECT_FALSE(MartialData().findByMaterial(99));
    EXPECT_EQ(MartialData().objectByID(1)->getMaterialTable().keys, (std::vector<int>{50, 51}));
    EXPECT_EQ(MartialEnchant().findByLevel(2)->maxLevel, 5);
    EXPECT_EQ(MartialEnchant().findByRoleIdAndMartialLevel(2, 3)->id, 3);
    EXPECT_TRUE(MartialLevelExchangeData().getRewardListByLevel(1).empty());
    EXPECT_TRUE(MartialLevelExchangeData().getRewardListByLevel(2).empty());
    EXPECT_EQ(MartialLevelExchangeData().getRewardListByLevel(3), (std::map<int, double>{{8, 2}, {9, 4}}));
    EXPECT_TRUE(MartialLevelExchangeData().getRewardListByLevel(7).empty());
}

TEST(MartialTables, MeridiansAndBreakthroughs) {
    test::TableBytes meridians("MeridianConfigure", {"id:int", "attributes:text", "factors:text"});
    // The two lists are matched by position: acupoint 1 has attribute 1 with factor 10, acupoint 2
    // attribute 2 with 1, and acupoint 3 attribute 1 with 5.
    meridians.row({1, "1,2,1", "10,1,5"}).row({2, "", ""});
    test::TableBytes breach("AcupointBreachData",
                            {"id:int", "attribute_key:int", "level:int", "min_level:int", "consume:text"});
    breach.row({1, 2, 0, 0, "3_0_100"}).row({2, 2, 1, 20, "3_0_200"}).row({3, 2, 2, 40, "3_0_400"});
    breach.row({4, 3, 1, 10, "3_0_999"});
    test::DataGame game({{"MeridianConfigure", meridians.build()}, {"AcupointBreachData", breach.build()}});
    const MeridianRow& hero = *MeridianConfigure().findByRoleId(1);
    EXPECT_EQ(hero.acupointLength(), 3);
    EXPECT_EQ(hero.getAttributeKey(2), 2);
    EXPECT_EQ(hero.getFactor(3), 5);
    EXPECT_EQ(hero.attributeTable.at(1), 5);  // a later acupoint of the same attribute replaces the earlier
    EXPECT_FALSE(hero.getAttributeKey(4));
    // A hero with blank lists has no acupoint length at all, which differs from a length of 0.
    EXPECT_FALSE(MeridianConfigure().findByRoleId(2)->acupointLength());

    EXPECT_EQ(AcupointBreachData().getConsumeMinByLevel(2, 0), 100);
    // The cost adds each row of attribute 2 from level 0 up to the given level: 100 + 200 + 400 =
    // 700. Attribute 3's 999 stays out.
    EXPECT_EQ(AcupointBreachData().getConsumeMinByLevel(2, 2), 700);
    // Level 25 meets the min_level of 20 but not that of 40, so breakthrough level 1 is the
    // highest allowed. Attribute 3 starts at 10, so level 5 gives 0.
    EXPECT_EQ(AcupointBreachData().getMaxLevelByLevel(2, 25), 1);
    EXPECT_EQ(AcupointBreachData().getMaxLevelByLevel(3, 5), 0);
    EXPECT_EQ(AcupointBreachData().getData(2, 1)->min_level, 20);
}

}  // namespace
}  // namespace nf::data
