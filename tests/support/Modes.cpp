#include "support/Modes.h"

#include <cstdio>

namespace nf::test {
// Until the screen stack and journey driver exist there is nothing to open or tap.
int runTour(int, char**) {
    std::puts("0 screens, 0 faults");
    return 0;
}
int runMonkey(int, char**) {
    std::puts("0 taps, 0 faults");
    return 0;
}
}  // namespace nf::test
