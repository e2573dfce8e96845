// The recharge tickets on the shipped tables: when a ticket is usable, the list's refreshes and deletions, which row
// of the top-up list a ticket marks, and the bag's counts.
#include <gtest/gtest.h>

#include "game/data/TimeUtil.h"
#include "game/features/top_up/RechargeTicketManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/top_up.h"

namespace nf::test {
namespace {

using top_up::RechargeTicketManager;
using top_up::TicketUseType;

// The end comes first, then the current time. Exactly 86400 seconds left still counts as today,
// one more is tomorrow, and a ticket whose end is reached is no longer usable.
TEST(RechargeTickets, ATicketIsUsableOnlyInItsLastDay) {
    EXPECT_EQ(top_up::ticketUseType(1000 + 86400, 1000), TicketUseType::TODAY);
    EXPECT_EQ(top_up::ticketUseType(1000 + 86401, 1000), TicketUseType::TOMORROW);
    EXPECT_EQ(top_up::ticketUseType(1001, 1000), TicketUseType::TODAY);
    EXPECT_EQ(top_up::ticketUseType(1000, 1000), TicketUseType::UN_USABLE);
}

struct RechargeTicketsTest : PlayerFixture {
    RechargeTicketsTest() {
        tickets = &game.emplace<RechargeTicketManager>();
        makePlayer();
        now = std::int64_t(data::GetGameTime());
    }
    // The end is given in seconds from now, which is read once in the constructor: a record built
    // after step() would still count from the start of the test.
    s2c::TicketRecord record(int templateId, std::int64_t gmId, std::int64_t endsIn) {
        return {templateId, gmId, now, now + endsIn};
    }
    RechargeTicketManager* tickets = nullptr;
    std::int64_t now = 0;
};

TEST_F(RechargeTicketsTest, TheListSortsTicketsByDayAndDropsExpiredOnesOnARefresh) {
    deliver(s2c::RECHARGE_TICKET_INFO_RESPONSE{std::vector<s2c::TicketRecord>{
        record(3, 1, 3600), record(9, 2, 7200), record(4, 3, 86400 + 3600), record(3, 4, 86400)}});
    // The ends at 3600, 7200 and exactly 86400 seconds fall into today; 90000 is tomorrow's.
    EXPECT_EQ(tickets->getListByType(TicketUseType::TODAY).length(), 3);
    EXPECT_EQ(tickets->getListByType(TicketUseType::TOMORROW).length(), 1);
    const auto today = tickets->getListByType(TicketUseType::TODAY);
    EXPECT_EQ(RechargeTicketManager::getBagLayerNeedData(today, 3), 3) << "two of template 3 and a rebate of row 3";
    EXPECT_TRUE(tickets->haveTodayUse());

    // A day later the first three have expired and tomorrow's ticket is usable.
    step(86400);
    // After the step the ticket of 86400 seconds has none left and goes with the two shorter ones;
    // the one of 90000 has 3600 left.
    tickets->resetAnotherDay();
    ASSERT_EQ(tickets->tickets().length(), 1);
    EXPECT_EQ(tickets->getListByType(TicketUseType::TODAY).length(), 1);
    // Positions in the list count from 1.
    EXPECT_EQ((*tickets->tickets().objectAt(1))->getGmId(), 3);
}

TEST_F(RechargeTicketsTest, ATicketMarksTheRowOfItsSizeAndLeavesWhenSpent) {
    int changes = 0;
    // Counts the notices; each of the five change messages below raises one, even those that
    // remove nothing.
    director->listen(scope, RechargeTicketManager::RECHARGE_TICKET_CHANGE_RESPONSE, [&](const auto&) { ++changes; });
    // The leading number is the kind of change: 1 adds the tickets and 2 removes them.
    deliver(s2c::RECHARGE_TICKET_CHANGE_RESPONSE{
        1, std::vector<s2c::TicketRecord>{record(6, 7, 3600), record(6, 8, 3600), record(5, 9, 90000)}});
    tickets->refreshList();
    ASSERT_TRUE(tickets->getTicketByIndex(6));
    // Lookup goes by position in the top-up list, which parts from the row number further down.
    EXPECT_EQ(tickets->getTicketByIndex(6)->rechargeId(), 6) << "position 6 is row 6";
    EXPECT_FALSE(tickets->getTicketByIndex(5)) << "tomorrow's ticket marks nothing";
    EXPECT_FALSE(tickets->getTicketByIndex(7)) << "position 7 is row 8, of another size";
    EXPECT_FALSE(tickets->getTicketByIndex(40));
    // Tickets 7 and 8 share a template, so a removal has to match the ticket's own id, or both
    // would go.
    deliver(s2c::RECHARGE_TICKET_CHANGE_RESPONSE{2, std::vector<s2c::TicketRecord>{record(6, 7, 3600)}});
    EXPECT_TRUE(tickets->getTicketByIndex(6)) << "the other ticket of that size still marks it";
    deliver(s2c::RECHARGE_TICKET_CHANGE_RESPONSE{2, std::vector<s2c::TicketRecord>{record(6, 8, 3600)}});
    EXPECT_FALSE(tickets->getTicketByIndex(6));
    deliver(s2c::RECHARGE_TICKET_CHANGE_RESPONSE{2, std::vector<s2c::TicketRecord>{record(6, 99, 3600)}});
    deliver(s2c::RECHARGE_TICKET_CHANGE_RESPONSE{5, {}});
    // The one left is ticket 9, tomorrow's.
    EXPECT_EQ(tickets->tickets().length(), 1) << "an unknown ticket or kind removes nothing";
    EXPECT_EQ(changes, 5);
    // A restart empties the list without any message from the server.
    tickets->restart();
    EXPECT_EQ(tickets->tickets().length(), 0);
}

}  // namespace
}  // namespace nf::test
