// The book pavilion without drawing: how many purchases the dialog offers, each tab's rows, and each row's currency
// icon.
#include <gtest/gtest.h>

#include "game/data/EventTables.h"
#include "game/features/mall/AdventureShopPage.h"
#include "game/model/PlayerFixture.h"

namespace nf::test {
namespace {

TEST(AdventureShop, TheDialogOffersWhatTheBagPaysForAndAlwaysOne) {
    struct Case {
        int price, held, most;
    };
    // Only whole purchases count: 25 held at a price of 10 gives 2, and the 5 left over buys
    // nothing. Holding 9, or nothing, still gives 1. A price of 0 gives 1 even with 50 held, so it
    // must never be divided by.
    for (const Case& c : {Case{10, 25, 2}, Case{10, 20, 2}, Case{10, 0, 1}, Case{10, 9, 1}, Case{0, 0, 1},
                          Case{0, 50, 1}, Case{5, 5, 1}})
        EXPECT_EQ(mall::adventureMostPurchases(c.price, c.held), c.most) << c.price << " with " << c.held;
}

// Built anew for each test, so the player exists before the body reads any rows.
struct AdventureShopRows : PlayerFixture {
    AdventureShopRows() { makePlayer(); }
};

TEST_F(AdventureShopRows, EachTabHoldsItsTypesRowsInTableOrderAndTheIconFollowsTheCurrency) {
    const auto tabs = mall::adventureRowsByTab();
    // Fatal checks, because the lines below index into tabs[2] and would read past its end.
    ASSERT_EQ(tabs.size(), 5u);
    ASSERT_EQ(tabs[2].size(), 3u);
    EXPECT_EQ(tabs[2][0]->id, 8);
    EXPECT_EQ(tabs[2][2]->id, 10);
    // The currency id falls as the type rises: type 3 pays with 30100 - 3 = 30097.
    for (const auto& tab : tabs)
        for (const auto* row : tab) EXPECT_EQ(row->consume_id, 30100 - row->type);
    using H = data::HeadResType;
    EXPECT_EQ(mall::adventureCurrencyIcon(30097, H::QUANBCY).first, "ui_new/youli/icon_cy3.png");
    EXPECT_EQ(mall::adventureCurrencyIcon(30304, H::QUANBCY), std::make_pair(std::string("icon/item/30304.png"), 0.4f));
    EXPECT_EQ(mall::adventureCurrencyIcon(30204, H::ZHENBCY).first, "ui_new/youli/icon_cyznq.png");
}

}  // namespace
}  // namespace nf::test
