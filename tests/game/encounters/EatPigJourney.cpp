// The meals against the stand-in, from the town's encounters button: the hub opens on the meals tab; a minute before
// lunch every meal is still to come, the countdown runs past the window's opening and asks again, the lunch button
// lights with the tab's red point; the meal is taken for its stamina, after which the button and the point go out; a
// meal asked for outside its window is refused.
#include <gtest/gtest.h>

#include "game/common/RedPoint.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/encounters/EatPigLayer.h"
#include "game/features/encounters/QiyuHomeLayer.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKImage.h"

namespace nf::test::eat_pig_journey {
namespace {

constexpr int kMealsLevel = 18;
constexpr double kToElevenFiftyNine = 3 * 3600 + 59 * 60;  // the journey's day starts at 08:00 in the server's zone
constexpr int kMealPower = 60;

class EatPigJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "diner")); }
    encounters::QiyuHomeLayer* hub() { return dynamic_cast<encounters::QiyuHomeLayer*>(player.top()); }
    encounters::EatPigLayer* meals() {
        auto* h = hub();
        return h ? dynamic_cast<encounters::EatPigLayer*>(h->currQiyuLayer()) : nullptr;
    }
    QKWidget* meal(int type) { return meals()->find("eatBtn" + std::to_string(type)); }
    bool open(int type) { return meal(type)->isTouchEnabled() && !meal(type)->isGrayEnabled(); }
    int stamina() {
        const auto* r =
            player.game().get<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::PUSH_MAP);
        return r ? r->currentValue : 0;
    }
    void openHub() {
        ASSERT_TRUE(player.waitFor([&] { return player.find("qiyuBtn") && player.find("qiyuBtn")->isVisible(); },
                                   "the encounters button", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("qiyuBtn"));
        ASSERT_TRUE(player.waitFor("QiyuHomeLayer", kNet));
        player.settle();
        ASSERT_TRUE(meals()) << "the hub opens on the meals";
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "diner", kMealsLevel); }}};
};

TEST_F(EatPigJourney, TheCountdownReachesLunchTheMealIsTakenForStaminaAndTheTabsPointGoes) {
    ASSERT_TRUE(player.moveServerClockAndReLogin(kToElevenFiftyNine));
    openHub();
    auto* tab = player.find("qiyuButton_1");
    ASSERT_TRUE(tab);
    for (int type = 1; type <= encounters::EatPigLayer::kMeals; ++type) EXPECT_FALSE(open(type)) << type;
    EXPECT_FALSE(hasRedPoint(*tab));
    EXPECT_EQ(dynamic_cast<QKImage*>(meals()->find("eatTip1"))->getTexture(), "ui_new/qiyu/sjwd.png");
    // 70 s past 12:00, from a moment after 11:59.
    ASSERT_TRUE(meals()->countdown());
    EXPECT_GT(*meals()->countdown(), 70);
    EXPECT_LE(*meals()->countdown(), 130);

    const int asked = sentCount(player, "GET_DINING_REQUEST");
    player.wait(131);
    player.settle();
    EXPECT_EQ(sentCount(player, "GET_DINING_REQUEST"), asked + 1) << "the countdown asked again once";
    EXPECT_TRUE(open(1));
    EXPECT_FALSE(open(2));
    EXPECT_TRUE(hasRedPoint(*tab));
    EXPECT_EQ(dynamic_cast<QKImage*>(meals()->find("eatTip1"))->getTexture(), "ui_new/qiyu/kyyc.png");
    EXPECT_TRUE(meals()->countdown()) << "now counting to the window's end";

    const int before = stamina();
    ASSERT_TRUE(player.tap(*meal(1)));
    const std::string fed = data::stringUtils::format(data::text("QiyuManager_tilizengjia"), kMealPower).value_or("");
    EXPECT_TRUE(player.waitFor([&] { return toastSays(player, fed); }, "the stamina toast", kNet));
    player.settle();
    EXPECT_EQ(stamina(), before + kMealPower);
    EXPECT_FALSE(open(1));
    EXPECT_FALSE(hasRedPoint(*tab)) << "the tab's point follows the meal taken";
    EXPECT_EQ(dynamic_cast<QKImage*>(meals()->find("eatTip1"))->getTexture(), "ui_new/qiyu/yyc.png");
    const auto& qiyu = player.game().get<encounters::QiyuManager>();
    EXPECT_EQ(qiyu.isHaveRedPoint(), qiyu.IsSignToday()) << "what is left to do is the day's sign-in";
}

TEST_F(EatPigJourney, AMealOutsideItsWindowIsRefusedAndChangesNothing) {
    openHub();
    const int before = stamina();
    player.game().get<encounters::QiyuManager>().requestDining();
    EXPECT_TRUE(player.waitFor([&] { return toastSays(player, data::errorText(13105)); }, "the refusal", kNet));
    EXPECT_EQ(stamina(), before);
    EXPECT_FALSE(open(1));
}

}  // namespace
}  // namespace nf::test::eat_pig_journey
