#pragma once
// What the bag and the heroes need of the stand-in's hero growth beyond the sky books: a new character's first heart
// methods, stones and pills, and what a hero's record carries (its method, its stones, its potential).
#include <cstdint>
#include <map>
#include <utility>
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
/// A hero that leaves the account sets its stones free, inside the caller's transaction; whether it carried any.
bool freeCarriedStones(Call& call, std::int64_t heroGmId);
/// Sends the whole stone list, which re-slots the heroes on the client.
void pushStoneList(Call& call);
/// A free destiny stone of a goods template with some experience, inside the caller's transaction.
void addDestinyStone(Call& call, int item, std::int64_t exp);
/// A hero that leaves the account takes off its heart method, inside the caller's transaction; the records of the
/// methods it set free (with no wearer).
std::vector<s2c::HeroHeartMethodRecord> freeWornMethods(Call& call, std::int64_t heroGmId);
/// The levels of every forged point of the account's heroes: point to level by hero.
std::map<std::int64_t, std::map<int, int>> forgedPoints(Call& call);
/// A hero's potential: its stages' values (pending false) or its pending re-rolls (pending true).
std::vector<s2c::HeroPracticeRecord> potentialOf(Call& call, std::int64_t heroGmId, bool pending);
/// What undoing a hero's forging and potential gives back: goods (id, count) and the forging's vessel breach.
struct GrowthRefund {
    std::vector<std::pair<int, std::int64_t>> goods;
    std::int64_t breach = 0;
};
/// Read before the clearing: a hero of quality 4 to 6 gets its forging goods and breach (the refund share of the
/// level sum), and the potential stages their goods at the skill percent.
GrowthRefund forgingAndPotentialRefund(Call& call, std::int64_t heroGmId, int quality, double skillPercent);
/// A rebirth undoes a hero's forging and potential: clears them inside the caller's transaction.
void clearForgingAndPotential(Call& call, std::int64_t heroGmId);
/// Tells the client, after the commit, that the hero's forging and potential are gone.
void pushClearedGrowth(Call& call, std::int64_t heroGmId);

}  // namespace nf::server::growth
