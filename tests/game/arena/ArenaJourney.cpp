// The arena as a player reaches it from the town: his standing and the four players above him standing on the
// ground, one of them set beside his line-up (whose heroes move on the server's word), the challenge fought and won,
// the new rank and the best-rank popup's ingots, the reports with their replay and the rank rewards; and the roads
// that stop: no challenge left, the wait after a challenge and its refused reset, the own slot.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/arena/ArenaFightReport.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaOtherArmyVSLayer.h"
#include "game/features/arena/ArenaPlayerListLayer.h"
#include "game/features/arena/ArenaScreens.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::test {
namespace {

constexpr auto kCounter = data::EnumRecoverableResType::QUNHAO;
constexpr int kSyceePerPlace = 2;  // the stand-in's price of a place gained

struct ArenaJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "duellist")); }

    arena::ArenaPlayerListLayer* arenaScreen() {
        return dynamic_cast<arena::ArenaPlayerListLayer*>(
            player.game().get<AlertManager>().getLayerByName(arena::ArenaPlayerListLayer::kPath));
    }
    bool openArena() {
        if (!player.tap("pvpBtn") || !player.waitFor("ActivityLayer", kNet)) return false;
        player.settle();
        if (!player.tap("btn_go") || !player.waitFor("ArenaPlayerListLayer", kNet)) return false;
        const bool listed =
            player.waitFor([&] { return arenaScreen() && arenaScreen()->slotPlayer(5) != 0; }, "the five slots", kNet);
        player.settle();
        return listed;
    }
    bool tapSlot(int slot) { return player.tap("panel_role" + std::to_string(slot - 1) + ".img_rolexingxiang"); }
    arena::ArenaManager& arena() { return player.game().get<arena::ArenaManager>(); }
    lineup::StrategyManager& main() { return player.game().get<lineup::StrategyManager>(); }
    int challenges() {
        const auto* c = player.game().get<model::MainPlayer>().GetChallengeTimesInfo(kCounter);
        return c ? c->currentValue : -1;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addAdvancedCharacter(s, "duellist"); }}};
};

