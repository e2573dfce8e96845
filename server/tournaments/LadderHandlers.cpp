// The cross-server ladder on the stand-in. Each account holds a grade and stars and, for the season (seven days from
// Monday 00:00 UTC+8), six challengers drawn from the cast of the other servers, each met once: a fight the client
// plays (fight type 30) or a stop, which takes one of the grade's stops; a won meeting is a star, a lost fight loses
// one, a grade's last star raises the grade. A sweep meets every challenger not yet met whose power is below the
// player's. When all six are met a new six is drawn. What each meeting counts goes to the missions: a fight as type
// 1, a win as type 2 (so a win counts for both), a sweep as type 101; a fulfilled mission pays its reward once.
// The ladder fights with its own line-up, whose size the grade sets; a first visit makes it of the main line-up's
// first heroes. The grade and stars a season ended on are told once, with the hall's first message of a later season.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "Server.h"
#include "arena/PlayerDetails.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "game/data/TimeUtil.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/login.h"
#include "messages/tournaments.h"
#include "tables/LadderMissionDataColumns.h"
#include "tables/LadderRaceDataColumns.h"
#include "tournaments/Ladder.h"
#include "world/Battles.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

constexpr int kLadderFightType = 30, kChallengers = 6;
/// The ladder's own line-up, which it fights with; its size is the grade's.
constexpr int kLadderLineup = 13;
constexpr int kFightCount = 1, kWinCount = 2, kSweepCount = 101;
/// The switches the ladder needs: the ladder, its rank list, the sweep's staged result.
constexpr int kLadderSwitch = 40, kRankSwitch = 42, kSweepSwitch = 77;
constexpr int kLadderRankRows = 50;
/// The highest grade a player holds (the one above it is only shown), and the cast's places on the rank list.
constexpr int kTopGrade = 21, kCastPlaces = 24;
constexpr int kNotMet = 0, kBeaten = 1, kStopped = 2;
constexpr int kNothingToStop = 3941, kNoStopsLeft = 3942, kNotFulfilled = 3943, kEmptyLineup = 3936;
constexpr const char* kLadderOpponentMark = "ladder.opponent";
/// The coins a won sweep gives.
constexpr std::int64_t kSweepCoins = 2000;

struct LadderStanding {
    int grade = 1, star = 0, stops = 0;
    std::int64_t season = 0;
    std::map<int, int> counts;
    std::set<int> claimed;
};

void ensureLadderSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS ladder_players (account INTEGER PRIMARY KEY, grade INTEGER NOT NULL, star "
        "INTEGER NOT NULL, stops INTEGER NOT NULL, season INTEGER NOT NULL, counts TEXT NOT NULL, claimed TEXT NOT "
        "NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS ladder_challengers (account INTEGER NOT NULL, slot INTEGER NOT NULL, player "
        "INTEGER NOT NULL, grade INTEGER NOT NULL, state INTEGER NOT NULL, PRIMARY KEY (account, slot))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS ladder_last_season (account INTEGER PRIMARY KEY, grade INTEGER NOT NULL, star "
        "INTEGER NOT NULL, told INTEGER NOT NULL)");
}

/// The start of t's season, in seconds: Monday 00:00 UTC+8 of its week.
std::int64_t seasonOf(double t) { return static_cast<std::int64_t>(t) - data::weekSecond(t); }

std::string countsText(const std::map<int, int>& counts) {
    std::string text;
    for (const auto& [type, n] : counts)
        text += (text.empty() ? "" : "|") + std::to_string(type) + "_" + std::to_string(n);
    return text;
}

std::map<int, int> ladderCountsOf(const std::string& text) {
    std::map<int, int> counts;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = std::min(text.find('|', at), text.size());
        const auto piece = text.substr(at, end - at);
        if (const auto cut = piece.find('_'); cut != std::string::npos)
            counts[std::stoi(piece.substr(0, cut))] = std::stoi(piece.substr(cut + 1));
        at = end + 1;
    }
    return counts;
}

