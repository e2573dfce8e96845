#pragma once
// Bit operations over unsigned 32-bit words, for colours held as 0xRRGGBB and for flag masks. Operands are numbers
// read as words: a negative value reads as 0, the fraction is dropped and a value of 2^32 or more reads as all ones.
// Results are whole numbers from 0 to 4294967295.
#include <cstdint>
#include <optional>
#include <string>

namespace nf {

inline constexpr int kBitWidth = 32;
inline constexpr double BIT_MASK = 4294967295.0;

/// A number as a 32-bit word, by the rule above.
std::uint32_t bitWord(double value);

/// The two-operand steps: an absent operand gives the other one unchanged.
std::optional<double> bitAndStep(std::optional<double> a, std::optional<double> b);
std::optional<double> bitOrStep(std::optional<double> a, std::optional<double> b);

/// AND or OR of all arguments, folded from the first; a single argument comes back unchanged, unread.
inline double bit_and(double a) { return a; }
template <class... Rest>
double bit_and(double a, double b, Rest... rest) {
    return bit_and(*bitAndStep(a, b), static_cast<double>(rest)...);
}
inline double bit_or(double a) { return a; }
template <class... Rest>
double bit_or(double a, double b, Rest... rest) {
    return bit_or(*bitOrStep(a, b), static_cast<double>(rest)...);
}

double bit_xor(double a, double b);
double bit_not(double a);
/// Shifts by 1 to 31 bits; a count of 0 gives the value itself (read as a word), any other count 0.
double bit_lshift(double a, double n);
double bit_rshift(double a, double n);
/// The word as 32 characters "0" and "1", most significant first.
std::string bit_tostring(double a);

}  // namespace nf
