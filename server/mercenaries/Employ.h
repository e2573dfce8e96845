#pragma once
// Mercenaries on the stand-in, as other features meet them: the fighters of a line-up that may field a hired hero,
// and the hire of another player's team (the mines' guard request hires an offered team through it).
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "messages/fight.h"
#include "world/Battles.h"

namespace nf::server {

class Call;
class Server;

namespace employ {

/// The line-up types that field a hired hero.
inline constexpr int kBloodyType = 2, kHireType = 9;
/// The line-up type of the team a player dispatches for hire.
inline constexpr int kMercenaryTeamType = 8;

/// The fighters of a stage attack by strategy type: the stored hire line-up for type 9 (its own heroes weighed as in
/// any line-up of the account, with its assists and the bonds today's hired hero completes, and that hero as his
/// offer weighs him), the main line-up otherwise.
std::vector<s2c::FightRoleRecord> lineUpFor(Call& call, int strategyType);
/// The account's own heroes that such an attack fields, as (cell 1-9, instance id): the hire line-up's, its hired
/// hero left out, for type 9; the main line-up's otherwise. They, and no hero the hire replaced, gain its experience.
std::vector<std::pair<int, std::int64_t>> ownHeroesFor(Call& call, int strategyType);

/// Hires the team of an owner for a use type: refused (false, the call refused) for an unknown team, an owner
/// already hired from today, or a fighter beyond the level gap; else pays, stores and pushes EMPLOY_TEAM_SUCCESS,
/// EMPLOY_TEAM_DETAILS and EMPLOY_TEAM_COUNT.
bool hireTeam(Call& call, std::int64_t owner, int useType);
/// The line-up a guard fights with for the player who set him on a use type (a mine's index): the team hired from
/// him for it, each fighter where the hirer placed him (a player's team weighed as his dispatched team, with its
/// assists); his own line-up when he guards unhired.
std::optional<world::Lineup> guardLineup(Server& server, std::int64_t hirer, int useType, std::int64_t guard);
/// Whether the player offers a team for hire.
bool offersTeam(Server& server, std::int64_t owner);

/// The hero hired today for a use type, as he fights: his instance id, template and level.
struct HiredHero {
    std::int64_t instanceId = 0;
    int hero = 0, level = 1;
};
std::optional<HiredHero> hiredHero(Call& call, int useType);
/// The fighter the hero hired today for a use type makes at a slot, as his offer weighs him; nothing without one.
std::optional<s2c::FightRoleRecord> hiredFighter(Call& call, int useType, int slot);

/// A hero an owner offers for hire (or offered, when hired today), by its instance id, as his offer to the caller
/// weighs him: his record with the strength whose power his card shows; none for any other id.
std::optional<world::LineupHero> offeredHero(Call& call, std::int64_t owner, std::int64_t instanceId);

}  // namespace employ
}  // namespace nf::server
