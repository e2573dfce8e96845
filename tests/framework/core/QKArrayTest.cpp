/*
 * Checks a double-ended array whose positions count from 1 at the current first element, however
 * far the front has moved. The tests cover pushing and popping at both ends, splicing with odd
 * arguments, the exact order of its sort, shuffling, and iterators that keep working while the
 * array changes.
 */
#include "framework/core/QKArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace nf {
namespace {

using Strings = QKArray<std::string>;

std::vector<std::string> items(const Strings& a) { return {a.begin(), a.end()}; }

TEST(QKArray, FrontAndBackKeepPositionsOneBased) {
    Strings a;
    a.pushFront("a");
    // head is the index of the first element and tail lies one past the last. Both start at 1, so
    // pushing to the front lowers head to 0 and leaves tail at 1.
    EXPECT_EQ(a.head(), 0);
    EXPECT_EQ(a.tail(), 1);
    EXPECT_EQ(*a.objectAt(1), "a");
    EXPECT_EQ(*a.front(), "a");
    EXPECT_EQ(*a.back(), "a");
    EXPECT_EQ(a.indexOf("a"), 1);
    a.pushBack("b");
    a.pushBack("a");
    a.pushFront("z");
    // The array is now z, a, b, a, with "a" at positions 2 and 4.
    EXPECT_EQ(a.indexOf("a"), 2);  // the lower of two positions, counted from the current first
    EXPECT_EQ(a.popFront(), "z");
    EXPECT_EQ(a.indexOf("b"), 2);
    EXPECT_EQ(a.objectAt(0), nullptr);
    EXPECT_EQ(a.objectAt(4), nullptr);
    EXPECT_EQ(a.indexOf("q"), -1);
    a.clear();
    EXPECT_EQ(a.head(), 1);
    // Taking from an empty array gives no value, and front gives a null pointer, so callers must
    // check before they dereference.
    EXPECT_EQ(a.popBack(), std::nullopt);
    EXPECT_EQ(a.front(), nullptr);
}

TEST(QKArray, PushingAnArrayFlattensItAndAbsentValuesAreIgnored) {
    const Strings xyz{"x", "y", "z"};
    Strings back, front;
    back.pushBack(xyz);
    front.pushFront(xyz);
    EXPECT_EQ(items(back), (std::vector<std::string>{"x", "y", "z"}));
    // The elements go to the front one by one, so their order is reversed.
    EXPECT_EQ(items(front), (std::vector<std::string>{"z", "y", "x"}));
    // Source and target are the same object, so the push must stop at the three elements present
    // when it began.
    back.push(back);  // itself: its elements once more
    EXPECT_EQ(back.length(), 6);

    QKArray<std::shared_ptr<int>> pointers;
    pointers.push(nullptr);
    pointers.pushFront(nullptr);
    pointers.insertAt(1, nullptr);
    EXPECT_EQ(pointers.length(), 0);
}

TEST(QKArray, SpliceClampsAndTrims) {
    struct Case {
        std::vector<std::string> start;
        int pos, deleteCount;
        std::vector<std::string> values, expected;
    };
    // Position -4 is raised to the start and 9 is lowered to the end. Just past the end the delete
    // count takes elements from the back: {a, b, c} at 4 with count 2 leaves {a}. On an empty
    // array it takes nothing, so the inserted p stays.
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, 2, 1, {"p", "q"}, {"a", "p", "q", "c"}},
        {{"a", "b"}, 9, 0, {"p"}, {"a", "b", "p"}},
        {{"a", "b", "c"}, 4, 2, {}, {"a"}},
        {{"a", "b"}, 3, 5, {"p"}, {}},
        {{}, 1, 3, {"p"}, {"p"}},
        {{"a", "b"}, -4, 0, {"p"}, {"p", "a", "b"}},
        {{"1", "2", "3", "4", "5", "6", "7"}, 8, 2, {}, {"1", "2", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        Strings a;
        for (const auto& s : c.start) a.push(s);
        a.splice(c.pos, c.deleteCount, c.values);
        EXPECT_EQ(items(a), c.expected) << "splice(" << c.pos << ", " << c.deleteCount << ")";
        // Nothing may remain readable past the new end after the array has shrunk.
        EXPECT_EQ(a.objectAt(a.length() + 1), nullptr);
    }
    Strings a{"a", "b"};
    // Positions outside 1 to length and values that are not found leave the array unchanged.
    a.removeObjectAt(3);
    a.removeObjectAt(0);
    a.removeObject("q");
    EXPECT_EQ(a.length(), 2);
}

TEST(QKArray, SortFollowsTheLomutoStepsExactly) {
    QKArray<int> numbers{3, 1, 2};
    numbers.sort();
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.end()), (std::vector<int>{1, 2, 3}));
    // The comparison says whether an element belongs before the pivot, so > sorts downwards.
    numbers.sort([](int e, int pivot) { return e > pivot; });
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.end()), (std::vector<int>{3, 2, 1}));

    // Ties come out in the order this exact procedure gives: pairs (key, label) sorted by key with <=.
    using Pair = std::pair<int, char>;
    QKArray<Pair> pairs{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {2, 'e'}};
    // The last element is the pivot. With 2e all others pass and it stays last. Next, 1d is the
    // pivot of a b c d: b swaps with a, then d swaps into second place, giving b d c a. Finally c
    // passes against pivot a and stays ahead of it, so the labels read bdcae.
    pairs.sort([](const Pair& e, const Pair& p) { return e.first <= p.first; });
    std::string labels;
    for (const auto& [key, label] : pairs) labels += label;
    EXPECT_EQ(labels, "bdcae");

    // Sorting after the front moved sorts exactly the current elements.
    QKArray<int> moved{5, 4};
    moved.pushFront(9);
    moved.pushFront(7);
    // The elements are now 9, 5, 4 and head is no longer 1. The popped 7 must not be drawn into
    // the sort.
    moved.popFront();
    moved.sort();
    EXPECT_EQ(std::vector<int>(moved.begin(), moved.end()), (std::vector<int>{4, 5, 9}));
}

TEST(QKArray, ShuffleMovesEveryElement) {
    Random random(7);
    QKArray<int> two{1, 2};
    two.shuffle(random);
    // With two elements, moving both allows only the swap, whatever the random numbers are.
    EXPECT_EQ(*two.front(), 2);
    QKArray<int> one{1};
    one.shuffle(random);
    EXPECT_EQ(*one.front(), 1);
    QKArray<int> many{1, 2, 3, 4, 5, 6};
    many.shuffle(random);
    // Each value equals its starting position, so finding i at position i would mean an element
    // had not moved.
    for (int i = 1; i <= 6; ++i) EXPECT_NE(*many.objectAt(i), i);
}

TEST(QKArray, IteratorsSeeTheSlotsOfTheirStartAndSurviveRemoval) {
    Strings a{"a", "b", "c"};
    auto it = a.iterator();
    // The iterator's range was fixed when it was made, so this element is not visited.
    a.push("late");
    std::vector<std::string> seen;
    while (const auto* v = it.next()) seen.push_back(*v);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));

    Strings b{"a", "b", "c", "d"};
    seen.clear();
    for (auto walk = b.iterator(); const auto* v = walk.next();) {
        seen.push_back(*v);
        // b sat in slot 2. Once it is removed, c is in slot 2 and d in slot 3, which the walk
        // reads next; slot 4 is then empty and ends it.
        if (*v == "b") b.removeObject("b");  // "c" moves into this slot and is passed over
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "d"}));
}

}  // namespace
}  // namespace nf
