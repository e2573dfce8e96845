/*
 * Reads each operand as a 32-bit word, works on the words and returns a double, which holds any
 * such word exactly.
 */
#include "framework/core/Bits.h"

#include <cmath>

namespace nf {
namespace {
constexpr double kWordLimit = 4294967296.0;

// The negated test also refuses not-a-number. Counts from 32 up are refused because C++ leaves
// such shifts undefined; 1.9 shifts by 1.
bool shiftCount(double n, int& count) {
    if (!(n >= 0) || n >= kBitWidth) return false;
    count = static_cast<int>(std::floor(n));
    return true;
}
}  // namespace

std::uint32_t bitWord(double value) {
    if (!(value > 0)) return 0;  // negative, zero and not-a-number
    // Clamped before the cast, which is undefined for a double beyond the word's range.
    if (value >= kWordLimit) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(std::floor(value));
}

std::optional<double> bitAndStep(std::optional<double> a, std::optional<double> b) {
    if (!a) return b;
    if (!b) return a;
    return static_cast<double>(bitWord(*a) & bitWord(*b));
}

std::optional<double> bitOrStep(std::optional<double> a, std::optional<double> b) {
    if (!a) return b;
    if (!b) return a;
    return static_cast<double>(bitWord(*a) | bitWord(*b));
}

double bit_xor(double a, double b) { return static_cast<double>(bitWord(a) ^ bitWord(b)); }

double bit_not(double a) { return static_cast<double>(~bitWord(a)); }

double bit_lshift(double a, double n) {
    int count = 0;
    if (!shiftCount(n, count)) return 0;
    // Bits pushed past the top are lost: 0x80000001 shifted by 1 gives 2.
    return static_cast<double>(bitWord(a) << count);
}

double bit_rshift(double a, double n) {
    int count = 0;
    if (!shiftCount(n, count)) return 0;
    return static_cast<double>(bitWord(a) >> count);
}

std::string bit_tostring(double a) {
    const std::uint32_t word = bitWord(a);
    std::string text(kBitWidth, '0');
    // Position 0 tests bit 31, so 5 ends in "101".
    for (int i = 0; i < kBitWidth; ++i)
        if (word & (1u << (kBitWidth - 1 - i))) text[static_cast<std::size_t>(i)] = '1';
    return text;
}

}  // namespace nf
