// The shop screens in the tour: the mall on its gift packs, on a stocked store and on the prestige store, both
// purchase dialogs alone and over the mall (and a VIP box over the VIP privileges), coin buying with a short history,
// the travelling merchant and the floor-breaking items' dialog.
#include <functional>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/mall/AdventureShopPage.h"
#include "game/features/mall/LongMenPoShoppingLayer.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/QunHaoShopHome.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "messages/mall.h"
#include "messages/top_up.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using mall::MallManager;

void stock() {
    the<model::MainPlayer>().setLevel(20, 0);
    the<net::Protocol>().dispatch(s2c::GET_HAS_PURCHASED{std::vector<s2c::PurchasedCount>{{1, 2}, {4, 1}}});
    s2c::RandomStoreRecord normal;
    normal.type = 1, normal.nextAutoRefreshTime = 5400000, normal.nextRefreshCost = 20, normal.manualRefreshCount = 1;
    normal.commodity = std::vector<s2c::RandomCommodityRecord>{{1, 3, true}, {2, 1, true}, {3, 0, false}, {4, 2, true},
                                                               {5, 1, true}, {8, 4, true}, {11, 2, true}};
    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{normal}});
}

// A purchase dialog over the mall on a sub-button of its normal group, as a tile there opens it: on the shop's frame.
void overTheMall(JourneyPlayer& player, int subButton, const std::function<void(MallManager&)>& open) {
    stock();
    the<MallManager>().openMallLayerByType(data::EnumMallType::NormalMall, subButton);
    player.frames(3);
    open(the<MallManager>());
    player.frames(3);
}

}  // namespace

TOUR_ENTRY("logic.mall.MallLayer") {
    stock();
    the<MallManager>().openMallLayerByType(data::EnumMallType::NormalMall, 2);
    player.frames(3);
}

TOUR_ENTRY("logic.mall.MallLayer#store") {
    stock();
    the<MallManager>().openMallLayerByType(data::EnumMallType::NormalMall, 3);
    player.frames(3);
}

TOUR_ENTRY("logic.mall.MallLayer#rare") {
    // The rare store, opened for an hour twenty minutes ago: its closing counts down.
    stock();
    s2c::RandomStoreRecord rare;
    rare.type = 3, rare.nextAutoRefreshTime = 5400000, rare.nextRefreshCost = 50, rare.manualRefreshCount = 0;
    rare.opentime = static_cast<std::int64_t>(data::GetGameTime() - 1200) * 1000;
    rare.commodity = std::vector<s2c::RandomCommodityRecord>{{4, 1, true}, {8, 2, true}, {11, 1, true}};
    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{rare}});
    the<MallManager>().openMallLayerByType(data::EnumMallType::NormalMall, 4);
    player.frames(3);
}

TOUR_ENTRY("logic.mall.MallLayer#souls") {
    // The hero store: every goods a soul, the first ones recommended, so each tile wears its marks together; souls
    // for chivalry, for ingots and for coins.
    the<model::MainPlayer>().setLevel(20, 0);
    the<net::Protocol>().dispatch(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{10, 0}}});
    s2c::RandomStoreRecord souls;
    souls.type = 5, souls.nextAutoRefreshTime = 5400000, souls.nextRefreshCost = 20, souls.manualRefreshCount = 0;
    souls.commodity =
        std::vector<s2c::RandomCommodityRecord>{{101, 1, true}, {104, 1, true}, {110, 1, true}, {113, 0, false},
                                                {105, 1, true}, {118, 3, true}, {121, 2, true}};
    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{souls}});
    the<MallManager>().openMallLayerByType(data::EnumMallType::CardRoleMall, 1);
    player.frames(3);
}

TOUR_ENTRY("logic.mall.MallLayer#prestige") {
    // The prestige store, its goods priced in prestige, between its open neighbours.
    stock();
    the<model::MainPlayer>().setLevel(26, 0);
    s2c::RandomStoreRecord prestige;
    prestige.type = 15, prestige.nextAutoRefreshTime = 5400000, prestige.nextRefreshCost = 20;
    prestige.manualRefreshCount = 0;
    prestige.commodity = std::vector<s2c::RandomCommodityRecord>{
        {1501, 3, true}, {1504, 1, true}, {1505, 2, true}, {1508, 0, false}, {1509, 2, true}};
    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{prestige}});
    the<MallManager>().openMallLayerByType(data::EnumMallType::WeiWangMall, 1);
    player.frames(3);
}

