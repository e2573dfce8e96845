#include "game/App.h"

#include <cstdio>

namespace nf {
// Placeholder until the engine's window and the start-up road exist.
int runApp(int, char**) {
    std::puts("ninefold: starting");
    return 0;
}
}  // namespace nf
