// The top-up events as a player meets them from the town: the card-flip board, where a card without score is
// refused at no cost, a top-up earns score, a card opens and its reward stays after a re-login, and a paid reset
// turns every card back; and the super rebate, earned by a top-up and claimed once.
#include <gtest/gtest.h>

#include "framework/core/Director.h"
#include "game/connection/CommonManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/top_up/PayLayer.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/RechargePaiLayer.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::flip_board_journey {
namespace {

constexpr int kResetCost = 50;

bool reLogin(JourneyPlayer& player) {
    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    const bool done = player.waitFor([&] { return completions == 1; }, "the silent re-login", kNet);
    player.settle();
    return done;
}

QKWidget* row(JourneyPlayer& player, int position) {
    auto* list = dynamic_cast<top_up::PayLayer*>(player.top());
    auto* node = list ? list->rowNode(position) : nullptr;
    return node ? dynamic_cast<QKWidget*>(node->findDescendant("bg")) : nullptr;
}

/// On the top-up list: one purchase of the row at that position, its result and level-up closed.
bool buyRow(JourneyPlayer& player, int position) {
    if (!player.waitFor([&] { return row(player, position) != nullptr; }, "the rows", kNet)) return false;
    player.settle();
    if (!player.tap(*row(player, position)) || !confirmTestPayment(player) || !player.waitFor("PayResultLayer", kNet))
        return false;
    player.settle();
    if (!player.tap("Btn_OK") || !player.waitFor("VipChangeLayer", kNet) || !player.tap("btn_close")) return false;
    if (!player.waitFor("PayLayer", kNet)) return false;
    player.settle();
    return true;
}

model::MainPlayer& me(JourneyPlayer& player) { return player.game().get<model::MainPlayer>(); }

top_up::RechargePaiLayer* board(JourneyPlayer& player) { return dynamic_cast<top_up::RechargePaiLayer*>(player.top()); }

bool openBoard(JourneyPlayer& player) {
    if (!player.tap("rechargeCard") || !player.waitFor("RechargePaiLayer", kNet)) return false;
    const bool drawn =
        player.waitFor([&] { return board(player) && board(player)->ui()->isVisible(); }, "the board", kNet);
    player.settle();
    return drawn;
}

int faceUpCards(top_up::RechargePaiLayer& b) {
    int up = 0;
    for (int p = 1; p <= top_up::kFlipCards; ++p) up += b.faceUp(p) ? 1 : 0;
    return up;
}

}  // namespace

TEST(FlipBoardJourney, ACardPaidWithTopUpScoreKeepsItsRewardAfterAReLoginAndAResetTurnsAllBack) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "flipper"));
    ASSERT_TRUE(player.find("rechargeCard")->isVisible());
    ASSERT_TRUE(openBoard(player));
    auto& pay = player.game().get<top_up::PayManager>();
    EXPECT_EQ(pay.getRechargeCardScore(), 0);

    // Without score the server refuses the card: nothing turns, nothing is spent.
    const std::int64_t sycee = me(player).getSycee();
    player.allowLog("1913");
    ASSERT_TRUE(player.tap(*board(player)->card(3)));
    player.wait(1);
    EXPECT_EQ(faceUpCards(*board(player)), 0);
    EXPECT_EQ(me(player).getSycee(), sycee);
    EXPECT_FALSE(board(player)->blocked());

    // A 30-yuan top-up earns 300 score.
    ASSERT_TRUE(player.tap("btn_pay"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(buyRow(player, 2));
    EXPECT_EQ(pay.getRechargeCardScore(), 300);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("RechargePaiLayer", kNet));
    player.settle();

    ASSERT_TRUE(player.tap(*board(player)->card(3)));
    // The card turns where it lies: the open effect plays on it, not a card's height above it.
    QKWidget* third = board(player)->card(3);
    ASSERT_TRUE(player.waitFor([&] { return third->getParent()->getChildByName("open3") != nullptr; },
                               "the open effect", kNet));
    EXPECT_TRUE(third->getBoundingBox().contains(third->getParent()->getChildByName("open3")->getPosition()));
    ASSERT_TRUE(player.waitFor([&] { return board(player)->faceUp(3) && !board(player)->blocked(); },
                               "the card turned up", kNet));
    player.settle();
    EXPECT_EQ(pay.getRechargeCardScore(), 200);
    EXPECT_EQ(pay.getRechargeCardCount(1), 1);
    const auto rewards = pay.getRechargeCardUserItemList(1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].index, 2);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));

    // After a re-login the server still shows the card up, and the score spent stays spent.
    ASSERT_TRUE(reLogin(player));
    ASSERT_TRUE(openBoard(player));
    EXPECT_TRUE(board(player)->faceUp(3));
    EXPECT_EQ(pay.getRechargeCardScore(), 200);

    // The reset shows every card, turns them back and shuffles; the board is then all backs.
    const std::int64_t before = me(player).getSycee();
    ASSERT_TRUE(player.tap("btn_reset"));
    ASSERT_TRUE(player.waitFor("OperateSureTip"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return board(player) && board(player)->resetting(); }, "the reveal", kNet));
    ASSERT_TRUE(
        player.waitFor([&] { return !board(player)->resetting() && !board(player)->blocked(); }, "the shuffle", kNet));
    player.settle();
    EXPECT_EQ(faceUpCards(*board(player)), 0);
    EXPECT_EQ(me(player).getSycee(), before - kResetCost);
    // The board starts over: every card may be opened again, as the server counts, not none.
    EXPECT_EQ(pay.getRechargeCardCount(1), 0);
    EXPECT_NE(shownText(player, "txt_shuoming2").find("10"), std::string::npos) << shownText(player, "txt_shuoming2");

    // The preview shows each of the board's rewards whole inside its list, the fifth of a row too.
    ASSERT_TRUE(player.tap("btn_checkreward"));
    ASSERT_TRUE(player.waitFor("RechargeRewardLayer", kNet));
    player.settle();
    auto* preview = dynamic_cast<top_up::RechargeRewardLayer*>(player.top());
    ASSERT_TRUE(preview);
    ASSERT_GE(preview->rewards().size(), std::size_t(top_up::RechargeRewardLayer::kPerRow));
    const auto area = player.find("panel_neirong")->getWorldBoundingBox();
    for (int i = 0; i < top_up::RechargeRewardLayer::kPerRow; ++i) {
        QKWidget* slot = preview->slotAt(i);
        ASSERT_TRUE(slot) << i;
        const auto box = slot->getWorldBoundingBox();
        EXPECT_GE(box.minX(), area.minX()) << "reward " << i;
        EXPECT_LE(box.maxX(), area.maxX()) << "reward " << i;
    }
}

