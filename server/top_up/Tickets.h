#pragma once
// Recharge tickets on the stand-in: a new character is given two, one usable today and one from tomorrow; a top-up
// of a ticket's size while it is usable (its last day) spends it and adds its share of ingots.
#include <cstdint>
#include <optional>

#include "Server.h"
#include "messages/top_up.h"

namespace nf::server::tickets {

/// A ticket spent on a top-up: its record and the ingots it added.
struct Spent {
    s2c::TicketRecord record;
    std::int64_t sycee = 0;
};

/// Spends a usable ticket of the top-up's size inside the caller's transaction; none when the account holds none.
std::optional<Spent> spendOn(Call& call, int rowSycee);

}  // namespace nf::server::tickets
