// The timed mini-games' box ladder (thresholds that repeat every round) and their record lists by type.
#include <gtest/gtest.h>

#include <string>

#include "game/common/BoxLadder.h"
#include "game/common/RecordLists.h"

namespace nf::test {
namespace {

// A box is due once the counter reaches its own threshold plus the finished rounds times the fifth
// threshold, with box index and round both counted from zero. For box 2 in round 1 of
// "10_20_30_40_50" that is 30 + 1 * 50 = 80, so 79 is too early and 80 is enough.
TEST(BoxLadder, TheNextBoxIsItsThresholdPlusTheRoundsOfTheFifth) {
    struct Case {
        const char* text;
        std::int64_t counter;
        int boxIndex, round;
        // An empty value means the ladder cannot tell, which differs from false: the caller then
        // leaves its flag as it is.
        std::optional<bool> due;
    };
    const Case cases[] = {
        {"10_20_30_40_50", 79, 2, 1, false},
        {"10_20_30_40_50", 80, 2, 1, true},  // threshold 3 plus one round of 50
        {"100_200_300_400_500", 599, 0, 1, false},
        {"100_200_300_400_500", 600, 0, 1, true},
        {"10_20_30_40_50", 10, 0, 0, true},
        {"10_20_30_40_50_60", 60, 5, 0, true},     // a sixth threshold is a box of its own
        {"10_20_30_40", 100, 0, 0, std::nullopt},  // fewer than five: the flag stays
        {"", 100, 0, 0, std::nullopt},
        {"10_20_x_40_50", 100, 0, 0, std::nullopt},   // not a number
        {"10_20_30_40_50", 100, 5, 0, std::nullopt},  // a box outside the ladder
        {"10_20_30_40_50", 100, -1, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxLadder::parse(c.text).isDue(c.counter, c.boxIndex, c.round), c.due)
            << c.text << " at " << c.counter << ", box " << c.boxIndex << ", round " << c.round;
}

// Under the default rule the type decides: type 1 appends, type 2 replaces, and type 7 stands for
// those that keep nothing.
TEST(RecordLists, OwnPagesGrowAndTheServerWideListIsReplaced) {
    RecordLists<std::string> lists;
    EXPECT_EQ(lists.receive(1, std::vector<std::string>(10, "a")).newcount, 10);
    // newcount is the size of the page just appended, not the total: 5 here, while 15 are held.
    const RecordArrival second = lists.receive(1, std::vector<std::string>(5, "b"));
    EXPECT_EQ(second.recordType, 1);
    EXPECT_EQ(second.newcount, 5);
    EXPECT_EQ(lists.held(1), 15);
    // The first page fills places 0 to 9, so place 10 is the start of the second.
    EXPECT_EQ(lists.list(1)[10], "b") << "pages in arrival order";

    lists.receive(2, std::vector<std::string>{"x", "y"});
    const RecordArrival whole = lists.receive(2, std::vector<std::string>{"z"});
    EXPECT_EQ(whole.newcount, 0) << "a replaced list appends nothing";
    EXPECT_EQ(lists.list(2), std::vector<std::string>{"z"});

    EXPECT_EQ(lists.receive(1, std::nullopt).newcount, 0);
    EXPECT_EQ(lists.held(1), 15) << "an empty reply changes no list";
    EXPECT_EQ(lists.receive(7, std::vector<std::string>{"q"}).newcount, 0);
    EXPECT_EQ(lists.held(7), 0) << "another type gets a list that keeps nothing";

    lists.reset();
    EXPECT_EQ(lists.held(1) + lists.held(2), 0);
}

TEST(RecordLists, TheEggsAppendEveryTypeAndCanBeEmptied) {
    // With AppendEvery the type no longer matters: type 2 grows here instead of being replaced,
    // and type 5 is kept.
    RecordLists<int> eggs(RecordRule::AppendEvery);
    eggs.receive(2, std::vector<int>{1, 2});
    EXPECT_EQ(eggs.receive(2, std::vector<int>{3}).newcount, 1);
    EXPECT_EQ(eggs.list(2), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(eggs.receive(5, std::vector<int>{9}).newcount, 1);
    // Empties this one type; the entry under type 5 stays.
    eggs.clear(2);
    EXPECT_EQ(eggs.held(2), 0);
    EXPECT_EQ(eggs.held(5), 1);
}

}  // namespace
}  // namespace nf::test