std::string claimedText(const std::set<int>& claimed) {
    std::string text;
    for (const int id : claimed) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

const std::map<int, data::LadderRaceDataColumns>& ladderGrades(Server& server) {
    return server.rows().table<data::LadderRaceDataColumns>();
}

std::vector<data::LadderMissionDataColumns> missions(Server& server) {
    return readRows<data::LadderMissionDataColumns>(server.config().content);
}

/// The cast players a challenger is drawn from: those of every other server, strongest first.
std::vector<const world::CastPlayer*> pool(Server& server, int ownServer) {
    std::vector<const world::CastPlayer*> out;
    for (const auto& p : world::cast(server).players())
        if (p.server != ownServer && !p.lineUp.empty()) out.push_back(&p);
    std::stable_sort(out.begin(), out.end(),
                     [&server](auto* a, auto* b) { return world::powerOf(server, *a) > world::powerOf(server, *b); });
    return out;
}

void drawChallengers(Call& call, int grade, int round) {
    auto& db = call.server.db();
    auto candidates = pool(call.server, world::serverOf(call.session.account));
    // The six come from those nearest the player's power, so that some are weaker and some stronger.
    const auto own = world::card(call.server, call.session.account);
    const std::int64_t power = own ? own->power : 0;
    std::stable_sort(candidates.begin(), candidates.end(), [&call, power](auto* a, auto* b) {
        return std::llabs(world::powerOf(call.server, *a) - power) <
               std::llabs(world::powerOf(call.server, *b) - power);
    });
    db.exec("DELETE FROM ladder_challengers WHERE account = ?", {call.session.account});
    for (int slot = 0; slot < kChallengers && !candidates.empty(); ++slot) {
        // Each round starts further down the list, so that a new six differs from the last.
        const auto* p = candidates[std::size_t(slot + round * kChallengers) % candidates.size()];
        const int offered = std::clamp(grade + slot % 3 - 1, 1, kTopGrade);
        db.exec(
            "INSERT OR REPLACE INTO ladder_challengers (account, slot, player, grade, state) VALUES (?, ?, ?, ?, ?)",
            {call.session.account, std::int64_t(slot), p->playerId, std::int64_t(offered), std::int64_t(kNotMet)});
    }
}

void ladderSave(Call& call, const LadderStanding& s) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO ladder_players (account, grade, star, stops, season, counts, claimed) VALUES (?, ?, "
        "?, ?, ?, ?, ?)",
        {call.session.account, std::int64_t(s.grade), std::int64_t(s.star), std::int64_t(s.stops), s.season,
         countsText(s.counts), claimedText(s.claimed)});
}

/// The account's standing; a new season (or the first visit) keeps the grade and draws a fresh six.
LadderStanding standing(Call& call) {
    auto& db = call.server.db();
    ensureLadderSchema(db);
    const std::int64_t season = seasonOf(call.server.now());
    const auto rows =
        db.query("SELECT grade, star, stops, season, counts, claimed FROM ladder_players WHERE account = ?",
                 {call.session.account});
    LadderStanding s;
    if (!rows.empty()) {
        const auto& r = rows.front();
        s = {int(asInt(r[0])), int(asInt(r[1])), int(asInt(r[2])), asInt(r[3]), ladderCountsOf(asText(r[4])), {}};
        for (const int id : idsOf(asText(r[5]))) s.claimed.insert(id);
    }
    if (rows.empty() || s.season != season) {
        if (!rows.empty())
            db.exec("INSERT OR REPLACE INTO ladder_last_season (account, grade, star, told) VALUES (?, ?, ?, 0)",
                    {call.session.account, std::int64_t(s.grade), std::int64_t(s.star)});
        s.season = season;
        s.stops = 0;
        s.counts.clear();
        s.claimed.clear();
        ladderSave(call, s);
        drawChallengers(call, s.grade, 0);
    } else if (db.scalar("SELECT COUNT(*) FROM ladder_challengers WHERE account = ?", {call.session.account})
                   .value_or(0) == 0) {
        drawChallengers(call, s.grade, 0);  // a standing set from outside has none yet
    }
    return s;
}

struct Met {
    std::int64_t player = 0;
    int grade = 0, state = 0;
};

