// Robbing other players' mines, real players' and the cast's: the list of running mines, a lock per robber (ended by
// itself after two minutes without a challenge), challenges of the owner's or the guard's line-up in fights of type 18
// whose hit points carry over (the carried points are each fighter's attribute 1 below its full hit points, and the end
// report's final states carry them on), the reset of the robber's hit points, and the robbery's success once both teams
// are beaten. The server decides every one of these: it acts only on the mine the sender holds locked and only on a
// fight it began. A real player's mine fights with its own defence line-up; its owner's record and reports tell the
// robbery.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "Server.h"
#include "bag/Bag.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "fight/FightStore.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "mercenaries/Employ.h"
#include "messages/fight.h"
#include "mines/Mines.h"
#include "world/Battles.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::server::mines {
namespace {

constexpr int kShown = 6;
constexpr int kFirstEnemySlot = 9, kCells = 9;
constexpr const char* kFightMark = "mines.fight";

/// Hit points by key ("key:hp;..."): the robber's by hero instance id, a team's by cell 0-8.
using HitPoints = std::map<std::int64_t, double>;

HitPoints hitPointsOf(const std::string& text) {
    HitPoints out;
    std::istringstream in(text);
    std::string entry;
    while (std::getline(in, entry, ';')) {
        const auto colon = entry.find(':');
        if (colon == std::string::npos) continue;
        out[std::atoll(entry.substr(0, colon).c_str())] = std::atof(entry.substr(colon + 1).c_str());
    }
    return out;
}

std::string textOf(const HitPoints& points) {
    std::ostringstream out;
    for (const auto& [key, hp] : points) out << key << ':' << hp << ';';
    return out.str();
}

struct Lock {
    std::int64_t owner = 0;
    int mine = 0;
    double since = 0;
    bool fighting = false;
    std::int64_t report = 0;
    bool beatenOwner = false, beatenGuard = false;
    HitPoints own, ownerTeam, guardTeam;
};

std::optional<Lock> lockOf(Call& call) {
    const auto rows = call.server.db().query(
        "SELECT owner, mine, since, fighting, report, beaten_owner, beaten_guard, own_hp, owner_hp, guard_hp FROM "
        "mine_locks WHERE robber = ?",
        {call.session.account});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows[0];
    return Lock{asInt(r[0]),
                int(asInt(r[1])),
                asReal(r[2]),
                asInt(r[3]) != 0,
                asInt(r[4]),
                asInt(r[5]) != 0,
                asInt(r[6]) != 0,
                hitPointsOf(asText(r[7])),
                hitPointsOf(asText(r[8])),
                hitPointsOf(asText(r[9]))};
}

void saveLock(Call& call, const Lock& l) {
    call.server.db().exec("INSERT OR REPLACE INTO mine_locks VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {call.session.account, l.owner, std::int64_t(l.mine), l.since, std::int64_t(l.fighting),
                           l.report, std::int64_t(l.beatenOwner), std::int64_t(l.beatenGuard), textOf(l.own),
                           textOf(l.ownerTeam), textOf(l.guardTeam)});
}

void dropLock(Call& call) { call.server.db().exec("DELETE FROM mine_locks WHERE robber = ?", {call.session.account}); }

/// Whether a lock still holds: two minutes after the last lock or challenge, the fight's ten while one runs.
bool holds(const Lock& l, double now) {
    return now < l.since + (l.fighting ? kFightSeconds + kLockSeconds : kLockSeconds);
}

/// Another robber's lock on the same mine that still holds.
bool takenByOther(Call& call, std::int64_t owner, int mine) {
    for (const auto& r :
         call.server.db().query("SELECT since, fighting FROM mine_locks WHERE owner = ? AND mine = ? AND robber <> ?",
                                {owner, std::int64_t(mine), call.session.account})) {
        Lock other;
        other.since = asReal(r[0]);
        other.fighting = asInt(r[1]) != 0;
        if (holds(other, call.server.now())) return true;
    }
    return false;
}

/// The enemy team of a side as fighters: the owner's defence (1) or the guard's line-up (2).
std::optional<world::Lineup> teamOf(Server& server, const RobTarget& mine, int side) {
    if (side == 2)
        return mine.guard == 0 ? std::nullopt : employ::guardLineup(server, mine.player, mine.index, mine.guard);
    if (mine.real) return world::lineupOf(server, mine.player, kMine1Type + mine.index - 1);
    return world::lineupOf(server, mine.player);
}

