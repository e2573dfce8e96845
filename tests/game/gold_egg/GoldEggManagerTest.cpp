// The golden eggs' manager: the configuration's three texts, a result's order and what it changes, the colour
// egg's cycle of won rewards, the record lists with the marquee's five, the ranking, the hammers affordable and the
// red point.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/Random.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/gold_egg.h"
#include "messages/login.h"

namespace nf::test::gold_egg_manager_test {
namespace {

using gold_egg::GoldEggManager;

// Kinds of reward and cost: 1 goes with item ids, 4 is the resource that RESOURCE_UPDATE sets in
// the hammers test.
constexpr int kGoods = 1, kSycee = 4;

// The field order is kind, id, number, special; a special of 1 marks the colour egg's grand prize.
s2c::EggReward goods(int id, long long number = 1, int special = 0) { return {kGoods, id, number, special}; }
data::RewardDisplay display(int id, long long number) {
    data::RewardDisplay d;
    d.itemid = id, d.number = number, d.type = kGoods;
    return d;
}
/// The numbers of rewards, which tell the test's rewards apart.
std::vector<long long> numbers(const std::vector<s2c::EggReward>& rewards) {
    std::vector<long long> out;
    // The number is optional in the message, so a reward without one would show up here as 0.
    for (const auto& r : rewards) out.push_back(r.number.value_or(0));
    return out;
}
// Wins from here differ only by name, so the record tests follow them by playerName.
s2c::EggWin win(const std::string& name) { return {name, 1700000000000LL, std::vector<s2c::EggReward>{goods(1001)}}; }

struct GoldEggManagerTest : PlayerFixture {
    GoldEggManagerTest() {
        // The seed is fixed, so whatever is drawn from this source comes out the same on each run.
        game.emplace<RulesRandom>(7);
        eggs = &game.emplace<GoldEggManager>();
        makePlayer();
    }
    // silverFree is the silver egg's free count: 1 is a free smash waiting, 0 one already used,
    // and nullopt an egg configured without any. A silver smash costs 3 sycee; a gold one costs
    // item 30300, which these tests never hand out.
    void configure(std::optional<int> silverFree = 1) {
        s2c::GOLD_EGG_INFO info;
        info.configList = std::vector<s2c::EggConfig>{
            {GoldEggManager::SliverEgg, "1,1001&1,999999&1,30010,7", kSycee, 0, 3, 10, silverFree},
            {GoldEggManager::GoldEgg, "1,1003", kGoods, 30300, 1, 20, 0},
            {3, "", 0, 0, 0, 30, std::nullopt}};
        // The colour egg's own entry in configList has an empty text, so its pool comes from here.
        // Entries are split by & and fields by commas; the three give the numbers 5, 1 (missing)
        // and 1 (unreadable).
        info.ColorEggInfoReward = "1,1001,5&1,30010&1,1003,x";
        // The grand prize stands before the &, the price of a re-roll after it: item 30010 twice,
        // for 80.
        info.ColorEggSpecialReward = "1,30010,2&80";
        deliver(info);
    }
    // Plays the server's answer without a request. colourLeft becomes the colour chances left, and
    // the fixed 120 is the score that curScore() returns.
    void smash(int type, std::vector<s2c::EggReward> rewards, int colourLeft = 0) {
        deliver(s2c::GOLD_EGG_RESULT{type, std::move(rewards), colourLeft, 120});
    }
    GoldEggManager* eggs = nullptr;
};

TEST_F(GoldEggManagerTest, TheConfigurationReadsPreviewsPoolAndGrandPrize) {
    EXPECT_FALSE(eggs->isRedPoint()) << "nothing before the configuration";
    configure();
    const auto* silver = eggs->getEggInfo(GoldEggManager::SliverEgg);
    ASSERT_TRUE(silver);
    // Of the text's three entries 999999 is dropped, which moves 30010 up to index 1.
    ASSERT_EQ(silver->rewardList.size(), 2u) << "an unknown item is left out";
    EXPECT_EQ(silver->rewardList[1].itemid, 30010);
    EXPECT_EQ(silver->rewardList[1].number, 1) << "a preview's further fields are ignored";
    const auto* colour = eggs->getEggInfo(3);
    ASSERT_TRUE(colour);
    ASSERT_EQ(colour->rewardList.size(), 3u);
    EXPECT_EQ(colour->rewardList[0].number, 5);
    EXPECT_EQ(colour->rewardList[1].number, 1) << "a missing number counts 1";
    EXPECT_EQ(colour->rewardList[2].number, 1) << "so does one that is no number";
    ASSERT_TRUE(colour->rewardSpecial);
    EXPECT_EQ(colour->rewardSpecial->itemid, 30010);
    EXPECT_EQ(colour->brushCost, 80);
    EXPECT_TRUE(eggs->isRedPoint()) << "the silver egg's free smash";
}

// Ten is the last size kept in order. The rewards are all item 1001 and carry the numbers 1 to 11,
// so the order can be read from the numbers alone.
TEST_F(GoldEggManagerTest, TenRewardsKeepTheServersOrderAndElevenAreShuffled) {
    configure();
    std::vector<s2c::EggReward> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(goods(1001, i + 1));
    smash(GoldEggManager::SliverEgg, ten);
    EXPECT_EQ(numbers(eggs->getCardTypeList()), numbers(ten));
    EXPECT_EQ(eggs->getEggInfo(GoldEggManager::SliverEgg)->config.freeTime, 0) << "the smash used the free one";
    EXPECT_EQ(eggs->curScore(), 120);

    auto eleven = ten;
    eleven.push_back(goods(1001, 11));
    smash(GoldEggManager::GoldEgg, eleven);
    auto shown = numbers(eggs->getCardTypeList());
    EXPECT_NE(shown, numbers(eleven));
    EXPECT_EQ(numbers(*eggs->GoldEggReward()->rewardList), numbers(eleven)) << "the message keeps the server's order";
    // The eleven were sent in ascending order, so sorting what is shown must give the sent list
    // back; a lost or doubled reward would break the match.
    std::ranges::sort(shown);
    EXPECT_EQ(shown, numbers(eleven)) << "the same rewards";
}

TEST_F(GoldEggManagerTest, TheColourCycleCountsFirstWinsWithTheirDuplicatesAndThenOnlyNewOnes) {
    configure();
    // The pool is empty before this result, so both 1001s enter it while the special 30010 stays
    // out: 2 held.
    smash(3, {goods(1001), goods(1001), goods(30010, 2, 1)}, 4);
    EXPECT_EQ(eggs->gotRewardList().size(), 2u) << "duplicates of the first result count; the grand prize never";
    EXPECT_EQ(eggs->getColorEggTimes(), 4);
    EXPECT_EQ(eggs->getMaxEggTimes(3), 4);
    // Now 1001 is already held and is skipped; only 1003 is new, which makes 3.
    smash(3, {goods(1001), goods(1003, 1)}, 3);
    EXPECT_EQ(eggs->gotRewardList().size(), 3u);
    EXPECT_TRUE(eggs->IsRewardGot(display(1003, 1)));
    // A reward is matched by its number as well as its id: 1003 once was won, 1003 twice was not.
    EXPECT_FALSE(eggs->IsRewardGot(display(1003, 2)));
    EXPECT_FALSE(eggs->IsRewardGot(std::nullopt));
    smash(GoldEggManager::SliverEgg, {goods(30010)}, 3);
    EXPECT_EQ(eggs->gotRewardList().size(), 3u) << "other eggs leave the pool alone";

    // A re-roll brings a new prize and price in the same form as the configuration, so the cost
    // goes from 80 to 120 and the won list starts empty.
    deliver(s2c::REFRESH_COLOR_EGG_RESPONSE{"1,1001,9&120", 1});
    EXPECT_TRUE(eggs->gotRewardList().empty()) << "a new cycle";
    EXPECT_EQ(eggs->getEggInfo(3)->brushCost, 120);
    deliver(s2c::COLOR_EGG_DATA_RESPONSE{0, 50, std::nullopt});
    EXPECT_EQ(eggs->getColorEggTimes(), 0);
    EXPECT_TRUE(eggs->gotRewardList().empty());
}

TEST_F(GoldEggManagerTest, RecordsAndTheMarquee) {
    // Starting at -1 tells an arrival that reports 0 records from no arrival at all.
    int lastCount = -1;
    // Declared after lastCount and so destroyed before it; the handler registered with this scope
    // writes lastCount by reference.
    Scope scope;
    director->listen(scope, GoldEggManager::GET_RECORD_EGG_EVENT,
                     [&](const RecordArrival& arrival) { lastCount = arrival.newcount; });
    // List 1 holds the player's own smashes, list 2 the other players' wins. A reply without a
    // list is still announced, with 0 new records.
    deliver(s2c::EGG_RECORD_LIST{1, std::nullopt});
    EXPECT_EQ(lastCount, 0);
    std::vector<s2c::EggWin> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(win("p" + std::to_string(i)));
    deliver(s2c::EGG_RECORD_LIST{2, seven});
    EXPECT_EQ(lastCount, 7);
    ASSERT_EQ(eggs->showOtherHistory().size(), 5u);
    EXPECT_EQ(eggs->showOtherHistory().front().playerName, "p0");

    // The marquee held p0 to p4; the live win goes in front and p4 falls off the end. List 2 does
    // not grow by it, as the 7 after the restart shows.
    deliver(s2c::EGG_RECORD_SHOW_LIST{win("live")});
    ASSERT_EQ(eggs->showOtherHistory().size(), 5u);
    EXPECT_EQ(eggs->showOtherHistory().front().playerName, "live");
    EXPECT_EQ(eggs->showOtherHistory().back().playerName, "p3") << "the oldest dropped out";
    deliver(s2c::EGG_RECORD_LIST{1, std::vector<s2c::EggWin>{win("me"), win("me")}});
    EXPECT_EQ(eggs->EggRecordList().held(1), 2);
    eggs->restart();
    EXPECT_EQ(eggs->EggRecordList().held(2), 7) << "the record lists outlive a restart";
    EXPECT_TRUE(eggs->showOtherHistory().empty());
}

TEST_F(GoldEggManagerTest, ARankingWithoutItsListKeepsTheListAndTakesTheOwnRank) {
    deliver(s2c::FRESH_EGG_RANK_RESULT{s2c::EggOwnRank{4, 300},
                                       std::vector<s2c::EggRank>{{1, "甲", 900, ""}, {2, "乙", 800, ""}}});
    // The ranking and the cross ranking fill the same list and own rank, so this second message
    // moves the rank from 4 to 3 and leaves the two rows of the first.
    deliver(s2c::FRESH_EGG_CROSS_RANK_RESULT{s2c::EggOwnRank{3, 350}, std::nullopt});
    EXPECT_EQ(eggs->rankList().size(), 2u);
    EXPECT_EQ(eggs->myRank().rank, 3);
}

TEST_F(GoldEggManagerTest, HammersAffordableAndTheDailyFreeSmash) {
    // A daily reset that comes before the configuration must not create an egg entry.
    eggs->resetFreeTime();
    EXPECT_EQ(eggs->getEggInfo(GoldEggManager::SliverEgg), nullptr) << "before the configuration: only the event";
    configure(std::nullopt);
    deliver(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kSycee, 10}}});
    // The division rounds down: 10 / 3 gives 3 smashes, with 1 sycee left over.
    EXPECT_EQ(eggs->getMaxEggTimes(GoldEggManager::SliverEgg), 3) << "10 held, 3 a smash";
    deliver(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kSycee, 0}}});
    EXPECT_EQ(eggs->getMaxEggTimes(GoldEggManager::SliverEgg), 0);
    EXPECT_EQ(eggs->getMaxEggTimes(GoldEggManager::GoldEgg), 0) << "no hammers in the bag";
    EXPECT_FALSE(eggs->isRedPoint());
    // The reset refills only a count that exists: an absent one stays absent, while the configured
    // 0 below becomes 1 and lights the red point.
    eggs->resetFreeTime();
    EXPECT_FALSE(eggs->getEggInfo(GoldEggManager::SliverEgg)->config.freeTime) << "no free count configured";
    configure(0);
    eggs->resetFreeTime();
    EXPECT_EQ(eggs->getEggInfo(GoldEggManager::SliverEgg)->config.freeTime, 1);
    EXPECT_TRUE(eggs->isRedPoint());
}

}  // namespace
}  // namespace nf::test::gold_egg_manager_test
