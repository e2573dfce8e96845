// The escort race's requests on the stand-in. Each guild has one cart (table escort_carts, keyed by guild: its
// quality) with four parts whose defenders are kept by place (escort_defenders); six carts of the cast's guilds of
// other servers race beside the own (escort/EscortRace.h). During the race a cart's distance is its quality's score
// factor for every second since the race began; the last race's results rank the carts as they stood at its end.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Server.h"
#include "common/ServerTables.h"
#include "escort/EscortRace.h"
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

// The highest quality an upgrade may ask for. A cart counts as quality 1 until its upgrade, so
// requests run from 2 to 4.
constexpr int kTopQuality = 4;
// Error codes of the escort's refusals (the client's texts know them).
constexpr int kOutOfTime = 2311, kPartFull = 2312, kUpgraded = 2313, kNoCart = 2314, kOwnCart = 2315, kResting = 2316,
              kArmourFirst = 2317, kLineFallen = 2318;
// Three unrelated sets of numbers share this line: kEntry and kSignUpList are values of the
// one-cart request's type, kArmour is a part number, and the last two are values of the target
// request's kind.
constexpr int kEntry = 1, kSignUpList = 2, kArmour = 1, kNameTarget = 0, kWithdrawTarget = 1;
// In seconds, compared with marks that hold whole seconds.
constexpr std::int64_t kPushEvery = 10;
// Key of the session mark holding the whole second of the last race push. Its presence is what
// makes a session a follower: raceClock passes over sessions without it.
constexpr std::string_view kPushedMark = "escort.race";

// Asking for the race also subscribes the session to it. The mark is set at every stage, so a
// player who asked before the race is pushed to once it runs. Setting it to the present second
// puts the next push ten seconds after this answer.
const bool raceInfoHandler = Handlers::add<c2s::ESCORT_AGENCY_REQUEST>([](Call& call, const auto&) {
    // Settling comes before raceInfo so that the answer shows the fights up to this moment rather
    // than up to the last tick.
    if (world::stageOf(call.server, "escort") == kRaceStage) settle(call.server);
    call.session.marks[std::string(kPushedMark)] = std::int64_t(std::floor(call.server.now()));
    call.push(raceInfo(call));
});

const bool oneInfo =
    Handlers::add<c2s::ESCORT_AGENCY_ONE_INFO_REQUEST>([](Call& call, const c2s::ESCORT_AGENCY_ONE_INFO_REQUEST& r) {
        auto& server = call.server;
        const int type = r.type.value_or(0);
        const std::int64_t guildId = r.guildId.value_or(0);
        if (type < kEntry || type > 5) return call.refuse(errors::kBadRequest);
        // 0 stands for a player without a guild, which is why the check below tests for it as well
        // as for a different guild.
        const std::int64_t own = world::guildOf(server.db(), call.session.account);
        // The defenders' list and the entry are the own guild's cart only.
        if ((type == kEntry || type == kSignUpList) && (own == 0 || guildId != own))
            return call.refuse(errors::kBadRequest);
        const auto all = racers(server, own, world::serverOf(call.session.account));
        const auto it = std::ranges::find_if(all, [&](const Racer& x) { return x.guild == guildId; });
        s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE reply;
        reply.type = type;
        // A guild that is not racing is no error here: the reply still goes out with its type, but
        // without a cart.
        if (it != all.end()) reply.cardInfo = cartOf(server, *it, raceSeconds(server));
        call.push(reply);
    });

