#pragma once
// The game-playing modes of the test binary.
namespace nf::test {
/// Opens every registered screen (optionally those whose module path contains argv[0]); "N screens, N faults".
int runTour(int argc, char** argv);
/// Random taps, drags, refusals and drops from seed argv[0], argv[1] taps; "N taps, N faults".
int runMonkey(int argc, char** argv);
}  // namespace nf::test