std::vector<Met> challengers(Call& call) {
    std::vector<Met> out;
    for (const auto& r :
         call.server.db().query("SELECT player, grade, state FROM ladder_challengers WHERE account = ? ORDER BY slot",
                                {call.session.account}))
        out.push_back({asInt(r[0]), int(asInt(r[1])), int(asInt(r[2]))});
    return out;
}

void setState(Call& call, int slot, int state) {
    call.server.db().exec("UPDATE ladder_challengers SET state = ? WHERE account = ? AND slot = ?",
                          {std::int64_t(state), call.session.account, std::int64_t(slot)});
}

/// A won meeting: a star, and the grade's last star raises the grade.
void gainStar(Server& server, LadderStanding& s) {
    const auto& rows = ladderGrades(server);
    const auto row = rows.find(s.grade);
    ++s.star;
    if (row != rows.end() && row->second.max_star > 0 && s.star >= row->second.max_star && rows.contains(s.grade + 1)) {
        ++s.grade;
        s.star = 0;
    }
}

std::string ladderServerLabel(Server& server, int serverId) {
    const auto* named = world::cast(server).server(serverId);
    return "S" + std::to_string(world::shownNumber(serverId)) + (named ? " " + named->name : "");
}

s2c::PLAYER_LADDER_MESSAGE mainMessage(Call& call, const LadderStanding& s) {
    s2c::PLAYER_LADDER_MESSAGE out;
    std::vector<s2c::LadderPlayer> list;
    bool open = false;
    for (const auto& met : challengers(call)) {
        const auto card = world::card(call.server, met.player);
        if (!card) continue;
        list.push_back({met.player, card->name, ladderServerLabel(call.server, card->server), card->level, card->power,
                        met.grade, met.state, card->icon, std::nullopt});
        open = open || met.state == kNotMet;
    }
    out.challengers = list;
    out.lastSeasonTime = s.season * 1000;
    out.grade = s.grade;
    out.star = s.star;
    out.stopBattleCount = s.stops;
    out.missionTypes = countsText(s.counts);
    out.drowMissions = claimedText(s.claimed);
    out.status = open ? 0 : 1;
    return out;
}

/// After a meeting: a new six once all are met, then the main message.
void ladderAnswer(Call& call, LadderStanding& s) {
    const auto met = challengers(call);
    if (!met.empty() && std::ranges::none_of(met, [](const Met& m) { return m.state == kNotMet; })) {
        int meetings = 0;
        for (const auto& [type, n] : s.counts) meetings += n;
        drawChallengers(call, s.grade, 1 + meetings / kChallengers);
    }
    ladderSave(call, s);
    call.push(mainMessage(call, s));
    call.push(s2c::MY_LADDER_INFO{s.grade, s.star});
}

/// The challenger at a 0-based position when he is still to be met.
std::optional<Met> openAt(Call& call, int index) {
    const auto met = challengers(call);
    if (index < 0 || index >= static_cast<int>(met.size()) || met[std::size_t(index)].state != kNotMet)
        return std::nullopt;
    return met[std::size_t(index)];
}

const bool capacityRule = [] {
    lineup::setCapacityRule(kLadderLineup, [](Call& call) {
        const auto& rows = ladderGrades(call.server);
        const auto row = rows.find(standing(call).grade);
        return row == rows.end() ? 0 : row->second.formation_count;
    });
    return true;
}();

const bool mainInfo =
    Handlers::add<c2s::GAIN_PLAYER_LADDER_MESSAGE>([](Call& call, const c2s::GAIN_PLAYER_LADDER_MESSAGE&) {
        const LadderStanding s = standing(call);
        // A first visit finds the ladder line-up made of the main line-up's first heroes.
        lineup::seedFromMain(call, kLadderLineup);
        auto out = mainMessage(call, s);
        // The hall shows how the last season ended the first time it opens after it.
        auto& db = call.server.db();
        const auto last = db.query("SELECT grade, star FROM ladder_last_season WHERE account = ? AND told = 0",
                                   {call.session.account});
        if (!last.empty()) {
            out.lastSeasonGrade = s2c::LadderGrade{int(asInt(last[0][0])), int(asInt(last[0][1]))};
            db.exec("UPDATE ladder_last_season SET told = 1 WHERE account = ?", {call.session.account});
        }
        call.push(out);
    });

