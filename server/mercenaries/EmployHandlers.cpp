// Mercenaries on the stand-in: own heroes dispatched into the hire slots that the player's VIP level opens and one
// own team, each earning by the minute and by the fees of its hires, paid out on a recall after 30 minutes; the
// heroes and teams offered to a player: the cast's (content/world/tables/CastHire*.csv) and those other real players
// dispatched, each weighed as it fights, with the owner's relation to the player from the world's friendships and
// guilds; hires of a hero for a line-up type (the day's first free, then floor(power x 0.1 + 1000) coins, one hire
// from an owner a day, within the level gap) and of a team for a use type; the hire line-ups of types 9 and 2 that
// the stage attacks of type 9 fight; the day's hire counts, which end at 00:00 UTC+8.
#include "mercenaries/Employ.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "Server.h"
#include "common/ContentRows.h"
#include "common/DayTurns.h"
#include "common/ServerDay.h"
#include "common/ServerTables.h"
#include "fight/FightCast.h"
#include "game/model/CardRole.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "messages/mercenaries.h"
#include "tables/CastHeroDataColumns.h"
#include "tables/CastHireDataColumns.h"
#include "tables/CastHireTeamDataColumns.h"
#include "tables/ConstantDataColumns.h"
#include "tables/MercenaryConfigColumns.h"
#include "tables/RoleDataColumns.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

// Refusals of the mercenaries.
constexpr int kNoSlot = 5401, kTooSoon = 5402, kNoOffer = 5403, kHiredFromToday = 5404, kLevelGap = 5405,
              kNotOwned = 5406, kAlreadyOut = 5407, kNothingOut = 5408;

// These number the operations on a hero sent out on his own. The team's operations are numbered
// differently: 1 sends a hero out here but collects fees there, so the two sets must not be mixed.
constexpr int kEmployAdd = 1, kRemove = 2, kCollect = 3;
constexpr int kTeamCollect = 1, kTeamRemove = 2;
// The type of the MercenaryConfig rows that openSlots counts, one row for each slot of a single
// hero.
constexpr int kSingleSlotRow = 1;
// The sizes of a line-up's two lists. Stored positions count from 0 (cells 0 to 8, assists 0 to
// 6), while dispatches and line-up updates arrive counted from 1.
constexpr int kGridCells = 9, kTeamAssists = 7;
// In seconds, so 30 whole minutes: at the earliest recall a hero has earned 30 x 2 = 60 coins by
// time and a team 30 x 5 = 150.
constexpr std::int64_t kRecallWait = 1800;
/// Coins an own hero and the own team earn for every minute out.
constexpr std::int64_t kHeroCoinPerMinute = 2, kTeamCoinPerMinute = 5;
/// The cast's heroes carry instance ids from here on, outside every range of the players' own heroes.
constexpr std::int64_t kCastInstanceBase = 1000000000000;
// The values of the kind column in employ_team_places, where a team's fighters and assists share
// one table and their positions may overlap.
constexpr int kFighter = 1, kAssist = 2;
constexpr int kMainLineUp = 1;

// The day columns make a hire lapse without a delete: a row of an earlier day simply stops
// matching. The primary keys keep one hired hero and one hired team for each player and use type,
// so a later hire takes the row over. With IF NOT EXISTS a changed column here does not reach a
// table that is already there.
const char* const kEmploySchema[] = {
    "CREATE TABLE IF NOT EXISTS employ_roles (player INTEGER NOT NULL, hero INTEGER NOT NULL, slot INTEGER NOT NULL, "
    "start INTEGER NOT NULL, hires INTEGER NOT NULL DEFAULT 0, hire_coin INTEGER NOT NULL DEFAULT 0, "
    "PRIMARY KEY (player, hero))",
    "CREATE TABLE IF NOT EXISTS employ_teams (player INTEGER PRIMARY KEY, start INTEGER NOT NULL, "
    "hires INTEGER NOT NULL DEFAULT 0, hire_coin INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE IF NOT EXISTS employ_team_places (player INTEGER NOT NULL, kind INTEGER NOT NULL, "
    "hero INTEGER NOT NULL, position INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS employ_hired_roles (player INTEGER NOT NULL, use_type INTEGER NOT NULL, "
    "owner INTEGER NOT NULL, hero INTEGER NOT NULL, day INTEGER NOT NULL, PRIMARY KEY (player, use_type))",
    "CREATE TABLE IF NOT EXISTS employ_role_counts (player INTEGER NOT NULL, owner INTEGER NOT NULL, "
    "hero INTEGER NOT NULL, day INTEGER NOT NULL, today INTEGER NOT NULL, total INTEGER NOT NULL, "
    "created INTEGER NOT NULL, updated INTEGER NOT NULL, PRIMARY KEY (player, owner, hero))",
    "CREATE TABLE IF NOT EXISTS employ_hire_basis (player INTEGER NOT NULL, use_type INTEGER NOT NULL, "
    "day INTEGER NOT NULL, level INTEGER NOT NULL, power INTEGER NOT NULL, PRIMARY KEY (player, use_type))",
    "CREATE TABLE IF NOT EXISTS employ_hired_teams (player INTEGER NOT NULL, use_type INTEGER NOT NULL, "
    "owner INTEGER NOT NULL, day INTEGER NOT NULL, PRIMARY KEY (player, use_type))",
    "CREATE TABLE IF NOT EXISTS employ_hired_team_places (player INTEGER NOT NULL, use_type INTEGER NOT NULL, "
    "hero INTEGER NOT NULL, position INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS employ_team_counts (player INTEGER NOT NULL, owner INTEGER NOT NULL, "
    "day INTEGER NOT NULL, PRIMARY KEY (player, owner, day))",
    "CREATE TABLE IF NOT EXISTS employ_lineups (player INTEGER NOT NULL, type INTEGER NOT NULL, "
    "cells TEXT NOT NULL, assists TEXT NOT NULL, PRIMARY KEY (player, type))",
};

// Entry points run this before they touch a table, so that none of them depends on the login push
// having run first. Running it again changes nothing.
void ensureEmploy(Database& db) {
    for (const char* statement : kEmploySchema) db.exec(statement);
}

/// The fee of a hero or a team of that power, as the client shows it.
std::int64_t hireFee(std::int64_t power) { return std::int64_t(std::floor(double(power) * 0.1 + 1000)); }

// Seconds, as the division by 60 in earnedByTime and the comparison with kRecallWait need.
std::int64_t now(Call& call) { return std::int64_t(call.server.now()); }
// The day number that the hires are stored under and looked up by. Hires written and read with any
// other notion of a day would not find each other.
std::int64_t employToday(Call& call) { return serverDay(call.server.now()); }

// --- offers ------------------------------------------------------------------------------------------------------

/// A hero offered for hire, as the hall lists him and as he fights for whoever hires him: his record weighed on his
/// own (a real player's hero as his account makes him, fight::weighedOnHisOwn; a cast hero as his line-up row makes
/// him), so that the power his card shows, and the fee the client asks from it, is what his fighter weighs.
struct Offer {
    // For a cast hero kCastInstanceBase plus his key in the cast's hero table, for a player's hero
    // the id he has in the account. offerOf tells the two apart by the size of the number alone.
    std::int64_t instanceId = 0;
    std::int64_t owner = 0;
    std::string ownerName;
    int hero = 0, level = 0, star = 0, martial = 0, forging = 0, quality = 0;
    s2c::HeroRecord record;
    // Kept beside the record so that the card, the fee and the fighter take their power from one
    // weighing and cannot drift apart.
    model::HeroStrength strength;
};

// One fighter of an offered team. The position is a cell counted from 0, and it becomes his first
// place when the team is hired.
struct TeamFighter {
    std::int64_t instanceId = 0;
    int hero = 0, level = 0, quality = 0, martial = 1, position = 0;
};

// An assist carries no instance id, since the outlines show just his template, quality and slot,
// and a hirer does not place him.
struct TeamAssist {
    int hero = 0, quality = 0, position = 0;
};

/// A team offered for hire: a cast player's whole line-up, or the team a real player dispatched; its power is its
/// fighters' as the guard they make fights (the cast's line-up weighed with its bonds, a player's as his own team
/// tab counts line-up 8).
struct TeamOffer {
    std::int64_t owner = 0;
    std::string ownerName;
    std::int64_t power = 0;
    std::vector<TeamFighter> fighters;
    std::vector<TeamAssist> assists;
};

// A template missing from the role table gets quality 0 instead of failing the whole offer.
int employQualityOf(const std::map<int, data::RoleDataColumns>& roles, int hero) {
    const auto it = roles.find(hero);
    return it == roles.end() ? 0 : it->second.quality;
}

/// A hero of a cast player's line-up that his owner offers for hire, as the content makes him.
struct CastHire {
    data::CastHireDataColumns row;
    // Points into the players of world::cast, so a CastHire must not outlive them. The hero below
    // is a copy of his line-up entry, which castOffer copies again before changing it.
    const world::CastPlayer* owner = nullptr;
    world::CastHero hero;
    int quality = 0;
};

