// The events centre as a player meets it from the town: nothing to claim before a top-up; two 300-ingot top-ups light
// the events button, the centre's single top-up tier is claimed once for each and the total top-up goal once, by
// taps; after a re-login the server's progress shows the same claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Server.h"
#include "events/Activities.h"
#include "framework/net/NetClient.h"
#include "game/common/RedPoint.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/RewardTables.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/Activity_Casino.h"
#include "game/features/events/Activity_Fanxian.h"
#include "game/features/events/Activity_MoneyShop.h"
#include "game/features/events/Activity_RewardIcon.h"
#include "game/features/events/Activity_TuanGou.h"
#include "game/features/events/Activity_common.h"
#include "game/features/events/Activity_exchangegoods.h"
#include "game/features/events/Activity_jianghumoney.h"
#include "game/features/events/Activity_limitshop.h"
#include "game/features/events/Activity_online.h"
#include "game/features/events/Activity_scoreexchange.h"
#include "game/features/events/AnniversaryMainLayer.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/AnniversaryPages.h"
#include "game/features/events/CulturePages.h"
#include "game/features/events/GoldenCardLayer.h"
#include "game/features/events/GoldenCardManager.h"
#include "game/features/events/MyTrain.h"
#include "game/features/events/OpenServiceHomeLayer.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/top_up/PayLayer.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/events.h"
#include "support/DeviceZone.h"
#include "support/EventSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::test {
namespace {

constexpr int kLevel = 5;
constexpr int kTotal = 601, kSingle = 701, kRecruitScore = 3101;
constexpr int k300Row = 2, k300Tier = 1, kFirstGoal = 1;
constexpr int kGoalGoods = 30010, kGoalGoodsCount = 5;

bool claim(JourneyPlayer& player, int position) {
    QKButton* button = claimButton(player, position);
    if (!button || !player.tap(*button) || !player.waitFor("RewardListMessage", kNet)) return false;
    player.settle();
    if (!player.tap("btn_ok") || !player.waitFor("OpenServiceHomeLayer", kNet)) return false;
    player.settle();
    return true;
}

/// A 300-ingot top-up from the town's button, what it brings up closed (its result, the ticket it used, the level
/// reached), back in the town.
bool topUp300(JourneyPlayer& player) {
    if (!player.tap("btn_pay")) return false;
    auto row = [&]() -> QKWidget* {
        auto* list = dynamic_cast<top_up::PayLayer*>(player.top());
        auto* node = list ? list->rowNode(k300Row) : nullptr;
        return node ? dynamic_cast<QKWidget*>(node->findDescendant("bg")) : nullptr;
    };
    if (!player.waitFor([&] { return row() != nullptr; }, "the rows", kNet)) return false;
    player.settle();
    if (!player.tap(*row()) || !confirmTestPayment(player) || !player.waitFor("PayResultLayer", kNet)) return false;
    for (int step = 0; step < 6; ++step) {
        player.wait(1);  // what follows a closed popup opens a moment later
        player.settle();
        const auto top = player.top()->className();
        if (top == "PayLayer") break;
        const bool closed = top == "PayResultLayer"       ? player.tap("Btn_OK")
                            : top == "VipChangeLayer"     ? player.tap("btn_close")
                            : top == "TicketSuccessLayer" ? player.tap(*player.top()->ui())
                                                          : false;
        if (!closed) return false;
    }
    if (!player.waitFor("PayLayer", kNet) || !player.tap("btn_close") || !player.waitFor("MenuLayer", kNet))
        return false;
    player.settle();
    return true;
}

bool backToTown(JourneyPlayer& player) {
    if (!player.tap("btn_return") || !player.waitFor("MenuLayer", kNet)) return false;
    player.settle();
    return true;
}

}  // namespace

// More tabs than the frame holds: the list runs down its frame to the frame's foot, where it ended ~80 above it with
// its last tab cut off over empty frame, at either width.
TEST(EventsJourney, TheTabListFillsItsFrameDownToTheFoot) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        s2c::ACTIVITY_INFO_LIST list;
        list.info.emplace();
        const double now = data::GetGameTime();
        for (int i = 0; i < 9; ++i) {
            s2c::ActivityInfoRecord r;
            r.id = 601 + i;
            r.type = 6;
            r.name = r.title = "累计充值" + std::to_string(i + 1);
            r.reward = "600|3,0,20000|1";
            r.status = 2;
            r.beginTime = data::GetCorrectDate("%Y-%m-%d %H:%M:%S", now - 86400);
            r.endTime = data::GetCorrectDate("%Y-%m-%d %H:%M:%S", now + 86400);
            list.info->push_back(r);
        }
        the<net::Protocol>().dispatch(list);
        the<events::OperationActivitiesManager>().openHomeLayer(0);
        ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer"));
        player.settle();
        ASSERT_FALSE(player.find("btn_wdpy")->isVisible());
        const Rect tabs = player.find("panel_buttons")->getWorldBoundingBox();
        const Rect frame = player.find("panel_frame")->getWorldBoundingBox();
        EXPECT_LE(tabs.minY() - frame.minY(), 16) << "the list's foot above the frame's";
        EXPECT_GE(tabs.minY(), frame.minY());
    }
}

TEST(EventsJourney, TopUpRewardsAreClaimedFromTheCentreOnceEachAndKeptAfterAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "festive"));
    // The events button opens at level 4.
    player.climbTo(player.account("festive")->id, kLevel);
    auto& events = player.game().get<events::OperationActivitiesManager>();
    ASSERT_TRUE(player.find("btn_huodong")->isVisible());
    EXPECT_TRUE(hasRedPoint(*player.find("btn_huodong"))) << "the first day's login goal is reached";

    // Before a top-up the centre opens on the total top-up, the heaviest; the single top-up has nothing to claim.
    ASSERT_TRUE(openCentre(player));
    EXPECT_EQ(centre(player)->selectedtype(), kTotal);
    // The total's details wrap beside its stamp; the recruiting event, which shows none, reads across the page.
    const auto detailsWidth = [&] { return page(player)->find<QKLabel>("txt_content")->getContentSize().width; };
    EXPECT_LE(detailsWidth(), 430);
    ASSERT_TRUE(chooseTab(player, kRecruitScore));
    EXPECT_GT(detailsWidth(), 430);
    ASSERT_TRUE(chooseTab(player, kSingle));
    ASSERT_TRUE(claimButton(player, k300Tier));
    EXPECT_TRUE(player.whyNotTappable(*claimButton(player, k300Tier)).has_value());
    ASSERT_TRUE(backToTown(player));

    ASSERT_TRUE(topUp300(player));
    ASSERT_TRUE(topUp300(player));
    ASSERT_EQ(player.top()->className(), "MenuLayer");
    EXPECT_TRUE(events.isHaveRewardCanGet(0)) << "the town's button lights at its next refresh";
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kSingle));
    const auto& ids = centre(player)->activityIndex();
    QKWidget* tab = centre(player)->tab(int(std::ranges::find(ids, kSingle) - ids.begin()) + 1);
    ASSERT_TRUE(tab);
    EXPECT_TRUE(hasRedPoint(*dynamic_cast<QKWidget*>(tab->findDescendant("btn_tab"))));

    // The 300 tier: two top-ups, two claims, then the button greys; the limit shows.
    ASSERT_TRUE(claim(player, k300Tier));
    ASSERT_TRUE(claim(player, k300Tier));
    const auto* tier = events.getActivityRewardData(kSingle, 300);
    ASSERT_TRUE(tier);
    EXPECT_EQ(tier->gottime, 2);
    EXPECT_EQ(events.getActivityRewardStatus(kSingle, 300), events::Status_CanNotGet);
    EXPECT_TRUE(player.whyNotTappable(*claimButton(player, k300Tier)).has_value());

    // The total top-up's first goal of 600: claimed, it sinks below the others under its seal.
    const int goods = player.game().get<model::BagManager>().getItemNumById(kGoalGoods);
    const std::int64_t coins = player.game().get<model::MainPlayer>().getCoin();
    ASSERT_TRUE(chooseTab(player, kTotal));
    EXPECT_EQ(events.getActivityVaule(kTotal), 600);
    ASSERT_TRUE(claim(player, kFirstGoal));
    ASSERT_TRUE(player.waitFor(
        [&] { return player.game().get<model::BagManager>().getItemNumById(kGoalGoods) == goods + kGoalGoodsCount; },
        "the goal's goods", kNet));
    EXPECT_GT(player.game().get<model::MainPlayer>().getCoin(), coins);
    EXPECT_EQ(page(player)->order().back(), kFirstGoal);
    EXPECT_EQ(events.getActivityRewardStatus(kTotal, 600), events::Status_Got);

    // After a re-login the server's progress says the same.
    ASSERT_TRUE(backToTown(player));
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(events.getActivityRewardStatus(kTotal, 600), events::Status_Got);
    EXPECT_EQ(events.getActivityRewardData(kSingle, 300)->gottime, 2);
    EXPECT_EQ(events.getActivityRewardStatus(kSingle, 300), events::Status_CanNotGet);
    EXPECT_EQ(events.getActivityVaule(kTotal), 600);
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kTotal));
    EXPECT_FALSE(claimButton(player, kFirstGoal)->isVisible());
}

}  // namespace nf::test

