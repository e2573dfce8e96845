// The cross-server guild city battle on the stand-in: the qualifying guilds of the own group's servers (each
// server's four guilds of the most prosperity, so that a test puts the own guild in or out by its prosperity), the
// cities the qualified cast guilds stand at, in turn over the city table, and the own guild's chosen city (table
// city_battle_choices, keyed by guild: when it chose, and how often it moved in the fight phase). A city is chosen
// by the leader or a deputy of a qualified guild, in the windows of the stage, not within the cool-down of the last
// choice, and in the fight phase only once.
//
// The fights: in each fight window a city's holder meets the first guild of its queue every half hour, the match
// fought over both guilds' battle lines (kept in tables of the city battle's own) and over a quarter of an hour later.
// A defence won counts for the holder, an attack won makes the attacker the holder; the winner takes the city's score
// and the loser goes to the queue's end. Every finished match is a war report whose fights are kept for their
// replays. The last battle's result is last week's most prosperous qualified guilds. Line changes are refused
// outside the city sign-up, to guilds that did not qualify, and, for elites and the save, to all but the leader.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "common/ServerTables.h"
#include "game/data/TimeUtil.h"
#include "guild/Guilds.h"
#include "guild_wars/BattleLines.h"
#include "messages/guild_wars.h"
#include "tables/CrossGuildBattleCityDataColumns.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server::guild_wars {
namespace {

constexpr int kQualifiedPerServer = 4, kShownMembers = 3, kPodium = 3;
constexpr int kCityBattleSignUpStage = 2, kFightStage = 3;
/// A match every half hour of a fight window, over a quarter of an hour after it began; its battles' fight type.
constexpr std::int64_t kMatchSeconds = 1800, kMatchLength = 900;
constexpr int kCityFight = 12;
const LineTables kCityBattleTables{"city_battle_lines", "city_battle_elites"};
/// Refusals, as the error texts name them.
constexpr int kCityBattleNotQualified = 2301, kOutOfTime = 2302, kCooling = 2303, kChangedOnce = 2304;

void ensureCityBattle(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS city_battle_choices (guild INTEGER PRIMARY KEY, city INTEGER NOT NULL, at_ms "
        "INTEGER NOT NULL, fight_changes INTEGER NOT NULL DEFAULT 0)");
}

std::int64_t moment(Server& server, const char* name) {
    return guild::constant(server, std::string("CrossGuildBattleManager.") + name);
}

/// The windows in which a guild may choose its city, as the client's rule gives them.
bool applyTime(Server& server, int stage) {
    const std::int64_t now = data::weekSecond(server.now());
    const auto within = [&](const char* from, const char* to) {
        return moment(server, from) <= now && now <= moment(server, to);
    };
    if (stage == kFightStage)
        return !within("ActivityState_Fight_End_1", "ActivityState_Fight_Wait") &&
               now < moment(server, "ActivityState_Fight_End_2");
    return stage == kCityBattleSignUpStage && (within("ActivityState_2", "ActivityState_Apply_End_1") ||
                                               within("ActivityState_Fight_Wait", "ActivityState_Apply_End_2"));
}

std::vector<world::Guild> qualified(Server& server, int ownServer) {
    std::vector<world::Guild> out;
    for (const auto& s : world::cast(server).servers()) {
        if (world::groupOf(s.id) != world::groupOf(ownServer)) continue;
        auto guilds = world::guildsOf(server.db(), s.id);
        std::stable_sort(guilds.begin(), guilds.end(), [](const auto& a, const auto& b) {
            return a.prosperity != b.prosperity ? a.prosperity > b.prosperity : a.id < b.id;
        });
        if (guilds.size() > std::size_t(kQualifiedPerServer)) guilds.resize(kQualifiedPerServer);
        out.insert(out.end(), guilds.begin(), guilds.end());
    }
    return out;
}

std::vector<int> cityIds(Server& server) {
    std::vector<int> ids;
    for (const auto& [id, row] : readTable<data::CrossGuildBattleCityDataColumns>(server.config().content))
        ids.push_back(id);
    return ids;
}

/// City id -> the qualified guilds standing at it, in turn: the own guild by its choice, the cast's dealt out.
std::map<int, std::vector<world::Guild>> standing(Server& server, int ownServer) {
    auto& db = server.db();
    ensureCityBattle(db);
    std::map<int, std::vector<world::Guild>> at;
    const auto cities = cityIds(server);
    if (cities.empty()) return at;
    std::size_t dealt = 0;
    for (const auto& g : qualified(server, ownServer)) {
        if (const auto chosen = db.scalar("SELECT city FROM city_battle_choices WHERE guild = ?", {g.id})) {
            at[int(*chosen)].push_back(g);
        } else if (world::cast(server).guild(int(g.id))) {
            at[cities[dealt++ % cities.size()]].push_back(g);
        }
    }
    return at;
}

std::string serverName(Server& server, int id) {
    const auto* s = world::cast(server).server(id);
    return s ? s->name : std::string();
}

std::optional<int> ownCity(Call& call) {
    ensureCityBattle(call.server.db());
    const auto guild = world::guildOf(call.server.db(), call.session.account);
    const auto city = call.server.db().scalar("SELECT city FROM city_battle_choices WHERE guild = ?", {guild});
    return city ? std::optional<int>(int(*city)) : std::nullopt;
}

bool isQualified(Call& call, std::int64_t guildId) {
    const auto list = qualified(call.server, world::serverOf(call.session.account));
    return std::ranges::any_of(list, [&](const world::Guild& g) { return g.id == guildId; });
}

const bool qualifying = Handlers::add<c2s::GAIN_QUALIFYING_INFO_LIST>([](Call& call, const auto&) {
    std::vector<s2c::QualifyingInfo> infos;
    for (const auto& g : qualified(call.server, world::serverOf(call.session.account))) {
        s2c::QualifyingInfo q;
        q.guildInfo = s2c::QualifyingGuild{g.id, g.name, g.banner};
        std::vector<s2c::QualifyingMember> members;
        for (const auto& m : world::membersOf(call.server.db(), g.id)) {
            if (members.size() == std::size_t(kShownMembers)) break;
            if (const auto c = world::card(call.server, m.playerId)) members.push_back({c->name, c->icon, c->frame});
        }
        q.members = std::move(members);
        infos.push_back(std::move(q));
    }
    call.push(s2c::QUALIFYING_INFO_LIST{std::move(infos)});
});

const bool applySimple = Handlers::add<c2s::GAIN_APPLY_SIMPLE_INFO>([](Call& call, const auto&) {
    s2c::APPLY_SIMPLE_INFO reply;
    reply.cityId = ownCity(call);
    std::vector<s2c::ApplyCity> cities;
    for (const auto& [city, guilds] : standing(call.server, world::serverOf(call.session.account)))
        cities.push_back({int(guilds.size()), s2c::ApplyCityGuild{city, guilds.front().name, guilds.front().banner}});
    reply.infos = std::move(cities);
    call.push(reply);
});

const bool updateCity = Handlers::add<c2s::UPDATE_CITY>([](Call& call, const c2s::UPDATE_CITY& r) {
    auto& server = call.server;
    const auto cities = cityIds(server);
    const int city = r.cityId.value_or(0);
    if (std::ranges::find(cities, city) == cities.end()) return call.refuse(errors::kBadRequest);
    const auto me = guild::leaderOf(call);
    if (!me) return;
    const int stage = world::stageOf(server, "cross_guild_battle");
    if (stage != kFightStage && !isQualified(call, me->guild)) return call.refuse(kCityBattleNotQualified);
    if (!applyTime(server, stage)) return call.refuse(kOutOfTime);
    auto& db = server.db();
    ensureCityBattle(db);
    const auto rows = db.query("SELECT at_ms, fight_changes FROM city_battle_choices WHERE guild = ?", {me->guild});
    const std::int64_t now = guild::nowMs(server);
    const std::int64_t cooling = moment(server, "applyInterval") * 60 * 1000;
    if (!rows.empty() && now - asInt(rows.front()[0]) < cooling) return call.refuse(kCooling);
    const std::int64_t changes = rows.empty() ? 0 : asInt(rows.front()[1]);
    if (stage == kFightStage && changes > 0) return call.refuse(kChangedOnce);
    db.exec(
        "INSERT INTO city_battle_choices (guild, city, at_ms, fight_changes) VALUES (?, ?, ?, ?) ON CONFLICT (guild) "
        "DO UPDATE SET city = excluded.city, at_ms = excluded.at_ms, fight_changes = excluded.fight_changes",
        {me->guild, std::int64_t(city), now, changes + (stage == kFightStage ? 1 : 0)});
    call.push(s2c::UPDATE_CITY_SUCESS{true});
});

const bool cityInfo = Handlers::add<c2s::GAIN_CITY_INFO>([](Call& call, const c2s::GAIN_CITY_INFO& r) {
    auto& server = call.server;
    s2c::CITY_INFO reply;
    std::vector<s2c::CityGuild> guilds;
    const auto at = standing(server, world::serverOf(call.session.account));
    if (const auto it = at.find(r.cityId.value_or(0)); it != at.end())
        for (const auto& g : it->second) guilds.push_back({g.name, serverName(server, g.server), g.banner});
    reply.infos = std::move(guilds);
    const auto own = world::guildOf(server.db(), call.session.account);
    if (const auto when = server.db().scalar("SELECT at_ms FROM city_battle_choices WHERE guild = ?", {own}))
        reply.lastUpdateTime = *when;
    call.push(reply);
});

// --- the fights -------------------------------------------------------------------------------------------------

struct CityMatch {
    std::int64_t warId = 0;
    int city = 0;
    std::int64_t atk = 0, def = 0, winner = 0;
    std::int64_t endsAt = 0;  // week second
    FoughtMatch fought;
};

struct GuildScore {
    world::Guild guild;
    int city = 0;
    int score = 0, winCount = 0, lostCount = 0;
};

/// The fight phase as it stands now: each city's queue (its holder first), every guild's score and counts, and the
/// matches finished so far in order.
struct Fights {
    std::map<int, std::vector<std::int64_t>> queues;
    std::map<std::int64_t, GuildScore> guilds;
    std::vector<CityMatch> finished;
};

int cityScore(Server& server, int city) {
    for (const auto& [id, row] : readTable<data::CrossGuildBattleCityDataColumns>(server.config().content))
        if (id == city) return row.score;
    return 0;
}

Fights fightsOf(Server& server, int ownServer) {
    Fights out;
    const auto at = standing(server, ownServer);
    for (const auto& [city, guilds] : at) {
        auto& queue = out.queues[city];
        for (const auto& g : guilds) {
            queue.push_back(g.id);
            out.guilds[g.id] = {g, city, 0, 0, 0};
        }
    }
    const int stage = world::stageOf(server, "cross_guild_battle");
    if (stage != kFightStage && stage != 4) return out;
    const std::int64_t now = data::weekSecond(server.now());
    const std::int64_t week = std::int64_t(std::floor(server.now())) - now;
    const std::pair<const char*, const char*> windows[] = {
        {"ActivityState_Fight_Begin_1", "ActivityState_Fight_End_1"},
        {"ActivityState_Fight_Begin_2", "ActivityState_Fight_End_2"}};
    for (auto& [city, queue] : out.queues) {
        const int score = cityScore(server, city);
        for (int w = 0; w < 2; ++w) {
            const std::int64_t begin = moment(server, windows[w].first), end = moment(server, windows[w].second);
            for (std::int64_t k = 0; queue.size() >= 2; ++k) {
                const std::int64_t starts = begin + k * kMatchSeconds, ends = starts + kMatchLength;
                if (ends > end || (stage == kFightStage && now < ends)) break;
                CityMatch m;
                m.warId = std::int64_t(city) * 1000 + (w + 1) * 100 + k + 1;
                m.city = city, m.def = queue[0], m.atk = queue[1], m.endsAt = ends;
                m.fought = fightLines(server, kCityBattleTables, m.atk, m.def, {"city_battle_fights", week, m.warId},
                                      kCityFight);
                const bool atkWon = m.fought.atkWins > m.fought.defWins;
                m.winner = atkWon ? m.atk : m.def;
                auto& winner = out.guilds[m.winner];
                winner.score += score;
                (atkWon ? winner.lostCount : winner.winCount) += 1;
                // The loser waits at the queue's end; a won attack makes the attacker the holder.
                const std::int64_t loser = atkWon ? m.def : m.atk;
                queue.erase(queue.begin(), queue.begin() + 2);
                queue.insert(queue.begin(), m.winner);
                queue.push_back(loser);
                out.finished.push_back(std::move(m));
            }
        }
    }
    return out;
}

s2c::CityRank rankOf(Server& server, const GuildScore& g) {
    return {g.city,         g.guild.id, g.score,    g.guild.name, serverName(server, g.guild.server),
            g.guild.banner, g.winCount, g.lostCount};
}

const bool citySimple = Handlers::add<c2s::GAIN_CITY_BATTLE_SIMPLE_INFO>([](Call& call, const auto&) {
    const Fights fights = fightsOf(call.server, world::serverOf(call.session.account));
    s2c::CITY_BATTLE_SIMPLE_INFO reply;
    reply.cityId = ownCity(call);
    std::vector<s2c::CityFight> cities;
    for (const auto& [city, queue] : fights.queues) {
        std::vector<s2c::CityFightGuild> shown;
        for (std::size_t i = 0; i < queue.size() && i < 2; ++i) {
            const auto& g = fights.guilds.at(queue[i]);
            shown.push_back({g.guild.name, g.guild.banner, g.winCount});
        }
        cities.push_back({city, std::move(shown)});
    }
    reply.simpleInfos = std::move(cities);
    call.push(reply);
});

const bool cityBattleFights =
    Handlers::add<c2s::GAIN_CITY_BATTLE_INFOS>([](Call& call, const c2s::GAIN_CITY_BATTLE_INFOS& r) {
        auto& server = call.server;
        const Fights fights = fightsOf(server, world::serverOf(call.session.account));
        s2c::CITY_BATTLE_INFOS reply;
        std::vector<s2c::CityRank> ranks;
        for (const auto& [id, g] : fights.guilds) ranks.push_back(rankOf(server, g));
        reply.rankInfos = std::move(ranks);
        if (const auto it = fights.queues.find(r.cityId.value_or(0)); it != fights.queues.end())
            reply.battleQueue = it->second;
        const auto own = world::guildOf(server.db(), call.session.account);
        reply.updateCount =
            int(server.db().scalar("SELECT fight_changes FROM city_battle_choices WHERE guild = ?", {own}).value_or(0));
        call.push(reply);
    });

const bool allCities = Handlers::add<c2s::GAIN_ALL_CITY_INFO>([](Call& call, const auto&) {
    auto& server = call.server;
    std::vector<s2c::AllCityGuild> infos;
    for (const auto& [id, g] : fightsOf(server, world::serverOf(call.session.account)).guilds)
        infos.push_back({id, g.score, g.guild.name, serverName(server, g.guild.server)});
    call.push(s2c::ALL_CITY_INFO{std::move(infos)});
});

const bool cityBattleWarInfos =
    Handlers::add<c2s::GAIN_GUILD_BATTLE_WAR_INFOS>([](Call& call, const c2s::GAIN_GUILD_BATTLE_WAR_INFOS& r) {
        auto& server = call.server;
        const std::int64_t week = std::int64_t(std::floor(server.now())) - data::weekSecond(server.now());
        std::vector<s2c::CityWarInfo> reports;
        for (const auto& m : fightsOf(server, world::serverOf(call.session.account)).finished) {
            if (m.city != r.cityId.value_or(0)) continue;
            reports.push_back({m.warId, (week + m.endsAt) * 1000, m.atk, m.def, m.winner, 0, 0});
        }
        call.push(s2c::CROSS_GUILD_BATTLE_WAR_INFOS{std::move(reports)});
    });

const bool cityBattleReplayInfos = Handlers::add<c2s::GAIN_CROSS_GUILD_BATTLE_REPLAY_INFOS>(
    [](Call& call, const c2s::GAIN_CROSS_GUILD_BATTLE_REPLAY_INFOS& r) {
        for (auto& m : fightsOf(call.server, world::serverOf(call.session.account)).finished)
            if (m.warId == r.warId.value_or(0))
                return call.push(
                    s2c::CROSS_GUILD_BATTLE_REPLAY_INFOS{std::move(m.fought.teams), std::move(m.fought.fights)});
        call.refuse(errors::kBadRequest);
    });

const bool lastRank = Handlers::add<c2s::GAIN_LAST_RANK_INFO>([](Call& call, const auto&) {
    auto& server = call.server;
    const int ownServer = world::serverOf(call.session.account);
    auto guilds = qualified(server, ownServer);
    std::stable_sort(guilds.begin(), guilds.end(), [](const world::Guild& a, const world::Guild& b) {
        return a.prosperity != b.prosperity ? a.prosperity > b.prosperity : a.id < b.id;
    });
    s2c::LAST_RANK_INFO reply;
    std::vector<s2c::LastRankGuild> podium;
    for (std::size_t i = 0; i < guilds.size() && i < std::size_t(kPodium); ++i)
        podium.push_back({guilds[i].name, serverName(server, guilds[i].server), guilds[i].banner});
    if (!guilds.empty()) {
        std::vector<s2c::LastRankMember> members;
        for (const auto& m : world::membersOf(server.db(), guilds.front().id)) {
            if (members.size() == std::size_t(kShownMembers)) break;
            if (const auto c = world::card(server, m.playerId)) members.push_back({c->name, c->icon, c->frame});
        }
        reply.members = std::move(members);
    }
    reply.infos = std::move(podium);
    const auto own = world::guildOf(server.db(), call.session.account);
    for (std::size_t i = 0; i < guilds.size(); ++i) {
        if (guilds[i].server == ownServer && !reply.serverInfo) {
            reply.serverInfo = s2c::LastRankGuild{guilds[i].name, serverName(server, ownServer), guilds[i].banner};
            reply.serverRank = int(i) + 1;
        }
        if (guilds[i].id == own) reply.myRank = int(i) + 1;
    }
    // It began in last week's first fight window.
    const std::int64_t week = std::int64_t(std::floor(server.now())) - data::weekSecond(server.now());
    reply.lastOpenTime = (week - data::kSecondsPerWeek + moment(server, "ActivityState_Fight_Begin_1")) * 1000;
    call.push(reply);
});

// --- the battle lines --------------------------------------------------------------------------------------------

/// The caller's guild when it may change its lines now: in the city sign-up and qualified; refused otherwise.
std::optional<guild::Membership> cityBattleEntrant(Call& call) {
    const auto me = guild::membershipOf(call);
    if (!me) return std::nullopt;
    if (world::stageOf(call.server, "cross_guild_battle") != kCityBattleSignUpStage) {
        call.refuse(kOutOfTime);
        return std::nullopt;
    }
    if (!isQualified(call, me->guild)) {
        call.refuse(kCityBattleNotQualified);
        return std::nullopt;
    }
    return me;
}

void cityBattlePushLines(Call& call, std::int64_t guildId) {
    call.push(
        s2c::CROSS_GUILD_BATTLE_MEMBER_INFO{teamsOf(call.server, linesOf(call.server, kCityBattleTables, guildId))});
}

const bool cityBattleMemberInfo = Handlers::add<c2s::QUERY_CROSS_GUILD_BATTLE_MEMBER_INFO>([](Call& call, const auto&) {
    if (const auto me = guild::membershipOf(call)) cityBattlePushLines(call, me->guild);
});

const bool cityBattleApply =
    Handlers::add<c2s::APPLY_CROSS_GUILD_BATTLE>([](Call& call, const c2s::APPLY_CROSS_GUILD_BATTLE& r) {
        const auto me = cityBattleEntrant(call);
        if (me && joinLine(call, kCityBattleTables, me->guild, r.team.value_or(-1)))
            call.push(s2c::APPLY_CROSS_SUCESS{true});
    });

const bool cityBattleUnapply = Handlers::add<c2s::UNAPPLY_CROSS_GUILD_BATTLE>([](Call& call, const auto&) {
    const auto me = cityBattleEntrant(call);
    if (!me) return;
    leaveLine(call, kCityBattleTables, me->guild);
    call.push(s2c::UNAPPLY_CROSS_SUCESS{true});
});

const bool cityBattleElite =
    Handlers::add<c2s::UPDATE_ELITE_CROSS_GUILD_BATTLE>([](Call& call, const c2s::UPDATE_ELITE_CROSS_GUILD_BATTLE& r) {
        const auto me = cityBattleEntrant(call);
        if (!me) return;
        if (me->post != guild::kLeader) return call.refuse(guild::kNoPower);
        if (chooseElite(call, kCityBattleTables, me->guild, r.team.value_or(-1), r.playerId.value_or(0)))
            call.push(s2c::UPDATE_CROSS_ELITE_SUCESS{true});
    });

const bool cityBattleSave = Handlers::add<c2s::UPDATE_CROSS_APPLY>([](Call& call, const c2s::UPDATE_CROSS_APPLY& r) {
    const auto me = cityBattleEntrant(call);
    if (!me) return;
    if (me->post != guild::kLeader) return call.refuse(guild::kNoPower);
    if (saveTeams(call, kCityBattleTables, me->guild, r.teams ? *r.teams : std::vector<c2s::ApplyTeam>{}))
        cityBattlePushLines(call, me->guild);
});

}  // namespace
}  // namespace nf::server::guild_wars
