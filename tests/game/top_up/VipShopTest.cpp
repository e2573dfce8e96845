// What the VIP screens work out without drawing: the privilege text's links, a VIP-shop good's cost and discount mark,
// the level that gives more refreshes, the goods read from the shop's reply, and the VIP box still on sale.
#include <gtest/gtest.h>

#include "game/common/ScreenFunctions.h"
#include "game/features/mall/MallManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/VipLayer.h"
#include "game/model/PlayerFixture.h"
#include "messages/mall.h"
#include "messages/top_up.h"
#include "widgets/RichMarkup.h"

namespace nf::test {
namespace {

using top_up::PayManager;

TEST(VipPrivileges, LinksBecomeAnEmptyBuyLinkOrADetailButtonAndTheMarkupStaysWhole) {
    const std::string markup =
        top_up::privilegeMarkup("体力#blue#3#end#次#btn#data=\"十件好物\"#/2btn#\n礼包#btn#data=\"x\"#/1btn#尾");
    const RichParse parsed = parseRichText(markup, RichStyle{});
    EXPECT_EQ(parsed.error, "") << markup;
    ASSERT_EQ(parsed.document.links.size(), 2u);
    EXPECT_EQ(parsed.document.links[0].name, "detail");
    EXPECT_EQ(parsed.document.links[0].data, "十件好物");
    EXPECT_EQ(parsed.document.links[1].name, "gobuy");
    EXPECT_NE(markup.find("ui_new/pay/btn_xiang.png"), std::string::npos);
    // Table text cannot open markup of its own.
    EXPECT_EQ(parseRichText(top_up::privilegeMarkup("<img src=\"x.png\"/>"), RichStyle{}).document.links.size(), 0u);
    EXPECT_EQ(top_up::privilegeMarkup("<b>").find("<b>"), std::string::npos);
}

TEST(VipShopGoods, CostIsTheDiscountedPriceRoundedDownAndTheMarkDropsANeedlessFraction) {
    struct Case {
        std::int64_t price;
        int percent;
        std::int64_t cost;
        const char* picture;
    };
    for (const Case& c : {Case{250, 80, 200, "z8.png"}, Case{100, 75, 75, "z7.5.png"}, Case{99, 75, 74, "z7.5.png"},
                          Case{1000, 70, 700, "z7.png"}, Case{41, 50, 20, "z5.png"}, Case{60, 100, 60, "z10.png"}}) {
        EXPECT_EQ(top_up::vipShopCost(c.price, c.percent), c.cost) << c.price << " at " << c.percent;
        EXPECT_EQ(top_up::discountPicture(c.percent), std::string("ui_new/operatingactivities/") + c.picture);
    }
}

struct VipShopFixture : PlayerFixture {
    VipShopFixture() {
        game.emplace<ViewDataCache>();
        pay = &game.emplace<PayManager>();
        mall = &game.emplace<mall::MallManager>();
        makePlayer();
    }
    PayManager* pay = nullptr;
    mall::MallManager* mall = nullptr;
};

TEST_F(VipShopFixture, TheNextLevelWithMoreRefreshesIsSoughtToTheTopAndNoneIsNoLevel) {
    // Refreshes: 3 from VIP 0, 6 from 10, 10 from 15.
    EXPECT_EQ(PayManager::vipShopRefreshAllowance(1), 3);
    EXPECT_EQ(PayManager::vipShopRefreshAllowance(12), 6);
    EXPECT_EQ(PayManager::nextVipShopRefreshLevel(1), 10);
    EXPECT_EQ(PayManager::nextVipShopRefreshLevel(5), 10);  // beyond the next ten levels too: 5 + 10 is 15
    EXPECT_EQ(PayManager::nextVipShopRefreshLevel(10), 15);
    EXPECT_EQ(PayManager::nextVipShopRefreshLevel(15), std::nullopt);  // never "reach VIP 0"
    EXPECT_EQ(PayManager::nextVipShopRefreshLevel(17), std::nullopt);
}

TEST_F(VipShopFixture, TheShopsReplyBecomesTenGoodsWithTheirItemsCostsAndPurchases) {
    s2c::REPONSE_VIP_SHOP reply;
    reply.detil = std::vector<s2c::VipShopGoodRecord>{{9, 80, 0}, {1, 100, 1}, {99, 50, 0}};
    reply.vipScore = 120;
    deliver(reply);
    ASSERT_EQ(pay->getVipShopList().size(), 3u);
    const auto* good = pay->getVipShopData(1);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->itemId, 1151);
    EXPECT_EQ(good->number, 1);
    EXPECT_EQ(good->cost, 200);
    EXPECT_EQ(good->discount(), 8);
    EXPECT_EQ(pay->getVipShopData(2)->purchaseNum, 1);
    EXPECT_EQ(pay->getVipShopData(3)->cost, 0);  // not in the table: nothing to sell, nothing to pay
    EXPECT_EQ(pay->getVipShopData(4), nullptr);
    EXPECT_EQ(pay->getVipShopData(0), nullptr);
    EXPECT_EQ(pay->getVipIntegral(), 120);

    // The next account sees none of it.
    pay->restart();
    EXPECT_TRUE(pay->getVipShopList().empty());
    EXPECT_EQ(pay->getVipIntegral(), std::nullopt);
}

TEST_F(VipShopFixture, ALevelsBoxIsOnSaleUntilBoughtOutAndLevelsWithoutOneHaveNone) {
    deliver(s2c::GET_HAS_PURCHASED{std::vector<s2c::PurchasedCount>{}});
    const auto* box = top_up::vipBoxOnSale(1);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->res_id, 5201);
    EXPECT_EQ(top_up::vipBoxOnSale(12), nullptr);  // no VIP_BOX_12
    deliver(s2c::BUY_SUCCESS_NOTIFY{box->id, 1});
    EXPECT_EQ(top_up::vipBoxOnSale(1), nullptr);
}

}  // namespace
}  // namespace nf::test
