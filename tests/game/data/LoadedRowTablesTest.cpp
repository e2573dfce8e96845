// Tables the game reads as loaded: the two set-bonus tables read in tier order, and the skill display rows whose hit
// marks and optional fields the fight reads.
#include <gtest/gtest.h>

#include "game/data/EquipmentRowTables.h"
#include "game/data/LoginTables.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(LoadedRowTables, SetBonusesAreReadInAscendingTierOrder) {
    test::TableBytes stars("EquipStarAttrAddData", {"id:int", "star:int", "attrib:int"});
    stars.row({1, 30, 900}).row({2, 10, 300}).row({3, 20, 600});
    test::TableBytes upgrades("EquipmentUpgradeAttrAddData", {"id:int", "through_level:int", "attrib:int"});
    upgrades.row({7, 15, 1000}).row({8, 5, 300});
    test::DataGame game({{"EquipStarAttrAddData", stars.build()}, {"EquipmentUpgradeAttrAddData", upgrades.build()}});
    std::vector<int> order;
    for (const auto& row : EquipStarAttrAddData()) order.push_back(row.star);
    EXPECT_EQ(order, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(EquipStarAttrAddData().objectAt(1)->attrib, 300);
    EXPECT_EQ(EquipStarAttrAddData().objectByID(1)->star, 30);  // keys still find their rows
    EXPECT_EQ(EquipmentUpgradeAttrAddData().objectAt(1)->through_level, 5);
    EXPECT_EQ(EquipmentUpgradeAttrAddData().objectByID(7)->attrib, 1000);
}

TEST(LoadedRowTables, SkillDisplayHitMarksAreTakenAsGivenOrNotAtAll) {
    std::vector<std::string> columns{"id:int", "moveDistance:text", "needMoveCenter:text"};
    for (int i = 1; i <= 10; ++i) columns.push_back("hitAnimTime" + std::to_string(i) + ":text");
    test::TableBytes display("SkillDisplayData", columns);
    struct Case {
        int id;
        std::vector<const char*> marks;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {1, {"0", "300", "600"}, {0, 300, 600}},  // a hit at the very start counts
        {2, {"300", "", "700"}, {300}},           // marks stop at the first one not given
        {3, {"300", "200"}, {}},                  // out of order: no usable marks
        {4, {"-5", "100"}, {}},                   // negative
        {5, {"100", "100"}, {}},                  // not strictly increasing
        {6, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<test::TableBytes::CellArg> cells{c.id, c.id == 1 ? "0" : "", c.id == 1 ? "0" : ""};
        for (int i = 0; i < 10; ++i)
            cells.emplace_back(i < static_cast<int>(c.marks.size()) ? c.marks[static_cast<std::size_t>(i)] : "");
        display.row(cells);
    }
    test::DataGame game({{"SkillDisplayData", display.build()}});
    for (const Case& c : cases) EXPECT_EQ(SkillDisplayData().objectByID(c.id)->hitMarks, c.expected) << c.id;
    // A field given as 0 is given: the walk-up gap and the move to the centre differ from fields left out.
    EXPECT_EQ(SkillDisplayData().objectByID(1)->walkGap(), 0);
    EXPECT_TRUE(SkillDisplayData().objectByID(1)->movesToCentre());
    EXPECT_EQ(SkillDisplayData().objectByID(2)->walkGap(), std::nullopt);
    EXPECT_FALSE(SkillDisplayData().objectByID(2)->movesToCentre());
}

TEST(LoadedRowTables, TheFallbackDisplayRowShips) {
    test::DataGame game;
    const SkillDisplayRow* fallback = SkillDisplayData().objectByID(SkillDisplayRow::kFallbackId);
    ASSERT_NE(fallback, nullptr);
    EXPECT_FALSE(fallback->hitMarks.empty());  // every action it drives has a first hit, hence an end
    for (const SkillDisplayRow& row : SkillDisplayData()) EXPECT_FALSE(row.hitMarks.empty()) << row.id;
}

}  // namespace
}  // namespace nf::data
