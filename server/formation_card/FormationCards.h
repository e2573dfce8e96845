#pragma once
// The formation cards on the stand-in, as other features read them.
#include <optional>

#include "messages/formation_card.h"

namespace nf::server {

class Call;

namespace formation_card {

/// The record of the card the account's line-up of a strategy type wears, as the cards' messages carry it; none
/// when it wears none.
std::optional<s2c::BattleArrayInfo> wornCard(Call& call, int type);

}  // namespace formation_card
}  // namespace nf::server
