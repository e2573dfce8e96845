#pragma once
// The system clipboard's text.
#include <optional>
#include <string>

namespace nf::host {

/// The clipboard's text; nothing when it holds none or the system has no clipboard.
std::optional<std::string> clipboardText();

}  // namespace nf::host
