#pragma once
// The north cave's run as its details message brings it, for tests that open its screens without fighting there:
// twelve floors, floor f fielding line-up f with the options 3 and 6, each floor below the current one cleared.
#include <functional>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/features/cave/NorthClimbManager.h"
#include "messages/cave.h"

namespace nf::test {

inline constexpr int kCaveFloors = 12;

/// The details of a run at `current`, floors below it cleared with `stars(f)` stars; the caller adds the rest.
inline s2c::NORTH_CAVE_DETAILS caveRun(
    int current, const std::function<int(int)>& stars = [](int) { return 3; }) {
    s2c::NORTH_CAVE_DETAILS details;
    details.currentId = current;
    details.gameLevel.emplace();
    for (int floor = 1; floor <= kCaveFloors; ++floor)
        details.gameLevel->push_back({floor, floor, floor < current ? stars(floor) : 0, std::vector<int>{3, 6}, 0});
    return details;
}

/// Hands the run to the cave's manager as the server's answer, so that its screens open without asking again.
inline cave::NorthClimbManager& sendCaveRun(const s2c::NORTH_CAVE_DETAILS& details) {
    auto& north = the<cave::NorthClimbManager>();
    north.needGetInfo = false;
    the<net::Protocol>().dispatch(details);
    return north;
}

}  // namespace nf::test
