// Top-up as a player meets it: from the town's top-up button to a row, the desktop's test payment sheet (cancelled
// it asks for nothing), a test payment the stand-in completes, the
// result with the first purchase's bonus, the VIP level-up screen, the ingots, the VIP level and one more stamina
// purchase a day, all of them still there after a re-login; the first-top-up gift claimed once; a draw the purse
// cannot pay leading to a first top-up and the new level's gift; a payment refused or cut off by a dropped connection
// shows no result and costs nothing, and one confirmed while the connection is down is shown once after the re-login.
#include <gtest/gtest.h>

#include "Server.h"
#include "framework/core/Director.h"
#include "framework/core/Settings.h"
#include "framework/net/Protocol.h"
#include "game/common/AutoTestManager.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/features/top_up/PayLayer.h"
#include "game/features/top_up/PayManager.h"
#include "game/model/MainPlayer.h"
#include "messages/login.h"
#include "messages/top_up.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKLabel.h"

namespace nf::test::top_up_journey {
namespace {

/// A part of the top-up list's row at a position from 1, once the list shows it.
QKWidget* row(JourneyPlayer& player, int position, std::string_view part) {
    auto* list = dynamic_cast<top_up::PayLayer*>(player.top());
    auto* node = list ? list->rowNode(position) : nullptr;
    return node ? dynamic_cast<QKWidget*>(node->findDescendant(part)) : nullptr;
}

bool waitForRows(JourneyPlayer& player) {
    const bool shown = player.waitFor([&] { return row(player, 1, "bg") != nullptr; }, "the rows", kNet);
    player.settle();
    return shown;
}

model::MainPlayer& mainPlayer(JourneyPlayer& player) { return player.game().get<model::MainPlayer>(); }

int staminaPurchases(JourneyPlayer& player) {
    const auto* record = mainPlayer(player).GetChallengeTimesInfo(data::EnumRecoverableResType::PUSH_MAP);
    return record ? record->dailyMaxBuyTimes : -1;
}

}  // namespace

TEST(TopUpJourney, ATestPaymentRaisesIngotsAndVipAndBothSurviveAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "payer"));
    const std::int64_t before = mainPlayer(player).getSycee();
    EXPECT_EQ(mainPlayer(player).getVipLevel(), 0);
    EXPECT_EQ(staminaPurchases(player), 2);

    // The VIP shop is switched on, but a player below VIP 1 is not offered it.
    s2c::SERVER_SWITCH_INFO_RESULT shop;
    shop.switchList = std::vector<s2c::SwitchRecord>{{73, true, 0, 0}};
    player.game().get<net::Protocol>().dispatch(shop);

    ASSERT_TRUE(player.tap("btn_pay"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(waitForRows(player));
    EXPECT_TRUE(row(player, 1, "Img_shouci")->isVisible());
    EXPECT_FALSE(player.find("btn_sc")->isVisible());
    // The sheet names the row and its price as a test payment; cancelled, nothing is asked for.
    ASSERT_TRUE(player.tap(*row(player, 1, "bg")));
    ASSERT_TRUE(player.waitFor("TestPaySheet"));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_title"), "测试支付");
    EXPECT_EQ(shownText(player, "txt_goods"), "60元宝");
    EXPECT_EQ(shownText(player, "txt_price"), "6元");
    ASSERT_TRUE(player.tap("btn_cancel"));
    ASSERT_TRUE(player.waitFor("PayLayer"));
    player.wait(1);
    EXPECT_EQ(player.account("payer")->resource(4), before) << "the stand-in completes any bill it is asked for";
    EXPECT_EQ(mainPlayer(player).getVipLevel(), 0);
    ASSERT_TRUE(player.tap(*row(player, 1, "bg")));  // 6 yuan for 60 ingots, doubled the first time
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor("PayResultLayer", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_result1"), "60");
    EXPECT_EQ(shownText(player, "txt_result2"), "60");
    EXPECT_EQ(mainPlayer(player).getSycee(), before + 120);
    EXPECT_EQ(mainPlayer(player).getVipLevel(), 1);
    EXPECT_EQ(mainPlayer(player).getTotalRecharge(), 6);
    EXPECT_EQ(staminaPurchases(player), 3);  // VIP 1 buys stamina once more a day

    ASSERT_TRUE(player.tap("Btn_OK"));
    ASSERT_TRUE(player.waitFor("VipChangeLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    player.settle();
    // The list now knows the row was bought: no first-purchase mark; and the cached list offers the shop at VIP 1.
    EXPECT_FALSE(row(player, 1, "Img_shouci")->isVisible());
    EXPECT_TRUE(player.find("btn_sc")->isVisible());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));

    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(mainPlayer(player).getSycee(), before + 120);
    EXPECT_EQ(mainPlayer(player).getVipLevel(), 1);
    EXPECT_EQ(staminaPurchases(player), 3);
    const auto account = player.account("payer");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->resource(4), before + 120);

    // A second purchase of the row gives its repeat bonus (none for row 1) and no first-purchase doubling.
    ASSERT_TRUE(player.tap("btn_add_3"));
    ASSERT_TRUE(waitForRows(player));
    ASSERT_TRUE(player.tap(*row(player, 1, "bg")));
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor("PayResultLayer", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_result2"), "0");
    EXPECT_FALSE(player.find("img_rz_bg2")->isVisible());
    EXPECT_EQ(mainPlayer(player).getSycee(), before + 180);
}

TEST(TopUpJourney, InTestModeTheListIsNamedByItsCountAndItsRowsByTheirRechargeIds) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "tester"));
    player.game().get<Settings>().autoTest = true;
    player.game().get<AutoTestManager>().restart();
    ASSERT_TRUE(player.tap("btn_pay"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(waitForRows(player));
    auto& pay = player.game().get<top_up::PayManager>();
    EXPECT_TRUE(player.find("scroll_viewLen_" + std::to_string(pay.rechargeNum())));
    const auto* list = dynamic_cast<top_up::PayLayer*>(player.top());
    const int firstShown = row(player, 1, "bg")->getTag();
    EXPECT_EQ(list->rowNode(1)->getName(), "scroll_view_" + std::to_string(firstShown));
    player.takeFaults();  // the test console's reports are logged
}

TEST(TopUpJourney, EachRowsPictureStandsBetweenItsIngotsAndItsPrice) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "tester"));
    ASSERT_TRUE(player.tap("btn_pay"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(waitForRows(player));
    for (int position = 1; row(player, position, "bg"); ++position) {
        const auto picture = row(player, position, "img_icon")->getWorldBoundingBox();
        for (const char* words : {"txt_sycee", "txt_price"})
            EXPECT_FALSE(overlap(picture, row(player, position, words)->getWorldBoundingBox()))
                << "row " << position << ": " << words;
    }
}

TEST(TopUpJourney, TheFirstTopUpGiftIsClaimedOnceFromTheTown) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "gifted"));
    ASSERT_TRUE(player.waitFor(
        [&] {
            auto* button = player.find("btn_firstpay");
            return button && button->isVisible();
        },
        "the first-top-up entry", kNet));
    ASSERT_TRUE(player.tap("btn_firstpay"));
    ASSERT_TRUE(player.waitFor("NeedFirstPayLayer"));
    player.settle();
    EXPECT_FALSE(player.find("btn_get")->isVisible());  // not earned before a top-up
    ASSERT_TRUE(player.tap("btn_pay"));
    ASSERT_TRUE(waitForRows(player));
    ASSERT_TRUE(player.tap(*row(player, 2, "bg")));
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor("PayResultLayer", kNet));
    EXPECT_TRUE(player.game().get<top_up::PayManager>().getFirstChargeState());
    player.settle();
    ASSERT_TRUE(player.tap("Btn_OK"));
    ASSERT_TRUE(player.waitFor("VipChangeLayer", kNet));
    player.settle();
    for (const std::string_view screen : {"PayLayer", "NeedFirstPayLayer", "MenuLayer"}) {
        ASSERT_TRUE(player.tap("btn_close"));
        ASSERT_TRUE(player.waitFor(screen));
        player.settle();
    }
    ASSERT_TRUE(player.tap("btn_firstpay"));
    ASSERT_TRUE(player.waitFor("NeedFirstPayLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_get"));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    EXPECT_FALSE(player.game().get<top_up::PayManager>().getFirstChargeState());

    // A second claim is the server's to refuse: it says so and changes nothing.
    const std::int64_t sycee = mainPlayer(player).getSycee();
    player.allowLog("1902");
    player.game().get<top_up::PayManager>().requestFirstChargeReward();
    player.wait(1);
    EXPECT_EQ(mainPlayer(player).getSycee(), sycee);

    // Started again, the client knows of the purchase before the top-up list is ever opened, so the town offers no
    // first top-up.
    player.quitAndStartAgain();
    ASSERT_TRUE(enterTownAs(player, "gifted"));
    EXPECT_FALSE(player.game().get<top_up::PayManager>().IsUserFirstPay());
}

