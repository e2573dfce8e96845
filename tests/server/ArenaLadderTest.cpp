// The stand-in's arena ladder as a new player meets it: he joins at its foot, and the four places above him are
// players near his own strength, the weakest within reach of a first team, where the ladder's foot stood at five
// times the strength of a player of his level; the power each shows is what its line-up weighs in the fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "messages/arena.h"
#include "messages/fight.h"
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

// A challenge gives no experience: its result lists the heroes who fought as they were, win or lose, so that a lost
// challenge's screen shows more than its word.
TEST_F(ArenaLadderTest, AChallengesResultListsTheHeroesWhoFoughtAsTheyWere) {
    std::vector<s2c::FIGHT_BEGIN> begun;
    std::vector<s2c::FIGHT_RESULT> results;
    protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto& m) { begun.push_back(m); });
    protocol.add<s2c::FIGHT_RESULT>(scope, [&](const auto& m) { results.push_back(m); });
    client.send(c2s::ARENA_GET_HOME_INFO{});
    client.send(c2s::ARENA_GET_PLAYER_LIST{});
    ASSERT_TRUE(until([&] { return listed; }));
    ASSERT_FALSE(opponents.empty());
    client.send(c2s::ARENA_CHALLENGE_PLAYER{opponents.back().playerId});
    ASSERT_TRUE(until([&] { return begun.size() == 1; }));
    c2s::FIGHT_END_REQUEST end;
    end.fighttype = 3;
    end.win = false;
    client.send(end);
    ASSERT_TRUE(until([&] { return results.size() == 1; }));
    std::set<int> own;
    for (const auto& f : begun[0].rolelist.value_or(std::vector<s2c::FightRoleRecord>{}))
        if (f.posindex.value_or(99) < 9) own.insert(f.roleId.value_or(0));
    const auto& fighters = results[0].explist;
    ASSERT_TRUE(fighters && !fighters->empty()) << "the heroes who fought";
    EXPECT_EQ(fighters->size(), own.size());
    for (const auto& hero : *fighters) {
        EXPECT_TRUE(own.contains(hero.typeid_.value_or(0))) << hero.typeid_.value_or(0);
        EXPECT_EQ(hero.addExp.value_or(-1), 0);
        EXPECT_EQ(hero.oldLev, hero.currLev);
    }
}

}  // namespace
}  // namespace nf
