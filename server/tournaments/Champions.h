#pragma once
// What the other handlers ask of the champions tournament on the stand-in.
#include <cstdint>
#include <optional>

namespace nf::server {
class Call;
class Server;
}  // namespace nf::server

namespace nf::server::champions {

/// The bets the asker won this week, which the bet box (kind 4) needs; nothing for another kind.
std::optional<int> betBoxCount(Call& call, int kind);

/// A player's place on a week's qualification list (the week's Monday 00:00 UTC+8, server seconds): what an operator
/// or a test sets.
void enter(Server& server, std::int64_t playerId, std::int64_t week);
/// The same with his fights of both score stages held as all won or all lost, before the bracket is drawn.
void enterWithScoreFights(Server& server, std::int64_t playerId, std::int64_t week, bool won);

/// A bet's stake, which the weekly race's bets take too: the kind named (2 sycee, anything else coins) at the
/// constants' price, never an amount the request sends.
struct Stake {
    int coin = 1;  // as the bet records it
    int kind = 0;  // the resource paid
    std::int64_t price = 0;
};
Stake stakeOf(Server& server, std::optional<int> coin);

}  // namespace nf::server::champions