/// The cast's offered heroes, read once for the server's life.
const std::vector<CastHire>& castHires(Server& server) {
    return server.rows().made([&server](const std::filesystem::path& content) {
        const auto heroes = readTable<data::CastHeroDataColumns>(content);
        const auto roles = readTable<data::RoleDataColumns>(content);
        const auto& cast = world::cast(server);
        std::vector<CastHire> hires;
        for (const auto& row : readRows<data::CastHireDataColumns>(content)) {
            // The offer row names a hero by his key in the cast's hero table, not by his template.
            // That row leads on to the player and the cell, which find the same hero in the
            // owner's line-up; an offer that breaks off at any of these steps is left out.
            const auto hero = heroes.find(row.hero);
            if (hero == heroes.end()) continue;
            const world::CastPlayer* owner = nullptr;
            for (const auto& p : cast.players())
                if (p.row == hero->second.player) owner = &p;
            // Without an owner there is no line-up to search, and the iterator is just a filler.
            // The test after it looks at the owner first, so the filler is not compared with
            // anything.
            const auto placed = owner ? std::find_if(owner->lineUp.begin(), owner->lineUp.end(),
                                                     [&](const auto& h) { return h.cell == hero->second.cell; })
                                      : std::vector<world::CastHero>::const_iterator{};
            if (!owner || placed == owner->lineUp.end()) continue;
            hires.push_back({row, owner, *placed, employQualityOf(roles, placed->hero)});
        }
        return hires;
    });
}

/// What a hirer meets the cast's offers as: his level, and what a hero of his main line-up weighs on the average
/// (0 when he fields none). The world's players near him lend heroes like his own, each offer at its row's levels
/// from his and its share of that weight; those far above him stand beyond the level gap.
struct HireBasis {
    int level = 1;
    std::int64_t heroPower = 0;
};

HireBasis basisOf(Call& call) {
    // An account without a player row counts as level 1, and a lower level is raised to 1, so that
    // the offered levels have a valid base.
    const auto player = players::find(call.server.db(), call.session.account);
    HireBasis basis{player ? std::max(1, player->level) : 1, 0};
    const auto fielded = fight::weighedLineup(call, kMainLineUp);
    for (const auto& m : fielded) basis.heroPower += m.strength.power;
    // The mean is cut to a whole number: heroes of 4000, 5000 and 6100 give 15100 / 3 = 5033. The
    // test keeps an empty line-up from dividing by zero and leaves its basis at 0, which castOffer
    // takes as having no share to aim for.
    if (!fielded.empty()) basis.heroPower /= std::int64_t(fielded.size());
    return basis;
}

/// A cast hero as he is offered to a hirer of that basis: at his row's levels from the hirer's, his pieces at most
/// at that level (as a player's own pieces are held to his level), and of his stars, pieces and their
/// strengthening the ones that bring his weight nearest his row's share of the hirer's hero; a hero whose template
/// weighs more than that share bare stands up to kLowerLevels levels lower. For a hirer who fields nobody, as his
/// line-up row makes him, at the offered level.
Offer castOffer(Server& server, const CastHire& hire, const HireBasis& basis) {
    constexpr int kLowerLevels = 5;
    const fight::GameTables tables(server);
    const std::int64_t instanceId = kCastInstanceBase + hire.row.hero;
    world::CastHero hero = hire.hero;
    // The row's gap is added to the hirer's level and may be negative: a hirer at 40 with a gap of
    // -3 meets the hero at 37, while one at 2 with a gap of -5 meets him at 1.
    hero.level = std::max(1, basis.level + hire.row.level_gap);
    // Counts when there is no share to aim for. The search below sets its own strengthening, from
    // 0 up to the hero's level, whatever the line-up row says.
    hero.equipLevel = std::min(hero.equipLevel, hero.level);
    // Builds the full record and its strength for one trial hero. The row's martial level goes in
    // before the weighing because it has to count in the strength. Each trial of the search costs
    // one such build.
    const auto weighed = [&](const world::CastHero& h) {
        auto record = world::castHeroRecord(server, h, instanceId);
        record.martialLevel = hire.row.martial;
        auto strength = model::strengthOf(record);
        return std::pair{std::move(record), std::move(strength)};
    };
    const auto powerOf = [&](const world::CastHero& h) { return weighed(h).second.power; };
    // The share is a percentage, cut to a whole number: a basis of 5000 and a share of 80 aim for
    // a power of 4000.
    const std::int64_t target = basis.heroPower * hire.row.share / 100;
    if (target > 0) {
        // The hero with no stars and no pieces is the lightest he can be at a level. While even he
        // is above the target, no choice of stars and pieces could come down to it, so the level
        // has to give way first.
        world::CastHero bare = hero;
        bare.star = 0, bare.equipment.clear(), bare.equipLevel = 0;
        // A hero offered at 37 can drop to 32 at the lowest, and one at 4 stops at 1. If he is
        // still too heavy there, the search goes on from that level and takes the nearest weight
        // it finds.
        const int lowest = std::max(1, hero.level - kLowerLevels);
        while (bare.level > lowest && powerOf(bare) > target) --bare.level;
        hero.level = bare.level;
        // The weight rises with the stars, the pieces worn and their strengthening: for each stars and pieces, the
        // strengthening nearest the share; fewer pieces or stars than a set that falls short at the top
        // strengthening fall shorter.
        std::optional<std::pair<std::int64_t, world::CastHero>> best;
        // Keeps the trial with the smallest distance from the target, above or below it. On a tie
        // the earlier one stays, and since the search goes downwards that is the one with more
        // stars or more pieces.
        const auto consider = [&](const world::CastHero& h, std::int64_t power) {
            const auto off = std::abs(power - target);
            if (!best || off < best->first) best.emplace(off, h);
        };
        // Starts at the stars of the line-up row and goes down, so an offer does not show more
        // stars than the cast hero has. The row's stars must be 0 or more, or no trial is made and
        // best stays empty.
        for (int star = hire.hero.star; star >= 0; --star) {
            bool shortWhole = false;
            // Runs from the full set down to no piece at all: the decrement in the condition turns
            // size + 1 into size on the first pass and ends after 0. The resize takes pieces off
            // the end of the list.
            for (std::size_t worn = hire.hero.equipment.size() + 1; worn-- > 0;) {
                world::CastHero h = hero;
                h.star = star;
                h.equipment.resize(worn);
                h.equipLevel = worn == 0 ? 0 : hero.level;
                // The power at full strengthening is the most this set can reach. If that does not
                // exceed the target it is the set's nearest weight, and with fewer pieces the
                // distance would grow, so the inner loop ends here.
                const auto top = powerOf(h);
                if (top <= target) {
                    consider(h, top);
                    // When the full set falls short, the same set with fewer stars falls shorter
                    // still, so the star loop can end too. Falling short with fewer pieces proves
                    // nothing about the next star count, whose full set has not been tried yet.
                    shortWhole = worn == hire.hero.equipment.size();
                    break;
                }
                // A binary search that relies on the power rising with the strengthening, and on
                // the top level exceeding the target, as was just tested. With a top of 30 and the
                // target first reached at 18, it tries 15, 23, 19, 17 and 18 and ends with low at
                // 18.
                int low = 0, high = h.equipLevel;  // the first strengthening that reaches the share
                while (low < high) {
                    h.equipLevel = (low + high) / 2;
                    if (powerOf(h) >= target)
                        high = h.equipLevel;
                    else
                        low = h.equipLevel + 1;
                }
                // The nearest weight is either the first that reaches the target or the one just
                // below it, so both are weighed. When low is 0 there is nothing below, and the
                // test on the level skips -1.
                for (const int level : {low - 1, low})
                    if (level >= 0) {
                        h.equipLevel = level;
                        consider(h, powerOf(h));
                    }
                // For a target of 4000 a distance of 40 ends the search and 41 lets it go on.
                // Every path to this line has called consider, so best holds a trial.
                if (best->first * 100 <= target) break;  // within a hundredth
            }
            if (shortWhole || best->first * 100 <= target) break;
        }
        hero = best->second;
    }
    // Weighs the chosen hero once more, since the search kept his settings and not his record.
    // Record and strength come from the same call and so agree.
    auto [record, strength] = weighed(hero);
    return Offer{instanceId,         hire.owner->playerId, hire.owner->name, hero.hero,    hero.level,
                 hero.star,          hire.row.martial,     hire.row.forging, hire.quality, std::move(record),
                 std::move(strength)};
}

/// The cast's offers as a hirer of that basis meets them.
std::vector<Offer> castOffers(Server& server, const HireBasis& basis) {
    // Weighed anew at every call, because the offers depend on the hirer's level and line-up; what
    // is kept for the server's life is castHires, which depends on neither.
    std::vector<Offer> offers;
    for (const auto& hire : castHires(server)) offers.push_back(castOffer(server, hire, basis));
    return offers;
}

/// A real player's hero as he is offered: nothing when the owner no longer has him.
std::optional<Offer> playerOffer(Server& server, std::int64_t owner, std::int64_t gmid) {
    const auto player = players::find(server.db(), owner);
    if (!player) return std::nullopt;
    // The heroes' functions work on the account of a call. A detached session for the owner lets
    // them weigh the hero as his owner would see him, whoever is asking and whether or not the
    // owner is online.
    const auto session = Session::detached(server, owner);
    Call ownerCall(server, *session, 0);
    auto weighed = fight::weighedOnHisOwn(ownerCall, gmid);
    if (!weighed) return std::nullopt;
    const auto& r = weighed->record;
    // The reference r points into the record that is moved out at the end of this list. Braces
    // evaluate from left to right, so the plain values are read first; moving the record further
    // up would leave them empty.
    return Offer{gmid,
                 owner,
                 player->name,
                 r.id.value_or(0),
                 std::max(1, r.level.value_or(1)),
                 r.starlevel.value_or(0),
                 r.martialLevel.value_or(0),
                 0,
                 r.quality.value_or(0),
                 std::move(weighed->record),
                 std::move(weighed->strength)};
}

