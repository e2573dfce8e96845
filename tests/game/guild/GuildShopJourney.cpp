// The guild shop from the home map, the mall's guild group: goods of the common store bought with contribution;
// refreshes paid by the refresh token through its dialog, then by sycee through the do-not-remind dialog (ticked: no
// dialog after it), until the day's VIP allowance is used, when the page answers itself and asks the stand-in nothing.
#include <gtest/gtest.h>

#include "Database.h"
#include "Server.h"
#include "game/common/BaseLayer.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/RandomStore.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "world/SharedState.h"

namespace nf::test::guild_shop_journey {
namespace {

constexpr int kCommonStore = 6;
constexpr int kRefreshToken = 30012;
constexpr int kVipZeroRefreshes = 5;  // the day's allowance of the common guild store at VIP 0
constexpr std::int64_t kSycee = 1000;

TEST(GuildShopJourney, GoodsAreBoughtAndTheStoreRefreshedByTokenThenSyceeUntilTheAllowanceIsUsed) {
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
             addCharacter(s, "trader", 30);
             const auto me = accountOf(s, "trader");
             const auto guildId = *server::world::foundGuild(s, me, "铁衣门", "2_3_5_1");
             auto g = *server::world::guild(s.db(), guildId);
             g.level = 3;
             server::world::saveGuild(s.db(), g);
             s.db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = 4", {kSycee, me});
             s.db().exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, 11, 5000)", {me});
             giveBagItems(s, "trader", {{kRefreshToken, 1}});
         }});
    ASSERT_TRUE(enterTownAs(player, "trader"));
    the<guild::FactionManager>().openFactionFromHomeIcon();
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    ASSERT_TRUE(player.tap("btn_zbg"));
    ASSERT_TRUE(player.waitFor("MallLayer"));
    auto& mall = the<mall::MallManager>();
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto* store = mall.getRandomStoreByType(kCommonStore);
            return store && !store->getCommodityList().empty();
        },
        "the common store's goods"));
    player.settle();
    auto* store = mall.getRandomStoreByType(kCommonStore);

    // A goods bought: one fewer left, its price paid.
    const auto goods = store->getCommodityList().front();
    const int left = goods->getNumber();
    auto* cell = shownWidget(*player.top(), "btn_node");
    ASSERT_TRUE(cell);
    ASSERT_TRUE(player.tap(*cell));
    ASSERT_TRUE(player.waitFor("RandomStoreShoppingLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor("MallLayer"));
    ASSERT_TRUE(player.waitFor([&] { return goods->getNumber() == left - 1; }, "the goods bought"));
    player.settle();

    // The token pays the first refresh, through its dialog.
    const std::int64_t sycee = the<model::MainPlayer>().getSycee();
    ASSERT_TRUE(player.tap("btn_refresh"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return store->getManualRefreshCount() == 1; }, "the token's refresh"));
    player.settle();
    EXPECT_EQ(the<model::BagManager>().getItemNumById(kRefreshToken), 0);
    EXPECT_EQ(the<model::MainPlayer>().getSycee(), sycee);

    // Then sycee: the dialog once, ticked; no dialog after it.
    ASSERT_TRUE(player.tap("btn_refresh"));
    ASSERT_TRUE(player.waitFor("OperateSureTip"));
    ASSERT_TRUE(player.tap("CheckBox_Game_1"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return store->getManualRefreshCount() == 2; }, "a paid refresh"));
    player.settle();
    EXPECT_LT(the<model::MainPlayer>().getSycee(), sycee);
    for (int done = 3; done <= kVipZeroRefreshes; ++done) {
        ASSERT_TRUE(player.tap("btn_refresh"));
        ASSERT_TRUE(player.waitFor([&] { return store->getManualRefreshCount() == done; }, "a refresh, no dialog"));
        player.settle();
        EXPECT_EQ(player.topName(), "MallLayer");
    }

    // The day's allowance is used: the page answers itself and asks nothing.
    const int sent = sentCount(player, "REFRESH_RANDOM_STORE");
    ASSERT_TRUE(player.tap("btn_refresh"));
    player.settle();
    EXPECT_EQ(sentCount(player, "REFRESH_RANDOM_STORE"), sent);
    EXPECT_EQ(player.topName(), "MallLayer");
    EXPECT_EQ(store->getManualRefreshCount(), kVipZeroRefreshes);
}

}  // namespace
}  // namespace nf::test::guild_shop_journey
