// The line-up side widget's pet half on the main line-up editor: the pictures of the line-up's pet kept current on
// the hidden pet button, and a word when the pet's trainer has just come onto the line-up, not when he stays.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/LoadingView.h"
#include "game/model/CardRoleManager.h"
#include "messages/lineup.h"
#include "messages/login.h"
#include "messages/pets.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKImage.h"

namespace nf::test {
namespace {

constexpr model::HeroGmId kTrainer = 9006;  // on no position of grantTourHeroes' line-up
constexpr std::string_view kTrainerWord = "灵兽的训练侠客已上阵";

struct AssistSideWidgetTest : ::testing::Test {
    AssistSideWidgetTest() : player({.start = JourneyOptions::Start::Blank}) {
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.level = 45;
        protocol().dispatch(info);
        grantTourHeroes();
        s2c::BattlePetRecord pet;
        pet.instanceId = 1, pet.templateId = 1, pet.quality = 5, pet.star = 0, pet.trainerId = kTrainer;
        pet.formationType = std::vector<int>{1};
        protocol().dispatch(s2c::BATTLE_PET_RESPONSE{std::vector<s2c::BattlePetRecord>{pet}});
        if (auto* veil = loadingView()) veil->hideAllLoading();
        player.game().get<model::CardRoleManager>().openRoleList();
        EXPECT_TRUE(player.waitFor("ArmyLayer"));
        player.settle();
    }
    net::Protocol& protocol() { return player.game().get<net::Protocol>(); }
    QKWidget* marker() {
        auto* icon = player.find("btn_pet.img_equip");
        return icon ? dynamic_cast<QKWidget*>(Director::getChildByName(icon, "sprite_eudemon")) : nullptr;
    }

    JourneyPlayer player;
};

TEST_F(AssistSideWidgetTest, ThePetsPicturesFollowItAndATrainerComingOnIsToldOnce) {
    EXPECT_FALSE(player.find("btn_pet")->isVisible()) << "the pet button stays hidden";
    auto* icon = dynamic_cast<QKImage*>(player.find("btn_pet.img_equip"));
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(player.find("btn_pet.img_quality")->isVisible());
    EXPECT_FALSE(player.find("btn_pet.img_add")->isVisible()) << "a pet serves: nothing to add";
    EXPECT_TRUE(!marker() || !marker()->isVisible()) << "the trainer stands elsewhere";

    protocol().dispatch(s2c::WAR_MATIX_CONF_RESULT{0, 9, kTrainer});
    player.wait(0.6);
    EXPECT_TRUE(toastSays(player, kTrainerWord));
    ASSERT_TRUE(marker());
    EXPECT_TRUE(marker()->isVisible());

    player.wait(3);  // the toast fades
    ASSERT_FALSE(toastSays(player, kTrainerWord));
    protocol().dispatch(s2c::WAR_MATIX_CONF_RESULT{9, 6, kTrainer});
    player.wait(0.6);
    EXPECT_FALSE(toastSays(player, kTrainerWord)) << "he was on the line-up before";
    EXPECT_TRUE(marker()->isVisible());
}

}  // namespace
}  // namespace nf::test
