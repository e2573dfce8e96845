/*
 * Computes eased progress from linear progress as pure functions of type, t and rate, with no
 * state. easeValue picks the formula, with helpers for the bounce, elastic and two-sided power
 * curves; Ease::apply passes its stored type and rate to it. Names and default rates are looked up
 * by type, so a new curve needs an entry in the name table, the default rates and the easeValue
 * switch.
 */
#include "engine/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace nf::engine {
namespace {

// Sets how far the back curves overshoot: BackIn dips to about -0.1 near t = 0.42.
constexpr double kBackOvershoot = 1.70158;
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
constexpr double kDefaultPeriod = 0.3;

// Must keep the order of EaseType: easeName indexes it by the enum value and easeByName casts the
// index back.
constexpr std::array<std::string_view, kEaseTypeCount> kNames = {
    "ease.in",
    "ease.out",
    "ease.in.out",
    "ease.exponential.in",
    "ease.exponential.out",
    "ease.exponential.in.out",
    "ease.sine.in",
    "ease.sine.out",
    "ease.sine.in.out",
    "ease.elastic.in",
    "ease.elastic.out",
    "ease.elastic.in.out",
    "ease.bounce.in",
    "ease.bounce.out",
    "ease.bounce.in.out",
    "ease.back.in",
    "ease.back.out",
    "ease.back.in.out",
};

// Four parabolas of the same steepness, each shifted to its own low point; neighbours meet at 1.
// At t = 0.5 the second applies: t becomes about -0.045 and the result is 0.765625.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// bounceOut turned half a turn about the centre: at 0.5 it gives 1 - 0.765625 = 0.234375.
double bounceIn(double t) { return 1 - bounceOut(1 - t); }

double elasticIn(double t, double period) {
    // The ends are pinned because the decaying sine does not land exactly on 0 at the start.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // A quarter period of shift puts the sine at -1 when t reaches 1, so the formula ends at
    // exactly 1 for any period.
    const double s = period / 4;
    t -= 1;
    return -std::pow(2, 10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period);
}

double elasticOut(double t, double period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const double s = period / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period) + 1;
}

double elasticInOut(double t, double period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const double s = period / 4;
    // Rescales to -1..1; both halves give 0.5 at the middle, so the curve has no jump there.
    t = t * 2 - 1;
    if (t < 0) return -0.5 * std::pow(2, 10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period);
    return std::pow(2, -10 * t) * std::sin((t - s) * 2 * std::numbers::pi / period) * 0.5 + 1;
}

// With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives the mirrored 0.875.
double powerInOut(double t, double rate) {
    t *= 2;
    if (t < 1) return 0.5 * std::pow(t, rate);
    return 1 - 0.5 * std::pow(2 - t, rate);
}

}  // namespace

Ease Ease::of(EaseType type) { return Ease{type, easeDefaultRate(type)}; }

double Ease::apply(double t) const { return easeValue(type, t, rate); }

std::string_view easeName(EaseType type) { return kNames[static_cast<std::size_t>(type)]; }

std::optional<EaseType> easeByName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<EaseType>(i);
    return std::nullopt;
}

// A default of 0 doubles as the mark for no parameter, so a curve that takes one must have a
// nonzero default.
bool easeHasRate(EaseType type) { return easeDefaultRate(type) != 0; }

double easeDefaultRate(EaseType type) {
    switch (type) {
        case EaseType::In:
        case EaseType::Out:
        case EaseType::InOut:
            return 1;
        case EaseType::ElasticIn:
        case EaseType::ElasticOut:
        case EaseType::ElasticInOut:
            return kDefaultPeriod;
        default:
            return 0;
    }
}

// t is expected within 0..1; not every branch clamps it, and pow gives NaN for a negative t with a
// fractional exponent.
double easeValue(EaseType type, double t, double rate) {
    switch (type) {
        case EaseType::In:
            return std::pow(t, rate);
        case EaseType::Out:
            // The inverse of In for the same rate: with rate 2, t = 0.25 gives 0.5. Rate 0 is
            // answered first, as 1 / rate would divide by zero.
            return rate == 0 ? 1 : std::pow(t, 1 / rate);
        case EaseType::InOut:
            return powerInOut(t, rate);
        case EaseType::ExponentialIn:
            // Without the test the curve would start at 2^-10, about 0.001, instead of 0.
            return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
        case EaseType::ExponentialOut:
            return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
        case EaseType::ExponentialInOut:
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            return t < 0.5 ? 0.5 * std::pow(2, 10 * (2 * t - 1)) : 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
        case EaseType::SineIn:
            return 1 - std::cos(t * std::numbers::pi / 2);
        case EaseType::SineOut:
            return std::sin(t * std::numbers::pi / 2);
        case EaseType::SineInOut:
            return -0.5 * (std::cos(std::numbers::pi * t) - 1);
        case EaseType::ElasticIn:
            // The period is a divisor, so zero or a negative rate falls back to the default.
            return elasticIn(t, rate > 0 ? rate : kDefaultPeriod);
        case EaseType::ElasticOut:
            return elasticOut(t, rate > 0 ? rate : kDefaultPeriod);
        case EaseType::ElasticInOut:
            return elasticInOut(t, rate > 0 ? rate : kDefaultPeriod);
        case EaseType::BounceIn:
            return bounceIn(t);
        case EaseType::BounceOut:
            return bounceOut(t);
        case EaseType::BounceInOut:
            // Each half runs a full bounce at half height; they meet at 0.5.
            return t < 0.5 ? 0.5 * bounceIn(2 * t) : 0.5 * bounceOut(2 * t - 1) + 0.5;
        case EaseType::BackIn:
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case EaseType::BackOut:
            t -= 1;
            return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
        case EaseType::BackInOut:
            // Doubled so each half spans one unit; at the middle both formulas give 0.5.
            t *= 2;
            if (t < 1) return 0.5 * t * t * ((kBackInOutOvershoot + 1) * t - kBackInOutOvershoot);
            t -= 2;
            return 0.5 * (t * t * ((kBackInOutOvershoot + 1) * t + kBackInOutOvershoot) + 2);
    }
    // Reached only by a value that is none of the enumerators; progress then stays linear.
    return t;
}

}  // namespace nf::engine
