/*
 * Pins down how the growth tables turn their text cells into attributes, costs and totals, and
 * what they answer for a level or id that has no row. The accessors such as LianTiData() take no
 * game argument, so each test constructs a DataGame before its first lookup and keeps it to the
 * end. The first and last tests construct it without rows of their own, while the middle one
 * passes built tables by name and can therefore state exact sums.
 */
#include <gtest/gtest.h>

#include "game/data/AssistTables.h"
#include "game/data/BodyGrowthTables.h"
#include "game/data/EquipmentGrowthTables.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(GrowthTables, AssistSharesAndLentAttributes) {
    test::DataGame game;
    const int last = AgreeRuleData().back()->level;
    // One level past the last row gives a pair of zeros, not the last row's shares.
    EXPECT_EQ(AgreeRuleData().GetPercentValue(last + 1), (std::array<double, 2>{0, 0}));
    EXPECT_GT(AgreeRuleData().GetPercentValue(1)[0], 0);
    EXPECT_FALSE(AgreeRuleData().GetDataInfo(1)->GetItemInfo().empty());
    EXPECT_EQ(AgreeAttributeData().GetAttrTblIndex(1, 1).size(), 1u);  // no secondary attributes below level 5
    EXPECT_EQ(AgreeAttributeData().GetAttrTblIndex(5, 1), (std::vector<std::vector<std::string>>{{"2", "3"}, {"1"}}));
    EXPECT_TRUE(AgreeAttributeData().GetAttrTblIndex(1, 99).empty());
    EXPECT_EQ(MercenaryConfig().getEmployRoleConfigNum(), 4);
    EXPECT_EQ(MercenaryConfig().getEmployRoleConfigByIndex(3)->vip_level, 5);
}

TEST(GrowthTables, BodyForgingQimenAndThePercentRule) {
    test::TableBytes forging("LianTiData", {"id:int", "acupoint:int", "level:int", "quality:int",
                                            "attribute_violet:text", "attribute_red:text", "consume_red:text"});
    forging.row({1, 1, 1, 4, "2_10", "18_5", "1_9_2,3_0_100"}).row({2, 1, 2, 5, "2_15", "17_3", ""});
    test::TableBytes qimen("QimenConfigData", {"id:int", "attribute:text", "immune_rate:text", "effect_passive:text"});
    qimen.row({1, "", "", "44_3"}).row({2, "19_40", "8_1", ""}).row({3, "", "", ""});
    test::TableBytes breach("QimenBreachConfigData", {"id:int", "attribute:text"});
    // In these texts "|" parts the entries and "_" parts an attribute id from its value, so this
    // cell reads as 1 with 200 and 2 with 20.
    breach.row({1, "1_200|2_20"});
    test::TableBytes extra("LianTiExtraData", {"id:int", "attribute:text"});
    // A lone "0" means no attributes at all. Row 2 names attribute 1 twice to show that the later
    // entry replaces the earlier one: the result is 7, not 12.
    extra.row({1, "0"}).row({2, "1_5|18_2|1_7"});
    test::DataGame game({{"LianTiData", forging.build()},
                         {"QimenConfigData", qimen.build()},
                         {"QimenBreachConfigData", breach.build()},
                         {"LianTiExtraData", extra.build()}});

    const LianTiRow& first = *LianTiData().objectByID(1);
    EXPECT_FALSE(first.getAttributeValue(3));
    EXPECT_TRUE(first.getAttributeValue(6)->percent);                         // id 18
    EXPECT_FALSE(LianTiData().objectByID(2)->getAttributeValue(6)->percent);  // id 17
    EXPECT_FALSE(first.getAttributeValue(5));                                 // an empty text
    // Quality 4 reads the violet texts, and the total adds every level up to the one given: 10 at
    // level 1 and 15 at level 2 make 25. Level 0 has nothing to add, hence the empty map below.
    EXPECT_EQ(LianTiData().getTotalAttributeByType(4, 1, 2), (std::map<int, double>{{2, 25}}));
    EXPECT_TRUE(LianTiData().getTotalAttributeByType(4, 1, 0).empty());
    EXPECT_EQ(LianTiData().getConsume(1, 1, 6)->size(), 2u);
    // The level 2 row exists but its red cost is blank, and a blank cost gives no value instead of
    // an empty list.
    EXPECT_FALSE(LianTiData().getConsume(1, 2, 6));
    EXPECT_EQ(LianTiData().getPointQuality(1, 2), 5);
    // A point and level without a row count as quality 0.
    EXPECT_EQ(LianTiData().getPointQuality(9, 9), 0);

    EXPECT_TRUE(LianTiExtraData().objectByID(1)->getAttributeValue().empty());
    EXPECT_EQ(LianTiExtraData().objectByID(2)->getAttributeValue(), (PercentMap{{1, {false, 7}}, {18, {true, 2}}}));

    // The last member tells which column the value came from: 1 for attribute, 2 for
    // effect_passive. Row 1 has a blank attribute, so 44_3 is taken with 2. Row 2 fills attribute
    // and ends in 1. Row 3 fills neither and falls through to zeros, still with 2.
    EXPECT_EQ(QimenConfigData().getInfoById(1)->getAttributeValue(), (AttrValue{44, 3, true, 2}));
    EXPECT_EQ(QimenConfigData().getInfoById(2)->getAttributeValue(), (AttrValue{19, 40, true, 1}));
    EXPECT_EQ(QimenConfigData().getInfoById(3)->getAttributeValue(), (AttrValue{0, 0, true, 2}));
    EXPECT_EQ(QimenBreachConfigData().getInfoById(1)->getAttributeValue(),
              (std::vector<AttrValue>{{1, 200, false, 1}, {2, 20, false, 1}}));
}

TEST(GrowthTables, EquipmentRecastAndBreakthrough) {
    test::DataGame game;
    EXPECT_EQ(EquipmentRecastData().getInfoByquality(3)->getMaxPercent(), 50);  // pieces 30, 50, 40
    EXPECT_EQ(EquipmentRecastData().getDescribe(9), std::nullopt);
    EXPECT_EQ(EquipmentRecastConditionData().getInfoByPos(2)->quality, 1);
    EXPECT_EQ(EquipmentRecastSubAddData().getDescribeBySubtype(2), "暴击提升");
    const auto& exp = EquipmentThroughExpData();
    // Past the top level the single step is worth 0, while the running total stays at what level
    // 10 had reached.
    EXPECT_EQ(exp.getExpByQualityLevel(2, 99), 0);
    EXPECT_EQ(exp.getTotalExpByQualityLevel(2, 99), exp.getTotalExpByQualityLevel(2, 10));
    EXPECT_EQ(exp.getToolListByQualityLevel(2, 1).front(), "3501");
    const auto total = EquipmentThroughAttribData().getTotalAttrByQualityLevel(1, 3, 2);
    EXPECT_EQ(total.size(), 1u);
    // The total runs over levels 1 and 2, each adding 3 * level * 5: 15 and 30 make 45, merged
    // under one attribute.
    EXPECT_EQ(total.begin()->second, 3 * 1 * 5 + 3 * 2 * 5);
    // A level without a cost gives a default DropRecord, so callers get a value to compare and not
    // an absent one.
    EXPECT_EQ(EquipmentSpecialAttribData().getConsumesByQualityLevel(1, 4, 3), DropRecord{});
    EXPECT_EQ(EquipmentSpecialAttribData().getConsumesByQualityLevel(1, 4, 5), (DropRecord{1, 3504, 5}));
}

}  // namespace
}  // namespace nf::data
