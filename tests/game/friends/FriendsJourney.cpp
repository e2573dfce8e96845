// The friends as a player meets them: an application while the screen is closed marks the town's button; from the
// town's friends button to the add tab, a cast player found by his
// name and applied to (the row shows the application), who accepts in his own time and lights the friends tab; a
// gift to every friend marks the rows; a friend's popup deletes him after a confirmation, and the popup closes. A
// friendly duel from a friend's popup: the versus screen shows his line-up, the fight is fought and left, and the
// versus screen is where the player was. Applications answered all at once: accepted, then refused.
#include <gtest/gtest.h>

#include "Server.h"
#include "chat/Notices.h"
#include "game/common/BaseScene.h"
#include "game/common/RedPoint.h"
#include "game/features/chat/ChatFriendsTableView.h"
#include "game/features/chat/ChatMainLayer.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/friends/FriendInfoLayer.h"
#include "game/features/friends/FriendLayer.h"
#include "game/features/friends/FriendManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"
#include "widgets/QKTableView.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::test::friends_journey {
namespace {

struct FriendsJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "sociable"));
        account = player.account("sociable")->id;
        player.climbTo(account, 20);
        ASSERT_TRUE(player.reLogin());
        ASSERT_TRUE(settleOn("MenuLayer"));
    }
    bool settleOn(std::string_view screen) { return test::settleOn(player, screen, kNet); }
    friends::FriendManager& model() { return player.game().get<friends::FriendManager>(); }
    /// The friends screen from the town, its list arrived.
    void openFriends() {
        if (player.whyNotTappable(*player.find("btn_friends"))) {  // the bottom bar's second page holds them
            ASSERT_TRUE(player.tap("btn_change"));
            player.wait(1);
        }
        ASSERT_TRUE(player.tap("btn_friends"));
        ASSERT_TRUE(settleOn("FriendLayer"));
        ASSERT_TRUE(player.waitFor([&] { return !model().getFriendInfoList().empty(); }, "the friend list", kNet));
        player.settle();
    }
    bool isFriend(std::int64_t id) { return model().isInFriendList(id); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    std::int64_t account = 0;
};

TEST_F(FriendsJourney, AFoundPlayerAcceptsTheApplicationAGiftMarksTheRowsAndADeletionClosesThePopup) {
    // A cast player applies while the screen is closed: the town's friends button is marked.
    const auto* applicant = &server::world::cast(player.server()).players().back();
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "friends.apply",
                                             {.cast = applicant->playerId, .target = account}));
    ASSERT_TRUE(player.waitFor([&] { return model().isShowRedPoint(); }, "the application", kNet));
    EXPECT_TRUE(hasRedPoint(*player.find("btn_friends")));

    ASSERT_TRUE(player.tap("btn_change"));  // the bottom bar's second page holds the friends
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_friends"));
    ASSERT_TRUE(settleOn("FriendLayer"));
    ASSERT_TRUE(player.waitFor([&] { return !model().getFriendInfoList().empty(); }, "the friend list", kNet));

    // A cast player of this server who is no friend yet, searched by his exact name.
    const server::world::CastPlayer* other = nullptr;
    for (const auto* p : server::world::cast(player.server()).playersOf(server::world::serverOf(account)))
        if (!isFriend(p->playerId)) {
            other = p;
            break;
        }
    ASSERT_TRUE(other);
    ASSERT_TRUE(player.tap("btn_add"));
    player.settle();
    ASSERT_TRUE(player.tap("bg_input.txt_input"));
    player.type(other->name);
    ASSERT_TRUE(player.tap("searchButton"));
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto& found = model().getRecommendFriendList();
            return found.size() == 1 && found[0].info.playerId == other->playerId;
        },
        "the search result", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("friendCell_1.Btn_add"));
    ASSERT_TRUE(player.waitFor([&] { return model().getRecommendFriendList()[0].apply; }, "applied", kNet));
    player.settle();
    EXPECT_TRUE(player.find("friendCell_1.Image_hasRequested")->isVisible());

    // The answer comes while the add tab shows: the friends tab lights.
    ASSERT_TRUE(
        server::world::CastActs::run(player.server(), "friends.accept", {.cast = other->playerId, .target = account}));
    ASSERT_TRUE(player.waitFor([&] { return isFriend(other->playerId); }, "the new friend", kNet));
    player.settle();
    EXPECT_TRUE(hasRedPoint(*player.find("btn_friends")));

    ASSERT_TRUE(player.tap("btn_friends"));
    player.settle();
    ASSERT_TRUE(player.tap("Btn_allsend"));
    ASSERT_TRUE(player.waitFor([&] { return model().isInGivePlayers(other->playerId); }, "the gifts", kNet));
    player.settle();
    EXPECT_TRUE(player.find("friendCell_1.Image_hasSent")->isVisible());
    EXPECT_FALSE(player.find("friendCell_1.Btn_send")->isVisible());

    // The first row's popup, opened from its head (the rows came from the add tab, whose heads take taps), deletes
    // that friend after a confirmation.
    const auto shown = dynamic_cast<friends::FriendLayer*>(player.top())->rows().front().playerId;
    auto* head = player.find("friendCell_1.Img_icon");
    ASSERT_TRUE(head);
    player.tapAt(head->convertToWorldSpace({head->getSize().width / 2, head->getSize().height / 2}));
    ASSERT_TRUE(settleOn("FriendInfoLayer"));
    ASSERT_TRUE(player.tap("Button_del"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return !isFriend(shown); }, "the deletion", kNet));
    ASSERT_TRUE(settleOn("FriendLayer"));
    EXPECT_FALSE(server::world::areFriends(player.server().db(), account, shown));
}

