#pragma once
// What the text fields of popups do to typed text: hold it to a limit in bytes while it is typed, and drop the
// characters that the server's text columns cannot hold once the keyboard goes.
//
//     field.setText(kit::cutText(field.getText(), 120));  // over 120 bytes: its first 60 characters
#include <string>
#include <string_view>

namespace nf::kit {

/// A text within a limit of L bytes: whole when it is no longer, else its first L / 2 characters (a character being
/// one UTF-8 sequence, its length read from its first byte).
std::string cutText(std::string_view text, int limit);
/// The text without four-byte characters and without three-byte ones that begin with byte 237.
std::string printByte(std::string_view text);

}  // namespace nf::kit
