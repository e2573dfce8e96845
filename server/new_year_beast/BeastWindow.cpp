/*
 * Turns an event's timetable rows into its window across the activities' days. dailyHours searches
 * the rows afresh on each call, and both open and record add its result to the activities' span,
 * so the announced times and the check agree. Unusable hours raise a DataError, which passes
 * through open and record to their callers.
 */
#include "new_year_beast/BeastWindow.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "encounters/EncounterConstants.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "world/Timetable.h"

namespace nf::server::beasts {
namespace {

constexpr int kOpenStage = 1;
// Counted from 0, so the window ends at the closing hour of the 14th day: with a close of 79200
// (22:00), 13 * 86400 + 79200 = 1202400 seconds after the span begins.
constexpr std::int64_t kLastDay = 13;  // the activities' fortnight, from day 0

}  // namespace

DailyHours dailyHours(Server& server, const Window& window) {
    // The hours of the week's first day: a row of every day is there, and the first opening of the day and the
    // change that follows it are the day's hours.
    const auto& rows = world::timetable(server).rows();
    const auto opening = std::find_if(rows.begin(), rows.end(), [&](const world::TimetableRow& row) {
        return row.event == window.event && row.stage == kOpenStage && row.at < data::kSecondsPerDay;
    });
    if (opening == rows.end()) throw data::DataError("EventTimetable: " + std::string(window.event) + " never opens");
    // Takes the first match in row order, so the rows must be in time order.
    const auto closing = std::find_if(std::next(opening), rows.end(), [&](const world::TimetableRow& row) {
        return row.event == window.event && row.stage != kOpenStage;
    });
    // Closing exactly at midnight is still accepted.
    if (closing == rows.end() || closing->at > data::kSecondsPerDay)
        throw data::DataError("EventTimetable: " + std::string(window.event) + " does not close on its day");
    return {opening->at, closing->at};
}

// Floors before scaling: 12.7 seconds gives 12000.
std::int64_t nowMs(Server& server) { return std::int64_t(std::floor(server.now())) * data::kMsPerSecond; }

int constant(Server& server, const char* key, int fallback) { return encounters::constantOr(server, key, fallback); }

bool open(Server& server, const Window& window) {
    const auto span = activities::span(server);
    const auto hours = dailyHours(server, window);
    const double now = server.now();
    // The two bounds only frame the whole fortnight; the stage check shuts out the hours between
    // one day's close and the next opening.
    return double(span.begin + hours.open) < now &&
           now < double(span.begin + kLastDay * data::kSecondsPerDay + hours.close) &&
           world::stageOf(server, window.event) == kOpenStage;
}

s2c::ActivityInfoRecord record(Server& server, const Window& window, int id, int type, const char* name,
                               const char* details) {
    auto r = activities::spanRecord(server, id, type, name, details, "");
    const auto span = activities::span(server);
    const auto hours = dailyHours(server, window);
    // Replaces the times spanRecord was given by the span.
    r.beginTime = activities::dateText(span.begin + hours.open);
    r.endTime = activities::dateText(span.begin + kLastDay * data::kSecondsPerDay + hours.close);
    return r;
}

}  // namespace nf::server::beasts