/// Every hero offered to the caller: the cast's as he meets them, then the heroes real players dispatched, in the
/// order they went out.
std::vector<Offer> allOffers(Call& call) {
    // The cast's heroes are fitted to the caller, while a player's hero looks the same to
    // everyone. A dispatched hero whose owner or record is gone is left out of the list, though
    // his row stays.
    std::vector<Offer> offers = castOffers(call.server, basisOf(call));
    for (const auto& row : call.server.db().query("SELECT player, hero FROM employ_roles ORDER BY rowid"))
        if (auto offer = playerOffer(call.server, asInt(row[0]), asInt(row[1]))) offers.push_back(std::move(*offer));
    return offers;
}

/// The hero an owner offers under that instance id, a cast hero as a hirer of that basis meets him; a player's hero
/// also once he is no longer out (a hero hired today stays hired), as long as the owner has him.
std::optional<Offer> offerOf(Server& server, std::int64_t owner, std::int64_t instanceId, const HireBasis& basis,
                             bool stillOut = true) {
    // An id in the cast's range is settled here and is not looked up among the players. The owner
    // has to match as well, so a right hero named with a wrong owner gives no offer.
    if (instanceId >= kCastInstanceBase) {
        for (const auto& hire : castHires(server))
            if (kCastInstanceBase + hire.row.hero == instanceId && hire.owner->playerId == owner)
                return castOffer(server, hire, basis);
        return std::nullopt;
    }
    // A new hire needs the hero to be out at this moment. Callers that look up a hero already
    // hired pass false, so that his owner's recall does not take him from the hirer before the day
    // ends.
    if (stillOut && !server.db()
                         .scalar("SELECT 1 FROM employ_roles WHERE player = ? AND hero = ?", {owner, instanceId})
                         .has_value())
        return std::nullopt;
    // The hero is weighed as he is now: the stored basis fixes how a cast hero looks, but a
    // player's hero follows his owner's account even after the hire.
    return playerOffer(server, owner, instanceId);
}

/// The cast's offered teams, weighed once for the server's life.
const std::vector<TeamOffer>& castTeams(Server& server) {
    return server.rows().made([&server](const std::filesystem::path& content) {
        const auto heroes = readRows<data::CastHeroDataColumns>(content);
        const auto roles = readTable<data::RoleDataColumns>(content);
        const auto& cast = world::cast(server);
        std::vector<TeamOffer> teams;
        for (const auto& row : readRows<data::CastHireTeamDataColumns>(content)) {
            const world::CastPlayer* owner = nullptr;
            for (const auto& p : cast.players())
                if (p.row == row.player) owner = &p;
            if (!owner) continue;
            // The team's power comes from the cast player's whole line-up, at the levels of the
            // table. Unlike the cast's single heroes it is not fitted to the hirer, which is why
            // one list can serve every caller.
            TeamOffer team{owner->playerId, owner->name, world::powerOf(server, *owner), {}, {}};
            // Builds the fighters from the table rows of the same player. The cell counts from 1
            // in the table and is turned into a position from 0; the ids follow the same rule as
            // the single offers.
            for (const auto& h : heroes)
                if (h.player == row.player)
                    team.fighters.push_back(
                        {kCastInstanceBase + h.id, h.hero, h.level, employQualityOf(roles, h.hero), 1, h.cell - 1});
            teams.push_back(std::move(team));
        }
        return teams;
    });
}
/// The team a real player dispatched, as it is offered: nothing when none is out.
std::optional<TeamOffer> playerTeam(Server& server, std::int64_t owner) {
    auto& db = server.db();
    const auto player = players::find(db, owner);
    if (!player || !db.scalar("SELECT 1 FROM employ_teams WHERE player = ?", {owner})) return std::nullopt;
    const auto session = Session::detached(server, owner);
    Call ownerCall(server, *session, 0);
    // The account's heroes by instance id, fetched once, so that the places below need no query
    // for each hero.
    std::map<std::int64_t, s2c::HeroRecord> records;
    for (auto& r : heroes::heroList(ownerCall)) records[r.userid.value_or(0)] = std::move(r);
    TeamOffer team{owner, player->name, 0, {}, {}};
    // Empty cells and slots hold 0, and the lists have their full size from the start, because the
    // places are written by index.
    fight::Placement placement{
        std::vector<std::int64_t>(kGridCells, 0), std::vector<std::int64_t>(kTeamAssists, 0), {}};
    for (const auto& p :
         db.query("SELECT kind, hero, position FROM employ_team_places WHERE player = ? ORDER BY rowid", {owner})) {
        const auto record = records.find(asInt(p[1]));
        const int position = int(asInt(p[2]));
        // A hero the owner no longer has drops out of the offer, while the rest of the team stays
        // in it.
        if (record == records.end()) continue;
        const auto& r = record->second;
        // The position is checked before it serves as an index. The same place feeds both the
        // placement that is weighed and the list that is shown, so the power belongs to the
        // fighters the hirer sees.
        if (asInt(p[0]) == kFighter && position >= 0 && position < kGridCells) {
            placement.cells[std::size_t(position)] = record->first;
            team.fighters.push_back({record->first, r.id.value_or(0), std::max(1, r.level.value_or(1)),
                                     r.quality.value_or(0), std::max(1, r.martialLevel.value_or(1)), position});
        } else if (asInt(p[0]) == kAssist && position >= 0 && position < kTeamAssists) {
            placement.assists[std::size_t(position)] = record->first;
            team.assists.push_back({r.id.value_or(0), r.quality.value_or(0), position});
        }
    }
    // Weighed as line-up type 8 with the dispatched places, assists included. The sum covers what
    // weighedLineup returns as members.
    for (const auto& m : fight::weighedLineup(ownerCall, employ::kMercenaryTeamType, placement))
        team.power += m.strength.power;
    return team;
}

/// Every team offered: the cast's, then those real players dispatched.
std::vector<TeamOffer> allTeams(Server& server) {
    std::vector<TeamOffer> teams = castTeams(server);
    // The player column is this table's INTEGER PRIMARY KEY, which SQLite uses as the rowid, so
    // the teams come in the order of the player ids and not in the order they were sent out.
    for (const auto& row : server.db().query("SELECT player FROM employ_teams ORDER BY rowid"))
        if (auto team = playerTeam(server, asInt(row[0]))) teams.push_back(std::move(*team));
    return teams;
}

std::optional<TeamOffer> teamOf(Server& server, std::int64_t owner) {
    // The cast's teams are already in memory and are tried first; only an owner not found there
    // costs queries and a weighing.
    for (const auto& team : castTeams(server))
        if (team.owner == owner) return team;
    return playerTeam(server, owner);
}

/// Bit 1: a friend; bit 2: a member of the player's guild.
int relationOf(Server& server, std::int64_t me, std::int64_t other) {
    auto& db = server.db();
    int relation = world::areFriends(db, me, other) ? 1 : 0;
    // Guild 0 stands for no guild. Without that test two players who both have none would count as
    // members of the same one. A friend in the same guild gives 1 | 2 = 3.
    const auto guild = world::guildOf(db, me);
    if (guild != 0 && world::guildOf(db, other) == guild) relation |= 2;
    return relation;
}

// Reads the constant from the content rows. If the row is missing the gap is 0, and a hirer can
// then take fighters up to his own level.
int levelGap(Server& server) {
    for (const auto& row : readRows<data::ConstantDataColumns>(server.config().content))
        if (row.id == "Employ.gap.Level") return std::atoi(row.value.c_str());
    return 0;
}

bool withinGap(Call& call, int level) {
    const auto player = players::find(call.server.db(), call.session.account);
    // The limit holds upwards only: at level 40 with a gap of 5, a fighter of 45 passes and one of
    // 46 does not, while lower levels all pass. An account without a player row is refused.
    return player && level <= player->level + levelGap(call.server);
}

// --- own dispatches ------------------------------------------------------------------------------------------------

int openSlots(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    const int vip = player ? player->vipLevel : 0;
    // A slot counts once the player's VIP level reaches the level of its row: with rows at 0, 0
    // and 3, a player at 2 has two slots. The result is used as the highest slot number allowed,
    // so slots open in order from 1.
    int open = 0;
    for (const auto& row : readRows<data::MercenaryConfigColumns>(call.server.config().content))
        if (row.type == kSingleSlotRow && row.vip_level <= vip) ++open;
    return open;
}

// Counts whole minutes: 119 seconds pay for one. A start that lies ahead of the given time pays 0,
// so a clock set back cannot take coins away.
std::int64_t earnedByTime(std::int64_t start, std::int64_t at, std::int64_t perMinute) {
    return std::max<std::int64_t>(0, (at - start) / 60) * perMinute;
}