namespace nf::test {
namespace {

constexpr int kLevelGoals = 501, kCasino = 901, kMoneyShop = 1701, kHotShop = 3401, kFullCut = 3501, kGroupBuy = 3601;
constexpr int kNoneLeft = 2906, kSoldOut = 2912;
constexpr std::int64_t kStartSycee = 2000;

void patron(server::Server& server) {
    addCharacter(server, "patron", 10);
    server.db().exec("UPDATE resources SET amount = ? WHERE kind = 4", {kStartSycee});
}

std::int64_t sycee(JourneyPlayer& player) { return player.game().get<model::MainPlayer>().getSycee(); }

template <class Page>
Page* shown(JourneyPlayer& player) {
    auto* c = centre(player);
    return c ? dynamic_cast<Page*>(c->currentDetailsLayer()) : nullptr;
}

/// Waits for what a claim, bet or purchase changes, and closes the list of rewards it shows (a single reward is a
/// toast), back in the centre.
bool done(JourneyPlayer& player, const std::function<bool()>& changed) {
    if (!player.waitFor(changed, "the answer", kNet)) return false;
    player.settle();
    if (player.top() && player.top()->className() == "RewardListMessage") {
        if (!player.tap("btn_ok") || !player.waitFor("OpenServiceHomeLayer", kNet)) return false;
        player.settle();
    }
    return true;
}

bool confirm(JourneyPlayer& player) {
    if (!player.waitFor("OperateSure", kNet)) return false;
    player.settle();
    return player.tap("btn_ok");
}

bool veilDown(JourneyPlayer& player) {
    return player.waitFor([&] { return player.top() && player.top()->className() != "LoadingLayer"; }, "the veil",
                          kNet);
}

}  // namespace

TEST(EventsJourney, TheCentresOwnPagesClaimBetAndBuyAgainstTheStandIn) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = patron});
    ASSERT_TRUE(enterTownAs(player, "patron"));
    auto& events = player.game().get<events::OperationActivitiesManager>();
    ASSERT_TRUE(openCentre(player));

    // A level goal on the common page: claimed, it sinks under its seal.
    ASSERT_TRUE(chooseTab(player, kLevelGoals));
    ASSERT_TRUE(claimButton(player, 1) && player.tap(*claimButton(player, 1)));
    ASSERT_TRUE(done(player, [&] { return events.getActivityRewardStatus(kLevelGoals, 5) == events::Status_Got; }));
    EXPECT_EQ(page(player)->order().back(), 1);

    // The casino: a bet costs its sycee and brings back what the stand-in says; a refused one toasts, lifts the veil
    // and leaves the next spending counted.
    ASSERT_TRUE(chooseTab(player, kCasino));
    ASSERT_TRUE(shown<events::Activity_Casino>(player));
    EXPECT_TRUE(inDaysAndHours(shownText(player, "txt_remaintime"))) << "an event of two weeks counts in days";
    ASSERT_TRUE(player.tap("btn_duqian"));
    ASSERT_TRUE(done(player, [&] { return events.getActivityVaule(kCasino) == 1; }));
    EXPECT_EQ(sycee(player), kStartSycee - 20 + 30);
    EXPECT_FALSE(events.skipSyceeExpendMark());
    player.refuseNext<c2s::GOT_ACTIVITY_REWARD>(kNoneLeft);
    ASSERT_TRUE(player.tap("btn_duqian"));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, "次数已用完"); }, "the refusal's toast", kNet));
    ASSERT_TRUE(veilDown(player));
    EXPECT_FALSE(events.skipSyceeExpendMark());
    EXPECT_EQ(events.getActivityVaule(kCasino), 1);

    // The money shop: the second tier bought through the confirm, the others grey, its first row claimed.
    ASSERT_TRUE(chooseTab(player, kMoneyShop));
    ASSERT_TRUE(player.tap("btn_type2"));
    EXPECT_EQ(shown<events::Activity_MoneyShop>(player)->shownTier(), 2);
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(confirm(player));
    ASSERT_TRUE(player.waitFor([&] { return events.getActivityInfo(kMoneyShop)->shopType == 2; }, "the tier", kNet));
    player.settle();
    EXPECT_TRUE(toastSays(player, "成功购买二档"));
    EXPECT_EQ(sycee(player), kStartSycee + 10 - 300);
    EXPECT_TRUE(player.whyNotTappable(*player.find("btn_type1")).has_value());
    EXPECT_TRUE(player.whyNotTappable(*player.find("btn_buy")).has_value());
    auto* shop = shown<events::Activity_MoneyShop>(player);
    ASSERT_TRUE(shop->row(0) && shop->row(1));
    EXPECT_TRUE(player.whyNotTappable(*dynamic_cast<QKWidget*>(shop->row(1)->findDescendant("btn_get"))))
        << "the second day's row is not due";
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(shop->row(0)->findDescendant("btn_get"))));
    ASSERT_TRUE(done(player, [&] { return events.moneyShopTier(kMoneyShop, 2)->rewardData[0].status == 0; }));

    // The limited hot shop: a refused purchase leaves the dialog open with its toast and no veil; the next one
    // closes it and the remaining counts drop.
    ASSERT_TRUE(chooseTab(player, kHotShop));
    auto* hot = shown<events::Activity_limitshop>(player);
    ASSERT_TRUE(hot && hot->row(0));
    EXPECT_TRUE(inDaysAndHours(shownText(player, "txt_shengyunumber")));
    const int selfLeft = hot->goods()[0].as<events::ShopGoods>()->selfLeft();
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(hot->row(0)->findDescendant("Button_LimitShop_1"))));
    ASSERT_TRUE(player.waitFor("CommShoppingLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_add"));
    EXPECT_EQ(dynamic_cast<events::CommShoppingLayer*>(player.top())->quantity(), 2);
    player.refuseNext<c2s::LIMIT_HOT_BUY_REQUEST>(kSoldOut);
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, "商品已售罄"); }, "the refusal's toast", kNet));
    ASSERT_TRUE(veilDown(player));
    EXPECT_EQ(player.top()->className(), "CommShoppingLayer");
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(done(player, [&] { return player.top()->className() == "OpenServiceHomeLayer"; }));
    EXPECT_EQ(shown<events::Activity_limitshop>(player)->goods()[0].as<events::ShopGoods>()->selfLeft(), selfLeft - 2);

    // The full cut: one piece through the confirm; the second piece of a goods brings one back, in the history.
    ASSERT_TRUE(chooseTab(player, kFullCut));
    for (int piece = 1; piece <= 2; ++piece) {
        auto* cut = shown<events::Activity_Fanxian>(player);
        ASSERT_TRUE(cut && cut->row(0));
        ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(cut->row(0)->findDescendant("Button_LimitShop_1"))));
        ASSERT_TRUE(confirm(player));
        ASSERT_TRUE(
            done(player, [&] { return events.getActivityInfo(kFullCut)->buyList.size() == std::size_t(piece); }));
    }
    const auto* record = events.getActivityInfo(kFullCut);
    EXPECT_EQ(record->buyList.size(), 2u);
    EXPECT_EQ(record->buyBackList.size(), 1u);
    EXPECT_EQ(record->consumeNum, 200);
    // The history: today's two purchases in one cell of one line, the piece given back on the other tab.
    ASSERT_TRUE(player.tap("btn_buyhistory"));
    ASSERT_TRUE(player.waitFor("Activity_FanxianHistory", kNet));
    player.settle();
    auto* history = dynamic_cast<events::Activity_FanxianHistory*>(player.top());
    ASSERT_TRUE(history);
    ASSERT_EQ(history->groups(0).size(), 1u);
    EXPECT_EQ(history->groups(0)[0].lines.size(), 2u);
    const auto icons = [](QKWidget& cell) {
        return std::ranges::count_if(cell.getChildren(), [](const auto& c) { return c->getName() == "history_icon"; });
    };
    ASSERT_TRUE(history->groupCell(0, 0));
    EXPECT_EQ(history->groupCell(0, 0)->getSize().height, events::Activity_FanxianHistory::groupHeight(2));
    EXPECT_EQ(icons(*history->groupCell(0, 0)), 2);
    ASSERT_TRUE(player.tap("tab2"));
    EXPECT_EQ(history->tab(), 1);
    ASSERT_EQ(history->groups(1).size(), 1u);
    ASSERT_TRUE(history->groupCell(1, 0));
    EXPECT_EQ(icons(*history->groupCell(1, 0)), 1);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_moneyback"));
    ASSERT_TRUE(player.waitFor("Activity_MoneyBack", kNet));
    player.settle();
    auto* bar = dynamic_cast<QKLoadingBar*>(player.find("bar_jindu"));
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->getPercent(), 0) << "the spending moved the money-back bar";
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer", kNet));
}

