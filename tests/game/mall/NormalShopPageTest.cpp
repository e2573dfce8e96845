// The rare store's page counts down to its closing while it is built, also across the time another store's page
// was shown in its place.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/data/TimeUtil.h"
#include "game/features/mall/MallManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "messages/mall.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::test::normal_shop_page_test {
namespace {

constexpr int kNormalStore = 1, kRareStore = 3;

s2c::RandomStoreRecord store(int type, std::optional<std::int64_t> opentime = std::nullopt) {
    s2c::RandomStoreRecord record;
    record.type = type, record.nextAutoRefreshTime = 5400000, record.nextRefreshCost = 20;
    record.manualRefreshCount = 0, record.opentime = opentime;
    record.commodity = std::vector<s2c::RandomCommodityRecord>{{101, 1, true}, {104, 1, true}};
    return record;
}

TEST(NormalShopPage, TheRareStoresClosingCountdownGoesOnAfterAnotherStoreWasShown) {
    JourneyPlayer player;
    the<model::MainPlayer>().setLevel(30, 0);
    // Announced open now, for the hour the configuration gives it below its VIP level.
    const auto now = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    the<net::Protocol>().dispatch(
        s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{store(kNormalStore), store(kRareStore, now)}});
    the<mall::MallManager>().openMallLayerByType(data::EnumMallType::NormalMall, 4);
    ASSERT_TRUE(player.waitFor("MallLayer"));
    // The stand-in's answers to what the mall asks as it opens and turns its pages.
    const auto answer = [&] {
        the<net::Protocol>().dispatch(s2c::GET_HAS_PURCHASED{});
        const auto rare = store(kRareStore, now);
        the<net::Protocol>().dispatch(s2c::RANDOM_STORE{rare.type, rare.nextAutoRefreshTime, rare.nextRefreshCost,
                                                        rare.manualRefreshCount, rare.opentime, rare.commodity});
        player.settle();
    };
    answer();
    // The seconds left as the page shows them ("mm:ss"), -1 when it shows none.
    const auto secondsLeft = [&] {
        auto* label = dynamic_cast<QKLabel*>(player.find("end_time"));
        const std::string text = label && label->isVisible() ? label->getText() : "";
        const auto colon = text.find(':');
        if (colon == std::string::npos) return -1;
        return std::stoi(text.substr(0, colon)) * 60 + std::stoi(text.substr(colon + 1));
    };
    player.wait(10);
    EXPECT_NEAR(secondsLeft(), 3590, 2);
    ASSERT_TRUE(player.tap("btn_3"));
    answer();
    player.wait(20);
    ASSERT_TRUE(player.tap("btn_4"));
    answer();
    player.wait(10);
    EXPECT_NEAR(secondsLeft(), 3560, 2);
}

}  // namespace
}  // namespace nf::test::normal_shop_page_test
