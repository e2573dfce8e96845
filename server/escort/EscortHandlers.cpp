// The escort race on the stand-in, as far as its entry goes. Each guild has one cart (table escort_carts, keyed by
// guild: its quality) with four parts whose defenders are kept by place (escort_defenders); six carts of the cast's
// guilds of other servers race beside the own. During the race a cart's distance is its quality's score factor for
// every second since the race began; the last race's results rank the carts as they stood at its end.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Server.h"
#include "common/ServerTables.h"
#include "game/data/TimeUtil.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/escort.h"
#include "tables/BiaoCheCarDataColumns.h"
#include "tables/ConstantDataColumns.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::server::escort {
namespace {

constexpr int kParts = 4, kRivalCarts = 6, kSignUpStage = 1, kRaceStage = 2, kTopQuality = 4;
// Error codes of the escort's refusals (the client's texts know them).
constexpr int kOutOfTime = 2311, kPartFull = 2312, kUpgraded = 2313, kNoCart = 2314, kOwnCart = 2315;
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

// --- the sign-up: defenders, their places and the one upgrade ---------------------------------------------------

double constant(Server& server, std::string_view key) {
    const auto constants = readTable<data::ConstantDataColumns>(server.config().content);
    const auto it = constants.find(std::string(key));
    return it == constants.end() ? 0 : std::atof(it->second.value.c_str());
}

int capacityOf(Server& server, int part) {
    static constexpr std::string_view keys[] = {"EscortAgencyFillUpArmor", "EscortAgencyFillUpFlag",
                                                "EscortAgencyFillUpWheel", "EscortAgencyFillUpCarriage"};
    return part >= 1 && part <= kParts ? int(constant(server, keys[part - 1])) : 0;
}

/// Defenders join in the sign-up, and late, for sycee, while the race runs.
bool defendersOpen(Server& server) {
    const int stage = world::stageOf(server, "escort");
    return stage == kSignUpStage || stage == kRaceStage;
}

/// The own cart as the sign-up shows it.
s2c::EscortCart ownCart(Server& server, std::int64_t guildId) {
    const auto g = world::guild(server.db(), guildId);
    Racer r{guildId, qualityOf(server, guildId), g ? g->name : "", g ? g->banner : "", "", g ? g->server : 0};
    r.serverName = serverName(server, r.server);
    return cartOf(server, r, 0);
}

std::vector<std::int64_t> defendersOf(Database& db, std::int64_t guildId, int part) {
    std::vector<std::int64_t> out;
    for (const auto& row :
         db.query("SELECT player FROM escort_defenders WHERE guild = ? AND part = ? ORDER BY place", {guildId, part}))
        out.push_back(asInt(row[0]));
    return out;
}

void saveDefenders(Database& db, std::int64_t guildId, int part, const std::vector<std::int64_t>& players) {
    for (std::size_t i = 0; i < players.size(); ++i)
        db.exec("INSERT OR REPLACE INTO escort_defenders (guild, player, part, place) VALUES (?, ?, ?, ?)",
                {guildId, players[i], part, std::int64_t(i)});
}

const bool enroll =
    Handlers::add<c2s::ESCORT_AGENCY_ENROLL_REQUEST>([](Call& call, const c2s::ESCORT_AGENCY_ENROLL_REQUEST& r) {
        auto& server = call.server;
        const int part = r.partType.value_or(0);
        if (part < 1 || part > kParts) return call.refuse(errors::kBadRequest);
        const auto me = guild::membershipOf(call);
        if (!me) return;
        if (!defendersOpen(server)) return call.refuse(kOutOfTime);
        ensure(server.db());
        auto line = defendersOf(server.db(), me->guild, part);
        const std::int64_t player = call.session.account;
        if (std::ranges::find(line, player) == line.end()) {
            if (int(line.size()) >= capacityOf(server, part)) return call.refuse(kPartFull);
            Database::Transaction tx(server.db());
            const bool late = world::stageOf(server, "escort") == kRaceStage;
            if (late && !call.pay(tx, players::kSycee, std::int64_t(constant(server, "EscortAgencyLateFill")))) return;
            // A defender stands at one part only: leaving the old one closes its gap.
            if (const auto old = server.db().scalar("SELECT part FROM escort_defenders WHERE player = ?", {player})) {
                auto before = defendersOf(server.db(), me->guild, int(*old));
                std::erase(before, player);
                server.db().exec("DELETE FROM escort_defenders WHERE player = ?", {player});
                saveDefenders(server.db(), me->guild, int(*old), before);
            }
            line.push_back(player);
            saveDefenders(server.db(), me->guild, part, line);
            tx.commit();
        }
        call.push(s2c::ESCORT_AGENCY_ENROLL_RESPONSE{ownCart(server, me->guild)});
    });

const bool deploy =
    Handlers::add<c2s::ESCORT_AGENCY_DEPLOY_REQUEST>([](Call& call, const c2s::ESCORT_AGENCY_DEPLOY_REQUEST& r) {
        auto& server = call.server;
        const int part = r.partType.value_or(0);
        const std::int64_t player = r.playerId.value_or(0);
        if (part < 1 || part > kParts) return call.refuse(errors::kBadRequest);
        const auto me = guild::membershipOf(call);
        if (!me) return;
        if (me->post != guild::kLeader) return call.refuse(guild::kNoPower);
        if (!defendersOpen(server)) return call.refuse(kOutOfTime);
        if (world::guildOf(server.db(), player) != me->guild) return call.refuse(guild::kNotMember);
        ensure(server.db());
        const auto old =
            server.db().scalar("SELECT part FROM escort_defenders WHERE guild = ? AND player = ?", {me->guild, player});
        auto line = defendersOf(server.db(), me->guild, part);
        std::erase(line, player);
        if (int(line.size()) >= capacityOf(server, part)) return call.refuse(kPartFull);
        Database::Transaction tx(server.db());
        if (old && int(*old) != part) {
            auto before = defendersOf(server.db(), me->guild, int(*old));
            std::erase(before, player);
            server.db().exec("DELETE FROM escort_defenders WHERE player = ?", {player});
            saveDefenders(server.db(), me->guild, int(*old), before);
        }
        const auto at = std::clamp<std::int64_t>(r.index.value_or(0), 0, std::int64_t(line.size()));
        line.insert(line.begin() + at, player);
        server.db().exec("DELETE FROM escort_defenders WHERE guild = ? AND part = ?", {me->guild, part});
        saveDefenders(server.db(), me->guild, part, line);
        tx.commit();
        call.push(s2c::ESCORT_AGENCY_DEPLOY_RESPONSE{ownCart(server, me->guild)});
    });

const bool upgrade = Handlers::add<c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST>(
    [](Call& call, const c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST& r) {
        auto& server = call.server;
        const int quality = r.quality.value_or(0);
        if (quality < 2 || quality > kTopQuality) return call.refuse(errors::kBadRequest);
        const auto me = guild::membershipOf(call);
        if (!me) return;
        if (me->post != guild::kLeader) return call.refuse(guild::kNoPower);
        if (world::stageOf(server, "escort") != kSignUpStage) return call.refuse(kOutOfTime);
        if (qualityOf(server, me->guild) > 1) return call.refuse(kUpgraded);
        const auto table = readTable<data::BiaoCheCarDataColumns>(server.config().content);
        const auto row = table.find(quality);
        if (row == table.end()) return call.refuse(errors::kBadRequest);
        auto g = world::guild(server.db(), me->guild);
        if (!g) return call.refuse(guild::kGuildGone);
        if (g->prosperity < row->second.consume_boom) return call.refuse(errors::kNotEnough);
        Database::Transaction tx(server.db());
        g->prosperity -= row->second.consume_boom;
        world::saveGuild(server.db(), *g);
        server.db().exec("INSERT OR REPLACE INTO escort_carts (guild, quality) VALUES (?, ?)", {me->guild, quality});
        tx.commit();
        call.push(s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE{quality});
    });

}  // namespace
}  // namespace nf::server::escort
