// A week of the stand-in's clock as a logged-in player lives it: from the journeys' Saturday morning, when no event
// runs and the town's event row is empty, through every stage change of the week's timetable, each of which reaches
// the client as the clock passes it; and the town's row on the Friday afternoon of the guild war and the city battle.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Server.h"
#include "game/data/TimeUtil.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/KingOfWarManager.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/features/trials/WuLinEnemyManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "world/Timetable.h"

namespace nf::test {
namespace {

constexpr std::int64_t kDay = 86400, kHour = 3600;
constexpr std::int64_t at(int day, int hour, int minute = 0) { return (day - 1) * kDay + hour * kHour + minute * 60; }

struct WeekJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "weekly"));
        player.settle();
    }
    town::MenuLayer* town() { return dynamic_cast<town::MenuLayer*>(player.top()); }
    bool shown(std::string_view button) {
        auto* menu = town();
        auto* widget = menu ? menu->widget(button) : nullptr;
        return widget && widget->isVisible();
    }

    /// What the client holds of each event's stage, by the timetable's names.
    std::map<std::string, std::function<int()>> clientStages() {
        Game& g = player.game();
        return {
            {"guild_war", [&g] { return g.get<guild_wars::FactionFightManager>().getActivityState().value_or(-1); }},
            {"cross_guild_battle", [&g] { return g.get<guild_wars::CrossGuildBattleManager>().getActivityState(); }},
            {"escort", [&g] { return g.get<escort::BiaoCheManager>().getActivityState(); }},
            {"champions", [&g] { return g.get<tournaments::MultiServerFightManager>().getActivityState(); }},
            {"king_war", [&g] { return g.get<tournaments::KingOfWarManager>().getActivityState(); }},
            {"public_enemy", [&g] { return g.get<trials::WuLinEnemyManager>().getActivityState(); }},
            {"championship", [&g] { return g.get<lineup::ZhengbaManager>().getActivityStatus(); }},
        };
    }

    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "weekly", 50); }}};
};

TEST_F(WeekJourney, EveryStageOfTheTimetableReachesTheClientAtItsTimeInTheServersZone) {
    const auto& table = server::world::timetable(player.server());
    const auto stages = clientStages();
    // Saturday 08:00 UTC+8: every event at rest, the town's row empty.
    ASSERT_EQ(data::weekSecond(player.serverTime()) / 60, at(6, 8) / 60);
    for (const auto& [event, stage] : stages) EXPECT_EQ(stage(), table.stageAt(event, at(6, 8))) << event;
    for (const char* button : {"btn_zhengbasai", "btn_kfFight", "btn_crossGuildBattle", "kingWarBtn", "btn_biaoche"})
        EXPECT_FALSE(shown(button)) << button;

    // A week on, change by change: a second before it the client still holds the stage before, a second after it
    // the push has brought the new one.
    std::vector<std::int64_t> changes = table.changes();
    const std::int64_t start = data::weekSecond(player.serverTime());
    std::stable_partition(changes.begin(), changes.end(), [&](std::int64_t c) { return c > start; });
    int told = 0;
    for (const std::int64_t change : changes) {
        const std::int64_t before = (change + data::kSecondsPerWeek - 1) % data::kSecondsPerWeek;
        std::int64_t ahead = before - data::weekSecond(player.serverTime());
        if (ahead < 0) ahead += data::kSecondsPerWeek;
        player.moveServerClock(double(ahead) - (player.serverTime() - std::floor(player.serverTime())));
        player.frames(2);
        for (const auto& [event, stage] : stages)
            ASSERT_EQ(stage(), table.stageAt(event, before)) << event << " before week second " << change;
        player.moveServerClock(2);
        player.frames(2);
        for (const auto& [event, stage] : stages) {
            ASSERT_EQ(stage(), table.stageAt(event, change)) << event << " at week second " << change;
            if (table.stageAt(event, change) != table.stageAt(event, before)) ++told;
        }
    }
    EXPECT_GT(told, 30) << "the week's changes of the events the client follows";
}

TEST_F(WeekJourney, FridayAfternoonTheTownShowsTheGuildWarAndTheCityBattleAndSaturdayNightNeither) {
    ASSERT_TRUE(player.moveServerClockToWeekSecond(at(5, 14, 5)));
    player.frames(30);
    EXPECT_EQ(data::weekDay(player.game().get<model::MainPlayer>().serverNow()), 5) << "the client's clock moved";
    EXPECT_TRUE(shown("btn_zhengbasai")) << "the guild war's face of the championship button";
    EXPECT_TRUE(shown("btn_crossGuildBattle"));
    EXPECT_FALSE(shown("btn_biaoche")) << "the escort's race ended at 11:00";
    ASSERT_TRUE(player.moveServerClockAndReLogin(double(at(6, 22, 30) - at(5, 14, 5))));
    player.frames(30);
    EXPECT_FALSE(shown("btn_zhengbasai")) << "the championship closed at 22:00";
    EXPECT_FALSE(shown("btn_crossGuildBattle"));
    EXPECT_TRUE(shown("kingWarBtn")) << "the team contest's score fights";
}

}  // namespace
}  // namespace nf::test
