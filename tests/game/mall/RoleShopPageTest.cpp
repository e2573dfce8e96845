// The hero-soul stores of the mall's hero group: the first four goods are recommended, and goods whose hero fights
// in the main line-up say so, whichever of the two stores shows them; a refresh confirmed after the mall turned to
// another group, which freed the page that asked, does nothing. Those marks, and the gift packs' discount tag, leave a
// soul's fragment mark at the icon's top-left corner in sight.
#include <gtest/gtest.h>

#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/ShopTable.h"
#include "game/features/mall/GiftsShopPage.h"
#include "game/features/mall/MallGroups.h"
#include "game/features/mall/MallLayer.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mall/NormalShopPage.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "messages/mall.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

constexpr int kFighting = 11, kResting = 12;  // the heroes of souls 4011 and 4012
constexpr int kSoulStore = 13, kFirstSoulStore = 5;
constexpr int kFightingSoul = 4011;
/// The goods tab's discounted experience soul, and a row filed beside it.
constexpr int kDiscountedExpSoul = 10, kDiscountedHeroSoul = 11;

s2c::RandomStoreRecord soulStore(int type = kSoulStore) {
    s2c::RandomStoreRecord store;
    store.type = type, store.nextAutoRefreshTime = 5400000, store.nextRefreshCost = 20;
    store.manualRefreshCount = 0;
    // Souls of the resting hero, two others, the fighting hero's fifth, another.
    store.commodity = std::vector<s2c::RandomCommodityRecord>{{105, 1, true}, {110, 1, true}, {111, 1, true},
                                                              {101, 1, true}, {104, 1, true}, {106, 1, true}};
    return store;
}

mall::RoleShopPage* shownSoulPage(JourneyPlayer& player) {
    auto* screen = dynamic_cast<mall::MallLayer*>(player.top());
    return screen && screen->currentGroup() ? dynamic_cast<mall::RoleShopPage*>(screen->currentGroup()->currentLayer())
                                            : nullptr;
}

TEST(RoleShopPage, MarksTheFirstFourGoodsAndThoseOfHeroesInTheLineup) {
    JourneyPlayer player;
    the<model::MainPlayer>().setLevel(30, 0);
    the<net::Protocol>().dispatch(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{10, 0}}});
    for (const auto& [gmId, id] : {std::pair{7001, kFighting}, {7002, kResting}}) {
        s2c::HeroRecord hero;
        hero.userid = gmId;
        hero.id = id;
        hero.level = 1;
        hero.quality = 4;
        the<model::CardRoleManager>().addCardRole(hero);
    }
    the<model::CardRoleManager>().getRoleById(kFighting)->setPos(2);
    EXPECT_TRUE(mall::isGoodsHeroInLineup(4011));
    EXPECT_FALSE(mall::isGoodsHeroInLineup(4012)) << "owned, but resting";
    EXPECT_FALSE(mall::isGoodsHeroInLineup(4013)) << "not owned";
    EXPECT_FALSE(mall::isGoodsHeroInLineup(1102)) << "no hero at all";

    the<net::Protocol>().dispatch(s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{soulStore()}});
    the<mall::MallManager>().openMallLayerByType(data::EnumMallType::CardRoleMall, 2);
    ASSERT_TRUE(player.waitFor("MallLayer"));
    auto* page = shownSoulPage(player);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->type(), kSoulStore);
    for (int i = 0; i < 6; ++i) {
        auto* cell = page->rows().itemAt(i);
        ASSERT_TRUE(cell) << i;
        EXPECT_EQ(cell->findDescendant("img_tuijian")->isVisible(), i < 4) << i;
        EXPECT_EQ(cell->findDescendant("img_chuzhan")->isVisible(), i == 4) << i;
    }
}

