#pragma once
// The friends every account has on the stand-in: a fixed cast of other players, each offering two heroes to
// borrow and wishing for one. Each offers one of the leading roles, so whichever a player leads with, a friend's
// hero completes its bond.
#include <array>
#include <cstdint>
#include <string_view>

namespace nf::server::friends {

struct CastFriend {
    std::int64_t playerId;
    std::string_view name;
    int level, vip, icon;
    long long power;
    std::array<int, 2> offered;  // hero templates
    int wished;
};

inline constexpr std::array<CastFriend, 4> kCast{{
    {900001, "燕无归", 46, 5, 78, 58200, {78, 1}, 12},
    {900002, "白露横江", 38, 3, 80, 41350, {77, 13}, 7},
    {900003, "程孤雁", 33, 1, 79, 36810, {80, 14}, 0},
    {900004, "花间客", 29, 0, 77, 28990, {79, 2}, 16},
}};

inline const CastFriend* findFriend(std::int64_t playerId) {
    for (const CastFriend& f : kCast)
        if (f.playerId == playerId) return &f;
    return nullptr;
}

}  // namespace nf::server::friends
