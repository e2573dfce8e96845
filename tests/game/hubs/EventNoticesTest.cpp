// The weekly event notices: each row's state at a moment of the week, and the order that puts the most relevant
// first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/features/hubs/ActivityTipManager.h"
#include "game/model/PlayerFixture.h"

namespace nf::test {
namespace {

using hubs::EventNoticementRow;
using hubs::WeekClock;

EventNoticementRow row(int week, std::string begin, std::string end, int id = 1) {
    EventNoticementRow r;
    r.id = id;
    r.week = week;
    r.timeBegin = std::move(begin);
    r.timeEnd = std::move(end);
    return r;
}

constexpr int kSun = 1, kMon = 2, kWed = 4, kSat = 7;

TEST(EventNoticesTest, AStateFollowsTheDeviceWeekdayAndTimeToTheMinute) {
    struct Case {
        EventNoticementRow notice;
        WeekClock now;
        int status;
    };
    const Case cases[] = {
        {row(1, "20:00", "21:30"), {kMon, 19, 59}, 2},
        {row(1, "20:00", "21:30"), {kMon, 20, 0}, 1},
        {row(1, "20:00", "21:30"), {kMon, 21, 30}, 1},
        {row(1, "20:00", "21:30"), {kMon, 21, 31}, 3},
        {row(1, "20:00", "20:30"), {kMon, 20, 45}, 3},
        {row(7, "10:00", "22:00"), {kMon, 12, 0}, 2},  // Sunday's event on a Monday is still to come
        {row(7, "10:00", "22:00"), {kSun, 12, 0}, 1},
        {row(0, "10:00", "22:00"), {kSun, 12, 0}, 1},  // 0 is Sunday too
        {row(1, "20:00", "21:00"), {kSun, 12, 0}, 2},  // on Sunday the whole week lies ahead
        {row(2, "20:00", "21:00"), {kWed, 12, 0}, 3},
        {row(4, "20:00", "21:00"), {kWed, 12, 0}, 2},
        {row(3, "12", "13"), {kWed, 12, 0}, 1},     // an hour without minutes is that hour sharp
        {row(3, "x:y", "1:00"), {kWed, 0, 30}, 1},  // a part that is no number counts 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(hubs::noticeStatus(c.notice, c.now), c.status)
            << "week " << c.notice.week << " " << c.notice.timeBegin << "-" << c.notice.timeEnd << " at day "
            << c.now.wday << " " << c.now.hour << ":" << c.now.minute;
}

TEST(EventNoticesTest, ATimeKeepsItsTextsAndReadsItsNumbers) {
    const auto time = hubs::parseDayTime("9:05:30");
    EXPECT_EQ(time.hourText, "9");
    EXPECT_EQ(time.minuteText, "05");
    EXPECT_EQ(time.minutes(), 9 * 60 + 5);
    EXPECT_EQ(hubs::parseDayTime("12").minuteText, "00");
}

struct EventNoticesOrderTest : PlayerFixture {};

TEST_F(EventNoticesOrderTest, RunningComeFirstThenLaterThenOverWithTimesComparedAsNumbers) {
    hubs::ActivityTipManager tips;
    // The shipped week on a Wednesday at 20:30: the champions' final runs.
    tips.sortByStatus({kWed, 20, 30});
    const auto& list = tips.getRventNoticeList();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().status, 1);
    EXPECT_EQ(tips.getMostRventNotice()->row->name, "武林大会决赛");
    for (std::size_t i = 1; i < list.size(); ++i) {
        const auto& a = list[i - 1];
        const auto& b = list[i];
        ASSERT_LE(a.status, b.status);
        if (a.status == b.status) {
            ASSERT_LE(a.row->week, b.row->week);
        }
    }
}

// The server championship fights on Saturdays (its timetable and its rule text): its notice runs then, not on Sunday.
TEST_F(EventNoticesOrderTest, TheChampionshipsNoticeRunsOnTheSaturdayItsTimetableOpens) {
    hubs::ActivityTipManager tips;
    const auto statusOf = [&tips](WeekClock at) {
        tips.sortByStatus(at);
        for (const auto& notice : tips.getRventNoticeList())
            if (notice.row->name == "争霸赛") return notice.status;
        return 0;
    };
    EXPECT_EQ(statusOf({kSat, 10, 30}), 1);
    EXPECT_EQ(statusOf({kSun, 10, 30}), 2);  // on Sunday the whole week lies ahead
}

TEST(EventNoticesTest, TimesOfOneStateAndDaySortAsNumbers) {
    // 9:00 before 10:00, and 20:05 before 20:10, which a comparison of texts would turn round.
    const std::vector<EventNoticementRow> rows{row(3, "10:00", "11:00", 1), row(3, "9:00", "9:30", 2),
                                               row(3, "20:10", "21:00", 3), row(3, "20:5", "21:00", 4),
                                               row(2, "23:00", "23:30", 5)};
    std::vector<hubs::EventNotice> notices;
    for (const auto& r : rows)
        notices.push_back({&r, 2, hubs::parseDayTime(r.timeBegin), hubs::parseDayTime(r.timeEnd)});
    notices.back().status = 3;
    hubs::sortNotices(notices);
    std::vector<int> ids;
    for (const auto& n : notices) ids.push_back(n.row->id);
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 4, 3, 5}));
}

}  // namespace
}  // namespace nf::test
