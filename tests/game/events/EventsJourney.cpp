// The events centre as a player meets it from the town: nothing to claim before a top-up; two 300-ingot top-ups light
// the events button, the centre's single top-up tier is claimed once for each and the total top-up goal once, by
// taps; after a re-login the server's progress shows the same claims.
#include <gtest/gtest.h>

#include "game/common/RedPoint.h"
#include "game/connection/CommonManager.h"
#include "game/features/events/Activity_common.h"
#include "game/features/events/OpenServiceHomeLayer.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/top_up/PayLayer.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"

namespace nf::test {
namespace {

constexpr int kNet = 3000, kLevel = 5;
constexpr int kTotal = 601, kSingle = 701;
constexpr int k300Row = 2, k300Tier = 1, kFirstGoal = 1;
constexpr int kGoalGoods = 1002, kGoalGoodsCount = 5;

events::OpenServiceHomeLayer* centre(JourneyPlayer& player) {
    return dynamic_cast<events::OpenServiceHomeLayer*>(player.top());
}

events::Activity_common* page(JourneyPlayer& player) {
    auto* c = centre(player);
    return c ? dynamic_cast<events::Activity_common*>(c->currentDetailsLayer()) : nullptr;
}

bool openCentre(JourneyPlayer& player) {
    if (!player.tap("btn_huodong") || !player.waitFor("OpenServiceHomeLayer", kNet)) return false;
    player.settle();
    return page(player) != nullptr;
}

bool chooseTab(JourneyPlayer& player, int activity) {
    auto* c = centre(player);
    const auto& ids = c->activityIndex();
    const auto it = std::ranges::find(ids, activity);
    if (it == ids.end()) return false;
    QKWidget* tab = c->tab(int(it - ids.begin()) + 1);
    auto* button = tab ? dynamic_cast<QKWidget*>(tab->findDescendant("btn_tab")) : nullptr;
    if (!button || !player.tap(*button)) return false;
    player.settle();
    return c->selectedtype() == activity;
}

/// The claim button of the row of an entry (its position from 1) on the shown page.
QKButton* claimButton(JourneyPlayer& player, int position) {
    auto* p = page(player);
    if (!p) return nullptr;
    const auto& order = p->order();
    const auto it = std::ranges::find(order, position);
    QKWidget* row = it == order.end() ? nullptr : p->row(int(it - order.begin()));
    return row ? dynamic_cast<QKButton*>(row->findDescendant("btn_get")) : nullptr;
}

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

TEST(EventsJourney, TopUpRewardsAreClaimedFromTheCentreOnceEachAndKeptAfterAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(enterTownAs(player, "festive"));
    // The events button opens at level 4.
    player.climbTo(player.account("festive")->id, kLevel);
    auto& events = player.game().get<events::OperationActivitiesManager>();
    ASSERT_TRUE(player.find("btn_huodong")->isVisible());
    EXPECT_FALSE(hasRedPoint(*player.find("btn_huodong")));

    // Before a top-up the centre opens on the total top-up, the heaviest; the single top-up has nothing to claim.
    ASSERT_TRUE(openCentre(player));
    EXPECT_EQ(centre(player)->selectedtype(), kTotal);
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
    EXPECT_TRUE(hasRedPoint(*dynamic_cast<QKWidget*>(centre(player)->tab(2)->findDescendant("btn_tab"))));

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
