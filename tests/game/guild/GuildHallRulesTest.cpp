// The guild hall's decisions apart from its widgets: the buttons of a member row for each post and pending
// operation, the order of the applications, and how far the banner editor's lists scroll.
#include "game/features/guild/GuildHallRules.h"

#include <gtest/gtest.h>

namespace nf::test {
namespace {

using guild::FactionManager;
using guild::MemberRowButtons;
using guild::MemberRowFacts;

// Joins the words of the set flags in the table's order, whatever order the rules set them in.
// Each word carries a trailing blank, so an expected string such as "befriend appoint " must keep
// both that order and the last blank. A row without buttons gives the empty string.
std::string shownOf(const MemberRowButtons& b) {
    std::string out;
    const std::pair<bool, const char*> all[] = {{b.claim, "claim "},
                                                {b.makeFriends, "befriend "},
                                                {b.appoint, "appoint "},
                                                {b.impeach, "impeach "},
                                                {b.cancelImpeach, "cancel-impeach "},
                                                {b.impeaching, "impeaching "},
                                                {b.cancelHandover, "cancel-handover "}};
    for (const auto& [on, name] : all)
        if (on) out += name;
    return out;
}

TEST(GuildHallRules, AMemberRowShowsTheButtonsOfThePlayersPostAndThePendingOperation) {
    constexpr int L = FactionManager::Leader, D = FactionManager::DeputyLeader, M = FactionManager::Member;
    struct Case {
        const char* what;
        MemberRowFacts facts;
        const char* shown;
    };
    // A fact left out of a row keeps its default, so each case names just what matters to it.
    // Neighbouring cases differ in little: with currState 1 the receiver's row turns to
    // "cancel-handover ", while another member's row keeps "appoint ". With currState 3,
    // canImpeach no longer brings "impeach ", even for the impeacher.
    const Case cases[] = {
        {"own row with a reward waiting", {.own = true, .myPost = L, .coin = 5, .befriendable = true}, "claim "},
        {"own row without one", {.own = true, .myPost = L, .befriendable = true}, ""},
        {"the leader on a member", {.memberPost = M, .myPost = L, .befriendable = true}, "befriend appoint "},
        {"the leader on a member of his level", {.memberPost = M, .myPost = L}, "appoint "},
        {"the leader on the hand-over's receiver",
         {.memberPost = D, .myPost = L, .currState = 1, .handoverReceiver = true},
         "cancel-handover "},
        {"the leader on another member during a hand-over", {.memberPost = M, .myPost = L, .currState = 1}, "appoint "},
        {"a deputy on a leader away a week", {.memberPost = L, .myPost = D, .canImpeach = true}, "impeach "},
        {"a member on a leader seen lately", {.memberPost = L, .myPost = M, .befriendable = true}, "befriend "},
        {"the impeacher during his impeachment",
         {.memberPost = L, .myPost = M, .currState = 3, .iAmImpeacher = true, .canImpeach = true},
         "cancel-impeach "},
        {"another member during it", {.memberPost = L, .myPost = M, .currState = 3, .canImpeach = true}, "impeaching "},
        {"a member on a deputy", {.memberPost = D, .myPost = M, .befriendable = true}, "befriend "},
    };
    for (const auto& c : cases) EXPECT_EQ(shownOf(guild::memberRowButtons(c.facts)), c.shown) << c.what;
    // The time is not among the words shownOf joins, so it needs its own check.
    EXPECT_TRUE(guild::memberRowButtons({.memberPost = L, .myPost = M, .currState = 3}).timeShown());
}

TEST(GuildHallRules, ApplicationsStandOldestFirst) {
    // The times 30, 10, 20 are neither sorted nor sorted backwards, so leaving the list alone or
    // merely reversing it would fail. Sorted by time they give players 2, 3, 1.
    std::vector<guild::GuildApplyInfo> list(3);
    list[0].playerId = 1, list[0].applyTime = 30;
    list[1].playerId = 2, list[1].applyTime = 10;
    list[2].playerId = 3, list[2].applyTime = 20;
    const auto ordered = guild::applicationsInOrder(list);
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].playerId, 2);
    EXPECT_EQ(ordered[1].playerId, 3);
    EXPECT_EQ(ordered[2].playerId, 1);
}

TEST(GuildHallRules, TheEditorsListsScrollToTheChoiceWithinTheirEnds) {
    constexpr float kWidth = 580;
    // The first argument picks the list: 1 for backgrounds, 252 wide each, 2 for emblems, 145 a
    // column with two to a column. Background 3 scrolls by one width, 252. Background 5 would need
    // 3 * 252 = 756 but stops at 5 * 252 - 580 = 680. Emblem 20 stands in column 10, where (10 -
    // 4) * 145 = 870 is exactly the end.
    const auto bg = [&](int n) { return guild::bannerListOffset(1, {.bannerBg = n}, kWidth); };
    const auto icon = [&](int n) { return guild::bannerListOffset(2, {.bannerIcon = n}, kWidth); };
    EXPECT_FLOAT_EQ(bg(1), 0);
    EXPECT_FLOAT_EQ(bg(2), 0);
    EXPECT_FLOAT_EQ(bg(3), 252);
    EXPECT_FLOAT_EQ(bg(5), 5 * 252 - kWidth) << "never past the end";
    EXPECT_FLOAT_EQ(icon(8), 0) << "column 4";
    EXPECT_FLOAT_EQ(icon(9), 145) << "column 5";
    EXPECT_FLOAT_EQ(icon(20), 10 * 145 - kWidth);
}

}  // namespace
}  // namespace nf::test
