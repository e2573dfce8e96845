// The stand-in's arena ladder as a new player meets it: he joins at its foot, and the four places above him are
// players near his own strength, the weakest within reach of a first team, where the ladder's foot stood at five
// times the strength of a player of his level; the power each shows is what its line-up weighs in the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "messages/arena.h"
#include "support/LineupWeight.h"
#include "support/StandInClient.h"
#include "world/Battles.h"

namespace nf {
namespace {

struct ArenaLadderTest : test::StandInClient {
    ArenaLadderTest() : StandInClient("newcomer", Later) {
        makeCharacter(12, {});
        logIn();
        protocol.add<s2c::ARENA_PLAYER_LIST>(scope, [&](const auto& m) {
            listed = true;
            if (m.playerList)
                for (std::size_t i = 1; i < m.playerList->size(); ++i)  // the first entry is the player's own
                    opponents.push_back((*m.playerList)[i]);
        });
    }
    bool listed = false;
    std::vector<s2c::ArenaPlayerEntry> opponents;
};

TEST_F(ArenaLadderTest, ANewPlayersOpponentsRiseFromHisOwnStrength) {
    client.send(c2s::ARENA_GET_HOME_INFO{});
    client.send(c2s::ARENA_GET_PLAYER_LIST{});
    ASSERT_TRUE(until([&] { return listed; }));
    ASSERT_EQ(opponents.size(), 4u) << "the four places above the ladder's foot";
    std::int64_t weakest = std::numeric_limits<std::int64_t>::max(), strongest = 0;
    for (const auto& o : opponents) {
        const std::int64_t power = o.fightPower.value_or(0);
        weakest = std::min(weakest, power), strongest = std::max(strongest, power);
        EXPECT_LE(o.playerLevel.value_or(0), 20) << "a newcomer's opponents are of his years";
        const auto lineup = server::world::lineupOf(server, o.playerId.value_or(0));
        ASSERT_TRUE(lineup) << o.playerName.value_or("");
        EXPECT_EQ(power, test::weighedPower(server, *lineup))
            << o.playerName.value_or("") << ": the power shown is the weight";
    }
    EXPECT_LE(weakest, 6000) << "the place just above is within a first team's reach";
    EXPECT_LE(strongest, 15000) << "no wall of veterans four places up";
}

}  // namespace
}  // namespace nf