/// The heroes an account has out, each with what he earned by the time out and by his hires.
std::vector<s2c::MyEmployRole> rolesOf(Server& server, std::int64_t account) {
    const auto at = std::int64_t(server.now());
    std::vector<s2c::MyEmployRole> roles;
    for (const auto& row : server.db().query(
             "SELECT hero, slot, start, hires, hire_coin FROM employ_roles WHERE player = ? ORDER BY rowid",
             {account})) {
        // The coins shown are worked out at each look from the start time and the stored fees.
        // Nothing has to add up earnings in the background, and looking does not change them.
        const auto start = asInt(row[2]);
        roles.push_back({asInt(row[0]), int(asInt(row[1])), earnedByTime(start, at, kHeroCoinPerMinute) + asInt(row[4]),
                         start, int(asInt(row[3]))});
    }
    return roles;
}

s2c::MY_MERCENARY_TEAM_DETAILS myTeam(Call& call) {
    auto& db = call.server.db();
    s2c::MY_MERCENARY_TEAM_DETAILS team;
    const auto rows =
        db.query("SELECT start, hires, hire_coin FROM employ_teams WHERE player = ?", {call.session.account});
    // A start time of 0 tells the client that no team is out. The lists of fighters and assists
    // stay unset in that case.
    if (rows.empty()) {
        team.startTime = 0;
        return team;
    }
    const auto start = asInt(rows[0][0]);
    team.startTime = start;
    team.employCount = int(asInt(rows[0][1]));
    team.coin = earnedByTime(start, now(call), kTeamCoinPerMinute) + asInt(rows[0][2]);
    for (const auto& p : db.query("SELECT kind, hero, position FROM employ_team_places WHERE player = ? ORDER BY rowid",
                                  {call.session.account})) {
        // Fighters and assists come from one query and are parted by their kind. Each list is
        // created with its first entry, so a team without assists sends none.
        auto& list = asInt(p[0]) == kFighter ? team.battleRole : team.assistant;
        if (!list) list.emplace();
        list->push_back({asInt(p[1]), int(asInt(p[2]))});
    }
    return team;
}

// Ids of 0 or below are turned away before the query; requests with a missing id arrive here as 0.
bool owned(Call& call, std::int64_t gmid) {
    return gmid > 0 && heroes::findHero(call.server.db(), call.session.account, gmid).has_value();
}

// --- hires ---------------------------------------------------------------------------------------------------------

struct HiredToday {
    std::int64_t owner = 0, hero = 0;
};

// Finds the hero hired for a use type today. The day in the filter is what ends a hire:
// yesterday's row may still be there, but it no longer matches.
std::optional<HiredToday> hiredRole(Call& call, int useType) {
    const auto rows = call.server.db().query(
        "SELECT owner, hero FROM employ_hired_roles WHERE player = ? AND use_type = ? AND day = ?",
        {call.session.account, std::int64_t(useType), employToday(call)});
    if (rows.empty()) return std::nullopt;
    return HiredToday{asInt(rows[0][0]), asInt(rows[0][1])};
}

/// What the hirer was when he hired today's hero of a use type: the hero stays as he was hired, whatever the hirer
/// gains after; the hirer as he is now for a hire that kept no basis.
HireBasis hiredBasis(Call& call, int useType) {
    const auto rows = call.server.db().query(
        "SELECT level, power FROM employ_hire_basis WHERE player = ? AND use_type = ? AND day = ?",
        {call.session.account, std::int64_t(useType), employToday(call)});
    if (rows.empty()) return basisOf(call);
    return HireBasis{int(asInt(rows[0][0])), asInt(rows[0][1])};
}

// Rebuilds the hired hero from his stored ids instead of reading a stored copy. The kept basis
// makes a cast hero come out as he was hired, and the false lets a player's hero be found after
// his recall.
std::optional<Offer> hiredOffer(Call& call, int useType) {
    const auto hired = hiredRole(call, useType);
    return hired ? offerOf(call.server, hired->owner, hired->hero, hiredBasis(call, useType), false) : std::nullopt;
}

/// The fighter a hired hero makes at a slot, in any line-up that fields him: as his offer weighs him, the power his
/// card and the line-up's figure count.
std::optional<s2c::FightRoleRecord> offerFighter(Call& call, const Offer& offer, int slot) {
    const auto& content = call.server.config().content;
    const fight::GameTables tables(call.server);
    return fight::hero(content, offer.record, slot, offer.strength);
}

std::optional<s2c::HiredRole> hiredRecord(Call& call, int useType) {
    const auto offer = hiredOffer(call, useType);
    if (!offer) return std::nullopt;
    // The fighter is made just to learn his full health, so the slot 0 has no meaning here. If no
    // fighter can be made, the health is sent as 0.
    const auto fighter = offerFighter(call, *offer, 0);
    const auto maxHp = std::int64_t(fighter ? fighter->maxhp.value_or(0) : 0);
    s2c::HiredRole role;
    role.useType = useType;
    role.instanceId = offer->instanceId;
    role.roleId = offer->hero;
    role.name = offer->ownerName;
    role.quality = offer->quality;
    role.level = offer->level;
    role.power = offer->strength.power;
    role.forgingQuality = offer->forging;
    role.starlevel = offer->star;
    role.martialLevel = offer->martial;
    role.hp = maxHp;
    role.state = 1;
    role.attributes = "1_" + std::to_string(maxHp);
    return role;
}

std::vector<s2c::RoleHireCount> roleCounts(Call& call) {
    std::vector<s2c::RoleHireCount> counts;
    // One row exists for each hero ever hired from an owner, and its day is that of the last hire,
    // so the filter leaves the heroes hired today. As the row is updated in place, the order is
    // that of the first hire ever.
    for (const auto& row : call.server.db().query(
             "SELECT owner, hero, today, total, created, updated FROM employ_role_counts WHERE player = ? AND day = ? "
             "ORDER BY rowid",
             {call.session.account, employToday(call)}))
        counts.push_back(
            {asInt(row[0]), asInt(row[1]), int(asInt(row[2])), int(asInt(row[3])), asInt(row[4]), asInt(row[5])});
    return counts;
}

// Asks about the owner and not the hero: one hire closes all his heroes to this player until the
// day turns, whichever line-up type the hire was for.
bool hiredFromToday(Call& call, std::int64_t owner) {
    return call.server.db()
        .scalar("SELECT 1 FROM employ_role_counts WHERE player = ? AND owner = ? AND day = ?",
                {call.session.account, owner, employToday(call)})
        .has_value();
}

// Must be asked before the hire is written, since the hire's own row would make the answer false.
// It looks at hires from any owner and for either line-up type, so the day has a single free one.
bool firstHireToday(Call& call) {
    return !call.server.db()
                .scalar("SELECT 1 FROM employ_role_counts WHERE player = ? AND day = ? AND today > 0",
                        {call.session.account, employToday(call)})
                .has_value();
}

// Gives the places stored for a use type without checking the day; callers that need a hire of
// today check that first. Without any places the list is present but empty.
s2c::EMPLOY_TEAM_DETAILS hiredTeamRecord(Call& call, int useType) {
    s2c::EMPLOY_TEAM_DETAILS details;
    details.useType = useType;
    details.roleDetails.emplace();
    for (const auto& row : call.server.db().query(
             "SELECT hero, position FROM employ_hired_team_places WHERE player = ? AND use_type = ? ORDER BY rowid",
             {call.session.account, std::int64_t(useType)}))
        details.roleDetails->push_back({asInt(row[0]), int(asInt(row[1]))});
    return details;
}

// --- line-ups ------------------------------------------------------------------------------------------------------

std::string employJoined(const std::vector<std::int64_t>& ids) {
    // Zeros are written too, because the place in the text is the cell: 0, 12, 0 becomes "0,12,0",
    // and split puts 12 back into the second cell.
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
    return text;
}

// The result has the asked size whatever the text holds: missing parts stay 0, and parts beyond
// the size are ignored, so callers may index by cell.
std::vector<std::int64_t> split(const std::string& text, std::size_t size) {
    std::vector<std::int64_t> ids(size, 0);
    std::stringstream in(text);
    std::string part;
    for (std::size_t i = 0; i < size && std::getline(in, part, ','); ++i) ids[i] = std::atoll(part.c_str());
    return ids;
}

// The cells and assists last saved for a type, or nothing when the player has saved none. A saved
// line-up does not lapse with the day, so it may still name a hero whose hire has ended; its users
// must check each id.
std::optional<std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>>> storedLineup(Call& call, int type) {
    const auto rows = call.server.db().query("SELECT cells, assists FROM employ_lineups WHERE player = ? AND type = ?",
                                             {call.session.account, std::int64_t(type)});
    if (rows.empty()) return std::nullopt;
    return std::pair{split(asText(rows[0][0]), kGridCells), split(asText(rows[0][1]), kTeamAssists)};
}

s2c::UPDATE_EMPLOY_FORMATION_NOTIFY employFormationOf(int type, const std::vector<std::int64_t>& cells,
                                                      const std::vector<std::int64_t>& assists) {
    s2c::UPDATE_EMPLOY_FORMATION_NOTIFY notify;
    notify.type = type;
    notify.role.emplace();
    notify.assistant.emplace();
    // Empty cells are left out, and the position sent is the index from 0, not the number from 1
    // that the request carried.
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] != 0) notify.role->push_back({cells[i], int(i)});
    for (std::size_t i = 0; i < assists.size(); ++i)
        if (assists[i] != 0) notify.assistant->push_back({assists[i], int(i)});
    return notify;
}

