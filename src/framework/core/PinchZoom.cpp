/*
 * Scales and moves a node so that the point between two fingers stays under them. began() records
 * the finger distance and the midpoint's offset from the node, moved() derives scale and position
 * from those, and ended() keeps the reached scale as the base of the next pinch. The node is
 * locked for each use, and fingers are still counted when it is gone.
 */
#include "framework/core/PinchZoom.h"

#include <algorithm>

namespace nf {
using engine::Vec2;

ScaleLimits scaleLimits(engine::Size window, engine::Size smallest, engine::Size bigest) {
    if (window.width <= 0 || window.height <= 0) return {};
    // A 960x640 window with sizes 960x640 and 1920x1920 gives 1 and min(2, 3) = 2.
    const float s1 = std::min(smallest.width / window.width, smallest.height / window.height);
    const float s2 = std::min(bigest.width / window.width, bigest.height / window.height);
    return {std::min(s1, s2), std::max(s1, s2)};
}

PinchZoom::PinchZoom(engine::NodePtr control, engine::Size window, ScaleLimits limits)
    : control_(control), window_(window), limits_(limits) {}

void PinchZoom::remember(Vec2 p) {
    // Further fingers are counted but not stored, and moved() does nothing until the count is two
    // again.
    if (fingers_ < 2) points_[fingers_] = p;
    ++fingers_;
}

void PinchZoom::began(const Touches& touches) {
    const auto control = control_.lock();
    for (const auto& [id, p] : touches) {
        remember(p);
        if (simulate_) remember(mirror(p));
    }
    if (fingers_ == 2 && control) {
        startDistance_ = (points_[1] - points_[0]).length();
        offset_ = (points_[0] + points_[1]) * 0.5f - control->getPosition();
    }
}

void PinchZoom::zoom(Vec2 a, Vec2 b) {
    const auto control = control_.lock();
    if (!control || startDistance_ <= 0) return;
    const Vec2 mid = (a + b) * 0.5f;
    float k = (b - a).length() / startDistance_;
    float scale = baseScale_ * k;
    const float clamped = std::clamp(scale, limits_.minScale, limits_.maxScale);
    // At a limit the offset must grow by the factor really applied, or the node would drift: with
    // base 1 and limit 2, k = 3 becomes 2.
    if (clamped != scale && baseScale_ != 0) k = clamped / baseScale_;
    control->setScale(clamped);
    control->setPosition(mid - offset_ * k);
}

void PinchZoom::moved(const Touches& touches) {
    if (fingers_ != 2) return;
    if (touches.size() >= 2) {
        auto it = touches.begin();
        const Vec2 a = it->second;
        zoom(a, std::next(it)->second);
    } else if (simulate_ && touches.size() == 1) {
        const Vec2 p = touches.begin()->second;
        zoom(p, mirror(p));
    }
}

bool PinchZoom::ended(const Touches& touches) {
    for (const auto& [id, p] : touches) {
        fingers_ = std::max(0, fingers_ - 1);
        for (auto& remembered : points_)
            if (remembered == p) remembered = {};
    }
    if (simulate_) fingers_ = 0, points_ = {};
    if (fingers_ < 2) {
        if (const auto control = control_.lock()) {
            baseScale_ = control->getScaleX();
            control->setAnchorPoint({0, 0});
        }
        // Simulation lasts for one gesture and must be set again before the next.
        simulate_ = false;
        return true;
    }
    return false;
}

}  // namespace nf
