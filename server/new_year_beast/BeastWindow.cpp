#include "new_year_beast/BeastWindow.h"

#include <cmath>

#include "encounters/EncounterConstants.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "world/Timetable.h"

namespace nf::server::beasts {
namespace {

constexpr int kOpenStage = 1;
constexpr std::int64_t kLastDay = 13;  // the activities' fortnight, from day 0

}  // namespace

std::int64_t nowMs(Server& server) { return std::int64_t(std::floor(server.now())) * data::kMsPerSecond; }

int constant(Server& server, const char* key, int fallback) { return encounters::constantOr(server, key, fallback); }

bool open(Server& server, const Window& window) {
    const auto span = activities::span(server);
    const double now = server.now();
    return double(span.begin + window.beginAfter) < now &&
           now < double(span.begin + kLastDay * data::kSecondsPerDay + window.endOnLastDay) &&
           world::stageOf(server, window.event) == kOpenStage;
}

s2c::ActivityInfoRecord record(Server& server, const Window& window, int id, int type, const char* name,
                               const char* details) {
    auto r = activities::spanRecord(server, id, type, name, details, "");
    const auto span = activities::span(server);
    r.beginTime = activities::dateText(span.begin + window.beginAfter);
    r.endTime = activities::dateText(span.begin + kLastDay * data::kSecondsPerDay + window.endOnLastDay);
    return r;
}

}  // namespace nf::server::beasts
