// The prayer wheel's manager: the pools by kind, the selection taken from the configuration (a slot as decimal text)
// and kept by a reply without one, the selection request's filled slots, and the records' rewards and order.
#include <gtest/gtest.h>

#include "game/features/prayer_wheel/LangHuanManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/prayer_wheel.h"

namespace nf::test {
namespace {

using prayer_wheel::LangHuanManager;
using prayer_wheel::Selection;

// The player is made before the manager is emplaced into the game. gtest builds a new fixture for
// each test, so a selection or record left by one test never reaches the next.
struct LangHuanManagerTest : PlayerFixture {
    LangHuanManagerTest() {
        makePlayer();
        wheel = &game.emplace<LangHuanManager>();
    }
    LangHuanManager* wheel = nullptr;
};

TEST_F(LangHuanManagerTest, PoolsAndTheSelectionOfTheConfiguration) {
    EXPECT_FALSE(wheel->getRewardPool(1));
    // Kinds 1 and 2 make the pools: 11 goes to the first, 12 and 14 to the second. Reward 14 is in
    // a pool, yet its slot text "x" gives no number, so it counts as not selected.
    deliver(s2c::LANG_BLESSED_CONFIG_RESPONSE{
        std::vector<s2c::LangPoolReward>{{11, 1, 1001, 2}, {12, 2, 30010, 1}, {13, 3, 1003, 1}, {14, 2, 1003, 4}},
        std::vector<s2c::LangSelected>{{11, "3", 1, 1001}, {14, "x", 2, 1003}}});
    ASSERT_TRUE(wheel->getRewardPool(1));
    EXPECT_EQ(wheel->getRewardPool(1)->size(), 1u);
    EXPECT_EQ(wheel->getRewardPool(2)->size(), 2u) << "kind 3 is in neither pool";
    EXPECT_EQ(wheel->getRewardPool(2)->at(14).itemId, 1003);
    EXPECT_EQ(wheel->getSelectInfo().at(3).id, 11) << "the slot as decimal text";
    EXPECT_EQ(wheel->getSelectInfo().size(), 1u) << "a slot that is no number is skipped";
    EXPECT_TRUE(wheel->isGoodsInSelect(11));
    EXPECT_FALSE(wheel->isGoodsInSelect(14));

    deliver(s2c::LANG_BLESSED_CONFIG_RESPONSE{std::vector<s2c::LangPoolReward>{{11, 1, 1001, 2}}, std::nullopt});
    EXPECT_EQ(wheel->getSelectInfo().at(3).id, 11) << "a reply without a selection keeps it";
    // The request replaces the whole map instead of merging into it: slot 3 goes, slots 1 and 4
    // come, so the size is 2 and not 3. Slot 1 counts although it holds no reward.
    wheel->requestSeletPool({{1, Selection{1, std::nullopt, std::nullopt}}, {4, Selection{4, 14, 2}}});
    EXPECT_EQ(wheel->getSelectInfo().size(), 2u) << "the sent selection is the wheel's at once";
    EXPECT_TRUE(wheel->isGoodsInSelect(14));
    wheel->restart();
    EXPECT_TRUE(wheel->getSelectInfo().empty());
}

TEST_F(LangHuanManagerTest, RecordsReadTheirRewardsAndComeNewestFirst) {
    int heard = 0;
    director->listen(scope, LangHuanManager::LangBlessedRecord, [&] { ++heard; });
    // Rewards are split at "|" and each piece at "_", with the item second and the number third.
    // Sorting by time gives 3000, 2000, 1000, so player A's two rewards end up at index 2.
    deliver(s2c::LANG_BLESSED_HISTORY_RESPONSE{std::vector<s2c::LangRecord>{
        {1000, "A", "1_30300_2|1_101_5"}, {3000, std::nullopt, "9_30300_2"}, {2000, "C", ""}}});
    const auto& records = wheel->getRecordInfo();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].time, 3000);
    EXPECT_FALSE(records[0].playerName);
    EXPECT_EQ(records[2].rewards.size(), 2u);
    EXPECT_EQ(records[2].rewards[1].itemId, 101);
    EXPECT_EQ(records[2].rewards[1].number, 5);
    EXPECT_EQ(records[0].rewards, LangHuanManager::parseRewards("1_30300_2")) << "the kind is not read";
    // Unlike the selection, which outlives a reply without one, the records are cleared by an
    // absent list, and the listeners are still told.
    deliver(s2c::LANG_BLESSED_HISTORY_RESPONSE{std::nullopt});
    EXPECT_TRUE(wheel->getRecordInfo().empty());
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace nf::test
