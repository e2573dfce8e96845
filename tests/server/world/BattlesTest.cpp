// Battles the stand-in computes with the game's fight rules between two line-ups: drawn from their seed, kept
// before they are told, and replayed by id to any account with the winner the live battle told.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "assist/Friends.h"
#include "fight/FightCast.h"
#include "login/Players.h"
#include "messages/fight.h"
#include "support/StandInClient.h"
#include "world/Battles.h"
#include "world/KeptBattles.h"

namespace nf::test {
namespace {

using server::world::Battle;

constexpr int kTournament = 24;

struct BattlesTest : StandInClient {
    BattlesTest() : StandInClient("watcher", Later) {
        protocol.add<s2c::BATTLE_REPLAY>(scope, [&](const auto& m) { replay = m, ++answers; });
        makeCharacter(30, {});
        logIn();
    }
    /// The cast friends, strongest first: levels 46, 38, 33 and 29.
    const server::world::CastPlayer& member(std::size_t i) { return *server::friends::castFriends(server).at(i); }
    server::world::Lineup cast(std::size_t i) { return *server::world::lineupOf(server, member(i).playerId); }
    std::size_t actions(const std::vector<s2c::BattleRound>& rounds) {
        std::size_t n = 0;
        for (const auto& round : rounds) n += round.action ? round.action->size() : 0;
        return n;
    }
    std::optional<s2c::BATTLE_REPLAY> replay;
};

TEST_F(BattlesTest, TwoCastLineUpsFightByTheRulesAndTheReplayTellsTheSameBattle) {
    const Battle battle = server::world::computeBattle(server, kTournament, cast(0), cast(3), 11);
    ASSERT_GT(battle.id, 0);
    ASSERT_FALSE(battle.rounds.empty());
    EXPECT_GT(actions(battle.rounds), 2u) << "both sides act";
    ASSERT_TRUE(battle.start.rolelist);
    EXPECT_EQ(battle.start.rolelist->size(), cast(0).heroes.size() + cast(3).heroes.size()) << "both line-ups";
    EXPECT_EQ(battle.result.win, battle.attackerWon);
    EXPECT_EQ(battle.result.atkName, member(0).name);
    // The stronger line-up (level 46 against 29) wins, and deals more than it takes.
    EXPECT_TRUE(battle.attackerWon);
    EXPECT_GT(battle.result.atkHurt.value_or(0), battle.result.defHurt.value_or(0));

    // The same seed fights the same battle; the kept one comes back whole to any account.
    const Battle again = server::world::computeBattle(server, kTournament, cast(0), cast(3), 11);
    EXPECT_NE(again.id, battle.id);
    EXPECT_EQ(actions(again.rounds), actions(battle.rounds));
    ASSERT_EQ(answerTo(c2s::BATTLE_REPLAY_REQUEST{battle.id, 0}), 0);
    ASSERT_TRUE(replay && replay->roundMsg && replay->startMsg);
    EXPECT_EQ(replay->roundMsg->win, battle.attackerWon);
    EXPECT_EQ(actions(replay->roundMsg->round.value_or(std::vector<s2c::BattleRound>{})), actions(battle.rounds));
    EXPECT_EQ(replay->startMsg->rolelist->size(), battle.start.rolelist->size());
}

// The buffs a hit gives tick in the packets where the battle player shows them: after the hit that gave them, on
// the fighter that holds them; a buff that runs out is told ended after its ticks; the replay tells the same.
TEST_F(BattlesTest, BuffTicksAndEndsGoOutWithTheRoundsAfterTheHitThatGaveThem) {
    std::optional<Battle> ticking;
    for (std::size_t a = 0; a < 4 && !ticking; ++a)
        for (std::size_t d = 0; d < 4 && !ticking; ++d)
            for (std::uint64_t seed = 1; seed <= 3 && !ticking; ++seed) {
                if (a == d) continue;
                auto battle = server::world::computeBattle(server, kTournament, cast(a), cast(d), seed);
                for (const auto& round : battle.rounds) {
                    bool any = round.stateCycle.has_value();
                    for (const auto& action : round.action.value_or(std::vector<s2c::BattleRoundAction>{}))
                        any = any || action.stateCycle.has_value();
                    if (any) ticking = std::move(battle);
                    if (ticking) break;
                }
            }
    ASSERT_TRUE(ticking) << "a buff ticks in some battle of the cast friends";

    std::set<std::pair<int, int>> held;  // (position, buff) given by a hit and not yet ended
    int ticks = 0, ends = 0;
    const auto tick = [&](const std::vector<s2c::BattleStateCycle>& cycles) {
        for (const auto& c : cycles) {
            ++ticks;
            EXPECT_TRUE(held.count({c.position.value_or(-1), c.stateId.value_or(0)}))
                << "buff " << c.stateId.value_or(0) << " ticks on " << c.position.value_or(-1) << " after its hit";
            EXPECT_NE(c.effectValue.value_or(0), 0);
        }
    };
    const auto end = [&](const std::vector<s2c::BattleLostState>& lost) {
        for (const auto& l : lost) {
            ++ends;
            EXPECT_EQ(l.repeatNum, 0);
            held.erase({l.position.value_or(-1), l.stateId.value_or(0)});
        }
    };
    for (const auto& round : ticking->rounds) {
        for (const auto& action : round.action.value_or(std::vector<s2c::BattleRoundAction>{})) {
            for (const auto& t : action.target.value_or(std::vector<s2c::BattleRoundTarget>{}))
                for (const auto& state : t.newState.value_or(std::vector<s2c::BattleNewState>{}))
                    held.insert({t.position.value_or(-1), state.stateId.value_or(0)});
            tick(action.stateCycle.value_or(std::vector<s2c::BattleStateCycle>{}));
            end(action.lostState.value_or(std::vector<s2c::BattleLostState>{}));
        }
        tick(round.stateCycle.value_or(std::vector<s2c::BattleStateCycle>{}));
        end(round.lostState.value_or(std::vector<s2c::BattleLostState>{}));
    }
    EXPECT_GT(ticks, 0);
    EXPECT_GT(ends, 0) << "a ticking buff runs out";

    ASSERT_EQ(answerTo(c2s::BATTLE_REPLAY_REQUEST{ticking->id, 0}), 0);
    ASSERT_TRUE(replay && replay->roundMsg);
    const auto& again = replay->roundMsg->round.value_or(std::vector<s2c::BattleRound>{});
    ASSERT_EQ(again.size(), ticking->rounds.size());
    for (std::size_t r = 0; r < again.size(); ++r) {
        EXPECT_EQ(again[r].stateCycle.has_value(), ticking->rounds[r].stateCycle.has_value()) << "round " << r;
        EXPECT_EQ(again[r].action.value_or(std::vector<s2c::BattleRoundAction>{}).size(),
                  ticking->rounds[r].action.value_or(std::vector<s2c::BattleRoundAction>{}).size());
    }
}

TEST_F(BattlesTest, AnotherAccountsOwnBattleAndAnUnknownIdAreNotReplayed) {
    const auto other = server::world::keepBattle(server, account + 1, s2c::BATTLE_REPLAY{});
    EXPECT_EQ(answerTo(c2s::BATTLE_REPLAY_REQUEST{other, 0}), server::errors::kBadRequest);
    EXPECT_EQ(answerTo(c2s::BATTLE_REPLAY_REQUEST{other + 100, 0}), server::errors::kBadRequest);
    EXPECT_FALSE(server::world::replayOf(server, other)) << "not the world's";
}

TEST_F(BattlesTest, APlayersLineUpFightsAsItsHeroesStandAndAnUnknownIdHasNone) {
    EXPECT_FALSE(server::world::lineupOf(server, account + 50)) << "nobody";
    const auto own = server::world::lineupOf(server, account);
    ASSERT_TRUE(own);
    ASSERT_FALSE(own->heroes.empty()) << "the line-up a new character starts with";
    EXPECT_EQ(own->name, "林");
    // No head chosen: the main hero's, which the battle's result shows beside the name.
    const auto profession = server::players::find(server.db(), account)->profession;
    ASSERT_GT(profession, 0);
    EXPECT_EQ(own->icon, profession);
    EXPECT_EQ(server::world::computeBattle(server, 24, *own, cast(1), 7).result.atkIcon, profession);
    const auto mine = server::world::fightersOf(server, *own, false);
    ASSERT_EQ(mine.size(), own->heroes.size());
    for (std::size_t i = 0; i < mine.size(); ++i) EXPECT_EQ(mine[i].posindex, own->heroes[i].cell) << "own side";
    const auto enemies = server::world::fightersOf(server, cast(1), true);
    ASSERT_EQ(enemies.size(), cast(1).heroes.size());
    ASSERT_FALSE(enemies.empty());
    for (const auto& f : enemies) EXPECT_GE(f.posindex.value_or(0), 9) << "the enemy's side";
    EXPECT_EQ(enemies[0].level, cast(1).heroes[0].level);
    EXPECT_EQ(enemies[0].posindex, cast(1).heroes[0].cell + 9);
    // A cast hero's stars and the goods it wears weigh in: each fighter is stronger than its bare template at its
    // level where it has either.
    const auto hp = [](const s2c::FightRoleRecord& f) {
        for (const auto& a : f.attr.value_or(std::vector<s2c::FightAttrRecord>{}))
            if (a.id == 1) return double(a.value.value_or(0));
        return 0.0;
    };
    int raised = 0;
    const auto enemy = cast(1);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const auto& h = enemy.heroes[i];
        const auto bare = server::fight::hero(server.config().content, h.roleId, h.cell + 9, h.level);
        ASSERT_TRUE(bare);
        if (h.star == 0 && h.equipment.empty()) continue;
        EXPECT_GT(hp(enemies[i]), hp(*bare)) << "hero " << h.roleId;
        ++raised;
    }
    EXPECT_GT(raised, 0);
}

}  // namespace
}  // namespace nf::test
