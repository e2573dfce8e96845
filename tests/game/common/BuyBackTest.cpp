// Buying back recoverable counters: the road through owned items, the VIP gate and today's purchases to the
// buy-back dialog, the dialog's texts and prices for each counter, and the server's answer closing it by name.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/common/OperateSure.h"
#include "game/common/ReplyLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/TopBar.h"
#include "game/data/PlayerResTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/top_up/VipRuleManager.h"
#include "messages/common.h"
#include "widgets/QKLabel.h"

namespace nf::buy_back_test {
namespace {

using R = data::EnumRecoverableResType;
using data::stringUtils::format;

struct BuyBackTest : test::DialogFixture {
    std::string label(BaseLayer& layer, std::string_view name) { return layer.find<QKLabel>(name)->getText(); }
    // Gives an empty string when no toast is on screen, so a comparison with an expected text
    // fails cleanly instead of following a null pointer.
    std::string lastToast() {
        auto* toast = dynamic_cast<ToastMessage*>(town->findDescendant("ToastMessage"));
        return toast ? toast->find<QKLabel>("text")->getText() : "";
    }
};

TEST_F(BuyBackTest, TheDialogNamesPriceAmountAndPurchasesLeftForEachKindOfCounter) {
    player->vip = 1;
    // The amounts come from the resource table, so the expected texts follow the data; the prices
    // are written out and do not.
    const auto& stamina = *data::PlayerResConfigure().objectByID(1);
    struct Case {
        R type;
        bool wanted;
        std::string title, content;
    };
    // The flag picks the title: true when the player asked to buy, false when the counter ran
    // short. PUSH_MAP with true reads as buying, HERO with false as having none left.
    const Case cases[] = {
        {R::PUSH_MAP, true, data::text("replayLayer_buy_tili"),
         *format(data::text("replayLayer_buy_tili_tips"), 50, stamina.amount)},
        {R::HERO, false, data::text("replayLayer_no_tili"),
         *format(data::text("replayLayer_buy_tili_tips"), 20, data::PlayerResConfigure().objectByID(25)->amount)},
        {R::SKILL_POINT, true, data::text("replayLayer_buy_skill"),
         *format(data::text("replayLayer_buy_skill_tips"), 20)},
        {R::BAOZI, false, data::text("youli_text5"), *format(data::text("youli_text6"), 10)},
        {R::MINE, true, data::text("replayLayer_buy_JieLing"), "是否花费20元宝购买1劫矿令？"},
    };
    for (const auto& c : cases) {
        auto& dialog = ReplyLayer::open(c.type, c.wanted);
        EXPECT_EQ(label(dialog, "txt_title"), c.title) << static_cast<int>(c.type);
        EXPECT_EQ(label(dialog, "txt_content"), c.content) << static_cast<int>(c.type);
        alerts->close();
        frame();
    }
    // Nothing has been bought today, so the text shows the full allowance of VIP 1, which is
    // three.
    auto& dialog = ReplyLayer::open(R::PUSH_MAP, true);
    EXPECT_EQ(label(dialog, "txt_des"), *format(data::text("replayLayer_today_left_times"), 3));
}

TEST_F(BuyBackTest, ThePriceFollowsTodaysPurchasesAndACounterWithoutAPrivilegeAllowsNone) {
    player->vip = 2;
    // The index is the number of purchases already made: 0 and 1 cost 50, 2 and 3 cost 100, 4 and
    // 5 cost 200, and from 6 on the price stays at 400.
    const double expected[] = {50, 50, 100, 100, 200, 200, 400, 400, 400};
    for (int bought = 0; bought < 9; ++bought) {
        // The third value is today's purchases and the last the daily limit. The loop runs past
        // that limit of 4, which shows that need() only looks up the price; the limit is enforced
        // on the road to the dialog.
        player->counters[R::PUSH_MAP] = {0, 120, bought, 4};
        EXPECT_EQ(ReplyLayer::open(R::PUSH_MAP, true).need(), expected[bought]) << bought;
        alerts->close();
        frame();
    }
    // A counter without a privilege still opens and still has a price, the first one of 50.
    auto& none = ReplyLayer::open(R::MOHEYA1, true);  // no VIP privilege: no purchase today
    EXPECT_EQ(none.need(), 50);
    alerts->close();
    frame();
    auto& mine = ReplyLayer::open(R::MINE, true);
    EXPECT_EQ(label(mine, "txt_des"), *format(data::text("replayLayer_today_left_times"), 0));
}

TEST_F(BuyBackTest, TheCachedDialogForgetsTheLastCountersTextsForAnUnlistedOne) {
    auto& stamina = ReplyLayer::open(R::PUSH_MAP, true);
    const std::string layoutContent = data::text("replayLayer_default_tips");
    // Makes sure the stamina text differs from the layout's default; otherwise finding the default
    // later would not prove that the text had been put back.
    EXPECT_NE(label(stamina, "txt_content"), layoutContent);
    alerts->close();
    frame();
    auto& other = ReplyLayer::open(R::REVENGE, true);
    // Being the same object, the dialog would still show the stamina texts if opening it did not
    // first restore the layout's own.
    EXPECT_EQ(&other, &stamina) << "the dialog is cached";
    EXPECT_EQ(label(other, "txt_title"), data::text("replayLayer_buy_tili")) << "the layout's own title";
    EXPECT_EQ(label(other, "txt_content"), layoutContent);
    EXPECT_EQ(label(other, "txt_des"), "");
}

TEST_F(BuyBackTest, OkBuysOnceWithEnoughIngotsAndOtherwiseOffersToTopUp) {
    // Ten ingots are less than the first price of 50, so OK leads to the top-up offer and no
    // request is sent.
    player->sycee = 10;
    auto& dialog = ReplyLayer::open(R::PUSH_MAP, true);
    tap(dialog, "btn_ok");
    EXPECT_EQ(player->calls, std::vector<std::string>{"topUpOffer"});
    EXPECT_TRUE(std::find(sent.begin(), sent.end(), c2s::BUY_CHALLENGE_TIMES::code) == sent.end());
    player->sycee = 1000;
    // The same dialog is tapped again, as the top-up offer did not close it. This time 1000 ingots
    // cover the price and exactly one request goes out.
    tap(dialog, "btn_ok");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c2s::BUY_CHALLENGE_TIMES::code), 1);
    // The loading sign stands for the open request; it goes when the server's answer arrives.
    EXPECT_EQ(loading->loadingCount(), 1);
    EXPECT_EQ(alerts->getTopLayer(), &dialog) << "open while the request is under way";
}

