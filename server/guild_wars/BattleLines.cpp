/*
 * Keeps each guild's battle lines in two tables per war, and fights two guilds' lines against each
 * other. The change functions load a whole `Lines` value with `linesOf`, edit that copy in memory
 * and write it back whole through `store`, so a refusal before `store` leaves the saved rows as
 * they were. `fightLines` reads both guilds' lines, pairs them place by place and hands each pair
 * to `fightOnce`, which keeps results in the memo table so that asking again returns the same
 * battle id. A player id or elite of 0 means nobody throughout.
 */
#include "guild_wars/BattleLines.h"

#include <algorithm>
#include <set>

#include "Server.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::server::guild_wars {
namespace {

void ensureBattleLines(Database& db, const LineTables& tables) {
    // The key (guild, player) holds a player to one line per guild, so a list naming someone twice
    // would fail on insert; callers must rule that out first.
    db.exec("CREATE TABLE IF NOT EXISTS " + tables.lines +
            " (guild INTEGER NOT NULL, player INTEGER NOT NULL, team INTEGER NOT NULL, slot INTEGER NOT NULL, PRIMARY "
            "KEY (guild, player))");
    // Keyed by (guild, team), so a line has at most one elite.
    db.exec("CREATE TABLE IF NOT EXISTS " + tables.elites +
            " (guild INTEGER NOT NULL, team INTEGER NOT NULL, player INTEGER NOT NULL, PRIMARY KEY (guild, team))");
}

// A player without a card still gets a slot, with only the id filled in.
s2c::BattleSlot slotOf(Server& server, std::int64_t playerId) {
    s2c::BattleSlot s;
    s.playerId = playerId;
    if (const auto c = world::card(server, playerId)) {
        s.name = c->name, s.profession = c->icon, s.useIcon = c->icon, s.power = c->power, s.headPicFrame = c->frame;
    }
    return s;
}

// Clears the player from every line and from any elite place he holds, so no line keeps an absent
// elite. Works on the copy in memory; nothing is saved until `store`.
void leave(Lines& lines, std::int64_t playerId) {
    for (std::size_t t = 0; t < kLines; ++t) {
        std::erase(lines.members[t], playerId);
        if (lines.elites[t] == playerId) lines.elites[t] = 0;
    }
}

// `saveLines` deletes a guild's rows before inserting the new ones, so the whole rewrite sits in
// one transaction and is committed only once both tables are done.
void store(Call& call, const LineTables& tables, std::int64_t guildId, const Lines& lines) {
    Database::Transaction tx(call.server.db());
    saveLines(call.server, tables, guildId, lines);
    tx.commit();
}

/// A line's fighting order: its elite first, then the others in slot order.
std::vector<std::int64_t> order(const Lines& lines, std::size_t team) {
    // With members 5, 7, 9 and elite 7 the order is 7, 5, 9. Without an elite it is plain slot
    // order.
    std::vector<std::int64_t> out;
    const auto elite = lines.elites[team];
    if (elite != 0) out.push_back(elite);
    for (const auto id : lines.members[team])
        if (id != elite) out.push_back(id);
    return out;
}

struct Fought {
    std::int64_t battle = 0;  // 0: none, a side had nobody to fight
    bool atkWon = false;
};

// Gives the result of one pairing, from the memo when the same two players already met at this
// place, otherwise by fighting it and storing the outcome.
Fought fightOnce(Server& server, const FightMemo& memo, std::int64_t atkGuild, int team, int scene, std::int64_t ap,
                 std::int64_t dp, int fightType) {
    auto& db = server.db();
    db.exec(
        "CREATE TABLE IF NOT EXISTS " + memo.table +
        " (week INTEGER NOT NULL, round INTEGER NOT NULL, guild INTEGER NOT NULL, team INTEGER NOT NULL, scene "
        "INTEGER NOT NULL, atk INTEGER NOT NULL, def INTEGER NOT NULL, battle INTEGER NOT NULL, atk_won INTEGER NOT "
        "NULL, PRIMARY KEY (week, round, guild, team, scene))");
    // The players are part of the lookup though not of the table's key: if the lines have changed
    // since, the old row does not match and the place is fought again.
    const auto row = db.query("SELECT battle, atk_won FROM " + memo.table +
                                  " WHERE week = ? AND round = ? AND guild = ? AND team = ? AND scene = ? AND atk = ? "
                                  "AND def = ?",
                              {memo.week, memo.match, atkGuild, std::int64_t(team), std::int64_t(scene), ap, dp});
    if (!row.empty()) return {asInt(row[0][0]), asInt(row[0][1]) != 0};
    const auto a = ap ? world::lineupOf(server, ap) : std::nullopt;
    const auto d = dp ? world::lineupOf(server, dp) : std::nullopt;
    const bool atkFields = a && !a->heroes.empty(), defFields = d && !d->heroes.empty();
    // Outcome when no battle can be computed: the attacker wins only if he alone has heroes to
    // field. If neither side has any, it counts for the defender, and the battle id stays 0.
    Fought out{0, atkFields && !defFields};
    if (atkFields && defFields) {
        // Built only from the fight's place, so the same place gets the same seed again. Match
        // 1101, team 2, scene 3 add 1101203 to the week's part.
        const std::uint64_t seed =
            std::uint64_t(memo.week) * 131 + std::uint64_t(memo.match * 1000 + team * 100 + scene);
        const auto battle = world::computeBattle(server, fightType, *a, *d, seed);
        out = {battle.id, battle.attackerWon};
    }
    // Replaces the row of an earlier pairing at this place, since the key leaves out both players.
    // Fights without a battle are stored too.
    db.exec("INSERT OR REPLACE INTO " + memo.table +
                " (week, round, guild, team, scene, atk, def, battle, atk_won) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {memo.week, memo.match, atkGuild, std::int64_t(team), std::int64_t(scene), ap, dp, out.battle,
             std::int64_t(out.atkWon)});
    return out;
}

}  // namespace

