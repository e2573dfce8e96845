#pragma once
// The heroes an account owns on the stand-in: the main hero (its instance id is the player id) and the starter
// heroes every new character gets, kept with their level, experience, quality and stars.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Server.h"
#include "messages/common.h"

namespace s2c {
struct FightExpRecord;
struct HeroRecord;
struct HeroSkillRecord;
struct LeadingSpellRecord;
}  // namespace s2c

namespace nf::server::heroes {

/// One owned hero as the heroes table holds it.
struct OwnedHero {
    std::int64_t gmid = 0;
    int hero = 0, level = 0, quality = 0, star = 0, skillStar = 0;
    std::int64_t exp = 0;
};

/// Creates the heroes' tables when missing.
void ensureTables(Database& db);
/// A data folder from before the leading heroes 78 to 80 took the ids their rows describe: the heroes of its characters
/// made under the old ids move to those ids once, so that each keeps the hero it was made as. Called when the server
/// starts.
void moveOldLeadingHeroes(Server& server);
/// The account's hero with that instance id.
std::optional<OwnedHero> findHero(Database& db, std::int64_t account, std::int64_t gmid);
/// The power of the account's main line-up, the one the client's header shows: each hero's power in the line-up
/// by the hero model's count over its record, with its fates and what the line-up's members receive of the account
/// (fight/TeamSources.h).
std::int64_t countedPower(Call& call);
/// The same for any account, as others see it.
std::int64_t countedPower(Server& server, std::int64_t account);
/// The skills and levels an owned hero has now: its starting skills with the levels it has raised.
std::vector<s2c::HeroSkillRecord> skillsOf(Call& call, const OwnedHero& hero);

/// The skills a hero chooses among: for the main hero (by instance id) those its quality and level have opened,
/// with the one in use marked; none for another hero.
std::vector<s2c::LeadingSpellRecord> leadingSpellsOf(Call& call, std::int64_t gmid);
/// The main hero's skills that its quality and level have opened, with the one in use marked.
std::vector<s2c::LeadingSpellRecord> leadingSpells(Call& call, const OwnedHero& mainHero);
/// The skills a main hero of the template opens at that quality and level, as a player carries them who never chose
/// nor raised one: each at level 1, the first opened in use.
std::vector<s2c::LeadingSpellRecord> openedLeadingSpells(Server& server, int hero, int quality, int level);

/// The skills an ordinary hero of the template starts with, each at level 1: its main skill, its passives and its
/// second skill; none for an unknown template.
std::vector<s2c::HeroSkillRecord> startingSkills(Server& server, int hero);

/// Adds a hero's martial rank and books to its record.
void addMartial(Call& call, s2c::HeroRecord& record);

/// The hero records of an account, creating its starter heroes the first time.
std::vector<s2c::HeroRecord> heroList(Call& call);
/// Adds a hero of a template inside the caller's transaction and answers its record, telling the client nothing;
/// absent when the template is unknown or already owned.
std::optional<s2c::HeroRecord> addHero(Call& call, int templateId);
/// A hero won as a reward, count times over, inside the caller's transaction: the hero itself, its record added to
/// gained (for OBTAIN_PARTNER after the commit), or, when it is owned already, the souls that recruit it, which the
/// caller gives with the other goods. What to give and announce; absent when the template is unknown.
std::optional<s2c::DropItem> heroOrSouls(Call& call, int templateId, std::int64_t count,
                                         std::vector<s2c::HeroRecord>& gained);
/// Rewards as they are given inside the caller's transaction: each hero among them through heroOrSouls, once (the
/// hero, or his souls when owned; an unknown template is left out), the others as they are.
std::vector<s2c::DropItem> heroesAsGiven(Call& call, const std::vector<s2c::DropItem>& rewards,
                                         std::vector<s2c::HeroRecord>& gained);
/// Gives the account a hero of a template (OBTAIN_PARTNER); absent when the template is unknown or already owned.
std::optional<std::int64_t> grantHero(Call& call, int templateId);

/// The level and experience after adding experience, whole levels at a time up to the cap; at the cap the
/// experience stops one short of the next level. The client previews with the same rule.
std::pair<int, std::int64_t> levelAfter(const Call& call, int level, std::int64_t exp, std::int64_t added, int cap);
/// Adds experience to an owned hero, up to the cap (the team level), inside the caller's transaction; its change
/// as a fight result lists it, absent when the hero is not owned.
std::optional<s2c::FightExpRecord> addExperience(Call& call, std::int64_t gmid, std::int64_t added, int cap);
/// After the commit: the hero's new level, or its experience when the level stayed.
void pushExperience(Call& call, std::int64_t gmid, const s2c::FightExpRecord& gained);
/// Tells a hero's level and experience: LEVEL_INFO when the level moved, else EXP_CHANGED. The main hero (whose
/// instance id is the player's) always hears LEVEL_INFO: the client takes EXP_CHANGED for it as the team's
/// experience, which the stand-in keeps apart from the main hero's own.
void pushLevelAndExperience(Call& call, std::int64_t gmid, int oldLevel, int level, std::int64_t exp);

/// The account's qimen chart: the node lit and the breakthrough level.
std::pair<int, int> qimenChart(Call& call);

}  // namespace nf::server::heroes