// This constant and those like it below exist for their initialisers, which register a function
// when the program starts. The mark set here has the same key as the day ticker at the end of the
// handlers, and holds the day the session began in.
const bool schema = LoginPushes::add([](Call& call) {
    ensureEmploy(call.server.db());
    call.session.marks["employ.day"] = employToday(call);
});

// --- handlers: own heroes --------------------------------------------------------------------------------------------

const bool myInfo = Handlers::add<c2s::REQUEST_MY_EMPLOY_INFO>([](Call& call, const c2s::REQUEST_MY_EMPLOY_INFO&) {
    ensureEmploy(call.server.db());
    s2c::MY_EMPLOY_INFO info;
    info.roleList = rolesOf(call.server, call.session.account);
    call.push(info);
});

const bool roleOperation = Handlers::add<c2s::EMPLOY_ROLE_OPERATION>([](Call& call,
                                                                        const c2s::EMPLOY_ROLE_OPERATION& r) {
    auto& db = call.server.db();
    ensureEmploy(db);
    const std::int64_t me = call.session.account, hero = r.instanceId.value_or(0);
    const int operation = r.operation.value_or(0), slot = r.indexId.value_or(0);
    // Read once and used by all three operations: a new dispatch needs it empty, a recall or a
    // collection needs the row and takes start, slot and fees from it.
    const auto out =
        db.query("SELECT slot, start, hires, hire_coin FROM employ_roles WHERE player = ? AND hero = ?", {me, hero});
    if (operation == kEmployAdd) {
        // A hero who is already out gets the refusal for that; one who is not out but fails the
        // test is not the player's own.
        if (!owned(call, hero) || !out.empty()) return call.refuse(out.empty() ? kNotOwned : kAlreadyOut);
        const bool taken =
            db.scalar("SELECT 1 FROM employ_roles WHERE player = ? AND slot = ?", {me, std::int64_t(slot)}).has_value();
        // A slot must be one the VIP level opens and hold no other hero. A missing slot arrives as
        // 0 and fails the lower bound.
        if (slot < 1 || slot > openSlots(call) || taken) return call.refuse(kNoSlot);
        Database::Transaction tx(db);
        db.exec("INSERT INTO employ_roles (player, hero, slot, start) VALUES (?, ?, ?, ?)",
                {me, hero, std::int64_t(slot), now(call)});
        tx.commit();
        call.push(s2c::EMPLOY_ROLE_OPERATION_RESULT{kEmployAdd, s2c::MyEmployRole{hero, slot, 0, now(call), 0}, {}});
        return;
    }
    if (out.empty()) return call.refuse(kNothingOut);
    const auto start = asInt(out[0][1]);
    // The two sources of income are kept apart because a recall pays both and a collection pays
    // just the fees. After 45 minutes with 1500 coins of fees these are 90 and 1500.
    const std::int64_t byTime = earnedByTime(start, now(call), kHeroCoinPerMinute), byHires = asInt(out[0][3]);
    s2c::MyEmployRole role{hero, int(asInt(out[0][0])), byTime + byHires, start, int(asInt(out[0][2]))};
    if (operation == kRemove) {
        if (now(call) - start < kRecallWait) return call.refuse(kTooSoon);
        Database::Transaction tx(db);
        // The row goes in the same transaction that grants the coins, so a failure between the two
        // cannot pay a hero who stays out, nor drop one unpaid.
        db.exec("DELETE FROM employ_roles WHERE player = ? AND hero = ?", {me, hero});
        call.grant(tx, players::kCoin, byTime + byHires);
        tx.commit();
        call.push(s2c::EMPLOY_ROLE_OPERATION_RESULT{kRemove, role, std::vector<std::int64_t>{byTime, byHires}});
        return;
    }
    if (operation != kCollect) return call.refuse(errors::kBadRequest);
    Database::Transaction tx(db);
    // The start time stays as it is: the coins earned by time go on growing and wait for the
    // recall. The count of hires is kept too, as it is shown to the owner.
    db.exec("UPDATE employ_roles SET hire_coin = 0 WHERE player = ? AND hero = ?", {me, hero});
    call.grant(tx, players::kCoin, byHires);
    tx.commit();
    // The role was built with both incomes. Once the fees are paid out, just the coins by time are
    // left on him.
    role.coin = byTime;
    call.push(s2c::EMPLOY_ROLE_OPERATION_RESULT{kCollect, role, std::vector<std::int64_t>{0, byHires}});
});

// Who hired the player's heroes today.
const bool otherInfo = Handlers::add<c2s::EMPLOY_OTHER_INFO>([](Call& call, const c2s::EMPLOY_OTHER_INFO&) {
    ensureEmploy(call.server.db());
    s2c::EMPLOY_OTHER_INFO_RESULT result;
    result.info.emplace();
    for (const auto& row : call.server.db().query(
             "SELECT player, hero, updated FROM employ_role_counts WHERE owner = ? AND day = ? ORDER BY rowid",
             {call.session.account, employToday(call)})) {
        // A hirer whose card cannot be found is still listed, with an empty name, so the owner's
        // list agrees with the hires stored.
        const auto card = world::card(call.server, asInt(row[0]));
        result.info->push_back({asInt(row[0]), card ? card->name : std::string(), asInt(row[1]), asInt(row[2])});
    }
    call.push(result);
});

// --- handlers: own team
// ------------------------------------------------------------------------------------------------

const bool dispatchTeam = Handlers::add<c2s::DISPATCH_MERCENARY_TEAM>([](Call& call,
                                                                         const c2s::DISPATCH_MERCENARY_TEAM& r) {
    auto& db = call.server.db();
    ensureEmploy(db);
    const std::int64_t me = call.session.account;
    // The table holds one row for each player, so a second team has to wait until the first is
    // recalled.
    if (db.scalar("SELECT 1 FROM employ_teams WHERE player = ?", {me})) return call.refuse(kAlreadyOut);
    const auto fighters = r.fighters.value_or(std::vector<c2s::EmployPlace>{});
    const auto assists = r.assists.value_or(std::vector<c2s::EmployPlace>{});
    // One set of heroes serves both lists, so no hero can be a fighter and an assist at once.
    // Cells and slots have a set each, since cell 1 and slot 1 are different places.
    std::set<std::int64_t> heroes;
    std::set<int> cells, slots;
    // Checks one place and also records it: the inserts come last and fail on a repeated hero or
    // position. It must therefore run once for each place, in the order of the lists. A hero
    // already out on his own is turned down too.
    const auto valid = [&](const c2s::EmployPlace& p, std::set<int>& used, int last) {
        const std::int64_t id = p.instanceId.value_or(0);
        const int position = p.position.value_or(0);
        const bool single = db.scalar("SELECT 1 FROM employ_roles WHERE player = ? AND hero = ?", {me, id}).has_value();
        return owned(call, id) && !single && position >= 1 && position <= last && heroes.insert(id).second &&
               used.insert(position).second;
    };
    if (fighters.empty()) return call.refuse(errors::kBadRequest);
    for (const auto& p : fighters)
        if (!valid(p, cells, kGridCells)) return call.refuse(kNotOwned);
    for (const auto& p : assists)
        if (!valid(p, slots, kTeamAssists)) return call.refuse(kNotOwned);
    Database::Transaction tx(db);
    db.exec("INSERT INTO employ_teams (player, start) VALUES (?, ?)", {me, now(call)});
    // Clears any places left from an earlier team before the new ones go in; the table has no key
    // that would replace them. The positions are stored one lower than they arrive, so cell 9
    // becomes 8.
    db.exec("DELETE FROM employ_team_places WHERE player = ?", {me});
    for (const auto& p : fighters)
        db.exec("INSERT INTO employ_team_places (player, kind, hero, position) VALUES (?, ?, ?, ?)",
                {me, std::int64_t(kFighter), p.instanceId.value_or(0), std::int64_t(p.position.value_or(0) - 1)});
    for (const auto& p : assists)
        db.exec("INSERT INTO employ_team_places (player, kind, hero, position) VALUES (?, ?, ?, ?)",
                {me, std::int64_t(kAssist), p.instanceId.value_or(0), std::int64_t(p.position.value_or(0) - 1)});
    tx.commit();
    call.push(s2c::DISPATCH_MERCENARY_TEAM_SUCCESS{});
    call.push(myTeam(call));
});

const bool queryTeam = Handlers::add<c2s::QUERY_MY_MERCENARY_TEAM>([](Call& call, const c2s::QUERY_MY_MERCENARY_TEAM&) {
    ensureEmploy(call.server.db());
    call.push(myTeam(call));
});

