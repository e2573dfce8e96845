/*
 * Hands out numbers from an atomic counter, so concurrent callers get different ones.
 */
#include "engine/InstanceId.h"

#include <atomic>

namespace nf::engine {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

std::uint64_t nextInstanceId() { return g_nextId++; }

}  // namespace nf::engine
