// Stone gambling against the stand-in, from the town through the hub's gambling tab: a coin bet goes at once; an
// ingot bet asks, and with the box ticked the next goes at once; the pick asks and opens level 4, whose bet passes
// the VIP gate and asks in the cost popup with the uses left; one-key below VIP 7 offers the top-up, at VIP 7 the
// chooser starts a batch whose held reward list comes out with its count line; pick-up empties the grid; a full bag
// ignores one-key; closing mid-batch shows the held list; a connection dropped mid-batch comes back with no batch.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/RewardListMessage.h"
#include "game/common/RewardManager.h"
#include "game/data/Texts.h"
#include "game/features/encounters/GambleMainLayer.h"
#include "game/features/encounters/GambleManager.h"
#include "game/model/BagManager.h"
#include "messages/encounters.h"
#include "support/EncounterSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::gamble_journey {
namespace {

using encounters::GambleManager;

constexpr int kLevel = 40;
constexpr int kToken = 30191;

class GambleJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "gambler")); }
    GambleManager& gamble() { return player.game().get<GambleManager>(); }
    std::int64_t account() { return player.account("gambler")->id; }
    /// Opens levels on the stand-in; the next bet's state tells the client.
    void openOnServer(int mask) {
        player.server().db().exec("UPDATE betting_states SET mask = ? WHERE account = ? AND game = 1",
                                  {std::int64_t(mask), account()});
    }
    void openScreen() {
        auto* tab = openEncounterTab(player, 6, kNet);
        ASSERT_TRUE(tab);
        ASSERT_TRUE(player.tap(*tab->find("btn_go")));
        ASSERT_TRUE(player.waitFor("GambleMainLayer", kNet));
        player.settle();
    }
    void bet(int level, int bagAfter) {
        ASSERT_TRUE(player.tap("btn_" + std::to_string(level)));
        ASSERT_TRUE(player.waitFor([&] { return gamble().getBagNum() == bagAfter; }, "the bet's place", kNet));
        player.settle();
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addCharacter(s, "gambler", kLevel);
                              giveBagItems(s, "gambler", {{kToken, 3}});
                              s.db().exec("UPDATE players SET vip = 3");
                              s.db().exec("UPDATE resources SET amount = 600000 WHERE kind = 3");
                              s.db().exec("UPDATE resources SET amount = 2000 WHERE kind = 4");
                          }}};
};

