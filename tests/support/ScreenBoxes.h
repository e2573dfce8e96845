#pragma once
// Boxes on the screen, for the tests that hold what stands where: whether two of them overlap.
#include "engine/Math.h"

namespace nf::test {

/// Whether two boxes share more than an edge.
inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kEdge = 1;
    return a.minX() + kEdge < b.maxX() && b.minX() + kEdge < a.maxX() && a.minY() + kEdge < b.maxY() &&
           b.minY() + kEdge < a.maxY();
}

}  // namespace nf::test
