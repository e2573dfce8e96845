// The star-up's price on a running client: short of fine steel the star is not asked for and the ways to get the steel
// show; with enough the request goes out.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingView.h"
#include "game/data/EquipTables.h"
#include "game/features/smithy/EquipmentStarUp.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/heroes.h"
#include "messages/smithy.h"
#include "support/JourneyPlayer.h"

namespace nf::test {
namespace {

constexpr std::int64_t kStarUpSword = 501;
constexpr int kStarUpItem = 2004, kStarUpFrom = 3;

struct EquipmentStarUpTest : ::testing::Test {
    EquipmentStarUpTest() {
        the<model::MainPlayer>().setLevel(30, 0);
        s2c::HeroEquipRecord sword;
        sword.id = kStarUpItem;
        sword.userid = kStarUpSword;
        sword.level = 5;
        sword.star = kStarUpFrom;
        sword.grow = 130;
        sword.base_attr = "2_62|1_300";
        s2c::HeroRecord hero;
        hero.id = 33;
        hero.userid = 1001;
        hero.level = 12;
        hero.equiplist = std::vector<s2c::HeroEquipRecord>{sword};
        the<net::Protocol>().dispatch(s2c::GET_ROLE{std::vector<s2c::HeroRecord>{hero}});
        player.game().get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
    }
    void holdSteel(int count) {
        s2c::GET_BAG bag;
        bag.ItemInfo = std::vector<s2c::BagItemRecord>{{smithy::EquipmentStarUp::kStarMaterial, count}};
        the<net::Protocol>().dispatch(bag);
    }
    int starCost() {
        const auto* row = data::EquipmentTemplateData().objectByID(kStarUpItem);
        const auto cost = row ? row->getStarUpCost(kStarUpFrom + 1) : std::nullopt;
        return cost ? static_cast<int>(*cost) : 0;
    }
    bool starUpSent() const { return std::find(sent.begin(), sent.end(), c2s::EQUIPMENT_STAR_UP::code) != sent.end(); }

    JourneyPlayer player;
    std::vector<std::uint16_t> sent;
};

TEST_F(EquipmentStarUpTest, ShortOfSteelTheWaysToGetItShowAndEnoughSendsTheStar) {
    const int cost = starCost();
    ASSERT_GT(cost, 0);
    holdSteel(cost - 1);
    the<model::EquipmentManager>().OpenEquipmentStarUp(kStarUpSword);
    ASSERT_TRUE(player.waitFor("EquipmentStarUp"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_do"));
    // At level 30 the steel comes from the gift shop and the side stages: a list, over the star-up.
    ASSERT_TRUE(player.waitFor("ResGetWayLayer"));
    EXPECT_FALSE(starUpSent()) << "the server would only refuse it";
    the<AlertManager>().close();
    ASSERT_TRUE(player.waitFor("EquipmentStarUp"));

    holdSteel(cost);
    player.settle();
    ASSERT_TRUE(player.tap("btn_do"));
    EXPECT_TRUE(starUpSent());
    if (auto* veil = loadingView()) veil->hideAllLoading();  // no server answers here
}

}  // namespace
}  // namespace nf::test
