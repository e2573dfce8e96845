#pragma once
// The names players type (a character's, a guild's, a tournament team's): what the stand-in keeps must stand in a
// one-line label on every client that shows it.
#include <cstddef>
#include <string_view>

namespace nf::server::world {

/// The number of UTF-8 characters of a text (its bytes that begin one).
std::size_t characters(std::string_view text);

/// Whether every character of the text can stand in a one-line label: UTF-8 throughout, and none a control character
/// (C0, DEL, C1) or a line or paragraph separator, which break the labels that show the name.
bool printable(std::string_view text);

}  // namespace nf::server::world
