#pragma once
// The guild on the stand-in, beside the world's guilds and memberships: what a guild keeps more (declaration, the
// pending day-long operation), each player's own guild record (applications today, last leaving, worship, coins),
// the contribution each member has earned in his guild, applications, invitations and the records of what happens in a
// guild. Other guild features (activities, wars, mines) call these to tell a guild something or to read a member's
// post.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/guild.h"

namespace nf::server {
class Server;
class Call;
class Database;
namespace world {
class Outbox;
}
}  // namespace nf::server

namespace nf::server::guild {

/// Error codes of the guild's refusals (the client's texts know them).
inline constexpr int kNoPower = 4401, kNotMember = 4402, kGuildFull = 4403, kAlreadyIn = 4404, kNameTaken = 4405,
                     kNameBad = 4406, kApplyLimit = 4407, kRejoinWait = 4408, kNoApplication = 4409, kDeputyFull = 4410,
                     kNotAbsent = 4411, kPending = 4412, kExpShort = 4413, kInvitationGone = 4414, kLeaderStays = 4415,
                     kTooLong = 4416;
/// GUILD_NOT_EXIST.
inline constexpr int kGuildGone = 1004;
/// The guild's prosperity short of what a guild purchase costs, 帮派繁荣度不足 (practice_no_prosperity).
inline constexpr int kProsperityShort = 2269;

inline constexpr int kLeader = 1, kDeputy = 2, kMember = 3;

/// A guild's name as its founder or leader types it: 1 to 30 bytes of printable UTF-8, without the commas and angle
/// brackets that the guild's records and notices are written with.
bool nameAllowed(std::string_view name);

void ensure(Database& db);
/// The server's clock in whole seconds, as milliseconds.
std::int64_t nowMs(Server& server);
/// A member's post (1-3), 0 when the player is not in that guild.
int postOf(Database& db, std::int64_t guildId, std::int64_t playerId);
/// The members a guild of a level may have (the last level's row beyond the table).
int maxMembers(Server& server, int level);
/// A row of the constant table as a whole number; 0 when the table lacks it.
std::int64_t constant(Server& server, std::string_view key);
/// The guild level table's length.
int levelCount(Server& server);
/// The experience needed to reach a level (the last row's beyond the table); 0 for an empty table.
std::int64_t levelExp(Server& server, int level);

/// The caller's guild and post; absent, and refused with GUILD_NOT_EXIST, when the caller has none.
struct Membership {
    std::int64_t guild = 0;
    int post = 0;
};
std::optional<Membership> membershipOf(Call& call);
/// Whether a post leads its guild: the leader's or a deputy's.
inline bool leads(int post) { return post == kLeader || post == kDeputy; }
/// The caller's membership when the caller leads the guild; a plain member is refused with kNoPower, one with no
/// guild as membershipOf refuses.
std::optional<Membership> leaderOf(Call& call);
/// A guild's record as a member or a looker sees it; `viewer` marks its application.
s2c::GuildInfo infoOf(Server& server, std::int64_t guildId, std::int64_t viewer);
/// The player's own guild record.
s2c::MY_GUILD_MEMBER_INFO personalOf(Server& server, std::int64_t playerId);
/// Fills a personal record's worship, opened boxes and befriends of today.
void worshipPersonal(Server& server, std::int64_t playerId, s2c::MY_GUILD_MEMBER_INFO& record);
/// The guild's worship progress of today (0 before the first worship).
int worshipProgress(Server& server, std::int64_t guildId);
/// What a member has earned of contribution in the guild: in all, and today (UTC+8).
struct Contribution {
    std::int64_t total = 0, today = 0;
};
/// Counts contribution a member earned in the guild (worship); what he spends of it leaves the counts as they are.
void countContribution(Server& server, std::int64_t guildId, std::int64_t playerId, std::int64_t amount);
Contribution contributionOf(Server& server, std::int64_t guildId, std::int64_t playerId);
/// A member who leaves or is expelled takes nothing of it with him: joining again counts from 0.
void forgetContribution(Server& server, std::int64_t guildId, std::int64_t playerId);
/// A name as an element of a record: its commas would shift every element after it.
std::string recordElement(const std::string& text);
/// Keeps a record of the guild and pushes it to its members online (live) or at their next look.
void record(Server& server, world::Outbox& out, std::int64_t guildId, int type, const std::string& shownName,
            const std::vector<std::string>& arguments);
/// Puts a player into a guild as a member, with the join record, and tells the player when it is a real one.
void admit(Server& server, world::Outbox& out, std::int64_t guildId, std::int64_t playerId);

}  // namespace nf::server::guild