TEST(TopUpJourney, AConfirmationThatComesWhileAResultIsOpenWaitsForItAndShowsItsOwnFigures) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "twice"));
    auto& protocol = player.game().get<net::Protocol>();
    protocol.dispatch(s2c::PAY_COMPLETE{true, 3, false, std::nullopt});
    protocol.dispatch(s2c::PAY_COMPLETE{true, 5, false, std::nullopt});
    ASSERT_TRUE(player.waitFor("PayResultLayer"));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_result1"), "680");
    ASSERT_EQ(player.game().get<top_up::PayManager>().waitingResults().size(), 1u);
    ASSERT_TRUE(player.tap("Btn_OK"));
    ASSERT_TRUE(player.waitFor([&] { return shownText(player, "txt_result1") == "1980"; }, "the second result"));
    player.settle();
    EXPECT_TRUE(player.game().get<top_up::PayManager>().waitingResults().empty());
    ASSERT_TRUE(player.tap("Btn_OK"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
}

}  // namespace nf::test::top_up_journey

namespace nf::test::top_up_journey {

TEST(TopUpJourney, ARefusedOrCutOffPaymentShowsNoResultAndCostsNothingAndTheNextOneCompletes) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "unlucky"));
    const std::int64_t before = mainPlayer(player).getSycee();
    ASSERT_TRUE(player.tap("btn_pay"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(waitForRows(player));

    // Refused: the error's toast, no result, nothing paid; the veil has lifted.
    player.allowLog("1901");
    player.refuseNext<c2s::PAY_GET_BILL_NO>(1901);
    ASSERT_TRUE(player.tap(*row(player, 1, "bg")));
    ASSERT_TRUE(confirmTestPayment(player));
    player.wait(1);
    EXPECT_EQ(player.top()->className(), "PayLayer");
    EXPECT_EQ(mainPlayer(player).getSycee(), before);

    // Cut off: the connection ends with the bill unanswered; after the silent re-login nothing was bought.
    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropNext(c2s::PAY_GET_BILL_NO::code);
    ASSERT_TRUE(player.tap(*row(player, 1, "bg")));
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the silent re-login", kNet));
    player.settle();
    EXPECT_EQ(player.top()->className(), "PayLayer");
    EXPECT_EQ(mainPlayer(player).getSycee(), before);
    EXPECT_EQ(mainPlayer(player).getVipLevel(), 0);
    EXPECT_EQ(player.account("unlucky")->resource(4), before);

    // The next purchase completes, with the first purchase's bonus still to be had.
    ASSERT_TRUE(waitForRows(player));
    ASSERT_TRUE(player.tap(*row(player, 1, "bg")));
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor("PayResultLayer", kNet));
    player.settle();
    EXPECT_EQ(mainPlayer(player).getSycee(), before + 120);
}

