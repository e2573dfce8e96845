#pragma once
// Cleaning what players type before it goes into rich text: emoji and private-use characters removed, angle
// brackets and ampersands written as entities (richEscaped) so that no typed text becomes markup or an entity (a
// player's "&lt;" shows as typed), and emoticon codes replaced by their markup.
// Always in that order: the markup the emoticons bring is the only markup left.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nf::kit {

/// Removes U+E000-U+F8FF and U+1F300-U+1F5FF, by code point; malformed bytes stay as they are.
std::string stripEmoji(std::string_view text);
/// Every code of the table, in its order, replaced by its markup.
std::string replaceEmoticons(std::string text, const std::vector<std::pair<std::string, std::string>>& codes);
/// Strip, escape, then the chat's emoticons.
std::string cleanChatText(std::string_view text);
/// Strip and escape: a name or field that a player chose, before it is formatted into markup.
std::string cleanPlayerText(std::string_view text);
/// Code points of a text, as the input fields count their limits.
int codePoints(std::string_view text);

}  // namespace nf::kit
