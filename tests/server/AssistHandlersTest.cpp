// The stand-in's assists and formation cards: slots open only on their condition, assists are own heroes off the
// line-up in open slots, tacit levels and card growth take their costs from the bag, a friend's hero is borrowed
// within its caps once a day per friend, and what breaks a rule is refused with its reason and changes nothing.
#include <gtest/gtest.h>

#include "messages/assist.h"
#include "messages/common.h"
#include "messages/connection.h"
#include "messages/formation_card.h"
#include "messages/login.h"
#include "support/StandInClient.h"
#include "world/PlayerIds.h"

namespace nf::assist_handlers_test {
namespace {

/// The first of the cast's friends (row 1 of CastPlayerData, on server 1001).
constexpr std::int64_t kFirstFriend = server::world::playerIdOf(1001, server::world::kCastBase + 1);

using Ids = std::vector<std::int64_t>;

// answerTo() returns 0 for success and otherwise the refusal's code, which these name.
constexpr int kNotEnough = 5, kNotEnoughSycee = 7, kUnitNotFound = 3825;
constexpr int kSlotLocked = 3901, kSlotOpen = 3902, kHeroInLineup = 3903, kTopLevel = 3904, kNotOffered = 3905,
              kAlreadyBorrowed = 3907, kCardWorn = 3914;
constexpr int kToken = 3301, kPiece = 6101, kPill = 1001;

// Unlike a fixture with a ready-made character, this one registers its own through the protocol,
// then reaches into the database to set levels, items and ingots.
struct AssistHandlersTest : test::StandInClient {
    AssistHandlersTest() : StandInClient("helper", Later) {
        protocol.add<s2c::ASSISTANT_INFO>(scope, [&](const auto& m) { info = m, ++answers; });
        // Success messages are only counted; a test that wants the new state asks for the
        // information again.
        protocol.add<s2c::OPEN_ASSISTANT_GRID_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::UPDATE_ASSISTANT_ROLE_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::LEVEL_UP_AGREE_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::GAIN_ASSISTANT_ROLE_SUCESS>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::SINGLE_BATTLE_ARRAY_REPONSE>(scope, [&](const auto& m) { card = m, ++answers; });
        protocol.add<s2c::SINGLE_BATTLE_ARRAY_DATA_REPONSE>(scope, [&](const auto& m) { dress = m, ++answers; });
        protocol.add<s2c::SALE_BATTLE_ARRAY_REPONSE>(scope, [&](const auto&) { ++answers; });
        logIn();
        // Registration is taken as finished once the assist information has come, not at the first
        // answer.
        answerTo(c2s::REGIST_DATA{"助阵人", 0, 77, 0, "NULL"}, [&] { return info.has_value(); });
        // Looked up only now, after registration; give(), setLevel() and heroIds() all depend on
        // it.
        account = *server.db().scalar("SELECT id FROM accounts WHERE user_id = 'helper'");
        // Drops whatever was refused during login and registration, so a test sees only its own
        // refusals.
        refusals.clear();
    }
    // Sets the count rather than adding to it: give(kPiece, 40) leaves 40, whatever was held.
    void give(int item, int count) {
        server.db().exec("INSERT OR REPLACE INTO bag_items VALUES (?, ?, ?)",
                         {account, std::int64_t(item), std::int64_t(count)});
    }
    // Written straight to the table, without earning the experience.
    void setLevel(int level) {
        server.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t(level), account});
    }
    // Sorted by id, so that back() picks the same hero each time it is used in a test.
    std::vector<std::int64_t> heroIds() {
        std::vector<std::int64_t> ids;
        for (const auto& row : server.db().query("SELECT gmid FROM heroes WHERE account = ? ORDER BY gmid", {account}))
            ids.push_back(std::get<std::int64_t>(row[0]));
        return ids;
    }

    std::optional<s2c::ASSISTANT_INFO> info;
    // card and dress hold the last message of their kind and are replaced by the next one.
    std::optional<s2c::SINGLE_BATTLE_ARRAY_REPONSE> card;
    std::optional<s2c::SINGLE_BATTLE_ARRAY_DATA_REPONSE> dress;
};

