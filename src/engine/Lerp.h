#pragma once
// What the actions and the skeletons share to step a value between two keys.

namespace nf::engine {

/// The value a fraction t of the way from a to b.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace nf::engine
