// The friends model: lists replaced and answered, the red points by where the friends screen stands, the local
// refusals that send nothing, what a logout clears and a re-login keeps, and the elapsed-time texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/friends/FriendManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/friends.h"

namespace nf::test {
namespace {

using friends::ApplyAnswer;
using friends::FriendManager;
using friends::FriendPage;
using Ids = std::vector<std::int64_t>;

s2c::PlayerSimpleInfo someone(std::int64_t id, std::int64_t lastLogin = 0) {
    s2c::PlayerSimpleInfo info;
    info.playerId = id;
    info.name = "p" + std::to_string(id);
    info.lastLoginTime = lastLogin;
    return info;
}

// Takes the place of the real friends screen and counts how often the model asks it to redraw its
// marks.
struct Screen final : friends::FriendScreen {
    void updateRedPoint() override { ++redraws; }
    void showZhuzhanPage() override {}
    int redraws = 0;
};

struct FriendManagerTest : PlayerFixture {
    FriendManagerTest() {
        model = &game.emplace<FriendManager>();
        // Records the code of each request sent, which lets a test prove that a refused action
        // sent nothing.
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        director->listen(scope, FriendManager::UpdateList, [this] { ++updates; });
        model->setFriendLayer(&screen);
    }
    // Replaces the whole friends list. The list itself is present even with no ids, while empty
    // gift lists are left unset, so the model meets both a present list and missing ones.
    void friendsAre(Ids ids, Ids give = {}, Ids draw = {}) {
        s2c::FRIEND_INFO_LIST list;
        list.friends.emplace();
        for (auto id : ids) list.friends->push_back({someone(id), false, false});
        if (!give.empty()) list.givePlayers = give;
        if (!draw.empty()) list.drawPlayers = draw;
        deliver(list);
    }
    // With no ids this delivers a list that is present but empty, which is an answer too.
    void applicants(Ids ids) {
        s2c::FRIEND_APPLY_LIST list;
        list.infos.emplace();
        for (auto id : ids) list.infos->push_back(someone(id));
        deliver(list);
    }
    Ids friendIds() const {
        Ids out;
        for (const auto& f : model->getFriendInfoList()) out.push_back(f.info.playerId);
        return out;
    }
    Ids applicantIds() const {
        Ids out;
        for (const auto& a : model->getFriendApplyList()) out.push_back(a.playerId);
        return out;
    }
    // Counts the requests of one message type since the fixture was built. The number is never
    // reset, so later expectations in a test include the earlier requests.
    template <class T>
    int count() const {
        return int(std::count(sent.begin(), sent.end(), T::code));
    }
    // Passing no ids at all is different from passing an empty list: it delivers an answer whose
    // id list is missing.
    void exec(int type, std::optional<Ids> ids) { deliver(s2c::SUCESS_FRIEND_EXEC{type, std::move(ids)}); }

