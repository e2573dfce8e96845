#pragma once
// What the bag and the heroes need of an account's sky books on the stand-in: the records of the free books and
// keys for the bag message, and the book a hero wears for its record.
#include <cstdint>
#include <vector>

#include "Server.h"
#include "messages/bag.h"
#include "messages/heroes.h"

namespace nf::server::growth {

/// Gives a new character its first sky books, essentials and key (once).
void ensureStarter(Call& call);
/// The books no hero of the account wears (a book whose wearer is gone is free again).
std::vector<s2c::HeroSkyBookRecord> freeBooks(Call& call);
/// The book a hero wears, in a list of none or one.
std::vector<s2c::HeroSkyBookRecord> wornBooks(Call& call, std::int64_t heroGmId);
/// A hero that leaves the account takes off its sky book, inside the caller's transaction; the records of the books
/// it set free (with no wearer).
std::vector<s2c::HeroSkyBookRecord> freeWornBooks(Call& call, std::int64_t heroGmId);
/// The keys set into no book.
std::vector<s2c::BagKeyRecord> freeKeys(Call& call);

}  // namespace nf::server::growth
