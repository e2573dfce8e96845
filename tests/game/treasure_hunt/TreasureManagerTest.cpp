// The treasure hunt's manager: the configuration's flags against the box ladder and the free hunt, the closed event,
// the two record lists, the ranking's two messages, a hunt's result and what a logout or a fresh login resets.
#include <gtest/gtest.h>

#include "game/data/TimeUtil.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/treasure_hunt/TreasureManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/events.h"
#include "messages/treasure_hunt.h"

namespace nf::test {
namespace {

using treasure_hunt::TreasureManager;

// Only the name varies; the time and the single drop are fillers, since the tests count records
// and don't look inside them.
s2c::TreasureRecord record(const std::string& name) {
    return {name, 1798848000000LL, std::vector<s2c::DropItem>{{1, 1001, 2}}};
}
// The copies are all alike on purpose of counting: ten and then five of them must give 15, which
// would fail if equal records were merged.
std::vector<s2c::TreasureRecord> records(int n) {
    return std::vector<s2c::TreasureRecord>(std::size_t(n), record("a"));
}

// Builds the managers before the player and listens to the hunt's two messages, so a test delivers
// a reply and then reads both the manager's state and what it announced. No test here opens the
// event.
struct TreasureManagerTest : PlayerFixture {
    TreasureManagerTest() {
        game.emplace<events::OperationActivitiesManager>();
        hunt = &game.emplace<TreasureManager>();
        makePlayer();
        director->listen(scope, TreasureManager::HistoryMessage,
                         [this](const RecordArrival& a) { arrivals.push_back(a); });
        director->listen(scope, TreasureManager::RewardMessageOnce, [this] { ++results; });
    }
    /// A configuration with the ladder 10-50 at the box and round given.
    void configure(int count, int boxIndex, int round, int free, std::string ladder = "10_20_30_40_50") {
        // Only the progress, the free flag and the ladder differ between calls; the costs and
        // scores stay fixed. An empty ladder text stands for a configuration without boxes.
        s2c::TREASURE_HUNT_CONFIG c;
        c.count = count, c.boxIndex = boxIndex, c.round = round, c.boxCount = std::move(ladder);
        c.consumeGoods = "1_30320_1", c.consumeSycee = "1_50|10_450", c.scoreReward = "10_10_10_100";
        c.isFirstFree = free;
        deliver(c);
    }
    // Points at the manager that the game holds; the fixture doesn't own it.
    TreasureManager* hunt = nullptr;
    std::vector<RecordArrival> arrivals;
    int results = 0;
};

TEST_F(TreasureManagerTest, TheBoxFlagFollowsTheLadderAndTheFreeFlagOnlyGoesOut) {
    EXPECT_TRUE(hunt->isRedPoint()) << "both flags are on until the first configuration";
    // The box index counts opened boxes, so 2 means the third is next, at 30. Each finished round
    // adds the ladder's last step, 50, which makes 80: a count of 79 is one short and 80 is
    // enough.
    configure(79, 2, 1, 0);
    EXPECT_FALSE(hunt->bRed) << "box 3 of round 1 is due at 30 + 50";
    EXPECT_FALSE(hunt->bFreeRed);
    EXPECT_FALSE(hunt->isRedPoint());
    configure(80, 2, 1, 1);
    EXPECT_TRUE(hunt->bRed);
    EXPECT_FALSE(hunt->bFreeRed) << "nothing but a reset lights the free hunt again";
    // With a full ladder a count of 0 would be below the first step of 10 and put the flag out.
    // That it stays on shows that a short ladder isn't judged at all.
    configure(0, 0, 0, 1, "10_20_30");
    EXPECT_TRUE(hunt->bRed) << "a ladder of fewer than five leaves the flag as it was";
    configure(0, 0, 0, 1, "");
    EXPECT_TRUE(hunt->bRed) << "so does none";
}

TEST_F(TreasureManagerTest, TheConfigurationSplitsItsTexts) {
    s2c::TREASURE_HUNT_CONFIG c;
    c.count = 3, c.boxCount = "10_20_30_40_50", c.consumeGoods = "1_30320_1", c.consumeSycee = "1_50|10_450";
    c.scoreReward = "0", c.actTime = 1799000000000LL, c.isFirstFree = 1;
    const auto config = TreasureManager::parseConfig(c);
    // Goods are split at the underscores alone; sycee first at the bar and then at the
    // underscores, so "1_50|10_450" gives two offers, the second being 10 hunts for 450.
    EXPECT_EQ(config.goodsCost, (std::vector<std::string>{"1", "30320", "1"}));
    ASSERT_EQ(config.syceeCost.size(), 2u);
    EXPECT_EQ(config.syceeCost[1], (std::vector<std::string>{"10", "450"}));
    EXPECT_TRUE(config.scoreReward.empty()) << "\"0\" is no score";
    // No box opened yet and one round done: the first step 10 plus a full round of 50.
    EXPECT_EQ(config.ladder().dueAt(0, 1), 60);
    EXPECT_EQ(config.round, 0) << "an absent round is 0";
    EXPECT_TRUE(TreasureManager::parseConfig({}).thresholds.empty()) << "absent texts are empty";
}

TEST_F(TreasureManagerTest, WithTheEventClosedTheReplyOnlyUpdatesTheFlagsAndTheTapStaysPending) {
    hunt->requestConfigMessage();
    EXPECT_TRUE(hunt->bMeClick);
    configure(80, 2, 1, 0);
    EXPECT_TRUE(hunt->bMeClick) << "the first reply after the event opens will open the screen";
    EXPECT_TRUE(hunt->bRed);
    EXPECT_FALSE(hunt->bFreeRed);
}

// Type 1 arrives in pages and grows, 10 + 5 = 15; type 2 is a whole list each time, so 4 gives way
// to 3.
TEST_F(TreasureManagerTest, OwnPagesAppendAndServerRecordsAreReplaced) {
    deliver(s2c::TREASURE_HUNT_HISTORY_LIST{1, records(10)});
    deliver(s2c::TREASURE_HUNT_HISTORY_LIST{1, records(5)});
    EXPECT_EQ(hunt->recordList().held(1), 15);
    deliver(s2c::TREASURE_HUNT_HISTORY_LIST{2, records(4)});
    deliver(s2c::TREASURE_HUNT_HISTORY_LIST{2, records(3)});
    EXPECT_EQ(hunt->recordList().held(2), 3);
    deliver(s2c::TREASURE_HUNT_HISTORY_LIST{1, std::nullopt});
    deliver(s2c::TREASURE_HUNT_HISTORY_LIST{3, records(2)});
    EXPECT_EQ(hunt->recordList().held(3), 0) << "another type keeps nothing";
    // Every reply is announced, even the one without a list and the one of an unknown type, so six
    // deliveries make six arrivals. The indexes below follow the order of delivery.
    ASSERT_EQ(arrivals.size(), 6u);
    EXPECT_EQ(arrivals[0].newcount, 10);
    EXPECT_EQ(arrivals[1].newcount, 5);
    EXPECT_EQ(arrivals[2].newcount, 0) << "a replaced list adds nothing";
    EXPECT_EQ(arrivals[4].recordType, 1);
    EXPECT_EQ(arrivals[4].newcount, 0) << "an absent list";
}

TEST_F(TreasureManagerTest, TheLaterRankingWinsAndAReplyWithoutAListKeepsTheRows) {
    deliver(s2c::FRESH_TREASURE_HUNT_RANK_RESULT{s2c::TreasureOwnRank{3, 30},
                                                 std::vector<s2c::TreasureRank>{{1, "a", 90, ""}, {2, "b", 60, ""}}});
    deliver(s2c::FRESH_TREASURE_HUNT_CROSS_RANK_RESULT{s2c::TreasureOwnRank{5, 30},
                                                       std::vector<s2c::TreasureRank>{{1, "c", 99, "S7"}}});
    ASSERT_EQ(hunt->rankList().size(), 1u);
    EXPECT_EQ(hunt->rankList()[0].name, "c");
    // Both messages write to the same ranking. Here the own rank changes from 5 to 4 while the
    // single row from the cross ranking stays.
    deliver(s2c::FRESH_TREASURE_HUNT_RANK_RESULT{s2c::TreasureOwnRank{4, 40}, std::nullopt});
    EXPECT_EQ(hunt->rankList().size(), 1u);
    EXPECT_EQ(hunt->myRank()->rank, 4);
}

// The result is stored before or without being told: a missing index holds back only the message,
// so the count of results stays 0 although the reward can be read.
TEST_F(TreasureManagerTest, OnlyAResultWithAnIndexIsTold) {
    deliver(s2c::TREASURE_HUNT_RESULT{std::nullopt, std::vector<s2c::DropItem>{{1, 1001, 1}}, 1, 0, 10});
    EXPECT_EQ(results, 0);
    EXPECT_TRUE(hunt->getReward()) << "kept all the same";
    deliver(s2c::TREASURE_HUNT_RESULT{4, std::vector<s2c::DropItem>{{1, 1001, 1}}, 2, 0, 20});
    EXPECT_EQ(results, 1);
    EXPECT_EQ(hunt->getReward()->index, 4);
}

TEST_F(TreasureManagerTest, ALogoutLightsTheNextAccountsFreeHuntAndForgetsTheRecords) {
    // Puts both flags out first, as 0 hunts are below the step of 10 and no hunt is free;
    // otherwise the flags found on after the reset would prove nothing.
    configure(0, 0, 0, 0);
    deliver(s2c::TREASURE_HUNT_HISTORY_LIST{1, records(2)});
    deliver(s2c::TREASURE_HUNT_RESULT{1, std::vector<s2c::DropItem>{{1, 1001, 1}}, 1, 0, 10});
    // The registry's steps reach the manager only once it is registered, which the fixture doesn't
    // do.
    registry->add("TreasureManager", *hunt);
    registry->run(model::lifecycle::restartAfterReset());
    EXPECT_TRUE(hunt->bFreeRed);
    EXPECT_TRUE(hunt->bRed);
    EXPECT_EQ(hunt->recordList().held(1), 0);
    EXPECT_FALSE(hunt->getReward());
    // Clears the flags that the reset lit, so a reload that reset the manager too would show as a
    // lit free flag.
    configure(0, 0, 0, 0);
    registry->run(model::lifecycle::reloadSteps());
    EXPECT_FALSE(hunt->bFreeRed) << "a re-login to the same account keeps its state";
}

}  // namespace
}  // namespace nf::test