TEST(TopUpJourney, RunningShortOffersATopUpWhoseFirstBonusAndVipGiftAreTakenAndThenPayForTheDraw) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "short"));
    const std::int64_t account = player.account("short")->id;
    constexpr std::int64_t kPurse = 100, kBatch = 2520;
    player.server().db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = 4", {kPurse, account});
    ASSERT_TRUE(player.reLogin());
    player.climbTo(account, 10);
    ASSERT_TRUE(player.tap("zhaomuBtn"));
    ASSERT_TRUE(player.waitFor("RecruitLayer", kNet));
    player.settle();

    // A batch of ten costs more than the purse: a player who never topped up is offered the first top-up.
    ASSERT_TRUE(player.tap("btn_get3"));
    ASSERT_TRUE(player.waitFor("NeedFirstPayLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_pay"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(waitForRows(player));
    ASSERT_TRUE(player.tap(*row(player, 4, "bg")));  // 1280 ingots for 128 yuan, doubled the first time
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor("PayResultLayer", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_result1"), "1280");
    EXPECT_EQ(shownText(player, "txt_result2"), "1280");
    EXPECT_EQ(mainPlayer(player).getSycee(), kPurse + 2560);
    const int level = mainPlayer(player).getVipLevel();
    EXPECT_EQ(level, 3);

    // The level-up screen offers the new level's gift, claimed once.
    auto& pay = player.game().get<top_up::PayManager>();
    ASSERT_TRUE(player.tap("Btn_OK"));
    ASSERT_TRUE(player.waitFor("VipChangeLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_free"));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("VipChangeLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return pay.isHaveGetVipReward(level); }, "the gift claimed", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_free")->isVisible());
    const std::int64_t afterGift = mainPlayer(player).getSycee();
    EXPECT_EQ(player.account("short")->resource(4), afterGift);

    // Back through the list and the prompt, which now offers the first top-up's gift, to the hall: the batch is paid.
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("NeedFirstPayLayer", kNet));
    player.settle();
    EXPECT_TRUE(player.find("btn_get")->isVisible());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("RecruitLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_get3"));
    ASSERT_TRUE(player.waitFor("GetTenRoleResultLayer", kNet));
    ASSERT_TRUE(
        player.waitFor([&] { return mainPlayer(player).getSycee() == afterGift - kBatch; }, "the batch's price", kNet));
}

