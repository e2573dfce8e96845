#pragma once
// The rules of the friends screens that are plain functions: the last-login line, the guild invitation's checks,
// and whether the player may lend a friend the hero he wishes for.
#include <cstdint>
#include <string>

namespace nf::friends {

/// "Online", or the time since the last login (milliseconds) by the server clock (seconds).
std::string lastLoginText(bool online, std::int64_t lastLoginTime, double now);

/// Invites a player into the player's guild when the player leads or deputises it and the other player has reached
/// the guild's opening level; otherwise toasts why. True when the invitation went.
bool inviteGuild(std::int64_t playerId, int level);

/// How often a hero of a quality may be lent a day.
int lendsPerDay(int quality);

}  // namespace nf::friends
