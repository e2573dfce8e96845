// The star-hero ranking from the town: its ten rows at 10:00, a thumb up that pays and greys its button, the praise
// reward that takes the town's mark away, and the day's first minutes when the ranking is closed.
#include <gtest/gtest.h>

#include "game/common/BaseScene.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/arena/StarHeroLayer.h"
#include "game/features/arena/StarHeroManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::test::star_hero_journey {
namespace {

using arena::StarHeroLayer;
using arena::StarHeroManager;

constexpr double kTenOClock = 7200, kNextMidnight = 57600;  // from Saturday 08:00 UTC+8

struct StarHeroJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "famous"));
        player.climbTo(player.account("famous")->id, 40);
        ASSERT_TRUE(player.moveServerClockAndReLogin(kTenOClock));
        ASSERT_TRUE(onTop("MenuLayer"));
        // The login's first places are in before the town's buttons are tapped.
        ASSERT_TRUE(player.waitFor([&] { return stars().getRankSize() > 0; }, "the login's places", kNet));
        player.settle();
    }
    bool onTop(std::string_view screen) { return settleOn(player, screen, kNet); }
    StarHeroManager& stars() { return player.game().get<StarHeroManager>(); }
    /// Closes the ranking and opens it again from the town.
    bool reopen() {
        return player.tap("btn_close") && onTop("MenuLayer") && player.tap("btn_mingrentang") && onTop("StarHeroLayer");
    }
    bool anyToast() {
        for (const auto& layer : player.scene()->getBaseLayer()->childLayers())
            if (dynamic_cast<ToastMessage*>(layer.get())) return true;
        return false;
    }
    QKButton* thumbOf(int place) {
        auto* screen = dynamic_cast<StarHeroLayer*>(player.top());
        auto* row = screen ? screen->rowOf(place) : nullptr;
        return row ? dynamic_cast<QKButton*>(Director::getChildByName(row, "btn_thumb")) : nullptr;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
};

TEST_F(StarHeroJourney, AThumbPaysAndGreysItsRowAndThePraiseRewardTakesTheTownsMarkAway) {
    ASSERT_TRUE(player.tap("btn_mingrentang"));
    ASSERT_TRUE(onTop("StarHeroLayer"));
    EXPECT_EQ(stars().getRankSize(), 10);
    const int before = stars().getRankInfo(2)->praise;
    ASSERT_NE(thumbOf(2), nullptr);
    EXPECT_TRUE(thumbOf(2)->isEnabled());
    ASSERT_TRUE(player.tap(*thumbOf(2)));
    ASSERT_TRUE(player.waitFor([&] { return stars().getRankInfo(2)->praise == before + 1; }, "the thumb", kNet));
    player.settle();
    EXPECT_TRUE(anyToast());  // the thumb's coins
    EXPECT_FALSE(thumbOf(2)->isEnabled());
    EXPECT_EQ(dynamic_cast<QKLabel*>(Director::getChildByName(player.top(), "txt_thumbs"))->getText(), "2");

    // The reward waits once a thumb was given: the next opening says so, and the town marks it.
    ASSERT_TRUE(reopen());
    EXPECT_TRUE(stars().IsCanGetReward());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(onTop("MenuLayer"));
    EXPECT_TRUE(hasRedPoint(*player.find("btn_mingrentang")));
    ASSERT_TRUE(player.tap("btn_mingrentang"));
    ASSERT_TRUE(onTop("StarHeroLayer"));
    ASSERT_TRUE(player.tap("btn_reward"));
    ASSERT_TRUE(onTop("RewardListMessage"));  // ingots and coins
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(onTop("StarHeroLayer"));
    // Claimed: the next opening clears the flag and the mark.
    ASSERT_TRUE(reopen());
    EXPECT_FALSE(stars().IsCanGetReward());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(onTop("MenuLayer"));
    EXPECT_FALSE(hasRedPoint(*player.find("btn_mingrentang")));
}

TEST_F(StarHeroJourney, TheDaysFirstMinutesCloseTheRankingAndTheDailyTurnClosesAnOpenScreen) {
    ASSERT_TRUE(player.tap("btn_mingrentang"));
    ASSERT_TRUE(onTop("StarHeroLayer"));
    // Midnight passes with the screen open: it closes with the toast.
    player.moveServerClock(kNextMidnight - kTenOClock - 2);
    bool told = false;
    ASSERT_TRUE(player.waitFor(
        [&] {
            told = told || toastSays(player, data::text("star_hero_invalid_time_tip"));
            return told && player.top() && player.top()->className() == "MenuLayer";
        },
        "the daily turn", kNet * 4));
    // At 00:03 the button only toasts.
    ASSERT_TRUE(player.moveServerClockAndReLogin(180));
    ASSERT_TRUE(onTop("MenuLayer"));
    ASSERT_TRUE(player.waitFor([&] { return stars().getRankSize() > 0; }, "the login's places", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_mingrentang"));
    player.frames(5);
    EXPECT_TRUE(toastSays(player, data::text("star_hero_invalid_time_tip")));
    player.settle();
    EXPECT_NE(player.top()->className(), "StarHeroLayer");
}

}  // namespace
}  // namespace nf::test::star_hero_journey
