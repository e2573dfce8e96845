// The line editor's moves: a drop before a gap marker (the gap after the card's own slot leaves the line as it was),
// a full line sending its last member to the list, the markers a short line allows, take-outs by slot and by member.
#include <gtest/gtest.h>

#include <vector>

#include "game/features/guild_wars/LineEdit.h"

namespace nf::test {
namespace {

using guild_wars::LineEdit;
using guild_wars::LineMember;

LineMember member(std::int64_t id, std::int64_t power) {
    LineMember m;
    m.playerId = id, m.power = power;
    return m;
}

/// Line 1 holding members 1..n (power 10 x id), members 101.. in the list.
LineEdit lineOf(int n, int listed = 2) {
    LineEdit e;
    for (int i = 1; i <= n; ++i) e.line(1).push_back(member(i, 10 * i));
    for (int i = 1; i <= listed; ++i) e.unsignedMembers.push_back(member(100 + i, 5 * i));
    return e;
}

std::vector<std::int64_t> ids(const std::vector<LineMember>& list) {
    std::vector<std::int64_t> out;
    for (const auto& m : list) out.push_back(m.playerId);
    return out;
}

TEST(LineEditTest, DropsLandBeforeTheirMarkerCountingTheGapTheCardLeft) {
    struct Case {
        int length, marker, card;
        std::vector<std::int64_t> line;
    } cases[] = {
        {5, 2, 1, {1, 2, 3, 4, 5}},  // the gap right after its own slot
        {5, 4, 3, {1, 2, 3, 4, 5}},
        {5, 3, 3, {1, 2, 3, 4, 5}},                   // the gap right before it
        {7, 8, 6, {1, 2, 3, 4, 5, 6, 7}},             // marker 8 lies before slot 7
        {10, 9, 2, {1, 3, 4, 5, 6, 7, 2, 8, 9, 10}},  // before slot 8: it lands in slot 7
        {10, 1, 9, {9, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
        {3, 12, 1, {2, 3, 1}},          // beyond the end: after the last
        {0, 5, 21, {101}},              // an empty line: slot 1 whatever the marker
        {4, 7, 22, {1, 2, 3, 4, 102}},  // markers 6 and 7 stand for the same place
    };
    for (const auto& c : cases) {
        auto e = lineOf(c.length);
        e.drop(1, c.marker, c.card);
        EXPECT_EQ(ids(e.line(1)), c.line) << "line of " << c.length << ", marker " << c.marker << ", card " << c.card;
    }
}

TEST(LineEditTest, AFullLineSendsItsLastToTheListAndMarkerTwelveLeavesItAsItWas) {
    auto e = lineOf(10);
    e.drop(1, 3, 21);
    EXPECT_EQ(ids(e.line(1)), (std::vector<std::int64_t>{1, 2, 101, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ids(e.unsignedMembers), (std::vector<std::int64_t>{102, 10}));
    e.sortUnsigned();
    EXPECT_EQ(ids(e.unsignedMembers), (std::vector<std::int64_t>{10, 102})) << "strongest first";

    auto full = lineOf(10);
    full.drop(1, 12, 22);
    EXPECT_EQ(ids(full.line(1)), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(ids(full.unsignedMembers), (std::vector<std::int64_t>{101, 102}));
}

TEST(LineEditTest, AShortLineShowsNoMarkerBeyondItsEnd) {
    struct Case {
        int marker, length, shown;
    } cases[] = {{1, 0, 1},  {9, 0, 1}, {5, 3, 4},    {12, 3, 4},   {4, 3, 4},  {10, 7, 9},
                 {12, 7, 9}, {8, 7, 8}, {12, 10, 12}, {11, 11, 12}, {2, 11, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(LineEdit::limitMarker(c.marker, c.length), c.shown) << c.marker << " over " << c.length;
}

TEST(LineEditTest, TakeOutsMoveTheMemberToTheListEndAndTheSaveCarriesEveryLine) {
    auto e = lineOf(4);
    e.takeOut(1, 2);
    EXPECT_EQ(ids(e.line(1)), (std::vector<std::int64_t>{1, 3, 4}));
    EXPECT_EQ(e.unsignedMembers.back().playerId, 2);
    e.takeOutMember(1, 4);
    e.takeOutMember(1, 4);  // gone already: nothing
    EXPECT_EQ(ids(e.line(1)), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(ids(e.unsignedMembers), (std::vector<std::int64_t>{101, 102, 2, 4}));
    const auto save = e.ids();
    EXPECT_EQ(save[0], (std::vector<std::int64_t>{1, 3}));
    EXPECT_TRUE(save[1].empty());
    EXPECT_TRUE(save[2].empty());
}

}  // namespace
}  // namespace nf::test