const bool history = Handlers::add<c2s::ESCORT_AGENCY_RANK_HISTORY_REQUEST>([](Call& call, const auto&) {
    s2c::ESCORT_AGENCY_RANK_HISTORY_RESPONSE reply;
    // Passing the full race length as the elapsed time ranks the carts as they stand at the
    // finish, whatever the time of the request.
    auto carts = cartRanking(call.server, call, kRaceLength);
    // The own server's best guild of the race, and its place.
    const int ownServer = world::serverOf(call.session.account);
    // The first entry from the player's server is taken as its best, so this relies on the ranking
    // being ordered best first. Entries without a guild record are passed over. If none matches,
    // the fields stay as cartRanking left them.
    for (const auto& e : *carts.cardRank) {
        const auto g = world::guild(call.server.db(), *e.cardInfo->guildId);
        if (!g || g->server != ownServer) continue;
        carts.myRanking = e.rank, carts.lastScore = e.cardInfo->score;
        carts.myGuildId = g->id, carts.myGuildName = g->name, carts.bannerId = g->banner;
        break;
    }
    // The move must come after the loop, which both reads the ranking's entries and fills in its
    // own-server fields.
    reply.cardRankInfo = std::move(carts);
    // The own server's best killer of the race.
    auto kills = killRanking(call.server, call.session.account);
    // The same search as for the carts, with the killer's card giving his server, icon and frame.
    // It too depends on the list being ordered best first and stops at the first match.
    for (const auto& e : *kills.killRank) {
        const auto c = world::card(call.server, *e.playerId);
        if (!c || c->server != ownServer) continue;
        kills.myRanking = e.rank, kills.lastScore = float(*e.killCount), kills.myPlayerId = e.playerId;
        kills.myPlayerName = e.playerName, kills.useCoin = c->icon, kills.frameId = c->frame,
        kills.guildName = e.guildName;
        break;
    }
    reply.killRankInfo = std::move(kills);
    call.push(reply);
});

// --- the sign-up: defenders, their places and the one upgrade ---------------------------------------------------

int capacityOf(Server& server, int part) {
    // The order of the keys is the numbering of the parts: part 1 is the armour (kArmour) and
    // reads keys[0], part 4 is the carriage and reads keys[3]. Reordering them would give the
    // parts each other's capacities. A part outside the range has capacity 0, so nobody fits in
    // it.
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
    // The cart is put together from the guild's own record instead of being searched for among the
    // racers, and with 0 elapsed seconds. A guild without a record gives empty texts and server 0.
    const auto g = world::guild(server.db(), guildId);
    Racer r{guildId, qualityOf(server, guildId), g ? g->name : "", g ? g->banner : "", "", g ? g->server : 0};
    r.serverName = serverName(server, r.server);
    return cartOf(server, r, 0);
}

// The position in the returned list is the defender's place, which saveDefenders writes back.
// Callers edit the list and save it to renumber the part.
std::vector<std::int64_t> defendersOf(Database& db, std::int64_t guildId, int part) {
    std::vector<std::int64_t> out;
    for (const auto& row :
         db.query("SELECT player FROM escort_defenders WHERE guild = ? AND part = ? ORDER BY place", {guildId, part}))
        out.push_back(asInt(row[0]));
    return out;
}