TEST_F(GambleJourney, BetsAskAsTheirPriceSaysThePickOpensLevelFourAndOneKeyWaitsForVipSeven) {
    openScreen();
    EXPECT_TRUE(player.find("btn_1")->isTouchEnabled());
    EXPECT_FALSE(player.find("btn_3")->isTouchEnabled());
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_bag"))->getText(), "石袋：0/40");

    bet(1, 1);  // coins: no question
    EXPECT_EQ(player.topName(), "GambleMainLayer");
    EXPECT_EQ(sentCount(player, "REQUEST_BET_BY_TYPE"), 1);
    EXPECT_FALSE(shownOnTop(player, "img_res_bg4.img_res_icon")) << "level 4 shows its token";
    EXPECT_TRUE(shownOnTop(player, "img_res_bg4.img_sl"));

    openOnServer(1 | 4);
    bet(1, 2);
    ASSERT_TRUE(player.find("btn_3")->isTouchEnabled()) << "the state after the bet opened level 3";
    ASSERT_TRUE(player.tap("btn_3"));  // ingots: the question with its box
    ASSERT_TRUE(player.waitFor("OperateSureTip", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("CheckBox_Game_1"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return gamble().getBagNum() == 3; }, "the ingot bet", kNet));
    EXPECT_TRUE(gamble().gamble_cost_tip[3]);
    player.settle();
    openOnServer(1 | 4);
    bet(1, 4);
    bet(3, 5);  // the box was ticked: at once
    EXPECT_EQ(player.topName(), "GambleMainLayer");
    openOnServer(1);
    bet(1, 6);

    // The pick, in ingots, asks; it opens level 4, which greys the pick.
    ASSERT_TRUE(player.find("btn_zhenxuan")->isTouchEnabled());
    ASSERT_TRUE(player.tap("btn_zhenxuan"));
    ASSERT_TRUE(player.waitFor("OperateSureTip", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return gamble().getStateByIndex(4); }, "level 4 open", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_zhenxuan")->isTouchEnabled());

    // Level 4: the VIP gate lets VIP 3 through once; the token is asked for with the uses left.
    ASSERT_TRUE(player.tap("btn_4"));
    ASSERT_TRUE(player.waitFor("GambleZXSure", kNet));
    player.settle();
    auto* uses = dynamic_cast<QKLabel*>(player.find("txt_numb"));
    ASSERT_TRUE(uses && uses->isVisible());
    EXPECT_NE(uses->getText().find("1"), std::string::npos) << uses->getText();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return gamble().getBagNum() == 7; }, "the token bet", kNet));
    player.settle();
    EXPECT_EQ(player.game().get<model::BagManager>().getItemNumById(kToken), 2);

    // Below VIP 7 one-key offers the top-up.
    ASSERT_TRUE(player.tap("btn_yjds"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_cancel"));
    player.settle();
    EXPECT_EQ(player.topName(), "GambleMainLayer");
    EXPECT_EQ(sentCount(player, "REQUEST_BATCH_BET_AUTO"), 0);

    // Pick-up empties the grid into the bag.
    ASSERT_TRUE(player.tap("btn_qbsq"));
    ASSERT_TRUE(player.waitFor([&] { return gamble().getBagNum() == 0; }, "the pick-up", kNet));
    player.settle();
    auto* screen = dynamic_cast<encounters::GambleMainLayer*>(player.top());
    ASSERT_TRUE(screen);
    for (const auto& slot : screen->allPanels()) EXPECT_EQ(slot.stone_index, 0) << "no slot shows a place";
}

TEST_F(GambleJourney, ABatchHoldsItsRewardsUntilItsFirstArrivalPlaysOrTheScreenCloses) {
    player.server().db().exec("UPDATE players SET vip = 7 WHERE account = ?", {account()});
    ASSERT_TRUE(player.reLogin(kNet));
    openScreen();
    ASSERT_TRUE(player.tap("btn_yjds"));
    ASSERT_TRUE(player.waitFor("GambleChoose", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_cishu1"));
    ASSERT_TRUE(player.waitFor([&] { return gamble().batchBetAutoCount == 10; }, "the batch", kNet));
    EXPECT_EQ(gamble().getBagNum(), 10);
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet)) << "the first arrival's end lets the list out";
    player.settle();
    auto* line = dynamic_cast<QKLabel*>(player.find("txt_cishu"));
    ASSERT_TRUE(line && line->isVisible());
    EXPECT_NE(line->getText().find("10"), std::string::npos) << line->getText();
    EXPECT_FALSE(gamble().batchBetAuto);
    ASSERT_TRUE(player.tap("btn_ok"));
    player.settle();

    // Forty fill the bag: one-key then does nothing.
    ASSERT_TRUE(player.tap("btn_yjds"));
    ASSERT_TRUE(player.waitFor("GambleChoose", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_cishu3"));
    ASSERT_TRUE(player.waitFor([&] { return gamble().getBagNum() == GambleManager::bagMaxNum; }, "a full bag", kNet));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_yjds"));
    player.settle();
    EXPECT_EQ(player.topName(), "GambleMainLayer");

    // Closing mid-batch: the held list shows with its count line.
    ASSERT_TRUE(player.tap("btn_qbsq"));
    ASSERT_TRUE(player.waitFor([&] { return gamble().getBagNum() == 0; }, "the pick-up", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_yjds"));
    ASSERT_TRUE(player.waitFor("GambleChoose", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_cishu1"));
    ASSERT_TRUE(player.waitFor([&] { return gamble().getBagNum() == 10; }, "the second batch", kNet));
    ASSERT_TRUE(gamble().batchBetAuto);
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    player.settle();
    EXPECT_TRUE(player.find("txt_cishu")->isVisible());
    EXPECT_FALSE(gamble().batchBetAuto);
    EXPECT_FALSE(player.game().get<RewardManager>().stopShow());
}

TEST_F(GambleJourney, AConnectionDroppedMidBatchComesBackWithNoBatchAndTheButtonsAnswer) {
    player.server().db().exec("UPDATE players SET vip = 7 WHERE account = ?", {account()});
    ASSERT_TRUE(player.reLogin(kNet));
    openScreen();
    player.server().dropNext(c2s::REQUEST_BATCH_BET_AUTO::code);
    ASSERT_TRUE(player.tap("btn_yjds"));
    ASSERT_TRUE(player.waitFor("GambleChoose", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_cishu1"));
    ASSERT_TRUE(player.waitFor([&] { return !gamble().batchBetAuto; }, "the batch forgotten at the re-login", kNet));
    player.settle();
    EXPECT_FALSE(player.game().get<RewardManager>().stopShow());
    ASSERT_EQ(player.topName(), "GambleMainLayer");
    const int before = gamble().getBagNum();
    bet(1, before + 1);
}

}  // namespace
}  // namespace nf::test::gamble_journey