TEST_F(FriendsJourney, AFriendlyDuelIsFoughtFromAFriendsPopupAndLeavesTheVersusScreenOpen) {
    ASSERT_NO_FATAL_FAILURE(openFriends());
    const auto shown = dynamic_cast<friends::FriendLayer*>(player.top())->rows().front().playerId;
    ASSERT_TRUE(player.tap("friendCell_1.bg"));
    ASSERT_TRUE(settleOn("FriendInfoLayer"));
    ASSERT_TRUE(player.tap("Button_pk"));
    ASSERT_TRUE(settleOn("BossFightArmyVSLayer"));
    const auto enemy = server::world::lineupOf(player.server(), shown);
    ASSERT_TRUE(enemy && !enemy->heroes.empty());
    ASSERT_TRUE(player.tap("btn_challenge"));
    // A notice that comes during the duel waits: the fight scene shows no marquee and counts no showing.
    auto& notices = player.game().get<chat::NotifyManager>();
    const auto waiting = [&] {
        for (const auto& m : notices.getMessageArray())
            if (m.content.find("帮战即将开始") != std::string::npos) return m.times;
        return -1;
    };
    ASSERT_TRUE(player.waitFor([&] { return currentScene() && currentScene()->className() == "FightScene"; },
                               "the duel's scene", kNet));
    server::notices::systemNotice(player.server(), "帮战即将开始");
    ASSERT_TRUE(player.waitFor([&] { return waiting() >= 0; }, "the notice queued", kNet));
    EXPECT_FALSE(currentScene()->findDescendant("NotifyMessageLayer"));
    EXPECT_EQ(waiting(), 2) << "no showing counted where none may scroll";
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(settleOn("BossFightArmyVSLayer"));
    EXPECT_EQ(sentCount(player, "FRIEND_CHALLENGE"), 1);

    // The next notice after the fight starts the marquee again, and the waiting one scrolls its two showings too.
    server::notices::systemNotice(player.server(), "后山首领已现身");
    ASSERT_TRUE(player.waitFor([&] { return currentScene()->findDescendant("NotifyMessageLayer") != nullptr; },
                               "the marquee", kNet));
    bool scrolled = false;
    for (int s = 0; s < 300 && waiting() >= 0; ++s) {
        scrolled = scrolled || waiting() < 2;
        player.wait(1);
    }
    EXPECT_TRUE(scrolled) << "the notice from the fight scrolled";
    EXPECT_EQ(waiting(), -1) << "and both its showings ended";
}