TEST(RoleShopPage, ARefreshConfirmedAfterTheMallTurnedToAnotherGroupDoesNothing) {
    JourneyPlayer player;
    the<model::MainPlayer>().setLevel(30, 0);
    the<net::Protocol>().dispatch(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{10, 0}, {4, 1000}}});
    the<net::Protocol>().dispatch(
        s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{soulStore(kFirstSoulStore), soulStore()}});
    the<mall::MallManager>().openMallLayerByType(data::EnumMallType::CardRoleMall, 1);
    ASSERT_TRUE(player.waitFor("MallLayer"));
    player.settle();
    ASSERT_TRUE(shownSoulPage(player));
    int refreshes = 0;
    the<net::NetClient>().setSendHeadHook([&](std::uint16_t code) {
        if (code == c2s::REFRESH_RANDOM_STORE::code) ++refreshes;
    });
    // Confirmed on the page that asked, the refresh is sent.
    ASSERT_TRUE(player.tap("btn_refresh"));
    ASSERT_TRUE(player.waitFor("OperateSureTip"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_EQ(refreshes, 1);
    const auto refreshed = soulStore(kFirstSoulStore);
    the<net::Protocol>().dispatch(s2c::RANDOM_STORE{
        refreshed.type, refreshed.nextAutoRefreshTime, refreshed.nextRefreshCost, 1, {}, refreshed.commodity});
    player.settle();
    // The mall starts turning to the next group; before it has, the page still shown asks again.
    ASSERT_TRUE(player.tap("btn_tap_2"));
    ASSERT_TRUE(player.tap("btn_refresh"));
    ASSERT_TRUE(player.waitFor("OperateSureTip"));
    player.wait(2);
    ASSERT_EQ(shownSoulPage(player), nullptr) << "the turn has replaced the page";
    ASSERT_TRUE(player.tap("btn_ok"));
    player.settle();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(player.topName(), "MallLayer");
}

/// The marks shown on a tile that cover its fragment mark by more than an antialiased edge.
std::vector<std::string> marksOverThePiece(const QKWidget& tile) {
    const auto* piece = dynamic_cast<const QKWidget*>(tile.findDescendant("img_piece_mark"));
    if (!piece || !piece->isVisible()) return {};
    const engine::Rect under = piece->getWorldBoundingBox();
    std::vector<std::string> covering;
    for (const char* name : {"img_tuijian", "img_chuzhan", "img_zhekou"}) {
        const auto* mark = dynamic_cast<const QKWidget*>(tile.findDescendant(name));
        if (!mark || !mark->isVisible()) continue;
        const engine::Rect over = mark->getWorldBoundingBox();
        const float w = std::min(over.maxX(), under.maxX()) - std::max(over.minX(), under.minX());
        const float h = std::min(over.maxY(), under.maxY()) - std::max(over.minY(), under.minY());
        if (w > 1 && h > 1) covering.push_back(name);
    }
    return covering;
}

TEST(RoleShopPage, EveryMarkOfASoulOrADiscountedSoulStandsClearOfItsFragmentMark) {
    struct Case {
        const char* shop;
        data::EnumMallType group;
        int subButton;
        const char* mark;  // the mark that the case must show on a soul, so that the check has something to hold
    };
    for (const Case& c : {Case{"the hero store", data::EnumMallType::CardRoleMall, 1, "img_tuijian"},
                          Case{"the gift packs", data::EnumMallType::NormalMall, 2, "img_zhekou"}}) {
        SCOPED_TRACE(c.shop);
        JourneyPlayer player;
        the<model::MainPlayer>().setLevel(20, 0);
        the<net::Protocol>().dispatch(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{10, 0}}});
        the<net::Protocol>().dispatch(
            s2c::ALL_RANDOM_STORE{std::vector<s2c::RandomStoreRecord>{soulStore(kFirstSoulStore)}});
        if (c.group == data::EnumMallType::NormalMall) {
            // The goods tab discounts an experience soul, whole goods without the fragment's mark: a hero's soul at
            // the same discount beside it wears both marks.
            auto& shop = data::ShopData();
            const data::ShopRow* expSoul = shop.objectByID(kDiscountedExpSoul);
            ASSERT_TRUE(expSoul && expSoul->old_price > 0);
            auto heroSoul = std::make_shared<data::ShopRow>(*expSoul);
            heroSoul->id = kDiscountedHeroSoul, heroSoul->res_id = kFightingSoul;
            shop.pushbyid(heroSoul->id, heroSoul);
            shop.BindShopData();
        }
        the<mall::MallManager>().openMallLayerByType(c.group, c.subButton);
        ASSERT_TRUE(player.waitFor("MallLayer"));
        player.settle();
        auto* screen = dynamic_cast<mall::MallLayer*>(player.top());
        ASSERT_TRUE(screen && screen->currentGroup());
        BaseLayer* page = screen->currentGroup()->currentLayer();
        const kit::RowList* rows = nullptr;
        if (auto* gifts = dynamic_cast<mall::GiftsShopPage*>(page)) rows = &gifts->rows();
        if (auto* goods = dynamic_cast<mall::NormalShopPage*>(page)) rows = &goods->rows();
        ASSERT_TRUE(rows);
        int markedSouls = 0;
        for (int i = 0; const auto* tile = rows->itemAt(i); ++i) {
            if (!tile->isVisible()) continue;
            const auto* piece = tile->findDescendant("img_piece_mark");
            const auto* mark = tile->findDescendant(c.mark);
            if (piece && piece->isVisible() && mark && mark->isVisible()) ++markedSouls;
            EXPECT_EQ(marksOverThePiece(*tile), std::vector<std::string>{}) << "tile " << i;
        }
        EXPECT_GT(markedSouls, 0) << "no soul wears the mark";
    }
}

}  // namespace
}  // namespace nf::test
