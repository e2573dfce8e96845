/*
 * Turns the rows of the notice table into a sorted list of notices, each with a state computed for
 * one moment of the week. sortByStatus() reads the clock, gives each row its state through
 * noticeStatus(), parses its times and passes the list to sortNotices(). The states are a
 * snapshot: they stay as they are until sortByStatus() runs again.
 */
#include "game/features/hubs/ActivityTipManager.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <tuple>

#include "game/common/FeatureCalls.h"
#include "game/data/BaseDataManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/hubs/HubManagers.h"

namespace nf::hubs {

namespace {

constexpr int kSunday = 1, kDaysInWeek = 7;
constexpr int kRunning = 1, kLater = 2, kOver = 3;
constexpr int kToWulin = 1, kToEncounters = 2;

// The whole text has to be a number: "30" gives 30, while "9a", " 9" and an empty text give 0.
int number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The weekday and time of day in the device's own zone.
WeekClock localWeekClock(double at) {
    const auto seconds = static_cast<std::time_t>(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_wday + 1, local.tm_hour, local.tm_min};
}

}  // namespace

const EventNoticementTable& EventNoticement() { return data::db().table<EventNoticementTable>(); }

// "19:30:00" gives hour 19 and minute 30. Without a colon the whole text is the hour, the minute
// is 0 and its text becomes "00".
DayTime parseDayTime(const std::string& text) {
    DayTime time;
    const auto colon = text.find(':');
    time.hourText = text.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string rest = text.substr(colon + 1);
        time.minuteText = rest.substr(0, rest.find(':'));  // parts after the second are ignored
    }
    time.hour = number(time.hourText);
    time.minute = number(time.minuteText);
    if (time.minuteText.empty()) time.minuteText = "00";
    return time;
}

// Both ends of the time span count as running: with 19:00 to 20:00, 18:59 is later, 19:00 and
// 20:00 are running and 20:01 is over.
int noticeStatus(const EventNoticementRow& row, WeekClock now) {
    // Monday to Saturday are 2 to 7, Sunday (7 or 0 in the table) is 1, as the device counts them.
    const int day = row.week + 1 <= kDaysInWeek ? row.week + 1 : (row.week + 1) % kDaysInWeek;
    if (day == now.wday) {
        const int at = now.hour * 60 + now.minute;
        if (at < parseDayTime(row.timeBegin).minutes()) return kLater;
        if (at <= parseDayTime(row.timeEnd).minutes()) return kRunning;
        return kOver;
    }
    // Sunday closes the table's week although its number here is the lowest, so comparing numbers
    // would call it over from Monday on. On a Wednesday (4), a row with week 7 becomes day 1 and
    // is still later.
    if (day == kSunday) return kLater;
    return now.wday < day ? kLater : kOver;
}

ActivityTipManager::ActivityTipManager(std::function<double()> deviceClock) : deviceClock_(std::move(deviceClock)) {
    sortByStatus();
}

void ActivityTipManager::sortByStatus() {
    sortByStatus(localWeekClock(deviceClock_ ? deviceClock_() : static_cast<double>(std::time(nullptr))));
}

// Rebuilds the list from scratch, so pointers and references into it, such as the one from
// getMostRventNotice(), end here.
void ActivityTipManager::sortByStatus(WeekClock now) {
    list_.clear();
    for (const EventNoticementRow* row : EventNoticement().filter([](const auto&) { return true; }))
        list_.push_back({row, noticeStatus(*row, now), parseDayTime(row->timeBegin), parseDayTime(row->timeEnd)});
    sortNotices(list_);
}

void sortNotices(std::vector<EventNotice>& notices) {
    // Times compare as numbers: 9:00 comes before 10:00.
    const auto key = [](const EventNotice& n) {
        // The weekday is the table's raw value, so a Sunday written as 7 sorts after Saturday's 6.
        // Rows equal in all six parts keep their table order through the stable sort.
        return std::tuple(n.status, n.row->week, n.TimeBegin.hour, n.TimeBegin.minute, n.TimeEnd.hour,
                          n.TimeEnd.minute);
    };
    std::stable_sort(notices.begin(), notices.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

void ActivityTipManager::goLyerByType(const EventNotice& notice) {
    switch (notice.row->gotoType) {
        case kToWulin:
            return the<WulinManager>().showLayer(notice.row->LayerId);
        case kToEncounters:
            return openFeature<encounters::QiyuManager>("encounters", [](auto& qiyu) { qiyu.OpenHomeLayer(); });
        default:
            return the<ActivityManager>().showLayer(notice.row->LayerId);
    }
}

}  // namespace nf::hubs