TEST_F(FriendsJourney, ApplicationsAreAcceptedAllAtOnceAndThenRefusedAllAtOnce) {
    // Cast players of this server who are no friends yet apply, two and then two more.
    std::vector<std::int64_t> strangers;
    for (const auto* p : server::world::cast(player.server()).playersOf(server::world::serverOf(account)))
        if (!server::world::areFriends(player.server().db(), account, p->playerId)) strangers.push_back(p->playerId);
    ASSERT_GE(strangers.size(), 4u);
    const auto apply = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            ASSERT_TRUE(server::world::CastActs::run(player.server(), "friends.apply",
                                                     {.cast = strangers[i], .target = account}));
    };
    apply(0, 2);
    ASSERT_TRUE(player.tap("btn_change"));
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_friends"));
    ASSERT_TRUE(settleOn("FriendLayer"));
    ASSERT_TRUE(player.tap("btn_sq"));
    ASSERT_TRUE(player.waitFor([&] { return model().getFriendApplyList().size() == 2; }, "two applications", kNet));
    player.settle();
    // One accepted on its row, then the other with accept-all.
    const auto first = dynamic_cast<friends::FriendLayer*>(player.top())->rows().front().playerId;
    ASSERT_TRUE(player.tap("friendCell_1.Btn_tongyi"));
    ASSERT_TRUE(player.waitFor([&] { return isFriend(first) && model().getFriendApplyList().size() == 1; },
                               "one accepted", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("Btn_acceptAll"));
    ASSERT_TRUE(player.waitFor([&] { return isFriend(strangers[0]) && isFriend(strangers[1]); }, "accepted", kNet));
    player.settle();
    EXPECT_TRUE(model().getFriendApplyList().empty());
    EXPECT_TRUE(server::world::areFriends(player.server().db(), strangers[1], account));

    apply(2, 4);
    ASSERT_TRUE(player.waitFor([&] { return model().getFriendApplyList().size() == 2; }, "two more", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("Btn_ignoreAll"));
    ASSERT_TRUE(player.waitFor([&] { return model().getFriendApplyList().empty(); }, "refused", kNet));
    player.settle();
    EXPECT_FALSE(isFriend(strangers[2]) || isFriend(strangers[3]));
    EXPECT_FALSE(server::world::areFriends(player.server().db(), account, strangers[3]));
    // The emptied tab says so, where it was a blank frame.
    EXPECT_TRUE(shownOnTop(player, "txt_list_empty"));
    EXPECT_EQ(shownText(player, "txt_list_empty"), "暂无好友申请");
}

// Private chat from a friend's popup: the window opens on the private side with that friend chosen; a line goes out;
// the friend's answers mark the private button while the public side shows and his row while another friend is
// chosen, and choosing clears them; deleting him from his popup takes his unread mark with him.
TEST_F(FriendsJourney, APrivateChatFromAFriendsPopupMarksTheAnswersUntilChosenAndADeletionTakesTheMark) {
    auto& chat = player.game().get<chat::ChatManager>();
    ASSERT_NO_FATAL_FAILURE(openFriends());
    const auto rows = dynamic_cast<friends::FriendLayer*>(player.top())->rows();
    ASSERT_GE(rows.size(), 2u);
    const auto partner = rows.front().playerId;
    ASSERT_TRUE(player.tap("friendCell_1.bg"));
    ASSERT_TRUE(settleOn("FriendInfoLayer"));
    ASSERT_TRUE(player.tap("Button_chat"));
    ASSERT_TRUE(settleOn("ChatMainLayer"));
    EXPECT_EQ(chat.selectedChannel(), 4);
    ASSERT_TRUE(chat.getChatFriendInfo());
    EXPECT_EQ(chat.getChatFriendInfo()->playerId, partner);

    ASSERT_TRUE(player.tap("btn_smile"));
    ASSERT_TRUE(player.tap("smile_4"));
    ASSERT_TRUE(player.tap("btn_send"));
    ASSERT_TRUE(player.waitFor([&] { return !chat.getFriendList().empty(); }, "the own line back", kNet));
    EXPECT_EQ(chat.getFriendList().back().content, "[05]");
    // A typed line goes out by the send button as well.
    ASSERT_TRUE(player.tap("txt_input"));
    player.type("明日城外再会");
    ASSERT_TRUE(player.tap("btn_send"));
    ASSERT_TRUE(player.waitFor([&] { return chat.getFriendList().back().content == "明日城外再会"; },
                               "the typed line back", kNet));

    // The answer while the public side shows: the private button is marked; opening the side chooses him again.
    ASSERT_TRUE(player.tap("btn_private"));  // the panel closes: the public side
    player.settle();
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "chat.answer", {.cast = partner, .target = account}));
    ASSERT_TRUE(player.waitFor([&] { return chat.isHaveNewChatForIndex(chat::ChatManager::kPrivateMark); },
                               "the answer's mark", kNet));
    player.settle();
    EXPECT_TRUE(hasRedPoint(*player.find("btn_private")));
    ASSERT_TRUE(player.tap("btn_private"));
    player.settle();
    EXPECT_FALSE(hasRedPoint(*player.find("btn_private")));
    EXPECT_EQ(chat.getChatFriendInfo()->playerId, partner) << "the newest partner first, and chosen";
    EXPECT_TRUE(chat.getNewMessageList().empty());

    // Another friend chosen: the next answer marks the partner's row, and choosing it clears the mark.
    auto& list = dynamic_cast<chat::ChatMainLayer*>(player.top())->friendTableView();
    const auto rowOf = [&](std::int64_t id) -> chat::ChatFriendListCell* {
        auto* table = dynamic_cast<QKTableView*>(list.findDescendant("table_partners"));
        for (auto* cell : table->visibleCells())
            for (const auto& child : cell->getChildren())
                if (auto* row = dynamic_cast<chat::ChatFriendListCell*>(child.get()))
                    if (row->getPlayerInfo().playerId == id) return row;
        return nullptr;
    };
    const auto other = rows[1].playerId;
    ASSERT_TRUE(rowOf(other));
    ASSERT_TRUE(player.tap(*rowOf(other)->find("button")));
    player.settle();
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "chat.answer", {.cast = partner, .target = account}));
    ASSERT_TRUE(player.waitFor([&] { return !chat.getNewMessageList().empty(); }, "the second answer", kNet));
    player.settle();
    ASSERT_TRUE(rowOf(partner));
    EXPECT_TRUE(rowOf(partner)->isNeedShowRedPoint());
    EXPECT_TRUE(hasRedPoint(*rowOf(partner)->find("button")));
    ASSERT_TRUE(player.tap(*rowOf(partner)->find("button")));
    player.settle();
    EXPECT_FALSE(rowOf(partner)->isNeedShowRedPoint());
    EXPECT_TRUE(chat.getNewMessageList().empty());

    // Closed, an answer marks the chat; deleting the friend from his popup takes the mark away.
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn("MenuLayer"));
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "chat.answer", {.cast = partner, .target = account}));
    ASSERT_TRUE(player.waitFor([&] { return chat.isHaveNewChatForIndex(chat::ChatManager::kPrivateMark); },
                               "the third answer", kNet));
    ASSERT_NO_FATAL_FAILURE(openFriends());
    const auto& shown = dynamic_cast<friends::FriendLayer*>(player.top())->rows();
    const auto at = std::find_if(shown.begin(), shown.end(), [&](const auto& r) { return r.playerId == partner; });
    ASSERT_NE(at, shown.end());
    ASSERT_TRUE(player.tap("friendCell_" + std::to_string(at - shown.begin() + 1) + ".bg"));
    ASSERT_TRUE(settleOn("FriendInfoLayer"));
    ASSERT_TRUE(player.tap("Button_del"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return !isFriend(partner); }, "the deletion", kNet));
    ASSERT_TRUE(settleOn("FriendLayer"));
    EXPECT_TRUE(std::find(chat.getNewMessageList().begin(), chat.getNewMessageList().end(), partner) ==
                chat.getNewMessageList().end());
    EXPECT_FALSE(chat.isHaveNewChatForIndex(chat::ChatManager::kPrivateMark));
}

}  // namespace
}  // namespace nf::test::friends_journey
