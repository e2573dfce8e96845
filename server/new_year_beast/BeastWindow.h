#pragma once
// What the two New-Year beasts share on the stand-in: the clock's whole second in milliseconds, a constant of the
// beasts' rows, and an event's window: from a time of the activities' first day to a time of their last day, and
// inside the timetable's daily hours of the event, with the activity record that announces that window.
#include <cstdint>
#include <string_view>

#include "Server.h"
#include "messages/events.h"

namespace nf::server::beasts {

struct Window {
    std::string_view event;                         // the timetable's name of the daily hours
    std::int64_t beginAfter = 0, endOnLastDay = 0;  // seconds into the first and into the last day
};

std::int64_t nowMs(Server& server);
/// A constant of the static data, or the fallback when the row is missing.
int constant(Server& server, const char* key, int fallback);
/// The event runs now: inside the window's days and the timetable's daily hours.
bool open(Server& server, const Window& window);
/// The events centre's record of the event over the window's days.
s2c::ActivityInfoRecord record(Server& server, const Window& window, int id, int type, const char* name,
                               const char* details);

}  // namespace nf::server::beasts