FoughtMatch fightLines(Server& server, const LineTables& tables, std::int64_t atkGuild, std::int64_t defGuild,
                       const FightMemo& memo, int fightType) {
    const Lines atk = linesOf(server, tables, atkGuild);
    // Defender 0 gets empty lines, so each attacker meets nobody.
    const Lines def = defGuild ? linesOf(server, tables, defGuild) : Lines{};
    FoughtMatch m;
    // `teamsOf` returns an entry even for an empty line, so the list has six teams: 0 to 2 the
    // attacker's, 3 to 5 the defender's.
    m.teams = teamsOf(server, atk);
    for (auto& team : teamsOf(server, def)) m.teams.push_back(std::move(team));
    for (std::size_t t = 0; t < kLines; ++t) {
        const auto a = order(atk, t), d = order(def, t);
        // Runs to the longer line's end: three attackers against five defenders make five fights,
        // the last two with attacker 0.
        for (std::size_t i = 0; i < std::max(a.size(), d.size()); ++i) {
            s2c::GuildWarFight f;
            // Teams count from 0, scenes and indexes from 1.
            f.team = int(t), f.scene = int(i) + 1, f.index = int(i) + 1;
            const std::int64_t ap = i < a.size() ? a[i] : 0, dp = i < d.size() ? d[i] : 0;
            const Fought fought = fightOnce(server, memo, atkGuild, int(t), int(i) + 1, ap, dp, fightType);
            f.atkPlayerId = ap, f.defPlayerId = dp, f.replayId = fought.battle;
            f.winPlayerId = fought.atkWon ? ap : dp;
            (fought.atkWon ? m.atkWins : m.defWins) += 1;
            m.fights.push_back(f);
        }
    }
    return m;
}

// Reads the saved lines, or deals out default ones for a guild of cast players with no line rows.
// Dealt lines are not written here, so they follow the member list until a save stores rows.
Lines linesOf(Server& server, const LineTables& tables, std::int64_t guildId) {
    auto& db = server.db();
    ensureBattleLines(db, tables);
    Lines lines;
    // The table names are the war's own constants, never the caller's words.
    const auto rows =
        db.query("SELECT team, player FROM " + tables.lines + " WHERE guild = ? ORDER BY team, slot", {guildId});
    for (const auto& r : rows) {
        const auto team = asInt(r[0]);
        // Rows come sorted by slot, so appending restores the order. A team number outside 0 to 2
        // is skipped, as it would index past the array.
        if (team >= 0 && team < kLines) lines.members[std::size_t(team)].push_back(asInt(r[1]));
    }
    for (const auto& r : db.query("SELECT team, player FROM " + tables.elites + " WHERE guild = ?", {guildId})) {
        const auto team = asInt(r[0]);
        if (team >= 0 && team < kLines) lines.elites[std::size_t(team)] = asInt(r[1]);
    }
    const auto members = world::membersOf(db, guildId);
    const bool castOnly = std::ranges::none_of(
        members, [&](const world::GuildMember& m) { return !world::cast(server).player(m.playerId); });
    if (rows.empty() && castOnly) {
        // Deals in turn: seven members give lines of 3, 2 and 2, with members 0, 3 and 6 in the
        // first. Stopping at 30 keeps each line within its ten.
        for (std::size_t i = 0; i < members.size() && i < std::size_t(kLines * kCapacity); ++i)
            lines.members[i % kLines].push_back(members[i].playerId);
        for (std::size_t t = 0; t < kLines; ++t)
            if (!lines.members[t].empty()) lines.elites[t] = lines.members[t].front();
    }
    return lines;
}

