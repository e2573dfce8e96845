// VIP as a player meets it: a first top-up reaches VIP 1, its gift is claimed from the privileges and its VIP box
// bought in the fixed store; the VIP shop drawn anew to the day's allowance and a good bought with VIP points; and a
// big top-up that opens the town's VIP guest contact, where the player leaves a number of their own.
#include <gtest/gtest.h>

#include "game/connection/CommonManager.h"
#include "game/features/top_up/PayLayer.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/VipLayer.h"
#include "game/features/top_up/VipShopLayer.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::test::vip_journey {
namespace {

constexpr int kVipBox1 = 5201;
constexpr int kBoxPrice = 188;

QKWidget* row(JourneyPlayer& player, int position, std::string_view part) {
    auto* list = dynamic_cast<top_up::PayLayer*>(player.top());
    auto* node = list ? list->rowNode(position) : nullptr;
    return node ? dynamic_cast<QKWidget*>(node->findDescendant(part)) : nullptr;
}

/// From the town's top-up button, one purchase of the row at that position, its result and level-up closed, back
/// on the top-up list.
bool topUp(JourneyPlayer& player, int position, bool levelUp) {
    if (player.top()->className() == "MenuLayer" && !player.tap("btn_pay")) return false;
    if (!player.waitFor([&] { return row(player, position, "bg") != nullptr; }, "the rows", kNet)) return false;
    player.settle();
    if (!player.tap(*row(player, position, "bg")) || !confirmTestPayment(player) ||
        !player.waitFor("PayResultLayer", kNet))
        return false;
    player.settle();
    if (!player.tap("Btn_OK")) return false;
    if (levelUp && (!player.waitFor("VipChangeLayer", kNet) || !player.tap("btn_close"))) return false;
    if (!player.waitFor("PayLayer", kNet)) return false;
    player.settle();
    return true;
}

model::MainPlayer& me(JourneyPlayer& player) { return player.game().get<model::MainPlayer>(); }

int bagCount(JourneyPlayer& player, int item) { return player.game().get<model::BagManager>().getItemNumById(item); }

}  // namespace

TEST(VipJourney, TheFirstLevelsGiftIsClaimedAndThenItsBoxBoughtOnce) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "vipbox"));
    ASSERT_TRUE(topUp(player, 1, true));
    ASSERT_EQ(me(player).getVipLevel(), 1);

    ASSERT_TRUE(player.tap("btn_tq"));
    ASSERT_TRUE(player.waitFor("VipLayer", kNet));
    player.settle();
    auto* vip = dynamic_cast<top_up::VipLayer*>(player.top());
    ASSERT_TRUE(vip);
    EXPECT_EQ(vip->page(), 2);  // the player's own level
    EXPECT_FALSE(vip->buyMode());

    // Pages above the level still offer the claim, which only says the level is too low.
    ASSERT_TRUE(player.tap("btn_pageright"));
    ASSERT_TRUE(player.tap("btn_free"));
    player.settle();
    EXPECT_EQ(vip->page(), 3);
    ASSERT_TRUE(player.tap("btn_pageleft"));

    ASSERT_TRUE(player.tap("btn_free"));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("VipLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return vip->buyMode(); }, "the box on sale", kNet));
    player.settle();

    const std::int64_t sycee = me(player).getSycee();
    ASSERT_TRUE(player.tap("btn_free"));
    ASSERT_TRUE(player.waitFor("ShoppingLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor("VipLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return bagCount(player, kVipBox1) == 1; }, "the box in the bag", kNet));
    player.settle();
    EXPECT_EQ(me(player).getSycee(), sycee - kBoxPrice);
    // Bought out: the claimed level shows no button any more.
    EXPECT_FALSE(vip->buyMode());
    EXPECT_FALSE(player.find("btn_free")->isVisible());
}

