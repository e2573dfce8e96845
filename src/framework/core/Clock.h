#pragma once
// The one source of time. The game runs on a real clock; tests and journeys step a clock by hand so that timers,
// tweens and countdowns are reproducible.
namespace nf {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary origin; never goes back.
    virtual double now() const = 0;
};

/// Wall time, from the system's monotonic clock.
class RealClock final : public Clock {
public:
    RealClock();
    double now() const override;

private:
    double origin_;
};

/// Time that moves only when told to.
class SteppedClock final : public Clock {
public:
    double now() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace nf