    FriendManager* model = nullptr;
    Screen screen;
    std::vector<std::uint16_t> sent;
    int updates = 0;
};

TEST_F(FriendManagerTest, AnsweredApplicationsLeaveTheListAndOnlyAcceptedOnesBecomeFriends) {
    friendsAre({1});
    applicants({5, 6, 7});
    // The request has to come before the answer. The answer carries the same type for accepting
    // and refusing, so the model must remember what it asked to know whether the ids become
    // friends.
    model->excuteFriendApply(ApplyAnswer::AcceptOne, 6);
    exec(FriendManager::kApplicationsAnswered, Ids{6});
    EXPECT_EQ(applicantIds(), (Ids{5, 7}));
    EXPECT_EQ(friendIds(), (Ids{1, 6}));
    EXPECT_FALSE(model->getFriendInfoList().back().give);

    // Applicants 5 and 7 leave the list just as 6 did, but the friends stay 1 and 6 because the
    // last request was a refusal.
    model->excuteFriendApply(ApplyAnswer::RefuseAll, 0);
    exec(FriendManager::kApplicationsAnswered, Ids{5, 7});
    EXPECT_TRUE(applicantIds().empty());
    EXPECT_EQ(friendIds(), (Ids{1, 6}));
    EXPECT_EQ(count<c2s::EXEC_APPLY_FRIEND>(), 2);

    // With none left, answering all is refused here; one by id always goes.
    model->excuteFriendApply(ApplyAnswer::AcceptAll, 0);
    EXPECT_EQ(count<c2s::EXEC_APPLY_FRIEND>(), 2);
    // Player 9 is not among the applicants, yet the request goes out: the count rises from 2 to 3.
    model->excuteFriendApply(ApplyAnswer::AcceptOne, 9);
    EXPECT_EQ(count<c2s::EXEC_APPLY_FRIEND>(), 3);
}

TEST_F(FriendManagerTest, GiftAndDrawAnswersRecordOnlyFriendsAndAnAnswerWithoutIdsChangesNothing) {
    friendsAre({1, 2});
    // Read after the friends list has arrived, so that only the updates of the four answers below
    // are counted.
    const int before = updates;
    // In these answers 99, 98 and 97 are not friends. Friend 1 is recorded as given to and friend
    // 2 as drawn from, while the strangers are dropped.
    exec(FriendManager::kGiftsGiven, Ids{1, 99});
    exec(FriendManager::kGiftsDrawn, Ids{2, 98});
    exec(FriendManager::kAssistGiftsDrawn, Ids{97});
    exec(FriendManager::kFriendsRemoved, std::nullopt);
    EXPECT_TRUE(model->isInGivePlayers(1));
    EXPECT_FALSE(model->isInGivePlayers(99));
    EXPECT_TRUE(model->isInDrawPlayers(2));
    EXPECT_FALSE(model->isInDrawPlayers(98));
    EXPECT_EQ(friendIds(), (Ids{1, 2}));
    EXPECT_EQ(updates, before + 4);  // every answer tells the screens

    // One friend's assist gift turns the award on, and drawing that same friend's gift turns it
    // off again.
    exec(FriendManager::kAssistGiftsReceived, Ids{2});
    EXPECT_TRUE(model->isAssitAwardGet());
    exec(FriendManager::kAssistGiftsDrawn, Ids{2});
    EXPECT_FALSE(model->isAssitAwardGet());
}

TEST_F(FriendManagerTest, NewsLightsTheTownTheTabOrOnlyRedrawsByWhereTheScreenStands) {
    // Closed: the town's point (told to the town) and the tab's.
    int town = 0;
    director->listen(scope, FriendManager::TownRedPoint, [&] { ++town; });
    deliver(s2c::NEW_APPLY{someone(5)});
    EXPECT_EQ(town, 1);
    EXPECT_TRUE(model->isShowRedPoint());
    EXPECT_TRUE(model->isShowNewApplyRedPoint());
    // Both points are put out by hand so that the next step starts dark and can show that it
    // lights neither.
    model->hideRedPoint();
    model->hideNewApplyRedPoint();

    // On the applications tab: only the list redraws.
    model->setSelectedPageIndex(FriendPage::applicationList);
    int before = updates;
    deliver(s2c::NEW_APPLY{someone(6)});
    EXPECT_EQ(updates, before + 1);
    EXPECT_FALSE(model->isShowRedPoint() || model->isShowNewApplyRedPoint());

    // On another tab: that tab's point, the screen's marks redrawn, no list event.
    model->setSelectedPageIndex(FriendPage::friendsList);
    before = updates;
    deliver(s2c::NEW_APPLY{someone(7)});
    EXPECT_TRUE(model->isShowNewApplyRedPoint());
    EXPECT_FALSE(model->isShowRedPoint());
    // The count runs from the start of the test, so 1 also proves that the two earlier
    // applications did not redraw the screen's marks.
    EXPECT_EQ(screen.redraws, 1);
    EXPECT_EQ(updates, before);
    // Where the screen stands changes only how the news is shown. Each applicant is stored, in
    // order of arrival.
    EXPECT_EQ(applicantIds(), (Ids{5, 6, 7}));

    // A new friend while the add tab shows lights the friends tab; a gift while the screen is closed the town.
    model->setSelectedPageIndex(FriendPage::addFriend);
    deliver(s2c::NEW_FRIEND{s2c::FriendEntry{someone(8), false, false}});
    EXPECT_TRUE(model->isShowNewFriendRedPoint());
    EXPECT_EQ(friendIds(), (Ids{8}));
    model->setSelectedPageIndex(FriendPage::None);
    exec(FriendManager::kGiftsReceived, Ids{8});
    EXPECT_TRUE(model->isShowRedPoint());
    // The entry arrived with no gift waiting, so the flag was set by the gift answer for id 8.
    EXPECT_TRUE(model->getFriendInfoList()[0].give);
}

TEST_F(FriendManagerTest, TheApplicationListIsAskedOnceALoginAndABulkRequestWithNothingToDoSendsNothing) {
    model->requestFriendApplyList();
    // The answer is empty on purpose. An empty list must still count as asked for, so the model
    // cannot decide by whether it holds applicants.
    applicants({});
    model->requestFriendApplyList();
    EXPECT_EQ(count<c2s::GAIN_FRIEND_APPLY_LIST>(), 1);
    // A re-login makes the list due again, so the next request goes out and the count becomes 2.
    model->reload();
    model->requestFriendApplyList();
    EXPECT_EQ(count<c2s::GAIN_FRIEND_APPLY_LIST>(), 2);

    model->sendAll();  // no friend
    model->getAll();   // no gift
    model->requestAllFriend();
    model->queryPlayer("");
    // No count can be negative, so a sum of 0 means that none of the four requests was sent.
    EXPECT_TRUE(count<c2s::GIVE_GIFI>() + count<c2s::DRAW_GIVE_GIFI>() + count<c2s::APPLY_FRIEND>() +
                    count<c2s::QUERY_PLAYER>() ==
                0);

    s2c::RECOMMEND_FRIEND_LIST recommended;
    // Player 3 is already applied to and player 4 is not, which leaves the bulk request exactly
    // one player to ask.
    recommended.list = std::vector<s2c::RecommendEntry>{{someone(3), true}, {someone(4), false}};
    deliver(recommended);
    model->requestAllFriend();
    // The reply is delivered without ids, so the model itself has to mark player 4 as applied to.
    // That mark is what makes the next bulk request send nothing.
    deliver(s2c::APPLY_FRIEND_SUCESS{});
    EXPECT_TRUE(model->getRecommendFriendList()[1].apply);
    model->requestAllFriend();  // everyone applied to
    EXPECT_EQ(count<c2s::APPLY_FRIEND>(), 1);

    // A search that found nobody leaves the recommendations; one that found someone replaces them.
    deliver(s2c::RECOMMEND_FRIEND{});
    EXPECT_EQ(model->getRecommendFriendList().size(), 2u);
    deliver(s2c::RECOMMEND_FRIEND{someone(12), false});
    ASSERT_EQ(model->getRecommendFriendList().size(), 1u);
    EXPECT_EQ(model->getRecommendFriendList()[0].info.playerId, 12);
}

TEST_F(FriendManagerTest, ALogoutClearsTheAccountsFriendsAndARelogKeepsThem) {
    friendsAre({1, 2}, {1}, {2});
    applicants({5});
    // The changed order, 2 before 1, is one the server never sent, so finding it after the reload
    // shows that the list was kept as it was.
    model->moveFriendInfoToFront(2);
    EXPECT_EQ(friendIds(), (Ids{2, 1}));

    model->reload();
    EXPECT_EQ(friendIds(), (Ids{2, 1}));
    EXPECT_FALSE(model->isShowRedPoint());

    model->restart();
    EXPECT_TRUE(model->getFriendInfoList().empty());
    EXPECT_TRUE(model->getFriendApplyList().empty());
    EXPECT_FALSE(model->isInGivePlayers(1) || model->isInDrawPlayers(2) || model->isInFriendList(1));
}

TEST_F(FriendManagerTest, TheTimeSinceALoginCountsWholeUnitsWithTheMinuteAsAFraction) {
    // Builds the expected text from the game's own text table, so the cases check the unit and the
    // number and not the wording.
    const auto say = [](std::string key, long long n) {
        return *data::stringUtils::format(data::text("FriendManager_login_time_" + key), n);
    };
    // Units are cut, not rounded: 86399 seconds is 23 hours and 13.9 days is 1 week. The number
    // has a floor and a ceiling: below a minute, and even for negative time, it is 1 minute, and
    // from 14 days on it stays at 2 weeks, so 400 days also gives 2.
    const struct {
        double seconds;
        std::string key;
        long long number;
    } cases[] = {
        {-5, "min", 1},          {0, "min", 1},
        {59, "min", 1},          {3599, "min", 59},
        {3599.5, "min", 59},     {3600, "hour", 1},
        {86399, "hour", 23},     {6 * 86400 + 23 * 3600, "day", 6},
        {7 * 86400, "week", 1},  {13.9 * 86400, "week", 1},
        {14 * 86400, "week", 2}, {400 * 86400, "week", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FriendManager::formatTimeToString(c.seconds), say(c.key, c.number)) << c.seconds;
        // The second formatter must pick the same unit and number and differs only in its text
        // key, which ends in _ex.
        EXPECT_EQ(FriendManager::formatTimeToStringWithOut(c.seconds), say(c.key + "_ex", c.number)) << c.seconds;
    }
}

}  // namespace
}  // namespace nf::test
