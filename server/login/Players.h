#pragma once
// The player behind an account: the record the entry sends, the recoverable counters refilled on the server's clock,
// and the pushes that other features use when they change a player's resources or counters.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "Database.h"

namespace nf::server {

class Call;
class Server;
class Session;

namespace players {

/// Resource kinds (drop types) kept in the resources table.
inline constexpr int kCoin = 3, kSycee = 4, kGenuineQi = 5, kExp = 6;
/// The guild contribution: the player's own, whatever guild he is in; earned in the guild, spent in its stores and
/// its practice ground.
inline constexpr int kDedication = 11;
/// Counter kinds.
inline constexpr int kStamina = 1, kSkillPoint = 4;

struct Player {
    std::int64_t account = 0;
    std::string name;
    int sex = 0, profession = 0, level = 1, vipLevel = 0, useIcon = 0, frame = 0, guideStep = 0;
    std::int64_t exp = 0, totalRecharge = 0, registTime = 0, lastLogon = 0;
    std::string openlist;
};

/// A counter as it stands now: units, the cap and the milliseconds to the next unit.
struct CounterNow {
    /// buys: today's purchases; allowed: the purchases the player's VIP level allows a day.
    int type = 0, value = 0, max = 0, buys = 0, allowed = 0;
    std::int64_t cooldownRemainMs = 0;
};

/// When the stand-in first opened, kept across restarts (milliseconds): the opening day's time.
std::int64_t openTime(Server& server);
/// Creates the login feature's tables when missing.
void ensureSchema(Database& db);
/// A data folder kept from when the stand-in counted its clock from the machine's start holds times in the first
/// days of 1970. Once the clock runs on real dates, those times are moved forward together, so that the latest moment
/// such a folder saw becomes the moment it was loaded: an account's age, its cards' and tickets' remaining time and
/// its counters' refill stay what they were, and nothing lands in the future. Called once, when the server starts.
void mendOldClockTimes(Server& server);
/// Creates the tables of what the player keeps besides the record (display settings, new-marks, head icons).
void ensureKeptTables(Database& db);
std::optional<Player> find(Database& db, std::int64_t account);
/// A new character with the starting resources and full counters; false when the account already has one.
bool create(Call& call, const std::string& name, int sex, int profession);
/// How much of a resource kind a new character starts with.
std::int64_t startingAmount(int kind);

/// The counters' table, shared with the buy-back: the units held and since when the current unit refills.
inline constexpr const char* kCountersTable =
    "CREATE TABLE IF NOT EXISTS counters (account INTEGER NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL, "
    "since REAL, PRIMARY KEY (account, type))";

/// The counter refilled up to the server's clock (and stored so).
CounterNow counter(Server& server, std::int64_t account, int type);
/// Takes units of a counter; false when fewer are left.
bool spendCounter(Server& server, std::int64_t account, int type, int units);
/// The most a counter may hold, past what time refills (pills and purchases add above that); absent for a kind the
/// table does not know.
std::optional<int> counterCeiling(const Server& server, int type);
/// Adds units to a counter: units given back for something that did not happen (a lost stage fight), or what a
/// pill gives; the refill goes on as it was.
void returnCounter(Server& server, std::int64_t account, int type, int units);

/// Team experience gained: the level and experience before and after.
struct Experience {
    int oldLevel = 0, level = 0;
    std::int64_t oldExp = 0, exp = 0;
    /// Stamina before and after the levels' gift.
    int oldStamina = 0, stamina = 0;
};
/// Adds team experience inside the caller's transaction, rising through the levels of the level table; each level
/// gained gives the stamina of the constant "Player.LevelUp.Stamina", past the cap that time refills up to but not
/// past the most the counter may hold. Every road that gives team experience comes here (a drop or grant of kind
/// kExp does): what the caller does not push itself is told once its request has been handled.
Experience addExperience(Call& call, std::int64_t amount);
/// After the commit: the level notice when levels were gained, and the experience now held.
void pushExperience(Call& call, const Experience& gained);
/// At a request's end: what experience added during it and not yet pushed has changed, told as pushExperience does
/// from what the database holds (nothing when the request's transaction was rolled back).
void tellUntoldExperience(Call& call);

/// Sends the amounts now held of these resource kinds.
void pushResources(Call& call, std::initializer_list<int> kinds);
void pushResources(Server& server, Session& session, std::initializer_list<int> kinds);
/// Sends one counter as it stands now.
void pushCounter(Server& server, Session& session, int type);
/// Sends every counter.
void pushCounters(Server& server, Session& session);

/// The login was accepted: the answer, and the entry when the account has a character.
void afterLogin(Call& call);
/// The re-login was accepted: the logon mark, the lists again, the completion.
void afterRelogin(Call& call);

}  // namespace players
}  // namespace nf::server
