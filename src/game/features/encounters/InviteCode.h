#pragma once
// What counts as an invite code in typed or pasted text.
#include <cstdint>
#include <optional>
#include <string_view>

namespace nf::encounters {

/// The whole text is a code: an optional "-", a digit from 1 to 9, then digits only. Its value when it is one.
std::optional<std::int64_t> inviteCodeOf(std::string_view text);
/// A code between the text's first two "#" (only that span is tried).
std::optional<std::int64_t> inviteCodeInHashes(std::string_view text);

}  // namespace nf::encounters
