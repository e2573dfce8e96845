#pragma once
// Two-finger zoom of a layer (a big map): the distance between the fingers scales the layer about their midpoint,
// within the scale limits. On the desktop a mouse has one finger, so a simulation mode mirrors it through the middle
// of the window ((W - x, H - y)) to stand for the second.
#include <array>
#include <map>

#include "engine/Math.h"
#include "engine/Node.h"

namespace nf {

struct ScaleLimits {
    float minScale = 1, maxScale = 1;
};

/// The scales at which the smallest and the biggest sizes (width, height) just fit the window, lower one first.
ScaleLimits scaleLimits(engine::Size window, engine::Size smallest, engine::Size bigest);

class PinchZoom {
public:
    using Touches = std::map<int, engine::Vec2>;

    PinchZoom(engine::NodePtr control, engine::Size window, ScaleLimits limits);

    /// Mirrors each finger, for a desktop mouse.
    void setSimulation(bool on) { simulate_ = on; }
    bool isSimulating() const { return simulate_; }
    int fingers() const { return fingers_; }
    /// Where the second finger would be for a touch at p while simulating.
    engine::Vec2 mirror(engine::Vec2 p) const { return {window_.width - p.x, window_.height - p.y}; }

    void began(const Touches& touches);
    /// Only the touches that moved.
    void moved(const Touches& touches);
    /// True when fewer than two fingers remain (the pinch is over).
    bool ended(const Touches& touches);

private:
    void remember(engine::Vec2 p);
    void zoom(engine::Vec2 a, engine::Vec2 b);

    engine::NodeRef control_;
    engine::Size window_;
    ScaleLimits limits_;
    bool simulate_ = false;
    int fingers_ = 0;
    std::array<engine::Vec2, 2> points_{};
    float startDistance_ = 0, baseScale_ = 1;
    engine::Vec2 offset_;
};

}  // namespace nf
