#pragma once
// The spin of a prize wheel, one step a tick, as a plain function of its state so that a test can drive it: a short
// run-up at top speed, then even braking from the top speed to a low one over the braking distance, then from the low
// speed to rest over the last half turn, coming to rest on the destination angle after at least two whole turns of
// braking. Angles are degrees of the wheel's rotation. A WheelSpinner turns a screen's wheel node with one.
#include <functional>
#include <memory>
#include <optional>

namespace nf {
class BaseLayer;
class QKWidget;
}  // namespace nf

namespace nf::kit {

class WheelSpin {
public:
    static constexpr double kTopSpeed = 18, kLowSpeed = 2, kRunUp = 40;

    /// A spin from the rotation to the destination (both in degrees).
    WheelSpin(double rotation, double target);

    /// One tick: the wheel's rotation after it. False once the spin has ended (the rotation is then the target).
    bool step();
    double rotation() const { return rotation_; }
    double target() const { return target_; }
    bool done() const { return stage_ == Stage::Done; }
    /// Ends the spin at once on the destination.
    void skip();

    /// x mod m, floored, for reals.
    static double floorMod(double x, double m);
    /// The rotation brought into [0, 360) at a tenth of a degree.
    static double normalized(double rotation);

private:
    enum class Stage { RunUp, Setup, Braking, Settle, Done };
    double rotation_, target_;
    double budget_ = kRunUp, speed_ = kTopSpeed, decel_ = 0, remaining_ = 0;
    bool firstStage_ = true;
    Stage stage_ = Stage::RunUp;
};

/// Turns a wheel node of a screen on a timer of the screen, one step of a WheelSpin a tick, and lands it on the
/// destination at the spin's end or at once; landing stops the timer and the node's actions, sets the rotation and
/// calls the landing handler once. The screen's removeEvents ends the timer; stop() does the same without landing.
class WheelSpinner {
public:
    WheelSpinner() = default;
    WheelSpinner(BaseLayer& owner, QKWidget& wheel, double tickMs);

    /// A spin from the node's rotation to the target (degrees); a spin under way is replaced.
    void start(double target, std::function<void()> landed);
    /// Lands a spin under way at once; nothing when none is.
    void land();
    void stop();
    bool turning() const { return state_ && state_->spin.has_value(); }

private:
    struct State {
        BaseLayer* owner = nullptr;
        QKWidget* wheel = nullptr;
        double tickMs = 0;
        std::optional<WheelSpin> spin;
        std::optional<int> timer;
        std::function<void()> landed;
        void tick();
        void land();
        void stop();
    };
    std::shared_ptr<State> state_;
};

}  // namespace nf::kit
