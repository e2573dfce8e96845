/*
 * Turns command-line arguments into a tour or a monkey run and its result into an exit code: 0
 * without faults, 1 with some, and for the monkey also 2 for an unknown account word and 3 for a
 * run stopped early.
 */
#include "support/Modes.h"

#include <fmt/format.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "support/Content.h"
#include "support/Monkey.h"
#include "support/Tour.h"

namespace nf::test {
namespace {
volatile std::sig_atomic_t g_stopMonkey = 0;
}  // namespace

int runTour(int argc, char** argv) {
    const std::string filter = argc >= 1 ? argv[0] : "";
    const auto folder = contentDir().parent_path().parent_path() / "tour";
    const auto result = runTour(filter, folder, std::cout);
    std::cout << fmt::format("{} screens, {} faults", result.screens, result.faults) << std::endl;
    return result.faults == 0 ? 0 : 1;
}

int runMonkey(int argc, char** argv) {
    // Text that is not a number reads as 0, an even seed, so without an account word it plays the
    // advanced account.
    const std::uint64_t seed = argc >= 1 ? std::strtoull(argv[0], nullptr, 10) : 1;
    const int taps = argc >= 2 ? std::atoi(argv[1]) : 2000;
    const std::string account = argc >= 3 ? argv[2] : "";
    if (!account.empty() && account != "new" && account != "advanced") {
        std::cerr << "the account is new or advanced, not " << account << std::endl;
        return 2;
    }
    const auto chosen = account.empty()    ? MonkeyAccount::BySeed
                        : account == "new" ? MonkeyAccount::New
                                           : MonkeyAccount::Advanced;
    // The first SIGINT or SIGTERM ends the run after its current step, with its report; a second one ends the
    // process at once.
    struct sigaction stop {};
    stop.sa_handler = [](int) { g_stopMonkey = 1; };
    // The default action returns for each signal once it is first delivered, so repeating the same
    // signal can kill a run stuck inside a step.
    stop.sa_flags = SA_RESETHAND;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    const auto result = runMonkey(seed, taps, std::cout, chosen, [] { return g_stopMonkey != 0; });
    std::cout << fmt::format("{} taps, {} faults", result.taps, result.faults) << std::endl;
    // Checked before the faults, so a stopped run returns 3 even when the line above counted some.
    if (result.stopped) return 3;
    return result.faults == 0 ? 0 : 1;
}

}  // namespace nf::test
