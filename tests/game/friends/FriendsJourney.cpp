// The friends as a player meets them: an application while the screen is closed marks the town's button; from the
// town's friends button to the add tab, a cast player found by his
// name and applied to (the row shows the application), who accepts in his own time and lights the friends tab; a
// gift to every friend marks the rows; a friend's popup deletes him after a confirmation, and the popup closes. A
// friendly duel from a friend's popup: the versus screen shows his line-up, the fight is fought and left, and the
// versus screen is where the player was. Applications answered all at once: accepted, then refused.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/common/RedPoint.h"
#include "game/features/friends/FriendInfoLayer.h"
#include "game/features/friends/FriendLayer.h"
#include "game/features/friends/FriendManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

constexpr int kNet = 3000;

struct FriendsJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "sociable"));
        account = player.account("sociable")->id;
        player.climbTo(account, 20);
        ASSERT_TRUE(player.reLogin());
        ASSERT_TRUE(settleOn("MenuLayer"));
    }
    bool settleOn(std::string_view screen) {
        const bool on = player.waitFor([&] { return player.top() && player.top()->className() == screen; },
                                       std::string(screen), kNet);
        player.settle();
        return on;
    }
    friends::FriendManager& model() { return player.game().get<friends::FriendManager>(); }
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

    // The first row's popup deletes that friend after a confirmation.
    const auto shown = dynamic_cast<friends::FriendLayer*>(player.top())->rows().front().playerId;
    ASSERT_TRUE(player.tap("friendCell_1.bg"));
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
    ASSERT_TRUE(player.tap("btn_change"));
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_friends"));
    ASSERT_TRUE(settleOn("FriendLayer"));
    ASSERT_TRUE(player.waitFor([&] { return !model().getFriendInfoList().empty(); }, "the friend list", kNet));
    player.settle();
    const auto shown = dynamic_cast<friends::FriendLayer*>(player.top())->rows().front().playerId;
    ASSERT_TRUE(player.tap("friendCell_1.bg"));
    ASSERT_TRUE(settleOn("FriendInfoLayer"));
    ASSERT_TRUE(player.tap("Button_pk"));
    ASSERT_TRUE(settleOn("BossFightArmyVSLayer"));
    const auto enemy = server::world::lineupOf(player.server(), shown);
    ASSERT_TRUE(enemy && !enemy->heroes.empty());
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(settleOn("BossFightArmyVSLayer"));
    EXPECT_EQ(sentCount(player, "FRIEND_CHALLENGE"), 1);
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
}

}  // namespace
}  // namespace nf::test
