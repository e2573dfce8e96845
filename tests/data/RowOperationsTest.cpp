// Finders and row operations of the goods, hero, level, drop, equipment and gift-shop tables.
#include <gtest/gtest.h>

#include "game/data/BaseDataManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/DropTables.h"
#include "game/data/EquipTables.h"
#include "game/data/HeroRowTables.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/data/ShopTable.h"
#include "game/data/SkillBaseTable.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

using test::TableBytes;

// Builds tables with figures small enough to work out by hand and checks what finders and rows
// make of them. The result maps a table's name to its bytes; the tests hand it to DataGame first
// and then ask the table functions, which answer from those rows. Tables that are not in the map,
// such as the goods, are read as well, so a few checks lean on the data that DataGame has without
// it. The last test uses that data alone.
std::map<std::string, std::string> fixture() {
    TableBytes levels("LevelData", {"id:int", "lv:int", "role_exp:long", "player_exp:long"});
    levels.row({1, 1, 10, 5}).row({2, 2, 20, 6}).row({3, 3, 30, 7});
    TableBytes npcs("NPCData", {"id:int", "image:text"});
    npcs.row({5, "bandit"});
    TableBytes roles("RoleData",
                     {"id:int", "image:text", "skill:int", "passive_skill:text", "skill_2:int", "outline:text"});
    roles.row({1, "xiao", 101, "", 0, "1"}).row({2, "liu", 101, "102,,0,999,103", 104, "1、3"});
    roles.row({77, "yunyi", 101, "102", 0, "1"});
    TableBytes skills("SkillBaseData", {"id:int"});
    skills.row({101}).row({102}).row({103}).row({104});
    TableBytes templates("EquipmentTemplateData",
                         {"id:int", "fragment_id:int", "base_attribute:text", "base_interval:text",
                          "extra_attribute:text", "extra_interval:text", "star_level_up_consume:text"});
    // Pieces are split by "|" and written as attribute and amount. The extra intervals are steps
    // split by ";", with an empty one put in on purpose.
    templates.row({2001, 3001, "2_100|3_50", "2_20", "1_10|12_5", "1_100;;1_200;1_300", "10,20,30"});
    TableBytes shop("ShopData", {"id:int", "is_limited:int", "limit_type:int", "max_type:int", "max_num:int",
                                 "vip_max_num_map:text", "res_type:int", "res_id:int"});
    // Row 1 takes its limit from the VIP text, row 2 is not limited, and row 3 has no VIP text to
    // read.
    shop.row({1, 1, 1, 3, 9, "0_1|5_3|10_5", 1, 1001}).row({2, 0, 7, 3, 9, "0_1", 2, 1}).row({3, 1, 1, 1, 4, "", 9, 0});
    return {{"LevelData", levels.build()},
            {"NPCData", npcs.build()},
            {"RoleData", roles.build()},
            {"SkillBaseData", skills.build()},
            {"EquipmentTemplateData", templates.build()},
            {"ShopData", shop.build()}};
}

TEST(RowOperations, ExperienceCurve) {
    test::DataGame game(fixture());
    EXPECT_EQ(LevelData().getMaxRoleExp(0), 0);
    EXPECT_EQ(LevelData().getTotalRoleExp(1), 0);
    // The total for a level adds up the rows below it: 10 + 20 for level 3, and nothing for level
    // 1. It equals row 3's own 30 only by the choice of figures.
    EXPECT_EQ(LevelData().getTotalRoleExp(3), 30);
    EXPECT_EQ(LevelData().getMaxRoleExp(3), 30);
    EXPECT_EQ(LevelData().getMaxRoleExp(4), 0);
    // Past the last row the total stops growing: 5 + 6 + 7 = 18. A single level without a row,
    // such as 4 above, gives 0.
    EXPECT_EQ(LevelData().getTotalPlayerExp(9), 18);
    EXPECT_EQ(LevelData().getMaxPlayerExp(2), 6);
}

TEST(RowOperations, HeroesAndComputerFighters) {
    test::DataGame game(fixture());
    auto ids = [](const QKArray<const SkillRow*>& skills) {
        std::vector<int> out;
        for (const SkillRow* s : skills) out.push_back(s->id);
        return out;
    };
    EXPECT_EQ(ids(RoleData().objectByID(1)->getSpellInfoList()), (std::vector<int>{101}));
    // Empty pieces, 0 and ids without a skill row add nothing; the second active skill comes last.
    EXPECT_EQ(ids(RoleData().objectByID(2)->getSpellInfoList()), (std::vector<int>{101, 102, 103, 104}));
    // The row does name skill 101 and passive 102, yet the list is empty.
    EXPECT_TRUE(RoleData().objectByID(77)->getSpellInfoList().empty());  // a protagonist
    EXPECT_EQ(RoleData().objectByID(2)->getOutline(), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(RoleData().objectByID(2)->getBigImagePath(), "icon/rolebig/liu.png");

    // Here a 0 keeps its place as a null pointer, where the skill list above drops it. The
    // position in the result is the position in the text, so callers have to test each cell.
    const auto cells = NPCData().GetNPCListByIds("0,5,0");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0], nullptr);
    EXPECT_EQ(cells[1], NPCData().objectByID(5));
    EXPECT_EQ(cells[2], nullptr);
    EXPECT_EQ(NPCData().objectByID(5)->getHeadPath(), "icon/head/bandit.png");
}