// Places are renumbered from 0 in list order: with B taken out of A, B, C, A is saved at 0 and C
// at 1. This only writes rows and removes none, so a caller that drops a player from the list must
// delete his row itself.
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
        // A player already at this part changes nothing and pays nothing; he just gets the cart
        // again. Repeating the request is therefore harmless, even in the race.
        if (std::ranges::find(line, player) == line.end()) {
            // Room is checked before the payment, so a full part never costs sycee.
            if (int(line.size()) >= capacityOf(server, part)) return call.refuse(kPartFull);
            // The fee, leaving the old part and joining the new one belong to one transaction,
            // committed only when all three are done.
            Database::Transaction tx(server.db());
            const bool late = world::stageOf(server, "escort") == kRaceStage;
            // Only the race stage charges. Since the check above looks at the requested part
            // alone, a defender who changes parts during the race pays for the move as well.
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

// The guild's leader places a member at a chosen part and position, whether he is already a
// defender or not. It serves both for moving between parts and for reordering within one.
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
        // This also refuses an absent player id, which becomes 0.
        if (world::guildOf(server.db(), player) != me->guild) return call.refuse(guild::kNotMember);
        ensure(server.db());
        const auto old =
            server.db().scalar("SELECT part FROM escort_defenders WHERE guild = ? AND player = ?", {me->guild, player});
        auto line = defendersOf(server.db(), me->guild, part);
        // The player is taken out before the room is counted, so that reordering within a full
        // part works: with capacity 3 and three defenders including him, the count is 2 and he may
        // be put back elsewhere.
        std::erase(line, player);
        if (int(line.size()) >= capacityOf(server, part)) return call.refuse(kPartFull);
        Database::Transaction tx(server.db());
        // Only a change of part needs the old line closed up here. A move within the same part is
        // covered by the rewrite of that part below.
        if (old && int(*old) != part) {
            auto before = defendersOf(server.db(), me->guild, int(*old));
            std::erase(before, player);
            server.db().exec("DELETE FROM escort_defenders WHERE player = ?", {player});
            saveDefenders(server.db(), me->guild, int(*old), before);
        }
        // The index counts places in the line without the player. In a line of two, index 9
        // becomes 2 and appends him; a negative or absent index becomes 0 and puts him first. The
        // clamp keeps the insert within the vector.
        const auto at = std::clamp<std::int64_t>(r.index.value_or(0), 0, std::int64_t(line.size()));
        line.insert(line.begin() + at, player);
        // The whole part is cleared and written anew, since an insert in the middle shifts the
        // place of everyone after it.
        server.db().exec("DELETE FROM escort_defenders WHERE guild = ? AND part = ?", {me->guild, part});
        saveDefenders(server.db(), me->guild, part, line);
        tx.commit();
        call.push(s2c::ESCORT_AGENCY_DEPLOY_RESPONSE{ownCart(server, me->guild)});
    });

// Unlike the defenders, the quality can change only in the sign-up, so it stays fixed during the
// race, where it sets the cart's speed.
const bool upgrade = Handlers::add<c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST>(
    [](Call& call, const c2s::ESCORT_AGENCY_UPDATE_QUALITY_REQUEST& r) {
        auto& server = call.server;
        const int quality = r.quality.value_or(0);
        if (quality < 2 || quality > kTopQuality) return call.refuse(errors::kBadRequest);
        const auto me = guild::membershipOf(call);
        if (!me) return;
        if (me->post != guild::kLeader) return call.refuse(guild::kNoPower);
        if (world::stageOf(server, "escort") != kSignUpStage) return call.refuse(kOutOfTime);
        // Any quality above 1 means the single upgrade is spent. A guild may go straight from 1 to
        // 4, but one that chose 2 cannot go on to 3.
        if (qualityOf(server, me->guild) > 1) return call.refuse(kUpgraded);
        const auto table = readTable<data::BiaoCheCarDataColumns>(server.config().content);
        const auto row = table.find(quality);
        if (row == table.end()) return call.refuse(errors::kBadRequest);
        auto g = world::guild(server.db(), me->guild);
        if (!g) return call.refuse(guild::kGuildGone);
        // The price is the requested quality's row alone, not the sum of the steps below it.
        // Prosperity exactly equal to the price is enough.
        if (g->prosperity < row->second.consume_boom) return call.refuse(guild::kProsperityShort);
        // The price and the new quality are committed together, so a guild cannot lose prosperity
        // without getting its cart.
        Database::Transaction tx(server.db());
        g->prosperity -= row->second.consume_boom;
        world::saveGuild(server.db(), *g);
        server.db().exec("INSERT OR REPLACE INTO escort_carts (guild, quality) VALUES (?, ?)", {me->guild, quality});
        tx.commit();
        call.push(s2c::ESCORT_AGENCY_UPDATE_QUALITY_RESPONSE{quality});
    });

// --- the race: the rally target, attacks, rests, and the race info every ten seconds ----------------------------

