// The stand-in's friends: a new account starts with the four cast friends, a search by exact name finds a cast
// player to apply to, who accepts in its own time; gifts go once a friend a day; a deletion ends the friendship; and
// what names nobody, or asks for a right the player lacks, is refused and changes nothing.
#include <gtest/gtest.h>

#include "Server.h"
#include "messages/chat.h"
#include "messages/fight.h"
#include "messages/friends.h"
#include "messages/login.h"
#include "support/StandInClient.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf {
namespace {

using Ids = std::vector<std::int64_t>;
constexpr int kNoSuchPlayer = 5201, kNotFriend = 5203, kNoRight = 5206;

struct FriendHandlersTest : test::StandInClient {
    FriendHandlersTest() : StandInClient("friendly", Later) {
        protocol.add<s2c::FRIEND_INFO_LIST>(scope, [&](const auto& m) { list = m, ++answers; });
        protocol.add<s2c::RECOMMEND_FRIEND>(scope, [&](const auto& m) { found = m, ++answers; });
        protocol.add<s2c::APPLY_FRIEND_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::NEW_FRIEND>(scope, [&](const auto& m) { newFriend = m, ++answers; });
        protocol.add<s2c::SUCESS_FRIEND_EXEC>(scope, [&](const auto& m) { exec = m, ++answers; });
        protocol.add<s2c::PLAYER_SIMPLE_INFO>(scope, [&](const auto& m) { simple = m, ++answers; });
        protocol.add<s2c::FIGHT_BEGIN>(scope, [&](const auto& m) { fight = m, ++answers; });
        logIn();
        answerTo(c2s::REGIST_DATA{"结交人", 0, 77, 0, "NULL"}, [&] { return list.has_value(); });
        refusals.clear();
    }
    Ids friendIds() {
        Ids ids;
        for (const auto& f : list->friends.value_or(std::vector<s2c::FriendEntry>{})) ids.push_back(*f.info->playerId);
        return ids;
    }
    // A cast player of the player's server who is not a friend yet.
    const server::world::CastPlayer& stranger() {
        const auto mine = friendIds();
        for (const auto* p : server::world::cast(server).playersOf(server::world::serverOf(account)))
            if (std::find(mine.begin(), mine.end(), p->playerId) == mine.end()) return *p;
        throw std::logic_error("no stranger in the cast");
    }

    std::optional<s2c::FRIEND_INFO_LIST> list;
    std::optional<s2c::RECOMMEND_FRIEND> found;
    std::optional<s2c::NEW_FRIEND> newFriend;
    std::optional<s2c::SUCESS_FRIEND_EXEC> exec;
    std::optional<s2c::PLAYER_SIMPLE_INFO> simple;
    std::optional<s2c::FIGHT_BEGIN> fight;
};

TEST_F(FriendHandlersTest, ANewAccountStartsWithTheFourAndAnAppliedCastPlayerAcceptsInItsOwnTime) {
    ASSERT_TRUE(list);
    EXPECT_EQ(friendIds().size(), 4u);
    const auto& other = stranger();

    // By exact name only; a name nobody has answers an empty result.
    EXPECT_EQ(answerTo(c2s::QUERY_PLAYER{other.name.substr(0, 3)}), 0);
    EXPECT_FALSE(found->info);
    EXPECT_EQ(answerTo(c2s::QUERY_PLAYER{other.name}), 0);
    ASSERT_TRUE(found->info);
    EXPECT_EQ(found->info->playerId, other.playerId);

    EXPECT_EQ(answerTo(c2s::APPLY_FRIEND{Ids{987654321}}), kNoSuchPlayer);
    EXPECT_EQ(answerTo(c2s::APPLY_FRIEND{Ids{other.playerId}}), 0);
    EXPECT_FALSE(server::world::areFriends(server.db(), account, other.playerId));
    ASSERT_TRUE(server::world::CastActs::run(server, "friends.accept", {.cast = other.playerId, .target = account}));
    ASSERT_TRUE(until([&] { return newFriend.has_value(); }));
    EXPECT_EQ(newFriend->friend_->info->playerId, other.playerId);
    EXPECT_TRUE(server::world::areFriends(server.db(), other.playerId, account));
    answerTo(c2s::GAIN_FRIEND_LIST{});
    EXPECT_EQ(friendIds().size(), 5u);
}

TEST_F(FriendHandlersTest, GiftsGoOnceAFriendADayAndADeletionEndsTheFriendshipBothWays) {
    const auto friends = friendIds();
    EXPECT_EQ(answerTo(c2s::GIVE_GIFI{0}), 0);
    EXPECT_EQ(exec->type, 2);
    EXPECT_EQ(exec->playerIds.value_or(Ids{}).size(), friends.size());
    EXPECT_EQ(answerTo(c2s::GIVE_GIFI{0}), 0);
    EXPECT_TRUE(exec->playerIds.value_or(Ids{}).empty());

    EXPECT_EQ(answerTo(c2s::DELETE_FRIEND{friends[0]}), 0);
    EXPECT_EQ(exec->type, 4);
    EXPECT_FALSE(server::world::areFriends(server.db(), friends[0], account));
    EXPECT_EQ(answerTo(c2s::DELETE_FRIEND{friends[0]}), kNotFriend);
    EXPECT_EQ(answerTo(c2s::GIVE_GIFI{friends[0]}), kNotFriend);
}

TEST_F(FriendHandlersTest, APlayersSummaryReportsAndMutesNameSomebodyAndMutesNeedTheRight) {
    const auto friends = friendIds();
    EXPECT_EQ(answerTo(c2s::GAIN_SIMPLE_INFO{friends[1]}), 0);
    EXPECT_EQ(simple->info->playerId, friends[1]);
    EXPECT_EQ(answerTo(c2s::GAIN_SIMPLE_INFO{987654321}), kNoSuchPlayer);
    EXPECT_EQ(refusalsOf(c2s::REPORT_PLAYER_REQUEST{987654321, 1}), (std::vector<int>{kNoSuchPlayer}));
    EXPECT_TRUE(refusalsOf(c2s::REPORT_PLAYER_REQUEST{friends[1], 2}).empty());
    EXPECT_EQ(refusalsOf(c2s::GAG_PLAYER_REQUEST{friends[1], 1}), (std::vector<int>{kNoRight}));
}

// The friendly duel is fought against the other player's line-up, on the enemy's side of the grid; oneself and
// nobody are refused.
TEST_F(FriendHandlersTest, AFriendlyDuelFightsTheOtherPlayersLineUpAndNeverOneself) {
    const auto friends = friendIds();
    const auto enemy = server::world::lineupOf(server, friends[0]);
    ASSERT_TRUE(enemy && !enemy->heroes.empty());
    EXPECT_EQ(answerTo(c2s::FRIEND_CHALLENGE{friends[0]}), 0);
    ASSERT_TRUE(fight);
    EXPECT_EQ(fight->fighttype, 13);
    std::size_t enemies = 0;
    for (const auto& role : fight->rolelist.value_or(std::vector<s2c::FightRoleRecord>{}))
        if (role.posindex.value_or(0) >= 9) ++enemies;
    EXPECT_EQ(enemies, enemy->heroes.size());
    fight.reset();
    EXPECT_EQ(answerTo(c2s::FRIEND_CHALLENGE{account}), 5204);
    EXPECT_EQ(answerTo(c2s::FRIEND_CHALLENGE{987654321}), kNoSuchPlayer);
    EXPECT_FALSE(fight);
}

}  // namespace
}  // namespace nf
