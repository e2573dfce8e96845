// Drop records turned into what reward lists show.
#include <gtest/gtest.h>

#include "game/data/DropTables.h"
#include "game/data/ItemTable.h"
#include "game/data/RewardDisplay.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

using test::TableBytes;

// Checks how a drop record of type, item id and number becomes the entry a reward list shows, and
// how texts of comma-separated ids become lists of such entries. The tests write small tables and
// hand them to DataGame, which has to stand before the table functions are asked. A goods record
// whose id has no row gives nullopt, and the lists leave it out.
TEST(RewardDisplay, CurrenciesGoodsHeroesAndTickets) {
    TableBytes tickets("RechargeTicketData", {"id:int", "desc:text"});
    tickets.row({3, "三折券"});
    test::DataGame game({{"RechargeTicketData", tickets.build()}});

    const auto coin = getReward({3, std::nullopt, 500});
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name, "金币");
    EXPECT_EQ(coin->path, "ui_new/common/qhp_tb_icon.png");
    EXPECT_EQ(coin->quality, 4);
    EXPECT_EQ(coin->number, 500);
    EXPECT_EQ(coin->itemid, std::nullopt);
    EXPECT_EQ(coin->type, 3);

    // No number is given, so the entry shows 1. Name, quality, picture and details come from the
    // item's row.
    const auto goods = getReward({1, 1001, std::nullopt});
    const ItemRow& row = *ItemData().objectByID(1001);
    ASSERT_TRUE(goods);
    EXPECT_EQ(*goods, (RewardDisplay{row.name, row.quality, 1, row.GetPath(), row.details, 1001, 1}));
    EXPECT_EQ(getReward({7, std::nullopt, 0})->number, 0);  // 0 stays 0; only an absent number is 1
    EXPECT_EQ(getReward({2, 99999, 1}), std::nullopt);
    EXPECT_EQ(getReward({1, 99999, 1}), std::nullopt);

    // These types still give an entry, but one that holds nothing except the type: even the number
    // 5 is dropped. A caller that only tests for nullopt would go on with empty fields.
    EXPECT_EQ(getReward({127, std::nullopt, 5}), (RewardDisplay{{}, {}, {}, {}, {}, {}, 127}));
    EXPECT_EQ(getReward({20, std::nullopt, 5}), (RewardDisplay{{}, {}, {}, {}, {}, {}, 20}));
    EXPECT_EQ(getReward({16, std::nullopt, 2})->name, "阅历");

    const std::vector<std::pair<std::optional<int>, std::string>> icons = {
        {3, "3"}, {9, "3"}, {13, "1"}, {0, "1"}, {std::nullopt, "1"}};
    // Ids 3 and 9 share picture 3; 13, 0 and a missing id get picture 1. The picture does not need
    // a ticket row, as only id 3 has one here.
    for (const auto& [id, icon] : icons)
        EXPECT_EQ(getReward({27, id, 1})->path, "ui_new/pay/ticket_icon" + icon + ".png");
    EXPECT_EQ(getReward({27, 3, 1})->desc, "三折券");
    // Without a ticket row only the description is missing; the entry and its quality 5 remain.
    EXPECT_EQ(getReward({27, 4, 1})->desc, std::nullopt);
    EXPECT_EQ(getReward({27, 4, 1})->quality, 5);
}

TEST(RewardDisplay, DropGroupsAndRewardConfigurations) {
    TableBytes drops("DropData", {"id:int", "type:int", "itemid:int", "maxamount:int"});
    drops.row({1, 3, 0, 100}).row({2, 1, 99999, 1}).row({3, 1, 1001, 4});
    TableBytes groups("DropGroupData", {"id:int", "dropidmakeup:text"});
    // Group 10 names four drops: 2 points to goods 99999, which have no row, and 42 is no drop at
    // all, so 1 and 3 are left.
    groups.row({10, "1,2,3,42"}).row({11, "3"});
    TableBytes items("RewardItemData", {"id:int", "type:int", "item_id:int", "number:int"});
    items.row({1, 4, 0, 50});
    TableBytes configs("RewardConfigureData", {"id:int", "reward_conf:text"});
    configs.row({7, "1,9"});
    test::DataGame game({{"DropData", drops.build()},
                         {"DropGroupData", groups.build()},
                         {"RewardItemData", items.build()},
                         {"RewardConfigureData", configs.build()}});

    const auto list = DropGroupData().objectByID(10)->GetDropItemList();
    ASSERT_EQ(list.length(), 2);  // the missing goods and the missing drop add nothing
    EXPECT_EQ(list.objectAt(1)->number, 100);
    EXPECT_EQ(list.objectAt(2)->itemid, 1001);
    // Lists are joined in one: group 11 gives one entry, 12 has no row and gives none, and 10
    // gives two, which makes 3.
    EXPECT_EQ(DropGroupData().GetDropItemListByIdsStr("11,12,10").length(), 3);
    // The number shown is the drop's maxamount, 4 for drop 3.
    EXPECT_EQ(DropGroupData().GetShowDropItemByIdsStr("11")->number, 4);
    EXPECT_EQ(DropGroupData().GetShowDropItemByIdsStr("12"), std::nullopt);
    // Of the ids 1 and 9 only 1 has a row. A configuration that is itself missing gives nullopt,
    // not an empty list.
    EXPECT_EQ(RewardConfigureData().GetRewardItemListById(7)->length(), 1);
    EXPECT_EQ(RewardConfigureData().GetRewardItemListById(8), std::nullopt);
}

}  // namespace
}  // namespace nf::data