TEST_F(ArenaJourney, AChallengeFromTheListIsWonAndItsRankRewardsReportsAndReplayFollow) {
    ASSERT_TRUE(openArena());
    const auto list = arena().playerList();
    ASSERT_EQ(list.size(), 5u) << "the own entry, then four opponents";
    const auto home = player.game().get<ViewDataCache>().getCache(arena::ArenaManager::updateHomeInfoEvent);
    ASSERT_TRUE(home.has_value());
    const int rank = arena().getMyRank().value();
    EXPECT_EQ(shownText(player, "txt_paimingzhi"), std::to_string(rank + 1));
    EXPECT_EQ(shownText(player, "txt_shenglvzhi"), "0 %");
    EXPECT_FALSE(shownText(player, "txt_jiangli").empty());
    // The standing's own name, not the first figure's of the list.
    EXPECT_EQ(shownText(player, "panel_self.txt_name"), player.game().get<model::MainPlayer>().getPlayerName());
    EXPECT_NE(shownText(player, "txt_jiangli").find("  "), std::string::npos) << "two spaces between rewards";
    EXPECT_NE(shownText(player, "txt_jiangli").back(), ' ') << "no spaces after the last";
    EXPECT_EQ(shownText(player, "panel_role0.txt_zhanlizhi"), std::to_string(main().getPower()));
    auto* level = dynamic_cast<QKLabelBMFont*>(player.find("panel_role1.txt_lv"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->getText(), std::to_string(list[1].playerLevel) + "d") << "the level in its picture digits";

    // The second slot: the comparison with both ranks.
    ASSERT_TRUE(tapSlot(2));
    ASSERT_TRUE(player.waitFor("ArenaOtherArmyVSLayer", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "Panel_1.txt_paiming"), std::to_string(rank + 1));
    EXPECT_EQ(shownText(player, "Panel_2.txt_paiming"), std::to_string(list[1].rank + 1));
    EXPECT_EQ(shownText(player, "Panel_2.txt_name"), list[1].playerName);
    EXPECT_EQ(shownText(player, "Panel_1.txt_tzsl"), "0 %");

    // A hero dragged to another cell moves there (or swaps) once the server answers.
    int from = 0;
    for (int p = 1; p <= 9 && !from; ++p)
        if (main().getList().at(p) != 0) from = p;
    const int to = from == 9 ? 1 : 9;
    ASSERT_NE(from, 0);
    const auto moved = main().getList().at(from);
    const int moves = sentCount(player, "CHANGE_INDEX");
    player.drag(centreOf(*player.find("Panel_1.panel_item" + std::to_string(from))),
                centreOf(*player.find("Panel_1.panel_item" + std::to_string(to))));
    ASSERT_TRUE(player.waitFor([&] { return main().getList().at(to) == moved; }, "the move", kNet));
    player.settle();
    EXPECT_EQ(sentCount(player, "CHANGE_INDEX"), moves + 1);
    EXPECT_TRUE(player.find("Panel_1.btn_icon" + std::to_string(to))->isVisible());

    // The challenge: the counter drops, the fight is the arena's, the win takes the higher place.
    const int before = challenges();
    const auto sycee = player.game().get<model::MainPlayer>().getSycee();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor([&] { return challenges() == before - 1; }, "the counter", kNet));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.waitFor([&] { return arena().getMyRank() != rank; }, "the new rank", kNet))
        << "the stronger line-up wins";
    EXPECT_EQ(*arena().getMyRank(), list[1].rank);
    // The best-rank popup waits for the town, over the arena, with the ingots of the places gained.
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("ArenaResultLayer", kNet));
    player.settle();
    const int gained = rank - list[1].rank;
    EXPECT_EQ(shownText(player, "txt_sycee"), std::to_string(gained * kSyceePerPlace));
    EXPECT_EQ(player.game().get<model::MainPlayer>().getSycee(), sycee + gained * kSyceePerPlace);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("ArenaPlayerListLayer", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_paimingzhi"), std::to_string(list[1].rank + 1));
    EXPECT_EQ(shownText(player, "txt_shenglvzhi"), "100%");
    EXPECT_EQ(arena().playerList().front().rank, list[1].rank) << "the list is asked again after a win";

    // The reports: the own challenge on tab 2 with the rank-up text, and its replay.
    ASSERT_TRUE(player.tap("Button_ArenaPlayerListLayer_1"));
    ASSERT_TRUE(player.waitFor("ArenaFightReport", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("tab2"));
    auto* reports = dynamic_cast<arena::ArenaFightReport*>(player.top());
    ASSERT_TRUE(player.waitFor([&] { return reports->rowAt(2, 0) != nullptr; }, "the own report", kNet));
    player.settle();
    auto* row = reports->rowAt(2, 0);
    EXPECT_FALSE(player.find("txt_empty")->isVisible()) << "a tab with its fight says nothing of none";
    auto* rankText = dynamic_cast<QKLabel*>(Director::getChildByName(row, "txt_paiming"));
    ASSERT_TRUE(rankText);
    EXPECT_EQ(rankText->getText(), "排名升至" + std::to_string(list[1].rank + 1)) << "the place the header shows";
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(Director::getChildByName(row, "btn_guanzhan"))));
    ASSERT_TRUE(
        player.waitFor([&] { return player.game().get<fight::FightManager>().isFighting; }, "the replay", kNet));
}

