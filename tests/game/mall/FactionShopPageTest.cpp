// The mall's guild group: closed without a guild; with one, its three stores each on a guild store page, a store
// that is closed leaving no gap among the sub-buttons; and the guild's shop levels read from the guild level table.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace nf::test