TEST_F(BuyBackTest, TheServersAnswerClosesTheBuyBackDialogEvenUnderAnotherPopup) {
    auto& dialog = ReplyLayer::open(R::PUSH_MAP, true);
    tap(dialog, "btn_ok");
    // Now the buy-back dialog is no longer on top. Closing whatever popup is topmost would take
    // away this one and leave the finished purchase open.
    auto& reward = common->showOperateSureLayer([](const std::any&) {});  // a popup shown meanwhile
    receive(s2c::BUY_TIME_RESULT{1, 1});
    EXPECT_EQ(loading->loadingCount(), 0);
    EXPECT_EQ(lastToast(), data::text("common_buy_suc"));
    EXPECT_EQ(alerts->getTopLayer(), &reward);
    // Only the later popup remains, so the dialog underneath was the one closed.
    EXPECT_EQ(alerts->openLayers().size(), 1u);
}

TEST_F(BuyBackTest, OwnedItemsComeFirstAndTheirToastWaitsForTheServer) {
    // Entries are item id and count. Both items restore stamina; 30010 is offered first although
    // there are more of 30018.
    player->bag = {{30010, 2}, {30018, 5}};
    common->showReplyLayer(R::PUSH_MAP);
    auto* offer = dynamic_cast<OperateSure*>(alerts->getTopLayer());
    ASSERT_TRUE(offer);
    EXPECT_EQ(label(*offer, "txt_title"), *format(data::text("CommonManager_good_num_desc"), "大还丹", 2));
    EXPECT_EQ(label(*offer, "txt_message"), *format(data::text("CommonManager_good_duihuan"), 120));
    tap(*offer, "btn_ok");
    EXPECT_EQ(player->calls, std::vector<std::string>{"use 30010 x2"});
    // The item has been used on the client's side, but the gain is not announced until the
    // callback below runs.
    EXPECT_NE(lastToast(), *format(data::text("CommonManager_tili_zengjia"), 120)) << "not before the server agreed";
    // Runs the callback handed over with the use of the item, in place of the server's agreement.
    player->lastUsed();
    frame();
    EXPECT_EQ(lastToast(), *format(data::text("CommonManager_tili_zengjia"), 120));

    // With the first item gone, the road falls through to the next one in the bag.
    player->bag = {{30018, 5}};
    common->showReplyLayer(R::PUSH_MAP);
    EXPECT_EQ(label(*alerts->getTopLayer(), "txt_title"),
              *format(data::text("CommonManager_good_num_desc"), "小还丹", 5));
    alerts->close();
    frame();
    player->bag = {{30010, 2}};
    player->vip = 5;
    common->showReplyLayer(R::SKILL_POINT);
    EXPECT_TRUE(dynamic_cast<ReplyLayer*>(alerts->getTopLayer())) << "skill points never take items";
}