/// The carts racing as the player sees them.
std::vector<Racer> raceOf(Call& call) {
    return racers(call.server, world::guildOf(call.server.db(), call.session.account),
                  world::serverOf(call.session.account));
}

const bool target = Handlers::add<c2s::ESCORT_AGENCY_TARGET_REQUEST>([](Call& call,
                                                                        const c2s::ESCORT_AGENCY_TARGET_REQUEST& r) {
    auto& server = call.server;
    // An absent kind becomes -1 and is refused, because a default of 0 would pass for naming a
    // target.
    const int kind = r.kind.value_or(-1);
    const std::int64_t guildId = r.guildId.value_or(0);
    if (kind != kNameTarget && kind != kWithdrawTarget) return call.refuse(errors::kBadRequest);
    const auto me = guild::leaderOf(call);
    if (!me) return;
    if (world::stageOf(server, "escort") != kRaceStage) return call.refuse(kOutOfTime);
    if (guildId == me->guild) return call.refuse(kOwnCart);
    const auto all = raceOf(call);
    if (std::ranges::none_of(all, [&](const Racer& x) { return x.guild == guildId; })) return call.refuse(kNoCart);
    ensure(server.db());
    // Naming replaces the guild's earlier target. Withdrawing deletes only if the given guild is
    // still the target, so a late withdrawal of an old target leaves a newer one in place.
    if (kind == kNameTarget)
        server.db().exec("INSERT OR REPLACE INTO escort_targets (guild, target) VALUES (?, ?)", {me->guild, guildId});
    else
        server.db().exec("DELETE FROM escort_targets WHERE guild = ? AND target = ?", {me->guild, guildId});
    // The answer is read back from the table, so it tells the target that really stands, or 0 when
    // there is none.
    call.push(s2c::ESCORT_AGENCY_TARGET_RESPONSE{
        server.db().scalar("SELECT target FROM escort_targets WHERE guild = ?", {me->guild}).value_or(0)});
});

// This only records whom the player attacks and with what health; no damage is worked out here.
// The fights themselves are left to settle, which raceClock and the race info request call.
const bool attack =
    Handlers::add<c2s::ESCORT_AGENCY_ATTACK_REQUEST>([](Call& call, const c2s::ESCORT_AGENCY_ATTACK_REQUEST& r) {
        auto& server = call.server;
        const std::int64_t guildId = r.guildId.value_or(0);
        const int part = r.partType.value_or(0);
        if (part < 1 || part > kParts) return call.refuse(errors::kBadRequest);
        if (world::stageOf(server, "escort") != kRaceStage) return call.refuse(kOutOfTime);
        const auto all = raceOf(call);
        const auto cart = std::ranges::find_if(all, [&](const Racer& x) { return x.guild == guildId; });
        if (cart == all.end()) return call.refuse(kNoCart);
        const std::int64_t me = call.session.account;
        if (guildId == world::guildOf(server.db(), me)) return call.refuse(kOwnCart);
        // The other three parts open to attack only once this cart's armour is broken.
        if (part != kArmour && !broken(server, guildId, kArmour)) return call.refuse(kArmourFirst);
        ensure(server.db());
        const auto health = server.db().query("SELECT health FROM escort_attacks WHERE player = ?", {me});
        // A stored health of 0 or less bars every further attack until a rest deletes the row. No
        // row at all means a fresh line-up.
        if (!health.empty() && asReal(health[0][0]) <= 0) return call.refuse(kLineFallen);
        // Health carries over when the player changes cart or part: one who stood at 40 starts on
        // the new target at 40, not at 100.
        const double kept = health.empty() ? 100.0 : asReal(health[0][0]);
        server.db().exec("INSERT OR REPLACE INTO escort_attacks (player, guild, part, health) VALUES (?, ?, ?, ?)",
                         {me, guildId, std::int64_t(part), kept});
        call.push(s2c::ESCORT_AGENCY_ATTACK_RESPONSE{cartOf(server, *cart, raceSeconds(server))});
    });

