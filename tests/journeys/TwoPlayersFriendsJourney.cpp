// The game played by two, among friends: they meet in the public channel, the first applies to befriend the second
// from his line's head, the second accepts and both talk in private.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/friends/FriendLayer.h"
#include "game/model/MainPlayer.h"
#include "journeys/TwoPlayersJourney.h"
#include "messages/chat.h"
#include "messages/friends.h"
#include "support/ChatSteps.h"

namespace nf::test::two_players_friends_journey {
namespace {

// The steps lean on one another: the second's public line gives the head to tap, the application
// gives him something to accept, and the friendship gives the row that opens the private talk. A
// fatal check ends the test where a later step would have nothing to work on.
TEST_F(TwoPlayersJourney, TheyMeetInThePublicChannelBefriendEachOtherAndTalkInPrivate) {
    // The public channel: each hears the other.
    ASSERT_TRUE(player.tap("btn_chat"));
    ASSERT_TRUE(settleOn(player, "ChatMainLayer"));
    // The channel comes first and the receiver last: 1 with receiver 0 speaks in public, while his
    // private answer further down goes out as 4 with the first's id.
    second.send(c2s::CHAT{1, "初来乍到，可有同道？", std::nullopt, 0});
    ASSERT_TRUE(player.waitFor([&] { return lineOf(player, second.playerId()) != nullptr; }, "his line", kNet));
    player.settle();
    // The mark is taken before the line is sent, so that the check below counts what reaches the
    // second from here on and can't miss a quick delivery.
    auto from = second.mark();
    ASSERT_TRUE(player.tap("txt_input"));
    player.type("在下也是新来的");
    ASSERT_TRUE(player.tap("btn_send"));
    EXPECT_TRUE(heardBy(second, "在下也是新来的", from)) << "the second hears the first's answer";

    // The first applies from the head of the second's line; the second sees the application and accepts it.
    ASSERT_TRUE(player.tap(*lineOf(player, second.playerId())->find("img_icon")));
    ASSERT_TRUE(settleOn(player, "FriendInfoLayer"));
    from = second.mark();
    ASSERT_TRUE(player.tap("Button_add"));
    // The predicate tests `m.info` before reading it, so a message that matches surely carries it
    // and the name check below can dereference it.
    const auto application =
        second.waitFor<s2c::NEW_APPLY>([&](const s2c::NEW_APPLY& m) { return m.info && m.info->playerId == me; }, from);
    ASSERT_TRUE(application) << "the application reaches the second";
    EXPECT_EQ(application->info->name, player.game().get<model::MainPlayer>().getPlayerName());
    EXPECT_TRUE(second.ask<s2c::SUCESS_FRIEND_EXEC>(c2s::EXEC_APPLY_FRIEND{1, me}));
    // The second's acceptance is answered to him; the first's own list learns of it separately,
    // hence a wait instead of a single look.
    ASSERT_TRUE(player.waitFor([&] { return friendList().isInFriendList(second.playerId()); }, "the new friend", kNet));
    ASSERT_NO_FATAL_FAILURE(backToTown());

    // In private: from the friends screen's row of the second, a typed line, which he is told of and reads.
    ASSERT_NO_FATAL_FAILURE(secondPage());
    ASSERT_TRUE(player.tap("btn_friends"));
    ASSERT_TRUE(settleOn(player, "FriendLayer"));
    auto* friendsScreen = dynamic_cast<friends::FriendLayer*>(player.top());
    ASSERT_TRUE(friendsScreen);
    // The rows are polled until the second is among them. The search after this relies on it: `at`
    // is used without being compared with `end()`.
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto& rows = friendsScreen->rows();
            return std::any_of(rows.begin(), rows.end(),
                               [&](const auto& r) { return r.playerId == second.playerId(); });
        },
        "his row", kNet));
    const auto& rows = friendsScreen->rows();
    const auto at =
        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.playerId == second.playerId(); });
    // Cells are named from 1 while the offset counts from 0: a second found at the front has
    // offset 0 and his cell is `friendCell_1`.
    ASSERT_TRUE(player.tap("friendCell_" + std::to_string(at - rows.begin() + 1) + ".bg"));
    ASSERT_TRUE(settleOn(player, "FriendInfoLayer"));
    ASSERT_TRUE(player.tap("Button_chat"));
    ASSERT_TRUE(settleOn(player, "ChatMainLayer"));
    ASSERT_TRUE(chat().getChatFriendInfo());
    EXPECT_EQ(chat().getChatFriendInfo()->playerId, second.playerId());
    from = second.mark();
    ASSERT_TRUE(player.tap("txt_input"));
    player.type("明日城外再会");
    ASSERT_TRUE(player.tap("btn_send"));
    // The notice is matched by its sender alone; the text is checked in the conversation he asks
    // for next.
    EXPECT_TRUE(second.waitFor<s2c::NEW_PRIVATE_CHAT_MESSAGE>(
        [&](const s2c::NEW_PRIVATE_CHAT_MESSAGE& m) { return m.playerId == me; }, from))
        << "the second is told of the line";
    const auto conversation = second.ask<s2c::SWAP_CHAT_PLAYER>(c2s::SWAP_CURRENT_CHAT_PLAYER{me});
    ASSERT_TRUE(conversation);
    // An absent chat list is read as an empty one, so both fail here, before `back()` needs an
    // element.
    ASSERT_FALSE(conversation->chat.value_or(std::vector<s2c::ChatMessage>{}).empty());
    EXPECT_EQ(conversation->chat->back().content, "明日城外再会");

    // His answer shows in the first's open conversation.
    second.send(c2s::CHAT{4, "一言为定", std::nullopt, me});
    // `empty()` is tested first on each poll, since `back()` on an empty list is undefined.
    ASSERT_TRUE(player.waitFor(
        [&] { return !chat().getFriendList().empty() && chat().getFriendList().back().content == "一言为定"; },
        "his answer", kNet));
    player.settle();
    EXPECT_TRUE(lineOf(player, second.playerId())) << "his answer on show";
}

