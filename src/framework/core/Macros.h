#pragma once
// Constants shared by the whole client.
#include <cstdint>
#include <string_view>

namespace nf {

/// The largest 32-bit signed integer; also the repeat count that means "for ever".
inline constexpr std::int32_t INT_MAXVALUE = 2147483647;
/// One above the smallest 32-bit signed integer.
inline constexpr std::int32_t INT_MINVALUE = -2147483647;
/// The class name of something that has none (nine characters).
inline constexpr std::string_view NONE_CLASS = "None_Clas";
/// How an absent field is written where a text stands for it (logs, positional dumps); in code, absent is
/// std::optional.
inline constexpr std::string_view NULL_TEXT = "%%nil%%";

}  // namespace nf
