#pragma once
// Tween descriptions: what a screen asks the tween manager to animate. A description names its target node and
// lists steps that run one after another; a step changes some properties of the node at the same time, with an
// optional wait before, repeats, reversal, an ease on its moves and callbacks. The description is shared: the
// manager keeps it weakly, and it is its own handle for kill().
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace nf {

/// An ease on a step's moves: `type` is one of the ease names ("ease.in" ... "ease.back.in.out"), `rate` its
/// parameter (the default is written in when the step is built).
struct TweenEase {
    std::string type;
    std::optional<double> rate;
};

/// A jump to (or by) a point, `count` hops of `height`.
struct TweenJump {
    std::optional<double> x, y;
    double height = 0;
    int count = 1;
};

/// Control point 1, control point 2, end point.
using TweenBezier = std::array<engine::Vec2, 3>;

/// A progress display from one percentage (or its current one) to another; the rest is set at once when given:
/// type 0 radial, 1 bar; the midpoint; the bar's change rate; the direction.
struct TweenProgress {
    std::optional<double> from;
    std::optional<double> to;
    std::optional<int> type;
    std::optional<engine::Vec2> midPoint, rate;
    std::optional<bool> reverse;
};

/// A grid effect over the node: `type` is "waves", "waves3d", "shaky3d", "flipX3d", "flipY3d", "lens3d",
/// "ripple3D", "liquid" or "twirl" (any other gives no effect); `size` is the grid {columns, rows} and `position`
/// the effect's middle. The defaults an effect reads are written back when the step is built.
struct TweenEffect {
    std::string type;
    std::optional<std::array<int, 2>> size;
    std::optional<engine::Vec2> position;
    std::optional<int> waves, range, twirls;
    std::optional<double> amplitude, radius;
    bool isHorizontal = false, isVertical = false, shakeZ = false, reverse = false;
};

/// Blinks `count` times; without a count, twice (the count is written back).
struct TweenBlink {
    std::optional<int> count;
};

struct TweenStep {
    /// Seconds; a step without a duration is no step.
    std::optional<double> duration;
    std::optional<double> delay;
    std::optional<TweenEase> ease;
    /// At least 1: that many times; below 1: for ever.
    std::optional<int> repeated;
    bool reverse = false;
    std::function<void(engine::Node&)> onComplete;
    /// Called every frame with the node and the frame time, from the moment the description is built until this
    /// step ends.
    std::function<void(engine::Node&, float dt)> onUpdate;
    /// Another node to run this step on (by default the enclosing one).
    engine::NodeRef target;

    std::optional<double> x, y, px, py, xBy, yBy, pxBy, pyBy;
    std::optional<double> scale, scaleX, scaleY, scaleBy, scaleXBy, scaleYBy;
    /// rotateX turns to that X angle and a Y angle of 0, rotateY the other way round; the By forms turn by.
    std::optional<double> rotate, rotateX, rotateY, rotateBy, rotateXBy, rotateYBy;
    std::optional<TweenJump> jump, jumpBy;
    /// Only on a progress display.
    std::optional<TweenProgress> progress;
    std::optional<double> width, height, pwidth, pheight, widthBy, heightBy, pwidthBy, pheightBy;
    std::optional<TweenEffect> effect;
    /// 0..1 (clamped, and written back).
    std::optional<double> alpha;
    std::optional<TweenBezier> bezier, bezierBy;
    /// 0xRRGGBB; a negative colorBy lowers every channel.
    std::optional<double> color, colorBy;
    std::optional<double> skew, skewX, skewY, skewBy, skewXBy, skewYBy;
    std::optional<TweenBlink> blink;

    /// Steps that run at the same time as this one's own changes, each on its own target if it names one.
    std::vector<TweenStep> nested;
};

/// Keeps the target (a map layer, say) placed so that another node stays in the middle of the screen, without
/// showing anything outside `rect` when one is given.
struct TweenFollow {
    engine::NodeRef followedWidget;
    std::optional<engine::Rect> rect;
    /// Called every frame while the follow runs.
    std::function<void(float dt)> update;
};

struct Tween {
    /// Without a target the action is built and returned but not run, and the description is not registered.
    engine::NodeRef target;
    std::vector<TweenStep> steps;
    /// Repeats of the whole sequence, by the rule of TweenStep::repeated.
    std::optional<int> repeated;
    /// Called with the target once the whole sequence, repeats included, has finished.
    std::function<void(engine::Node&)> onComplete;
    /// Playback speed of the whole action.
    std::optional<double> speed;
    /// Makes the whole description a follow instead of steps.
    std::optional<TweenFollow> follow;
    /// Written by the manager: the last action built for this description.
    std::shared_ptr<engine::Action> action;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace nf