/// Full hit points of a team by cell.
HitPoints fullOf(Server& server, const world::Lineup& team) {
    HitPoints out;
    for (const auto& f : world::fightersOf(server, team, true))
        out[f.posindex.value_or(kFirstEnemySlot) - kFirstEnemySlot] = double(f.maxhp.value_or(0));
    return out;
}

s2c::MineDefenceTeam defenceTeam(Server& server, const world::Lineup& team, const HitPoints& carried) {
    s2c::MineDefenceTeam out;
    out.serverId = world::serverOf(team.playerId);
    const auto card = world::card(server, team.playerId);
    s2c::MineDefenderRecord d;
    d.playerId = team.playerId;
    d.name = team.name;
    d.power = card ? card->power : 0;
    d.icon = team.icon;
    d.headPicFrame = team.frame;
    d.warside.emplace();
    for (const auto& h : team.heroes)
        d.warside->push_back({h.cell, h.roleId, h.record.quality.value_or(1), h.level, 0});
    out.details = d;
    out.paratInfo.emplace();
    const HitPoints full = fullOf(server, team);
    for (const auto& [cell, max] : full) {
        const auto it = carried.find(cell);
        out.paratInfo->push_back({int(cell), float(it == carried.end() ? max : it->second), float(max)});
    }
    return out;
}

s2c::MINE_FORMATION_INFO formationInfo(Call& call, const RobTarget& mine, const Lock& lock) {
    s2c::MINE_FORMATION_INFO out;
    out.infos.emplace();
    if (const auto owner = teamOf(call.server, mine, 1))
        out.infos->push_back(defenceTeam(call.server, *owner, lock.ownerTeam));
    if (const auto guard = teamOf(call.server, mine, 2))
        out.infos->push_back(defenceTeam(call.server, *guard, lock.guardTeam));
    out.myInfos.emplace();
    for (const auto& [id, hp] : lock.own) out.myInfos->push_back({id, float(hp)});
    return out;
}

double secondsLeft(Server& server, const RobTarget& mine) { return double(mine.finish) / 1000 - server.now(); }

/// The owner's copy of a robber's report on a real player's mine, made with its first fight.
std::int64_t ownerReportOf(Call& call, std::int64_t report, const RobTarget& mine) {
    auto& db = call.server.db();
    if (const auto kept = db.scalar("SELECT owner_report FROM mine_report_owners WHERE report = ?", {report}))
        return *kept;
    const auto copy = addReport(db, mine.player, call.server.now(), call.session.account, mine.player, mine.guard);
    db.exec("INSERT INTO mine_report_owners VALUES (?, ?)", {report, copy});
    return copy;
}

const bool freshList = Handlers::add<c2s::FRESH_MINE_LIST>([](Call& call, const c2s::FRESH_MINE_LIST&) {
    Database::Transaction tx(call.server.db());
    const auto mines = robTargets(call.server, call.session.account);
    tx.commit();
    s2c::FRESH_MINE_LIST_RESULT out;
    for (const auto& m : mines) {
        if (int(out.info ? out.info->size() : 0) >= kShown) break;
        const auto card = world::card(call.server, m.player);
        if (!card) continue;
        s2c::LootTargetRecord t;
        t.id = m.index;
        t.minePlayerId = m.player;
        t.serverId = card->server;
        t.playerName = card->name;
        t.power = card->power;
        t.mineIcon = card->icon;
        t.mineHeadIcon = card->frame;
        t.type = m.type;
        t.endTime = m.finish;
        if (m.guard != 0)
            if (const auto guard = world::card(call.server, m.guard)) {
                t.guardPlayerId = m.guard;
                t.guardIcon = guard->icon;
                t.guardHeadIcon = guard->frame;
            }
        if (!out.info) out.info.emplace();
        out.info->push_back(std::move(t));
    }
    call.push(out);
});

const bool lock = Handlers::add<c2s::LOCK_PLAYER_MINE>([](Call& call, const c2s::LOCK_PLAYER_MINE& r) {
    auto& db = call.server.db();
    ensureSchema(db);
    const auto mine = robTarget(call.server, r.minePlayerId.value_or(0), r.mineIndex.value_or(0));
    const auto me = call.session.account;
    if (!mine || mine->player == me || mine->guard == me) return call.refuse(refusals::kNoTarget);
    if (secondsLeft(call.server, *mine) <= kRobbableSeconds) return call.refuse(refusals::kEndsSoon);
    if (takenByOther(call, mine->player, mine->index)) return call.refuse(refusals::kTaken);
    Database::Transaction tx(db);
    auto held = lockOf(call);
    Lock l;
    // The same mine again (after a fight) keeps the carried hit points; another mine starts afresh.
    if (held && held->owner == mine->player && held->mine == mine->index && holds(*held, call.server.now()))
        l = *held;
    else
        l.owner = mine->player, l.mine = mine->index;
    l.since = call.server.now();
    l.fighting = false;
    saveLock(call, l);
    tx.commit();
    call.push(formationInfo(call, *mine, l));
});