// A rest takes the player out of his attack with his line-up whole again and starts its cool-down, within which he
// may rest "EscortAgencyRest" times more.
const bool rest = Handlers::add<c2s::ESCORT_AGENCY_REST_REQUEST>([](Call& call,
                                                                    const c2s::ESCORT_AGENCY_REST_REQUEST&) {
    auto& server = call.server;
    if (world::stageOf(server, "escort") != kRaceStage) return call.refuse(kOutOfTime);
    ensure(server.db());
    const std::int64_t me = call.session.account;
    const auto now = std::int64_t(std::floor(server.now()));
    // These are the values of a first rest, or of one after the cool-down has run out: a new
    // window from now, with no repeats used.
    std::int64_t since = now, again = 0;
    const auto last = server.db().query("SELECT at, again FROM escort_rests WHERE player = ?", {me});
    // Repeats keep the window's first start, so they do not lengthen it. With a window of 60
    // seconds and 2 repeats, a rest at 1000 stores again 0, later ones store 1 and 2, and a fourth
    // before 1060 is refused. At 1060 itself the comparison fails and a new window begins.
    if (!last.empty() && double(asInt(last[0][0])) + constant(server, "EscortAgencyRestInTime") > double(now)) {
        if (double(asInt(last[0][1])) >= constant(server, "EscortAgencyRest")) return call.refuse(kResting);
        since = asInt(last[0][0]), again = asInt(last[0][1]) + 1;
    }
    // Healing and the use of the rest are committed together. Deleting the attack row is what
    // makes the line-up whole, as attack reads a missing row as 100.
    Database::Transaction tx(server.db());
    server.db().exec("DELETE FROM escort_attacks WHERE player = ?", {me});
    server.db().exec("INSERT OR REPLACE INTO escort_rests (player, at, again) VALUES (?, ?, ?)", {me, since, again});
    tx.commit();
    call.push(s2c::ESCORT_AGENCY_REST_RESPONSE{since});
});

// While the race runs its fights are settled and every player who follows it (who asked for it, or logged in while
// it runs) hears the race every ten seconds; a new sign-up forgets the last race.
const bool raceClock = Tickers::add([](Server& server) {
    const int stage = world::stageOf(server, "escort");
    if (stage == kSignUpStage) {
        ensure(server.db());
        // The count keeps the clearing to sign-ups that still find a clock row from a race,
        // instead of running it on every tick.
        if (server.db().scalar("SELECT COUNT(*) FROM escort_clock").value_or(0) > 0) clearRace(server.db());
        return;
    }
    if (stage != kRaceStage) return;
    const auto sessions = server.loggedIn();
    // With nobody logged in, the tick ends before settling.
    if (sessions.empty()) return;
    // Settling happens on every tick of the race and once for all sessions, ahead of the pushes,
    // so all followers are told of the same settled state.
    settle(server);
    const std::int64_t now = std::int64_t(std::floor(server.now()));
    for (Session* session : sessions) {
        const auto pushed = session->marks.find(kPushedMark);
        // A session pushed to at 1000 is skipped at 1009 and served at 1010. Those with account 0
        // or without the mark are not followers.
        if (session->account == 0 || pushed == session->marks.end() || now - pushed->second < kPushEvery) continue;
        pushed->second = now;
        Call call(server, *session, 0);
        call.push(raceInfo(call));
    }
});

// A player who logs in while the race runs hears it at once.
const bool raceAtLogin = LoginPushes::add([](Call& call) {
    // The mark is set back by one full interval so that the next tick finds the push due: a login
    // at 1000 stores 990, and 1000 - 990 is no longer below 10. The push itself is left to
    // raceClock, which settles the fights first.
    if (world::stageOf(call.server, "escort") == kRaceStage)
        call.session.marks[std::string(kPushedMark)] = std::int64_t(std::floor(call.server.now())) - kPushEvery;
});

}  // namespace
}  // namespace nf::server::escort
