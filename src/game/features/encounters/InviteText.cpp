/*
 * Builds the two invitations as catalogue words alternating with inserted values, then renders
 * either list of pieces as markup or as plain text. The inserted flag set at building is what
 * later decides colour and wrapping, so the rendering needs no knowledge of which piece is the
 * code.
 */
#include "game/features/encounters/InviteText.h"

#include <string_view>

#include "game/data/Texts.h"
#include "widgets/RichMarkup.h"

namespace nf::encounters {
namespace {

constexpr std::string_view kInk = "#3d3d3d", kJade = "#008030";

InvitePiece words(std::string_view key) { return {data::text(key), false}; }

}  // namespace

std::vector<InvitePiece> homesteadInvitation(const std::string& server, const std::string& name,
                                             const std::string& code) {
    return {words("Jiayuan_share_desc1"), {server, true}, words("Jiayuan_share_desc2"), {name, true},
            words("Jiayuan_share_desc3"), {code, true},   words("Jiayuan_share_desc4")};
}

std::vector<InvitePiece> plainInvitation(const std::string& server, const std::string& code) {
    return {words("InFriendSendLayer_desc1"),
            {server, true},
            words("InFriendSendLayer_desc2"),
            {code, true},
            words("InFriendSendLayer_desc3")};
}

// Each piece gets a font element of its own, so the colour can change in mid-sentence. Catalogue
// words are escaped as well as inserted ones, so markup written in a catalogue text is not
// interpreted.
std::string inviteMarkup(const std::vector<InvitePiece>& pieces) {
    std::string markup = R"(<p style="text-align:left margin:5px">)";
    // A server, a name or a code is read (and copied) whole: it begins the next line rather than break.
    for (const auto& piece : pieces)
        markup += std::string(R"(<font face="simhei" color=")") + std::string(piece.inserted ? kJade : kInk) +
                  R"(" fontSize="26">)" +
                  (piece.inserted ? "<nobr>" + richEscaped(piece.text) + "</nobr>" : richEscaped(piece.text)) +
                  "</font>";
    return markup + "</p>";
}

// Joined without separators or escaping, so any spacing must come from the pieces themselves.
std::string plainText(const std::vector<InvitePiece>& pieces) {
    std::string text;
    for (const auto& piece : pieces) text += piece.text;
    return text;
}

}  // namespace nf::encounters
