// The cross-server guild city battle on the stand-in, as far as its entry goes: the qualifying guilds of the own
// group's servers (each server's four guilds of the most prosperity, so that a test puts the own guild in or out by
// its prosperity), the cities the qualified cast guilds stand at, in turn over the city table, and the own guild's
// chosen city (table city_battle_signups, keyed by guild).
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Server.h"
#include "common/ServerTables.h"
#include "messages/guild_wars.h"
#include "tables/CrossGuildBattleCityDataColumns.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::server::guild_wars {
namespace {

constexpr int kQualifiedPerServer = 4, kShownMembers = 3;

void ensure(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS city_battle_signups (guild INTEGER PRIMARY KEY, city INTEGER NOT NULL)");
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
        if (const auto chosen = db.scalar("SELECT city FROM city_battle_signups WHERE guild = ?", {g.id})) {
            at[int(*chosen)].push_back(g);
        } else if (world::cast(server).guild(int(g.id))) {
            at[cities[dealt++ % cities.size()]].push_back(g);
        }
    }
    return at;
}

std::optional<int> ownCity(Call& call) {
    ensure(call.server.db());
    const auto guild = world::guildOf(call.server.db(), call.session.account);
    const auto city = call.server.db().scalar("SELECT city FROM city_battle_signups WHERE guild = ?", {guild});
    return city ? std::optional<int>(int(*city)) : std::nullopt;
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

}  // namespace
}  // namespace nf::server::guild_wars
