// The in-server guild war on the stand-in. A guild's three battle lines (at most ten members each, an elite among
// them) are shared by its members' accounts in tables keyed by guild; the week's timetable gives the stage and the
// constant table the sign-up close and the rounds. The sixteen guilds whose prosperity rose most meet in a bracket:
// place k against place 17 - k in round 1, then winner against winner. A match is computed from the two guilds'
// lines, fight by fight in line order with the elites' fight first; each round's
// matches exist from the round's start and name their winner from then on, as their fights name theirs: the screens
// show a result only once its time has passed, and the bracket marks a round's winners at the round's end from the
// matches it holds, without asking again. Each fight is fought once with the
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
#include "guild_wars/BattleLines.h"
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

constexpr int kBracket = 16, kRounds = 4;
constexpr int kGuildBoomRanking = 12;
/// The fight type the war's battles are fought and replayed as.
constexpr int kWarFight = 12;
constexpr int kGuildWarSignUpStage = 2, kMatchStage = 3, kResultStage = 4;
/// Refusals, as the error texts name them.
constexpr int kClosed = 90004, kGuildWarNotQualified = 2301;
/// When the servers of the stand-in opened (2026-11-01 00:00 UTC+8): the entry panel counts days from it.
constexpr std::int64_t kServersOpened = 1793462400;

const LineTables kGuildWarTables{"guild_war_lines", "guild_war_elites"};

std::int64_t weekNow(Server& server) { return data::weekSecond(server.now()); }
std::int64_t signUpClose(Server& server) {
    return guild::constant(server, "Gangwar.Qualifier.Over") + guild::constant(server, "Gangwar.Signup.Over");
}
std::int64_t warStart(Server& server) { return signUpClose(server) + guild::constant(server, "Gangwar.Warstart.Over"); }
std::int64_t roundLength(Server& server) {
    return std::max<std::int64_t>(1, guild::constant(server, "Gangwar.Team.Time"));
}

bool signUpOpen(Server& server) {
    return world::stageOf(server, "guild_war") == kGuildWarSignUpStage && weekNow(server) < signUpClose(server);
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

Lines linesOf(Server& server, std::int64_t guildId) { return guild_wars::linesOf(server, kGuildWarTables, guildId); }

void guildWarPushLines(Call& call, std::int64_t guildId) {
    call.push(s2c::GUILD_BATTLE_MEMBER_INFO{teamsOf(call.server, linesOf(call.server, guildId))});
}

/// The caller's guild when it may change its lines now: in the window and among the sixteen; refused otherwise.
std::optional<guild::Membership> guildWarEntrant(Call& call) {
    const auto me = guild::membershipOf(call);
    if (!me) return std::nullopt;
    if (!signUpOpen(call.server)) {
        call.refuse(kClosed);
        return std::nullopt;
    }
    const int place = placeOf(boomRanking(call.server, world::serverOf(call.session.account)), me->guild);
    if (place < 1 || place > kBracket) {
        call.refuse(kGuildWarNotQualified);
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

void fight(Server& server, Match& m) {
    const std::int64_t week = std::int64_t(std::floor(server.now())) - weekNow(server);
    FoughtMatch fought =
        fightLines(server, kGuildWarTables, m.atk.guild, m.def.guild, {"guild_war_fights", week, m.round}, kWarFight);
    m.teams = std::move(fought.teams);
    m.fights = std::move(fought.fights);
    m.winner = m.def.guild == 0 || fought.atkWins >= fought.defWins ? m.atk.guild : m.def.guild;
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

const bool guildWarMemberInfo = Handlers::add<c2s::QUERY_GUILD_BATTLE_MEMBER_INFO>([](Call& call, const auto&) {
    if (const auto me = guild::membershipOf(call)) guildWarPushLines(call, me->guild);
});

const bool guildWarApply = Handlers::add<c2s::APPLY_GUILD_BATTLE>([](Call& call, const c2s::APPLY_GUILD_BATTLE& r) {
    const auto me = guildWarEntrant(call);
    if (me && joinLine(call, kGuildWarTables, me->guild, r.team.value_or(-1))) call.push(s2c::APPLY_SUCESS{true});
});

const bool guildWarUnapply = Handlers::add<c2s::UNAPPLY_GUILD_BATTLE>([](Call& call, const auto&) {
    const auto me = guildWarEntrant(call);
    if (!me) return;
    leaveLine(call, kGuildWarTables, me->guild);
    call.push(s2c::UNAPPLY_SUCESS{true});
});

const bool guildWarElite =
    Handlers::add<c2s::UPDATE_ELITE_GUILD_BATTLE>([](Call& call, const c2s::UPDATE_ELITE_GUILD_BATTLE& r) {
        const auto me = guildWarEntrant(call);
        if (!me) return;
        if (me->post != guild::kLeader) return call.refuse(guild::kNoPower);
        if (chooseElite(call, kGuildWarTables, me->guild, r.team.value_or(-1), r.playerId.value_or(0)))
            call.push(s2c::UPDATE_ELITE_SUCESS{true});
    });

const bool guildWarSave = Handlers::add<c2s::UPDATE_APPLY>([](Call& call, const c2s::UPDATE_APPLY& r) {
    const auto me = guildWarEntrant(call);
    if (!me) return;
    if (me->post != guild::kLeader) return call.refuse(guild::kNoPower);
    if (saveTeams(call, kGuildWarTables, me->guild, r.teams ? *r.teams : std::vector<c2s::ApplyTeam>{}))
        guildWarPushLines(call, me->guild);
});

const bool guildWarInfos = Handlers::add<c2s::QUERY_GUILD_BATTLE_WAR_INFOS>([](Call& call, const auto&) {
    s2c::GUILD_BATTLE_WAR_INFOS reply;
    const auto matches = bracket(call.server, world::serverOf(call.session.account));
    if (!matches.empty()) {
        std::vector<s2c::GuildWarInfo> infos;
        for (const auto& m : matches) infos.push_back(infoOf(m));
        reply.infos = std::move(infos);
    }
    call.push(reply);
});

const bool guildWarReplayInfos =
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