// The limited hot shop's buying dialog stands over the centre's page frame, inside it, alone on the dark veil with
// its one close inside the window, at both widths: centred on the window it left the tabs' column and the page's rows
// in sight around it.
TEST(EventsJourney, TheHotShopsDialogStandsOverThePageFrameItsTotalClearOfTheBuyButton) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width, .start = JourneyOptions::Start::Game, .prepare = patron});
        ASSERT_TRUE(enterTownAs(player, "patron"));
        ASSERT_TRUE(openCentre(player));
        ASSERT_TRUE(chooseTab(player, kHotShop));
        auto* hot = shown<events::Activity_limitshop>(player);
        ASSERT_TRUE(hot && hot->row(0));
        const auto* pageFrame = dynamic_cast<QKWidget*>(centre(player)->find("panel_frame"));
        ASSERT_TRUE(pageFrame);
        ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(hot->row(0)->findDescendant("Button_LimitShop_1"))));
        ASSERT_TRUE(player.waitFor("CommShoppingLayer", kNet));
        player.settle();
        const QKWidget* frame = topPopupFrame(player);
        ASSERT_TRUE(frame);
        EXPECT_EQ(outsideOfFrameBelow(*frame, *pageFrame), "");
        // Its close, beyond its corner, stays inside the window where the dialog fills the page.
        const QKButton* close = closeButtonOf(*frame);
        ASSERT_TRUE(close);
        EXPECT_LE(close->getWorldBoundingBox().maxX(), player.designSize().width);
        EXPECT_EQ(stackFaults(player), std::vector<std::string>{});
        EXPECT_EQ(popupLayoutFaults(*frame), std::vector<std::string>{});
        EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{});
        // The total stands clear above the buy button, which touched its box.
        const auto price = player.find("img_newprice_bg")->getWorldBoundingBox();
        const auto buy = player.find("btn_buy")->getWorldBoundingBox();
        EXPECT_GE(std::max(price.minY() - buy.maxY(), buy.minY() - price.maxY()), 12.f);
    }
}

TEST(EventsJourney, GroupBuyUnitsMoveTheLadderAndTheListsShowTheCast) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = patron});
    ASSERT_TRUE(enterTownAs(player, "patron"));
    auto& events = player.game().get<events::OperationActivitiesManager>();
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kGroupBuy));
    const auto goods = [&] { return shown<events::Activity_TuanGou>(player)->goods()[0].as<events::GrouponGoods>(); };
    const auto ladderFace = [&](int k, const char* face) {
        QKWidget* line =
            kit::part(*shown<events::Activity_TuanGou>(player)->row(0), "panel_cell_price" + std::to_string(k));
        return line && kit::part(*line, face)->isVisible();
    };
    ASSERT_TRUE(shown<events::Activity_TuanGou>(player) && shown<events::Activity_TuanGou>(player)->row(0));
    // The cast has bought 46 of the first goods: the base price is in force, the first tier 4 units away.
    const int before = goods()->serverBuyCurrentNum;
    EXPECT_EQ(before, 46);
    EXPECT_TRUE(ladderFace(1, "img_dangqian"));
    EXPECT_TRUE(ladderFace(2, "img_weidacheng"));

    ASSERT_TRUE(player.tap(*kit::part(*shown<events::Activity_TuanGou>(player)->row(0), "btn_buy")));
    ASSERT_TRUE(player.waitFor("TuangouShoppingLayer", kNet));
    player.settle();
    for (int n = 0; n < 4; ++n) ASSERT_TRUE(player.tap("btn_add"));
    auto* dialog = dynamic_cast<events::TuangouShoppingLayer*>(player.top());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->quantity(), 5);
    // The preview: 51 units pass the first tier; 49 more reach the next; 40 sycee back on each of the 5.
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("lbl_remaining_title"))->getString(), "再售出49件即可降价");
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(*player.find("img_fanyuanbao"), "txt_price"))->getString(), "200");
    // A refused purchase leaves the dialog open, with its toast and no veil.
    player.refuseNext<c2s::GROUPON_BUY_REQUEST>(2918);
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, "已达团购上限"); }, "the refusal's toast", kNet));
    ASSERT_TRUE(veilDown(player));
    EXPECT_EQ(player.top()->className(), "TuangouShoppingLayer");
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(done(player, [&] { return player.top()->className() == "OpenServiceHomeLayer"; }));
    EXPECT_EQ(goods()->serverBuyCurrentNum, before + 5);
    EXPECT_EQ(goods()->selfBuyCurrentNum, 5);
    EXPECT_EQ(sycee(player), kStartSycee - 5 * 300);
    EXPECT_TRUE(ladderFace(1, "img_yidacheng"));
    EXPECT_TRUE(ladderFace(2, "img_dangqian"));
    EXPECT_TRUE(player.whyNotTappable(*kit::part(*shown<events::Activity_TuanGou>(player)->row(0), "btn_buy")))
        << "the limit is reached";

    // The own list: the goods with its sycee back; its buyers: the cast first, the player last.
    ASSERT_TRUE(player.tap("btn_mytuangou"));
    ASSERT_TRUE(player.waitFor("MyTuanGouLayer", kNet));
    player.settle();
    auto* mine = dynamic_cast<events::MyTuanGouLayer*>(player.top());
    ASSERT_TRUE(mine && mine->row(0));
    EXPECT_EQ(mine->goods().size(), 1u);
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(*kit::part(*mine->row(0), "img_fanyuanbao"), "txt_price"))->getString(),
              "200");
    ASSERT_TRUE(player.tap(*kit::part(*mine->row(0), "btn_xiangqing")));
    ASSERT_TRUE(player.waitFor("TuangouHistoryLayer", kNet));
    player.settle();
    const auto& buyers = dynamic_cast<events::TuanGouHistoryLayer*>(player.top())->buyers();
    ASSERT_EQ(buyers.size(), 4u);
    EXPECT_FALSE(buyers.front().name.empty());
    EXPECT_FALSE(buyers.front().guildName.empty()) << "the cast's guilds";
    EXPECT_EQ(buyers.back().playerId, player.game().get<model::MainPlayer>().getPlayerId());
    EXPECT_EQ(buyers.back().num, 5);
    EXPECT_EQ(events.getGrouponHistoryList(1).size(), 4u);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MyTuanGouLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer", kNet));
}

}  // namespace nf::test