// The badges are given before he speaks, and the same pair, ranking 1 and grade 6, is then looked
// for in his line's message and in his details.
TEST_F(TwoPlayersJourney, EachSeesTheOthersBadgesOnHisLineInHisPopupsAndOnHisFriendRow) {
    secondWearsBadges();
    auto& server = player.server();

    // His line in the public channel.
    ASSERT_TRUE(player.tap("btn_chat"));
    ASSERT_TRUE(settleOn(player, "ChatMainLayer"));
    second.send(c2s::CHAT{1, "星榜之上，再会诸君", std::nullopt, 0});
    ASSERT_TRUE(player.waitFor([&] { return lineOf(player, second.playerId()) != nullptr; }, "his line", kNet));
    player.settle();
    auto* line = lineOf(player, second.playerId());
    EXPECT_EQ(line->message().starHeroRanking.value_or(0), 1);
    EXPECT_EQ(line->message().ladderGrade.value_or(0), 6);
    int badges = 0;
    // Each comparison adds 0 or 1, so the sum is the number of direct children at z-order 100;
    // children at another order add nothing.
    for (const auto& child : line->find("panel_msg")->getChildren()) badges += child->getLocalZOrder() == 100;
    EXPECT_EQ(badges, 2) << "his line wears both badges after his name";

    // The popup of his head, and the details it asks for (which his line-up's screens head with his badges).
    ASSERT_TRUE(player.tap(*line->find("img_icon")));
    ASSERT_TRUE(settleOn(player, "FriendInfoLayer"));
    EXPECT_TRUE(wearsBadges(player.top()->find("bg_name"))) << "the popup of his head";
    auto& others = player.game().get<arena::OtherPlayerManager>();
    ASSERT_TRUE(player.tap("Button_view"));
    // The id is compared as well, so that details held for another player don't end the wait.
    ASSERT_TRUE(player.waitFor([&] { return others.details() && others.details()->playerId == second.playerId(); },
                               "his details", kNet));
    EXPECT_EQ(others.details()->starHeroRanking, 1);
    EXPECT_EQ(others.details()->ladderGrade, 6);
    ASSERT_NO_FATAL_FAILURE(backToTown());

    // His row among the first's friends.
    ASSERT_TRUE(server::world::befriend(server, me, second.playerId()));
    ASSERT_NO_FATAL_FAILURE(secondPage());
    ASSERT_TRUE(player.tap("btn_friends"));
    ASSERT_TRUE(settleOn(player, "FriendLayer"));
    auto* friendsScreen = dynamic_cast<friends::FriendLayer*>(player.top());
    ASSERT_TRUE(friendsScreen);
    // The search runs afresh at each call, so no iterator is kept across the wait, during which
    // the rows may change.
    const auto rowOfHis = [&] {
        const auto& rows = friendsScreen->rows();
        return std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.playerId == second.playerId(); });
    };
    ASSERT_TRUE(player.waitFor([&] { return rowOfHis() != friendsScreen->rows().end(); }, "his row", kNet));
    player.settle();
    const auto at = rowOfHis() - friendsScreen->rows().begin();
    EXPECT_TRUE(wearsBadges(player.find("friendCell_" + std::to_string(at + 1) + ".bg_name"))) << "his friend row";
}

}  // namespace
}  // namespace nf::test::two_players_friends_journey
