#pragma once
// The one answer to an opening that finds nothing to open (a screen path that no feature registered, a target with
// no opener): a fault of the build, not a state a player should meet.
#include <string_view>

namespace nf {

/// Logs the opening as an error, lifts the loading veil and tells the player that nothing opened.
void nothingOpened(std::string_view what);

}  // namespace nf
