// Tables that no screen reads at start: the thirty-six rewards and the forging manuals load and bind on their first
// request, and their finders answer from what binding built.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/BaseDataManager.h"
#include "game/data/ForgingTable.h"
#include "game/data/ThirtySixRewardTable.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

// The manager gets a wrapped loader that notes each table name before passing the request on, so
// the set shows what has been loaded at any moment.
TEST(LaterTables, LoadOnTheirFirstRequestOnly) {
    Game game;
    std::set<std::string> asked;
    auto built = BaseDataManager::folder(test::contentDir());
    // The loader captures the set and the folder loader by reference and is called whenever a
    // table is first requested, so both have to be alive for as long as tables may still be
    // loaded.
    auto& manager = game.emplace<BaseDataManager>([&](std::string_view name) {
        asked.emplace(name);
        return built(name);
    });
    // These two checks have to come before the first call of ForgingData(), since that call itself
    // puts the name into the set.
    EXPECT_FALSE(asked.contains("ThirtySixRewardData"));
    EXPECT_FALSE(asked.contains("ForgingData"));
    const ForgingTable& forging = ForgingData();
    EXPECT_TRUE(asked.contains("ForgingData"));
    EXPECT_EQ(&forging, &manager.table<ForgingTable>());  // later requests get the same bound table
    EXPECT_GT(ThirtySixRewardData().size(), 0u);
    // The starter manuals: one per slot and level.
    ASSERT_NE(forging.getForgingByLevelAndKind(30, 2), nullptr);
    EXPECT_EQ(forging.getForgingByLevelAndKind(30, 2)->product_type, 2);
    EXPECT_EQ(forging.getForgingByLevelAndKind(30, 2)->level, 30);
}

TEST(LaterTables, ThirtySixRewardsSplitByTypeInTableOrder) {
    test::TableBytes rows("ThirtySixRewardData", {"id:int", "type:int", "reward_id:int"});
    // The types 0, 1 and 2 fill the lists 1, 2 and 3. The ids are out of order on purpose of the
    // check: list 1 must read 3, 1 and list 2 must read 9, 4, as they stand in the table.
    rows.row({9, 1, 7}).row({3, 0, 7}).row({5, 2, 8}).row({1, 0, 42}).row({2, 4, 7}).row({4, 1, 8});
    test::TableBytes items("RewardItemData", {"id:int", "type:int", "item_id:int", "number:int"});
    items.row({1, 4, 0, 50}).row({2, 3, 0, 1000});
    test::TableBytes configs("RewardConfigureData", {"id:int", "reward_conf:text"});
    // Configuration 7 grants items 1 and 2, and 8 grants item 2 alone. Row 1 above asks for 42,
    // which has no configuration.
    configs.row({7, "1,2"}).row({8, "2"});
    test::DataGame game({{"ThirtySixRewardData", rows.build()},
                         {"RewardItemData", items.build()},
                         {"RewardConfigureData", configs.build()}});
    const ThirtySixRewardTable& table = ThirtySixRewardData();

    struct Case {
        int list, position, id;  // id 0: no row
    };
    // Positions count from 1. The cases run one past the end of lists 1 and 3, then try lists 0
    // and 4 and positions 0 and -1, all of which must give a null pointer and not read outside a
    // list.
    for (const Case c : {Case{1, 1, 3},
                         {1, 2, 1},
                         {1, 3, 0},
                         {2, 1, 9},
                         {2, 2, 4},
                         {3, 1, 5},
                         {3, 2, 0},
                         {0, 1, 0},
                         {4, 1, 0},
                         {1, 0, 0},
                         {1, -1, 0}}) {
        const ThirtySixRewardRow* row = table.getRewardByindex(c.list, c.position);
        // A null row is turned into id 0, so one comparison covers found and missing rows alike.
        EXPECT_EQ(row ? row->id : 0, c.id) << "list " << c.list << " position " << c.position;
    }
    // Six rows were supplied and five are listed, because row 2 has type 4.
    EXPECT_EQ(table.rewardList(1).size() + table.rewardList(2).size() + table.rewardList(3).size(), 5u);
    EXPECT_NE(table.objectByID(2), nullptr);  // a row of another type is in no list, yet still filed

    const auto rewards = table.objectByID(9)->getReward();
    ASSERT_EQ(rewards.length(), 2);
    // The rewards also count from 1 and keep the order of the configuration text "1,2": item 1
    // with 50, then item 2 with 1000.
    EXPECT_EQ(rewards.objectAt(1)->number, 50);
    EXPECT_EQ(rewards.objectAt(2)->number, 1000);
    EXPECT_EQ(table.objectByID(5)->getReward().length(), 1);
    EXPECT_TRUE(table.objectByID(1)->getReward().empty());  // a configuration that does not exist gives nothing
}

TEST(LaterTables, ForgingFindsTheFirstManualOfALevelAndSlot) {
    test::TableBytes rows("ForgingData", {"id:int", "level:int", "product_id:int", "product_type:int"});
    // Manuals 2203 and 2202 share level 20 and slot 1. The higher id comes first, so the finder
    // must go by table order and not by the lowest id.
    rows.row({2203, 20, 2003, 1}).row({2201, 10, 2001, 1}).row({2202, 20, 2002, 1}).row({2204, 10, 2004, 3});
    test::DataGame game({{"ForgingData", rows.build()}});
    const ForgingTable& table = ForgingData();
    struct Case {
        int level, kind, id;  // id 0: no manual
    };
    // Level 20 and slot 3 both occur, but never in the same row, so that pair finds nothing. The
    // last case swaps level and slot of the first, which must not match either.
    for (const Case c : {Case{20, 1, 2203}, {10, 1, 2201}, {10, 3, 2204}, {20, 3, 0}, {30, 1, 0}, {1, 20, 0}}) {
        const ForgingRow* row = table.getForgingByLevelAndKind(c.level, c.kind);
        EXPECT_EQ(row ? row->id : 0, c.id) << "level " << c.level << " slot " << c.kind;
    }
    // The manual that the finder passes over can still be reached by its id.
    EXPECT_EQ(table.objectByID(2202)->product_id, 2002);
}

}  // namespace
}  // namespace nf::data