TEST_F(BuyBackTest, TheVipGateWinsOverThePurchasesLeftAndNoneLeftPointsToTheNextVipLevel) {
    // Three of three purchases are used and the VIP level is too low as well, so both checks would
    // stop the player. The texts that follow show which one answers first.
    player->counters[R::CLIMB] = {0, 10, 3, 3};
    common->showReplyLayer(R::CLIMB, false);  // climbing needs VIP 1
    auto* gate = alerts->getTopLayer();
    ASSERT_TRUE(dynamic_cast<OperateSure*>(gate));
    EXPECT_EQ(label(*gate, "txt_title"), data::text("CommonManager_wuliangshanshi_not_enough"));
    EXPECT_EQ(label(*gate, "txt_message"), *format(data::text("CommonManager_need_vip2"), 1));
    tap(*gate, "btn_ok");
    EXPECT_EQ(player->calls, std::vector<std::string>{"topUp"});

    // VIP 1 passes the gate with the counter unchanged, so the used-up purchases now decide and a
    // higher level is offered.
    player->vip = 1;
    common->showReplyLayer(R::CLIMB, true);
    auto* more = alerts->getTopLayer();
    ASSERT_TRUE(dynamic_cast<OperateSure*>(more));
    EXPECT_EQ(label(*more, "txt_title"), data::text("CommonManager_out_time"));
    EXPECT_NE(label(*more, "txt_message").find("VIP"), std::string::npos);
    alerts->close();
    frame();

    // With no higher level to point to, a toast takes the place of the offer and no popup opens.
    player->vip = 99;  // no level gives more
    player->counters[R::PUSH_MAP] = {0, 120, 20, 20};
    common->showReplyLayer(R::PUSH_MAP, false);
    EXPECT_EQ(alerts->getTopLayer(), nullptr);
    EXPECT_EQ(lastToast(), data::text("CommonManager_out_time_today2"));
}

TEST_F(BuyBackTest, ACounterOutsideTheTableOpensTheBuyBackDialogAtOnce) {
    // The owned stamina item is there to show that it is not offered for a counter it does not
    // belong to.
    player->bag = {{30010, 2}};
    common->showReplyLayer(R::MINE, false);
    auto* dialog = dynamic_cast<ReplyLayer*>(alerts->getTopLayer());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->type(), R::MINE);
    EXPECT_EQ(label(*dialog, "txt_title"), data::text("replayLayer_no_JieLing"));
}

TEST_F(BuyBackTest, TheTopBarsPlusLeadsEachCounterToItsWayOfGettingMore) {
    // Has to exist before buyMore() is called for a counter, since that way leads through it.
    game.emplace<top_up::VipRuleManager>();
    // Coins: owned coin bags go to the bag's count chooser (without one the mall's coin buying opens, as its journey
    // shows).
    player->bag = {{30003, 2}};
    kit::buyMore(data::HeadResType::COIN);
    EXPECT_EQ(player->calls, std::vector<std::string>{"useItem 30003 chooser"});
    // Counters go through the VIP rules: owned arena tokens are offered first, mine tokens straight to the dialog.
    player->bag = {{30011, 1}};
    kit::buyMore(data::HeadResType::QUNHAO);
    auto* offer = dynamic_cast<OperateSure*>(alerts->getTopLayer());
    ASSERT_TRUE(offer);
    EXPECT_EQ(label(*offer, "txt_title"), *format(data::text("CommonManager_good_num_desc"), "群豪令", 1));
    alerts->close();
    frame();
    // The title below is the one for buying, not the one for having run short: the plus passes the
    // request on as wanted, unlike the direct call with false in the test above.
    kit::buyMore(data::HeadResType::JIEKUANGLING);
    auto* dialog = dynamic_cast<ReplyLayer*>(alerts->getTopLayer());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->type(), R::MINE);
    EXPECT_EQ(label(*dialog, "txt_title"), data::text("replayLayer_buy_JieLing"));
}

}  // namespace
}  // namespace nf::buy_back_test
