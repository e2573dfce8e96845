// The in-server guild war on the stand-in. A guild's three battle lines (at most ten members each, an elite among
// them) are shared by its members' accounts in tables keyed by guild; the week's timetable gives the stage and the
// constant table the sign-up close and the rounds. The sixteen guilds whose prosperity rose most meet in a bracket:
// place k against place 17 - k in round 1, then winner against winner. A match is computed from the two guilds'
// lines, fight by fight in line order with the elites' fight first; each round's
// matches exist from the round's start and name their winner once it has ended. Each fight is fought once with the
// fight rules over the two players' line-ups and kept by id for its replay; its battle's winner is the fight's. Every
// change is checked here whatever the client checked: the window, the post, the membership of the guild named and the
// capacities.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Server.h"
#include "game/data/TimeUtil.h"
#include "guild/Guilds.h"
#include "messages/arena.h"
#include "messages/guild_wars.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server::guild_wars {
namespace {

constexpr int kLines = 3, kCapacity = 10, kBracket = 16, kRounds = 4;
constexpr int kGuildBoomRanking = 12;
/// The fight type the war's battles are fought and replayed as.
constexpr int kWarFight = 12;
constexpr int kSignUpStage = 2, kMatchStage = 3, kResultStage = 4;
/// Refusals, as the error texts name them.
constexpr int kClosed = 90004, kNoPosition = 90005, kNoElite = 90006, kNotQualified = 2301;
/// When the servers of the stand-in opened (2026-11-01 00:00 UTC+8): the entry panel counts days from it.
constexpr std::int64_t kServersOpened = 1793462400;

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS guild_war_lines (guild INTEGER NOT NULL, player INTEGER NOT NULL, team INTEGER NOT "
    "NULL, slot INTEGER NOT NULL, PRIMARY KEY (guild, player))",
    "CREATE TABLE IF NOT EXISTS guild_war_elites (guild INTEGER NOT NULL, team INTEGER NOT NULL, player INTEGER NOT "
    "NULL, PRIMARY KEY (guild, team))",
    // The week's fights as fought: the week by its Monday, the match by its round and attacking guild.
    "CREATE TABLE IF NOT EXISTS guild_war_fights (week INTEGER NOT NULL, round INTEGER NOT NULL, guild INTEGER NOT "
    "NULL, team INTEGER NOT NULL, scene INTEGER NOT NULL, atk INTEGER NOT NULL, def INTEGER NOT NULL, battle INTEGER "
    "NOT NULL, atk_won INTEGER NOT NULL, PRIMARY KEY (week, round, guild, team, scene))",
};

void ensure(Database& db) {
    for (const char* s : kSchema) db.exec(s);
}

std::int64_t weekNow(Server& server) { return data::weekSecond(server.now()); }
std::int64_t signUpClose(Server& server) {
    return guild::constant(server, "Gangwar.Qualifier.Over") + guild::constant(server, "Gangwar.Signup.Over");
}
std::int64_t warStart(Server& server) { return signUpClose(server) + guild::constant(server, "Gangwar.Warstart.Over"); }
std::int64_t roundLength(Server& server) {
    return std::max<std::int64_t>(1, guild::constant(server, "Gangwar.Team.Time"));
}

bool signUpOpen(Server& server) {
    return world::stageOf(server, "guild_war") == kSignUpStage && weekNow(server) < signUpClose(server);
}

/// The week's rise of a guild's prosperity: a tenth of what it holds.
std::int64_t riseOf(const world::Guild& g) { return g.prosperity / 10; }

/// The guilds of a server by their rise, the greater first, then the lower id.
std::vector<world::Guild> boomRanking(Server& server, int serverId) {
    auto guilds = world::guildsOf(server.db(), serverId);
    std::stable_sort(guilds.begin(), guilds.end(), [](const world::Guild& a, const world::Guild& b) {
        return riseOf(a) != riseOf(b) ? riseOf(a) > riseOf(b) : a.id < b.id;
    });
    return guilds;
}

int placeOf(const std::vector<world::Guild>& ranking, std::int64_t guildId) {
    for (std::size_t i = 0; i < ranking.size(); ++i)
        if (ranking[i].id == guildId) return static_cast<int>(i) + 1;
    return 0;
}

struct Lines {
    std::array<std::vector<std::int64_t>, kLines> members;
    std::array<std::int64_t, kLines> elites{};
};

/// A guild's lines: the stored ones of a guild with real members, its cast members dealt over the three otherwise.
Lines linesOf(Server& server, std::int64_t guildId) {
    auto& db = server.db();
    ensure(db);
    Lines lines;
    const auto rows =
        db.query("SELECT team, player FROM guild_war_lines WHERE guild = ? ORDER BY team, slot", {guildId});
    for (const auto& r : rows) {
        const auto team = asInt(r[0]);
        if (team >= 0 && team < kLines) lines.members[std::size_t(team)].push_back(asInt(r[1]));
    }
    for (const auto& r : db.query("SELECT team, player FROM guild_war_elites WHERE guild = ?", {guildId})) {
        const auto team = asInt(r[0]);
        if (team >= 0 && team < kLines) lines.elites[std::size_t(team)] = asInt(r[1]);
    }
    const auto members = world::membersOf(db, guildId);
    const bool castOnly = std::ranges::none_of(
        members, [&](const world::GuildMember& m) { return !world::cast(server).player(m.playerId); });
    if (rows.empty() && castOnly) {
        for (std::size_t i = 0; i < members.size() && i < std::size_t(kLines * kCapacity); ++i)
            lines.members[i % kLines].push_back(members[i].playerId);
        for (std::size_t t = 0; t < kLines; ++t)
            if (!lines.members[t].empty()) lines.elites[t] = lines.members[t].front();
    }
    return lines;
}

void saveLines(Database& db, std::int64_t guildId, const Lines& lines) {
    db.exec("DELETE FROM guild_war_lines WHERE guild = ?", {guildId});
    db.exec("DELETE FROM guild_war_elites WHERE guild = ?", {guildId});
    for (std::size_t t = 0; t < kLines; ++t) {
        for (std::size_t s = 0; s < lines.members[t].size(); ++s)
            db.exec("INSERT INTO guild_war_lines (guild, player, team, slot) VALUES (?, ?, ?, ?)",
                    {guildId, lines.members[t][s], std::int64_t(t), std::int64_t(s)});
        const auto elite = lines.elites[t];
        if (elite != 0 && std::ranges::find(lines.members[t], elite) != lines.members[t].end())
            db.exec("INSERT INTO guild_war_elites (guild, team, player) VALUES (?, ?, ?)",
                    {guildId, std::int64_t(t), elite});
    }
}

s2c::BattleSlot slotOf(Server& server, std::int64_t playerId) {
    s2c::BattleSlot s;
    s.playerId = playerId;
    if (const auto c = world::card(server, playerId)) {
        s.name = c->name, s.profession = c->icon, s.useIcon = c->icon, s.power = c->power, s.headPicFrame = c->frame;
    }
    return s;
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

void pushLines(Call& call, std::int64_t guildId) {
    call.push(s2c::GUILD_BATTLE_MEMBER_INFO{teamsOf(call.server, linesOf(call.server, guildId))});
}

/// The caller's guild when it may change its lines now: in the window and among the sixteen; refused otherwise.
std::optional<guild::Membership> entrant(Call& call) {
    const auto me = guild::membershipOf(call);
    if (!me) return std::nullopt;
    if (!signUpOpen(call.server)) {
        call.refuse(kClosed);
        return std::nullopt;
    }
    const int place = placeOf(boomRanking(call.server, world::serverOf(call.session.account)), me->guild);
    if (place < 1 || place > kBracket) {
        call.refuse(kNotQualified);
        return std::nullopt;
    }
    return me;
}

// --- the bracket -----------------------------------------------------------------------------------------------------

struct Side {
    std::int64_t guild = 0;  // 0: nobody
    std::string name, banner;
};

struct Match {
    int round = 0, index = 0;
    Side atk, def;
    std::int64_t winner = 0;
    std::vector<s2c::GuildWarFight> fights;
    std::vector<s2c::BattleTeam> teams;  // the attacker's three lines, then the defender's
};

/// A fight as it was fought: its kept battle (0: none, a side had nobody to fight) and whether the attacker won.
struct Fought {
    std::int64_t battle = 0;
    bool atkWon = false;
};

/// Fights a fight of the week once, with the fight rules over both players' line-ups, and keeps it; a player
/// without a line-up loses, nobody at all against someone too.
Fought fightOnce(Server& server, const Match& m, int team, int scene, std::int64_t ap, std::int64_t dp) {
    auto& db = server.db();
    const std::int64_t week = std::int64_t(std::floor(server.now())) - weekNow(server);
    const auto row = db.query(
        "SELECT battle, atk_won FROM guild_war_fights WHERE week = ? AND round = ? AND guild = ? AND team = ? AND "
        "scene = ? AND atk = ? AND def = ?",
        {week, std::int64_t(m.round), m.atk.guild, std::int64_t(team), std::int64_t(scene), ap, dp});
    if (!row.empty()) return {asInt(row[0][0]), asInt(row[0][1]) != 0};
    const auto a = ap ? world::lineupOf(server, ap) : std::nullopt;
    const auto d = dp ? world::lineupOf(server, dp) : std::nullopt;
    const bool atkFields = a && !a->heroes.empty(), defFields = d && !d->heroes.empty();
    Fought out{0, atkFields && !defFields};
    if (atkFields && defFields) {
        const std::uint64_t seed = std::uint64_t(week) * 131 + std::uint64_t(m.round * 1000 + team * 100 + scene);
        const auto battle = world::computeBattle(server, kWarFight, *a, *d, seed);
        out = {battle.id, battle.attackerWon};
    }
    db.exec(
        "INSERT OR REPLACE INTO guild_war_fights (week, round, guild, team, scene, atk, def, battle, atk_won) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {week, std::int64_t(m.round), m.atk.guild, std::int64_t(team), std::int64_t(scene), ap, dp, out.battle,
         std::int64_t(out.atkWon)});
    return out;
}

/// A line's fighting order: its elite first, then the others in slot order.
std::vector<std::int64_t> order(const Lines& lines, std::size_t team) {
    std::vector<std::int64_t> out;
    const auto elite = lines.elites[team];
    if (elite != 0) out.push_back(elite);
    for (const auto id : lines.members[team])
        if (id != elite) out.push_back(id);
    return out;
}

void fight(Server& server, Match& m) {
    const Lines atk = linesOf(server, m.atk.guild);
    const Lines def = m.def.guild ? linesOf(server, m.def.guild) : Lines{};
    m.teams = teamsOf(server, atk);
    for (auto& team : teamsOf(server, def)) m.teams.push_back(std::move(team));
    int atkWins = 0, defWins = 0;
    for (std::size_t t = 0; t < kLines; ++t) {
        const auto a = order(atk, t), d = order(def, t);
        for (std::size_t i = 0; i < std::max(a.size(), d.size()); ++i) {
            s2c::GuildWarFight f;
            f.team = int(t), f.scene = int(i) + 1, f.index = int(i) + 1;
            const std::int64_t ap = i < a.size() ? a[i] : 0, dp = i < d.size() ? d[i] : 0;
            const Fought fought = fightOnce(server, m, int(t), f.scene.value_or(0), ap, dp);
            const bool atkWon = fought.atkWon;
            f.atkPlayerId = ap, f.defPlayerId = dp, f.replayId = fought.battle;
            f.winPlayerId = atkWon ? ap : dp;
            (atkWon ? atkWins : defWins) += 1;
            m.fights.push_back(f);
        }
    }
    m.winner = m.def.guild == 0 || atkWins >= defWins ? m.atk.guild : m.def.guild;
}

/// The matches of every round begun by now, computed afresh from the lines; none before the first round.
std::vector<Match> bracket(Server& server, int serverId) {
    std::vector<Match> all;
    const int stage = world::stageOf(server, "guild_war");
    if (stage != kMatchStage && stage != kResultStage) return all;
    const std::int64_t now = weekNow(server), start = warStart(server), length = roundLength(server);
    const bool finished = stage == kResultStage || now >= start + kRounds * length;
    const auto ranking = boomRanking(server, serverId);
    std::vector<Side> seats(kBracket);
    for (std::size_t i = 0; i < seats.size() && i < ranking.size(); ++i)
        seats[i] = {ranking[i].id, ranking[i].name, ranking[i].banner};
    // Round 1: place k attacks place 17 - k.
    std::vector<Side> standing;
    for (int k = 1; k <= kBracket / 2; ++k) {
        const Side atk = seats[std::size_t(k - 1)], def = seats[std::size_t(kBracket - k)];
        standing.push_back(atk);
        standing.push_back(def);
    }
    for (int round = 1; round <= kRounds && standing.size() >= 2; ++round) {
        const std::int64_t begins = start + (round - 1) * length;
        if (!finished && now < begins) break;
        const bool ended = finished || now >= begins + length;
        std::vector<Side> next;
        for (std::size_t i = 0; i + 1 < standing.size(); i += 2) {
            Match m;
            m.round = round, m.index = int(i / 2) + 1;
            m.atk = standing[i].guild ? standing[i] : standing[i + 1];
            m.def = standing[i].guild ? standing[i + 1] : Side{};
            if (m.atk.guild == 0) {
                next.push_back({});
                continue;
            }
            fight(server, m);
            next.push_back(m.winner == m.atk.guild ? m.atk : m.def);
            if (!ended) m.winner = 0;
            all.push_back(std::move(m));
        }
        standing = std::move(next);
    }
    return all;
}

s2c::GuildWarInfo infoOf(const Match& m) {
    s2c::GuildWarInfo w;
    w.round = m.round, w.index = m.index;
    w.atkGuildId = m.atk.guild, w.atkGuildName = m.atk.name, w.atkBannerId = m.atk.banner, w.atkPeakAddition = 0;
    if (m.def.guild) {
        w.defGuildId = m.def.guild, w.defGuildName = m.def.name, w.defBannerId = m.def.banner;
        w.defPeakAddition = 0;
    }
    if (m.winner) w.winGuildId = m.winner;
    return w;
}

// --- handlers --------------------------------------------------------------------------------------------------------

const bool ranking = world::answerRanking(kGuildBoomRanking, [](Call& call, const c2s::QUERY_RANKING_BASE_INFO& r) {
    const auto list = boomRanking(call.server, world::serverOf(call.session.account));
    s2c::RANK_LIST_GUILD_INC_BOOM reply;
    std::vector<s2c::GuildBoomEntry> infos;
    const int start = r.start.value_or(0), count = std::min(r.count.value_or(0), world::kMostRows);
    for (int i = start; i < start + count && i < int(list.size()); ++i) {
        const auto& g = list[std::size_t(i)];
        infos.push_back({g.name, int(riseOf(g)), g.id});
    }
    reply.infos = std::move(infos);
    const std::int64_t own = world::guildOf(call.server.db(), call.session.account);
    if (const int place = own ? placeOf(list, own) : 0; place > 0) {
        reply.myGuildRank = place;
        reply.incBoom = int(riseOf(list[std::size_t(place - 1)]));
    }
    call.push(reply);
});

const bool winner = Handlers::add<c2s::QUERY_GUILD_BATTLE_LAST_WINER>([](Call& call, const auto&) {
    auto& server = call.server;
    const int serverId = world::serverOf(call.session.account);
    const auto guilds = world::guildsOf(server.db(), serverId);
    s2c::GUILD_BATTLE_LAST_WINER_INFO reply;
    int level = 0;
    for (const auto& g : guilds) level = std::max(level, g.level);
    reply.maxGuildLevel = level;
    reply.guildSize = int(guilds.size());
    reply.openTime = kServersOpened * 1000;
    // Last week's winner: the cast guild of the server that stands first by its rise.
    for (const auto& g : boomRanking(server, serverId)) {
        if (!world::cast(server).guild(int(g.id))) continue;
        reply.guildId = g.id, reply.guildName = g.name, reply.bannerId = g.banner;
        std::vector<int> heroes;
        std::vector<s2c::WinnerFigure> figures;
        std::string names;
        int suit = 0;
        for (const auto* p : world::cast(server).membersOf(int(g.id))) {
            if (heroes.size() == 3) break;
            heroes.push_back(p->icon);
            names += (names.empty() ? "" : ",") + p->name;
            figures.push_back({++suit, 0});
        }
        reply.professions = std::move(heroes);
        reply.names = names;
        reply.info = std::move(figures);
        break;
    }
    call.push(reply);
});

const bool memberInfo = Handlers::add<c2s::QUERY_GUILD_BATTLE_MEMBER_INFO>([](Call& call, const auto&) {
    if (const auto me = guild::membershipOf(call)) pushLines(call, me->guild);
});

const bool apply = Handlers::add<c2s::APPLY_GUILD_BATTLE>([](Call& call, const c2s::APPLY_GUILD_BATTLE& r) {
    const int team = r.team.value_or(-1);
    if (team < 0 || team >= kLines) return call.refuse(errors::kBadRequest);
    const auto me = entrant(call);
    if (!me) return;
    Lines lines = linesOf(call.server, me->guild);
    auto& line = lines.members[std::size_t(team)];
    if (std::ranges::find(line, call.session.account) != line.end()) return call.push(s2c::APPLY_SUCESS{true});
    if (line.size() >= std::size_t(kCapacity)) return call.refuse(kNoPosition);
    for (std::size_t t = 0; t < kLines; ++t) {
        std::erase(lines.members[t], call.session.account);
        if (lines.elites[t] == call.session.account) lines.elites[t] = 0;
    }
    line.push_back(call.session.account);
    Database::Transaction tx(call.server.db());
    saveLines(call.server.db(), me->guild, lines);
    tx.commit();
    call.push(s2c::APPLY_SUCESS{true});
});

const bool unapply = Handlers::add<c2s::UNAPPLY_GUILD_BATTLE>([](Call& call, const auto&) {
    const auto me = entrant(call);
    if (!me) return;
    Lines lines = linesOf(call.server, me->guild);
    for (std::size_t t = 0; t < kLines; ++t) {
        std::erase(lines.members[t], call.session.account);
        if (lines.elites[t] == call.session.account) lines.elites[t] = 0;
    }
    Database::Transaction tx(call.server.db());
    saveLines(call.server.db(), me->guild, lines);
    tx.commit();
    call.push(s2c::UNAPPLY_SUCESS{true});
});

const bool elite =
    Handlers::add<c2s::UPDATE_ELITE_GUILD_BATTLE>([](Call& call, const c2s::UPDATE_ELITE_GUILD_BATTLE& r) {
        const int team = r.team.value_or(-1);
        if (team < 0 || team >= kLines) return call.refuse(errors::kBadRequest);
        const auto me = entrant(call);
        if (!me) return;
        if (me->post != guild::kLeader) return call.refuse(guild::kNoPower);
        Lines lines = linesOf(call.server, me->guild);
        const auto& line = lines.members[std::size_t(team)];
        const std::int64_t chosen = r.playerId.value_or(0);
        if (std::ranges::find(line, chosen) == line.end()) return call.refuse(kNoElite);
        lines.elites[std::size_t(team)] = chosen;
        Database::Transaction tx(call.server.db());
        saveLines(call.server.db(), me->guild, lines);
        tx.commit();
        call.push(s2c::UPDATE_ELITE_SUCESS{true});
    });

const bool save = Handlers::add<c2s::UPDATE_APPLY>([](Call& call, const c2s::UPDATE_APPLY& r) {
    const auto me = entrant(call);
    if (!me) return;
    if (me->post != guild::kLeader) return call.refuse(guild::kNoPower);
    const auto& teams = r.teams ? *r.teams : std::vector<c2s::ApplyTeam>{};
    if (teams.size() > std::size_t(kLines)) return call.refuse(errors::kBadRequest);
    std::set<std::int64_t> members, seen;
    for (const auto& m : world::membersOf(call.server.db(), me->guild)) members.insert(m.playerId);
    const Lines before = linesOf(call.server, me->guild);
    Lines lines;
    for (std::size_t t = 0; t < teams.size(); ++t) {
        const auto ids = teams[t].playerIds ? *teams[t].playerIds : std::vector<std::int64_t>{};
        if (ids.size() > std::size_t(kCapacity)) return call.refuse(kNoPosition);
        for (const auto id : ids)
            if (!members.contains(id) || !seen.insert(id).second) return call.refuse(errors::kBadRequest);
        lines.members[t] = ids;
        lines.elites[t] = before.elites[t];  // an elite keeps his place while he stays in the line
    }
    Database::Transaction tx(call.server.db());
    saveLines(call.server.db(), me->guild, lines);
    tx.commit();
    pushLines(call, me->guild);
});

const bool warInfos = Handlers::add<c2s::QUERY_GUILD_BATTLE_WAR_INFOS>([](Call& call, const auto&) {
    s2c::GUILD_BATTLE_WAR_INFOS reply;
    const auto matches = bracket(call.server, world::serverOf(call.session.account));
    if (!matches.empty()) {
        std::vector<s2c::GuildWarInfo> infos;
        for (const auto& m : matches) infos.push_back(infoOf(m));
        reply.infos = std::move(infos);
    }
    call.push(reply);
});

const bool replayInfos =
    Handlers::add<c2s::QUERY_GUILD_BATTLE_REPLAY_INFOS>([](Call& call, const c2s::QUERY_GUILD_BATTLE_REPLAY_INFOS& r) {
        const int round = r.round.value_or(0), position = r.index.value_or(0);
        int seen = 0;
        for (auto& m : bracket(call.server, world::serverOf(call.session.account))) {
            if (m.round != round || ++seen != position) continue;
            return call.push(s2c::GUILD_BATTLE_REPLAY_INFOS{std::move(m.teams), std::move(m.fights)});
        }
        call.refuse(errors::kBadRequest);
    });

}  // namespace
}  // namespace nf::server::guild_wars
