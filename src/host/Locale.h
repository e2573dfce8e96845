#pragma once
// The language the player's system asks for.
#include <string>

namespace nf::host {

/// The two-letter code (ISO 639-1, lower case) of the system's first preferred language; "" when it tells none.
std::string preferredLanguage();

}  // namespace nf::host