// Replaces everything the guild has in both tables. It opens no transaction itself; `store`
// supplies one.
void saveLines(Server& server, const LineTables& tables, std::int64_t guildId, const Lines& lines) {
    auto& db = server.db();
    ensureBattleLines(db, tables);
    db.exec("DELETE FROM " + tables.lines + " WHERE guild = ?", {guildId});
    db.exec("DELETE FROM " + tables.elites + " WHERE guild = ?", {guildId});
    for (std::size_t t = 0; t < kLines; ++t) {
        // Slots are numbered afresh from 0, so a gap left by someone who went closes up.
        for (std::size_t s = 0; s < lines.members[t].size(); ++s)
            db.exec("INSERT INTO " + tables.lines + " (guild, player, team, slot) VALUES (?, ?, ?, ?)",
                    {guildId, lines.members[t][s], std::int64_t(t), std::int64_t(s)});
        const auto elite = lines.elites[t];
        // An elite who is not in his line is dropped here; `saveTeams` relies on this.
        if (elite != 0 && std::ranges::find(lines.members[t], elite) != lines.members[t].end())
            db.exec("INSERT INTO " + tables.elites + " (guild, team, player) VALUES (?, ?, ?)",
                    {guildId, std::int64_t(t), elite});
    }
}

std::vector<s2c::BattleTeam> teamsOf(Server& server, const Lines& lines) {
    std::vector<s2c::BattleTeam> teams;
    for (std::size_t t = 0; t < kLines; ++t) {
        s2c::BattleTeam team;
        team.eliteId = lines.elites[t];
        std::vector<s2c::BattleSlot> slots;
        for (const auto id : lines.members[t]) slots.push_back(slotOf(server, id));
        team.battleInfo = std::move(slots);
        teams.push_back(std::move(team));
    }
    return teams;
}

// Moves the caller to the end of the line. Standing there already counts as success and writes
// nothing, so he keeps his slot and any elite place.
bool joinLine(Call& call, const LineTables& tables, std::int64_t guildId, int team) {
    if (team < 0 || team >= kLines) {
        call.refuse(errors::kBadRequest);
        return false;
    }
    Lines lines = linesOf(call.server, tables, guildId);
    auto& line = lines.members[std::size_t(team)];
    if (std::ranges::find(line, call.session.account) != line.end()) return true;
    if (line.size() >= std::size_t(kCapacity)) {
        call.refuse(kNoPosition);
        return false;
    }
    // Must come before the append, as it removes the caller from all lines, the new one included.
    // `line` stays valid because only the vector's contents change.
    leave(lines, call.session.account);
    line.push_back(call.session.account);
    store(call, tables, guildId, lines);
    return true;
}

// A caller who stands in no line causes no refusal; the lines are saved back unchanged.
void leaveLine(Call& call, const LineTables& tables, std::int64_t guildId) {
    Lines lines = linesOf(call.server, tables, guildId);
    leave(lines, call.session.account);
    store(call, tables, guildId, lines);
}

bool chooseElite(Call& call, const LineTables& tables, std::int64_t guildId, int team, std::int64_t playerId) {
    if (team < 0 || team >= kLines) {
        call.refuse(errors::kBadRequest);
        return false;
    }
    Lines lines = linesOf(call.server, tables, guildId);
    const auto& line = lines.members[std::size_t(team)];
    // Only someone already in this line can become its elite, which also means `saveLines` will
    // keep him.
    if (std::ranges::find(line, playerId) == line.end()) {
        call.refuse(kNoElite);
        return false;
    }
    lines.elites[std::size_t(team)] = playerId;
    store(call, tables, guildId, lines);
    return true;
}

// Replaces all three lines at once. Lines beyond the end of `teams` are saved empty, and nothing
// is written until every team has passed the checks.
bool saveTeams(Call& call, const LineTables& tables, std::int64_t guildId, const std::vector<c2s::ApplyTeam>& teams) {
    if (teams.size() > std::size_t(kLines)) {
        call.refuse(errors::kBadRequest);
        return false;
    }
    // `seen` spans all the teams, so an id repeated in another line is refused just like one
    // repeated within a line.
    std::set<std::int64_t> members, seen;
    for (const auto& m : world::membersOf(call.server.db(), guildId)) members.insert(m.playerId);
    const Lines before = linesOf(call.server, tables, guildId);
    Lines lines;
    for (std::size_t t = 0; t < teams.size(); ++t) {
        const auto ids = teams[t].playerIds ? *teams[t].playerIds : std::vector<std::int64_t>{};
        if (ids.size() > std::size_t(kCapacity)) {
            call.refuse(kNoPosition);
            return false;
        }
        for (const auto id : ids)
            if (!members.contains(id) || !seen.insert(id).second) {
                call.refuse(errors::kBadRequest);
                return false;
            }
        lines.members[t] = ids;
        lines.elites[t] = before.elites[t];  // an elite keeps his place while he stays in the line
    }
    store(call, tables, guildId, lines);
    return true;
}

}  // namespace nf::server::guild_wars