// The score ranking and the fund against the stand-in: the ranking shows the cast at its head and asks for fresh
// progress each time it is chosen; the extra reward opens from its band. The fund: a tier above the player's VIP
// level opens the VIP dialog, one beyond the sycee the shortage dialog; with sycee (after a re-login) a tier is
// bought through the confirm, the other tiers grey, a reached row is claimed and sinks, and the next level lights
// the town's badge, the tab and the row. Above the level cap a buy only toasts.
namespace nf::test {
namespace {

constexpr int kScoreRanking = 1401, kFund = 2601;
constexpr int kFundPrice = 300, kFirstReturn = 150, kFundLevel = 10, kNextReturnLevel = 20;

void saver(server::Server& server) {
    addCharacter(server, "saver", kFundLevel);
    server.db().exec("UPDATE resources SET amount = ? WHERE kind = 4", {kFundPrice - 50});
}

void veteran(server::Server& server) {
    addCharacter(server, "veteran", 41);
    server.db().exec("UPDATE resources SET amount = ? WHERE kind = 4", {kStartSycee});
}

QKWidget* fundRowButton(JourneyPlayer& player, int place) {
    auto* fund = shown<events::Activity_jianghumoney>(player);
    QKWidget* row = fund ? fund->row(place) : nullptr;
    return row ? dynamic_cast<QKWidget*>(row->findDescendant("btn_get")) : nullptr;
}

bool tapAndWait(JourneyPlayer& player, std::string_view button, std::string_view screen) {
    if (!player.tap(button) || !player.waitFor(screen, kNet)) return false;
    player.settle();
    return true;
}

}  // namespace

TEST(EventsJourney, TheScoreRankingAndTheFundAgainstTheStandIn) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = saver});
    ASSERT_TRUE(enterTownAs(player, "saver"));
    auto& events = player.game().get<events::OperationActivitiesManager>();
    int progressAsked = 0;
    player.game().get<net::NetClient>().setSendHeadHook([&](std::uint16_t code) {
        if (code == c2s::REQUEST_ACTIVITY_PROGRESS::code) ++progressAsked;
    });
    ASSERT_TRUE(openCentre(player));

    // The ranking: the cast at the bands' heads; the player, without a score, is not ranked.
    ASSERT_TRUE(chooseTab(player, kScoreRanking));
    ASSERT_TRUE(player.waitFor([&] { return progressAsked == 1; }, "the ranking's progress", kNet));
    player.settle();
    auto* ranking = shown<events::Activity_scoreexchange>(player);
    ASSERT_TRUE(ranking && ranking->band(0));
    EXPECT_NE(dynamic_cast<QKLabel*>(ranking->band(0)->findDescendant("txt_username"))->getText(), "");
    EXPECT_TRUE(player.find("txt_weirubang")->isVisible());
    ASSERT_TRUE(chooseTab(player, kFund));
    ASSERT_TRUE(chooseTab(player, kScoreRanking));
    ASSERT_TRUE(player.waitFor([&] { return progressAsked == 2; }, "the progress asked again", kNet));
    player.settle();
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(ranking->band(0)->findDescendant("btn_extraReward"))));
    ASSERT_TRUE(player.waitFor("ExtraReward", kNet));
    player.settle();
    EXPECT_EQ(dynamic_cast<events::ExtraReward*>(player.top())->rewards().size(), 2u);
    player.tapAt({4, 4});  // outside the popup
    ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer", kNet));
    player.settle();

    // The fund: the middle tier asks VIP 3, the first more sycee than the player holds.
    ASSERT_TRUE(chooseTab(player, kFund));
    auto* fund = shown<events::Activity_jianghumoney>(player);
    ASSERT_TRUE(fund);
    EXPECT_EQ(fund->currTabBtnIndex(), 1);
    ASSERT_TRUE(player.tap("btn_type2"));
    ASSERT_TRUE(tapAndWait(player, "btn_buy", "OperateSure"));
    ASSERT_TRUE(tapAndWait(player, "btn_cancel", "OpenServiceHomeLayer"));
    ASSERT_TRUE(player.tap("btn_type1"));
    ASSERT_TRUE(tapAndWait(player, "btn_buy", "NeedFirstPayLayer"));
    ASSERT_TRUE(tapAndWait(player, "btn_close", "OpenServiceHomeLayer"));
    EXPECT_EQ(events.fundStatus(1), 0);

    // With the sycee: bought through the confirm; the bought mark shows and the other tiers cannot be bought.
    ASSERT_TRUE(backToTown(player));
    player.server().db().exec("UPDATE resources SET amount = ? WHERE kind = 4", {kStartSycee});
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kFund));
    fund = shown<events::Activity_jianghumoney>(player);
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(confirm(player));
    ASSERT_TRUE(player.waitFor([&] { return events.fundStatus(1) == 1; }, "the tier bought", kNet));
    player.settle();
    EXPECT_TRUE(toastSays(player, "购买成功"));
    EXPECT_EQ(sycee(player), kStartSycee - kFundPrice);
    EXPECT_TRUE(player.find("img_buy")->isVisible());
    ASSERT_TRUE(player.tap("btn_type3"));
    EXPECT_TRUE(player.whyNotTappable(*player.find("btn_buy")).has_value());
    ASSERT_TRUE(player.tap("btn_type1"));

    // The first row is reached at level 10: claimed, it sinks under its stamp.
    ASSERT_TRUE(fundRowButton(player, 0) && player.tap(*fundRowButton(player, 0)));
    ASSERT_TRUE(done(player, [&] { return events.fundStatus(1) == 2; }));
    EXPECT_EQ(sycee(player), kStartSycee - kFundPrice + kFirstReturn);
    EXPECT_EQ(fund->rows().back()->id, 1);
    EXPECT_TRUE(player.whyNotTappable(*fundRowButton(player, 0)).has_value()) << "level 20 not reached yet";
    EXPECT_FALSE(events.getFundDataRedPointByType(1));

    // Level 20 lights the tier, its tab and the town's badge, and the next row is claimed.
    ASSERT_TRUE(backToTown(player));
    player.climbTo(player.account("saver")->id, kNextReturnLevel);
    // climbTo raises the client by hand, without the level notice whose handler tells the events manager.
    events.levelChanged(kNextReturnLevel);
    player.settle();
    EXPECT_TRUE(events.getFundDataRedPointByType(1));
    EXPECT_TRUE(events.isHaveRewardCanGet(0));
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kFund));
    fund = shown<events::Activity_jianghumoney>(player);
    EXPECT_TRUE(hasRedPoint(*player.find("btn_type1")));
    ASSERT_TRUE(fundRowButton(player, 0) && !player.whyNotTappable(*fundRowButton(player, 0)));
    ASSERT_TRUE(player.tap(*fundRowButton(player, 0)));
    ASSERT_TRUE(done(player, [&] { return events.fundStatus(2) == 2; }));
}

