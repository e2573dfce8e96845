#pragma once
// Mail that other features leave: a fight in which another player attacked a real player becomes that player's
// fight mail, which replays the stored report as its defender saw it; a guild's mail to its members comes as a
// system mail; a ranking's reward of the day comes as a system mail with its attachments, once a day, and an
// occasion's reward once.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "messages/chat.h"
#include "messages/common.h"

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

/// A system mail: its texts and what it carries.
struct SystemMail {
    std::string title, subtitle, body;
    std::vector<s2c::DropItem> attachments;
};
/// Leaves a real player a system mail (inside the caller's transaction) and tells him his new counts once the caller
/// sends its outbox, so that one who is playing sees the mail's mark at once. A cast player keeps no mail.
void addSystemMail(Server& server, world::Outbox& out, std::int64_t account, const SystemMail& mail);
/// Leaves a real player the day's reward mail of a ranking (`key`, on the server day the clock is in), unless he had
/// it already that day; tells him his new counts once the caller sends its outbox. Whether it was left.
bool addDailyRewardMail(Server& server, world::Outbox& out, std::int64_t account, std::string_view key,
                        const SystemMail& mail);
/// Leaves a real player a reward mail once for good for its key (the caller makes it name one occasion: a guild's
/// fight window), inside the caller's transaction; tells him his new counts once the caller sends its outbox.
bool addRewardMailOnce(Server& server, world::Outbox& out, std::int64_t account, std::string_view key,
                       const SystemMail& mail);

}  // namespace nf::server::mail
