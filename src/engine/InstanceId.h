#pragma once
// One counter of instance ids for nodes and framework objects alike: ids start at 1, rise by one in order of
// creation and are never reused within the process, so an id names one object in logs and as an event target.
#include <cstdint>

namespace nf::engine {
std::uint64_t nextInstanceId();
}