TEST(EventsJourney, AboveTheFundsLevelCapABuyOnlyToasts) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = veteran});
    ASSERT_TRUE(enterTownAs(player, "veteran"));
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kFund));
    ASSERT_TRUE(player.tap("btn_buy"));
    player.settle();
    EXPECT_TRUE(toastSays(player, "等级超过40级，无法购买基金"));
    EXPECT_EQ(player.top()->className(), "OpenServiceHomeLayer");
    EXPECT_EQ(player.game().get<events::OperationActivitiesManager>().fundStatus(1), 0);
}

}  // namespace nf::test

// Online time from the town: the countdown runs from the login; a tap before time toasts, at zero the button glows
// and a tap claims; a connection lost during the next claim is found claimed after the re-login; the last claim
// hides the button. The featured button opens the featured group. Then two ends: a shop page open across its
// activity's end closes every screen with the time-out toast, and a casino page open across its end rebuilds the
// centre's tabs.
namespace nf::test {
namespace {

constexpr int kTenDraw = 1101, kOnline = 301;
constexpr double kFirstOnline = 60, kSecondOnline = 300, kLastOnline = 900;

QKLabel& onlineCountdown(JourneyPlayer& player) { return *dynamic_cast<QKLabel*>(player.find("txt_onlinetime")); }

bool glowing(JourneyPlayer& player) { return player.find("btn_zaixian")->getChildByName("onlinereward") != nullptr; }

/// Waits out the online seconds of the next reward, then claims it from the town's button.
bool claimOnline(JourneyPlayer& player, double seconds, int claimed) {
    auto& events = player.game().get<events::OperationActivitiesManager>();
    // The client counts from the login's progress, a few seconds after the stand-in began counting.
    player.wait(seconds);
    if (!player.waitFor([&] { return glowing(player); }, "the glow", kNet)) return false;
    player.settle();
    EXPECT_FALSE(onlineCountdown(player).isVisible());
    if (!player.tap("btn_zaixian")) return false;
    if (!player.waitFor([&] { return events.onlineRewardData().onlineRewardCount == claimed; }, "the claim", kNet))
        return false;
    player.settle();
    if (player.top()->className() == "RewardListMessage" && !tapAndWait(player, "btn_ok", "MenuLayer")) return false;
    return true;
}

/// Logs in again a minute before the activities' fortnight ends.
bool reLoginBeforeTheEnd(JourneyPlayer& player) {
    const auto span = server::activities::span(player.server());
    if (!player.moveServerClockAndReLogin(double(span.end) - player.serverTime() - 60)) return false;
    return player.waitFor([&] { return player.find("btn_huodong")->isVisible(); }, "the events button", kNet);
}

}  // namespace

TEST(EventsJourney, OnlineTimeFromTheTownThroughALostConnectionAndTheFeaturedButton) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = patron});
    ASSERT_TRUE(enterTownAs(player, "patron"));
    auto& events = player.game().get<events::OperationActivitiesManager>();
    ASSERT_TRUE(player.waitFor([&] { return player.find("btn_zaixian")->isVisible(); }, "the online button", kNet));
    const std::string before = onlineCountdown(player).getText();
    player.wait(2);
    player.settle();
    EXPECT_NE(onlineCountdown(player).getText(), before) << "it counts down";
    ASSERT_TRUE(player.tap("btn_zaixian"));
    player.settle();
    EXPECT_TRUE(toastSays(player, "在线时间未到，请稍后再来"));
    ASSERT_TRUE(claimOnline(player, kFirstOnline, 1));
    player.wait(1.5);  // the next tick
    player.settle();
    EXPECT_TRUE(onlineCountdown(player).isVisible()) << "the next countdown starts";
    EXPECT_FALSE(glowing(player));

    // On the online page the next row counts its own stretch while the page is shown; left, it stands still, and
    // it counts again once the page is back.
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kOnline));
    auto* online = shown<events::Activity_online>(player);
    ASSERT_TRUE(online);
    const auto counted = [&](bool counts) {
        const std::string before = online->title(2);
        player.wait(2);
        player.settle();
        return (online->title(2) != before) == counts;
    };
    EXPECT_TRUE(counted(true)) << online->title(2);
    ASSERT_TRUE(chooseTab(player, kCasino));
    EXPECT_TRUE(counted(false)) << online->title(2);
    ASSERT_TRUE(chooseTab(player, kOnline));
    EXPECT_EQ(shown<events::Activity_online>(player), online) << "the page kept";
    EXPECT_TRUE(counted(true)) << online->title(2);
    ASSERT_TRUE(backToTown(player));

    // The connection ends once the rewards have left the stand-in: the result never arrives, the re-login lifts the
    // veil and its progress says the reward was claimed.
    player.wait(kSecondOnline);
    player.settle();
    player.dropAfterNext<s2c::REWARD_INFO>();
    ASSERT_TRUE(player.tap("btn_zaixian"));
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(veilDown(player));
    EXPECT_EQ(events.onlineRewardData().onlineRewardCount, 2);
    EXPECT_EQ(events.getActivityRewardStatus(kOnline, int(kSecondOnline)), events::Status_Got);

    // The last reward counts from the new login; once taken, the button goes.
    ASSERT_TRUE(claimOnline(player, kLastOnline, 3));
    EXPECT_FALSE(player.find("btn_zaixian")->isVisible());

    // The featured button opens the featured group, whose only activity is the ten-draw.
    ASSERT_TRUE(player.find("btn_import_huodong")->isVisible());
    ASSERT_TRUE(tapAndWait(player, "btn_import_huodong", "OpenServiceHomeLayer"));
    EXPECT_EQ(centre(player)->group(), 1);
    EXPECT_EQ(centre(player)->activityIndex(), std::vector<int>{kTenDraw});
    // No stamp stands beside the ten-draw's details: they take the page's width and read on one line, where a
    // column kept free for a stamp broke them before their last words.
    player.settle();
    auto* tenDraw = shown<events::Activity_RewardIcon>(player);
    ASSERT_TRUE(tenDraw);
    const auto* details = tenDraw->find<QKLabel>("txt_content");
    EXPECT_FALSE(details->getText().empty());
    EXPECT_LT(details->getContentSize().height, 2 * details->getFontSize()) << details->getText();
}

TEST(EventsJourney, AShopPageOpenAcrossItsEndClosesEveryScreen) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = patron});
    ASSERT_TRUE(enterTownAs(player, "patron"));
    ASSERT_TRUE(reLoginBeforeTheEnd(player));
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kHotShop));
    player.wait(59);
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, "活动已结束"); }, "the time-out toast", kNet));
    EXPECT_EQ(player.top()->className(), "MenuLayer");
}

TEST(EventsJourney, ACasinoPageOpenAcrossItsEndRebuildsTheTabs) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = patron});
    ASSERT_TRUE(enterTownAs(player, "patron"));
    ASSERT_TRUE(reLoginBeforeTheEnd(player));
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, kCasino));
    const auto tabsBefore = centre(player)->activityIndex();
    player.wait(61);
    player.settle();
    // The end step asks the centre for its tabs afresh: the first is chosen again.
    ASSERT_EQ(player.top()->className(), "OpenServiceHomeLayer");
    EXPECT_EQ(centre(player)->selectedIndex(), 1);
    EXPECT_NE(centre(player)->selectedtype(), kCasino);
    EXPECT_FALSE(tabsBefore.empty());
}

}  // namespace nf::test

