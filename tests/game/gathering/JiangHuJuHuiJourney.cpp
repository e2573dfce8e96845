// The gathering exchange from the town's button while its activity runs: ten goods in three rows, the first good of
// each row on offer; buying it moves the offer right on the progress push; a bought and a locked good open their
// popup with the buy button grey.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/features/gathering/JiangHuJuHuiLayer.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"

namespace nf::test::jiang_hu_ju_hui_journey {
namespace {

TEST(JiangHuJuHuiJourney, TheOfferMovesRightAndOtherGoodsCannotBeBought) {
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "gathering", 30); }});
    ASSERT_TRUE(enterTownAs(player, "gathering"));
    ASSERT_TRUE(player.tap("btn_jhjh"));
    ASSERT_TRUE(player.waitFor("JiangHuJuHuiLayer", kNet));
    player.settle();
    auto* screen = dynamic_cast<gathering::JiangHuJuHuiLayer*>(player.top());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->goodsShown(), 10);
    EXPECT_EQ(screen->rowsShown(), 3);
    EXPECT_FALSE(player.find("btn_yigoumai")) << "nothing bought yet";

    // The first good on offer: 5 of goods 1001 at 8 tenths of 100 ingots.
    const auto sycee = the<model::MainPlayer>().getResValueByType(data::EnumDropType::SYCEE);
    ASSERT_TRUE(player.tap("btn_zc"));
    ASSERT_TRUE(player.waitFor("ShoppingLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return player.find("btn_yigoumai") != nullptr; }, "the progress push", kNet));
    EXPECT_EQ(player.topName(), "JiangHuJuHuiLayer") << "the popup closed at the buy";
    EXPECT_EQ(the<model::MainPlayer>().getResValueByType(data::EnumDropType::SYCEE), sycee - 80);

    // The bought good and a locked one open their popups with the buy button grey.
    for (const char* look : {"btn_yigoumai", "btn_weikaiqi"}) {
        ASSERT_TRUE(player.tap(look));
        ASSERT_TRUE(player.waitFor("ShoppingLayer", kNet));
        player.settle();
        auto* buy = dynamic_cast<QKButton*>(player.find("btn_buy"));
        ASSERT_TRUE(buy);
        EXPECT_FALSE(buy->isTouchEnabled()) << look;
        ASSERT_TRUE(player.tap("btn_close"));
        ASSERT_TRUE(player.waitFor("JiangHuJuHuiLayer", kNet));
    }
}

}  // namespace
}  // namespace nf::test::jiang_hu_ju_hui_journey