const bool ladderFormation =
    Handlers::add<c2s::GAIN_LADDER_FORMATION>([](Call& call, const c2s::GAIN_LADDER_FORMATION& r) {
        standing(call);
        const auto met = challengers(call);
        const int index = r.index.value_or(-1);
        if (index < 0 || index >= static_cast<int>(met.size())) return call.refuse(errors::kBadRequest);
        const auto details = playerDetails(call.server, met[std::size_t(index)].player);
        if (!details) return call.refuse(errors::kBadRequest);
        call.push(s2c::LADDER_FORMATION{*details, met[std::size_t(index)].grade});
    });

const bool fight = Handlers::add<c2s::CHALLENGE_LADDER>([](Call& call, const c2s::CHALLENGE_LADDER& r) {
    standing(call);
    const int index = r.index.value_or(-1);
    const auto met = openAt(call, index);
    const auto lineup = met ? world::lineupOf(call.server, met->player) : std::nullopt;
    if (!lineup) return call.refuse(kNothingToStop);
    lineup::seedFromMain(call, kLadderLineup);
    const auto own = world::lineupOf(call.server, call.session.account, kLadderLineup);
    if (!own || own->heroes.empty()) return call.refuse(kEmptyLineup);
    call.session.marks[kLadderOpponentMark] = index;
    fight::beginFight(call, kLadderFightType, world::fightersOf(call.server, *own, false),
                      world::fightersOf(call.server, *lineup, true));
});

const bool ladderResult = fight::setResultHook(kLadderFightType, [](Call& call, int, bool win, s2c::FIGHT_RESULT&) {
    const auto marked = fight::takeMark(call, kLadderOpponentMark);
    if (!marked) return;
    const int index = static_cast<int>(*marked);
    LadderStanding s = standing(call);
    if (!openAt(call, index)) return;
    ++s.counts[win ? kWinCount : kFightCount];
    if (win) {
        setState(call, index, kBeaten);
        gainStar(call.server, s);
    } else if (s.star > 0) {
        --s.star;
    }
    ladderAnswer(call, s);
});

const bool stop = Handlers::add<c2s::LADDER_STOP_BATTLE>([](Call& call, const c2s::LADDER_STOP_BATTLE& r) {
    LadderStanding s = standing(call);
    const int index = r.index.value_or(-1);
    if (!openAt(call, index)) return call.refuse(kNothingToStop);
    const auto row = ladderGrades(call.server).find(s.grade);
    if (row == ladderGrades(call.server).end() || s.stops >= row->second.stop_battle_count)
        return call.refuse(kNoStopsLeft);
    ++s.stops;
    ++s.counts[kWinCount];
    setState(call, index, kStopped);
    gainStar(call.server, s);
    ladderAnswer(call, s);
});

const bool ladderSweep = Handlers::add<c2s::LADDER_SWEEP>([](Call& call, const c2s::LADDER_SWEEP& r) {
    LadderStanding s = standing(call);
    const auto own = world::card(call.server, call.session.account);
    std::vector<s2c::LadderSweepEntry> entries;
    std::vector<s2c::DropItem> gives;
    for (const int index : r.sweepList.value_or(std::vector<int>{})) {
        const auto met = openAt(call, index);
        const auto card = met ? world::card(call.server, met->player) : std::nullopt;
        if (!card) continue;
        const bool won = own && own->power >= card->power;
        std::vector<s2c::DropItem> items;
        if (won) {
            items.push_back({players::kCoin, 0, kSweepCoins});
            gives.push_back(items.back());
            setState(call, index, kBeaten);
            gainStar(call.server, s);
            ++s.counts[kWinCount];
        } else {
            ++s.counts[kFightCount];
        }
        entries.push_back({won, items, card->name, card->power});
    }
    if (entries.empty()) return call.refuse(kNothingToStop);
    ++s.counts[kSweepCount];
    bag::Changes changes;
    {
        Database::Transaction tx(call.server.db());
        giveDrops(call, tx, gives, changes);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin});
    call.push(s2c::LADDER_SWEEP_REPONSE{entries});
    ladderAnswer(call, s);
});

