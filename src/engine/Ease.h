#pragma once
// The eighteen ease curves that tweens name. Each maps the linear progress of an action, 0 to 1, to the progress shown;
// every curve starts at 0 and ends at 1 (elastic and back overshoot on the way).
#include <optional>
#include <string_view>

namespace nf::engine {

enum class EaseType {
    In,
    Out,
    InOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
    SineInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    BackIn,
    BackOut,
    BackInOut,
};

inline constexpr int kEaseTypeCount = 18;

/// A curve and its parameter: the exponent of the power curves, the period of the elastic ones, unused otherwise.
struct Ease {
    EaseType type = EaseType::In;
    double rate = 1;

    /// The curve with its default parameter.
    static Ease of(EaseType type);
    double apply(double t) const;
};

/// The name descriptions use ("ease.in" ... "ease.back.in.out").
std::string_view easeName(EaseType type);
/// The type a name stands for; nothing for an unknown name.
std::optional<EaseType> easeByName(std::string_view name);
/// Whether the curve takes a parameter (power curves: exponent; elastic curves: period).
bool easeHasRate(EaseType type);
/// The parameter used when a description gives none: 1 for the power curves, 0.3 for the elastic ones, 0 otherwise.
double easeDefaultRate(EaseType type);
/// Eased progress for linear progress t (0..1).
double easeValue(EaseType type, double t, double rate);

}  // namespace nf::engine