// The exchange group from the town: a pick-one exchange through the chooser and its confirm, a discounted one through
// the discount picker, and a plain one through its confirm once no discount item is held; the counts left and the
// held amounts drop. The page with a recruit-score input shows that counter in the top bar.
namespace nf::test {
namespace {

constexpr std::int64_t kTraderSycee = 2000;

void trader(server::Server& server) {
    addCharacter(server, "trader", 20);
    server.db().exec("UPDATE resources SET amount = ? WHERE kind = 4", {kTraderSycee});
    giveBagItems(server, "trader", {{30010, 30}, {30012, 5}, {30155, 1}});
}

}  // namespace

TEST(EventsJourney, ExchangesThroughTheChooserAndTheDiscountPicker) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = trader});
    ASSERT_TRUE(enterTownAs(player, "trader"));
    auto& bag = player.game().get<model::BagManager>();
    ASSERT_TRUE(player.tap("btn_limitExchange"));
    ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer", kNet));
    player.settle();
    auto* page = shown<events::Activity_exchangegoods>(player);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->bIsRecruitIntegralActivity) << "an input of recruit score: its counter in the top bar";
    ASSERT_EQ(page->rows().size(), 3u);

    // The pick-one exchange: the chooser opens on the first input; the second is chosen and confirmed.
    auto& choose = *page->rows()[1];
    ASSERT_TRUE(player.tap(*kit::part(choose, "Button_Exchange_1")));
    ASSERT_TRUE(player.waitFor("exchangeSelectItemLayer", kNet));
    player.settle();
    auto* chooser = dynamic_cast<events::exchangeSelectItemLayer*>(player.top());
    ASSERT_TRUE(chooser && chooser->entryButton(2));
    EXPECT_EQ(chooser->selected(), 1);
    ASSERT_TRUE(player.tap(*chooser->entryButton(2)));
    EXPECT_EQ(chooser->selected(), 2);
    ASSERT_TRUE(player.tap("btn_get"));
    ASSERT_TRUE(confirm(player));
    ASSERT_TRUE(done(player, [&] { return choose.exchangeCount() == 2; }));
    EXPECT_EQ(player.top()->className(), "OpenServiceHomeLayer") << "the result closes the chooser";
    EXPECT_EQ(bag.getItemNumById(30012), 2);
    EXPECT_EQ(sycee(player), kTraderSycee - 20);

    // The discounted exchange: 100 sycee at eight tenths, the discount item spent. Its input asks for 100 sycee
    // alone, not for 100 of the none the bag holds.
    auto& discounted = *page->rows()[2];
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(discounted, "txt_num"))->getString(), "100");
    ASSERT_TRUE(player.tap(*kit::part(discounted, "Button_Exchange_1")));
    ASSERT_TRUE(player.waitFor("ActivityDiscountReplyLayer", kNet));
    player.settle();
    auto* picker = dynamic_cast<events::ActivityDiscountReplyLayer*>(player.top());
    ASSERT_TRUE(picker && picker->slot(1));
    ASSERT_TRUE(player.tap(*kit::part(*picker->slot(1), "btn_iconbg1")));
    EXPECT_EQ(picker->selectIdx(), 1);
    EXPECT_NE(dynamic_cast<QKLabel*>(player.find("txt_message"))->getString().find("X80"), std::string::npos);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(done(player, [&] { return discounted.exchangeCount() == 9; }));
    EXPECT_EQ(sycee(player), kTraderSycee - 20 - 80);
    EXPECT_EQ(bag.getItemNumById(30155), 0);
    EXPECT_EQ(bag.getItemNumById(30012), 4);

    // The plain exchange: no discount item left, so straight to its confirm.
    auto& plain = *page->rows()[0];
    ASSERT_TRUE(player.tap(*kit::part(plain, "Button_Exchange_1")));
    ASSERT_TRUE(confirm(player));
    ASSERT_TRUE(done(player, [&] { return plain.exchangeCount() == 4; }));
    EXPECT_EQ(bag.getItemNumById(30010), 25);
    EXPECT_EQ(dynamic_cast<QKLabel*>(kit::part(plain, "txt_times"))->getString(), "4");
}

}  // namespace nf::test

namespace nf::test {

// The my-cultivation panel from the exchange group of a level-55 player: the formation tab (open at 57) is hidden;
// the panel opens on the tacit levels, moves to the pet tab, and after a close the same centre opens it on the pet
// tab again; a new centre starts on the tacit levels.
TEST(EventsJourney, TheCultivationPanelReopensOnItsLastTabForTheSameCentre) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "cultivator", 55); }});
    ASSERT_TRUE(enterTownAs(player, "cultivator"));
    const auto openPanel = [&] {
        if (!player.tap("btn_wdpy") || !player.waitFor("MyTrain", kNet)) return static_cast<events::MyTrain*>(nullptr);
        player.settle();
        return dynamic_cast<events::MyTrain*>(player.top());
    };
    ASSERT_TRUE(player.tap("btn_limitExchange"));
    ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.find("btn_wdpy") && player.find("btn_wdpy")->isVisible());
    // In sight at the foot of the tabs: clear of the top bar, the tabs and the page.
    const auto button = player.find("btn_wdpy")->getWorldBoundingBox();
    for (const char* other : {"panel_head", "panel_buttons", "panel_details"})
        EXPECT_FALSE(button.intersects(player.find(other)->getWorldBoundingBox())) << other;

    auto* panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->defaultIndex(), 0);
    EXPECT_EQ(panel->currentLayer()->className(), "CultureQiHe");
    EXPECT_FALSE(player.find("btn_2")->isVisible()) << "the formation card opens at 57";
    EXPECT_TRUE(player.find("btn_3")->isVisible());
    ASSERT_TRUE(player.tap("btn_3"));
    EXPECT_EQ(panel->currentLayer()->className(), "CulturePet");
    EXPECT_TRUE(panel->page(0)) << "the first page is kept while the panel lives";
    // Back on the tacit levels, a material still opens its tip.
    ASSERT_TRUE(player.tap("btn_1"));
    auto* tacit = dynamic_cast<events::CultureQiHe*>(panel->currentLayer());
    ASSERT_TRUE(tacit && tacit->row(1));
    ASSERT_TRUE(player.tap(*kit::part(*tacit->row(1), "btn_tool1")));
    ASSERT_TRUE(player.waitFor("ItemTipLayer", kNet));
    player.settle();
    player.tapAt({60, 60});
    ASSERT_TRUE(player.waitFor("MyTrain", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_3"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer", kNet));
    player.settle();

    panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->defaultIndex(), 2) << "the centre remembers the tab";
    EXPECT_EQ(panel->currentLayer()->className(), "CulturePet");
    EXPECT_FALSE(panel->page(0)) << "a new panel builds only the page it shows";
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer", kNet));
    player.settle();

    ASSERT_TRUE(backToTown(player));
    ASSERT_TRUE(player.tap("btn_limitExchange"));
    ASSERT_TRUE(player.waitFor("OpenServiceHomeLayer", kNet));
    player.settle();
    panel = openPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->defaultIndex(), 0) << "a new centre starts on the first tab";
}

}  // namespace nf::test