/// The sender's lock of the named mine while it holds; a lapsed one is ended.
std::optional<Lock> heldLock(Call& call, std::int64_t owner, int mine) {
    auto l = lockOf(call);
    if (!l || l->owner != owner || l->mine != mine) return std::nullopt;
    if (!holds(*l, call.server.now())) {
        dropLock(call);
        return std::nullopt;
    }
    return l;
}

const bool unlockTarget = Handlers::add<c2s::UNLOCK_PLAYER_MINE>([](Call& call, const c2s::UNLOCK_PLAYER_MINE& r) {
    auto& db = call.server.db();
    ensureSchema(db);
    const auto l = lockOf(call);
    // A lock that lapsed by itself is ended all the same; a mine the sender never locked is refused.
    if (!l || l->owner != r.minePlayerId.value_or(0) || l->mine != r.mineIndex.value_or(0))
        return call.refuse(refusals::kNotLocked);
    dropLock(call);
    call.push(s2c::UNLOCK_PLAYER_MINE_RESULT{});
});

const bool challenge = Handlers::add<c2s::CHALLENGE_MINE>([](Call& call, const c2s::CHALLENGE_MINE& r) {
    auto& db = call.server.db();
    ensureSchema(db);
    const int side = r.side.value_or(0);
    auto l = heldLock(call, r.minePlayerId.value_or(0), r.mineIndex.value_or(0));
    if (!l) return call.refuse(refusals::kNotLocked);
    const auto mine = robTarget(call.server, l->owner, l->mine);
    if (!mine || secondsLeft(call.server, *mine) <= kRobbableSeconds) return call.refuse(refusals::kEndsSoon);
    const auto team = side == 1 || side == 2 ? teamOf(call.server, *mine, side) : std::nullopt;
    if (!team) return call.refuse(errors::kBadRequest);
    if ((side == 1 && l->beatenOwner) || (side == 2 && l->beatenGuard)) return call.refuse(refusals::kSideBeaten);
    // The robber's heroes at their carried hit points; the fallen stay out.
    const auto placed = lineup::mainLineUp(call);
    std::vector<s2c::FightRoleRecord> own;
    for (auto f : fight::playerLineUp(call)) {
        const int slot = f.posindex.value_or(0);
        std::int64_t id = 0;
        for (const auto& [pos, gmid] : placed)
            if (pos - 1 == slot) id = gmid;
        const auto carried = l->own.find(id);
        if (carried != l->own.end()) {
            if (carried->second <= 0) continue;
            fight::setBlood(f, carried->second);
        }
        own.push_back(std::move(f));
    }
    if (own.empty()) return call.refuse(refusals::kAllFallen);
    if (players::counter(call.server, call.session.account, kRobCounter).value < 1)
        return call.refuse(errors::kNoTriesLeft);
    Database::Transaction tx(db);
    players::spendCounter(call.server, call.session.account, kRobCounter, 1);
    const HitPoints& carriedTeam = side == 1 ? l->ownerTeam : l->guardTeam;
    std::vector<s2c::FightRoleRecord> enemies;
    for (auto f : world::fightersOf(call.server, *team, true)) {
        const auto it = carriedTeam.find(f.posindex.value_or(kFirstEnemySlot) - kFirstEnemySlot);
        if (it != carriedTeam.end()) {
            if (it->second <= 0) continue;
            fight::setBlood(f, it->second);
        }
        enemies.push_back(std::move(f));
    }
    if (l->report == 0)
        l->report =
            addReport(db, call.session.account, call.server.now(), call.session.account, mine->player, mine->guard);
    l->since = call.server.now();
    l->fighting = true;
    saveLock(call, *l);
    tx.commit();
    call.session.marks[kFightMark] = side;
    players::pushCounter(call.server, call.session, kRobCounter);
    fight::beginFight(call, kRobFight, std::move(own), std::move(enemies));
});

