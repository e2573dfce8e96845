#pragma once
// Fights against other players. A challenge that the client computes (arena, mines, duels) is a FIGHT_BEGIN with
// the other player's line-up as the enemy; a battle that the stand-in computes (tournaments, guild wars) runs the
// game's own fight rules over both line-ups, is kept by id before any of it is told, and goes out as the round
// packets that the battle player shows, or whole for a replay. The winner told is the rules' winner, both times.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/fight/rules/FightIconOrder.h"
#include "game/model/HeroStrength.h"
#include "messages/fight.h"
#include "messages/heroes.h"

namespace nf::server {

class Call;
class Server;

namespace fight {
struct Placement;
}  // namespace fight

namespace world {

struct CastHero;
struct CastPlayer;

/// A hero of a line-up: its template, its cell (0-8, the line-up's own numbering from the front left), its level,
/// stars and the goods it wears, and its record as its owner's hero list holds it (for a cast hero, the one those
/// make), with the main hero's chosen skills; a real account's hero also carries what it brings to a fight, weighed
/// with its line-up's bonuses as its owner's own fights weigh it (fight::weighedLineup).
struct LineupHero {
    int roleId = 0;
    int cell = 0;
    int level = 1;
    int star = 0;
    std::vector<int> equipment;
    s2c::HeroRecord record;
    std::vector<s2c::LeadingSpellRecord> leadingSpells;
    std::optional<model::HeroStrength> strength;
};

/// The record of a cast hero under an instance id: its template at its level and stars with the skills such a hero
/// starts with, wearing its goods made at the cast's strengthening level and star.
s2c::HeroRecord castHeroRecord(Server& server, const CastHero& hero, std::int64_t gmid);

/// The line-up another player fights with: a cast row's, or a real account's main line-up.
struct Lineup {
    std::int64_t playerId = 0;
    std::string name;
    int icon = 0;  // head: a hero template
    int frame = 0;
    std::vector<LineupHero> heroes;
};

/// A player's line-up: a real player's main line-up (empty before it has one), or a cast player's; nothing for an
/// id that is neither.
std::optional<Lineup> lineupOf(Server& server, std::int64_t playerId);
/// The same with a real player's line-up of another strategy type (a mine's defence, say); a cast player has one.
std::optional<Lineup> lineupOf(Server& server, std::int64_t playerId, int strategyType);
/// A cast player's line-up, as his row gives it.
Lineup lineupOf(Server& server, const CastPlayer& player);

/// What a line-up weighs: its heroes' powers as the fight weighs them (the strength a hero carries, else the heroes'
/// own count over his record with the main hero's chosen skill), each hero's fates judged against the line-up's
/// templates by cell, as the player's own figure counts them.
std::int64_t weightOf(Server& server, const Lineup& lineup);
/// The power every screen shows of a cast player: what his line-up weighs, weighed at the first ask and kept for the
/// server's life.
std::int64_t powerOf(Server& server, const CastPlayer& player);

/// The line-up as the fighters of a description, on the own side (slots 0-8) or the enemy's (9-17): each hero as
/// its record describes it, as the stand-in's own fights count the player's heroes.
std::vector<s2c::FightRoleRecord> fightersOf(Server& server, const Lineup& lineup, bool enemySide);

/// A real player's heroes standing where a feature keeps them (a dispatched team), weighed as a line-up of that
/// type; nothing for a cast player or an id that is no player's.
std::optional<Lineup> lineupOf(Server& server, std::int64_t playerId, int strategyType,
                               const fight::Placement& placement);

/// Answers a challenge that the client fights: FIGHT_BEGIN of the type, the asker's main line-up against the
/// other player's (the fight's report and result go the usual way of that fight type).
void challenge(Call& call, int fighttype, const Lineup& enemy);

/// A battle the stand-in computed.
struct Battle {
    std::int64_t id = 0;
    bool attackerWon = false;
    s2c::BATTLE_START start;
    std::vector<s2c::BattleRound> rounds;
    s2c::BATTLE_RESULT result;
};

/// Fights attacker (own side) against defender with the fight rules, drawn from the seed, and keeps the battle
/// (for every account to replay) before returning it.
Battle computeBattle(Server& server, int fighttype, const Lineup& attacker, const Lineup& defender, std::uint64_t seed);

/// How a fight that nobody watches ended: whether the own side won, how many of its fighters (pets aside) fell, and
/// the round it ended in.
struct FightOutcome {
    bool won = false;
    int fallen = 0;
    int rounds = 0;
};
/// Who casts the own side's skills in a fight that nobody watches. The skill AI, as in a skipped fight or on auto
/// play: active skills by its priorities and every own-anger skill its hero's anger pays for. Or a player who, before
/// auto play opens, taps the skill icons as they light (each its hero's active skill, paid from the team's anger),
/// one hero after another, and never drags off one, which is what an own-anger skill takes. The enemy's side is the
/// AI's either way.
enum class OwnCasts { SkillAi, Taps };
/// Where a fight of a suppressing mode (the tower, the north cave) stands: its stage and the player's power over the
/// stage's, which set the power suppression between the sides as the client applies it.
struct PowerRatio {
    int stage = 0;
    double ratio = 1;
};
/// The heroes of the own side's skill icons by slot, which order the icons on the fight's bar: a player's heroes of
/// the fighters' templates, as the fight screen finds them in his hero list.
using IconHeroes = std::map<int, nf::fight::IconHero>;
IconHeroes iconHeroesOf(Server& server, std::int64_t account, const s2c::FIGHT_BEGIN& begin);
/// Fights a description's fighters (own side on slots 0-8 and the pet's, the enemy's on 9-17) to the end with the
/// fight rules, drawn from the seed. With the skill AI it plays as a skipped fight does: each action counts 2000 ms
/// of the AI, which casts for both sides before the action plays. Beside a tapping player it plays as a watched
/// fight on the fight's own clock (alike at every speed): each action takes the time the fight screen gives it, the
/// AI (for the enemy) ticks every 1200 ms and the player looks at his bar twice a second of the first speed, from a
/// moment the seed sets, tapping along the bar as the icon heroes order it (without them, in grid order); a tick or
/// a look before an action's hits sees the fight before them. A fight with a power ratio is suppressed by the steps
/// of its type's stage. Keeps nothing.
FightOutcome computeFight(Server& server, const s2c::FIGHT_BEGIN& begin, std::uint64_t seed,
                          OwnCasts own = OwnCasts::SkillAi, std::optional<PowerRatio> suppressed = std::nullopt,
                          const IconHeroes& icons = {});
/// Shows a battle as it happens: BATTLE_START, its rounds in ROUNDS_BATTLE packets, then BATTLE_RESULT.
void showBattle(Call& call, const Battle& battle);
/// A kept battle, whole, as BATTLE_REPLAY carries it; nothing for an unknown id.
std::optional<s2c::BATTLE_REPLAY> replayOf(Server& server, std::int64_t battleId);
/// Tells the caller a kept battle that the account may see (0: the world's only) for its replay, then its result
/// when one was kept, which the screen after the replay shows; false for an unknown id.
bool tellReplay(Call& call, std::int64_t battleId, std::int64_t account = 0);

}  // namespace world
}  // namespace nf::server