namespace nf::test {

// The anniversary from the town: its button once the stand-in's dates are in; an exchange takes its tokens and
// counts down; the sign-in is made and its point stays off for the day; the next day the point is back and the
// two-day mission is claimed, sinking with its stamp when the next list arrives. The centre hosts the same pages.
TEST(EventsJourney, TheAnniversaryExchangesSignsInAndClaimsFromTheTown) {
    DeviceZone zone("Asia/Shanghai");
    static constexpr int kToken = 30140, kTokens = 12, kExchangeRow = 1, kExchangeCost = 5, kTwoDays = 1;
    using A = events::AnniversaryManager;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
                              addCharacter(server, "festive", 20);
                              giveBagItems(server, "festive", {{kToken, kTokens}});
                          }});
    ASSERT_TRUE(enterTownAs(player, "festive"));
    // The managers of the game now running: a re-login builds the game again.
    const auto days = [&]() -> A& { return player.game().get<A>(); };
    auto& bag = player.game().get<model::BagManager>();
    const auto button = [&] {
        auto* b = player.find("btn_zhouNianQing");
        return b && b->isVisible();
    };
    ASSERT_TRUE(player.waitFor(button, "the anniversary's button", kNet));
    EXPECT_TRUE(hasRedPoint(*player.find("btn_zhouNianQing"))) << "today's sign-in waits";
    const auto open = [&]() -> events::AnniversaryMainLayer* {
        if (!player.tap("btn_zhouNianQing") || !player.waitFor("AnniversaryMainLayer", kNet)) return nullptr;
        player.settle();
        return dynamic_cast<events::AnniversaryMainLayer*>(player.top());
    };
    const auto choose = [&](events::AnniversaryMainLayer& main, int type) {
        const auto& types = main.types();
        const auto at = std::ranges::find(types, type);
        if (at == types.end()) return false;
        auto* tab = main.tab(int(at - types.begin()) + 1);
        if (!tab || !player.tap(*kit::part(*tab, "btn_tab"))) return false;
        player.settle();
        return main.selectedType() == type;
    };
    // What a claim, exchange or sign-in gives shows over the screen until it is closed.
    const auto closeRewards = [&] {
        if (!player.waitFor("RewardListMessage", kNet)) return false;
        player.settle();
        if (!player.tap("btn_ok") || !player.waitFor("AnniversaryMainLayer", kNet)) return false;
        player.settle();
        return true;
    };
    auto* main = open();
    ASSERT_TRUE(main);

    // The exchange: five tokens for its goods, one exchange fewer left.
    ASSERT_TRUE(choose(*main, A::Type_ZhouNianD));
    auto* shop = dynamic_cast<events::AnniversaryListPage*>(main->currentPage());
    ASSERT_TRUE(shop && shop->rowWidget(0));
    ASSERT_EQ(shop->rows()[0].id, kExchangeRow);
    const int left = shop->rows()[0].progress;
    // The row holds its exchange button whole, inside its frame.
    EXPECT_LE(kit::part(*shop->rowWidget(0), "Button_Exchange_1")->getWorldBoundingBox().maxX(),
              shop->rowWidget(0)->getWorldBoundingBox().maxX());
    // Its goods' tiles, drawn a little larger than their slots, stand apart, and clear of the words beside them.
    const auto tileBox = [&](const char* slot) {
        return kit::part(*shop->rowWidget(0), slot)->getChildByName("reward")->getWorldBoundingBox();
    };
    constexpr float kApart = 4;
    EXPECT_GE(tileBox("img_bg_3").minX() - tileBox("img_bg_2").maxX(), kApart);
    EXPECT_GE(kit::part(*shop->rowWidget(0), "txt_left")->getWorldBoundingBox().minX() - tileBox("img_bg_3").maxX(),
              kApart);
    ASSERT_TRUE(player.tap(*kit::part(*shop->rowWidget(0), "Button_Exchange_1")));
    ASSERT_TRUE(player.waitFor([&] { return bag.getItemNumById(kToken) == kTokens - kExchangeCost; },
                               "the tokens taken", kNet));
    ASSERT_TRUE(player.waitFor([&] { return shop->rows()[0].progress == left - 1; }, "one exchange fewer", kNet));
    player.settle();
    EXPECT_EQ(kit::part<QKLabel>(*shop->rowWidget(0), "txt_times")->getText(), std::to_string(left - 1));
    ASSERT_TRUE(closeRewards());

    // The sign-in: the first day signed, its point off until tomorrow.
    ASSERT_TRUE(choose(*main, A::Type_ZhouNianQ));
    EXPECT_TRUE(days().isHaveRewardCanGetByActivity(A::Type_ZhouNianQ));
    ASSERT_TRUE(player.tap("btn_sign"));
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto* sign = days().getActivityInfo(A::Type_ZhouNianQ);
            return sign && sign->progress == 1;
        },
        "the first day signed", kNet));
    ASSERT_TRUE(closeRewards());
    EXPECT_FALSE(days().isHaveRewardCanGetByActivity(A::Type_ZhouNianQ));

    // The next day: the point is back, and the mission of two days is claimed.
    ASSERT_TRUE(player.moveServerClockAndReLogin(86400));
    ASSERT_TRUE(player.waitFor(button, "the anniversary's button", kNet));
    EXPECT_TRUE(days().isHaveRewardCanGetByActivity(A::Type_ZhouNianQ)) << "a new local day";
    main = open();
    ASSERT_TRUE(main);
    ASSERT_TRUE(choose(*main, A::Type_ZhouNianH));
    auto* missions = dynamic_cast<events::AnniversaryListPage*>(main->currentPage());
    ASSERT_TRUE(missions && !missions->rows().empty());
    ASSERT_EQ(missions->rows()[0].id, kTwoDays) << "the reached mission stands first";
    ASSERT_TRUE(player.tap(*kit::part(*missions->rowWidget(0), "btn_get")));
    ASSERT_TRUE(player.waitFor([&] { return missions->rows()[0].id != kTwoDays; }, "the claimed row sinks", kNet));
    ASSERT_TRUE(closeRewards());
    const auto& rows = missions->rows();
    const auto claimed = std::ranges::find_if(rows, [&](const auto& r) { return r.id == kTwoDays; });
    ASSERT_NE(claimed, rows.end());
    EXPECT_EQ(claimed->status, 2);
    QKWidget* stamped = missions->rowWidget(int(claimed - rows.begin()));
    ASSERT_TRUE(stamped);
    EXPECT_TRUE(kit::part(*stamped, "img_ylq")->isVisible());
    EXPECT_FALSE(kit::part(*stamped, "btn_get")->isVisible());
    ASSERT_TRUE(player.tap("btn_close") && player.waitFor("MenuLayer", kNet));
    player.settle();

    // The events centre keeps the anniversary's activities while their switches are open, on the same pages.
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, A::Type_ZhouNianD));
    auto* hosted = dynamic_cast<events::AnniversaryListPage*>(centre(player)->currentDetailsLayer());
    ASSERT_TRUE(hosted && !hosted->rows().empty());
    EXPECT_EQ(hosted->rows()[0].progress, left - 1);
}

// A mission claimed on the centre's anniversary tab takes that tab's red point away once nothing is left to claim
// there, the tab staying selected, and the point stays off when the centre opens again; the other anniversary tab,
// whose mission of two days waits, keeps its point.
TEST(EventsJourney, AnAnniversaryTabsRedPointGoesWithItsLastClaimAndTheTabStays) {
    DeviceZone zone("Asia/Shanghai");
    static constexpr int kTwoDays = 1;
    using A = events::AnniversaryManager;
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "festive", 20); }});
    ASSERT_TRUE(enterTownAs(player, "festive"));
    ASSERT_TRUE(player.moveServerClockAndReLogin(86400)) << "a second day logged in reaches the two-day missions";
    const auto tabPoint = [&](int activity) {
        auto* c = centre(player);
        if (!c) return false;
        const auto& ids = c->activityIndex();
        const auto at = std::ranges::find(ids, activity);
        if (at == ids.end()) return false;
        c->scrollToTab(int(at - ids.begin()) + 1);
        player.settle();
        QKWidget* tab = c->tab(int(at - ids.begin()) + 1);
        auto* button = tab ? dynamic_cast<QKWidget*>(tab->findDescendant("btn_tab")) : nullptr;
        return button && hasRedPoint(*button);
    };
    ASSERT_TRUE(openCentre(player));
    ASSERT_TRUE(chooseTab(player, A::Type_ZhouNianH));
    EXPECT_TRUE(tabPoint(A::Type_ZhouNianH));
    EXPECT_TRUE(tabPoint(A::Type_ZhouNianK));
    auto* missions = dynamic_cast<events::AnniversaryListPage*>(centre(player)->currentDetailsLayer());
    ASSERT_TRUE(missions && missions->rowWidget(0));
    ASSERT_EQ(missions->rows()[0].id, kTwoDays) << "the reached mission stands first";
    ASSERT_TRUE(player.tap(*kit::part(*missions->rowWidget(0), "btn_get")));
    ASSERT_TRUE(player.waitFor([&] { return missions->rows()[0].id != kTwoDays; }, "the claimed row sinks", kNet));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok") && player.waitFor("OpenServiceHomeLayer", kNet));
    player.settle();
    EXPECT_EQ(centre(player)->selectedtype(), A::Type_ZhouNianH) << "the open centre keeps its tab";
    EXPECT_EQ(centre(player)->currentDetailsLayer(), missions);
    EXPECT_FALSE(tabPoint(A::Type_ZhouNianH)) << "nothing left to claim on it";
    EXPECT_TRUE(tabPoint(A::Type_ZhouNianK));

    ASSERT_TRUE(backToTown(player));
    ASSERT_TRUE(openCentre(player));
    EXPECT_FALSE(tabPoint(A::Type_ZhouNianH)) << "opened again";
    EXPECT_TRUE(tabPoint(A::Type_ZhouNianK));
}

