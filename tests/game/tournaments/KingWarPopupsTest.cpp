// The team contest's popups and refusals on a running client: the bet popup reads its ratio (a fraction kept, a
// whole percent without one) and the reward it pays, and refuses a stake one short of its price without betting; the
// team creation popup shows its price in red when the player is short and refuses him without asking; a sign-up
// outside the sign-up and score stages toasts and asks nothing; the report screen shows a full feed scrolled to its
// newest entry and takes a fresh copy each time a tab is chosen. The Wulin hall's page says the contest is over only
// while none of its stages runs.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/LoadingView.h"
#include "game/data/Texts.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "messages/common.h"
#include "messages/login.h"
#include "messages/tournaments.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKTableView.h"

namespace nf::test {
namespace {

using tournaments::KingOfWarManager;

constexpr int kCoin = 3, kSycee = 4;
/// The stakes and the team's price (the constants' values).
constexpr std::int64_t kCoinStake = 100000, kSyceeStake = 100, kTeamPrice = 400;

struct KingWarPopupsTest : ::testing::Test {
    KingWarPopupsTest() : player({.start = JourneyOptions::Start::Blank}) {
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.level = 50;
        protocol().dispatch(info);
        if (auto* veil = loadingView()) veil->hideAllLoading();
    }
    net::Protocol& protocol() { return player.game().get<net::Protocol>(); }
    KingOfWarManager& contest() { return player.game().get<KingOfWarManager>(); }
    void hold(std::int64_t coins, std::int64_t sycee) {
        protocol().dispatch(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kCoin, coins}, {kSycee, sycee}}});
    }
    void closeTop() {
        player.game().get<AlertManager>().close();
        player.settle();
    }

    JourneyPlayer player;
};

TEST_F(KingWarPopupsTest, TheBetPopupReadsItsRatioAndItsReward) {
    struct Case {
        int ratio;
        const char *percent, *reward, *times;
    };
    for (const auto& c :
         {Case{2550, "25.5%", "150%", "1.5"}, Case{2500, "25%", "150%", "1.5"}, Case{3999, "39.99%", "150%", "1.5"},
          Case{4000, "40%", "100%", "1"}, Case{10000, "100%", "100%", "1"}}) {
        tournaments::KingWarBetsLayer::open(0, c.ratio);
        ASSERT_TRUE(player.waitFor("KingWarBetsLayer"));
        player.settle();
        EXPECT_EQ(shownText(player, "txt_sl1"), c.percent) << c.ratio;
        EXPECT_EQ(shownText(player, "txt_sl2"), c.reward) << c.ratio;
        EXPECT_TRUE(shownOnTop(player, "txt_huibao")) << "the payout says what it is";
        EXPECT_EQ(shownText(player, "panel_bs1.txt_sl"), c.times) << c.ratio;
        EXPECT_EQ(shownText(player, "panel_bs2.txt_sl"), c.times) << c.ratio;
        closeTop();
    }
}

