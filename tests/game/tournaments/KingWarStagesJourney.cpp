// The team contest's screen left open through the week: each stage the stand-in tells switches its pane (closing
// what lies over it), the final's stages keep one pane and draw it again, the end pane follows, and once the contest
// closes only the screen's own bar is left to go back by. A connection lost on the final pane ends in a re-login
// after which the pane is drawn from the stand-in's answers again.
#include <gtest/gtest.h>

#include "ContestJourney.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/kit/Part.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

using tournaments::KingOfWarManager;

/// Saturday 12:30 UTC+8: the sign-up stage, the score stage from 14:00.
constexpr std::int64_t kSignUp = 5 * 86400 + 12 * 3600 + 1800;

struct KingWarStagesJourney : ContestJourney {
    tournaments::KingWarMainLayer* screen() {
        return dynamic_cast<tournaments::KingWarMainLayer*>(
            player.game().get<AlertManager>().getLayerByName(tournaments::KingWarMainLayer::kPath));
    }
    /// Moves the stand-in's clock on and waits until the open screen shows the stage's pane.
    bool passTo(double seconds, int state, std::optional<int> entry) {
        player.moveServerClock(seconds);
        if (!player.waitFor([&] { return contest().getActivityState() == state; }, "the stage", kNet)) return false;
        player.settle();
        return screen() && screen()->currentEntry() == entry;
    }
    int screensNamed(std::string_view name) {
        int n = 0;
        for (auto* layer : player.game().get<AlertManager>().openLayers()) n += layer->className() == name;
        return n;
    }
};

TEST_F(KingWarStagesJourney, TheOpenScreenFollowsEveryStageOfTheWeekAndKeepsOneFinalPane) {
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kSignUp));
    ASSERT_TRUE(openContest(KingOfWarManager::ActivityState_SignUp));
    ASSERT_EQ(screen()->currentEntry(), 0);
    ASSERT_TRUE(player.tap("panel_suiji.btn_sjpp"));
    ASSERT_TRUE(settleOn("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return contest().getMyTeamId().has_value(); }, "the matched team", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("panel_myteam.btn_bianji"));
    ASSERT_TRUE(settleOn("KingWarTeamEditLayer"));

    // 14:00, the score stage: the order editor closes and the score pane shows.
    ASSERT_TRUE(passTo(5400, KingOfWarManager::ActivityState_Score, 1));
    EXPECT_EQ(player.topName(), "KingWarMainLayer");
    EXPECT_EQ(screensNamed("KingWarTeamEditLayer"), 0);
    EXPECT_EQ(screensNamed("KingWarMainLayer"), 1);

    // Sunday 12:00 the bets, 20:00 the final, Monday the result: one final pane, drawn again at each.
    ASSERT_TRUE(passTo(22 * 3600, KingOfWarManager::ActivityState_Betting, 2));
    auto* final = screen()->currentPane();
    ASSERT_TRUE(final);
    ASSERT_TRUE(player.waitFor([&] { return contest().getFinalFightPlayerInfo().has_value(); }, "the final", kNet));
    player.settle();
    ASSERT_TRUE(player.tap(*kit::part(*final, "btn_jiangli")));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() != "KingWarMainLayer"; }, "the reward table", kNet));
    ASSERT_TRUE(passTo(8 * 3600, KingOfWarManager::ActivityState_Final, 2));
    EXPECT_EQ(screen()->currentPane(), final) << "the same pane";
    EXPECT_EQ(player.topName(), "KingWarMainLayer") << "what lay over it closed";
    const int built = screen()->panesBuilt();
    ASSERT_TRUE(passTo(4 * 3600, KingOfWarManager::ActivityState_Result, 2));
    EXPECT_EQ(screen()->currentPane(), final);
    EXPECT_EQ(screen()->panesBuilt(), built) << "nothing built again";
    EXPECT_TRUE(final->isVisible());

    // Tuesday the end pane; Thursday the contest closes and only the bar is left.
    ASSERT_TRUE(passTo(24 * 3600, KingOfWarManager::ActivityState_End, 3));
    EXPECT_FALSE(final->isVisible());
    ASSERT_TRUE(passTo(2 * 86400, 0, std::nullopt));
    EXPECT_FALSE(screen()->currentPane()) << "no pane in state 0";
    player.back();
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
}

TEST_F(KingWarStagesJourney, AConnectionLostOnTheFinalPaneEndsInAReloginThatDrawsItAgain) {
    // Sunday 20:06: the final's first fight, in its second duel.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(6 * 86400 + 20 * 3600 + 360));
    ASSERT_TRUE(openContest(KingOfWarManager::ActivityState_Final));
    ASSERT_TRUE(player.waitFor([&] { return contest().getFinalFightPlayerInfo().has_value(); }, "the final", kNet));
    player.settle();
    ASSERT_EQ(screen()->currentEntry(), 2);
    auto* final = screen()->currentPane();
    const int asked = sentCount(player, "CONTEST_FINALS_REQUEST");

    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(player.waitFor(
        [&] {
            return contest().getActivityState() == KingOfWarManager::ActivityState_Final &&
                   sentCount(player, "CONTEST_FINALS_REQUEST") > asked &&
                   player.game().get<LoadingService>().loadingCount() == 0;
        },
        "the stage told again and the final asked anew", kNet));
    player.settle();
    EXPECT_EQ(player.topName(), "KingWarMainLayer") << "the screen stays";
    EXPECT_EQ(screensNamed("KingWarMainLayer"), 1);
    EXPECT_EQ(screen()->currentPane(), final);
    EXPECT_TRUE(final->isVisible());
    EXPECT_TRUE(contest().getFinalFightPlayerInfo().has_value());
    // It still works: the duels open.
    ASSERT_TRUE(player.tap(*kit::part(*final, "btn_xiang")));
    ASSERT_TRUE(settleOn("KingWarFightDetailsLayer"));
}

}  // namespace
}  // namespace nf::test
