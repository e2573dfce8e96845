// The mall's guild group: closed without a guild; with one, its three stores each on a guild store page, a store
// that is closed leaving no gap among the sub-buttons; and the guild's shop levels read from the guild level table.
// A sold-out goods wears its stamp and a faded price.
#include <gtest/gtest.h>

#include <tuple>

#include "framework/net/Protocol.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/mall/MallGroups.h"
#include "game/features/mall/MallLayer.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/NormalShopPage.h"
#include "game/model/MainPlayer.h"
#include "messages/mall.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKButton.h"

namespace nf::test {
namespace {

s2c::RandomStoreRecord store(int type) {
    s2c::RandomStoreRecord r;
    r.type = type, r.nextAutoRefreshTime = 5400000, r.nextRefreshCost = 20, r.manualRefreshCount = 0;
    r.commodity = std::vector<s2c::RandomCommodityRecord>{{105, 1, true}, {110, 1, true}};
    return r;
}

TEST(FactionShopPage, TheGuildGroupShowsItsOpenStoresWithoutGapsAndOnlyWithAGuild) {
    JourneyPlayer player;
    auto& guild = the<guild::FactionManager>();
    EXPECT_EQ(guild.getShopOpenLevel(), 2) << "the first level whose row gives the shop a level";
    EXPECT_EQ(guild.getShopLevel(), 0) << "no guild";
    // Without a guild the group is closed.
    EXPECT_FALSE(mall::makeMallGroups()[std::size_t(data::EnumMallType::FactionMall) - 1]->isOpen());

    guild.factionInfo.emplace().level = 6;
    EXPECT_EQ(guild.getShopLevel(), 3);
    // The guild's normal and legendary stores are on sale; the rare one is not.
    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{store(6), store(8)}});
    the<mall::MallManager>().openMallLayerByType(data::EnumMallType::FactionMall, 3);
    ASSERT_TRUE(player.waitFor("MallLayer"));
    auto* screen = dynamic_cast<mall::MallLayer*>(player.top());
    ASSERT_TRUE(screen && screen->currentGroup());
    auto* page = dynamic_cast<mall::FactionShopPage*>(screen->currentGroup()->currentLayer());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->type(), 8);

    const float top = screen->subButton(1)->getPositionY();
    EXPECT_TRUE(screen->subButton(1)->isVisible());
    EXPECT_FALSE(screen->subButton(2)->isVisible());
    EXPECT_TRUE(screen->subButton(3)->isVisible());
    EXPECT_FLOAT_EQ(screen->subButton(3)->getPositionY(), top - mall::MallLayer::kButtonStep);
    EXPECT_FLOAT_EQ(screen->tail()->getPositionY(),
                    top + mall::MallLayer::kTailOffset - 2 * mall::MallLayer::kButtonStep);
}

// A sold-out goods keeps its place under its stamp, its price faded and never red, and its tile deaf; the next record
// that puts goods on sale in that place gives the tile its looks back.
TEST(FactionShopPage, ASoldOutGoodsFadesItsPriceUnderTheStampUntilGoodsOnSaleTakeItsPlace) {
    JourneyPlayer player;
    the<guild::FactionManager>().factionInfo.emplace().level = 6;
    auto stocked = store(6);
    stocked.commodity = std::vector<s2c::RandomCommodityRecord>{{105, 0, true}, {110, 1, true}};
    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{stocked}});
    the<mall::MallManager>().openMallLayerByType(data::EnumMallType::FactionMall, 1);
    ASSERT_TRUE(player.waitFor("MallLayer"));
    player.settle();
    auto* screen = dynamic_cast<mall::MallLayer*>(player.top());
    ASSERT_TRUE(screen && screen->currentGroup());
    auto* page = dynamic_cast<mall::FactionShopPage*>(screen->currentGroup()->currentLayer());
    ASSERT_TRUE(page);
    const auto look = [&](int i) {
        QKWidget* tile = page->rows().itemAt(i);
        EXPECT_TRUE(tile);
        const auto* price = tile ? tile->findDescendant("txt_price") : nullptr;
        const auto* stamp = tile ? tile->findDescendant("img_sold_out") : nullptr;
        const auto* tap = dynamic_cast<const QKWidget*>(tile ? tile->findDescendant("btn_node") : nullptr);
        return std::tuple{stamp && stamp->isVisible(), price ? int(price->getOpacity()) : -1,
                          tap && tap->isTouchEnabled(), price && price->getColor() == Color3{255, 0, 0}};
    };
    // Holding no contribution, the goods on sale is priced in red; the sold-out one is not.
    const auto [stamped, faded, taps, red] = look(0);
    EXPECT_TRUE(stamped);
    EXPECT_LT(faded, 255);
    EXPECT_FALSE(taps);
    EXPECT_FALSE(red);
    EXPECT_EQ(look(1), std::tuple(false, 255, true, true));

    stocked.commodity = std::vector<s2c::RandomCommodityRecord>{{110, 2, true}, {105, 0, true}};
    the<net::Protocol>().dispatch(s2c::RANDOM_STORE{stocked.type, stocked.nextAutoRefreshTime, stocked.nextRefreshCost,
                                                    stocked.manualRefreshCount, stocked.opentime, stocked.commodity});
    player.settle();
    EXPECT_EQ(look(0), std::tuple(false, 255, true, true));
    EXPECT_TRUE(std::get<0>(look(1)));
}

}  // namespace
}  // namespace nf::test