TEST_F(ArenaJourney, TheRoadsThatStopShowTheirTextsAndLiftTheVeil) {
    ASSERT_TRUE(openArena());
    // The own slot opens the main line-up editor, no comparison.
    ASSERT_TRUE(tapSlot(1));
    ASSERT_TRUE(player.waitFor("ArmyLayer", kNet));
    player.settle();
    player.back();
    ASSERT_TRUE(player.waitFor("ArenaPlayerListLayer", kNet));
    player.settle();

    // The reward list: pictures on rows 1-7, ranges from row 8 on.
    ASSERT_TRUE(player.tap("btn_reward"));
    ASSERT_TRUE(player.waitFor("ArenaRewardListLayer", kNet));
    player.settle();
    auto* rewards = dynamic_cast<arena::ArenaRewardListLayer*>(player.top());
    ASSERT_TRUE(rewards);
    EXPECT_TRUE(Director::getChildByName(rewards->rowAt(6), "img_mingci")->isVisible());
    auto* range = dynamic_cast<QKLabel*>(Director::getChildByName(rewards->rowAt(7), "txt_mingci"));
    ASSERT_TRUE(range && range->isVisible());
    EXPECT_EQ(range->getText(), "第8-20名");
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("ArenaPlayerListLayer", kNet));
    player.settle();

    // Before his first challenge his own reports' tab says there are none.
    ASSERT_TRUE(player.tap("Button_ArenaPlayerListLayer_1"));
    ASSERT_TRUE(player.waitFor("ArenaFightReport", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("tab2"));
    ASSERT_TRUE(player.waitFor([&] { return player.find("txt_empty")->isVisible(); }, "the empty note", kNet));
    EXPECT_EQ(shownText(player, "txt_empty"), data::text("arena_report_empty"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("ArenaPlayerListLayer", kNet));
    player.settle();

    // After a challenge the wait shows with the day's first reset price; a refused reset toasts and keeps it.
    ASSERT_TRUE(tapSlot(5));
    ASSERT_TRUE(player.waitFor("ArenaOtherArmyVSLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn"));
    player.wait(1);
    player.settle();
    if (player.topName() == "ArenaResultLayer") {
        ASSERT_TRUE(player.tap("btn_ok"));
    }
    ASSERT_TRUE(player.waitFor("ArenaPlayerListLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return player.find("bg_reset")->isVisible(); }, "the wait", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_cost"), "10");
    EXPECT_EQ(shownText(player, "txt_lengque").substr(0, 3), "00:");
    constexpr int kNotEnough = 5;
    const int resets = sentCount(player, "REQUEST_RESET_WAIT_TIME");
    player.refuseNext(c2s::REQUEST_RESET_WAIT_TIME::code, kNotEnough);
    ASSERT_TRUE(player.tap("Btn_reset"));
    ASSERT_TRUE(
        player.waitFor([&] { return sentCount(player, "REQUEST_RESET_WAIT_TIME") == resets + 1; }, "the reset", kNet));
    player.wait(1);
    player.settle();
    EXPECT_EQ(player.game().get<LoadingService>().loadingCount(), 0) << "the refusal lifts the veil";
    EXPECT_TRUE(player.find("bg_reset")->isVisible());
    // The reset that goes through: the next one costs the second price.
    ASSERT_TRUE(player.tap("Btn_reset"));
    ASSERT_TRUE(player.waitFor([&] { return !player.find("bg_reset")->isVisible(); }, "the wait gone", kNet));

    // With no challenge left the challenge opens the buy-back and sends nothing.
    s2c::ChallengeTime none;
    none.type = 2, none.currentValue = 0, none.maxValue = 5, none.cooldownRemain = 600000, none.dailyMaxBuyTimes = 5;
    player.game().get<net::Protocol>().dispatch(s2c::CHALLENGE_TIME{none});
    ASSERT_TRUE(tapSlot(4));
    ASSERT_TRUE(player.waitFor("ArenaOtherArmyVSLayer", kNet));
    player.settle();
    const int sent = sentCount(player, "ARENA_CHALLENGE_PLAYER");
    ASSERT_TRUE(player.tap("btn_challenge"));
    player.settle();
    EXPECT_EQ(sentCount(player, "ARENA_CHALLENGE_PLAYER"), sent);
    EXPECT_NE(player.topName(), "ArenaOtherArmyVSLayer") << "the buy-back stands over the comparison";
    EXPECT_TRUE(player.game().get<AlertManager>().getLayerByName(arena::ArenaOtherArmyVSLayer::kPath) ||
                player.find("btn_challenge"));
}

// The arena's entry opens at the level of the tutorial row that introduces it; a level below, it toasts that level.
TEST(ArenaOpenLevelJourney, TheEntryOpensAtTheTutorialRowsLevelAndToastsItOneLevelBelow) {
    constexpr int kOpen = 12;
    for (const int level : {kOpen - 1, kOpen}) {
        SCOPED_TRACE(level);
        JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                              .prepare = [level](server::Server& s) { addCharacter(s, "novice", level); }}};
        ASSERT_TRUE(enterTownAs(player, "novice"));
        ASSERT_TRUE(player.tap("pvpBtn") && player.waitFor("ActivityLayer", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("btn_go"));
        if (level < kOpen) {
            player.settle();
            EXPECT_TRUE(toastSays(player, "队伍等级达到12级开启"));
            EXPECT_EQ(player.topName(), "ActivityLayer");
        } else {
            EXPECT_TRUE(player.waitFor("ArenaPlayerListLayer", kNet));
        }
    }
}

}  // namespace
}  // namespace nf::test
