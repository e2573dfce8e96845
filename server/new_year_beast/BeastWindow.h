#pragma once
// What the two New-Year beasts share on the stand-in: the clock's whole second in milliseconds, a constant of the
// beasts' rows, and an event's window: the timetable's daily hours of the event on each day of the activities'
// fortnight, with the activity record that announces that window (its begin and end times are the hours' opening
// and closing, which the client's daily window and the screens' clocks read).
#include <cstdint>
#include <string_view>

#include "Server.h"
#include "messages/events.h"

namespace nf::server::beasts {

struct Window {
    std::string_view event;  // the timetable's name of the daily hours
};

/// The event's daily hours in the timetable, as seconds into the day: when its open stage begins and when the
/// next stage follows it.
struct DailyHours {
    std::int64_t open = 0, close = 0;
};
DailyHours dailyHours(Server& server, const Window& window);

std::int64_t nowMs(Server& server);
/// A constant of the static data, or the fallback when the row is missing.
int constant(Server& server, const char* key, int fallback);
/// The event runs now: inside the window's days and the timetable's daily hours.
bool open(Server& server, const Window& window);
/// The events centre's record of the event over the window's days.
s2c::ActivityInfoRecord record(Server& server, const Window& window, int id, int type, const char* name,
                               const char* details);

}  // namespace nf::server::beasts
