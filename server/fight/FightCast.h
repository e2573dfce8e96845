#pragma once
// The fighters the stand-in puts in its fight descriptions: heroes from the hero templates and computer fighters
// from the NPC rows of the built content, with their attributes worked out at their level. Other features (the
// campaign's stages, the towers' floors) hand their own line-ups to beginFight.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/EnteredGame.h"
#include "game/model/HeroStrength.h"
#include "messages/fight.h"
#include "messages/heroes.h"

namespace nf::model {
struct LeadingSpell;
}  // namespace nf::model

namespace nf::server {

class Call;
class Server;

namespace fight {

/// The game's tables as the fight rules and the hero model read them, for the length of a scope: the server's own
/// (Server::tables), read once for its life. They hold nothing of a player: what a scope weighs comes from the
/// records it is handed.
class GameTables {
public:
    explicit GameTables(Server& server);

private:
    EnteredGame entered_;
};

/// The main hero's chosen skills, as the hero model takes them.
std::vector<model::LeadingSpell> chosenOf(const std::vector<s2c::LeadingSpellRecord>& spells);

/// An owned hero as its record describes it, at a slot: its attributes are the totals of the hero model over what
/// the record holds (level, quality, stars, skills, martial rank and books, equipment) in a line-up whose templates
/// stand by cell in lineup (its fates), as the client's line-up counts them; the main hero with its chosen skills.
/// Nothing when the template has no row. Needs GameTables.
std::optional<s2c::FightRoleRecord> hero(const std::filesystem::path& content, const s2c::HeroRecord& record, int slot,
                                         const std::vector<s2c::LeadingSpellRecord>& leadingSpells,
                                         const std::vector<int>& lineup);

/// The same with what the hero brings already weighed. The main hero casts the skill he has chosen among his
/// leading skills (his template's own until he has chosen one).
std::optional<s2c::FightRoleRecord> hero(const std::filesystem::path& content, const s2c::HeroRecord& record, int slot,
                                         const model::HeroStrength& strength,
                                         const std::vector<s2c::LeadingSpellRecord>& leadingSpells = {});

/// A hero template at a slot and level, or nothing when the template has no row.
std::optional<s2c::FightRoleRecord> hero(const std::filesystem::path& content, int roleId, int slot, int level);
/// A computer fighter at a slot, or nothing when the NPC has no row.
std::optional<s2c::FightRoleRecord> npc(const std::filesystem::path& content, int npcId, int slot);

/// The enemies of a mode's target that names no fighters of its own: its NPC and the two after it; a training
/// target (an NPC worth no power) on all nine cells.
std::vector<s2c::FightRoleRecord> targetLineUp(const std::filesystem::path& content, int npcId);
/// The computer fighters of a "," list of NPC ids by grid cell (0 or an unknown id leaves the cell empty), on the
/// enemy side of the grid.
std::vector<s2c::FightRoleRecord> npcLineUp(const std::filesystem::path& content, const std::string& cells);
/// Such a list as the nine cells' NPC ids: an empty piece, or one that is no number, is 0, and the list is cut or
/// filled with 0 to nine.
std::vector<int> npcCells(const std::string& cells);
/// An NPC's full hit points: the value of its row's first attribute pair, 0 without the row or a pair.
double npcFullHp(Server& server, int npcId);

/// A stand-in line-up for fights no feature describes: the first heroes of the templates on the front cells.
std::vector<s2c::FightRoleRecord> starterLineUp(const std::filesystem::path& content);

/// A hero of an account's line-up as it fights: its position (1-9), its record, the main hero's chosen skills and
/// what it brings.
struct WeighedMember {
    int position = 0;
    s2c::HeroRecord record;
    std::vector<s2c::LeadingSpellRecord> leadingSpells;
    model::HeroStrength strength;
};

/// The account's heroes of a line-up type, weighed as the client's line-up of that type weighs them: each carries
/// what the line-up's members receive (TeamSources: the account's bonuses, and the type's own tacit bonus, formation
/// card and pet) and the bonds its cells, its assists and a lent hero complete, so that the main line-up's fighters
/// weigh the power the header counts and another type's the power its editor counts. Heroes no longer owned are
/// left out.
std::vector<WeighedMember> weighedLineup(Call& call, int type);

/// Where an account's heroes stand in a line-up that its feature keeps itself (the hire line-up): the instance ids
/// on its cells by position (element 0 is position 1) and in its assist slots, 0 for none, and the templates of the
/// hired heroes on it by position, who are no heroes of the account but complete its bonds.
struct Placement {
    std::vector<std::int64_t> cells, assists;
    std::map<int, int> hired;
};
/// The account's heroes of such a line-up of a type, weighed as weighedLineup weighs a stored one.
std::vector<WeighedMember> weighedLineup(Call& call, int type, const Placement& placement);

/// One of the account's heroes as he brings himself to a line-up of another player's (a hero offered for hire): his
/// record weighed on his own, with what the account keeps of his growth (forging, guild practice, qimen, his book's
/// state) and its month cards, but with no line-up's bonuses or bonds. Nothing for a hero the account does not own.
std::optional<WeighedMember> weighedOnHisOwn(Call& call, std::int64_t gmid);
/// Each of the account's heroes that which names (by instance id), weighed on his own so, in the order the account
/// holds them.
std::vector<WeighedMember> weighedEachOnHisOwn(Call& call, const std::function<bool(std::int64_t)>& which);

/// The account's main line-up as fighters, each hero as weighedLineup weighs it, on its cell; the starter line-up
/// when the account has none yet.
std::vector<s2c::FightRoleRecord> playerLineUp(Call& call);

/// The heroes of one of the account's typed line-ups as fighters on their cells, each with his instance id; empty
/// when the line-up holds none.
std::vector<std::pair<std::int64_t, s2c::FightRoleRecord>> typedLineUp(Call& call, int type);

/// The power of the account's main line-up by the same count: its heroes' powers summed as weighedLineup weighs
/// them, as the client's line-up counts it.
long long lineupPower(Call& call);

/// The hit points that the computer fighters of a "," list of NPC ids lost in a fight, by its end report: each
/// reported one's maximum less what he was left with (none below 0); a fighter the report leaves out lost nothing.
double npcLoss(const std::filesystem::path& content, const std::string& cells, const c2s::FIGHT_END_REQUEST& end);

/// Sets a fighter's current hit points (attribute 1), for modes whose hit points carry over between fights.
void setBlood(s2c::FightRoleRecord& fighter, double hp);

/// Sends the account's skill strategies for the fight (when one is switched on), then the description, and
/// remembers the fight so that its report can be taken and stored.
void beginFight(Call& call, int fighttype, std::vector<s2c::FightRoleRecord> own,
                std::vector<s2c::FightRoleRecord> enemies);

}  // namespace fight
}  // namespace nf::server
