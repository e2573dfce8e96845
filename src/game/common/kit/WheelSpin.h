#pragma once
// The spin of a prize wheel, one step a tick, as a plain function of its state so that a test can drive it: a short
// run-up at top speed, then even braking from the top speed to a low one over the braking distance, then from the low
// speed to rest over the last half turn, coming to rest on the destination angle after at least two whole turns of
// braking. Angles are degrees of the wheel's rotation.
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

}  // namespace nf::kit