TEST(RowOperations, EquipmentTemplates) {
    test::DataGame game(fixture());
    const EquipmentTemplateRow& row = *EquipmentTemplateData().objectByID(2001);
    EXPECT_EQ(EquipmentTemplateData().findByPieceId(3001), &row);
    // The highest roll is the base plus its interval: 100 + 20 for attribute 2. Attribute 3 has no
    // interval, so both ends are 50.
    const auto [lowest, highest] = row.getAttribute();
    EXPECT_EQ(lowest, (AttrMap{{2, 100}, {3, 50}}));
    EXPECT_EQ(highest, (AttrMap{{2, 120}, {3, 50}}));
    // Three non-empty steps.
    EXPECT_EQ(row.getExtraInterval(0), (AttrMap{{1, 100}}));
    // The empty step is dropped before counting, so index 2 is the step of 300. Index 5 is past
    // the end and gets the last step too, while a negative or missing index gives an empty map.
    EXPECT_EQ(row.getExtraInterval(2), (AttrMap{{1, 300}}));
    EXPECT_EQ(row.getExtraInterval(5), (AttrMap{{1, 300}}));
    EXPECT_EQ(row.getExtraInterval(-1), AttrMap{});
    EXPECT_EQ(row.getExtraInterval(std::nullopt), AttrMap{});
    // The pair is the number of steps the amount has reached and the number there are. Of 100, 200
    // and 300, the amount 150 has reached one, 300 all three and 50 none.
    EXPECT_EQ(row.getExtraAttributeIndex(1, 150), std::pair(1, 3));
    EXPECT_EQ(row.getExtraAttributeIndex(1, 300), std::pair(3, 3));
    EXPECT_EQ(row.getExtraAttributeIndex(1, 50), std::pair(0, 3));
    // Index 1 is the step of 200, so attribute 1 can reach 10 + 200 = 210. Attribute 12 has no
    // interval and stays at 5.
    const auto extra = row.getExtraAttribute(1);
    EXPECT_EQ(extra.top, (AttrMap{{1, 210}, {12, 5}}));
    // Star levels count from 1 in "10,20,30": the third costs 30, and a fourth has no cost.
    EXPECT_EQ(row.getStarUpCost(3), 30);
    EXPECT_EQ(row.getStarUpCost(4), std::nullopt);
    EXPECT_EQ(IntensifyData().getConsumeByIntensifyLevel(1, 7), std::nullopt);
    EXPECT_EQ(IntensifyData().getConsumeByIntensifyLevel(1, 1), IntensifyData().objectByID(1)->ding);
}

TEST(RowOperations, GiftShopLimitsReachTheTopVipLevel) {
    test::DataGame game(fixture());
    const ShopRow& vip = *ShopData().objectByID(1);
    // Each piece of "0_1|5_3|10_5" holds from its level up to the next piece: 4 still gives 1, 5
    // gives 3, and everything from 10 on gives 5. The row's max_num of 9 plays no part.
    const std::vector<std::pair<int, int>> counts = {{0, 1}, {4, 1}, {5, 3}, {9, 3}, {10, 5}, {15, 5}, {18, 5}};
    for (const auto& [level, count] : counts) EXPECT_EQ(vip.getMaxNum(level), count) << "VIP " << level;
    // Level 5 raises the count from 1 to 3. From 10 on the count stays at 5, so no increase is
    // reported.
    EXPECT_TRUE(vip.isVipLevelUpIncreaseNum(4));
    EXPECT_FALSE(vip.isVipLevelUpIncreaseNum(10));
    EXPECT_FALSE(vip.isVipLevelUpIncreaseNum(15));
    EXPECT_EQ(vip.goodsTemplate(), ItemData().objectByID(1001));

    const ShopRow& unlimited = *ShopData().objectByID(2);
    EXPECT_FALSE(unlimited.isLimited());
    // A row that is not limited gives 0, although it has a max_num and a VIP text. Ask isLimited
    // first, or the 0 reads as nothing left to buy.
    EXPECT_EQ(unlimited.getMaxNum(3), 0);
    // With the VIP text empty the limit is max_num, 4.
    EXPECT_EQ(ShopData().objectByID(3)->getMaxNum(3), 4);

    // The server rewrites a row's VIP counts; binding again rebuilds them.
    ShopData().objectByID(1)->vip_max_num_map = "0_2|16_8";
    // The reference taken at the top sees the new counts, so binding works on the rows in place.
    // "0_2|16_8" then gives 2 at level 15 and 8 at level 17.
    ShopData().BindShopData();
    EXPECT_EQ(vip.getMaxNum(15), 2);
    EXPECT_EQ(vip.getMaxNum(17), 8);
}

TEST(RowOperations, ConstantsOfMissingKeysAreZero) {
    test::DataGame game;
    // A missing key cannot be told from a constant that is 0.
    EXPECT_EQ(ConstantData().getValue("No.Such.Key"), 0);
    EXPECT_EQ(ConstantData().getValue("RoleSkill.Max.Level"), 170);
    EXPECT_EQ(ConstantData().getResID("No.Such.Key"), 0);
}

}  // namespace
}  // namespace nf::data
