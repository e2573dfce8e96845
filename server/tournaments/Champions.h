#pragma once
// What the other handlers ask of the champions tournament on the stand-in.
#include <optional>

namespace nf::server {
class Call;
}

namespace nf::server::champions {

/// The bets the asker won this week, which the bet box (kind 4) needs; nothing for another kind.
std::optional<int> betBoxCount(Call& call, int kind);

}  // namespace nf::server::champions
