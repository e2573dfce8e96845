#pragma once
// Mail that other features leave: a fight in which another player attacked a real player becomes that player's
// fight mail, which replays the stored report as its defender saw it.
#include <cstdint>

#include "messages/chat.h"

namespace nf::server {
class Server;
namespace world {
class Outbox;
}
}  // namespace nf::server

namespace nf::server::mail {

/// Keeps the defender's fight mail (inside the caller's transaction) and tells the defender its new counts once the
/// caller sends its outbox. A cast player keeps no mail.
void addFightMail(Server& server, world::Outbox& out, std::int64_t defender, const s2c::FightNotify& mail);

}  // namespace nf::server::mail
