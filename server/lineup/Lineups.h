#pragma once
// What other features of the stand-in read of an account's line-ups.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Server.h"

namespace nf::server::lineup {

/// The heroes of the account's main line-up as (position 1-9, hero instance id), by position; empty before the
/// account's first line-up is made.
std::vector<std::pair<int, std::int64_t>> mainLineUp(Call& call);
/// The same for the line-up of any strategy type.
std::vector<std::pair<int, std::int64_t>> lineUpOf(Call& call, int type);
/// How many heroes the main line-up holds at the account's level now (the trials that borrow its size use it too).
int mainCapacity(Call& call);
/// How many heroes the main line-up holds at a player level.
int mainCapacityAt(Server& server, int level);
/// How many heroes a typed line-up holds when another feature decides it (the ladder's grade, say).
void setCapacityRule(int type, std::function<int(Call&)> rule);
/// Gives a typed line-up that has no hero the main line-up's heroes, by position, up to its capacity, and tells the
/// client; false (nothing sent) when it had heroes already or the main line-up is empty.
bool seedFromMain(Call& call, int type);
/// Tells the client how many heroes the main line-up holds at the account's level now (a level-up may open a place).
void pushMainCapacity(Call& call);

}  // namespace nf::server::lineup