const bool teamOperation =
    Handlers::add<c2s::MERCEANRY_TEAM_OPERATION>([](Call& call, const c2s::MERCEANRY_TEAM_OPERATION& r) {
        auto& db = call.server.db();
        ensureEmploy(db);
        const std::int64_t me = call.session.account;
        const auto rows = db.query("SELECT start, hire_coin FROM employ_teams WHERE player = ?", {me});
        if (rows.empty()) return call.refuse(kNothingOut);
        const auto start = asInt(rows[0][0]);
        const std::int64_t byTime = earnedByTime(start, now(call), kTeamCoinPerMinute), byHires = asInt(rows[0][1]);
        const int operation = r.operation.value_or(0);
        if (operation == kTeamRemove) {
            if (now(call) - start < kRecallWait) return call.refuse(kTooSoon);
            Database::Transaction tx(db);
            // The places go together with the team, because playerTeam and myTeam take a team's
            // existence from employ_teams and its members from employ_team_places.
            db.exec("DELETE FROM employ_teams WHERE player = ?", {me});
            db.exec("DELETE FROM employ_team_places WHERE player = ?", {me});
            call.grant(tx, players::kCoin, byTime + byHires);
            tx.commit();
            call.push(s2c::MERCEANRY_TEAM_OPERATION_NOTIFY{std::vector<std::int64_t>{byTime, byHires}});
            return;
        }
        if (operation != kTeamCollect) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(db);
        // Works as for a single hero: the fees are set to 0 and paid, while the start time and
        // with it the coins by time stay untouched.
        db.exec("UPDATE employ_teams SET hire_coin = 0 WHERE player = ?", {me});
        call.grant(tx, players::kCoin, byHires);
        tx.commit();
        call.push(myTeam(call));
    });

// --- handlers: offers ----------------------------------------------------------------------------------------------

// Every other player's offers of the sender's own server: the cast's and those real players dispatched.
const bool offers = Handlers::add<c2s::REQUEST_ALL_EMPLOY_INFO>([](Call& call, const c2s::REQUEST_ALL_EMPLOY_INFO&) {
    ensureEmploy(call.server.db());
    s2c::ALL_EMPLOY_INFO info;
    info.info.emplace();
    const auto me = call.session.account;
    for (const auto& o : allOffers(call)) {
        // A player is not shown his own heroes, and owners of other servers are left out. hireRole
        // repeats both tests, since a request may name an offer that was not in this list.
        if (o.owner == me || world::serverOf(o.owner) != world::serverOf(me)) continue;
        info.info->push_back({o.instanceId, o.owner, o.ownerName, o.hero, o.quality, o.level, o.strength.power, o.star,
                              o.martial, o.forging, relationOf(call.server, me, o.owner)});
    }
    call.push(info);
});

const bool teamOutlines = Handlers::add<c2s::REQUEST_MERCENARY_TEAM_LIST_OUTLINE>(
    [](Call& call, const c2s::REQUEST_MERCENARY_TEAM_LIST_OUTLINE&) {
        ensureEmploy(call.server.db());
        s2c::MERCENARY_TEAM_OUTLINE_LIST list;
        list.outline.emplace();
        const auto me = call.session.account;
        for (const auto& team : allTeams(call.server)) {
            if (team.owner == me || world::serverOf(team.owner) != world::serverOf(me)) continue;
            s2c::TeamOutline outline;
            outline.playerId = team.owner;
            outline.playerName = team.ownerName;
            outline.power = team.power;
            outline.relation = relationOf(call.server, me, team.owner);
            outline.battleRole.emplace();
            for (const auto& f : team.fighters)
                outline.battleRole->push_back({f.instanceId, f.hero, f.quality, f.level, f.martial, 0, f.position});
            outline.assistant.emplace();
            for (const auto& a : team.assists) outline.assistant->push_back({a.hero, a.quality, a.position});
            list.outline->push_back(std::move(outline));
        }
        call.push(list);
    });

// --- handlers: hiring a hero ---------------------------------------------------------------------------------------

const bool hireRole =
    Handlers::add<c2s::EMPLOY_SINGLE_ROLE_REQUEST>([](Call& call, const c2s::EMPLOY_SINGLE_ROLE_REQUEST& r) {
        auto& db = call.server.db();
        ensureEmploy(db);
        const std::int64_t me = call.session.account;
        const int useType = r.fightType.value_or(0);
        // Heroes can be hired for the two line-up types that have a place for one; any other type
        // would store a hire that no line-up reads.
        if (useType != employ::kHireType && useType != employ::kBloodyType) return call.refuse(errors::kBadRequest);
        const std::int64_t owner = r.playerId.value_or(0);
        // Taken once and used twice: the offer is weighed with it here and it is stored with the
        // hire below, so that later look-ups give the same cast hero at the same power.
        const auto basis = basisOf(call);
        const auto offer = owner == me || world::serverOf(owner) != world::serverOf(me)
                               ? std::nullopt
                               : offerOf(call.server, owner, r.instanceId.value_or(0), basis);
        if (!offer) return call.refuse(kNoOffer);
        if (hiredFromToday(call, owner)) return call.refuse(kHiredFromToday);
        if (!withinGap(call, offer->level)) return call.refuse(kLevelGap);
        // Settled before anything is written, as the count row of this hire would itself make it
        // the day's first no longer.
        const bool free = firstHireToday(call);
        // Worked out for the free hire as well, because the owner is credited with it either way.
        // A power of 12345 gives 1234.5 + 1000, cut to 2234 coins.
        const std::int64_t fee = hireFee(offer->strength.power);
        Database::Transaction tx(db);
        // The payment comes before the first write, so a hirer who cannot pay leaves no trace of a
        // hire.
        if (!free && !call.pay(tx, players::kCoin, fee)) return;
        // Replaces an earlier hero of the same line-up type. The count rows below are kept for
        // both hires, so the first owner stays closed for the day even though his hero has gone.
        db.exec("INSERT OR REPLACE INTO employ_hired_roles (player, use_type, owner, hero, day) VALUES (?, ?, ?, ?, ?)",
                {me, std::int64_t(useType), owner, offer->instanceId, employToday(call)});
        db.exec("INSERT OR REPLACE INTO employ_hire_basis (player, use_type, day, level, power) VALUES (?, ?, ?, ?, ?)",
                {me, std::int64_t(useType), employToday(call), std::int64_t(basis.level), basis.heroPower});
        // A hero hired before has a row already, and the update sees its old day: hired on day 5
        // and again on day 6, he gets today set to 1 and total raised to 2. The created time stays
        // that of the first hire.
        db.exec(
            "INSERT INTO employ_role_counts (player, owner, hero, day, today, total, created, updated) "
            "VALUES (?, ?, ?, ?, 1, 1, ?, ?) ON CONFLICT (player, owner, hero) DO UPDATE SET "
            "today = CASE WHEN day = excluded.day THEN today + 1 ELSE 1 END, total = total + 1, "
            "day = excluded.day, updated = excluded.updated",
            {me, owner, offer->instanceId, employToday(call), now(call), now(call)});
        // A real owner's hero counts the hire and earns its fee (the day's free hire too), paid out at his recall
        // or collection, as his hall shows when he next looks.
        db.exec("UPDATE employ_roles SET hires = hires + 1, hire_coin = hire_coin + ? WHERE player = ? AND hero = ?",
                {fee, owner, offer->instanceId});
        tx.commit();
        call.push(s2c::EMPLOY_SINGLE_ROLE_SUCCESS{owner, offer->instanceId});
        // Reads the hire back through the same path as later queries, so the details sent now
        // match what the list shows afterwards. This needs the rows written above.
        if (const auto record = hiredRecord(call, useType)) {
            s2c::EMPLOY_SINGLE_ROLE_DETAILS details;
            details.useType = record->useType, details.instanceId = record->instanceId, details.roleId = record->roleId;
            details.name_ = record->name, details.quality = record->quality, details.level = record->level;
            details.power = record->power, details.forgingQuality = record->forgingQuality;
            details.starlevel = record->starlevel, details.martialLevel = record->martialLevel;
            details.hp = record->hp, details.state = record->state, details.attributes = record->attributes;
            call.push(details);
        }
        // The field playerId holds the owner here. The loop picks his row out of the day's counts,
        // so the client gets the stored totals and not a guess.
        for (const auto& count : roleCounts(call))
            if (count.playerId == owner)
                call.push(s2c::EMPLOY_ROLE_COUNT{count.playerId, count.instanceId, count.todayCount, count.totalCount,
                                                 count.createTime, count.lastUpdate});
    });

const bool roleCountList =
    Handlers::add<c2s::QUERY_EMPLOY_ROLE_COUNT>([](Call& call, const c2s::QUERY_EMPLOY_ROLE_COUNT&) {
        ensureEmploy(call.server.db());
        call.push(s2c::EMPLOY_ROLE_COUNT_LIST{roleCounts(call)});
    });

const bool roleList = Handlers::add<c2s::QUERY_EMPLOY_ROLE_LIST>([](Call& call, const c2s::QUERY_EMPLOY_ROLE_LIST&) {
    ensureEmploy(call.server.db());
    s2c::EMPLOY_SINGLE_ROLE_LIST list;
    list.role.emplace();
    for (const int useType : {employ::kBloodyType, employ::kHireType})
        if (auto record = hiredRecord(call, useType)) list.role->push_back(std::move(*record));
    call.push(list);
});

const bool roleByUse =
    Handlers::add<c2s::QUERY_EMPLOY_ROLE_BY_USE>([](Call& call, const c2s::QUERY_EMPLOY_ROLE_BY_USE& r) {
        ensureEmploy(call.server.db());
        const int useType = r.useType.value_or(0);
        // For a use type without a hero hired today the answer still goes out, with an empty
        // record.
        call.push(s2c::EMPLOY_SINGLE_ROLE_LIST_BY_USE_TYPE{useType, hiredRecord(call, useType)});
    });