/// The progress of a mission type, as the client counts it from the reported counts.
int ladderProgressOf(const std::map<int, int>& counts, int type) {
    int sum = 0;
    for (const auto& [t, n] : counts)
        if (type < 100 ? (t >= type && t < 100) : t == type) sum += n;
    return sum;
}

const bool ladderClaim = Handlers::add<c2s::DROW_LADDER_MISSION>([](Call& call, const c2s::DROW_LADDER_MISSION& r) {
    LadderStanding s = standing(call);
    const int id = r.missionId.value_or(0);
    const auto all = missions(call.server);
    const auto row = std::ranges::find_if(all, [id](const auto& m) { return m.id == id; });
    if (row == all.end() || s.claimed.contains(id) || ladderProgressOf(s.counts, row->type) < row->num)
        return call.refuse(kNotFulfilled);
    const auto gives = configuredRewards(call.server, std::to_string(row->award));
    bag::Changes changes;
    {
        Database::Transaction tx(call.server.db());
        giveDrops(call, tx, gives, changes);
        s.claimed.insert(id);
        ladderSave(call, s);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(mainMessage(call, s));
    call.push(s2c::REWARD_INFO{gives});
});

const bool ladderRank = Handlers::add<c2s::GAIN_LADDER_RANK>([](Call& call, const c2s::GAIN_LADDER_RANK&) {
    const LadderStanding own = standing(call);
    struct Place {
        std::int64_t player = 0;
        int grade = 0, star = 0;
        std::int64_t power = 0;
    };
    std::vector<Place> places;
    for (const auto& r : call.server.db().query("SELECT account, grade, star FROM ladder_players"))
        if (const auto card = world::card(call.server, asInt(r[0])))
            places.push_back({asInt(r[0]), int(asInt(r[1])), int(asInt(r[2])), card->power});
    // The strongest of the cast stand on the list by their power, the first at the top grade.
    const auto cast = pool(call.server, 0);
    for (std::size_t i = 0; i < cast.size() && static_cast<int>(i) < kCastPlaces; ++i)
        places.push_back({cast[i]->playerId, std::max(1, kTopGrade - static_cast<int>(i)), static_cast<int>(i % 4),
                          world::powerOf(call.server, *cast[i])});
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.grade != b.grade) return a.grade > b.grade;
        if (a.star != b.star) return a.star > b.star;
        return a.power > b.power;
    });
    std::vector<s2c::LadderPlayer> infos;
    for (const auto& p : places) {
        if (static_cast<int>(infos.size()) == kLadderRankRows) break;
        const auto card = world::card(call.server, p.player);
        infos.push_back({p.player, card->name, ladderServerLabel(call.server, card->server), card->level, card->power,
                         p.grade, std::nullopt, card->icon, p.star});
    }
    call.push(s2c::LADDER_RANK{infos, own.grade, own.star});
});

const bool ladderLogin = LoginPushes::add([](Call& call) {
    for (const int id : {kLadderSwitch, kRankSwitch, kSweepSwitch})
        call.push(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{id, true, 0, 0}});
    const LadderStanding s = standing(call);
    call.push(s2c::MY_LADDER_INFO{s.grade, s.star});
});

}  // namespace
namespace ladder {

void setStanding(Server& server, std::int64_t account, int grade, int star, int stops) {
    auto& db = server.db();
    ensureLadderSchema(db);
    db.exec(
        "INSERT OR REPLACE INTO ladder_players (account, grade, star, stops, season, counts, claimed) VALUES (?, ?, "
        "?, ?, ?, '', '')",
        {account, std::int64_t(grade), std::int64_t(star), std::int64_t(stops), seasonOf(server.now())});
}

int gradeOf(Server& server, std::int64_t account) {
    auto& db = server.db();
    ensureLadderSchema(db);
    return static_cast<int>(db.scalar("SELECT grade FROM ladder_players WHERE account = ?", {account}).value_or(0));
}

}  // namespace ladder
}  // namespace nf::server
