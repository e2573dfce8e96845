#pragma once
// The server's announcements: pushed to every session logged in (a test or an operator calls these).
#include <string>

#include "messages/chat.h"

namespace nf::server {
class Server;
}

namespace nf::server::notices {

/// An operator's notice to everyone: the marquee scrolls it twice and the public chat keeps a copy.
void systemNotice(Server& server, const std::string& markup);
/// A repeated message to everyone, added or updated by its id.
void repeatMessage(Server& server, const s2c::RepeatSystemMessage& message);
/// A hero of quality 5 or more drawn: the recruit notice to everyone.
void heroDrawn(Server& server, const std::string& playerName, int heroId);

}  // namespace nf::server::notices