const bool employFormation =
    Handlers::add<c2s::UPDATE_EMPLOY_FORMATION>([](Call& call, const c2s::UPDATE_EMPLOY_FORMATION& r) {
        auto& db = call.server.db();
        ensureEmploy(db);
        const int type = r.type.value_or(0);
        if (type != employ::kHireType && type != employ::kBloodyType) return call.refuse(errors::kBadRequest);
        // Today's hired hero of this type is the one id that may stand in a cell without belonging
        // to the account. A hero hired for the other type is not accepted.
        const auto hired = hiredRole(call, type);
        std::vector<std::int64_t> cells(kGridCells, 0), assists(kTeamAssists, 0);
        for (const auto& p : r.role.value_or(std::vector<c2s::EmployPlace>{})) {
            const std::int64_t id = p.instanceId.value_or(0);
            const int position = p.position.value_or(0);
            const bool mine = owned(call, id) || (hired && hired->hero == id);
            // The range is tested before the position is used as an index. A filled cell or a
            // repeated hero refuses the whole request, and nothing has been saved by then. An
            // accepted id is not 0, so 0 can go on meaning an empty cell.
            if (!mine || position < 1 || position > kGridCells || cells[std::size_t(position - 1)] != 0 ||
                std::count(cells.begin(), cells.end(), id) > 0)
                return call.refuse(errors::kBadRequest);
            cells[std::size_t(position - 1)] = id;
        }
        for (const auto& p : r.assistant.value_or(std::vector<c2s::EmployPlace>{})) {
            const std::int64_t id = p.instanceId.value_or(0);
            const int slot = p.position.value_or(0);
            // Assists must be the player's own: the hired hero may stand in a cell but not in an
            // assist slot.
            if (!owned(call, id) || slot < 1 || slot > kTeamAssists) return call.refuse(errors::kBadRequest);
            assists[std::size_t(slot - 1)] = id;
        }
        Database::Transaction tx(db);
        // The whole line-up replaces the stored one, so places missing from the request become
        // empty and are not kept from before.
        db.exec("INSERT OR REPLACE INTO employ_lineups (player, type, cells, assists) VALUES (?, ?, ?, ?)",
                {call.session.account, std::int64_t(type), employJoined(cells), employJoined(assists)});
        tx.commit();
        call.push(employFormationOf(type, cells, assists));
    });

// --- handlers: hired teams -----------------------------------------------------------------------------------------

const bool hireTeamRequest = Handlers::add<c2s::EMPLOY_TEAM_REQUEST>([](Call& call, const c2s::EMPLOY_TEAM_REQUEST& r) {
    employ::hireTeam(call, r.playerId.value_or(0), r.useType.value_or(0));
});

const bool teamList = Handlers::add<c2s::QUERY_EMPLOY_TEAM_LIST>([](Call& call, const c2s::QUERY_EMPLOY_TEAM_LIST&) {
    ensureEmploy(call.server.db());
    s2c::EMPLOY_TEAM_LIST list;
    list.team.emplace();
    for (const auto& row : call.server.db().query(
             "SELECT use_type FROM employ_hired_teams WHERE player = ? AND day = ? ORDER BY use_type",
             {call.session.account, employToday(call)})) {
        const auto details = hiredTeamRecord(call, int(asInt(row[0])));
        list.team->push_back({details.useType, details.roleDetails});
    }
    call.push(list);
});

const bool teamDetails =
    Handlers::add<c2s::EMPLOY_TEAM_DETAILS_QUERY>([](Call& call, const c2s::EMPLOY_TEAM_DETAILS_QUERY& r) {
        ensureEmploy(call.server.db());
        call.push(hiredTeamRecord(call, r.useType.value_or(0)));
    });

const bool teamCounts =
    Handlers::add<c2s::QUERY_EMPLOY_TEAM_COUNT>([](Call& call, const c2s::QUERY_EMPLOY_TEAM_COUNT&) {
        ensureEmploy(call.server.db());
        s2c::EMPLOY_TEAM_COUNT_LIST list;
        list.count.emplace();
        for (const auto& row :
             call.server.db().query("SELECT owner FROM employ_team_counts WHERE player = ? AND day = ? ORDER BY rowid",
                                    {call.session.account, employToday(call)}))
            list.count->push_back({asInt(row[0]), 1});
        call.push(list);
    });

const bool modifyTeam =
    Handlers::add<c2s::MODIFY_EMPLOY_TEAM_FORMATION>([](Call& call, const c2s::MODIFY_EMPLOY_TEAM_FORMATION& r) {
        auto& db = call.server.db();
        ensureEmploy(db);
        const std::int64_t me = call.session.account;
        const int useType = r.useType.value_or(0);
        // Matches the owner and the day as well as the use type, so a request that still names
        // yesterday's team, or one replaced since, is refused.
        const bool hired = db.scalar(
                                 "SELECT 1 FROM employ_hired_teams WHERE player = ? AND use_type = ? AND owner = ? "
                                 "AND day = ?",
                                 {me, std::int64_t(useType), r.playerId.value_or(0), employToday(call)})
                               .has_value();
        if (!hired) return call.refuse(kNoOffer);
        const auto current = hiredTeamRecord(call, useType);
        // The members come from the stored places. The request may move them but can neither add a
        // fighter nor leave one out.
        std::set<std::int64_t> members;
        for (const auto& p : current.roleDetails.value_or(std::vector<s2c::EmployPlace>{}))
            members.insert(p.instanceId.value_or(0));
        const auto list = r.list.value_or(std::vector<c2s::EmployPlace>{});
        std::set<int> cells;
        std::set<std::int64_t> seen;
        for (const auto& p : list) {
            // Positions here count from 0, unlike those of a dispatch. A missing one becomes -1
            // and is refused, because 0 would be a valid cell.
            const int position = p.position.value_or(-1);
            if (!members.contains(p.instanceId.value_or(0)) || position < 0 || position >= kGridCells ||
                !cells.insert(position).second || !seen.insert(p.instanceId.value_or(0)).second)
                return call.refuse(errors::kBadRequest);
        }
        // The loop has proved that each entry is a different member, so equal sizes mean that all
        // of them are placed: four places for a team of five are refused.
        if (seen.size() != members.size()) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(db);
        db.exec("DELETE FROM employ_hired_team_places WHERE player = ? AND use_type = ?", {me, std::int64_t(useType)});
        for (const auto& p : list)
            db.exec("INSERT INTO employ_hired_team_places (player, use_type, hero, position) VALUES (?, ?, ?, ?)",
                    {me, std::int64_t(useType), p.instanceId.value_or(0), std::int64_t(p.position.value_or(0))});
        tx.commit();
        call.push(s2c::MODIFY_EMPLOY_TEAM_FORMATION_SUCCESS{});
        call.push(hiredTeamRecord(call, useType));
    });

// --- the day -------------------------------------------------------------------------------------------------------

// At 00:00 UTC+8 the day's hired heroes leave their line-ups and the counts start again.
const bool employDayTicker = onDayTurn("employ.day", [](Server& server, Session& session, std::int64_t before) {
    // Asks for the day that has just ended, as the new day has no hires yet. The rows are not
    // deleted; the message tells the client what the day filters already do on the server.
    for (const auto& row : server.db().query(
             "SELECT use_type, hero FROM employ_hired_roles WHERE player = ? AND day = ?", {session.account, before}))
        session.push(s2c::EMPLOY_SINGLE_ROLE_RELEASE{int(asInt(row[0])), asInt(row[1])});
    // Empty lists clear the client's counts, which lets it offer the owners of the day before
    // again.
    session.push(s2c::EMPLOY_ROLE_COUNT_LIST{std::vector<s2c::RoleHireCount>{}});
    session.push(s2c::EMPLOY_TEAM_COUNT_LIST{std::vector<s2c::TeamHireCount>{}});
});

}  // namespace

