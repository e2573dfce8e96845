/*
 * Works out which stage each event is in from weekly rows and tells the sessions. The rows are
 * checked, spread over the days and sorted by event and week second as the table is built, and
 * rowAt leans on that order. A row in event_stages overrides the table, both in stageOf and in the
 * ticker. Features register a push at start-up; the login hook calls each push and leaves two
 * marks on the session, and the ticker compares those marks with the current stage to find who
 * must be told.
 */
#include "world/Timetable.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Server.h"
#include "common/ContentRows.h"
#include "game/data/TimeUtil.h"
#include "tables/EventTimetableColumns.h"

namespace nf::server::world {
namespace {

constexpr int kEveryDay = 0, kMonday = 1, kSunday = 7;

/// "HH:MM" as seconds of the day; nothing when it is not a time of day.
std::optional<std::int64_t> timeOfDay(const std::string& text) {
    // The length is checked first so that the fixed positions below exist: "7:05" has four
    // characters and is refused. The digit check comes before std::stoi, which would throw on
    // letters and accept a sign. "05:30" gives 5 * 3600 + 30 * 60 = 19800.
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    for (std::size_t i : {0u, 1u, 3u, 4u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int hours = std::stoi(text.substr(0, 2)), minutes = std::stoi(text.substr(3, 2));
    if (hours > 23 || minutes > 59) return std::nullopt;
    return std::int64_t{hours} * 3600 + minutes * 60;
}

struct StageTeller {
    StagePush push;
    StageGate gate;
};

// The map lives inside the function because onStage runs from static initialisers of other source
// files, possibly before this file's own; the first call builds it, whoever makes it.
std::map<std::string, StageTeller, std::less<>>& pushes() {
    static std::map<std::string, StageTeller, std::less<>> all;
    return all;
}

// Runs before each access to event_stages, so it must be harmless to repeat. The old row is copied
// before its table is dropped, and OR IGNORE lets a force already set for the championship win
// over it.
void ensureTimetableSchema(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS event_stages (event TEXT PRIMARY KEY, stage INTEGER NOT NULL)");
    // The championship's status set by hand had a table of its own; its row becomes the championship's force.
    if (db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'champion_season'").value_or(0) > 0) {
        db.exec(
            "INSERT OR IGNORE INTO event_stages (event, stage) "
            "SELECT 'championship', status FROM champion_season WHERE id = 1");
        db.exec("DROP TABLE champion_season");
    }
}

// The stage the session last saw of an event, and the one it was told (0 while its level held it back).
std::string markOf(std::string_view event) { return "stage." + std::string(event); }
std::string toldMarkOf(std::string_view event) { return "stage.told." + std::string(event); }

/// Whether the player's level keeps him out of an event that is running.
bool heldBack(Server& server, const Session& session, const StageTeller& teller, int stage) {
    // Stage 0 is the same message for everyone, so it needs no level query.
    if (stage == 0 || !teller.gate) return false;
    const auto level = server.db().scalar("SELECT level FROM players WHERE account = ?", {session.account});
    // An account without a player row counts as level 0; a level equal to the gate's is let in.
    return level.value_or(0) < teller.gate(server);
}

// Keeps the real stage and the told one apart: the first shows the ticker that the stage moved,
// the second that the player is still held back. Both marks are set before the push, so a push
// that asks toldStage gets the new answer.
void tell(Server& server, Session& session, const std::string& event, const StageTeller& teller, int stage) {
    const int told = heldBack(server, session, teller, stage) ? 0 : stage;
    session.marks[markOf(event)] = stage;
    session.marks[toldMarkOf(event)] = told;
    Call call(server, session, 0);
    teller.push(call, told);
}

// After every login each event with a push tells its stage.
const bool atLogin = LoginPushes::add([](Call& call) {
    for (const auto& [event, teller] : pushes())
        tell(call.server, call.session, event, teller, stageOf(call.server, event));
});

// As the clock passes a change, or a force is set or lifted, the sessions that saw another stage hear the new one;
// a player held back from a running event hears its stage once his level has reached the event's.
const bool onTime = Tickers::add([](Server& server) {
    const auto sessions = server.loggedIn();
    if (sessions.empty() || pushes().empty()) return;
    ensureTimetableSchema(server.db());
    // All forces are read in one query a tick instead of one per event through stageOf; the
    // precedence must stay the same in both places.
    std::map<std::string, int, std::less<>> forced;
    for (const auto& row : server.db().query("SELECT event, stage FROM event_stages"))
        forced[asText(row[0])] = static_cast<int>(asInt(row[1]));
    const std::int64_t now = data::weekSecond(server.now());
    for (const auto& [event, teller] : pushes()) {
        const auto force = forced.find(event);
        const int stage = force != forced.end() ? force->second : timetable(server).stageAt(event, now);
        for (Session* session : sessions) {
            const auto seen = session->marks.find(markOf(event));
            // Without a mark the session has not had its login push, which brings its first stage.
            if (seen == session->marks.end()) continue;
            const bool held = toldStage(*session, event) != stage;
            // With stage 2 and a gate of 30, a player of level 28 has seen 2 and was told 0.
            // Nothing is sent while both stay so; at level 30 heldBack turns false and he is told
            // 2.
            if (seen->second != stage || (held && !heldBack(server, *session, teller, stage)))
                tell(server, *session, event, teller, stage);
        }
    }
});

}  // namespace

Timetable Timetable::read(const std::filesystem::path& content) {
    std::vector<TimetableRow> rows;
    for (const auto& row : readRows<data::EventTimetableColumns>(content)) {
        const auto at = timeOfDay(row.at);
        const auto where = "EventTimetable row " + std::to_string(row.id) + ": ";
        if (!at) throw data::DataError(where + "the time \"" + row.at + "\" is not HH:MM");
        if (row.day < kEveryDay || row.day > kSunday)
            throw data::DataError(where + "day " + std::to_string(row.day) + " is not 0 (every day) or 1 to 7");
        // Day 0 becomes seven rows with the same id, one a day. Days count from 1, hence the minus
        // one: day 3 at 05:00 is 2 * 86400 + 18000 = 190800.
        const int first = row.day == kEveryDay ? kMonday : row.day, last = row.day == kEveryDay ? kSunday : row.day;
        for (int day = first; day <= last; ++day)
            rows.push_back({row.id, row.event, row.stage, (day - 1) * data::kSecondsPerDay + *at, row.in_row != 0});
    }
    return Timetable(std::move(rows));
}

Timetable::Timetable(std::vector<TimetableRow> rows) : rows_(std::move(rows)) {
    std::stable_sort(rows_.begin(), rows_.end(), [](const TimetableRow& a, const TimetableRow& b) {
        return a.event != b.event ? a.event < b.event : a.at < b.at;
    });
    // Sorting has put equal starts of one event side by side, so comparing neighbours finds every
    // clash, such as a daily row meeting a Monday row at the same time.
    for (std::size_t i = 1; i < rows_.size(); ++i)
        if (rows_[i].event == rows_[i - 1].event && rows_[i].at == rows_[i - 1].at)
            throw data::DataError("EventTimetable rows " + std::to_string(rows_[i - 1].id) + " and " +
                                  std::to_string(rows_[i].id) + " start " + rows_[i].event + " at the same time");
}

const TimetableRow* Timetable::rowAt(std::string_view event, std::int64_t weekSecond) const {
    const TimetableRow* found = nullptr;
    const TimetableRow* last = nullptr;
    for (const TimetableRow& row : rows_) {
        if (row.event != event) continue;
        // Rows of an event ascend in time, so found ends as the latest start not after weekSecond.
        // With starts at 1000 and 5000, second 500 finds none and takes the row at 5000, still
        // running from the week before.
        last = &row;
        if (row.at <= weekSecond) found = &row;
    }
    return found ? found : last;
}

int Timetable::stageAt(std::string_view event, std::int64_t weekSecond) const {
    const TimetableRow* row = rowAt(event, weekSecond);
    return row ? row->stage : 0;
}

bool Timetable::inRowAt(std::string_view event, std::int64_t weekSecond) const {
    const TimetableRow* row = rowAt(event, weekSecond);
    return row && row->inRow;
}

std::vector<std::int64_t> Timetable::changes() const {
    std::set<std::int64_t> at;
    for (const TimetableRow& row : rows_) at.insert(row.at);
    return {at.begin(), at.end()};
}

std::vector<std::string> Timetable::events() const {
    std::vector<std::pair<int, std::string>> firsts;
    for (const TimetableRow& row : rows_) {
        const auto same = [&](const auto& e) { return e.second == row.event; };
        const auto it = std::find_if(firsts.begin(), firsts.end(), same);
        // The rows are sorted by event name here, so the table's order is recovered from each
        // event's smallest row id.
        if (it == firsts.end())
            firsts.emplace_back(row.id, row.event);
        else
            it->first = std::min(it->first, row.id);
    }
    std::sort(firsts.begin(), firsts.end());
    std::vector<std::string> names;
    for (auto& [id, name] : firsts) names.push_back(std::move(name));
    return names;
}

const Timetable& timetable(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) { return Timetable::read(content); });
}

int stageOf(Server& server, std::string_view event) {
    auto& db = server.db();
    ensureTimetableSchema(db);
    // The test is whether a row exists, not its value: an event forced to stage 0 stays at 0
    // whatever the timetable says.
    if (const auto forced = db.scalar("SELECT stage FROM event_stages WHERE event = ?", {std::string(event)}))
        return static_cast<int>(*forced);
    return timetable(server).stageAt(event, data::weekSecond(server.now()));
}

void forceStage(Server& server, std::string_view event, int stage) {
    ensureTimetableSchema(server.db());
    server.db().exec("INSERT OR REPLACE INTO event_stages (event, stage) VALUES (?, ?)",
                     {std::string(event), std::int64_t{stage}});
}

void unforceStage(Server& server, std::string_view event) {
    ensureTimetableSchema(server.db());
    server.db().exec("DELETE FROM event_stages WHERE event = ?", {std::string(event)});
}

std::optional<double> nextChange(Server& server, std::string_view event, double t) {
    const Timetable& table = timetable(server);
    const std::int64_t now = data::weekSecond(t);
    const int stage = table.stageAt(event, now);
    std::optional<std::int64_t> best;
    for (const TimetableRow& row : table.rows()) {
        // Rows that repeat the current stage are no change and are passed over. The stage compared
        // is the timetable's own, so a force has no effect here.
        if (row.event != event || row.stage == stage) continue;
        std::int64_t ahead = row.at - now;
        // A start already passed comes round next week: at second 100000, a row at 86400 is 604800
        // - 13600 = 591200 seconds ahead.
        if (ahead <= 0) ahead += data::kSecondsPerWeek;
        if (!best || ahead < *best) best = ahead;
    }
    if (!best) return std::nullopt;
    return std::floor(t) + double(*best);
}

std::int64_t weekOf(double t) { return static_cast<std::int64_t>(std::floor(t)) - data::weekSecond(t); }

bool onStage(std::string event, StagePush push, StageGate gate) {
    // A second registration under the same event name replaces the first.
    pushes()[std::move(event)] = {std::move(push), std::move(gate)};
    return true;
}

int toldStage(const Session& session, std::string_view event) {
    const auto told = session.marks.find(toldMarkOf(event));
    return told == session.marks.end() ? 0 : static_cast<int>(told->second);
}

}  // namespace nf::server::world
