// The stand-in's keeping of skill strategies: what the editor can send is kept and confirmed; a record no editor
// sends (an unknown line-up type, too many slots, a slot without a hero or condition, a percent past 100) is
// refused and keeps nothing.
#include <gtest/gtest.h>

#include "messages/fight.h"
#include "support/StandInClient.h"

namespace nf {
namespace {

using Record = c2s::CUSTOM_SKILL_INFO_CLIENT;
using Slot = c2s::SpecialOrderRecord;

struct FightHandlersTest : test::StandInClient {
    FightHandlersTest() {
        protocol.add<s2c::UPDATE_CUSTOM_SKILL_SUCESS>(scope, [&](const auto&) { ++confirmed; });
    }
    int confirmed = 0;
};

TEST_F(FightHandlersTest, OnlyAStrategyTheEditorCanSendIsKept) {
    const std::vector<Record> good{
        {1, true, std::vector<int>{3, 1, 2}, std::vector<Slot>{{5, std::nullopt, 2, 50}}},
        {12, false, std::vector<int>{}, std::vector<Slot>(7, Slot{4, true, 3, 0})},
        {13, true, std::vector<int>(9, 7), std::vector<Slot>{{6, false, 1, 100}}},
    };
    for (const Record& r : good) EXPECT_TRUE(refusalsOf(r).empty()) << r.strategyType.value_or(0);
    EXPECT_TRUE(until([&] { return confirmed == 3; }));

    const std::vector<Record> bad{
        {0, true, std::vector<int>{1}, {}},
        {14, true, std::vector<int>{1}, {}},
        {1, true, std::vector<int>(10, 1), {}},
        {1, true, std::vector<int>{1, 0}, {}},
        {1, true, {}, std::vector<Slot>(8, Slot{4, true, 3, 50})},
        {1, true, {}, std::vector<Slot>{{0, true, 3, 50}}},
        {1, true, {}, std::vector<Slot>{{4, true, 0, 50}}},
        {1, true, {}, std::vector<Slot>{{4, true, 1, 101}}},
        {1, true, {}, std::vector<Slot>{{4, true, 1, -5}}},
    };
    for (const Record& r : bad) EXPECT_EQ(refusalsOf(r), std::vector<int>{server::errors::kBadRequest});
    EXPECT_EQ(confirmed, 3);
}

}  // namespace
}  // namespace nf
