#pragma once
// What other features of the stand-in read of an account's line-ups.
#include <cstdint>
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
/// Tells the client how many heroes the main line-up holds at the account's level now (a level-up may open a place).
void pushMainCapacity(Call& call);

}  // namespace nf::server::lineup
