#pragma once
// An account's battle pets on the stand-in: what the bag's first push and the fights need of them.
#include <cstdint>
#include <optional>

#include "Server.h"

namespace nf::server::pets {

/// Gives a new character its first pets and the goods to raise them (once).
void ensureStarter(Call& call);

/// The pet serving a line-up type: its template, quality and star.
struct ServingPet {
    std::int64_t id = 0;
    int templateId = 0, quality = 1, star = 0;
};
std::optional<ServingPet> servingPet(Call& call, int lineupType);

}  // namespace nf::server::pets
