// The daily task screen played by taps against the stand-in: yesterday's unused resources bought back on its second
// tab, a portion at a time, paid in ingots and given; a refusal keeps the offer, and a re-login keeps what is bought.
#include <gtest/gtest.h>

#include "Server.h"
#include "framework/core/Director.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/features/tasks/DailyTaskLayer.h"
#include "game/features/tasks/GoalTables.h"
#include "game/features/tasks/ResYesterdayManager.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/tasks.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test {
namespace {

using tasks::ResYesterdayManager;

constexpr int kNetBudget = 3000;
constexpr int kTeamLevel = 10;  // the daily tasks open at level 6
constexpr std::int64_t kIngots = 300, kCoins = 20000;

/// A character of the team level, registered long before today, with 20000 coins and 300 ingots.
JourneyOptions grown(std::string account) {
    return {.start = JourneyOptions::Start::Game,
            .prepare = [account](server::Server& server) { addCharacter(server, account, kTeamLevel, "陆知秋"); }};
}

void enterTown(JourneyPlayer& player, std::string_view account) {
    ASSERT_TRUE(player.loginAs(account));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNetBudget));
    auto& connection = player.game().get<connection::CommonManager>();
    ASSERT_TRUE(player.waitFor([&] { return connection.checkLoginCompleteState(); }, "the login complete"));
    player.settle();
}

std::int64_t held(JourneyPlayer& player, data::EnumDropType kind) {
    return player.game().get<model::MainPlayer>().getResValueByType(kind);
}

TEST(TasksJourney, YesterdaysUnusedResourcesAreBoughtBackAPortionAtATimePaidAndGiven) {
    JourneyPlayer player(grown("thrifty"));
    enterTown(player, "thrifty");
    auto& buyBack = player.game().get<ResYesterdayManager>();
    // Yesterday's two daily tasks went unclaimed; the cave was never reached, and row 4 is not offered.
    ASSERT_EQ(buyBack.GetTaskNum(), 2);

    ASSERT_TRUE(player.tap("openBtn"));
    ASSERT_TRUE(player.waitFor("DailyTaskLayer", kNetBudget));
    player.settle();
    ASSERT_TRUE(player.tap("tab_buyback"));
    player.settle();
    auto* screen = dynamic_cast<tasks::DailyTaskLayer*>(player.top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->resRowCount(), 2);
    player.checkScreen();

    // The coins come back in two portions of 10000 for 20 ingots each; the first leaves the rest on offer.
    ASSERT_TRUE(player.tap("res_item1.btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return buyBack.getRecord(1)->value == 10000; }, "the part purchase", kNetBudget));
    player.settle();
    EXPECT_EQ(held(player, data::EnumDropType::SYCEE), kIngots - 20);
    EXPECT_EQ(held(player, data::EnumDropType::COIN), kCoins + 10000);
    ASSERT_TRUE(player.tap("res_item1.btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return buyBack.GetTaskNum() == 1; }, "the coins bought up", kNetBudget));
    player.settle();
    EXPECT_EQ(screen->resRowCount(), 1);
    EXPECT_EQ(held(player, data::EnumDropType::COIN), kCoins + 20000);
    const auto account = player.account("thrifty");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->resource(server::players::kSycee), kIngots - 40);

    // A refused purchase says why, lifts the veil and keeps the offer as it was.
    player.refuseNext<c2s::BUY_RES_REQUEST>(server::errors::kNotEnough);
    ASSERT_TRUE(player.tap("res_item1.btn_buy"));
    player.wait(1);
    EXPECT_EQ(buyBack.GetTaskNum(), 1);
    EXPECT_EQ(buyBack.getRecord(1)->value, 300);
    EXPECT_EQ(held(player, data::EnumDropType::SYCEE), kIngots - 40);

    // A re-login lists again what is left: the coins stay bought.
    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the re-login", kNetBudget));
    player.settle();
    ASSERT_EQ(buyBack.GetTaskNum(), 1);
    EXPECT_NE(ResYesterdayManager::getResInfoById(buyBack.getRecord(1)->id)->drop_type, int(data::EnumDropType::COIN));
}

}  // namespace
}  // namespace nf::test