TOUR_ENTRY("logic.mall.MallLayer#pavilion") {
    the<MallManager>().openMallLayerByType(data::EnumMallType::AdventureMall, 3);
    player.frames(3);
}

TOUR_ENTRY("logic.mall.AdventureMallLayer") {
    the<AlertManager>().addLayerToQueueAndCacheByFile(mall::AdventureMallLayer::kPath);
    the<AlertManager>().show();
    player.frames(3);
}

TOUR_ENTRY("logic.mall.QunHaoShopHome") {
    the<model::MainPlayer>().setLevel(20, 0);
    s2c::RandomStoreRecord heroScore;
    heroScore.type = 2, heroScore.nextAutoRefreshTime = 600000, heroScore.nextRefreshCost = 50;
    heroScore.commodity = std::vector<s2c::RandomCommodityRecord>{{2, 2, true}, {4, 1, true}, {8, 0, false}};
    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{heroScore}});
    the<AlertManager>().addLayerByFile(mall::QunHaoShopHome::kPath, LayerMode::BlockAndGray);
    the<AlertManager>().show();
    player.frames(3);
}

TOUR_ENTRY("logic.mall.ShoppingLayer") {
    stock();
    the<MallManager>().openShoppingLayer(1);
    player.frames(3);
}

TOUR_ENTRY("logic.mall.ShoppingLayer#pack") {
    stock();
    the<MallManager>().openShoppingLayer(5);
    player.frames(3);
}

TOUR_ENTRY("logic.mall.ShoppingLayer#mall") {
    overTheMall(player, 2, [](MallManager& mall) { mall.openShoppingLayer(1); });
}

// The VIP box bought from the privileges: the dialog over the panel, whose title stays in sight above its own.
TOUR_ENTRY("logic.mall.ShoppingLayer#vip") {
    stock();
    the<net::Protocol>().dispatch(s2c::RECHARGE_INFO{36, 2});
    the<top_up::PayManager>().showVipLayer();
    the<net::Protocol>().dispatch(s2c::VIP_REWARD_LIST{std::vector<s2c::VipRewardState>{{1, true}}});
    player.frames(3);
    constexpr int kVipBox1 = 5201;
    if (const auto* row = MallManager::getShopByResId(kVipBox1)) the<MallManager>().openShoppingLayer(row->id);
    player.frames(3);
}

TOUR_ENTRY("logic.mall.RandomStoreShoppingLayer#mall") {
    overTheMall(player, 3, [](MallManager& mall) {
        mall.openRandomStoreShoppingLayer(1, mall.getRandomStoreByType(1)->getCommodity(2));
    });
}

TOUR_ENTRY("logic.mall.RandomStoreShoppingLayer") {
    stock();
    auto* store = the<MallManager>().getRandomStoreByType(1);
    the<MallManager>().openRandomStoreShoppingLayer(1, store->getCommodity(1));
    player.frames(3);
}

TOUR_ENTRY("logic.mall.BuyCoinLayer") {
    stock();
    the<AlertManager>().addLayerByFile("logic.mall.BuyCoinLayer", LayerMode::BlockAndGray, LayerTween::Tween1);
    the<AlertManager>().show();
    the<net::Protocol>().dispatch(s2c::USED_BUY_COIN_COUNT{2});
    the<net::Protocol>().dispatch(
        s2c::COUNT_BUY_COIN_RESULT{std::vector<s2c::CoinPurchase>{{10, 10000, 0}, {10, 20000, 1}}});
    player.frames(40);  // past the history's opening
}

TOUR_ENTRY("logic.shop.YouFangLayer") {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    s2c::MYSTERY_SHOP_LIST list;
    list.info = std::vector<s2c::MysteryOffer>{{1, 1, 1151, 2, 4, 180, 300}};
    list.beginTime = now - 60;
    list.endTime = now + 3000;
    the<net::Protocol>().dispatch(list);
    the<MallManager>().openYouFangLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.longmenpo.LongMenPoShoppingLayer") {
    mall::LongMenPoShoppingLayer::open(30133);
    player.frames(3);
}

}  // namespace nf::test
