// The line-ups on the stand-in: the main line-up's position changes and automatic fill, and the whole line-ups of
// the other strategy types, by type or by strategy index. Every account's line-ups are kept in SQLite; a new
// character starts with its main hero and the first starter hero on the main line-up. Its capacity follows the
// player's level (functions 701 to 705 open the places); the grid trial's is 7 and the ladder's that of its first
// grade.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "Server.h"
#include "common/ContentRows.h"
#include "fight/FightCast.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "messages/heroes.h"
#include "messages/lineup.h"
#include "tables/FunctionOpenConfigureColumns.h"
#include "tables/LadderRaceDataColumns.h"

namespace nf::server {
namespace {

constexpr int kLineupMainType = 1, kTrialType = 12, kLadderType = 13, kLineupMaxType = 14;
constexpr int kLadderGrade = 1;
constexpr int kLineupCells = 9;
/// The last place the editor counts as final; the capacity stops there.
constexpr int kMaxCapacity = 5;
constexpr int kFirstPlaceFunction = 700;
constexpr int kTrialCapacity = 7;
/// Where a new character's heroes stand: the main hero in the middle, the first starter before him.
constexpr int kStartCells[] = {5, 2};
/// The order in which the automatic fill takes empty places.
constexpr int kFillOrder[] = {5, 2, 8, 4, 6, 1, 3, 7, 9};

// Error codes of the line-ups.
constexpr int kFully = 3824, kUnitNotFound = 3825, kAtLeastOne = 3829;

using Lineup = std::array<std::int64_t, kLineupCells>;  // element 0 is position 1

const char* const kLineupSchema[] = {
    "CREATE TABLE IF NOT EXISTS lineups (account INTEGER NOT NULL, type INTEGER NOT NULL, pos INTEGER NOT NULL, "
    "gmid INTEGER NOT NULL, PRIMARY KEY (account, type, pos))",
    "CREATE TABLE IF NOT EXISTS lineup_started (account INTEGER PRIMARY KEY)",
};

void ensureLineupSchema(Database& db) {
    for (const char* statement : kLineupSchema) db.exec(statement);
}

/// Strategy index to type, as the client maps them; absent for an index that names no line-up.
std::optional<int> typeOfIndex(int index) {
    static const std::map<int, int> types{{1, 1}, {2, 5}, {3, 10}, {4, 11}, {5, 12}, {13, 13}};
    const auto it = types.find(index);
    if (it == types.end()) return std::nullopt;
    return it->second;
}

std::optional<int> indexOfType(int type) {
    for (const int index : {2, 3, 4, 5, 13})
        if (typeOfIndex(index) == type) return index;
    return std::nullopt;
}

std::map<int, std::function<int(Call&)>>& capacityRules() {
    static std::map<int, std::function<int(Call&)>> rules;
    return rules;
}

int capacity(Call& call, int type) {
    if (type == kTrialType) return kTrialCapacity;
    if (const auto rule = capacityRules().find(type); rule != capacityRules().end()) return rule->second(call);
    // Without the ladder's own rule every player holds its first grade, whose row sets the ladder line-up's size.
    if (type == kLadderType) {
        const auto grades = readTable<data::LadderRaceDataColumns>(call.server.config().content);
        const auto first = grades.find(kLadderGrade);
        return first == grades.end() ? 0 : first->second.formation_count;
    }
    const auto player = players::find(call.server.db(), call.session.account);
    return lineup::mainCapacityAt(call.server, player ? player->level : 1);
}

std::set<std::int64_t> lineupOwnHeroes(Call& call) {
    std::set<std::int64_t> own;
    for (const auto& hero : heroes::heroList(call)) own.insert(hero.userid.value_or(0));
    return own;
}

Lineup lineupLoad(Call& call, int type) {
    Lineup list{};
    for (const auto& row : call.server.db().query("SELECT pos, gmid FROM lineups WHERE account = ? AND type = ?",
                                                  {call.session.account, std::int64_t(type)})) {
        const auto pos = asInt(row[0]);
        if (pos >= 1 && pos <= kLineupCells) list[std::size_t(pos - 1)] = asInt(row[1]);
    }
    return list;
}

void lineupSave(Call& call, int type, const Lineup& list) {
    auto& db = call.server.db();
    db.exec("DELETE FROM lineups WHERE account = ? AND type = ?", {call.session.account, std::int64_t(type)});
    for (int p = 1; p <= kLineupCells; ++p)
        if (const auto id = list[std::size_t(p - 1)]; id != 0)
            db.exec("INSERT INTO lineups VALUES (?, ?, ?, ?)",
                    {call.session.account, std::int64_t(type), std::int64_t(p), id});
}

int lineupCount(const Lineup& list) {
    return int(std::count_if(list.begin(), list.end(), [](auto id) { return id != 0; }));
}

int positionOf(const Lineup& list, std::int64_t id) {
    for (int p = 1; p <= kLineupCells; ++p)
        if (list[std::size_t(p - 1)] == id) return p;
    return 0;
}

/// A new character's main line-up, made once.
void startLineup(Call& call) {
    auto& db = call.server.db();
    if (db.scalar("SELECT COUNT(*) FROM lineup_started WHERE account = ?", {call.session.account}).value_or(0)) return;
    const auto list = heroes::heroList(call);
    Lineup main{};
    const int places = std::min<int>(capacity(call, kLineupMainType), int(std::size(kStartCells)));
    for (int k = 0; k < places && std::size_t(k) < list.size(); ++k)
        main[std::size_t(kStartCells[k] - 1)] = list[std::size_t(k)].userid.value_or(0);
    Database::Transaction tx(db);
    lineupSave(call, kLineupMainType, main);
    db.exec("INSERT INTO lineup_started VALUES (?)", {call.session.account});
    tx.commit();
}

s2c::WAR_MATIX_CONF wholeMain(Call& call) {
    s2c::WAR_MATIX_CONF conf;
    conf.capacity = capacity(call, kLineupMainType);
    conf.configure.emplace();
    const Lineup main = lineupLoad(call, kLineupMainType);
    for (int p = 1; p <= kLineupCells; ++p)
        if (const auto id = main[std::size_t(p - 1)]; id != 0) conf.configure->push_back({id, p - 1});
    return conf;
}

bool validCell(const std::optional<int>& zeroBased) {
    return zeroBased && *zeroBased >= 0 && *zeroBased < kLineupCells;
}

const bool changeIndex = Handlers::add<c2s::CHANGE_INDEX>([](Call& call, const c2s::CHANGE_INDEX& r) {
    ensureLineupSchema(call.server.db());
    if (!validCell(r.fromPos) || !validCell(r.toPos)) return call.refuse(errors::kBadRequest);
    Lineup main = lineupLoad(call, kLineupMainType);
    const int from = *r.fromPos + 1, to = *r.toPos + 1;
    const auto moved = main[std::size_t(from - 1)];
    if (moved == 0) return call.refuse(kUnitNotFound);
    std::swap(main[std::size_t(from - 1)], main[std::size_t(to - 1)]);
    {
        Database::Transaction tx(call.server.db());
        lineupSave(call, kLineupMainType, main);
        tx.commit();
    }
    call.push(s2c::WAR_MATIX_CONF_RESULT{from, to, moved});
});

const bool toBattle = Handlers::add<c2s::TO_BATTLE>([](Call& call, const c2s::TO_BATTLE& r) {
    ensureLineupSchema(call.server.db());
    if (!r.list || r.list->size() != 1 || !validCell(r.list->front().index)) return call.refuse(errors::kBadRequest);
    const auto id = r.list->front().userId.value_or(0);
    if (!lineupOwnHeroes(call).contains(id)) return call.refuse(kUnitNotFound);
    Lineup main = lineupLoad(call, kLineupMainType);
    const int to = *r.list->front().index + 1;
    const int from = positionOf(main, id);
    if (from == 0 && main[std::size_t(to - 1)] == 0 && lineupCount(main) >= capacity(call, kLineupMainType))
        return call.refuse(kFully);
    if (from != 0)
        std::swap(main[std::size_t(from - 1)], main[std::size_t(to - 1)]);
    else
        main[std::size_t(to - 1)] = id;
    {
        Database::Transaction tx(call.server.db());
        lineupSave(call, kLineupMainType, main);
        tx.commit();
    }
    call.push(s2c::WAR_MATIX_CONF_RESULT{from, to, id});
});

const bool outBattle = Handlers::add<c2s::OUT_BATTLE>([](Call& call, const c2s::OUT_BATTLE& r) {
    ensureLineupSchema(call.server.db());
    Lineup main = lineupLoad(call, kLineupMainType);
    const auto id = r.userId.value_or(0);
    const int from = id == 0 ? 0 : positionOf(main, id);
    if (from == 0) return call.refuse(kUnitNotFound);
    if (lineupCount(main) <= 1) return call.refuse(kAtLeastOne);
    main[std::size_t(from - 1)] = 0;
    {
        Database::Transaction tx(call.server.db());
        lineupSave(call, kLineupMainType, main);
        tx.commit();
    }
    call.push(s2c::WAR_MATIX_CONF_RESULT{from, 0, id});
});

// The strongest heroes, each weighed on his own, take the line-up's places up to its capacity: those already on it
// keep their cells, a weaker one gives his cell to a stronger one off it, and the rest fill the empty places. On
// equal power a hero on the line-up stays.
const bool autoFill = Handlers::add<c2s::AUTO_WAR_MATIX>([](Call& call, const c2s::AUTO_WAR_MATIX&) {
    ensureLineupSchema(call.server.db());
    Lineup main = lineupLoad(call, kLineupMainType);
    auto candidates = fight::weighedEachOnHisOwn(call, [](std::int64_t) { return true; });
    std::stable_sort(candidates.begin(), candidates.end(), [&main](const auto& a, const auto& b) {
        const bool aOn = positionOf(main, a.record.userid.value_or(0)) != 0;
        const bool bOn = positionOf(main, b.record.userid.value_or(0)) != 0;
        return std::pair(a.strength.power, aOn) > std::pair(b.strength.power, bOn);
    });
    const auto places = std::size_t(std::max(capacity(call, kLineupMainType), 1));
    if (candidates.size() > places) candidates.resize(places);
    std::set<std::int64_t> chosen;
    for (const auto& hero : candidates) chosen.insert(hero.record.userid.value_or(0));
    // The cells of the heroes who make way, in the fill order, then the empty ones.
    std::vector<int> cells;
    for (const int cell : kFillOrder)
        if (const auto id = main[std::size_t(cell - 1)]; id != 0 && !chosen.contains(id)) cells.push_back(cell);
    for (const int cell : kFillOrder)
        if (main[std::size_t(cell - 1)] == 0) cells.push_back(cell);
    std::vector<s2c::WAR_MATIX_CONF_RESULT> placed;
    auto next = cells.begin();
    for (const auto& hero : candidates) {
        const auto id = hero.record.userid.value_or(0);
        if (positionOf(main, id) != 0 || next == cells.end()) continue;
        const int cell = *next++;
        main[std::size_t(cell - 1)] = id;
        placed.push_back({0, cell, id});  // the hero standing there, if any, leaves with it
    }
    {
        Database::Transaction tx(call.server.db());
        lineupSave(call, kLineupMainType, main);
        tx.commit();
    }
    // Each hero the fill placed comes as one change, as a drop would bring him: the client's line-up guide, which
    // waits for a hero to join, ends with the fill too.
    for (const auto& change : placed) call.push(change);
    call.push(s2c::AUTO_WAR_MATIX_RESULT{});
});

/// Checks and stores a whole typed line-up; false (refused) when it breaks a rule.
bool storeTyped(Call& call, int type, const std::optional<std::vector<std::int64_t>>& ids) {
    ensureLineupSchema(call.server.db());
    if (type < 1 || type >= kLineupMaxType || type == 2 || !ids || ids->size() > std::size_t(kLineupCells)) {
        call.refuse(errors::kBadRequest);
        return false;
    }
    const auto own = lineupOwnHeroes(call);
    Lineup list{};
    std::set<std::int64_t> seen;
    for (std::size_t i = 0; i < ids->size(); ++i) {
        const auto id = (*ids)[i];
        if (id == 0) continue;
        if (!own.contains(id) || !seen.insert(id).second) {
            call.refuse(own.contains(id) ? errors::kBadRequest : kUnitNotFound);
            return false;
        }
        list[i] = id;
    }
    if (lineupCount(list) == 0) {
        call.refuse(kAtLeastOne);
        return false;
    }
    if (lineupCount(list) > capacity(call, type)) {
        call.refuse(kFully);
        return false;
    }
    Database::Transaction tx(call.server.db());
    lineupSave(call, type, list);
    tx.commit();
    return true;
}

const bool byType = Handlers::add<c2s::UPDATE_FORMATION>([](Call& call, const c2s::UPDATE_FORMATION& r) {
    if (storeTyped(call, r.type.value_or(0), r.list)) call.push(s2c::UPDATE_FORMATION_SUCESS{});
});

const bool byIndex = Handlers::add<c2s::FORMATION_REQUEST>([](Call& call, const c2s::FORMATION_REQUEST& r) {
    const auto type = typeOfIndex(r.index.value_or(0));
    if (!type) return call.refuse(errors::kBadRequest);
    if (storeTyped(call, *type, r.list)) call.push(s2c::FORMATION_RESPONSE{});
});

// After the hero list: the main line-up whole, then the typed line-ups that the server names by index.
const bool lineupAtLogin = LoginPushes::add(
    [](Call& call) {
        if (!players::find(call.server.db(), call.session.account)) return;  // no character yet
        ensureLineupSchema(call.server.db());
        startLineup(call);
        call.push(wholeMain(call));
        s2c::ALL_FORMATION_DATA all;
        all.data.emplace();
        for (const auto& row :
             call.server.db().query("SELECT DISTINCT type FROM lineups WHERE account = ? AND type <> ? ORDER BY type",
                                    {call.session.account, std::int64_t(kLineupMainType)}))
            if (const auto index = indexOfType(int(asInt(row[0])))) {
                const Lineup list = lineupLoad(call, int(asInt(row[0])));
                all.data->push_back({*index, std::vector<std::int64_t>(list.begin(), list.end())});
            }
        call.push(all);
    },
    true);

}  // namespace

namespace lineup {

std::vector<std::pair<int, std::int64_t>> mainLineUp(Call& call) { return lineUpOf(call, kLineupMainType); }

int mainCapacity(Call& call) { return capacity(call, kLineupMainType); }

int mainCapacityAt(Server& server, int level) {
    const auto& loaded = server.rows().table<data::FunctionOpenConfigureColumns>();
    int places = 0;
    for (int n = 1; n <= kMaxCapacity; ++n) {
        const auto row = loaded.find(kFirstPlaceFunction + n);
        if (row != loaded.end() && row->second.level <= level) places = n;
    }
    return places;
}
void setCapacityRule(int type, std::function<int(Call&)> rule) { capacityRules()[type] = std::move(rule); }

bool seedFromMain(Call& call, int type) {
    ensureLineupSchema(call.server.db());
    if (lineupCount(lineupLoad(call, type)) > 0) return false;
    const Lineup main = lineupLoad(call, kLineupMainType);
    Lineup seeded{};
    int room = capacity(call, type);
    for (int p = 1; p <= kLineupCells && room > 0; ++p)
        if (const auto id = main[std::size_t(p - 1)]; id != 0) {
            seeded[std::size_t(p - 1)] = id;
            --room;
        }
    const auto index = indexOfType(type);
    if (lineupCount(seeded) == 0 || !index) return false;
    {
        Database::Transaction tx(call.server.db());
        lineupSave(call, type, seeded);
        tx.commit();
    }
    s2c::ALL_FORMATION_DATA all;
    all.data = std::vector<s2c::FormationRecord>{{*index, std::vector<std::int64_t>(seeded.begin(), seeded.end())}};
    call.push(all);
    return true;
}

void pushMainCapacity(Call& call) { call.push(s2c::WAR_MATIX_SIZE_UPDATE{capacity(call, kLineupMainType)}); }

std::vector<std::pair<int, std::int64_t>> lineUpOf(Call& call, int type) {
    ensureLineupSchema(call.server.db());
    std::vector<std::pair<int, std::int64_t>> out;
    const Lineup main = lineupLoad(call, type);
    for (int p = 1; p <= kLineupCells; ++p)
        if (const auto id = main[std::size_t(p - 1)]; id != 0) out.emplace_back(p, id);
    return out;
}

}  // namespace lineup
}  // namespace nf::server
