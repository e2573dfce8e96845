/*
 * Checks gift packs, rank rewards, series boxes, funds and shop rows. Some tables are built in
 * memory and replace the content's table of the same name when the game object is made; the others
 * are read from the content itself. Reward texts are parsed into drop records of type, id and
 * number, and rank rewards are searched by type and rank. The loops over whole tables check that
 * references and prices in the content hold together.
 */
#include "game/data/RewardTables.h"

#include <gtest/gtest.h>

#include "game/data/DropTables.h"
#include "game/data/ShopTable.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

TEST(RewardTables, GiftPacksAndRankRewardsParseOnceInTextOrder) {
    // Columns are declared as name and type, and the values of a row follow in that order.
    test::TableBytes packs("GiftPackData", {"id:int", "goods:text"});
    packs.row({1, "1_1001_5|4_0_100|3_x"}).row({2, ""}).row({3, "0"});
    test::TableBytes awards("ChampionsAwardData", {"id:int", "type:int", "min_rank:int", "max_rank:int", "award:text"});
    // Rows 1 and 2 share type 5 and both cover ranks 2 and 3, so rank 2 shows which row is taken.
    awards.row({1, 5, 1, 3, "4_0_100"}).row({2, 5, 2, 10, "3_0_5"}).row({3, 6, 1, 1, "0"});
    test::DataGame game({{"GiftPackData", packs.build()}, {"ChampionsAwardData", awards.build()}});

    const GiftPackRow& pack = *GiftPackData().objectByID(1);
    // A fatal check, because the lines below index up to element 2.
    ASSERT_EQ(pack.getGiftList().size(), 3u);
    EXPECT_EQ(pack.getGiftList()[0], (DropRecord{1, 1001, 5}));
    EXPECT_EQ(pack.getGiftList()[2], (DropRecord{3, std::nullopt, std::nullopt}));  // missing parts stay absent
    // The same address on both calls shows that the parsed list is kept, so a reference to it
    // stays usable between calls.
    EXPECT_EQ(&pack.getGiftList(), &pack.getGiftList());
    EXPECT_EQ(pack.initGiftList(), pack.getGiftList());
    EXPECT_TRUE(GiftPackData().objectByID(2)->getGiftList().empty());  // an empty pack holds nothing, not a blank
    EXPECT_TRUE(GiftPackData().objectByID(3)->getGiftList().empty());

    EXPECT_EQ(ChampionsAwardData().getRewardData(5, 2)->id, 1);  // overlapping ranges: the first row wins
    EXPECT_EQ(ChampionsAwardData().getRewardData(5, 7)->id, 2);
    // Rank 11 lies past the last range of type 5, so callers must expect null.
    EXPECT_EQ(ChampionsAwardData().getRewardData(5, 11), nullptr);
    EXPECT_TRUE(ChampionsAwardData().getAllRewardDataByType(9).empty());
    EXPECT_TRUE(ChampionsAwardData().objectByID(3)->getReward().empty());
}

TEST(RewardTables, BoxesAreFoundBySeriesAndPositionAndShopRowsByKind) {
    test::TableBytes heroes("RoleData", {"id:int", "name:text"});
    heroes.row({1, "萧望川"});
    test::DataGame game({{"RoleData", heroes.build()}});
    const auto& boxes = ChampionsBoxData();
    // The key joins series and position: series 4 at position 0 is id 4000.
    const ChampionsBoxRow* first = boxes.objectByID(ChampionsBoxTable::boxKey(4, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 4000);
    // The box holds its contents by reference: drop_id must name a row of the reward table.
    EXPECT_NE(data::RewardConfigureData().objectByID(first->drop_id), nullptr);
    int last = 0;
    while (boxes.objectByID(ChampionsBoxTable::boxKey(4, last + 1))) ++last;
    EXPECT_EQ(boxes.objectByID(ChampionsBoxTable::boxKey(4, last + 1)), nullptr);  // no box after the last

    EXPECT_NE(RandomShopData().objectByID(1)->goodsTemplate(), nullptr);  // every store good names an item
    for (const RandomShopRow& row : RandomShopData()) EXPECT_NE(row.goodsTemplate(), nullptr) << row.id;
    for (const FundRow& row : FundData()) EXPECT_TRUE(row.getReward()) << "fund row " << row.id << " names no rewards";
}

TEST(RewardTables, AShopRowWithAnOldPriceSellsBelowIt) {
    // The buy dialog strikes the old price out beside the price: the same number twice is a discount that is none.
    test::DataGame game;
    // Makes sure that the content's table is filled, since the loop below would pass on an empty
    // one.
    ASSERT_TRUE(ShopData().objectByID(2501));
    // Rows with an old price of 0 have no struck-out price and are passed over.
    for (const ShopRow& row : ShopData())
        if (row.old_price > 0) {
            EXPECT_GT(row.old_price, row.consume_number) << "shop row " << row.id;
        }
}

}  // namespace
}  // namespace nf::data