// The gold card from the town's button: bought through the top-up road, its daily reward claimed through the confirm
// as the three terms, the point off for the day and back the next; the entry goes at the end of the sales window
// though the card runs on.
TEST(EventsJourney, TheGoldCardIsBoughtClaimedDailyAndItsEntryEndsWithTheSales) {
    DeviceZone zone("Asia/Shanghai");
    static constexpr int kLevelHere = 20, kCoinBase = 100, kArenaRank = 5, kArenaGoods = 30010;
    constexpr double kLevelRatio = 1.5;
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addCharacter(server, "carder", kLevelHere); }});
    ASSERT_TRUE(enterTownAs(player, "carder"));
    const auto cards = [&]() -> events::GoldenCardManager& { return player.game().get<events::GoldenCardManager>(); };
    const auto entry = [&] {
        auto* b = player.find("btn_goldenCard");
        return b && b->isVisible();
    };
    ASSERT_TRUE(player.waitFor(entry, "the gold card's entry", kNet));
    const auto openCard = [&] {
        if (!player.tap("btn_goldenCard") || !player.waitFor("GoldenCardLayer", kNet)) return false;
        player.settle();
        EXPECT_EQ(lonePopupFaults(player), std::vector<std::string>{}) << "the card dims the town";
        return true;
    };
    const auto closeCard = [&] {
        if (!player.tap("btn_close")) return false;
        const bool town = player.waitFor([&] { return player.topName() == "MenuLayer"; }, "the town", kNet);
        player.settle();
        return town;
    };
    ASSERT_TRUE(openCard());
    ASSERT_TRUE(closeCard());
    // The screen asked for the arena's home info, which put the player at the foot of the ladder; he climbs to 6th.
    auto& db = player.server().db();
    const auto account = db.scalar("SELECT id FROM accounts WHERE user_id = ?", {std::string("carder")});
    ASSERT_TRUE(account.has_value());
    const auto foot = db.scalar("SELECT rank FROM arena_ranks WHERE player = ?", {*account});
    ASSERT_TRUE(foot.has_value());
    db.exec(
        "UPDATE arena_ranks SET rank = ? WHERE rank = ? AND server = (SELECT server FROM arena_ranks WHERE player = ?)",
        {*foot, kArenaRank, *account});
    db.exec("UPDATE arena_ranks SET rank = ? WHERE player = ?", {kArenaRank, *account});
    ASSERT_TRUE(openCard());
    EXPECT_TRUE(player.find("btn_goumai")->isVisible());
    EXPECT_FALSE(player.find("btn_lingqu")->isVisible());

    // Bought as its top-up row: the stand-in's payment sets the card, and the screen turns to the claim.
    ASSERT_TRUE(player.tap("btn_goumai"));
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor(
        [&] { return cards().getGoldenCardInfo() && cards().getGoldenCardInfo()->endTime.value_or(0) != 0; },
        "the card bought", kNet));
    // What the payment brings up (its result, the VIP level reached) comes a moment apart and closes first.
    for (int step = 0, quiet = 0; step < 10 && quiet < 2; ++step) {
        player.wait(1);
        player.settle();
        const auto top = player.top()->className();
        if (top == "GoldenCardLayer") {
            ++quiet;
            continue;
        }
        quiet = 0;
        const bool closed = top == "PayResultLayer"   ? player.tap("Btn_OK")
                            : top == "VipChangeLayer" ? player.tap("btn_close")
                                                      : false;
        ASSERT_TRUE(closed) << top;
    }
    ASSERT_TRUE(player.waitFor("GoldenCardLayer", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_goumai")->isVisible());
    ASSERT_TRUE(player.find("btn_lingqu")->isVisible());
    EXPECT_TRUE(cards().isRedPoint()) << "no claim yet";

    // The daily claim through the confirm: the level term pays ceil(100 x 1.5 x level) coins.
    // The arena term, one piece at factor 31 - (rank + 1), is what the confirm shows and what the stand-in pays.
    auto& me = player.game().get<model::MainPlayer>();
    auto& bag = player.game().get<model::BagManager>();
    const auto coins = me.getCoin();
    const int pieces = bag.getItemNumById(kArenaGoods);
    const auto* screen = dynamic_cast<events::GoldenCardLayer*>(player.top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->QHPRank(), kArenaRank + 1);
    constexpr int kArenaPieces = events::GoldenCardLayer::qunHaoLevel - (kArenaRank + 1);
    EXPECT_NE(screen->claimText().find("x" + std::to_string(kArenaPieces) + "<"), std::string::npos)
        << screen->claimText();
    ASSERT_TRUE(player.tap("btn_lingqu"));
    ASSERT_TRUE(confirm(player));
    ASSERT_TRUE(player.waitFor([&] { return cards().getGoldenCardInfo()->lastTime != 0; }, "the claim", kNet));
    ASSERT_TRUE(player.waitFor(
        [&] { return me.getCoin() == coins + std::int64_t(std::ceil(kCoinBase * kLevelRatio * kLevelHere)); },
        "the level term's coins", kNet));
    ASSERT_TRUE(player.waitFor([&] { return bag.getItemNumById(kArenaGoods) == pieces + kArenaPieces; },
                               "the arena term's pieces", kNet))
        << bag.getItemNumById(kArenaGoods) - pieces;
    player.settle();
    EXPECT_FALSE(cards().isRedPoint());
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet)) << "the terms paid";
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("GoldenCardLayer", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_lingqu")->isTouchEnabled()) << "claimed for today";
    ASSERT_TRUE(closeCard());

    // The next day the point is back.
    ASSERT_TRUE(player.moveServerClockAndReLogin(86400));
    ASSERT_TRUE(player.waitFor(entry, "the gold card's entry", kNet));
    EXPECT_TRUE(cards().isRedPoint());
    EXPECT_TRUE(hasRedPoint(*player.find("btn_goldenCard")));

    // Past the end of the sales window the entry is gone, though the bought card has days left.
    constexpr int kSalesDaysLeft = int(server::activities::kSpanDays) - 1;
    ASSERT_TRUE(player.moveServerClockAndReLogin(kSalesDaysLeft * 86400.0));
    player.wait(2);
    player.settle();
    EXPECT_GT(double(*cards().getGoldenCardInfo()->endTime) / 1000, data::GetGameTime());
    EXPECT_FALSE(entry());
}

}  // namespace nf::test
