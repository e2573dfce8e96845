// The two betting managers on messages handed to them: the level mask, the bag's places (append, replace, remove,
// the whole bag) with the count each change reports, the batch that a count of 0 or a refusal ends with the held
// rewards let out, the sacrifice's devour, reward list and daily spirit, and what a restart forgets.
#include <gtest/gtest.h>

#include <vector>

#include "game/common/RewardManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/ResourceUtil.h"
#include "game/features/encounters/GambleManager.h"
#include "game/features/encounters/JiSiManager.h"
#include "game/features/encounters/RewardListMessageJiSi.h"
#include "game/model/PlayerFixture.h"
#include "messages/common.h"
#include "messages/encounters.h"

namespace nf::test {
namespace {

using encounters::GambleManager;
using encounters::JiSiManager;

// Holds both managers and records what they announce. Tests hand over server messages with deliver
// and then read the managers' fields and these records, so no screen is needed. The manager
// pointers refer to services that live in game.
struct BettingManagerTest : PlayerFixture {
    BettingManagerTest() {
        errors = &game.emplace<connection::ErrorCodeManager>();
        rewards = &game.emplace<RewardManager>();
        gamble = &game.emplace<GambleManager>();
        jisi = &game.emplace<JiSiManager>();
        makePlayer();
        director->listen(scope, GambleManager::ItemChange, [this](int n) { gambleChanges.push_back(n); });
        director->listen(scope, JiSiManager::ItemChange, [this](int n) { jisiChanges.push_back(n); });
        director->listen(scope, JiSiManager::StateChangeMessage, [this] { ++jisiStates; });
        director->listen(scope, JiSiManager::TunShiMessage, [this] { ++devours; });
        director->listen(scope, JiSiManager::PickUp, [this](const encounters::JiSiRewardList& l) { picked = l; });
    }
    // The two empty fields at the end are level and experience, which the sacrifice's records fill
    // and the gamble's leave out.
    static s2c::GambleBagRecord place(int index, int item) { return {index, 1, item, 1, std::nullopt, std::nullopt}; }
    // Sends a whole new bag with places 1 to n holding items 1001 to 1000 + n. Outside a batch
    // this also adds an entry to gambleChanges, which is why some tests clear that list before the
    // step they measure.
    void bagOf(int n) {
        std::vector<s2c::GambleBagRecord> items;
        for (int i = 1; i <= n; ++i) items.push_back(place(i, 1000 + i));
        deliver(s2c::GAMBLING_ITEM_CACHE_LIST{items});
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& item : gamble->itemArray) out.push_back(item.resId);
        return out;
    }