namespace employ {

std::optional<HiredHero> hiredHero(Call& call, int useType) {
    ensureEmploy(call.server.db());
    const auto offer = hiredOffer(call, useType);
    if (!offer) return std::nullopt;
    return HiredHero{offer->instanceId, offer->hero, std::max(1, offer->level)};
}

std::optional<s2c::FightRoleRecord> hiredFighter(Call& call, int useType, int slot) {
    ensureEmploy(call.server.db());
    const auto offer = hiredOffer(call, useType);
    return offer ? offerFighter(call, *offer, slot) : std::nullopt;
}

std::vector<std::pair<int, std::int64_t>> ownHeroesFor(Call& call, int strategyType) {
    // This and lineUpFor must choose the same source in the same cases, or experience would go to
    // heroes who did not fight.
    if (strategyType != kHireType) return lineup::mainLineUp(call);
    ensureEmploy(call.server.db());
    const auto stored = storedLineup(call, kHireType);
    if (!stored) return lineup::mainLineUp(call);
    const auto offer = hiredOffer(call, kHireType);
    std::vector<std::pair<int, std::int64_t>> own;
    // Set when the hired hero stands in a cell. If he fights alone the result is an empty list:
    // the main line-up must not stand in for him, as its heroes took no part.
    bool hiredStands = false;
    for (std::size_t cell = 0; cell < stored->first.size(); ++cell) {
        const auto id = stored->first[cell];
        if (id == 0) continue;
        if (offer && id == offer->instanceId)
            hiredStands = true;
        else if (heroes::findHero(call.server.db(), call.session.account, id))
            own.emplace_back(int(cell) + 1, id);
    }
    // A hire line-up that fields nobody gives way to the main line-up, as lineUpFor's fighters do.
    return own.empty() && !hiredStands ? lineup::mainLineUp(call) : own;
}

std::vector<s2c::FightRoleRecord> lineUpFor(Call& call, int strategyType) {
    if (strategyType != kHireType) return fight::playerLineUp(call);
    ensureEmploy(call.server.db());
    const auto stored = storedLineup(call, kHireType);
    if (!stored) return fight::playerLineUp(call);
    const auto offer = hiredOffer(call, kHireType);
    const auto& content = call.server.config().content;
    // The own heroes weigh as in any line-up of the account, the hired hero's template completing their bonds; the
    // hired hero fights as his offer weighs him, the power his card showed.
    fight::Placement placement{stored->first, stored->second, {}};
    // The hired hero is entered by cell, counted from 1, and by template. Nothing is entered
    // without an offer of today, so the loop over placement.hired further down can rely on the
    // offer being there.
    for (std::size_t cell = 0; cell < stored->first.size(); ++cell)
        if (offer && stored->first[cell] == offer->instanceId) placement.hired[int(cell) + 1] = offer->hero;
    std::vector<s2c::FightRoleRecord> out;
    // Members carry positions from 1 and fighters take slots from 0, hence the subtraction. A hero
    // who cannot be made into a fighter is left out.
    for (const fight::WeighedMember& m : fight::weighedLineup(call, kHireType, placement))
        if (auto fighter = fight::hero(content, m.record, m.position - 1, m.strength))
            out.push_back(std::move(*fighter));
    for (const auto& [position, hero] : placement.hired)
        if (auto fighter = offerFighter(call, *offer, position - 1)) out.push_back(std::move(*fighter));
    // If no fighter came out of the hire line-up, the attack is fought with the main one instead
    // of with an empty side.
    return out.empty() ? fight::playerLineUp(call) : out;
}

bool hireTeam(Call& call, std::int64_t owner, int useType) {
    auto& db = call.server.db();
    ensureEmploy(db);
    const std::int64_t me = call.session.account;
    // Naming oneself as the owner gives no team and ends in the same refusal as an unknown owner.
    const auto team = owner == me ? std::nullopt : teamOf(call.server, owner);
    if (!team || world::serverOf(owner) != world::serverOf(me)) return call.refuse(kNoOffer), false;
    if (db.scalar("SELECT 1 FROM employ_team_counts WHERE player = ? AND owner = ? AND day = ?",
                  {me, owner, employToday(call)}))
        return call.refuse(kHiredFromToday), false;
    // One fighter beyond the gap refuses the whole team, because a team is hired as it stands.
    for (const auto& f : team->fighters)
        if (!withinGap(call, f.level)) return call.refuse(kLevelGap), false;
    // The fee follows the power of the whole team: 250000 gives 25000 + 1000 = 26000 coins. Teams
    // have no free hire in a day.
    const std::int64_t fee = hireFee(team->power);
    Database::Transaction tx(db);
    if (!call.pay(tx, players::kCoin, fee)) return false;
    // A real owner's team counts the hire and earns its fee, paid out at his recall or collection.
    db.exec("UPDATE employ_teams SET hires = hires + 1, hire_coin = hire_coin + ? WHERE player = ?", {fee, owner});
    // One team is kept for each use type, so this hire takes the place of an earlier one, whoever
    // it came from.
    db.exec("INSERT OR REPLACE INTO employ_hired_teams (player, use_type, owner, day) VALUES (?, ?, ?, ?)",
            {me, std::int64_t(useType), owner, employToday(call)});
    // The old team's places have to go first, as the table has no key that would replace them and
    // the new team would be mixed with the old. The new fighters start where their owner placed
    // them.
    db.exec("DELETE FROM employ_hired_team_places WHERE player = ? AND use_type = ?", {me, std::int64_t(useType)});
    for (const auto& f : team->fighters)
        db.exec("INSERT INTO employ_hired_team_places (player, use_type, hero, position) VALUES (?, ?, ?, ?)",
                {me, std::int64_t(useType), f.instanceId, std::int64_t(f.position)});
    // The day is part of this table's key, so every day gets its own row, unlike the counts of
    // single heroes, which are updated in place.
    db.exec("INSERT OR IGNORE INTO employ_team_counts (player, owner, day) VALUES (?, ?, ?)",
            {me, owner, employToday(call)});
    tx.commit();
    call.push(s2c::EMPLOY_TEAM_SUCCESS{owner});
    call.push(hiredTeamRecord(call, useType));
    call.push(s2c::EMPLOY_TEAM_COUNT{owner, 1});
    return true;
}

std::optional<world::Lineup> guardLineup(Server& server, std::int64_t hirer, int useType, std::int64_t guard) {
    auto& db = server.db();
    ensureEmploy(db);
    // The day is not asked for, so a guard set on a mine keeps fighting with the hired team after
    // the day turns, until another hire takes over the use type.
    const bool hired = db.scalar(
                             "SELECT 1 FROM employ_hired_teams WHERE player = ? AND use_type = ? AND owner = ? "
                             "ORDER BY day DESC LIMIT 1",
                             {hirer, std::int64_t(useType), guard})
                           .has_value();
    if (!hired) return world::lineupOf(server, guard);
    // Where the hirer placed each of the team's fighters.
    std::map<std::int64_t, int> placed;
    // Read by hero, so that a fighter's cell can be looked up whether the guard is a cast player
    // or a real one.
    for (const auto& row : db.query("SELECT hero, position FROM employ_hired_team_places WHERE player = ? AND "
                                    "use_type = ? ORDER BY rowid",
                                    {hirer, std::int64_t(useType)}))
        placed[asInt(row[0])] = int(asInt(row[1]));
    if (world::isCast(guard)) {
        auto lineup = world::lineupOf(server, guard);
        const auto team = teamOf(server, guard);
        // Without a team there is nothing to match the stored ids against, and the cast player's
        // line-up is returned as it stands.
        if (!lineup || !team) return lineup;
        std::map<int, int> moved;  // the cast line-up's cell to the cell the hirer gave it
        for (const auto& f : team->fighters)
            if (const auto at = placed.find(f.instanceId); at != placed.end()) moved[f.position] = at->second;
        // A hero without an entry keeps his own cell. Going through a map of old to new cells,
        // each hero moves once, so two who swap places do not end up in the same one.
        for (auto& h : lineup->heroes)
            if (const auto to = moved.find(h.cell); to != moved.end()) h.cell = to->second;
        return lineup;
    }
    fight::Placement placement{
        std::vector<std::int64_t>(kGridCells, 0), std::vector<std::int64_t>(kTeamAssists, 0), {}};
    // The hirer decides the cells; a position outside the grid is dropped before it can be used as
    // an index.
    for (const auto& [hero, position] : placed)
        if (position >= 0 && position < kGridCells) placement.cells[std::size_t(position)] = hero;
    // The assists come from the owner's dispatched team, since a hirer places just the fighters.
    // Once that team is recalled its places are gone, and the line-up is made without assists.
    for (const auto& row :
         db.query("SELECT hero, position FROM employ_team_places WHERE player = ? AND kind = ? ORDER BY rowid",
                  {guard, std::int64_t(kAssist)}))
        if (const int slot = int(asInt(row[1])); slot >= 0 && slot < kTeamAssists)
            placement.assists[std::size_t(slot)] = asInt(row[0]);
    return world::lineupOf(server, guard, kMercenaryTeamType, placement);
}

// True for a cast player with an offered team and for a real player who has a row in employ_teams.
bool offersTeam(Server& server, std::int64_t owner) { return teamOf(server, owner).has_value(); }

std::optional<world::LineupHero> offeredHero(Call& call, std::int64_t owner, std::int64_t instanceId) {
    ensureEmploy(call.server.db());
    // The caller's hero hired today as he was hired; any other as the caller meets him now.
    std::optional<Offer> offer;
    // Owner and hero must both match a hire of today. hiredOffer then uses the basis kept with the
    // hire, so a cast hero does not change when the caller gains levels after hiring him.
    for (const int useType : {kBloodyType, kHireType})
        if (const auto hired = hiredRole(call, useType); hired && hired->owner == owner && hired->hero == instanceId)
            offer = hiredOffer(call, useType);
    // The false lets a player's hero be shown after his recall, as long as his owner still has
    // him.
    if (!offer) offer = offerOf(call.server, owner, instanceId, basisOf(call), false);
    if (!offer) return std::nullopt;
    // Gathered before the record is moved into the result, as its list of pieces would be gone
    // afterwards. A record without that list gives no pieces.
    std::vector<int> worn;
    for (const auto& piece : offer->record.equiplist.value_or(std::vector<s2c::HeroEquipRecord>{}))
        worn.push_back(piece.id.value_or(0));
    return world::LineupHero{offer->hero,
                             0,
                             offer->level,
                             offer->star,
                             std::move(worn),
                             std::move(offer->record),
                             {},
                             std::move(offer->strength)};
}

}  // namespace employ
}  // namespace nf::server
