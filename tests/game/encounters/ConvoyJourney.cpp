// The escort convoy and the escort challenge against the stand-in, from the town's encounters button.
//
// The convoy: a free re-roll, then a paid one, after which the best cart greys the re-roll; the cart sets out, its
// countdown runs out on the screen and the cart shows arrived; its coins are claimed. Cutting a journey short below
// the VIP level it needs offers the top-up instead.
//
// The challenge: a challenge starts a fight through the stand-in; the next one inside the wait is refused with its
// toast; the day's last challenge leaves the day used up; after the escort's days the final reward's preview confirms
// and claims it.
#include <gtest/gtest.h>

#include "Database.h"
#include "Server.h"

#include "game/common/RedPoint.h"
#include "game/data/Texts.h"
#include "game/features/encounters/EscortTranLayer.h"
#include "game/features/encounters/EscortingLayer.h"
#include "game/features/encounters/QiyuHomeLayer.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"
#include "support/EncounterSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::convoy_journey {
namespace {

using encounters::EscortingLayer;
using encounters::EscortTranLayer;
using encounters::QiyuManager;

constexpr int kLevel = 25;
constexpr int kStartSycee = 300, kFirstReRollPrice = 20;
constexpr int kBestCartCoins = 100000;
// In seconds: two hours, or 7200, against the half hour shown for the plain cart.
constexpr double kBestCartJourney = 120 * 60;

// Each test enters the town as a fresh level 25 character that prepare adds to the server. The
// helpers read the screen and the managers at the moment of the call, so their results follow the
// game as messages arrive.
class ConvoyJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "carter")); }

    // Gives null whenever something other than the encounters screen is on top, such as a popup or
    // a fight.
    encounters::QiyuHomeLayer* hub() { return dynamic_cast<encounters::QiyuHomeLayer*>(player.top()); }
    // Finds the open tab as the wanted type, or null if the hub is not on top or another tab is
    // open. The pointer belongs to the screen, so tests fetch it again after a re-login or a
    // fight.
    template <class Tab>
    Tab* tab() {
        auto* h = hub();
        return h ? dynamic_cast<Tab*>(h->currQiyuLayer()) : nullptr;
    }
    // Goes from the town to one tab of the encounters screen. A failed assertion here ends only
    // this helper and not the test that called it, so callers check the result of tab() before
    // using it.
    void openTab(int kind) {
        ASSERT_TRUE(player.waitFor([&] { return player.find("qiyuBtn") && player.find("qiyuBtn")->isVisible(); },
                                   "the encounters button", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("qiyuBtn"));
        ASSERT_TRUE(player.waitFor("QiyuHomeLayer", kNet));
        player.settle();
        ASSERT_TRUE(tapEncounterTab(player, kind));
        player.settle();
    }
    QKWidget* in(encounters::QiyuTabScreen* screen, const std::string& name) { return screen->find(name); }
    // A button counts as usable only if it is visible, takes touches and is not greyed; any one of
    // these failing is enough to make it unusable.
    bool usable(QKWidget* w) { return w->isVisible() && w->isTouchEnabled() && !w->isGrayEnabled(); }
    std::string text(QKWidget* w) { return dynamic_cast<QKLabel*>(w)->getText(); }
    const QiyuManager& qiyu() { return player.game().get<QiyuManager>(); }
    std::int64_t sycee() { return player.game().get<model::MainPlayer>().getSycee(); }
    std::int64_t coins() { return player.game().get<model::MainPlayer>().getCoin(); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& s) { addCharacter(s, "carter", kLevel); }}};
};

