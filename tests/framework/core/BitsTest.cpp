/*
 * Checks bit operations on doubles read as unsigned 32-bit numbers, including operands that do not
 * fit that range.
 */
#include "framework/core/Bits.h"

#include <gtest/gtest.h>

namespace nf {
namespace {

TEST(Bits, ColourChannelsShiftsAndOperandReading) {
    const double colour = 16737897;
    // 16737897 is 255 * 65536 + 102 * 256 + 105, so the three masks give 255, 102 and 105.
    EXPECT_EQ(bit_rshift(bit_and(colour, 16711680), 16), 255);
    EXPECT_EQ(bit_rshift(bit_and(colour, 65280), 8), 102);
    EXPECT_EQ(bit_and(colour, 255), 105);
    EXPECT_EQ(bit_lshift(102, 8), 102 * 256);
    EXPECT_EQ(bit_lshift(1, 31), 2147483648.0);
    EXPECT_EQ(bit_lshift(1, 32), 0);
    EXPECT_EQ(bit_rshift(1, -1), 0);
    EXPECT_EQ(bit_lshift(5, 0), 5);  // a shift by nothing keeps the value
    EXPECT_EQ(bit_rshift(5.7, 0), 5);
    // Negatives count as 0 and too large operands as all ones; neither wraps around.
    EXPECT_EQ(bit_and(-1, 255), 0);
    EXPECT_EQ(bit_and(5.7, 7), 5);
    EXPECT_EQ(bit_or(3, 8589934592.0), 4294967295.0);
    // A lone operand comes back untouched, fraction included.
    EXPECT_EQ(bit_and(5.5), 5.5);
    EXPECT_EQ(bitAndStep(std::nullopt, 6), 6);
    EXPECT_EQ(bit_not(0), 4294967295.0);
    EXPECT_EQ(bit_xor(6, 3), 5);
    EXPECT_EQ(bit_or(1, 2, 4), 7);
    EXPECT_EQ(bit_tostring(5), std::string(29, '0') + "101");
}

}  // namespace
}  // namespace nf
