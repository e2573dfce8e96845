// The cross-server guild city battle on the stand-in: the qualifying guilds of the own group's servers (each
// server's four guilds of the most prosperity, so that a test puts the own guild in or out by its prosperity), the
// cities the qualified cast guilds stand at, in turn over the city table, and the own guild's chosen city (table
// city_battle_choices, keyed by guild: when it chose, and how often it moved in the fight phase). A city is chosen
// by the leader or a deputy of a qualified guild, in the windows of the stage, not within the cool-down of the last
// choice, and in the fight phase only once.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Server.h"
#include "common/ServerTables.h"
#include "game/data/TimeUtil.h"
#include "guild/Guilds.h"
#include "messages/guild_wars.h"
#include "tables/CrossGuildBattleCityDataColumns.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server::guild_wars {
namespace {

constexpr int kQualifiedPerServer = 4, kShownMembers = 3;
constexpr int kSignUpStage = 2, kFightStage = 3;
/// Refusals, as the error texts name them.
constexpr int kNotQualified = 2301, kOutOfTime = 2302, kCooling = 2303, kChangedOnce = 2304;

void ensure(Database& db) {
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
    return stage == kSignUpStage && (within("ActivityState_2", "ActivityState_Apply_End_1") ||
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
    ensure(db);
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
    ensure(call.server.db());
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

const bool citySimple = Handlers::add<c2s::GAIN_CITY_BATTLE_SIMPLE_INFO>([](Call& call, const auto&) {
    s2c::CITY_BATTLE_SIMPLE_INFO reply;
    reply.cityId = ownCity(call);
    std::vector<s2c::CityFight> cities;
    for (const auto& [city, guilds] : standing(call.server, world::serverOf(call.session.account))) {
        std::vector<s2c::CityFightGuild> shown;
        for (std::size_t i = 0; i < guilds.size() && i < 2; ++i) shown.push_back({guilds[i].name, guilds[i].banner, 0});
        cities.push_back({city, std::move(shown)});
    }
    reply.simpleInfos = std::move(cities);
    call.push(reply);
});

const bool updateCity = Handlers::add<c2s::UPDATE_CITY>([](Call& call, const c2s::UPDATE_CITY& r) {
    auto& server = call.server;
    const auto cities = cityIds(server);
    const int city = r.cityId.value_or(0);
    if (std::ranges::find(cities, city) == cities.end()) return call.refuse(errors::kBadRequest);
    const auto me = guild::membershipOf(call);
    if (!me) return;
    if (me->post != guild::kLeader && me->post != guild::kDeputy) return call.refuse(guild::kNoPower);
    const int stage = world::stageOf(server, "cross_guild_battle");
    if (stage != kFightStage && !isQualified(call, me->guild)) return call.refuse(kNotQualified);
    if (!applyTime(server, stage)) return call.refuse(kOutOfTime);
    auto& db = server.db();
    ensure(db);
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

const bool cityBattle =
    Handlers::add<c2s::GAIN_CITY_BATTLE_INFOS>([](Call& call, const c2s::GAIN_CITY_BATTLE_INFOS& r) {
        auto& server = call.server;
        s2c::CITY_BATTLE_INFOS reply;
        std::vector<s2c::CityRank> ranks;
        std::vector<std::int64_t> queue;
        for (const auto& [city, guilds] : standing(server, world::serverOf(call.session.account)))
            for (const auto& g : guilds) {
                ranks.push_back({city, g.id, 0, g.name, serverName(server, g.server), g.banner, 0, 0});
                if (city == r.cityId.value_or(0)) queue.push_back(g.id);
            }
        reply.rankInfos = std::move(ranks);
        reply.battleQueue = std::move(queue);
        const auto own = world::guildOf(server.db(), call.session.account);
        reply.updateCount =
            int(server.db().scalar("SELECT fight_changes FROM city_battle_choices WHERE guild = ?", {own}).value_or(0));
        call.push(reply);
    });

}  // namespace
}  // namespace nf::server::guild_wars