TEST(FlipBoardJourney, TheSuperRebateIsEarnedByATopUpAndClaimedOnce) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "rebater"));
    ASSERT_TRUE(player.find("btn_cjfl")->isVisible());
    // The stand-in's rebate runs for two weeks: its time left reads in days and hours, on the button and inside.
    EXPECT_TRUE(inDaysAndHours(shownText(player, "cjfltxt_time"))) << shownText(player, "cjfltxt_time");
    ASSERT_TRUE(player.tap("btn_cjfl"));
    ASSERT_TRUE(player.waitFor("ChaoJiFanLiLayer", kNet));
    auto& events = player.game().get<events::OperationActivitiesManager>();
    ASSERT_TRUE(player.waitFor([&] { return events.ChaojiFanLiLq().has_value(); }, "the state", kNet));
    player.settle();
    EXPECT_TRUE(inDaysAndHours(shownText(player, "txt_sj2"))) << shownText(player, "txt_sj2");
    EXPECT_EQ(events.ChaojiFanLiLq(), 0);
    EXPECT_TRUE(player.find("btn_qwcz")->isVisible());
    EXPECT_FALSE(player.find("btn_lq")->isVisible());
    EXPECT_FALSE(player.find("btn_icon4")->isVisible());  // a gift of three goods

    ASSERT_TRUE(player.tap("btn_qwcz"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(buyRow(player, 2));
    for (const std::string_view screen : {"ChaoJiFanLiLayer", "MenuLayer"}) {
        ASSERT_TRUE(player.tap(screen == "MenuLayer" ? "btn_gb" : "btn_close"));
        ASSERT_TRUE(player.waitFor(screen));
        player.settle();
    }

    const int held = player.game().get<model::BagManager>().getItemNumById(1151);
    ASSERT_TRUE(player.tap("btn_cjfl"));
    ASSERT_TRUE(player.waitFor("ChaoJiFanLiLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return events.ChaojiFanLiLq() == 1; }, "the gift earned", kNet));
    player.settle();
    ASSERT_TRUE(player.find("btn_lq")->isVisible());
    ASSERT_TRUE(player.tap("btn_lq"));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("ChaoJiFanLiLayer"));
    ASSERT_TRUE(player.waitFor([&] { return events.ChaojiFanLiLq() == 2; }, "the gift claimed", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_lq")->isTouchEnabled());
    EXPECT_EQ(player.game().get<model::BagManager>().getItemNumById(1151), held + 2);

    // A second claim is the server's to refuse; it changes nothing.
    player.allowLog("2901");
    events.requestRebateRewardRequst();
    player.wait(1);
    EXPECT_EQ(player.game().get<model::BagManager>().getItemNumById(1151), held + 2);
}

}  // namespace nf::test::flip_board_journey
