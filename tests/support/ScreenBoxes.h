#pragma once
// Boxes on the screen, for the tests that hold what stands where: whether two of them overlap or come close, whether
// one draws behind the rest.
#include <ostream>

#include "engine/Math.h"
#include "engine/Node.h"

namespace nf::engine {

/// A box as a test's message tells it: its corners, from the lower left.
inline std::ostream& operator<<(std::ostream& out, const Rect& box) {
    return out << "(" << box.minX() << ", " << box.minY() << ")-(" << box.maxX() << ", " << box.maxY() << ")";
}

}  // namespace nf::engine

namespace nf::test {

/// Whether two boxes share more than an edge.
inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kEdge = 1;
    return a.minX() + kEdge < b.maxX() && b.minX() + kEdge < a.maxX() && a.minY() + kEdge < b.maxY() &&
           b.minY() + kEdge < a.maxY();
}

/// Whether one box lies inside another.
inline bool liesWithin(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

/// Whether two boxes come within `gap` of each other, touching included.
inline bool closerThan(const engine::Rect& a, const engine::Rect& b, float gap) {
    return a.minX() - gap < b.maxX() && b.minX() - gap < a.maxX() && a.minY() - gap < b.maxY() &&
           b.minY() - gap < a.maxY();
}

/// Whether a child draws behind everything else its parent holds, the parent's own picture included: a glow drawn
/// over a picture washes it pale.
inline bool drawsBehindTheRest(const engine::Node& child) {
    for (const auto& other : child.getParent()->getChildren())
        if (other.get() != &child && other->getLocalZOrder() <= child.getLocalZOrder()) return false;
    return true;
}

}  // namespace nf::test