TEST(TopUpJourney, AResultStillWaitingIsShownAfterASilentReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "patient"));
    auto& protocol = player.game().get<net::Protocol>();
    protocol.dispatch(s2c::PAY_COMPLETE{true, 3, false, std::nullopt});
    protocol.dispatch(s2c::PAY_COMPLETE{true, 5, false, std::nullopt});
    ASSERT_TRUE(player.waitFor("PayResultLayer"));
    ASSERT_TRUE(player.reLogin());
    auto& pay = player.game().get<top_up::PayManager>();
    ASSERT_EQ(pay.waitingResults().size(), 1u) << "the re-login keeps what this account has still to see";
    ASSERT_TRUE(player.waitFor("PayResultLayer"));
    EXPECT_EQ(shownText(player, "txt_result1"), "680");
    ASSERT_TRUE(player.tap("Btn_OK"));
    ASSERT_TRUE(player.waitFor([&] { return shownText(player, "txt_result1") == "1980"; }, "the second result"));
    player.settle();
    ASSERT_TRUE(player.tap("Btn_OK"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    EXPECT_TRUE(pay.waitingResults().empty());
}

TEST(TopUpJourney, APaymentConfirmedWhileTheConnectionIsDownIsShownOnceAfterTheReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "cutoff"));
    const std::int64_t before = mainPlayer(player).getSycee();
    ASSERT_TRUE(player.tap("btn_pay"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(waitForRows(player));
    ASSERT_TRUE(player.tap(*row(player, 2, "bg")));  // 300 ingots, doubled the first time
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor("PayResultLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("Btn_OK"));
    ASSERT_TRUE(player.waitFor("VipChangeLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(waitForRows(player));

    // The second purchase is confirmed as the connection ends: the bill leaves, the confirmation finds it closed.
    int reconnects = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++reconnects; });
    player.dropAfterNext<s2c::PAY_BILL_NO>();
    ASSERT_TRUE(player.tap(*row(player, 2, "bg")));
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor([&] { return reconnects == 1; }, "the silent re-login", kNet));
    ASSERT_TRUE(player.waitFor("PayResultLayer", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_result1"), "300");
    EXPECT_EQ(shownText(player, "txt_result2"), "30") << "a repeat purchase: the record read as it stood before it";
    EXPECT_EQ(mainPlayer(player).getSycee(), before + 600 + 330);
    EXPECT_EQ(player.account("cutoff")->resource(4), before + 600 + 330);
    ASSERT_TRUE(player.tap("Btn_OK"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(waitForRows(player));
    EXPECT_FALSE(row(player, 2, "Img_shouci")->isVisible());

    // Told once: the next re-login brings no result again.
    ASSERT_TRUE(player.reLogin());
    player.wait(1);
    EXPECT_EQ(player.topName(), "PayLayer");
    EXPECT_TRUE(player.game().get<top_up::PayManager>().waitingResults().empty());
}

}  // namespace nf::test::top_up_journey