TEST_F(KingWarPopupsTest, AStakeOneShortOfItsPriceIsRefusedAndTheFullPriceBets) {
    hold(kCoinStake - 1, kSyceeStake - 1);
    tournaments::KingWarBetsLayer::open(1, 2550);
    ASSERT_TRUE(player.waitFor("KingWarBetsLayer"));
    player.settle();
    auto* popup = player.top();
    ASSERT_TRUE(player.tap("img_kuang1.Btn_buy"));
    EXPECT_TRUE(toastSays(player, data::text("multiFight_bet_coin")));
    ASSERT_TRUE(player.tap("img_kuang2.Btn_buy"));
    EXPECT_TRUE(toastSays(player, data::text("multiFight_bet_sycee")));
    player.settle();
    EXPECT_EQ(player.top(), popup) << "nothing bet, the popup stays";
    EXPECT_EQ(player.game().get<LoadingService>().loadingCount(), 0);

    hold(kCoinStake - 1, kSyceeStake);
    ASSERT_TRUE(player.tap("img_kuang2.Btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return player.top() != popup; }, "the popup closed"));
    // The answer places the bet on the side chosen.
    protocol().dispatch(s2c::CONTEST_BET_RESPONSE{0});
    ASSERT_TRUE(contest().getTeamInfo());
    EXPECT_EQ(contest().getTeamInfo()->bet, 1);
}

TEST_F(KingWarPopupsTest, TeamCreationShowsItsPriceRedWhenShortAndRefusesWithoutAsking) {
    hold(0, kTeamPrice - 1);
    tournaments::KingWarCreateTeamLayer::open();
    ASSERT_TRUE(player.waitFor("KingWarCreateTeamLayer"));
    player.settle();
    EXPECT_TRUE(shownOnTop(player, "txt_YbRed")) << "the price in red";
    EXPECT_FALSE(shownOnTop(player, "LabelBMFont_yb"));
    EXPECT_EQ(shownText(player, "txt_YbRed"), std::to_string(kTeamPrice));
    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("听风阁");
    ASSERT_TRUE(player.tap("btn_ok"));
    EXPECT_TRUE(toastSays(player, data::text("common_no_yuanbao")));
    player.settle();
    EXPECT_EQ(player.topName(), "KingWarCreateTeamLayer") << "no confirmation asked";
    closeTop();

    hold(0, kTeamPrice);
    tournaments::KingWarCreateTeamLayer::open();
    ASSERT_TRUE(player.waitFor("KingWarCreateTeamLayer"));
    player.settle();
    EXPECT_FALSE(shownOnTop(player, "txt_YbRed"));
    EXPECT_TRUE(shownOnTop(player, "LabelBMFont_yb"));
    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("听风阁");
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
}

TEST_F(KingWarPopupsTest, ASignUpOutsideTheSignUpAndScoreStagesToastsAndAsksNothing) {
    for (const int stage : {0, 3, 4, 5, 6}) {
        protocol().dispatch(s2c::CONTEST_STATUS_RESPONSE{stage});
        contest().requestSignUp();
        EXPECT_TRUE(toastSays(player, data::text("CrossFightBattle_ApplyOutTime"))) << stage;
        EXPECT_EQ(player.game().get<LoadingService>().loadingCount(), 0) << "no request, no veil: " << stage;
        player.wait(4);
    }
    protocol().dispatch(s2c::CONTEST_STATUS_RESPONSE{2});
    contest().requestSignUp();
    EXPECT_EQ(player.game().get<LoadingService>().loadingCount(), 1) << "asked in the score stage";
}

TEST_F(KingWarPopupsTest, TheHallsPageSaysTheContestIsOverOnlyWhileNoStageRuns) {
    player.game().get<hubs::WulinManager>().showLayer(3);
    player.settle();
    for (const int stage : {0, 1, 2, 3, 4, 5, 6}) {
        protocol().dispatch(s2c::CONTEST_STATUS_RESPONSE{stage});
        protocol().dispatch(s2c::CONTEST_HISTORY_LEI_ZHU_RESPONSE{});
        player.settle();
        auto* tip = player.find("txt_tips");
        ASSERT_TRUE(tip);
        const bool running =
            stage >= KingOfWarManager::ActivityState_SignUp && stage <= KingOfWarManager::ActivityState_Final;
        EXPECT_EQ(tip->isVisible(), !running) << stage;
        EXPECT_EQ(player.find("icon_battletime1")->isVisible() || player.find("icon_battletime2")->isVisible(), running)
            << stage;
    }
}

TEST_F(KingWarPopupsTest, TheReportScreenShowsAFullFeedScrolledToTheNewestAndACopyTakenAtEachTab) {
    for (int i = 1; i <= 20; ++i)
        protocol().dispatch(s2c::CONTEST_TEAM_GRAND_RESPONSE{1, "对手" + std::to_string(i) + ",1,10", std::nullopt});
    auto& screen = tournaments::KingWarBattlefieldLayer::open();
    ASSERT_TRUE(player.waitFor("KingWarBattlefieldLayer"));
    player.settle();
    const auto* view = screen.list(1).view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->numberOfCells(), 20);
    EXPECT_TRUE(view->cellAtIndex(19)) << "the newest in view";
    EXPECT_FALSE(view->cellAtIndex(0)) << "scrolled past the oldest";

    // A report meanwhile: the tab keeps its copy until it is chosen again.
    protocol().dispatch(s2c::CONTEST_TEAM_GRAND_RESPONSE{3, "对手21", std::nullopt});
    EXPECT_EQ(screen.shown().back().message.find("对手21"), std::string::npos);
    ASSERT_TRUE(player.tap("tab2"));
    ASSERT_TRUE(player.tap("tab1"));
    player.settle();
    ASSERT_EQ(screen.shown().size(), 20u) << "the feed keeps twenty";
    EXPECT_NE(screen.shown().back().message.find("对手21"), std::string::npos);
    EXPECT_NE(screen.shown().front().message.find("对手2"), std::string::npos) << "the oldest dropped";
}

}  // namespace
}  // namespace nf::test
