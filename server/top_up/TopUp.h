#pragma once
// What the stand-in's top-up offers other features: the yuan an account topped up in a span; and what a top-up
// earns beyond its ingots, VIP points for the VIP shop and, while the card-flip event runs, card-flip score, both
// credited inside the top-up's transaction.
#include <cstdint>
#include <optional>
#include <vector>

#include "Server.h"

namespace nf::server::top_up {

/// The yuan the account topped up between two server-clock seconds, both included.
std::int64_t rechargedBetween(Call& call, std::int64_t from, std::int64_t to);

/// One completed top-up: its row, the ingots the events count it for (the row's own, or ten a yuan for a row that
/// gives none) and when, in server-clock seconds.
struct Bill {
    int row = 0;
    std::int64_t amount = 0, at = 0;
};
/// The account's top-ups between two server-clock seconds, both included, oldest first.
std::vector<Bill> billsBetween(Call& call, std::int64_t from, std::int64_t to);

/// The account's month cards in force now, as the client's heroes count them: 1 the small card, 2 the big one.
int monthCardState(Call& call);

}  // namespace nf::server::top_up

namespace nf::server::vip_shop {

/// VIP points a top-up of that price (yuan) earns.
inline constexpr int kPointsPerYuan = 10;

void creditPoints(Call& call, int price);

}  // namespace nf::server::vip_shop

namespace nf::server::flip_board {

/// Card-flip score a top-up of that price (yuan) earns while the event runs.
inline constexpr int kScorePerYuan = 10;

/// Credits the score when the event runs; the new score, or none.
std::optional<std::int64_t> creditScore(Call& call, int price);

}  // namespace nf::server::flip_board

namespace nf::server::golden_card {

/// After a top-up's completion: a purchase of the gold card's row tells the card again.
void afterPurchase(Call& call, int row);

}  // namespace nf::server::golden_card
