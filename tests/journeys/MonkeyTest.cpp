// The monkey replays: one seed, the same steps and the same screens, step for step; a short run from the town meets
// no fault, on a new account and on one some way into the game.
#include "support/Monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Server.h"
#include "common/ServerTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "tables/FunctionOpenConfigureColumns.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

// Runs seed 7 twice and seed 8 once, 40 taps each. The step lists and the written logs of the twin
// runs must match in full, so anything in a run that depends on real time or on unseeded chance
// breaks this test.
TEST(Monkey, ASeedReplaysExactlyAndAnotherSeedPlaysAnotherGame) {
    std::ostringstream first, again, other;
    const auto a = runMonkey(7, 40, first);
    const auto b = runMonkey(7, 40, again);
    const auto c = runMonkey(8, 40, other);
    EXPECT_EQ(a.taps, 40);
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(first.str(), again.str());
    // Guards against a monkey that ignores its seed, which would pass the comparisons above.
    EXPECT_NE(a.steps, c.steps);
    EXPECT_EQ(a.faults, 0) << first.str();
}

TEST(Monkey, AShortRunFromTheTownMeetsNoFaultOnANewAndOnAnAdvancedAccount) {
    for (const auto account : {MonkeyAccount::New, MonkeyAccount::Advanced}) {
        const bool advanced = account == MonkeyAccount::Advanced;
        // Names the account in a failure message, since both rounds share the same lines.
        SCOPED_TRACE(advanced ? "advanced" : "new");
        std::ostringstream out;
        const auto run = runMonkey(1, 200, out, account);
        EXPECT_EQ(run.taps, 200);
        EXPECT_EQ(run.faults, 0) << out.str();
        // A run stuck before the town could finish its taps without a fault, so the count of
        // faults alone is not enough; some step must have ended on the town's layer.
        EXPECT_NE(std::find_if(run.steps.begin(), run.steps.end(),
                               [](const std::string& step) { return step.ends_with("-> MenuLayer"); }),
                  run.steps.end())
            << "the monkey never reached the town";
        // Likewise, a silent second player would leave the run fault-free without having tested
        // what the two do to each other.
        EXPECT_NE(std::find_if(run.steps.begin(), run.steps.end(),
                               [](const std::string& step) { return step.find("; the other player ") != step.npos; }),
                  run.steps.end())
            << "the other player never acted";
    }
}

TEST(Monkey, TheAdvancedAccountHasEveryFunctionOpenAndLeadsAGuildWithTheOtherPlayerAsDeputy) {
    // The accounts are put into the server by the prepare hook, so they are there when the client
    // enters as "monkey".
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addMonkeyAccounts(server, true); }});
    ASSERT_TRUE(enterTownAs(player, "monkey"));
    auto& server = player.server();
    // Walks the table from the server's own content, so a newly added function is covered without
    // touching the test; a failure names the function and its opening level.
    for (const auto& [id, row] : server::readTable<data::FunctionOpenConfigureColumns>(server.config().content))
        EXPECT_TRUE(model::EquipmentManager::isFunctionOpen(id)) << row.name << " opens at " << row.level;
    const auto me = player.account("monkey")->id, other = player.account("neighbour")->id;
    const auto guildId = server::world::guildOf(server.db(), me);
    // Zero means the player is in no guild, and the lookups below need a real one.
    ASSERT_NE(guildId, 0);
    const auto members = server::world::membersOf(server.db(), guildId);
    // Asserted, because the lines below index both members; the leader is expected first.
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].playerId, me);
    EXPECT_EQ(members[1].playerId, other);
    EXPECT_EQ(members[1].post, server::world::Post::Deputy);
    EXPECT_GE(server::world::guild(server.db(), guildId)->level, 3) << "grown to its back mountain";
}

TEST(Monkey, TheAdvancedAccountComesWithItsHeroesLineUpAndProgress) {
    // Needs just the one character, without the neighbour and guild of the test above.
    JourneyPlayer player({.start = JourneyOptions::Start::Game,
                          .prepare = [](server::Server& server) { addAdvancedCharacter(server, "veteran"); }});
    ASSERT_TRUE(enterTownAs(player, "veteran"));
    auto& game = player.game();
    EXPECT_EQ(game.get<model::MainPlayer>().getLevel(), 40);
    // Heroes and line-up have lower bounds, so the prepared account may grow; the level is checked
    // exactly.
    EXPECT_GE(game.get<model::CardRoleManager>().getRoleNum(), 20);
    EXPECT_GE(game.get<model::CardRoleManager>().getUsedCardNum(), 5);
    EXPECT_GT(game.get<campaign::MissionManager>().starLevelOf(1), 0);
}

}  // namespace
}  // namespace nf::test
