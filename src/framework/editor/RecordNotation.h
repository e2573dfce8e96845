#pragma once
// The record notation of the editor shell's command texts: the keyword return, then one value, where a value is a
// text in double quotes, a number, true, false or nil, or a brace list whose items are values or fields written
// name = value (or ["name"] = value), separated by commas or semicolons. A list of fields becomes an object, a list
// of plain items an array; a list that mixes both keeps the plain items under their positions from "1". The texts
// come from outside the client: anything malformed, or nested deeper than kMaxDepth, is refused.
#include <optional>
#include <string_view>

#include "framework/core/Value.h"

namespace nf::editor {

inline constexpr int kMaxDepth = 64;

/// The value of a text; nothing when it cannot be read. The keyword return may be left out.
std::optional<Value> parseRecordNotation(std::string_view text);

}  // namespace nf::editor
