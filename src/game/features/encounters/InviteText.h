#pragma once
// The invitation's text as pieces: the catalogue's words in ink around the inserted server name, player name and
// code in jade. The popups draw it as rich text (each inserted text escaped); the clipboard and the publisher's share
// take it plain.
#include <string>
#include <vector>

namespace nf::encounters {

struct InvitePiece {
    std::string text;
    bool inserted = false;
};

/// The homestead's invitation: the server, the player's name and the own code.
std::vector<InvitePiece> homesteadInvitation(const std::string& server, const std::string& name,
                                             const std::string& code);
/// The plain invitation: the server and the own code.
std::vector<InvitePiece> plainInvitation(const std::string& server, const std::string& code);

std::string inviteMarkup(const std::vector<InvitePiece>& pieces);
std::string plainText(const std::vector<InvitePiece>& pieces);

}  // namespace nf::encounters
