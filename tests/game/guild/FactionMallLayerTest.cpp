// The guild shop's own frame: the tabs of closed stores hidden and the others closed up with the ornament below them,
// and each store's page built on its first selection and kept.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/guild/FactionMallLayer.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/mall/NormalShopPage.h"
#include "messages/mall.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKButton.h"

namespace nf::test {
namespace {

s2c::RandomStoreRecord store(int type) {
    s2c::RandomStoreRecord r;
    r.type = type, r.nextAutoRefreshTime = 5400000, r.nextRefreshCost = 20, r.manualRefreshCount = 0;
    r.commodity = std::vector<s2c::RandomCommodityRecord>{{1, 1, true}, {2, 1, true}};
    return r;
}

guild::FactionMallLayer& openFrame(JourneyPlayer& player, int guildLevel, std::vector<int> stores) {
    auto& guild = the<guild::FactionManager>();
    guild.factionInfo.emplace();
    guild.factionInfo->level = guildLevel;
    std::vector<s2c::RandomStoreRecord> records;
    for (int type : stores) records.push_back(store(type));
    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{records});
    the<AlertManager>().addLayerByFile(guild::FactionMallLayer::kPath, LayerMode::BlockAndGray);
    the<AlertManager>().show();
    EXPECT_TRUE(player.waitFor("FactionMallLayer"));
    return *dynamic_cast<guild::FactionMallLayer*>(player.top());
}

TEST(FactionMallLayer, ClosedStoresLeaveNoGapAndTheOrnamentFollowsTheLastTab) {
    JourneyPlayer player;
    // Guild level 6 gives shop level 3: every store open.
    auto& all = openFrame(player, 6, {6, 7, 8});
    const float top = all.tab(0).getPositionY();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(all.tab(i).isVisible());
        EXPECT_FLOAT_EQ(all.tab(i).getPositionY(), top - float(i) * guild::FactionMallLayer::kTabStep);
    }
    EXPECT_FLOAT_EQ(all.find("img_shensuo")->getPositionY(), 205);
    EXPECT_EQ(all.currentType(), 6) << "the common store is chosen when the frame is built";
    the<AlertManager>().closeAll();
    player.frames(2);

    // Guild level 4 gives shop level 2: the legend store is closed and its tab hides.
    auto& two = openFrame(player, 4, {6, 7, 8});
    EXPECT_TRUE(two.tab(1).isVisible());
    EXPECT_FALSE(two.tab(2).isVisible());
    EXPECT_FLOAT_EQ(two.find("img_shensuo")->getPositionY(), 315);
}

TEST(FactionMallLayer, ALaterTabClosesUpIntoAHiddenOnesPlace) {
    JourneyPlayer player;
    // Without the fine store's record it is not on sale: the legend tab takes its place.
    auto& frame = openFrame(player, 6, {6, 8});
    const float top = frame.tab(0).getPositionY();
    EXPECT_FALSE(frame.tab(1).isVisible());
    EXPECT_TRUE(frame.tab(2).isVisible());
    EXPECT_FLOAT_EQ(frame.tab(2).getPositionY(), top - guild::FactionMallLayer::kTabStep);
    EXPECT_FLOAT_EQ(frame.find("img_shensuo")->getPositionY(), 315);
}

TEST(FactionMallLayer, EachStoreHasOnePageKeptAcrossTabs) {
    JourneyPlayer player;
    auto& frame = openFrame(player, 6, {6, 7, 8});
    auto* first = dynamic_cast<mall::FactionShopPage*>(frame.find("panel_list")->getChildren().front().get());
    ASSERT_TRUE(first);
    ASSERT_TRUE(player.tap("btn_chuanshuo"));
    EXPECT_EQ(frame.currentType(), 8);
    ASSERT_TRUE(player.tap("btn_normal"));
    EXPECT_EQ(frame.currentType(), 6);
    EXPECT_EQ(frame.find("panel_list")->getChildren().front().get(), first) << "the common page was kept";
    EXPECT_TRUE(first->isVisible());
}

}  // namespace
}  // namespace nf::test
