// The test binary's entry: unit tests and journeys through GoogleTest; `--tour` and `--monkey` play the game instead.
#include <gtest/gtest.h>

#include <cstring>

#include "support/Modes.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--tour") == 0) return nf::test::runTour(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "--monkey") == 0) return nf::test::runMonkey(argc - 2, argv + 2);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
