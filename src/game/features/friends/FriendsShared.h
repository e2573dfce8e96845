#pragma once
// What the friends' screens share: the cells of a line-up, and what a guild invitation checks of the inviter.
namespace nf::friends {

/// A line-up's grid cells, 3 by 3.
inline constexpr int kCells = 9;

/// The guild's function id (its opening level), and the posts that may invite into it.
inline constexpr int kGuildFunction = 1201;
inline constexpr int kLeader = 1, kDeputy = 2;

}  // namespace nf::friends