const bool reset = Handlers::add<c2s::RESET_CHALLENGE_MINE>([](Call& call, const c2s::RESET_CHALLENGE_MINE& r) {
    auto& db = call.server.db();
    ensureSchema(db);
    auto l = heldLock(call, r.minePlayerId.value_or(0), r.mineIndex.value_or(0));
    if (!l) return call.refuse(refusals::kNotLocked);
    if (players::counter(call.server, call.session.account, kRobCounter).value < 1)
        return call.refuse(errors::kNoTriesLeft);
    Database::Transaction tx(db);
    players::spendCounter(call.server, call.session.account, kRobCounter, 1);
    l->own.clear();
    l->since = call.server.now();
    saveLock(call, *l);
    tx.commit();
    players::pushCounter(call.server, call.session, kRobCounter);
    call.push(s2c::RESET_CHALLENGE_MINE_RESULT{});
});

/// The rob fight's end: the final states carry the hit points on, a win beats the side, and a robbery whose teams
/// are all beaten succeeds. A report of a fight the mines did not begin changes nothing.
const bool report =
    fight::setReportHook(kRobFight, [](Call& call, const c2s::FIGHT_END_REQUEST& end, bool win, s2c::FIGHT_RESULT&) {
        const auto marked = fight::takeMark(call, kFightMark);
        if (!marked) return;
        const int side = int(*marked);
        auto& db = call.server.db();
        Database::Transaction tx(db);
        auto l = lockOf(call);
        if (!l || !l->fighting) return;
        const auto mine = robTarget(call.server, l->owner, l->mine);
        if (!mine) {
            dropLock(call);
            return tx.commit();
        }
        const auto placed = lineup::mainLineUp(call);
        HitPoints& team = side == 1 ? l->ownerTeam : l->guardTeam;
        for (const auto& f : end.finalState.value_or(std::vector<c2s::FightFinalStateRecord>{})) {
            const int slot = f.posindex.value_or(-1);
            const double hp = std::max(0.0, double(f.currHp.value_or(0)));
            if (slot >= kFirstEnemySlot && slot < kFirstEnemySlot + kCells) {
                team[slot - kFirstEnemySlot] = hp;
            } else if (slot >= 0 && slot < kCells) {
                for (const auto& [pos, gmid] : placed)
                    if (pos - 1 == slot) l->own[gmid] = hp;
            }
        }
        if (win) {
            if (side == 1) l->beatenOwner = true;
            if (side == 2) l->beatenGuard = true;
        } else {
            // A lost fight: whoever of the robber's heroes the report left out fell.
            for (const auto& [pos, gmid] : placed)
                if (!l->own.contains(gmid)) l->own[gmid] = 0;
        }
        const auto fightId = fight::FightStore(call).endFight(end).value_or(0);
        const auto target = side == 1 ? mine->player : mine->guard;
        addReportFight(db, l->report, 0, fightId, win, call.session.account, target);
        const auto ownerReport = mine->real ? ownerReportOf(call, l->report, *mine) : 0;
        if (ownerReport != 0) addReportFight(db, ownerReport, 0, fightId, win, call.session.account, target);
        const bool robbed = l->beatenOwner && (mine->guard == 0 || l->beatenGuard);
        if (!robbed) {
            l->fighting = false;
            l->since = call.server.now();
            saveLock(call, *l);
            return tx.commit();
        }
        // The loot: a real player's share of what his mine yields, taken from it; a share of what a cast mine yields
        // at its owner's level, whose mine starts anew.
        std::vector<Resource> taken;
        if (mine->real) {
            if (auto owned = savedMine(db, mine->player, mine->index))
                taken = robMine(db, mine->player, *owned, call.session.account, ownerReport);
        } else {
            const auto card = world::card(call.server, mine->player);
            taken = resourcesOf(outputOf(call.server, mine->type, mine->index, card ? card->level : 1));
            for (auto& r : taken) r.amount = std::int64_t(std::floor(double(r.amount) * kRobShare));
            restartCastMine(call.server, *mine);
        }
        const std::string loot = mines::textOf(taken);
        db.exec("UPDATE mine_reports SET success = 1, resource = ? WHERE id = ?", {loot, l->report});
        bag::Changes changes;
        for (const auto& r : taken) {
            if (r.kind == 1)
                bag::addGoods(call, r.goods, r.amount, changes);
            else
                call.grant(tx, r.kind, r.amount);
        }
        dropLock(call);
        tx.commit();
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kCoin});
        call.push(s2c::ROB_MINE_SUCCESS{});
    });

}  // namespace
}  // namespace nf::server::mines