TEST_F(AssistHandlersTest, SlotsOpenOnlyOnTheirConditionAndOnce) {
    // The request counts slots from 0, so 0 is slot 1.
    EXPECT_EQ(answerTo(c2s::OPEN_ASSISTANT_GRID{0}), kSlotLocked);  // slot 1 opens at level 12
    // Index 6 names no slot and gets the general refusal 1, not the one for a locked slot.
    EXPECT_EQ(answerTo(c2s::OPEN_ASSISTANT_GRID{6}), 1);
    setLevel(30);
    EXPECT_EQ(answerTo(c2s::OPEN_ASSISTANT_GRID{0}), 0);
    EXPECT_EQ(answerTo(c2s::OPEN_ASSISTANT_GRID{0}), kSlotOpen);
    EXPECT_EQ(answerTo(c2s::OPEN_ASSISTANT_GRID{3}), kSlotLocked);  // the tower's floors
    // Emptied first so that the price is what refuses; with 350 the same request then passes and
    // leaves 350 - 300 = 50.
    server.db().exec("UPDATE resources SET amount = 0 WHERE account = ? AND kind = 4", {account});
    EXPECT_EQ(answerTo(c2s::OPEN_ASSISTANT_GRID{4}), kNotEnoughSycee);  // 300 ingots
    server.db().exec("INSERT OR REPLACE INTO resources (account, kind, amount) VALUES (?, 4, 350)", {account});
    EXPECT_EQ(answerTo(c2s::OPEN_ASSISTANT_GRID{4}), 0);
    EXPECT_EQ(server.db().scalar("SELECT amount FROM resources WHERE account = ? AND kind = 4", {account}), 50);
    EXPECT_EQ(answerTo(c2s::GAIN_ASSISTANT_INFO{}), 0);
    // Bit i stands for slot index i: indexes 0 and 4 give 1 + 16 = 17. The refused index 3 would
    // have added 8.
    EXPECT_EQ(info->openPos, 1 | 16);
}

TEST_F(AssistHandlersTest, AssistsAreOwnHeroesOffTheLineUpInOpenSlots) {
    setLevel(30);
    // Only this slot is opened, which the refusal for the second slot below relies on.
    answerTo(c2s::OPEN_ASSISTANT_GRID{0});
    const auto heroes = heroIds();
    ASSERT_GE(heroes.size(), 4u);
    // The main hero's id is the account's own id.
    const std::int64_t onGrid = account;  // the main hero stands on the main line-up
    EXPECT_EQ(answerTo(c2s::UPDATE_ASSISTANT_ROLE{1, Ids{onGrid}}), kHeroInLineup);
    EXPECT_EQ(answerTo(c2s::UPDATE_ASSISTANT_ROLE{1, Ids{777}}), kUnitNotFound);
    // A hero's position in the list is its slot, and 0 leaves a slot empty, so this puts the hero
    // in the second slot, which is still locked.
    EXPECT_EQ(answerTo(c2s::UPDATE_ASSISTANT_ROLE{1, Ids{0, heroes.back()}}), kSlotLocked);
    EXPECT_EQ(answerTo(c2s::UPDATE_ASSISTANT_ROLE{8, Ids{heroes.back()}}), 1);  // the client keeps types 8 and 9
    EXPECT_EQ(answerTo(c2s::UPDATE_ASSISTANT_ROLE{1, Ids{heroes.back()}}), 0);
    answerTo(c2s::GAIN_ASSISTANT_INFO{});
    ASSERT_TRUE(info->roleInfos && !info->roleInfos->empty());
    EXPECT_EQ(info->roleInfos->front().roles->front(), heroes.back());
}

TEST_F(AssistHandlersTest, TacitLevelsTakeTheirTokensUpToTheTop) {
    setLevel(30);
    answerTo(c2s::OPEN_ASSISTANT_GRID{0});
    // An unopened slot is refused before the bag matters: there are no tokens yet, but the answer
    // is locked, not too few.
    EXPECT_EQ(answerTo(c2s::LEVEL_UP_AGREE{1}), kSlotLocked);
    EXPECT_EQ(answerTo(c2s::LEVEL_UP_AGREE{0}), kNotEnough);
    give(kToken, 1000);
    // Asserted, so a failure stops at the first level that went wrong and names it.
    for (int level = 1; level <= 12; ++level) ASSERT_EQ(answerTo(c2s::LEVEL_UP_AGREE{0}), 0) << level;
    // Level n costs 5n tokens: 5 + 10 + ... + 60 = 390, which leaves 610. The next refusal is
    // therefore for the top level, not for tokens.
    EXPECT_EQ(held(kToken), 1000 - 5 * (12 * 13 / 2));
    EXPECT_EQ(answerTo(c2s::LEVEL_UP_AGREE{0}), kTopLevel);
    answerTo(c2s::GAIN_ASSISTANT_INFO{});
    EXPECT_EQ(info->agreeLevels->front(), 12);
}

