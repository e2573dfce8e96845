// The guild shop from the home map, the mall's guild group: goods of the common store bought with contribution;
// refreshes paid by the refresh token through its dialog, then by sycee through the do-not-remind dialog (ticked: no
// dialog after it), until the day's VIP allowance is used, when the page answers itself and asks the stand-in nothing.
// A member earns his contribution in the worship hall and spends it there: the top bar counts it, the goods are
// priced in it, and what costs more than he holds is refused with the currency's name.
#include <gtest/gtest.h>

#include "Database.h"
#include "Server.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBar.h"
#include "game/data/ResourceUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/mall/MallGroups.h"
#include "game/features/mall/MallLayer.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/NormalShopPage.h"
#include "game/features/mall/RandomStore.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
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

/// The number the mall's top bar shows beside the contribution's icon; empty when it shows none.
std::string contributionCounter(JourneyPlayer& player) {
    auto* mall = dynamic_cast<mall::MallLayer*>(player.top());
    if (!mall) return {};
    for (int slot = 1; slot <= kit::TopBar::kSlots; ++slot)
        if (mall->topBar().slotKind(slot) == data::HeadResType::FACTION_GX)
            return mall->topBar().find<QKLabel>("txt_number_" + std::to_string(slot))->getText();
    return {};
}

TEST(GuildShopJourney, ContributionEarnedInWorshipBuysGoodsPricedInItAndTooLittleIsRefusedByName) {
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
             addCharacter(s, "devotee", 30);
             const auto me = accountOf(s, "devotee");
             const auto guildId = *server::world::foundGuild(s, me, "铁衣门", "2_3_5_1");
             auto g = *server::world::guild(s.db(), guildId);
             g.level = 2;  // the shop's first level: the common store
             server::world::saveGuild(s.db(), g);
             s.db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = 4", {kSycee, me});
         }});
    ASSERT_TRUE(enterTownAs(player, "devotee"));
    auto& me = the<model::MainPlayer>();
    EXPECT_EQ(me.getDedication(), 0);

    // Grade 2 of the worship hall: 50 sycee for 30 contribution.
    the<guild::FactionManager>().openFactionFromHomeIcon();
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    ASSERT_TRUE(player.tap("btn_zyt"));
    ASSERT_TRUE(player.waitFor("ZhongYiLayer"));
    player.wait(0.5);  // the hall asks the guild's state
    ASSERT_TRUE(player.tap("btn_jibai2"));
    ASSERT_TRUE(player.waitFor([&] { return me.getDedication() == 30; }, "the worship's contribution"));
    player.back();
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    player.settle();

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
    EXPECT_EQ(contributionCounter(player), "30");
    auto* layer = dynamic_cast<mall::MallLayer*>(player.top());
    ASSERT_TRUE(layer && layer->currentGroup());
    auto* page = dynamic_cast<mall::NormalShopPage*>(layer->currentGroup()->currentLayer());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->type(), kCommonStore);

    // Every goods is priced in contribution, and its cell wears the contribution's icon.
    const auto goods = mall.getRandomStoreByType(kCommonStore)->getCommodityList();
    const std::string icon = data::GetResourceIcon(data::EnumDropType::FACTION_GX);
    std::optional<std::size_t> cheap, dear;
    for (std::size_t i = 0; i < goods.size(); ++i) {
        EXPECT_EQ(goods[i]->priceType(), int(data::EnumDropType::FACTION_GX));
        auto* cell = page->rows().itemAt(int(i));
        ASSERT_TRUE(cell);
        EXPECT_EQ(dynamic_cast<QKImage*>(cell->findDescendant("img_res_icon"))->getTexture(), icon);
        if (goods[i]->getPrice() <= 30 && (!cheap || goods[i]->getPrice() > goods[*cheap]->getPrice())) cheap = i;
        if (goods[i]->getPrice() > 30) dear = i;
    }
    ASSERT_TRUE(cheap && dear) << "the store drew goods both within and beyond 30";

    // Bought within what he holds: the counter falls by the price.
    const std::int64_t price = goods[*cheap]->getPrice();
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(page->rows().itemAt(int(*cheap))->findDescendant("btn_node"))));
    ASSERT_TRUE(player.waitFor("RandomStoreShoppingLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor("MallLayer"));
    ASSERT_TRUE(player.waitFor([&] { return me.getDedication() == 30 - price; }, "the price paid"));
    player.settle();
    EXPECT_EQ(contributionCounter(player), std::to_string(30 - price));
    EXPECT_EQ(me.getSycee(), kSycee - 50);
    // The page redrew on the purchase against what is left: a price now beyond it reads red, the rest as before.
    constexpr Color3 kShort{255, 0, 0};
    int turnedRed = 0;
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const auto* label = dynamic_cast<QKLabel*>(page->rows().itemAt(int(i))->findDescendant("txt_price"));
        ASSERT_TRUE(label);
        const bool short_ = goods[i]->getPrice() > 30 - price;
        EXPECT_EQ(label->getColor() == kShort, short_) << goods[i]->getName() << " at " << goods[i]->getPrice();
        turnedRed += short_ && goods[i]->getPrice() <= 30;
    }
    EXPECT_GT(turnedRed, 0) << "no goods within 30 lies beyond what the purchase left";

    // Beyond it: the dialog says which currency is short and asks the stand-in nothing.
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(page->rows().itemAt(int(*dear))->findDescendant("btn_node"))));
    ASSERT_TRUE(player.waitFor("RandomStoreShoppingLayer"));
    player.settle();
    const int sent = sentCount(player, "PURCHASE_ORDER_FOR_RANDOM_STORE");
    ASSERT_TRUE(player.tap("btn_buy"));
    player.wait(0.2);
    EXPECT_TRUE(toastSays(player, data::stringUtils::format(data::text("Common_good_buzu"), "帮派贡献").value_or("")));
    EXPECT_EQ(sentCount(player, "PURCHASE_ORDER_FOR_RANDOM_STORE"), sent);
    EXPECT_EQ(player.topName(), "RandomStoreShoppingLayer");
    EXPECT_EQ(me.getDedication(), 30 - price);
}

}  // namespace
}  // namespace nf::test::guild_shop_journey
