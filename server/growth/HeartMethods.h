#pragma once
// An account's heart methods on the stand-in as the store holds them, and the records the replies carry.
#include <cstdint>
#include <map>
#include <vector>

#include "Server.h"
#include "growth/HeroGrowth.h"
#include "messages/growth.h"
#include "messages/heroes.h"

namespace nf::server::growth {

/// One method or fragment stack as the store holds it: practice and breakthrough as row ids.
struct Method {
    std::int64_t id = 0;
    int item = 0, practice = 0, breach = 0;
    std::int64_t wearer = 0;
    int number = 0;
    std::map<int, int> holes;   // refine level by hole
    std::map<int, int> gems;    // gem by hole
    std::map<int, int> recast;  // level by slot
};

/// Gives a new character its first heart methods, fragments and pills (once).
void ensureHeartStarter(Call& call);
/// Gives a new character its first destiny stones (once).
void ensureDestinyStarter(Call& call);
s2c::HeroHeartMethodRecord recordOf(const Method& method);
s2c::HEART_METHOD_INFO infoOf(const s2c::HeroHeartMethodRecord& record);

}  // namespace nf::server::growth
