// The tower's challenges are its own counter: a fight or a sweep takes one, and the tower's stones give some back.
// A floor fought again or swept must pay back less than the challenge it took, or the counter never runs short
// (and sweeping would farm coins without end).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/ContentRows.h"
#include "common/Drops.h"
#include "support/StandIn.h"
#include "tables/ClimbConfigureColumns.h"
#include "tables/ItemDataColumns.h"

namespace nf::server {
namespace {

constexpr int kGoods = 1, kCounterRefill = 126, kClimbCounter = 3;

/// The tower challenges the drops give.
double challengesIn(const std::vector<s2c::DropItem>& drops, const std::map<int, data::ItemDataColumns>& items) {
    double challenges = 0;
    for (const auto& d : drops) {
        if (d.type.value_or(0) != kGoods) continue;
        const auto item = items.find(d.itemId.value_or(0));
        if (item == items.end() || item->second.res_type != kCounterRefill || item->second.res_id != kClimbCounter)
            continue;
        challenges += double(d.number.value_or(0)) * item->second.usable;
    }
    return challenges;
}

TEST(TowerTickets, AFloorWonAgainOrSweptPaysBackLessThanItsChallengeAndFirstPassesSomeStones) {
    test::TempDir data;
    Server server(test::standInConfig(data.path()));
    const auto& floors = server.rows().table<data::ClimbConfigureColumns>();
    const auto& items = server.rows().table<data::ItemDataColumns>();
    ASSERT_GE(floors.size(), 10u);
    double firstPasses = 0;
    for (const auto& [id, floor] : floors) {
        EXPECT_LT(challengesIn(shownDrops(server, floor.drop), items), 1) << "floor " << id;
        firstPasses += challengesIn(shownDrops(server, floor.first_drop), items);
    }
    EXPECT_GT(firstPasses, 0) << "the climb still brings stones";
    EXPECT_LE(firstPasses, double(floors.size())) << "at most a challenge a floor: the losses and sweeps cost";
}

}  // namespace
}  // namespace nf::server
