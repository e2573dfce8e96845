#pragma once
// The week's timed events from the notice table, each with its state at the moment asked (running, later, over),
// the most relevant first. The town announces the first in a bubble now and then; a notice can lead to its event.
// Unlike every other time in the game, the weekday, hour and minute are the device's own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/common/Manager.h"
#include "game/data/StaticTable.h"
#include "tables/EventNoticementColumns.h"

namespace nf::hubs {

struct EventNoticementRow : data::EventNoticementColumns {};
class EventNoticementTable final : public data::StaticTable<EventNoticementRow> {};
const EventNoticementTable& EventNoticement();

/// A moment of the week: 1 Sunday to 7 Saturday, and the time of day.
struct WeekClock {
    int wday = 1, hour = 0, minute = 0;
};

/// A hour-and-minute text cut at ":", the parts as written (for the bubble) and as numbers (for the rules).
struct DayTime {
    std::string hourText, minuteText;
    int hour = 0, minute = 0;
    int minutes() const { return hour * 60 + minute; }
};
DayTime parseDayTime(const std::string& text);

/// One notice with its state: 1 running, 2 later this week, 3 over for this week.
struct EventNotice {
    const EventNoticementRow* row = nullptr;
    int status = 2;
    DayTime TimeBegin, TimeEnd;
};

/// The state of a notice's row at that moment of the week.
int noticeStatus(const EventNoticementRow& row, WeekClock now);
/// Orders notices by state, weekday, then start and end times (as numbers).
void sortNotices(std::vector<EventNotice>& notices);

class ActivityTipManager final : public Manager {
public:
    /// deviceClock: the device's own clock in seconds since 1970 (the system's when empty).
    explicit ActivityTipManager(std::function<double()> deviceClock = {});

    /// Every notice with its state now (the device's clock and zone), most relevant first.
    void sortByStatus();
    void sortByStatus(WeekClock now);
    const std::vector<EventNotice>& getRventNoticeList() const { return list_; }
    /// The first notice; none when the table has none.
    const EventNotice* getMostRventNotice() const { return list_.empty() ? nullptr : &list_.front(); }
    /// Opens the notice's event: the martial-world hub, the encounters, or the activity hub on its entry.
    void goLyerByType(const EventNotice& notice);

    /// The bubble's pacing: the town shows it when isCanTip, and re-allows it once per 2700 s of play.
    int tipNumber = 1;
    bool isCanTip = true;

private:
    std::function<double()> deviceClock_;
    std::vector<EventNotice> list_;
};

}  // namespace nf::hubs
