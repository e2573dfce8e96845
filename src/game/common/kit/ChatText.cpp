/*
 * Turns text typed by players into text fit for rich markup, reading it as UTF-8 bytes. Both
 * cleaners strip first and escape second; cleanChatText then goes on to the emoticon table, which
 * it takes from the running game's ChatManager. No state is kept between calls.
 */
#include "game/common/kit/ChatText.h"

#include "framework/core/Game.h"
#include "game/features/chat/ChatManager.h"
#include "widgets/RichMarkup.h"

namespace nf::kit {

namespace {
/// The length of the UTF-8 sequence led by a byte, 0 for a byte that leads none.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

bool stripped(char32_t c) { return (c >= 0xE000 && c <= 0xF8FF) || (c >= 0x1F300 && c <= 0x1F5FF); }
}  // namespace

std::string stripEmoji(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int n = sequenceLength(lead);
        // A sequence cut off by the end of the text is not whole, so the loop below never reads
        // past the end.
        bool whole = n > 0 && i + static_cast<std::size_t>(n) <= text.size();
        // The lead byte gives its low bits and each following byte six more: E5 A5 BD starts as 5,
        // becomes 0x165, then U+597D.
        char32_t c = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
        for (int k = 1; whole && k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80) whole = false;
            c = (c << 6) | (b & 0x3F);
        }
        if (!whole) {
            // Only one byte is passed on, so that a valid character right after a broken lead is
            // still recognised.
            out.push_back(text[i++]);
            continue;
        }
        if (!stripped(c)) out.append(text.substr(i, static_cast<std::size_t>(n)));
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string replaceEmoticons(std::string text, const std::vector<std::pair<std::string, std::string>>& codes) {
    // Each code searches the result of the codes before it, so table order matters: with "/a"
    // ahead of "/ab", a typed "/ab" becomes the markup of "/a" and a "b".
    for (const auto& [code, markup] : codes) {
        // An empty code would match at every place without moving on, and the search would never
        // end.
        if (code.empty()) continue;
        std::string out;
        std::size_t from = 0;
        for (std::size_t at = text.find(code); at != std::string::npos; at = text.find(code, from)) {
            out.append(text, from, at - from);
            out += markup;
            from = at + code.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}

std::string cleanChatText(std::string_view text) {
    auto* chat = Game::exists() ? Game::current().find<chat::ChatManager>() : nullptr;
    std::string cleaned = richEscaped(stripEmoji(text));
    // Without a game or chat manager the codes stay as typed.
    return chat ? replaceEmoticons(std::move(cleaned), chat->getSmileConfig()) : cleaned;
}

std::string cleanPlayerText(std::string_view text) { return richEscaped(stripEmoji(text)); }

int codePoints(std::string_view text) {
    int n = 0;
    // Continuation bytes (10xxxxxx) are skipped, so a three-byte character counts once.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace nf::kit
