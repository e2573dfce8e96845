// The returning-player manager: the task list from the table and the server's states, the display order, the open
// state and the red point, who may be called back, and the successes of the gift, the code and a call.
#include <gtest/gtest.h>

#include "game/features/returning/PlayBackManager.h"
#include "game/features/returning/RecallTables.h"
#include "game/model/PlayerFixture.h"
#include "messages/login.h"
#include "messages/returning.h"

namespace nf::test {
namespace {

using returning::PlayBackManager;
using returning::RecallTaskRecord;

/// The server clock stands at the device's: the player record carries no offset here.
struct PlayBackManagerTest : PlayerFixture {
    // The manager exists before makePlayer runs, so it is there for whatever the new player sets
    // off. The listeners come last: events raised during the setup are not counted, and updates
    // and calls start from zero in each test.
    PlayBackManagerTest() {
        back = &game.emplace<PlayBackManager>();
        makePlayer();
        director->listen(scope, PlayBackManager::UPDATETASK, [this] { ++updates; });
        director->listen(scope, PlayBackManager::ZHAOHUISUCCESS, [this] { ++calls; });
    }
    std::int64_t now() const { return std::int64_t(player->serverNow()); }
    // Times are in seconds, like now(). The arguments fill the record in the order of the message:
    // return time, rewardGot, fromPlayerId. A second delivery replaces the record, which the tests
    // use to move the return or the gift's mark.
    void returned(std::int64_t backTime, int rewardGot = 0, std::int64_t from = 0) {
        deliver(s2c::RECALL_RETURN_INFO{backTime, rewardGot, from, "HG1"});
    }
    // Keeps the manager's own order, so a comparison with this list checks both which tasks show
    // and how they are sorted.
    std::vector<int> shown() {
        std::vector<int> out;
        for (const auto& task : back->getShowTaskList()) out.push_back(task.taskid);
        return out;
    }
    PlayBackManager* back = nullptr;
    int updates = 0, calls = 0;
};

TEST_F(PlayBackManagerTest, TasksStartHiddenAndTakeOnlyTheStatesOfKnownIds) {
    back->requestQueryRecallTaskInfo();
    EXPECT_TRUE(shown().empty()) << "every task is in state 2 before the server's list";
    EXPECT_TRUE(back->task(10)) << "the table's last row too";
    // A task reads as id, state, current step, total steps. Task 1 is in state 0 at step 1 of 3
    // and task 4 is claimable in state 1, so 4 comes before 1 although its id is higher.
    deliver(s2c::RECALL_TASK_LIST{std::vector<s2c::RecallTask>{{1, 0, 1, 3}, {4, 1, 1, 1}, {999, 1, 1, 1}}});
    EXPECT_EQ(shown(), (std::vector<int>{4, 1}));
    EXPECT_EQ(back->task(1)->totalstep, 3);
    EXPECT_FALSE(back->task(999)) << "an id of no task is ignored";
    deliver(s2c::NOTIFY_RECALL_TASK_STEP{1, 2});
    deliver(s2c::NOTIFY_RECALL_TASK_FINISH{1});
    // Task 1 was set to state 1 by the finish message just before. The reward result names both
    // tasks, but only its first id moves to state 2.
    deliver(s2c::GET_RECALL_TASK_REWARD_RESULT{std::vector<int>{4, 1}});
    EXPECT_EQ(back->task(4)->state, 2) << "the first id of the list";
    EXPECT_EQ(back->task(1)->state, 1) << "and only that";
    // The step message set 2 of 3; the finish changes the state and leaves the step count alone.
    EXPECT_EQ(back->task(1)->currstep, 2);
    // One event for each of the four messages: list, step, finish and reward. The query at the top
    // must therefore raise none.
    EXPECT_EQ(updates, 4);
    back->requestQueryRecallTaskInfo();
    EXPECT_TRUE(shown().empty()) << "each player record starts the tasks again";
}

TEST_F(PlayBackManagerTest, ClaimableTasksComeFirstThenByStateAndId) {
    // The null first field shows that sorting may use only the id and the state. State 1 goes
    // ahead of state 0, and ids rise within a state: 7 and 9, then 1 and 3.
    std::vector<RecallTaskRecord> list = {{nullptr, 7, 1}, {nullptr, 3, 0}, {nullptr, 9, 1}, {nullptr, 1, 0}};
    PlayBackManager::sortShowList(list);
    std::vector<int> ids;
    for (const auto& t : list) ids.push_back(t.taskid);
    EXPECT_EQ(ids, (std::vector<int>{7, 9, 1, 3}));
}

TEST_F(PlayBackManagerTest, TheEventRunsSevenDaysFromTheReturn) {
    EXPECT_FALSE(back->playerBackOpenSatus()) << "no return record";
    // The window is half open: a return kWindow - 1 seconds ago still counts, one exactly kWindow
    // seconds ago does not.
    returned(now() - PlayBackManager::kWindow + 1);
    EXPECT_TRUE(back->playerBackOpenSatus()) << "one second left";
    returned(now() - PlayBackManager::kWindow);
    EXPECT_FALSE(back->playerBackOpenSatus()) << "at the end";
    back->restart();
    EXPECT_FALSE(back->getRecallReturnInfo());
}

TEST_F(PlayBackManagerTest, TheRedPointNeedsAReturnAndAnUntakenGiftOrAClaimableTask) {
    back->requestQueryRecallTaskInfo();
    deliver(s2c::RECALL_TASK_LIST{std::vector<s2c::RecallTask>{{2, 1, 5, 5}}});
    EXPECT_FALSE(back->checkRedPoint()) << "claimable tasks light nothing without a return";
    // The gift is bit 0 of rewardGot, not the whole number: 2 is binary 10, with the bit clear,
    // and 3 is binary 11, with it set. A test for zero would miss the first case.
    returned(now(), 2);
    EXPECT_TRUE(back->checkRedPoint()) << "rewardGot 2 leaves the gift untaken";
    returned(now(), 3);
    EXPECT_TRUE(back->checkRedPoint()) << "the gift is taken, the task waits";
    deliver(s2c::GET_RECALL_TASK_REWARD_RESULT{std::vector<int>{2}});
    EXPECT_FALSE(back->checkRedPoint());
}

TEST_F(PlayBackManagerTest, AFriendMayBeCalledBackFromTheLevelAndTheDaysOnUntilCalled) {
    const auto* conf = returning::recallConf().objectByID(1);
    ASSERT_TRUE(conf);
    const int level = conf->min_level;
    // The last argument of playerNeedBeCallBack is in milliseconds, while now() is in seconds,
    // hence the factor. Both limits are read from the table's row, so the test holds when the
    // table changes.
    const std::int64_t lapsed = (now() - std::int64_t(conf->min_days) * 86400) * 1000;
    EXPECT_TRUE(back->playerNeedBeCallBack(5, level, lapsed)) << "exactly the days and the level";
    EXPECT_FALSE(back->playerNeedBeCallBack(5, level - 1, lapsed));
    EXPECT_FALSE(back->playerNeedBeCallBack(5, level, lapsed + 1000)) << "one second less";
    // The last field of an invite is the player called, here 6; the second list holds the ids of
    // those who came back. The checks below pass time 0, an absence far beyond any limit, so only
    // the lists can refuse.
    deliver(s2c::MY_ACTIVE_RECALL_INVITE_LIST{std::vector<s2c::RecallInvite>{{"C", 1, 1, 6}},
                                              std::vector<std::int64_t>{7}});
    EXPECT_FALSE(back->playerNeedBeCallBack(6, level, 0)) << "already called back";
    EXPECT_FALSE(back->playerNeedBeCallBack(7, level, 0)) << "came back";
    deliver(s2c::RECALL_SUCCESS_NOTIFY{5});
    EXPECT_FALSE(back->playerNeedBeCallBack(5, level, lapsed)) << "gone at once after the call";
    EXPECT_EQ(calls, 1);
    // The new lists replace the old ones instead of adding to them, so player 6 may be called
    // again.
    deliver(s2c::MY_ACTIVE_RECALL_INVITE_LIST{});
    EXPECT_TRUE(back->playerNeedBeCallBack(6, level, 0)) << "absent lists count as empty";
}

TEST_F(PlayBackManagerTest, TheGiftAndTheCodeMarkTheReturnRecord) {
    deliver(s2c::APPLY_RETURN_GIFT_SUCESS{});
    EXPECT_FALSE(back->getRecallReturnInfo()) << "no record to mark";
    returned(now());
    // The message carries no inviter id, so the manager writes 1 into fromPlayerId as a mark; it
    // only has to differ from 0.
    deliver(s2c::APPLY_INVITE_CODE_SUCCESS{});
    deliver(s2c::APPLY_RETURN_GIFT_SUCESS{});
    EXPECT_EQ(back->getRecallReturnInfo()->fromPlayerId, 1);
    EXPECT_EQ(back->getRecallReturnInfo()->rewardGot, 1);
    EXPECT_FALSE(back->checkRedPoint());
}

}  // namespace
}  // namespace nf::test
