// The champions tournament's decided games as the record list gives them: which games of which matches are listed
// for a round and game, each game's winner and replay, and the order by round, game and slot.
#include <gtest/gtest.h>

#include <vector>

#include "game/features/tournaments/MultiServerFightManager.h"

namespace nf::test {
namespace {

using tournaments::ChampionsWarInfo;
using tournaments::recordListOf;

// The masks hold one bit per game, game g at bit g - 1, so 3 means games 1 and 2 and 4 means game
// 3 alone. winPlayerId stays unset here, so a listed winner has to come from the masks.
ChampionsWarInfo match(int round, int index, int atkMask, int defMask) {
    ChampionsWarInfo w;
    w.round = round, w.index = index;
    w.atkPlayerId = 100 + index, w.defPlayerId = 200 + index;
    w.atkWinRound = atkMask, w.defWinRound = defMask;
    // Each game gets its own replay id: round 2, slot 1 gives 2011, 2012 and 2013.
    const std::int64_t base = round * 1000 + index * 10;
    w.replayId = std::vector<std::int64_t>{base + 1, base + 2, base + 3};
    return w;
}

struct Listed {
    int round, index, game;
    std::int64_t winner;
};

// Flattens the list for comparison and checks replay id and sort key on the way. The optionals are
// dereferenced unchecked, so each listed game must carry a winner.
std::vector<Listed> listed(const std::vector<ChampionsWarInfo>& infos, int round, int game) {
    std::vector<Listed> out;
    for (const auto& g : recordListOf(infos, round, game)) {
        out.push_back({*g.war.round, *g.war.index, g.forshowIndex, *g.war.winPlayerId});
        EXPECT_EQ(g.replayId, *g.war.round * 1000 + *g.war.index * 10 + g.forshowIndex) << "the game's own replay";
        // The key leaves out the round: game 2 of slot 1 gives 201, after game 1 of slot 2 with
        // 102.
        EXPECT_EQ(g.forSortIndex, g.forshowIndex * 100 + *g.war.index);
    }
    return out;
}

// Comparing the vectors in EXPECT_EQ needs this.
bool operator==(const Listed& a, const Listed& b) {
    return a.round == b.round && a.index == b.index && a.game == b.game && a.winner == b.winner;
}

TEST(ChampionsRecordListTest, OnlyGamesOneSideWonBeforeTheGivenGameAreListed) {
    struct Case {
        const char* what;
        std::vector<ChampionsWarInfo> infos;
        int round, game;
        std::vector<Listed> expected;
    };
    // Winner 101 is slot 1's attacker, 201 its defender. Masks 3 and 4 thus give 101, 101, 201.
    const std::vector<Case> cases{
        {"round 1 before any game", {match(1, 1, 3, 0)}, 1, 0, {}},
        {"round 1 at its first game", {match(1, 1, 3, 0)}, 1, 1, {}},
        {"an earlier round's three games", {match(1, 1, 3, 4)}, 2, 1, {{1, 1, 1, 101}, {1, 1, 2, 101}, {1, 1, 3, 201}}},
        {"a third game nobody won", {match(1, 1, 3, 0)}, 2, 1, {{1, 1, 1, 101}, {1, 1, 2, 101}}},
        {"a game both or neither won", {match(1, 1, 1 | 2, 2)}, 2, 1, {{1, 1, 1, 101}}},
        {"the current round before game 2", {match(2, 1, 1, 2)}, 2, 2, {{2, 1, 1, 101}}},
        {"a later round is left out", {match(3, 1, 3, 0)}, 2, 3, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(listed(c.infos, c.round, c.game), c.expected) << c.what;
}

TEST(ChampionsRecordListTest, GamesGoByRoundThenGameThenSlot) {
    // Received out of order: round 2 first, slots descending.
    const std::vector<ChampionsWarInfo> infos{match(2, 2, 2, 1), match(2, 1, 1, 2), match(1, 2, 3, 0),
                                              match(1, 1, 1 | 4, 2)};
    // Slot 2 of round 1 has no third entry, as neither mask holds bit 4.
    const std::vector<Listed> expected{{1, 1, 1, 101}, {1, 2, 1, 102}, {1, 1, 2, 201}, {1, 2, 2, 102}, {1, 1, 3, 101},
                                       {2, 1, 1, 101}, {2, 2, 1, 202}, {2, 1, 2, 201}, {2, 2, 2, 102}};
    EXPECT_EQ(listed(infos, 2, 3), expected);
}

}  // namespace
}  // namespace nf::test
