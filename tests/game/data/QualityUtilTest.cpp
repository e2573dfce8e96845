/*
 * Checks attribute power, display texts, colours and frame pictures with fixed inputs and expected
 * results. The power and percent cases pass attribute numbers straight in. The name and soul cases
 * first build a game object, because those functions read the text catalogue or the item table.
 * Fallbacks differ from function to function: the same unknown quality may give a default picture
 * in one and no value in another, so the expectations pin each function on its own.
 */
#include "game/data/QualityUtil.h"

#include <gtest/gtest.h>

#include "game/data/ItemTable.h"
#include "support/Content.h"

namespace nf::data {
namespace {

// The expected numbers fix the weights: 1000 of attribute 1 gives 100, 100 of attribute 2 gives
// 50, and 50 of attribute 3 makes up the last 25 of 175.
TEST(QualityUtil, PowerFloorsTheWeightedSumInDoubleArithmetic) {
    EXPECT_EQ(GetPowerByAttribute({}), 0);
    EXPECT_EQ(GetPowerByAttribute({{1, 1000}, {2, 100}, {3, 50}}), 175);
    // The sum is floored once at the end. Flooring each term first would give 1 + 1 = 2 instead of
    // 3.
    EXPECT_EQ(GetPowerByAttribute({{1, 15}, {2, 3}}), 3);  // 1.5 + 1.5
    EXPECT_EQ(GetPowerByAttribute({{16, 9999}, {40, 9999}}), 0);
    // Attribute 18 raises the base by a rate in hundredths of a percent: 500 is 5%, so 50 becomes
    // 52.5 and floors to 52. Attributes 16, 17 and 29 leave the base of 50 alone.
    EXPECT_EQ(CalculateEquipPower({{2, 100}, {18, 500}}), 52);  // 50 * 1.05
    EXPECT_EQ(CalculateEquipPower({{2, 100}, {16, 500}, {17, 500}, {29, 500}}), 50);
    // Gems use the same weights and floor: 25 of attribute 1 is 2.5, which gives 2.
    EXPECT_EQ(CalculateGemPower(1, 25), 2);
    EXPECT_EQ(CalculateGemPower(5, 25), 12);
    EXPECT_EQ(CalculateGemPower(16, 25), 0);
    EXPECT_EQ(GetGrowNumByKind(2, 45), 3);
    EXPECT_EQ(GetGrowNumByKind(1, 17), 5);
    // An unknown kind gives an empty optional, which a caller can tell apart from a growth of
    // zero.
    EXPECT_FALSE(GetGrowNumByKind(6, 17));
    EXPECT_EQ(GetTotalGrowNumByKind(1, 3), 105);
    EXPECT_FALSE(GetTotalGrowNumByKind(9, 3));
}

TEST(QualityUtil, PercentAttributesAndTheirTexts) {
    // The samples sit on both sides of the range edges, such as 15 and 16 or 28 and 29, so a bound
    // moved by one fails here.
    for (int t : {16, 28, 32, 33, 40, 45, 105}) EXPECT_TRUE(isPercentAttr(t)) << t;
    for (int t : {15, 29, 30, 31, 34, 39, 46, 104}) EXPECT_FALSE(isPercentAttr(t)) << t;
    // Percent values are stored in hundredths, so 1550 reads as 15.5. With the flag set, trailing
    // zeros and the minus sign go; without it, two decimals and the sign stay.
    EXPECT_EQ(covertToPercentValue(16, 1550, true), "15.5%");
    EXPECT_EQ(covertToPercentValue(16, 1550, false), "15.50%");
    EXPECT_EQ(covertToPercentValue(16, -300, false), "-3.00%");
    EXPECT_EQ(covertToPercentValue(16, -300, true), "3%");
    // The result is a variant: a number for plain attributes, a text for percent ones. std::get
    // throws if the other kind comes back.
    EXPECT_EQ(std::get<double>(covertToDisplayValue(2, -300, true)), 300);
    EXPECT_EQ(std::get<double>(covertToDisplayValue(2, -300, false)), -300);
    EXPECT_EQ(std::get<std::string>(covertToDisplayValue(18, 250, false)), "2.50%");
    EXPECT_EQ(covertToPercentNotZero(125), "12.5%");
    EXPECT_EQ(covertToPercentNotZero(120), "12%");
    // Both kinds are divided by 100 here, but the sign survives for the percent attribute alone.
    EXPECT_EQ(covertToDisplayZeroValue(18, -250), -2.5);
    EXPECT_EQ(covertToDisplayZeroValue(2, -250), 2.5);
}

TEST(QualityUtil, AttributeNamesComeFromTheCatalogue) {
    test::TextsGame game;
    // Attribute 2 is left out because its value is 0, and the comma after the last entry stays.
    EXPECT_EQ(displayAttributeString({{1, 100}, {2, 0}}), "气血：100,");
    const auto groups = getBeEffectInfo({{45, 250}, {102, 30}, {44, 100}, {100, 7}});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups.at("治疗加成").percentAttr, 2.5);  // 45 and 102 share the healing name
    EXPECT_EQ(groups.at("治疗加成").constAttr, 30);
    EXPECT_EQ(groups.at("伤害减免").percentAttr, 1);
    EXPECT_EQ(groups.at("伤害减免").constAttr, 7);
    EXPECT_EQ(GetEquiptypeStrByType(1), "武器");
    EXPECT_EQ(qualityName(QUALITY_JIA), "甲");
    EXPECT_EQ(getFightStrategyNameByType(5), "防守阵容");
    EXPECT_EQ(getFightStrategyNameByType(3), "进攻阵容");
}

TEST(QualityUtil, SoulsGiveTheirErrantryPerCount) {
    test::DataGame game;
    const ItemRow& soul = *ItemData().objectByID(4001);
    // With a value of 0 the product below would match whatever the count, so the row must carry a
    // positive one.
    ASSERT_GT(soul.xiayi, 0);
    EXPECT_EQ(GetXiaYiBySoulIdAndNum(4001, 3), soul.xiayi * 3);
    EXPECT_FALSE(GetXiaYiBySoulIdAndNum(999999, 3));
}

TEST(QualityUtil, ColoursAndFramesFallBackPerFunction) {
    // Quality 7 has its own red here, while GetColorTableByQuality falls back to the grey of
    // quality 0.
    EXPECT_EQ(GetColorByQuality(7), (engine::Color3{255, 68, 68}));
    EXPECT_EQ(GetColorByQuality(0), (engine::Color3{190, 189, 189}));
    EXPECT_EQ(GetColorTableByQuality(7), (std::array<int, 3>{190, 189, 189}));
    EXPECT_EQ(GetColorStringByQuality(2), "#1bd435");
    EXPECT_EQ(GetColorStringByQuality(3), "#4858ff");
    EXPECT_EQ(getColorByString("#BD0AE4"), (engine::Color3{189, 10, 228}));
    EXPECT_EQ(GetCoefficientColorByNum(0.5), (engine::Color3{0, 255, 0}));
    EXPECT_EQ(GetCoefficientColorByNum(1.5), (engine::Color3{153, 50, 205}));
    EXPECT_FALSE(GetCoefficientColorByNum(-1));

    EXPECT_EQ(GetColorKuangByQuality(4), "ui_new/array/js_zikuang_icon.png");
    EXPECT_EQ(GetColorKuangByQuality(5), "ui_new/array/js_zikuang_icon.png");
    EXPECT_EQ(GetColorKuangByQuality(7), "ui_new/array/js_hongkuang_icon.png");
    // This function gives no value for quality 0, so callers need their own default; the icon
    // functions below give a default picture.
    EXPECT_FALSE(GetColorKuangByQuality(0));
    EXPECT_EQ(GetColorRoadIconByQualitySmall(0), "ui_new/common/gk_head_jia_bg.png");
    EXPECT_EQ(GetColorIconByQuality(0), "ui_new/common/icon_bg/pz_bg_ding_124.png");
    EXPECT_EQ(GetColorIconByQuality(6), "ui_new/common/icon_bg/hong_124.png");
    EXPECT_EQ(GetColorIconByQuality_58(9), "ui_new/common/58_hongbiankuang_icon.png");
    EXPECT_EQ(getBookBackgroud(6), "ui_new/role/bg_book_empty.png");
    EXPECT_EQ(GetRoleBgByWuXueLevel(6), "ui_new/array/js_lankuang3_icon.png");
    EXPECT_EQ(GetRoleBgByWuXueLevel(10), "ui_new/array/js_baikuang_icon.png");
    EXPECT_EQ(GetFightRoleBgByWuXueLevel(0), "ui_new/common/gk_head_ding_bg.png");
    EXPECT_EQ(GetFightRoleIconByWuXueLevel(3), "ui_new/array/c3.png");
    EXPECT_TRUE(IsPlayerRole(80));
    EXPECT_FALSE(IsPlayerRole(81));
}

}  // namespace
}  // namespace nf::data