TEST(VipJourney, TheVipShopIsDrawnAnewToTheDaysAllowanceAndSellsForVipPoints) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "vipshopper"));
    ASSERT_TRUE(topUp(player, 2, true));  // 30 yuan: VIP 2 and 300 VIP points
    auto& pay = player.game().get<top_up::PayManager>();
    ASSERT_TRUE(player.find("btn_sc")->isVisible());
    ASSERT_TRUE(player.tap("btn_sc"));
    ASSERT_TRUE(player.waitFor("VipShopLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return pay.getVipIntegral().has_value(); }, "the shop", kNet));
    player.settle();
    EXPECT_EQ(*pay.getVipIntegral(), 300);
    ASSERT_EQ(pay.getVipShopList().size(), 10u);

    // Three refreshes a day at VIP 2, each a new draw; the fourth offers the level that gives more.
    for (int i = 0; i < 3; ++i) {
        const int first = pay.getVipShopData(1)->id;
        ASSERT_TRUE(player.tap("btn_refresh"));
        ASSERT_TRUE(player.waitFor("OperateSure"));
        ASSERT_TRUE(player.tap("btn_ok"));
        ASSERT_TRUE(player.waitFor([&] { return pay.getVipShopData(1)->id != first; }, "a new draw", kNet));
        player.settle();
    }
    EXPECT_EQ(me(player).getVipRuleTimesByCode(top_up::PayManager::kVipShopRefreshRule), 3);
    ASSERT_TRUE(player.tap("btn_refresh"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    EXPECT_NE(dynamic_cast<QKLabel*>(player.find("txt_message"))->getText().find("VIP10"), std::string::npos);
    ASSERT_TRUE(player.tap("btn_cancel"));
    ASSERT_TRUE(player.waitFor("VipShopLayer"));
    player.settle();

    // A good the points pay for: bought once, then sold out; the points and the bag follow.
    int place = 0;
    for (int p = 1; p <= 10 && !place; ++p)
        if (pay.getVipShopData(p)->cost <= 300) place = p;
    ASSERT_GT(place, 0);
    const auto good = *pay.getVipShopData(place);
    const int held = bagCount(player, good.itemId);
    auto* shop = dynamic_cast<top_up::VipShopLayer*>(player.top());
    ASSERT_TRUE(player.tap(*shop->cell(place)->find("btn_node")));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return pay.getVipShopData(place)->purchaseNum > 0; }, "sold out", kNet));
    ASSERT_TRUE(player.waitFor([&] { return bagCount(player, good.itemId) == held + good.number; }, "goods", kNet));
    player.settle();
    EXPECT_EQ(*pay.getVipIntegral(), 300 - good.cost);
    EXPECT_TRUE(shop->cell(place)->find("img_sold_out")->isVisible());

    // The server refuses a second purchase of the same good, and nothing changes.
    player.allowLog("1909");
    pay.sendVipShoppingData(good.id, good.number);
    player.wait(1);
    EXPECT_EQ(*pay.getVipIntegral(), 300 - good.cost);
    EXPECT_EQ(bagCount(player, good.itemId), held + good.number);
}

TEST(VipJourney, ABigTopUpOpensTheGuestContactWhereTheNumberLeftIsShownNextTime) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "vipguest"));
    EXPECT_FALSE(player.find("btn_vip")->isVisible());
    ASSERT_TRUE(topUp(player, 5, true));  // a 198-yuan row
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.settle();
    ASSERT_TRUE(player.find("btn_vip")->isVisible());

    ASSERT_TRUE(player.tap("btn_vip"));
    ASSERT_TRUE(player.waitFor("VipQQLayer"));
    player.settle();
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_qq"))->getText(), "800066688");
    ASSERT_TRUE(player.tap("btn_tj"));  // nothing typed: a toast, nothing sent
    player.settle();
    ASSERT_TRUE(player.tap("input_qq"));
    player.type("12345678");
    ASSERT_TRUE(player.tap("btn_tj"));
    ASSERT_TRUE(player.waitFor([&] { return me(player).getQQ() == "12345678"; }, "the contact kept", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_vip"));
    ASSERT_TRUE(player.waitFor("VipQQLayer"));
    player.settle();
    EXPECT_EQ(dynamic_cast<QKTextField*>(player.find("input_qq"))->getPlaceHolder(), "12345678");
}

}  // namespace nf::test::vip_journey
