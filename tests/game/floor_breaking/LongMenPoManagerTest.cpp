// Floor breaking's manager: the prices of its info reply, the item check in its order, the run's counts through
// start, reveal, revive, reset and the next floor, the re-roll of the last floors, the feed and the free run.
#include <gtest/gtest.h>

#include "game/features/floor_breaking/LongMenPoManager.h"
#include "game/model/BagManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/bag.h"
#include "messages/floor_breaking.h"

namespace nf::test {
namespace {

using floor_breaking::BreakClick;
using floor_breaking::LongMenPoManager;
using M = LongMenPoManager;

// The kind and the item id stay fixed, so the amount alone tells one reward from another in the
// checks below.
s2c::DropItem coins(long long n) { return {3, 0, n}; }
// The reward is 100 times the floor's number, so a floor nobody replaced is recognised by its
// amount: floor 6 holds 600. The last three arguments are what the floor allows, while the run
// record holds what has been used.
s2c::LongMenFloor floorOf(int id, int mined = 1, int revive = 1, int reset = 1) {
    return {id, coins(100 * id), std::vector<s2c::DropItem>{coins(1), coins(2)}, mined, revive, reset};
}

/// A run record: runs today, whether one is under way, its floor and the reveals used.
s2c::LongMenRun run(int runs, int start = 0, int floorId = 0, int mined = 0) {
    s2c::LongMenRun r;
    r.challengeCount = runs, r.start = start, r.floorId = floorId, r.minedCount = mined;
    return r;
}

// The game owns both managers; the fixture keeps plain pointers to them, valid for as long as the
// game is.
struct LongMenPoManagerTest : PlayerFixture {
    LongMenPoManagerTest() {
        makePlayer();
        bag = &game.emplace<model::BagManager>();
        floors = &game.emplace<LongMenPoManager>();
    }
    // Each call delivers the full table of nine floors anew. Left without prices, it sends an
    // empty list, and the manager then keeps the prices it had.
    void info(s2c::LongMenRun record, std::vector<s2c::LongMenPrice> prices = {}) {
        std::vector<s2c::LongMenFloor> all;
        for (int f = 1; f <= 9; ++f) all.push_back(floorOf(f));
        deliver(s2c::LONG_MEN_BREAK_INFO_RESPONSE{record, all, prices});
    }
    void give(int item, int count) { bag->AddItemByNet(s2c::BagItemRecord{item, count}, false); }
    model::BagManager* bag = nullptr;
    LongMenPoManager* floors = nullptr;
};

TEST_F(LongMenPoManagerTest, PricesComeFromTheInfoReplyAndTheStartCostFollowsTodaysRuns) {
    EXPECT_EQ(floors->getBreakConsume(), 0) << "no list, no cost";
    // Entry 1 is the re-roll's price, entry 2 the start costs by runs already made today, split at
    // underscores, and entry 3 pairs of item and price, split at bars. An item not listed costs 0.
    info(run(0), {{1, "30"}, {2, "0_20_50"}, {3, "30132_10|30133_50|30134_100"}});
    EXPECT_EQ(floors->getBrushConsume(), 30);
    EXPECT_EQ(floors->getItemBuyConsumeById(30132), 10);
    EXPECT_EQ(floors->getItemBuyConsumeById(30134), 100);
    EXPECT_EQ(floors->getItemBuyConsumeById(1001), 0);
    // Runs today, and the cost of the next start.
    for (auto [runs, cost] : {std::pair{0, 0}, {1, 20}, {2, 50}, {7, 50}, {-1, 50}}) {
        // No prices are sent here, so the list 0, 20, 50 from above still answers. One run made
        // reads the second cost, 20; a count outside the list, such as 7 or -1, takes the last,
        // 50.
        info(run(runs));
        EXPECT_EQ(floors->getBreakConsume(), cost) << runs << " runs";
    }
    // An entry that is sent replaces the old one even when it is empty: item 30132 cost 10 before
    // and costs 0 now.
    info(run(0), {{2, "0"}, {3, ""}});
    EXPECT_EQ(floors->getBreakConsume(), 0) << "\"0\" empties the list";
    EXPECT_EQ(floors->getItemBuyConsumeById(30132), 0);
}

TEST_F(LongMenPoManagerTest, TheItemCheckAsksTheFloorTheRunAndThenTheBag) {
    // A run under way on floor 3 with one reveal used, which is all that floorOf allows by
    // default.
    info(run(0, 1, 3, 1));
    EXPECT_EQ(floors->isItemCanUse(M::Item_1, 10), -1) << "no such floor";
    EXPECT_EQ(floors->isItemCanUse(M::Item_1, 3), 2) << "the one reveal of the floor is used, items or not";
    // The answers are -1 for an unknown floor, 2 for a used-up allowance, 1 for an empty bag and 0
    // for an item ready to use.
    EXPECT_EQ(floors->isItemCanUse(M::Item_2, 3), 1) << "a revive left, none in the bag";
    give(30133, 1);
    EXPECT_EQ(floors->isItemCanUse(M::Item_2, 3), 0);
    // Holding the reveal item changes nothing, because the allowance is asked before the bag.
    give(30132, 2);
    EXPECT_EQ(floors->isItemCanUse(M::Item_1, 3), 2);
}

TEST_F(LongMenPoManagerTest, TheRunsCountsFollowItsRepliesAndTheNextFloor) {
    info(run(0));
    std::vector<int> heard;
    director->listen(scope, M::RECEIVE_BREAK_START, [&] { heard.push_back(0); });
    // The reply carries no data, so the manager moves its own record: runs go from 0 to 1 and the
    // floor from 0 to 1, which also takes the free chance away.
    deliver(s2c::LONG_MEN_BREAK_START_RESPONSE{});
    EXPECT_EQ(floors->getCurInfo().challengeCount, 1);
    EXPECT_EQ(floors->getCurInfo().floorId, 1);
    EXPECT_FALSE(floors->haveFreeChance());

    std::optional<BreakClick> click;
    director->listen(scope, M::RECEIVE_BREAK_CLICK, [&](const BreakClick& c) { click = c; });
    // The reply names no cell, so the manager answers with the one kept from the request; the
    // request has to come first. A reply without a list gives listeners an empty one.
    floors->requestBreakClick(1, 5);
    deliver(s2c::LONG_MEN_BREAK_CLICK_RESPONSE{2, std::nullopt});
    ASSERT_TRUE(click);
    EXPECT_EQ(click->index, 5) << "the cell as the client counts it";
    EXPECT_EQ(click->type, 2);
    EXPECT_TRUE(click->typeList.empty());
    EXPECT_TRUE(floors->floorClicked());

    std::optional<bool> revived;
    director->listen(scope, M::RECEIVE_USE_ITEM_2, [&](bool r) { revived = r; });
    // The reply holds the run's total of revives, not a step. Listeners hear true only when it
    // moves the stored count, here from 0 to 1; the second reply repeats 1.
    deliver(s2c::LONG_MEN_BREAK_REVIVER_RESPONSE{1});
    EXPECT_EQ(revived, true);
    deliver(s2c::LONG_MEN_BREAK_REVIVER_RESPONSE{1});
    EXPECT_EQ(revived, false) << "the same count is no revive";
    EXPECT_EQ(floors->getCurInfo().reviveCount, 1);

    int uncovered = 0;
    director->listen(scope, M::RECEIVE_USE_ITEM_1, [&](const floor_breaking::UsedReveal& r) { uncovered = r.index; });
    // No request is needed before this reply: the manager raises the used reveals from 0 to 1 by
    // itself.
    deliver(s2c::LONG_MEN_BREAK_USE_XUAN_JI_JING_RESPONSE{1, 0});
    EXPECT_EQ(uncovered, 1);
    EXPECT_EQ(floors->getCurInfo().minedCount, 1);

    // The reset gives back the floor's reveals and revives but adds one to the run's resets. The
    // two fields named resetCount differ: 3 is what the new floor allows, 1 is what the run has
    // used.
    deliver(s2c::LONG_MEN_BREAK_RESET_RESPONSE{floorOf(1, 2, 2, 3), std::vector<int>{0, 0, 2, 1, 0, 0, 2, 0, 0}});
    EXPECT_EQ(floors->getCurInfo().minedCount, 0);
    EXPECT_EQ(floors->getCurInfo().reviveCount, 0);
    EXPECT_EQ(floors->getCurInfo().resetCount, 1);
    EXPECT_EQ(floors->getFloorInfoById(1).resetCount, 3) << "the floor is the reset's";

    // The step to the next floor is made locally, with no message, and clears the mark that a cell
    // was picked.
    floors->nextFloor();
    EXPECT_EQ(floors->getCurInfo().floorId, 2);
    EXPECT_EQ(floors->getCurInfo().resetCount, 1) << "resets count over the whole run";
    EXPECT_FALSE(floors->floorClicked());
}

TEST_F(LongMenPoManagerTest, ARefreshReplacesTheLastFloorsAndFloorNineMayNotBeRerolledOncePicked) {
    info(run(0, 1, 9));
    int first = 0;
    director->listen(scope, M::RECEIVE_REFRESH_AWARD, [&](int f) { first = f; });
    // The rewards fill the table from its end: three of them begin at floor 9 - 3 + 1 = 7 and
    // leave floor 6 at its 600. Listeners get the first floor changed.
    deliver(s2c::LONG_MEN_BREAK_REFRESH_RESPONSE{std::vector<s2c::DropItem>{coins(7), coins(8), coins(9)}});
    EXPECT_EQ(first, 7);
    EXPECT_EQ(floors->getFloorInfoById(7).item->number, 7);
    EXPECT_EQ(floors->getFloorInfoById(9).item->number, 9);
    EXPECT_EQ(floors->getFloorInfoById(6).item->number, 600);
    std::vector<s2c::DropItem> nine;
    for (int i = 1; i <= 9; ++i) nine.push_back(coins(i));
    // Nine rewards reach back to floor 1, so the whole table is replaced.
    deliver(s2c::LONG_MEN_BREAK_REFRESH_RESPONSE{nine});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(floors->getFloorInfoById(1).item->number, 1);

    // Here 0 means the re-roll is allowed and 1 that it is refused. The pick counts against floor
    // 9 only; floor 8 still answers 0 after it.
    EXPECT_EQ(floors->isCanBrush(9), 0);
    deliver(s2c::LONG_MEN_BREAK_USE_XUAN_JI_JING_RESPONSE{9, 3});
    EXPECT_EQ(floors->isCanBrush(9), 1) << "an uncovered trap counts as a pick";
    EXPECT_EQ(floors->isCanBrush(8), 0);
}

TEST_F(LongMenPoManagerTest, TheFeedIsReplacedByItsRequestAndGrowsInFrontByPushes) {
    int events = 0;
    director->listen(scope, M::RECEIVE_PUSH_MSG, [&] { ++events; });
    const auto win = [](std::string name) { return s2c::LongMenWin{std::move(name), 1, coins(1)}; };
    // A leading 0 marks the answer to a request, which raises no push event; a leading 1 marks a
    // push, whose wins go before those already held.
    deliver(s2c::LONG_MEN_BREAK_PUSH_REWARD_RESPONSE{0, std::vector{win("A"), win("B")}});
    EXPECT_EQ(events, 0);
    deliver(s2c::LONG_MEN_BREAK_PUSH_REWARD_RESPONSE{1, std::vector{win("C")}});
    deliver(s2c::LONG_MEN_BREAK_PUSH_REWARD_RESPONSE{1, std::vector<s2c::LongMenWin>{}});
    EXPECT_EQ(events, 1) << "an empty push says nothing";
    std::vector<std::string> names;
    for (const auto& w : floors->getPushMsgList()) names.push_back(*w.playerName);
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(LongMenPoManagerTest, TheFreeRunIsUnknownAfterRestartAndBackAfterTheDailyClear) {
    floors->break_start_cost_tip = true;
    floors->restart();
    EXPECT_FALSE(floors->haveFreeChance());
    EXPECT_FALSE(floors->break_start_cost_tip);
    // This reply carries today's runs alone, so the free chance is known without the info reply: 0
    // runs leave it, 2 do not.
    deliver(s2c::LONG_MEN_BREAK_RED_RESPONSE{0});
    EXPECT_TRUE(floors->haveFreeChance()) << "the login's count";
    deliver(s2c::LONG_MEN_BREAK_RED_RESPONSE{2});
    EXPECT_FALSE(floors->haveFreeChance());
    deliver(s2c::LONG_MEN_BREAK_CLEAR_RESPONSE{});
    EXPECT_TRUE(floors->haveFreeChance());
}

}  // namespace
}  // namespace nf::test
