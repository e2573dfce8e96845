#pragma once
// What the bag and the heroes need of the stand-in's hero growth beyond the sky books: a new character's first heart
// methods, stones and pills, and what a hero's record carries (its method, its stones, its potential).
#include <cstdint>
#include <vector>

#include "Server.h"
#include "messages/heroes.h"

namespace nf::server::growth {

/// Gives a new character its first heart methods, fragments, destiny stones and growth goods (once).
void ensureHeroGrowthStarter(Call& call);
/// The heart method a hero wears, in a list of none or one.
std::vector<s2c::HeroHeartMethodRecord> wornMethods(Call& call, std::int64_t heroGmId);
/// The destiny stones a hero carries.
std::vector<s2c::HeroDestinyRecord> carriedStones(Call& call, std::int64_t heroGmId);
/// A hero's potential: its stages' values (pending false) or its pending re-rolls (pending true).
std::vector<s2c::HeroPracticeRecord> potentialOf(Call& call, std::int64_t heroGmId, bool pending);
/// A rebirth undoes a hero's forging and potential: clears them inside the caller's transaction.
void clearForgingAndPotential(Call& call, std::int64_t heroGmId);
/// Tells the client, after the commit, that the hero's forging and potential are gone.
void pushClearedGrowth(Call& call, std::int64_t heroGmId);

}  // namespace nf::server::growth