TEST_F(AssistHandlersTest, AFriendsHeroIsBorrowedWithinItsCapOncePerFriendADay) {
    // The friend is real but does not offer this hero; the next request names a player who is no
    // friend. Neither refusal uses up the day's loan, since the third request succeeds.
    EXPECT_EQ(answerTo(c2s::GAIN_ASSISTANT_ROLE{kFirstFriend, 5}), kNotOffered);
    EXPECT_EQ(answerTo(c2s::GAIN_ASSISTANT_ROLE{123, 79}), kNotOffered);
    EXPECT_EQ(answerTo(c2s::GAIN_ASSISTANT_ROLE{kFirstFriend, 79}), 0);
    // Another hero of the same friend is refused too: the limit is on the friend, not on the hero.
    EXPECT_EQ(answerTo(c2s::GAIN_ASSISTANT_ROLE{kFirstFriend, 1}), kAlreadyBorrowed);
    answerTo(c2s::GAIN_ASSISTANT_INFO{});
    EXPECT_EQ(info->friendRoleId, 79);
    // Two zeros give the borrowed hero back, and friendRoleId returns to 0.
    EXPECT_EQ(answerTo(c2s::GAIN_ASSISTANT_ROLE{0, 0}), 0);
    answerTo(c2s::GAIN_ASSISTANT_INFO{});
    EXPECT_EQ(info->friendRoleId, 0);
}

TEST_F(AssistHandlersTest, CardsGrowFromTheBagAndAWornCardIsNotSold) {
    EXPECT_EQ(answerTo(c2s::COMPOSE_REQUEST{kPiece}), kNotEnough);
    give(kPiece, 40);
    EXPECT_EQ(answerTo(c2s::COMPOSE_REQUEST{kPiece}), 0);
    ASSERT_TRUE(card && card->info);
    // Copied out, because the next card message replaces the record it came from.
    const auto id = *card->info->instanceId;
    EXPECT_EQ(card->type, 4);
    EXPECT_EQ(held(kPiece), 10);
    // Composing took 30 of the 40 pieces. The 10 left are enough for the star, so only the pills
    // are missing.
    EXPECT_EQ(answerTo(c2s::BATTLE_ARRAY_STAR_UP_REQUEST{id}), kNotEnough);  // 10 pieces and 5 pills
    give(kPill, 5);
    EXPECT_EQ(answerTo(c2s::BATTLE_ARRAY_STAR_UP_REQUEST{id}), 0);
    EXPECT_EQ(card->info->star, 1);
    EXPECT_EQ((std::pair(held(kPiece), held(kPill))), (std::pair(std::int64_t{0}, std::int64_t{0})));

    EXPECT_EQ(answerTo(c2s::EQUIP_BATTLE_ARRAY_REQUEST{id, 1}), 0);
    // In these messages type 1 reports a card put on and 2 one taken off.
    EXPECT_EQ(dress->type, 1);
    EXPECT_EQ(answerTo(c2s::SALE_BATTLE_ARRAY_REQUEST{id}), kCardWorn);
    EXPECT_EQ(answerTo(c2s::UN_EQUIP_BATTLE_ARRAY_REQUEST{1}), 0);
    EXPECT_EQ(dress->type, 2);
    // The place is already empty. The same code answers at the end of the test for a card that has
    // been sold.
    EXPECT_EQ(answerTo(c2s::UN_EQUIP_BATTLE_ARRAY_REQUEST{1}), 3911);
    // Allowed now that the card is off. The refund is 0.6 x (30 + 10) = 24 pieces and 0.6 x 5 = 3
    // pills, and the bag held none of either before.
    EXPECT_EQ(answerTo(c2s::SALE_BATTLE_ARRAY_REQUEST{id}), 0);
    // Six tenths of the 30 pieces it was made of, the 10 pieces and the 5 pills of its star come back.
    EXPECT_EQ((std::pair(held(kPiece), held(kPill))), (std::pair(std::int64_t{24}, std::int64_t{3})));
    // The refund could not pay for a star anyway, so this code shows that the missing card is
    // noticed before the cost.
    EXPECT_EQ(answerTo(c2s::BATTLE_ARRAY_STAR_UP_REQUEST{id}), 3911);
}

}  // namespace
}  // namespace nf::assist_handlers_test