TEST_F(ConvoyJourney, TheCartIsReRolledToTheBestSetsOutArrivesOnTheScreenAndPaysItsCoins) {
    openTab(3);
    auto* convoy = tab<EscortTranLayer>();
    ASSERT_TRUE(convoy);
    // The red point on the tab button follows the cart: shown while one can be sent, gone while it
    // travels, and back once there are coins to claim.
    EXPECT_TRUE(hasRedPoint(*player.find("qiyuButton_3"))) << "a cart waits with journeys left";
    EXPECT_EQ(convoy->state(), EscortTranLayer::Choosing);
    EXPECT_TRUE(in(convoy, "panel_biaoche1.img_xuanzhongdi")->isVisible());
    EXPECT_TRUE(in(convoy, "img_bg3")->isVisible()) << "a free re-roll is left";
    EXPECT_EQ(text(in(convoy, "txt_yabiaotime")), "00:30:00");

    ASSERT_TRUE(player.tap(*in(convoy, "btn_shuaxin")));
    // The wait is on the manager's data, which changes with the server's answer; settle then gives
    // the screen time to follow before it is read.
    ASSERT_TRUE(player.waitFor([&] { return qiyu().yabiaoData()->id == 3; }, "the free re-roll", kNet));
    player.settle();
    // The balance has not moved, which shows that this re-roll was the free one.
    EXPECT_EQ(sycee(), kStartSycee);
    EXPECT_TRUE(in(convoy, "panel_biaoche3.img_xuanzhongdi")->isVisible());
    EXPECT_FALSE(in(convoy, "panel_biaoche1.img_xuanzhongdi")->isVisible());
    EXPECT_TRUE(in(convoy, "img_bg4")->isVisible()) << "the next re-roll has a price";
    EXPECT_EQ(text(in(convoy, "img_bg4.txt_num")), std::to_string(kFirstReRollPrice));

    ASSERT_TRUE(player.tap(*in(convoy, "btn_shuaxin")));
    ASSERT_TRUE(player.waitFor([&] { return qiyu().yabiaoData()->id == 5; }, "the paid re-roll", kNet));
    player.settle();
    // 300 - 20 = 280: the price shown before the tap is what was taken.
    EXPECT_EQ(sycee(), kStartSycee - kFirstReRollPrice);
    // The greyed re-roll must not take the setting out with it, so the other button is checked as
    // well.
    EXPECT_FALSE(usable(in(convoy, "btn_shuaxin"))) << "the best cart cannot be re-rolled";
    EXPECT_TRUE(usable(in(convoy, "btn_yabiao")));
    EXPECT_EQ(text(in(convoy, "txt_yabiaojiangli")), std::to_string(kBestCartCoins));

    ASSERT_TRUE(player.tap(*in(convoy, "btn_yabiao")));
    ASSERT_TRUE(player.waitFor([&] { return convoy->state() == EscortTranLayer::UnderWay; }, "setting out", kNet));
    player.settle();
    EXPECT_TRUE(convoy->counting());
    EXPECT_TRUE(in(convoy, "img_yabiaozhong")->isVisible());
    EXPECT_TRUE(in(convoy, "btn_jiasu")->isVisible());
    EXPECT_FALSE(hasRedPoint(*player.find("qiyuButton_3"))) << "nothing to do while the cart is on its way";

    // Cutting short needs a VIP level this player lacks: the top-up is offered and nothing is asked.
    const int asked = sentCount(player, "REQUEST_CLEAR_YABIAO_CD");
    ASSERT_TRUE(player.tap(*in(convoy, "btn_jiasu")));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    // The offer is made from what the client knows already; the number of requests sent has not
    // changed.
    EXPECT_EQ(sentCount(player, "REQUEST_CLEAR_YABIAO_CD"), asked);
    // The offer has to be closed first, because hub() finds the encounters screen only when it is
    // on top.
    player.back();
    ASSERT_TRUE(player.waitFor("QiyuHomeLayer", kNet));

    // Almost there: the screen counts the last seconds down itself and shows the cart arrived.
    ASSERT_TRUE(player.moveServerClockAndReLogin(kBestCartJourney - 5));
    openTab(3);
    convoy = tab<EscortTranLayer>();
    ASSERT_TRUE(convoy);
    ASSERT_EQ(convoy->state(), EscortTranLayer::UnderWay);
    // Counted after the tab is open, so that any query made while opening it is not blamed on the
    // arrival.
    const auto messages = sentCount(player, "QUERY_YABIAO");
    // Eight seconds outlast the five that can remain, so the countdown reaches zero while the
    // screen is showing.
    player.wait(8);
    player.settle();
    EXPECT_EQ(convoy->state(), EscortTranLayer::Arrived);
    EXPECT_FALSE(convoy->counting());
    EXPECT_EQ(sentCount(player, "QUERY_YABIAO"), messages) << "arrival needs no answer from the server";
    EXPECT_EQ(text(in(convoy, "txt_yabiaotime")), "00:00:00");
    EXPECT_TRUE(in(convoy, "btn_lingqu")->isVisible());
    EXPECT_TRUE(hasRedPoint(*player.find("qiyuButton_3"))) << "the coins wait";

    // Read just before the claim, so the difference is the cart's pay alone.
    const auto before = coins();
    ASSERT_TRUE(player.tap(*in(convoy, "btn_lingqu")));
    ASSERT_TRUE(player.waitFor([&] { return convoy->state() == EscortTranLayer::Choosing; }, "the claim", kNet));
    player.settle();
    EXPECT_EQ(coins(), before + kBestCartCoins);
    EXPECT_TRUE(in(convoy, "panel_biaoche1.img_xuanzhongdi")->isVisible()) << "the next cart starts plain";
    EXPECT_EQ(text(in(convoy, "txt_yabiaonum")), "2");
}

