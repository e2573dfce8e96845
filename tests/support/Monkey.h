#pragma once
// The monkey: random taps on the buttons a player could tap and on random points, drags, the back key, and the
// server refusing, stalling and dropping, all drawn from one seed, so that a seed replays the same game exactly.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace nf::server {
class Server;
}

namespace nf::test {

struct MonkeyResult {
    int taps = 0, faults = 0;
    /// The run was asked to stop before its last tap.
    bool stopped = false;
    /// What was done, one line a step ("tap btn_ok of ReconnectLayer", "back"), with the screen it led to.
    std::vector<std::string> steps;
};

/// Whose game the monkey plays: a new account's, from the hero's creation on, or that of an account some way into the
/// game (many heroes and goods, features open, chapters cleared); by the seed, odd seeds new, even advanced.
enum class MonkeyAccount { BySeed, New, Advanced };
MonkeyAccount accountOfSeed(std::uint64_t seed, MonkeyAccount chosen = MonkeyAccount::BySeed);

/// The stand-in's accounts of a run, before the client starts: the other player who plays beside the monkey's (some
/// way into the game, "neighbour"), and on an advanced run the monkey's own ("monkey"): an advanced character at the
/// level that opens every function, leading a guild grown to its back mountain with the other player as its deputy.
void addMonkeyAccounts(server::Server& server, bool advanced);

/// Plays taps steps from the seed; each fault is printed on out with the step that met it. Beside the player, another
/// real player logs in and acts now and then, and the cast lives on its own; the game starts at an hour of the week
/// that the seed draws. Before each step it asks
/// stop, when given, and ends the run early (with its report) once it answers true.
MonkeyResult runMonkey(std::uint64_t seed, int taps, std::ostream& out, MonkeyAccount account = MonkeyAccount::BySeed,
                       const std::function<bool()>& stop = {});

}  // namespace nf::test
