// Where to get what is lacking, in the real client: the ways the player can use at its level, merged and in order,
// the one gift-shop way that opens its purchase at once, the list's rows and their jumps into features, and the
// answers false that leave the caller to say something itself.
#include "game/common/ResGetWayManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/common/ResGetWayLayer.h"
#include "game/data/GameEnums.h"
#include "game/data/ResWayTables.h"
#include "game/data/Texts.h"
#include "game/features/mall/MallManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

constexpr int kGoods = static_cast<int>(data::EnumDropType::GOODS);
constexpr int kIron = 1101, kSteel = 1102, kColdCrystal = 1103, kStarStone = 1151;

struct ResGetWayTest : testing::Test {
    test::JourneyPlayer player;
    ResGetWayManager& ways() { return the<ResGetWayManager>(); }
    void atLevel(int level) { the<model::MainPlayer>().setLevel(level, 0); }
    ResGetWayLayer* list() { return dynamic_cast<ResGetWayLayer*>(player.top()); }
    bool toasted(std::string_view text) {
        auto* toast = dynamic_cast<BaseLayer*>(player.scene()->findDescendant("ToastMessage"));
        auto* label = toast ? toast->findOptional<QKLabel>("text") : nullptr;
        return label && label->getText() == text;
    }
};

TEST_F(ResGetWayTest, TwoMaterialsShowTheirUsableWaysOnceInAscendingOrder) {
    atLevel(20);
    EXPECT_TRUE(ways().openResGetLayerByList({{kColdCrystal, kGoods}, {kIron, kGoods}}));
    ASSERT_TRUE(player.waitFor("ResGetWayLayer"));
    // 21 the side stages (14), 24 the tower (16); not the stages (not reached), the random stores (none open) or
    // the north cave (the tower's floor is below ten).
    EXPECT_EQ(list()->infoList, (std::vector<int>{21, 24}));
    player.settle();
    auto* first = list()->rows().itemAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(dynamic_cast<QKLabel*>(first->getChildByName("txt_shuoming2"))->getText(), "试炼魔崖：通关奖励");
}

TEST_F(ResGetWayTest, AJumpIntoTravelAsksForItsMapAndKeepsTheList) {
    atLevel(60);
    // The pill comes from a stage, the climbing tower and travel.
    constexpr int kPill = 1003, kTravelWay = 23;
    ASSERT_TRUE(ways().openResGetLayer(kPill, kGoods));
    ASSERT_TRUE(player.waitFor("ResGetWayLayer"));
    player.settle();
    const auto& shown = list()->infoList;
    const auto travel = std::find(shown.begin(), shown.end(), kTravelWay);
    ASSERT_NE(travel, shown.end());
    auto* row = list()->rows().itemAt(int(travel - shown.begin()));
    ASSERT_TRUE(row);
    ASSERT_TRUE(player.tap(*row->getChildByName("Button_Needmore_1")));
    // Travel is built: no "opens later", but its map's request under the veil (this game has no server to answer).
    EXPECT_FALSE(toasted(data::text("common_function_will_open")));
    EXPECT_GT(player.game().get<LoadingService>().loadingCount(), 0);
    EXPECT_EQ(player.topName(), "ResGetWayLayer");
}

TEST_F(ResGetWayTest, TheOnlyWayAGiftShopOpensItsPurchaseAndAnotherWayMakesAList) {
    atLevel(1);
    // Steel: the gift shop, the general store (not open), a stage (not reached), the side stages (level 14).
    EXPECT_TRUE(ways().openResGetLayer(kSteel, kGoods)) << "the purchase is asked for";
    ASSERT_TRUE(player.waitFor("ShoppingLayer")) << "its purchase dialog, no list";
    the<AlertManager>().close();
    player.frames(30);
    atLevel(14);
    EXPECT_TRUE(ways().openResGetLayer(kSteel, kGoods));
    ASSERT_TRUE(player.waitFor("ResGetWayLayer"));
    EXPECT_EQ(list()->infoList, (std::vector<int>{1, 21}));
}

TEST_F(ResGetWayTest, OnlyGiftShopRowsForDirectSaleServeAWay) {
    // The small experience pill is in the gift shop too, but on a row of another type.
    constexpr int kSmallPill = 1003;
    EXPECT_NE(mall::MallManager::getShopByData({kSteel, kGoods}, mall::MallManager::kDirectSale), nullptr);
    EXPECT_EQ(mall::MallManager::getShopByData({kSmallPill, kGoods}, mall::MallManager::kDirectSale), nullptr);
    ASSERT_NE(mall::MallManager::getShopByData({kSmallPill, kGoods}, 1), nullptr);
    data::ResWayInfoRow giftWay;
    giftWay.type = static_cast<int>(data::EnumResGetWayType::SHOP);
    giftWay.kind = 50;
    atLevel(20);
    EXPECT_EQ(ways().judgeGiftShopGetWay(giftWay, {kSmallPill, kGoods}), nullptr);
}

TEST_F(ResGetWayTest, NothingUsableOrNoRowAnswersFalseAndOpensNothing) {
    atLevel(0);  // below the mall's level: no shop way
    EXPECT_FALSE(ways().openResGetLayer(kSteel, kGoods));
    EXPECT_FALSE(ways().openResGetLayer(99999, kGoods));
    EXPECT_FALSE(ways().openResGetLayerByList({}));
    atLevel(1);
    std::vector<int> given;
    EXPECT_TRUE(ways().openResGetLayerByList({{kStarStone, kGoods}}, given));
    EXPECT_EQ(given, (std::vector<int>{1, 27})) << "recruiting is always open; the caller's list is extended";
}

TEST_F(ResGetWayTest, AWayWithoutItsRowHidesItsRow) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<ResGetWayLayer>(ResGetWayManager::kLayerPath, LayerMode::BlockAndGrayClose);
    layer.setWayList({24, 999});
    alerts.show();
    player.settle();
    ASSERT_TRUE(layer.rows().itemAt(1));
    EXPECT_TRUE(layer.rows().itemAt(0)->isVisible());
    EXPECT_FALSE(layer.rows().itemAt(1)->isVisible());
}

}  // namespace
}  // namespace nf
