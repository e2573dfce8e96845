// The week clock and the timetable of the timed events: week seconds in UTC+8, stages from the one table (wrapping
// at the week's end), the layout rules the table must keep, forced stages, and the pushes that logged-in players
// hear as the stand-in's clock passes a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <fmt/format.h>

#include "common/ServerTables.h"
#include "game/data/TableFile.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "messages/guild_wars.h"
#include "messages/lineup.h"
#include "support/Content.h"
#include "support/StandInClient.h"
#include "tables/ActivitiesTipsDataColumns.h"
#include "trials/Refusals.h"
#include "world/Timetable.h"

namespace nf::test {
namespace {

using server::world::Timetable;
using server::world::TimetableRow;

constexpr double kEpoch = 1798848000;  // the journeys' clock: 2027-01-02 00:00 UTC
constexpr std::int64_t kDay = 86400, kHour = 3600;
/// Week seconds of a day (1 Monday .. 7 Sunday) and an hour of it, in UTC+8.
constexpr std::int64_t at(int day, int hour, int minute = 0) { return (day - 1) * kDay + hour * kHour + minute * 60; }

TEST(WeekClock, CountsTheWeekFromMondayMidnightInTheServersZone) {
    struct Case {
        double t;
        std::int64_t second;
        int day;
    };
    const Case cases[] = {
        {kEpoch, at(6, 8), 6},                             // Saturday 08:00 UTC+8
        {kEpoch + 40 * kHour - 1, at(7, 23, 59) + 59, 7},  // Sunday 23:59:59
        {kEpoch + 40 * kHour, 0, 1},                       // Monday 00:00
        {kEpoch - 8 * kHour + 0.75, at(6, 0), 6},          // a fraction of a second still counts as the second
        {0, at(4, 8), 4},                                  // 1970-01-01 00:00 UTC was a Thursday, 08:00 here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data::weekSecond(c.t), c.second) << c.t;
        EXPECT_EQ(data::weekDay(c.t), c.day) << c.t;
    }
}

TEST(Timetable, AStageLastsUntilTheEventsNextRowAndTheWeekWraps) {
    const Timetable table({{1, "war", 1, at(1, 0), true},
                           {2, "war", 3, at(5, 14), true},
                           {3, "war", 0, at(6, 0), false},
                           {4, "boss", 1, at(3, 12), false}});
    struct Case {
        const char* event;
        std::int64_t second;
        int stage;
    };
    const Case cases[] = {
        {"war", at(1, 0), 1},    {"war", at(5, 13, 59), 1}, {"war", at(5, 14), 3},
        {"war", at(6, 8), 0},    {"boss", at(1, 0), 1},  // before its only row: the row of the week before
        {"nobody", at(2, 0), 0},                         // an event without rows is closed
    };
    for (const auto& c : cases) EXPECT_EQ(table.stageAt(c.event, c.second), c.stage) << c.event << " " << c.second;
    EXPECT_TRUE(table.inRowAt("war", at(5, 15)));
    EXPECT_FALSE(table.inRowAt("war", at(6, 1)));
    EXPECT_EQ(table.changes(), (std::vector<std::int64_t>{at(1, 0), at(3, 12), at(5, 14), at(6, 0)}));
    EXPECT_THROW(Timetable({{1, "war", 1, at(1, 0), false}, {2, "war", 2, at(1, 0), false}}), data::DataError);
}

// The content's own table: every event rests when the journeys' clock starts, and the town's row of event buttons,
// which has room for three, never holds more.
TEST(Timetable, TheWeekLeavesTheJourneysEpochQuietAndTheTownsRowUncrowded) {
    const Timetable table = Timetable::read(contentDir());
    const std::set<std::string> restingAtOne{"championship"};
    const std::int64_t epoch = data::weekSecond(kEpoch);
    for (const auto& event : table.events()) {
        EXPECT_EQ(table.stageAt(event, epoch), restingAtOne.contains(event) ? 1 : 0) << event;
        EXPECT_FALSE(table.inRowAt(event, epoch)) << event;
    }
    for (const std::int64_t change : table.changes()) {
        std::vector<std::string> shown;
        for (const auto& event : table.events())
            if (table.inRowAt(event, change)) shown.push_back(event);
        EXPECT_LE(shown.size(), 3u) << "week second " << change << ": " << ::testing::PrintToString(shown);
    }
    // The guild war's face of the championship button shows only on Friday before 19:30, so its war runs then.
    EXPECT_EQ(table.stageAt("guild_war", at(5, 14, 5)), 3);
    EXPECT_EQ(table.stageAt("championship", at(6, 10)), 2);
}

/// "HH:MM - HH:MM": when the event's stage begins on the day (1 Monday .. 7 Sunday, the first such row from it) and
/// when its next row follows.
std::string hoursOf(const Timetable& table, std::string_view event, int stage, int day) {
    const auto clock = [](std::int64_t second) {
        const std::int64_t minutes = second % kDay / 60;
        return fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
    };
    const auto& rows = table.rows();
    const auto open = std::find_if(rows.begin(), rows.end(), [&](const TimetableRow& r) {
        return r.event == event && r.stage == stage && r.at >= (day - 1) * kDay;
    });
    const auto next = std::find_if(open + 1, rows.end(), [&](const TimetableRow& r) { return r.event == event; });
    return clock(open->at) + " - " + clock(next->at);
}

// The activity tips screen prints the hours the stand-in keeps: when a stage begins and when the next follows it.
TEST(Timetable, TheActivityTipsTellItsHours) {
    const Timetable table = Timetable::read(contentDir());
    const auto hours = [&](std::string_view event, int stage, int day) { return hoursOf(table, event, stage, day); };
    std::map<std::string, std::string> tips;
    for (const auto& [id, row] : server::readTable<data::ActivitiesTipsDataColumns>(contentDir()))
        tips[row.key] = row.time;
    EXPECT_EQ(tips["tip_world_boss"], "每日 " + hours("world_boss", 1, 1));
    EXPECT_EQ(tips["tip_arena"], "每日 " + hours("arena", 1, 1).substr(0, 5)) << "the settlement";
    EXPECT_EQ(tips["tip_guild_war"], "每周五 " + hours("guild_war", 3, 5));
}

// Turned away outside its hours, a player is told them: the world boss's every day, the public enemy's on the days
// its fights begin; the client's notice and the stand-in's refusal say the same.
TEST(Timetable, TheClosedNoticesTellTheHours) {
    TextsGame texts;
    const Timetable table = Timetable::read(contentDir());
    EXPECT_EQ(data::text("bossFightMainLayer_close"), "伏魔录每日 " + hoursOf(table, "world_boss", 1, 1) + " 开放");
    EXPECT_EQ(data::errorText(server::trials::refusals::world_boss::kClosed), data::text("bossFightMainLayer_close"));

    const char* const weekdays[] = {"一", "二", "三", "四", "五", "六", "日"};
    std::string days, hours;
    for (const auto& r : table.rows())
        if (r.event == "public_enemy" && r.stage == 1) {
            const int day = int(r.at / kDay) + 1;
            days += std::string(days.empty() ? "每周" : "、周") + weekdays[day - 1];
            const auto these = hoursOf(table, "public_enemy", 1, day);
            EXPECT_TRUE(hours.empty() || hours == these) << "one window on every day";
            hours = these;
        }
    EXPECT_EQ(data::text("wulinEnemy_closed_tip"), "武林公敌" + days + " " + hours + " 现身");
    EXPECT_EQ(data::errorText(server::trials::refusals::public_enemy::kClosed), data::text("wulinEnemy_closed_tip"));
}

struct TimetablePushes : StandInClient {
    TimetablePushes() : StandInClient("weekly", Later) {
        clock = kEpoch;
        protocol.add<s2c::GUILD_BATTLE_STATE>(scope, [&](const auto& m) { guildWar.push_back(m.state.value_or(-1)); });
        protocol.add<s2c::UPADTE_CHAMPIONS_STATUS>(
            scope, [&](const auto& m) { championship.push_back(m.status.value_or(-1)); });
        makeCharacter(40, {});
        logIn();
        EXPECT_TRUE(until([&] { return !guildWar.empty() && !championship.empty(); }));
    }
    /// Moves the clock to a week second ahead and polls until the pushes it brought are in.
    void moveTo(std::int64_t second) {
        std::int64_t ahead = second - data::weekSecond(*clock);
        if (ahead <= 0) ahead += data::kSecondsPerWeek;
        *clock += double(ahead);
        tick();
    }
    /// Two echoes: the server has polled with the clock where it stands, and what that poll pushed is in.
    void tick() {
        refusalsOf(c2s::NET_ECHO{"tick", 0, {}});
        refusalsOf(c2s::NET_ECHO{"tock", 0, {}});
    }
    std::vector<int> guildWar, championship;
};

TEST_F(TimetablePushes, EachChangeReachesTheLoggedInPlayerOnceAsTheClockPassesIt) {
    EXPECT_EQ(guildWar, std::vector<int>{0}) << "Saturday 08:00: the war is over";
    EXPECT_EQ(championship, std::vector<int>{1});
    moveTo(at(6, 10));
    EXPECT_EQ(championship, (std::vector<int>{1, 2})) << "Saturday 10:00 opens the championship";
    moveTo(at(6, 21, 59));
    EXPECT_EQ(championship, (std::vector<int>{1, 2})) << "nothing changed: nothing told";
    moveTo(at(6, 22));
    moveTo(at(1, 0));
    moveTo(at(4, 12));
    EXPECT_EQ(championship, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(guildWar, (std::vector<int>{0, 1, 2})) << "through Monday's qualifiers to Thursday's sign-up";
    EXPECT_EQ(server::world::nextChange(server, "guild_war", *clock), *clock + double(at(5, 14) - at(4, 12)));
}

TEST_F(TimetablePushes, AForcedStageHoldsAgainstTheClockUntilItIsLifted) {
    server::world::forceStage(server, "guild_war", 3);
    tick();
    EXPECT_EQ(guildWar, (std::vector<int>{0, 3}));
    moveTo(at(1, 0));
    EXPECT_EQ(server::world::stageOf(server, "guild_war"), 3);
    server::world::unforceStage(server, "guild_war");
    tick();
    EXPECT_EQ(guildWar, (std::vector<int>{0, 3, 1}));
}

}  // namespace
}  // namespace nf::test