    connection::ErrorCodeManager* errors = nullptr;
    RewardManager* rewards = nullptr;
    GambleManager* gamble = nullptr;
    JiSiManager* jisi = nullptr;
    // One entry per announcement, holding the count it carried, so a test can check both how often
    // a change was reported and how many items it added.
    std::vector<int> gambleChanges, jisiChanges;
    int jisiStates = 0, devours = 0;
    // Stays empty until a reward list is announced, which lets a test tell no announcement from an
    // empty list.
    std::optional<encounters::JiSiRewardList> picked;
};

TEST_F(BettingManagerTest, TheMaskOpensLevelsByTheirBits) {
    struct Case {
        int mask;
        std::vector<bool> open;  // levels 1 to 5
    };
    // Level n is bit n - 1 of the mask: 8 is binary 01000 and opens level 4 alone, 16 opens level
    // 5 alone, and 31 opens all five.
    for (const Case& c : {Case{0, {false, false, false, false, false}}, Case{31, {true, true, true, true, true}},
                          Case{8, {false, false, false, true, false}}, Case{16, {false, false, false, false, true}}}) {
        deliver(s2c::GAMBLING_STATE_DETAILS{c.mask, 1, 2, 3});
        for (int level = 1; level <= 5; ++level) EXPECT_EQ(gamble->getStateByIndex(level), c.open[level - 1]) << c.mask;
        // Levels start at 1, so 0 and 6 lie just outside the range and must read as closed, even
        // with every bit of the mask set.
        EXPECT_FALSE(gamble->getStateByIndex(0));
        EXPECT_FALSE(gamble->getStateByIndex(6));
    }
    deliver(s2c::SACRIFICE_STATE_DETAILS{std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(jisi->levelState, 0) << "an absent mask opens nothing";
    // The state is announced even when every field of the message is absent, so a listener redraws
    // after any such answer.
    EXPECT_EQ(jisiStates, 1);
}

TEST_F(BettingManagerTest, BagPlacesAppendReplaceAndMoveUpWithTheCountsTheyReport) {
    bagOf(10);
    bagOf(13);
    bagOf(5);
    // The count is the growth over the previous bag, never below 0: 10 from empty, 13 - 10 = 3,
    // and 5 after 13 gives 0.
    EXPECT_EQ(gambleChanges, (std::vector<int>{10, 3, 0})) << "a smaller bag adds nothing";

    deliver(s2c::GAMBLING_ITEM_DETAILS{6, 1, 2006, 1});  // just after the last: appended
    deliver(s2c::GAMBLING_ITEM_DETAILS{2, 1, 2002, 1});  // occupied: replaced
    // The bag holds six items by now, so the asked place 9 would leave a gap; the item becomes the
    // seventh instead.
    deliver(s2c::GAMBLING_ITEM_DETAILS{9, 1, 2009, 1});  // past the end: appended at the end
    EXPECT_EQ(ids(), (std::vector<int>{1001, 2002, 1003, 1004, 1005, 2006, 2009}));

    gambleChanges.clear();
    // Removing a place closes the gap, so a position is valid only until the next pick-up. After
    // this message place 2 holds 1003.
    deliver(s2c::PICKUP_SUCCESS_NOTIFY{2});
    EXPECT_EQ(ids(), (std::vector<int>{1001, 1003, 1004, 1005, 2006, 2009})) << "the old third is second now";
    deliver(s2c::PICKUP_SUCCESS_NOTIFY{std::nullopt});
    EXPECT_EQ(gamble->getBagNum(), 0) << "no position picks up the whole bag";
    // A pick-up announces a change too, with 0 because nothing was added, so listeners still learn
    // that the bag shrank.
    EXPECT_EQ(gambleChanges, (std::vector<int>{0, 0}));
    // A list message with no list in it counts as an empty bag.
    deliver(s2c::GAMBLING_ITEM_CACHE_LIST{std::nullopt});
    EXPECT_EQ(gamble->getBagNum(), 0);
}

TEST_F(BettingManagerTest, ABatchHoldsRewardsUntilACountOfNoneOrARefusalEndsIt) {
    bagOf(3);
    gamble->requestBatchBetAuto(20);
    EXPECT_TRUE(gamble->batchBetAuto);
    // The flag and the hold on rewards are set by the request itself, before any answer comes from
    // the server.
    EXPECT_TRUE(rewards->stopShow());
    gambleChanges.clear();
    // Outside a batch a pick-up adds a 0 to gambleChanges, as the test above shows; here the list
    // must stay empty.
    deliver(s2c::PICKUP_SUCCESS_NOTIFY{0});
    EXPECT_TRUE(gambleChanges.empty()) << "a running batch redraws nothing on a pick-up";
    // A count above zero is stored and leaves the batch running. Only the 0 that follows clears
    // the flag and lets the rewards show again.
    deliver(s2c::BATCH_BET_AUTO_SUCCESS_NOTIFY{12});
    EXPECT_EQ(gamble->batchBetAutoCount, 12);
    EXPECT_TRUE(gamble->batchBetAuto) << "the screen ends a batch of bets";
    deliver(s2c::BATCH_BET_AUTO_SUCCESS_NOTIFY{0});
    EXPECT_FALSE(gamble->batchBetAuto);
    EXPECT_FALSE(rewards->stopShow());

    gamble->requestBatchBetAuto();
    // Plays the server's refusal of this request to whatever handler is registered for its code.
    // Without that handler the flag and the hold on rewards would stay set, as no count would
    // follow.
    errors->dispatchWith(c2s::REQUEST_BATCH_BET_AUTO::code, 13165);
    EXPECT_FALSE(gamble->batchBetAuto) << "a refused batch leaves the screen's controls alive";
    EXPECT_FALSE(rewards->stopShow());
}

TEST_F(BettingManagerTest, TheSacrificeDevoursHandsOnItsRewardsAndKeepsTheDailyClaim) {
    // The last two numbers are the level and the experience, 2 and 35 here, and the manager must
    // keep both on the item.
    deliver(s2c::SACRIFICE_ITEM_CACHE_LIST{std::vector<s2c::GambleBagRecord>{{1, 1, 8801, 1, 2, 35}}});
    EXPECT_EQ(jisi->getItemByIndex(1)->level, 2);
    EXPECT_EQ(jisi->getItemByIndex(1)->exp, 35);
    // Asking for a place past the end gives null, so callers have to check before they use the
    // result.
    EXPECT_EQ(jisi->getItemByIndex(2), nullptr);
    deliver(s2c::SACRIFICE_ITEM_DETAILS{2, 1, 8803, 1, 0, 0});
    // The list brought one item into an empty bag, and the single item for place 2 was appended,
    // so each reports 1.
    EXPECT_EQ(jisiChanges, (std::vector<int>{1, 1}));

    deliver(s2c::SACRIFICE_MERGE_AUTO_SUCCESS_NOTIFY{});
    EXPECT_EQ(devours, 1);
    // Each entry is an id, a kind and a number. The second has id 0, so its kind 39 says what it
    // is.
    deliver(s2c::RESPONSE_REWARD_LIST{std::vector<s2c::SacrificeReward>{{8801, 1, 1}, {0, 39, 15}}});
    // Stops here if nothing was announced, since the lines below read through the optional.
    ASSERT_TRUE(picked);
    ASSERT_EQ(picked->item.size(), 2u);
    EXPECT_EQ(picked->item[1].type, 39);
    EXPECT_EQ(picked->item[1].number, 15);

    // No claim time is known until the server sends one, and that differs from a time of 0.
    EXPECT_FALSE(jisi->everyDayGetTime);
    // Earlier messages may have announced the state already, so the checks below count from this
    // point.
    const int before = jisiStates;
    deliver(s2c::RESPONSE_LING_QI_TIME{1798848000000});
    EXPECT_EQ(jisi->everyDayGetTime, 1798848000000);
    EXPECT_EQ(jisiStates, before + 1);
    deliver(s2c::SACRIFICE_BY_TYPE_SUCCESS_NOTIFY{});
    EXPECT_EQ(jisiStates, before + 2) << "an offering redraws the levels and prices";
}

TEST_F(BettingManagerTest, TheSacrificesRewardEntriesNameTheirGoodsOrTheirResource) {
    using encounters::RewardListMessageJiSi;
    // The kind changes from 39 to 1 because the id is not 0; the number passes through unchanged.
    const auto stone = RewardListMessageJiSi::displayOf({8801, 39, 2});
    EXPECT_EQ(stone.type, 1) << "an id that names goods shows those goods whatever its kind";
    EXPECT_EQ(stone.itemid, 8801);
    EXPECT_EQ(stone.number, 2);
    const auto spirit = RewardListMessageJiSi::displayOf({0, 39, 15});
    EXPECT_EQ(spirit.type, 39);
    EXPECT_EQ(spirit.path, data::GetResourceIcon(39));
    // With id 0 there are no goods to point at, so the entry carries the icon path of its resource
    // and leaves the item id empty.
    EXPECT_FALSE(spirit.itemid);
    EXPECT_EQ(spirit.number, 15);
}

TEST_F(BettingManagerTest, ARestartForgetsTheBagTheMaskTheFlagsAndTheBatch) {
    bagOf(4);
    deliver(s2c::GAMBLING_STATE_DETAILS{31, 1, 2, 3});
    // Everything that is checked at the end is first given a value other than its default, or the
    // test would pass without any reset. Each tip array gets one raised flag at a different index.
    gamble->gamble_cost_tip[3] = gamble->gamble_cost_token_tip[5] = gamble->zhenxuan_cost_tip = true;
    gamble->requestBatchBetAuto(10);
    deliver(s2c::BATCH_BET_AUTO_SUCCESS_NOTIFY{10});
    jisi->JiSi_cost_tip[1] = jisi->zhenxuan_cost_token_tip = true;
    deliver(s2c::RESPONSE_LING_QI_TIME{5});
    // Puts one item in the sacrifice's bag, so the empty bag expected below is the work of
    // restart.
    deliver(s2c::SACRIFICE_ITEM_DETAILS{1, 1, 8801, 1, 0, 0});

    gamble->restart();
    jisi->restart();
    EXPECT_EQ(gamble->getBagNum(), 0);
    EXPECT_EQ(gamble->levelState, 0);
    // The flags are joined with or, so one survivor is enough to fail the line.
    EXPECT_FALSE(gamble->gamble_cost_tip[3] || gamble->gamble_cost_token_tip[5] || gamble->zhenxuan_cost_tip);
    EXPECT_FALSE(gamble->batchBetAuto);
    EXPECT_EQ(gamble->batchBetAutoCount, 0);
    EXPECT_FALSE(jisi->JiSi_cost_tip[1] || jisi->zhenxuan_cost_token_tip);
    EXPECT_FALSE(jisi->everyDayGetTime);
    EXPECT_EQ(jisi->getBagNum(), 0) << "the sacrifice's bag starts empty too";
}

}  // namespace
}  // namespace nf::test
