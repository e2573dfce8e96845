// The escort race on the stand-in, as far as its entry goes. Each guild has one cart (table escort_carts, keyed by
// guild: its quality) with four parts whose defenders are kept by place (escort_defenders); six carts of the cast's
// guilds of other servers race beside the own. During the race a cart's distance is its quality's score factor for
// every second since the race began; the last race's results rank the carts as they stood at its end.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Server.h"
#include "common/ServerTables.h"
#include "game/data/TimeUtil.h"
#include "messages/escort.h"
#include "tables/BiaoCheCarDataColumns.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server::escort {
namespace {

constexpr int kParts = 4, kRivalCarts = 6, kRaceStage = 2;
constexpr int kEntry = 1, kSignUpList = 2;
constexpr double kRaceLength = 3600;

void ensure(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS escort_carts (guild INTEGER PRIMARY KEY, quality INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS escort_defenders (guild INTEGER NOT NULL, player INTEGER NOT NULL, part INTEGER "
        "NOT NULL, place INTEGER NOT NULL, PRIMARY KEY (guild, player))");
}

struct Racer {
    std::int64_t guild = 0;
    int quality = 1;
    std::string name, banner, serverName;
    int server = 0;
};

int qualityOf(Server& server, std::int64_t guildId) {
    ensure(server.db());
    return int(server.db().scalar("SELECT quality FROM escort_carts WHERE guild = ?", {guildId}).value_or(1));
}

std::string serverName(Server& server, int id) {
    const auto* s = world::cast(server).server(id);
    return s ? s->name : std::string();
}

/// The own guild's cart, when the player has a guild, and the cast's rivals of other servers.
std::vector<Racer> racers(Server& server, std::int64_t ownGuild, int ownServer) {
    std::vector<Racer> out;
    if (const auto g = ownGuild ? world::guild(server.db(), ownGuild) : std::nullopt)
        out.push_back({g->id, qualityOf(server, g->id), g->name, g->banner, serverName(server, g->server), g->server});
    const std::size_t rivalsFrom = out.size();
    for (const auto& g : world::cast(server).guilds()) {
        if (g.server == ownServer || out.size() - rivalsFrom >= std::size_t(kRivalCarts)) continue;
        out.push_back({g.id, 1 + g.id % 4, g.name, g.banner, serverName(server, g.server), g.server});
    }
    return out;
}

double speedOf(Server& server, int quality) {
    const auto table = readTable<data::BiaoCheCarDataColumns>(server.config().content);
    const auto it = table.find(quality);
    return it == table.end() ? 0 : it->second.score_up;
}

/// Seconds the race has run at the moment (its length once it is over).
double raceSeconds(Server& server) {
    if (world::stageOf(server, "escort") != kRaceStage) return kRaceLength;
    const auto began = world::nextChange(server, "escort", server.now() - kRaceLength);
    return began ? std::clamp(server.now() - *began, 0.0, kRaceLength) : 0.0;
}

s2c::EscortCart cartOf(Server& server, const Racer& r, double seconds) {
    s2c::EscortCart cart;
    cart.guildId = r.guild, cart.quality = r.quality, cart.serverName = r.serverName, cart.bannerId = r.banner;
    cart.score = float(speedOf(server, r.quality) * seconds);
    std::vector<s2c::EscortPart> parts;
    for (int type = 1; type <= kParts; ++type) {
        s2c::EscortPart part;
        part.type = type, part.status = 0, part.lastResTime = 0;
        std::vector<s2c::EscortPlayer> players;
        for (const auto& row : server.db().query(
                 "SELECT player FROM escort_defenders WHERE guild = ? AND part = ? ORDER BY place", {r.guild, type})) {
            s2c::EscortPlayer p;
            p.type = 0, p.playerId = asInt(row[0]), p.formationBlood = "";
            if (const auto c = world::card(server, asInt(row[0]))) {
                p.playerName = c->name, p.useCoin = c->icon, p.frameId = c->frame, p.power = c->power;
                p.serverName = serverName(server, c->server), p.guildName = r.name;
            }
            players.push_back(std::move(p));
        }
        part.player = std::move(players);
        parts.push_back(std::move(part));
    }
    cart.partInfo = std::move(parts);
    return cart;
}

/// The carts by distance, farther first, then the lower guild id.
s2c::EscortCartRankInfo cartRanking(Server& server, Call& call, double seconds) {
    const std::int64_t own = world::guildOf(server.db(), call.session.account);
    auto all = racers(server, own, world::serverOf(call.session.account));
    std::stable_sort(all.begin(), all.end(), [&](const Racer& a, const Racer& b) {
        const double da = speedOf(server, a.quality), db = speedOf(server, b.quality);
        return da != db ? da > db : a.guild < b.guild;
    });
    s2c::EscortCartRankInfo info;
    std::vector<s2c::EscortCartRank> ranks;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& r = all[i];
        ranks.push_back({int(i) + 1, r.server % 1000 + 1000 * world::groupOf(r.server), r.serverName, r.name,
                         cartOf(server, r, seconds)});
        if (r.guild == own) info.myRanking = int(i) + 1, info.lastScore = *ranks.back().cardInfo->score;
    }
    info.cardRank = std::move(ranks);
    return info;
}

const bool raceInfo = Handlers::add<c2s::ESCORT_AGENCY_REQUEST>([](Call& call, const auto&) {
    auto& server = call.server;
    const double seconds = raceSeconds(server);
    s2c::ESCORT_AGENCY_RESPONSE reply;
    const std::int64_t own = world::guildOf(server.db(), call.session.account);
    std::vector<s2c::EscortCart> carts;
    for (const auto& r : racers(server, own, world::serverOf(call.session.account)))
        carts.push_back(cartOf(server, r, seconds));
    reply.cardInfo = std::move(carts);
    reply.updateTime = std::int64_t(std::floor(server.now()));
    reply.cardRankInfo = std::vector<s2c::EscortCartRankInfo>{cartRanking(server, call, seconds)};
    reply.targetId = 0, reply.attGuildId = 0, reply.resetTime = 0;
    reply.isEscort = server.db()
                         .scalar("SELECT COUNT(*) FROM escort_defenders WHERE player = ?", {call.session.account})
                         .value_or(0) > 0;
    call.push(reply);
});

const bool oneInfo =
    Handlers::add<c2s::ESCORT_AGENCY_ONE_INFO_REQUEST>([](Call& call, const c2s::ESCORT_AGENCY_ONE_INFO_REQUEST& r) {
        auto& server = call.server;
        const int type = r.type.value_or(0);
        const std::int64_t guildId = r.guildId.value_or(0);
        if (type < kEntry || type > 5) return call.refuse(errors::kBadRequest);
        const std::int64_t own = world::guildOf(server.db(), call.session.account);
        // The defenders' list and the entry are the own guild's cart only.
        if ((type == kEntry || type == kSignUpList) && (own == 0 || guildId != own))
            return call.refuse(errors::kBadRequest);
        const auto all = racers(server, own, world::serverOf(call.session.account));
        const auto it = std::ranges::find_if(all, [&](const Racer& x) { return x.guild == guildId; });
        s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE reply;
        reply.type = type;
        if (it != all.end()) reply.cardInfo = cartOf(server, *it, raceSeconds(server));
        call.push(reply);
    });

const bool history = Handlers::add<c2s::ESCORT_AGENCY_RANK_HISTORY_REQUEST>([](Call& call, const auto&) {
    s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE reply;
    auto carts = cartRanking(call.server, call, kRaceLength);
    // The own server's best guild of the race, and its place.
    const int ownServer = world::serverOf(call.session.account);
    for (const auto& e : *carts.cardRank) {
        const auto g = world::guild(call.server.db(), *e.cardInfo->guildId);
        if (!g || g->server != ownServer) continue;
        carts.myRanking = e.rank, carts.lastScore = e.cardInfo->score;
        carts.myGuildId = g->id, carts.myGuildName = g->name, carts.bannerId = g->banner;
        break;
    }
    reply.cardRankInfo = std::move(carts);
    reply.killRankInfo = s2c::EscortKillRankInfo{};
    call.push(reply);
});

}  // namespace
}  // namespace nf::server::escort
