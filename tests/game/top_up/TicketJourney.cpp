// Recharge tickets as a player meets them: the town's top-up button marked by a ticket usable today, the list's row
// of its size marked, the bag's two tabs, and a top-up of that size that spends the ticket for its extra ingots,
// whose result is followed by the ticket's share and then by the new VIP level.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/connection/CommonManager.h"
#include "game/features/top_up/PayLayer.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/features/top_up/TicketBagLayer.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::ticket_journey {
namespace {

constexpr int kTicketRow = 3;         // the starter ticket usable today fits the 680-ingot row
constexpr std::int64_t kExtra = 204;  // 30% of 680

QKWidget* row(JourneyPlayer& player, int position, std::string_view part) {
    auto* list = dynamic_cast<top_up::PayLayer*>(player.top());
    auto* node = list ? list->rowNode(position) : nullptr;
    return node ? dynamic_cast<QKWidget*>(node->findDescendant(part)) : nullptr;
}

TEST(TicketJourney, ATicketUsableTodayIsShownAndSpentOnATopUpOfItsSize) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(player.loginAs("ticketholder"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    auto& connection = player.game().get<connection::CommonManager>();
    ASSERT_TRUE(player.waitFor([&] { return connection.checkLoginCompleteState(); }, "the login", kNet));
    player.settle();
    auto& tickets = player.game().get<top_up::RechargeTicketManager>();
    EXPECT_EQ(tickets.tickets().length(), 2);
    EXPECT_TRUE(tickets.haveTodayUse());
    EXPECT_TRUE(hasRedPoint(*player.find("btn_pay")));

    ASSERT_TRUE(player.tap("btn_pay"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return row(player, 1, "bg") != nullptr; }, "the rows", kNet));
    player.settle();
    EXPECT_TRUE(row(player, kTicketRow, "img_keyongzengquan")->isVisible());
    EXPECT_FALSE(row(player, 4, "img_keyongzengquan")->isVisible()) << "tomorrow's ticket marks nothing yet";

    ASSERT_TRUE(player.tap("btn_zengquanbag"));
    ASSERT_TRUE(player.waitFor("TicketBagLayer"));
    player.settle();
    auto* bag = dynamic_cast<top_up::TicketBagLayer*>(player.top());
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->countAt(kTicketRow), 1);
    EXPECT_EQ(bag->countAt(4), 0);
    ASSERT_TRUE(player.tap("btn_tomorrow"));
    EXPECT_EQ(bag->tab(), top_up::TicketBagLayer::kTomorrow);
    EXPECT_EQ(bag->countAt(4), 1);
    EXPECT_EQ(bag->countAt(kTicketRow), 0);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("PayLayer"));
    player.settle();

    auto& me = player.game().get<model::MainPlayer>();
    const std::int64_t before = me.getSycee();
    ASSERT_TRUE(player.tap(*row(player, kTicketRow, "bg")));
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(player.waitFor("PayResultLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("Btn_OK"));
    ASSERT_TRUE(player.waitFor("TicketSuccessLayer", kNet));
    player.settle();
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_result1"))->getText(), std::to_string(kExtra));
    EXPECT_EQ(me.getSycee(), before + 680 * 2 + kExtra) << "the first purchase's bonus and the ticket's share";
    EXPECT_EQ(tickets.tickets().length(), 1);
    EXPECT_FALSE(tickets.haveTodayUse());
    EXPECT_EQ(player.account("ticketholder")->resource(4), before + 680 * 2 + kExtra);

    // The ticket's share comes before the new VIP level, which opens once the share has gone.
    auto& alerts = player.game().get<AlertManager>();
    EXPECT_FALSE(alerts.isInQueueByKey(top_up::PayManager::kVipChangeLayer));
    ASSERT_TRUE(player.tap("panel_frame"));  // a tap anywhere on the popup
    ASSERT_TRUE(player.waitFor("VipChangeLayer", kNet));
    EXPECT_EQ(me.getVipLevel(), 2);
}

}  // namespace
}  // namespace nf::test::ticket_journey
