#pragma once
// What the renderers have drawn, for the debug figures.
#include <cstddef>

namespace nf::engine {

/// Vertices sent to GL by every renderer since the process began.
std::size_t verticesSent();

}  // namespace nf::engine
