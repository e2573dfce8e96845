/*
 * Checks how VIP privileges are looked up by level and how the resource table turns them into
 * prices, purchase limits and caps. Each test builds its tables as bytes and loads them through a
 * DataGame. The resource rows name privilege codes from the VIP rows, so the second test loads
 * both tables.
 */
#include "game/data/VipTable.h"

#include <gtest/gtest.h>

#include "game/data/PlayerResTable.h"
#include "support/Content.h"
#include "support/DataFixture.h"

namespace nf::data {
namespace {

std::string vipRows() {
    test::TableBytes vip("VipData", {"id:int", "benefit_code:int", "vip_level:int", "benefit_value:num"});
    // Privilege 10 at VIP 0, 3 and 6 (file order not by level); 20 from VIP 2 only; 30 flat from VIP 0.
    vip.row({1, 10, 3, 5.0}).row({2, 10, 0, 2.0}).row({3, 10, 6, 9.0}).row({4, 20, 2, 4.0}).row({5, 30, 0, 1.0});
    vip.row({6, 30, 4, 1.0});
    return vip.build();
}

std::string resourceRows() {
    test::TableBytes res("PlayerResConfigure", {"id:int", "price:text", "reset_wait_price:text", "buy_vip_rule:int",
                                                "max_vip_rule:int", "max_value:int"});
    res.row({1, "10,20,50", "", 10, 0, 120}).row({2, "", "5", 0, 10, 100}).row({3, "0", "", 99, 20, 7});
    return res.build();
}

TEST(VipData, ValuesStepUpFromTheLevelsThatHaveRows) {
    test::DataGame game({{"VipData", vipRows()}});
    const VipTable& vip = VipData();
    // Turns a null row into -99, a number that no row uses and that differs from the -1
    // getMinLevelDeclear gives for an unknown code.
    const auto level = [&](int code, int at) {
        const VipRow* row = vip.getVipItemByTypeAndVip(code, at);
        return row ? row->vip_level : -99;
    };
    // The row in force is the one with the highest level not above the player's: VIP 4 uses the
    // row of VIP 3, and VIP 18 still uses that of VIP 6.
    EXPECT_EQ(level(10, 4), 3);
    EXPECT_EQ(level(10, 6), 6);
    EXPECT_EQ(level(10, 18), 6);
    EXPECT_EQ(level(10, 0), 0);
    EXPECT_EQ(level(10, -1), -99);
    EXPECT_EQ(level(20, 1), -99);
    EXPECT_EQ(vip.getVipNextAddValueVip(20, 1)->vip_level, 2);
    EXPECT_EQ(vip.getVipNextAddValueVip(10, 4)->vip_level, 6);
    EXPECT_EQ(vip.getVipNextAddValueVip(10, 6), nullptr);  // the highest level gives no more
    EXPECT_EQ(vip.getVipNextAddValueVip(30, 0), nullptr);  // an equal value is no improvement
    EXPECT_EQ(vip.getMinLevelDeclear(10), 0);
    EXPECT_EQ(vip.getMinLevelDeclear(20), 2);
    EXPECT_EQ(vip.getMinLevelDeclear(77), -1);
    EXPECT_EQ(vip.getVipListByType(10).size(), 3u);
    // Privileges 10 and 30 are the ones with a row at exactly VIP 0.
    EXPECT_EQ(vip.getVipListByVip(0).size(), 2u);
}

TEST(PlayerResConfigure, PricesRepeatTheLastAndLimitsFollowVip) {
    test::DataGame game({{"VipData", vipRows()}, {"PlayerResConfigure", resourceRows()}});
    const PlayerResRow& stamina = *PlayerResConfigure().objectByID(1);
    EXPECT_EQ(stamina.getPrice(1), 10);
    EXPECT_EQ(stamina.getPrice(3), 50);
    EXPECT_EQ(stamina.getPrice(7), 50);
    EXPECT_FALSE(stamina.getPrice(0));
    EXPECT_FALSE(stamina.getResetWaitPrice(1));  // no waiting-time prices
    // The purchase limit is the value of privilege 10 in force at VIP 4, which is the 5.0 of the
    // VIP 3 row.
    EXPECT_EQ(stamina.getMaxBuyTime(4), 5);
    EXPECT_EQ(stamina.getMaxValue(18), 120);  // no cap privilege
    EXPECT_EQ(stamina.getMinVipLevelForBuy(), 0);

    const PlayerResRow& other = *PlayerResConfigure().objectByID(2);
    EXPECT_FALSE(other.getPrice(1));
    EXPECT_EQ(other.getResetWaitPrice(4), 5);
    EXPECT_EQ(other.getMaxBuyTime(10), 0);
    // With a rule of 0 there is no privilege to buy under, so the limit is 0 and no level
    // qualifies.
    EXPECT_EQ(other.getMinVipLevelForBuy(), -1);
    // The privilege adds to the table's own cap: 100 + 5 at VIP 4.
    EXPECT_EQ(other.getMaxValue(4), 105);

    const PlayerResRow& zero = *PlayerResConfigure().objectByID(3);
    EXPECT_FALSE(zero.getPrice(1));     // "0" is no price at all
    EXPECT_EQ(zero.getMaxValue(1), 7);  // the cap privilege has no row in force at VIP 1
    // Rule 99 has no rows in the VIP table, which gives the same -1 as having no rule.
    EXPECT_EQ(zero.getMinVipLevelForBuy(), -1);
}

}  // namespace
}  // namespace nf::data
