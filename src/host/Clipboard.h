#pragma once
// The system clipboard's text.
#include <optional>
#include <string>

namespace nf::host {

/// The clipboard's text; nothing when it holds none or the system has no clipboard.
std::optional<std::string> clipboardText();
/// Puts the text on the clipboard; false when the system has no clipboard.
bool setClipboardText(const std::string& text);

}  // namespace nf::host
