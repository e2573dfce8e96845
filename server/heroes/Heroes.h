#pragma once
// The heroes an account owns on the stand-in: the main hero (its instance id is the player id) and the starter
// heroes every new character gets, kept with their level, experience, quality and stars.
#include <cstdint>
#include <optional>
#include <vector>

#include "Server.h"

namespace s2c {
struct HeroRecord;
}

namespace nf::server::heroes {

/// The hero records of an account, creating its starter heroes the first time.
std::vector<s2c::HeroRecord> heroList(Call& call);
/// Gives the account a hero of a template (OBTAIN_PARTNER); absent when the template is unknown or already owned.
std::optional<std::int64_t> grantHero(Call& call, int templateId);

}  // namespace nf::server::heroes