// Follows one escort from its first challenge to the final reward. Time is passed by moving the
// server's clock and logging in again, and the day's count is set directly in the server's
// database.
TEST_F(ConvoyJourney, AChallengeIsFoughtTheNextWaitsTheDayRunsOutAndTheFinishedEscortIsClaimed) {
    openTab(4);
    auto* escort = tab<EscortingLayer>();
    ASSERT_TRUE(escort);
    EXPECT_TRUE(in(escort, "bg_escorting")->isVisible());
    EXPECT_TRUE(usable(in(escort, "btn_hujia")));
    EXPECT_EQ(text(in(escort, "txt_days")), "0/3");
    EXPECT_TRUE(hasRedPoint(*player.find("qiyuButton_4")));

    ASSERT_TRUE(player.tap(*in(escort, "btn_hujia")));
    // The tap leads into a fight, and the result screen has to be left before the encounters
    // screen is on top again.
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("QiyuHomeLayer", kNet));
    player.settle();
    escort = tab<EscortingLayer>();
    ASSERT_TRUE(escort);
    EXPECT_EQ(qiyu().escortingInfo()->times, 1);
    // The status is a pair whose first part is the state. Coming means that the next challenge
    // still has to wait, which the label, the greyed button and the running countdown all have to
    // show.
    EXPECT_EQ(qiyu().getEscortingStatus()->first, QiyuManager::Escorting_Status_Coming);
    EXPECT_TRUE(in(escort, "lbl_coming")->isVisible());
    EXPECT_FALSE(usable(in(escort, "btn_hujia")));
    EXPECT_TRUE(escort->waiting());
    EXPECT_FALSE(hasRedPoint(*player.find("qiyuButton_4")));

    const int challenges = sentCount(player, "CHALLENGE_ESCORTING");
    // The button is unusable during the wait, so the request goes straight to the manager. This
    // shows that the manager refuses by itself and does not rely on the greyed button.
    player.game().get<QiyuManager>().requestChallengeEscorting();
    EXPECT_TRUE(toastSays(player, data::text("QiyuManager_hujia_tips3")));
    EXPECT_EQ(sentCount(player, "CHALLENGE_ESCORTING"), challenges) << "nothing is sent inside the wait";

    // The day's last challenge: the stand-in has counted three already.
    player.server().db().exec("UPDATE escorts SET times = 3, last = 0 WHERE account = ?",
                              {player.account("carter")->id});
    // The row was changed behind the client's back, so it has to log in again to learn the new
    // count. The last time of 0 puts the previous fight far in the past, which ends the wait.
    ASSERT_TRUE(player.moveServerClockAndReLogin(60));
    openTab(4);
    escort = tab<EscortingLayer>();
    ASSERT_TRUE(escort);
    ASSERT_TRUE(player.tap(*in(escort, "btn_hujia")));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("QiyuHomeLayer", kNet));
    player.settle();
    escort = tab<EscortingLayer>();
    // Three counted challenges and the one just fought use up the day, so the state is now the
    // spent day and no longer the wait.
    EXPECT_EQ(qiyu().getEscortingStatus()->first, QiyuManager::Escorting_Status_TodayTimes_Is_Zero);
    EXPECT_TRUE(in(escort, "txt_complete")->isVisible());
    EXPECT_FALSE(usable(in(escort, "btn_hujia")));

    // Before its end the preview only shows the reward.
    ASSERT_TRUE(player.tap(*in(escort, "img_day")));
    ASSERT_TRUE(player.waitFor("GiftListMessage", kNet));
    // The preview has a confirm button, but it stays hidden until the escort is over.
    EXPECT_FALSE(player.top()->find("btn_ok")->isVisible());
    player.back();
    ASSERT_TRUE(player.waitFor("QiyuHomeLayer", kNet));

    // Three days on the escort is over.
    ASSERT_TRUE(player.moveServerClockAndReLogin(3 * 86400));
    // The mark comes with the server's data after the login, so the test waits for it before
    // opening the tab.
    ASSERT_TRUE(player.waitFor([&] { return qiyu().escortingFinishMark(); }, "the escort's end", kNet));
    openTab(4);
    escort = tab<EscortingLayer>();
    ASSERT_TRUE(escort);
    // Taken after the login, so that nothing gained on the way in counts as the reward.
    const auto before = coins();
    ASSERT_TRUE(player.tap(*in(escort, "img_day")));
    ASSERT_TRUE(player.waitFor("GiftListMessage", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    // Any rise in coins will do here; the exact sum is not part of this test.
    ASSERT_TRUE(player.waitFor([&] { return coins() > before; }, "the final reward", kNet));
    player.settle();
    EXPECT_FALSE(qiyu().escortingFinishMark()) << "a new escort has begun";
    // The claim starts the next escort at once, with its day count back at 0.
    EXPECT_EQ(qiyu().escortingInfo()->days, 0);
}

}  // namespace
}  // namespace nf::test::convoy_journey
