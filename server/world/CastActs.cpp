/*
 * Keeps a registry of named acts and runs them for cast players from three sources. On each tick
 * the requests queued by DebugActs are served first, then the answers whose time has come, then
 * possibly one act of the cast's own choosing. Requests wait in memory under a lock with a future
 * for their outcome, while answers wait in a database table. A failing act is logged and does not
 * stop the ones after it.
 */
#include "world/CastActs.h"

#include <fmt/format.h>

#include <map>

#include "Server.h"
#include "world/Cast.h"
#include "world/World.h"

namespace nf::server::world {
namespace {

struct Entry {
    std::string name;
    CastActs::Run run;
    ActOptions options;
};

InFileOrder<Entry>& registered() {
    // Local to the function so that it exists at the first registration, whichever file's start-up
    // code runs first.
    static InFileOrder<Entry> list;  // filled once, at start-up, by the features' files
    return list;
}
const std::vector<Entry>& entries() { return registered().all(); }

const Entry* find(std::string_view name) {
    for (const auto& e : entries())
        if (e.name == name) return &e;
    return nullptr;
}

constexpr const char* kDueTable =
    "CREATE TABLE IF NOT EXISTS cast_acts_due (id INTEGER PRIMARY KEY, at REAL NOT NULL, name TEXT NOT NULL, "
    "cast_player"
    " INTEGER NOT NULL, target INTEGER NOT NULL, text TEXT NOT NULL, seed INTEGER NOT NULL)";

void say(const std::string& line) { std::fprintf(stderr, "[server] %s\n", line.c_str()); }

const bool ticker = Tickers::add([](Server& server) {
    server.world().debugActs().serve(
        [&](const std::string& name, const Act& act) { return CastActs::run(server, name, act); });
    CastActs::runDue(server);
    CastActs::live(server);
});

}  // namespace

std::future<bool> DebugActs::ask(std::string name, Act act) {
    auto asked = std::make_unique<Asked>(Asked{std::move(name), std::move(act), {}});
    // The future has to be taken before the push: once queued, the request may be served and
    // destroyed by another thread.
    auto done = asked->done.get_future();
    const std::scoped_lock hold(lock_);
    asked_.push_back(std::move(asked));
    return done;
}

void DebugActs::serve(const std::function<bool(const std::string&, const Act&)>& run) {
    for (;;) {
        std::unique_ptr<Asked> next;
        {
            // Held only to take one request, so that others can be queued while an act runs. Those
            // are served in this same call, as the loop ends only on an empty queue.
            const std::scoped_lock hold(lock_);
            if (asked_.empty()) return;
            next = std::move(asked_.front());
            asked_.pop_front();
        }
        try {
            next->done.set_value(run(next->name, next->act));
        } catch (const std::exception& e) {
            say(fmt::format("cast act {} failed: {}", next->name, e.what()));
            // The asker gets an answer even when the act throws; false also stands for an unknown
            // act or cast player.
            next->done.set_value(false);
        }
    }
}

bool CastActs::add(std::string name, Run run, ActOptions options, std::source_location where) {
    registered().add({std::move(name), std::move(run), options}, where);
    return true;
}

bool CastActs::run(Server& server, std::string_view name, const Act& act) {
    const Entry* entry = find(name);
    if (!entry || !cast(server).player(act.cast)) return false;
    entry->run(server, act);
    return true;
}

void CastActs::at(Server& server, double time, std::string_view name, const Act& act) {
    auto& db = server.db();
    db.exec(kDueTable);
    db.exec("INSERT INTO cast_acts_due (at, name, cast_player, target, text, seed) VALUES (?, ?, ?, ?, ?, ?)",
            {time, std::string(name), act.cast, act.target, act.text, std::int64_t{act.seed}});
}

void CastActs::answer(Server& server, std::string_view name, const Act& act) {
    const CastPlayer* p = cast(server).player(act.cast);
    // A delay of 20 at clock time 500 is stored as 520. An id that is no cast player is queued
    // without delay, and runDue then logs it.
    at(server, server.now() + (p ? p->replyDelay : 0), name, act);
}

std::vector<std::string> CastActs::names() {
    std::vector<std::string> out;
    for (const auto& e : entries()) out.push_back(e.name);
    return out;
}

void CastActs::runDue(Server& server) {
    auto& db = server.db();
    // The table is made by the first at(), so until then there is nothing to query.
    if (!db.scalar("SELECT 1 FROM sqlite_master WHERE name = 'cast_acts_due'")) return;
    for (;;) {
        // One row at a time, with the clock read anew: an act may itself queue an answer that is
        // already due, and it takes its turn here. Equal times go by id.
        const auto rows = db.query(
            "SELECT id, name, cast_player, target, text, seed FROM cast_acts_due WHERE at <= ? ORDER BY at, id LIMIT 1",
            {server.now()});
        if (rows.empty()) return;
        const auto& r = rows[0];
        {
            // Removed and committed before the act runs, so an act that throws is not tried again,
            // and the act does not run inside this transaction.
            Database::Transaction tx(db);
            db.exec("DELETE FROM cast_acts_due WHERE id = ?", {asInt(r[0])});
            tx.commit();
        }
        const Act act{asInt(r[2]), asInt(r[3]), asText(r[4]), static_cast<std::uint32_t>(asInt(r[5]))};
        try {
            if (!run(server, asText(r[1]), act))
                say(fmt::format("cast act {} unknown or without its player", asText(r[1])));
        } catch (const std::exception& e) {
            say(fmt::format("cast act {} failed: {}", asText(r[1]), e.what()));
        }
    }
}

void CastActs::live(Server& server) {
    World& world = server.world();
    if (!world.lifePeriod) return;
    const double now = server.now();
    // The first call only starts the count, so the first act comes a full period later.
    if (!world.lastLived) world.lastLived = now;
    if (now - *world.lastLived < *world.lifePeriod) return;
    // Set to now rather than moved on by one period: with a period of 30, a clock jump from 100 to
    // 1000 gives one act, not thirty.
    world.lastLived = now;
    int weights = 0;
    for (const auto& e : entries()) weights += e.options.life;
    const auto& players = cast(server).players();
    // Leaves before any draw, as both counts are divisors below.
    if (weights == 0 || players.empty()) return;
    auto& choices = world.lifeChoices();
    int pick = static_cast<int>(choices() % static_cast<std::uint32_t>(weights));
    const Entry* chosen = nullptr;
    // Weights 3, 0 and 2 give picks 0 to 4: 0 to 2 take the first act, 3 and 4 the third, and
    // weight 0 is never taken. The pick stays negative after the hit, hence the check on chosen.
    // Weights must not be negative.
    for (const auto& e : entries())
        if ((pick -= e.options.life) < 0 && !chosen) chosen = &e;
    const CastPlayer& who = players[choices() % players.size()];
    // Third draw of the step, after act and player; changing the order of draws changes what a
    // given life seed plays out.
    const Act act{who.playerId, 0, {}, static_cast<std::uint32_t>(choices())};
    try {
        chosen->run(server, act);
    } catch (const std::exception& e) {
        say(fmt::format("cast act {} failed: {}", chosen->name, e.what()));
    }
}

}  // namespace nf::server::world
