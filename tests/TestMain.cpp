// The test binary's entry: unit tests and journeys through GoogleTest; `--tour` and `--monkey` play the game instead.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "support/Modes.h"

int main(int argc, char** argv) {
    // Nothing here reads the window's quit requests, into which SDL would turn SIGINT and SIGTERM: they keep their
    // usual meaning, so that a run can be stopped.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (argc >= 2 && std::strcmp(argv[1], "--tour") == 0) return nf::test::runTour(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "--monkey") == 0) return nf::test::runMonkey(argc - 2, argv + 2);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
