#pragma once
// How long ago something happened, as records word it: whole minutes (a moment in the future counts as one), above
// 60 minutes hours, above 24 hours days, followed by "ago".
#include <string>

namespace nf::kit {

/// `now` and `then` in seconds of the server clock.
std::string ageText(double now, double then);

}  // namespace nf::kit
