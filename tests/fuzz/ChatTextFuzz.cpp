// What players type, as the game shows it: a chat line goes into its cell's markup with its emoji stripped and the
// chat's emoticons in place, a name or field into a notice's font run, and a text field cuts what is typed to its
// limit. Whatever the bytes, the markup reads without a fault, shows the typed text as it was typed (less emoji and
// emoticon codes) and no other markup than the emoticons' own pictures; a cut keeps a prefix of whole characters.
#include <set>
#include <string>

#include "framework/net/Protocol.h"
#include "fuzz/FuzzTarget.h"
#include "game/common/kit/ChatText.h"
#include "game/common/kit/TypedText.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/PublicMessageCell.h"
#include "support/Content.h"
#include "widgets/RichMarkup.h"

namespace {

using namespace nf;

/// A game with the built data and the chat's manager, so that its emoticons apply.
struct Chat {
    test::DataGame data;
    net::Protocol& protocol = data.game().emplace<net::Protocol>();  // where the manager's handlers go
    chat::ChatManager& manager = data.game().emplace<chat::ChatManager>();
};

Chat& chatGame() {
    static Chat* one = new Chat;
    return *one;
}

/// The shown text of a document, and a fault for any piece that is neither text nor one of the allowed pictures.
std::string shownText(const RichParse& parsed, std::string_view input, const std::set<std::string>& pictures) {
    if (!parsed.error.empty()) throw fuzz::Fault{"typed text broke the markup: " + parsed.error};
    std::string text;
    for (const auto& paragraph : parsed.document.paragraphs)
        for (const auto& item : paragraph.items) {
            if (const auto* run = std::get_if<RichRun>(&item)) {
                text += run->text;
                continue;
            }
            if (std::holds_alternative<RichBreak>(item)) continue;  // a typed line feed
            const auto* image = std::get_if<RichImage>(&item);
            const auto* clip = std::get_if<RichClip>(&item);
            if (!(image && pictures.contains(image->src)) && !(clip && pictures.contains(clip->src)))
                throw fuzz::Fault{"typed text made markup of its own: " + std::string(input.substr(0, 64))};
        }
    if (!parsed.document.links.empty()) throw fuzz::Fault{"typed text made a link"};
    return text;
}

/// A text without its white space, which the markup lays out its own way (a blank run between two pictures goes, a
/// line feed breaks the line, tabs and carriage returns go).
std::string ink(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return text;
}

std::vector<std::string> seeds() {
    return {"初来乍到，可有同道？[01][02]",
            "<font color=\"#FF0000\">红</font><img src=\"x.png\"/>",
            "&lt;b&gt; &amp; &#x4E2D; &#0; &name& &#1114112;",
            "[0[01]1] [[02]] [99]",
            "\xee\x80\x80 \xf0\x9f\x8c\x80 \xf0\x9f\x98\x80 \xe4\xb8",
            "</p></font><p style=\"text-align:center\"><a name=\"x\">y</a>",
            "%s%d{}\n\t\r",
            std::string(200, 'W') + "林清风"};
}

}  // namespace

NF_FUZZ_TARGET(chat_text, seeds) {
    Chat& chat = chatGame();
    std::set<std::string> pictures;
    // Each code as a mark that the typed text lacks, then as nothing: a code's picture keeps its neighbours apart.
    constexpr char kMark = '\x1f';
    if (input.find(kMark) != std::string_view::npos) return;
    std::vector<std::pair<std::string, std::string>> dropped;
    for (const auto& [code, markup] : chat.manager.getSmileConfig()) {
        const auto parsed = parseRichText(markup, RichStyle{});
        for (const auto& item :
             parsed.document.paragraphs.empty() ? std::vector<RichItem>{} : parsed.document.paragraphs.front().items) {
            if (const auto* image = std::get_if<RichImage>(&item)) pictures.insert(image->src);
            if (const auto* clip = std::get_if<RichClip>(&item)) pictures.insert(clip->src);
        }
        dropped.emplace_back(code, std::string(1, kMark));
    }
    const std::string typed(input);
    std::string expected = kit::replaceEmoticons(kit::stripEmoji(typed), dropped);
    std::erase(expected, kMark);

    // A player's chat line in its cell.
    chat::ChatMessage line;
    line.content = typed;
    line.name = "林清风";
    if (ink(shownText(parseRichText(chat::cellText(line), RichStyle{}), input, pictures)) != ink(expected))
        throw fuzz::Fault{"a chat line shown otherwise than typed"};
    // A name or field in a notice's font run.
    const auto notice = "<font color=\"#FF0000\">" + kit::cleanPlayerText(typed) + "</font>";
    if (ink(shownText(parseRichText(notice, RichStyle{}), input, {})) != ink(kit::stripEmoji(typed)))
        throw fuzz::Fault{"a typed name shown otherwise than typed"};

    // A text field's limit: a prefix, whole when it fits, else half the limit in characters of up to four bytes.
    for (const int limit : {0, 1, 7, 20, 120}) {
        const auto cut = kit::cutText(typed, limit);
        if (typed.compare(0, cut.size(), cut) != 0) throw fuzz::Fault{"a cut that is no prefix"};
        if (typed.size() <= static_cast<std::size_t>(limit) ? cut != typed : cut.size() > 4 * std::size_t(limit / 2))
            throw fuzz::Fault{"a cut of " + std::to_string(cut.size()) + " bytes for a limit of " +
                              std::to_string(limit)};
    }
    // What the server's text columns hold: no four-byte characters, none that begin with byte 237.
    const auto kept = kit::printByte(typed);
    for (std::size_t at = 0; at < kept.size();) {
        const auto first = static_cast<unsigned char>(kept[at]);
        if (first >= 0xF0 || first == 0xED) throw fuzz::Fault{"printByte kept a character the columns cannot hold"};
        at += first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;  // each character by its first byte
    }
}
