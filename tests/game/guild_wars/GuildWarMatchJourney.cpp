// The in-server guild war's matches played live against the stand-in: on the war's Friday the war's entry
// opens the bracket with round 1 running and its countdown, the own match's button opens its record on the line
// that runs, whose fight counts down and gives way to the next, and a finished fight's replay plays and comes back to
// the same line. The result's push closes the bracket for the home's winner panel; a week without matches opens
// nothing.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/data/Texts.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/FactionFightMessage.h"
#include "game/features/guild_wars/FactionRecordNew.h"
#include "game/features/guild_wars/FightMainLayer.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/guild_wars/GuildWarJourneySupport.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "world/Cast.h"
#include "world/SharedState.h"
#include "world/Timetable.h"

namespace nf::test::guild_war_match_journey {
namespace {

using guild_wars::FactionFightManager;

constexpr std::int64_t kWarStart = 4 * 86400 + 14 * 3600;  // Friday 14:00, round 1
constexpr int kCastMembers = 8;

/// The week's first guild, its leader the account, eight cast players in it standing in lines 1 and 2, the leader in
/// line 3 (he has no line-up: his fights are lost without a battle).
void warGuild(server::Server& s, const std::string& account) {
    addCharacter(s, account, 40);
    const auto me = s.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {account}).value_or(0);
    const auto guildId = server::world::foundGuild(s, me, "铁衣门", "2_3_5_1").value();
    auto g = *server::world::guild(s.db(), guildId);
    g.prosperity = 500000;
    server::world::saveGuild(s.db(), g);
    s.db().exec(
        "CREATE TABLE IF NOT EXISTS guild_war_lines (guild INTEGER NOT NULL, player INTEGER NOT NULL, team INTEGER NOT "
        "NULL, slot INTEGER NOT NULL, PRIMARY KEY (guild, player))");
    for (int row = 1; row <= kCastMembers; ++row) {
        const auto id = server::world::cast(s).players().at(std::size_t(row - 1)).playerId;
        server::world::leave(s.db(), id);
        server::world::join(s, guildId, id);
        s.db().exec("INSERT INTO guild_war_lines (guild, player, team, slot) VALUES (?, ?, ?, ?)",
                    {guildId, id, std::int64_t(row <= 5 ? 0 : 1), std::int64_t(row <= 5 ? row - 1 : row - 6)});
    }
    s.db().exec("INSERT INTO guild_war_lines (guild, player, team, slot) VALUES (?, ?, 2, 0)", {guildId, me});
}

bool answered(JourneyPlayer& player) {
    const bool down = player.waitFor([&player] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                     "the loading veil lifts", 900);
    player.settle();
    return down;
}

QKWidget* part(QKWidget* root, std::string_view path) { return root ? guild_wars::inside(*root, path) : nullptr; }

std::string labelOf(QKWidget* widget) {
    auto* label = dynamic_cast<QKLabel*>(widget);
    return label ? label->getText() : std::string();
}

TEST(GuildWarJourney, TheMatchesRunLiveTheRecordRevealsItsFightsAndAReplayComesBackToItsLine) {
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { warGuild(s, "warlive"); }});
    ASSERT_TRUE(enterTownAs(player, "warlive"));
    ASSERT_TRUE(player.moveServerClockToWeekSecond(kWarStart + 5 * 60));
    auto& war = the<FactionFightManager>();
    ASSERT_EQ(war.getActivityState(), FactionFightManager::ActivityState_3);

    // The bracket, round 1 running, from the town's event button in its guild war's face.
    ASSERT_TRUE(player.tap("btn_zhengbasai"));
    ASSERT_TRUE(player.waitFor("FactionFightMessage", 900));
    ASSERT_TRUE(answered(player));
    auto* bracket = dynamic_cast<guild_wars::FactionFightMessage*>(player.top());
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->currRound(), 0);
    EXPECT_GT(bracket->nextTime(), 55 * 60 - 60) << "55:00 when the clock moved, a few seconds of login since";
    EXPECT_LE(bracket->nextTime(), 55 * 60);
    EXPECT_EQ(labelOf(player.find("txt_daoji.txt_num")),
              fmt::format("{:02d}:{:02d}", bracket->nextTime() / 60, bracket->nextTime() % 60));
    auto* own = player.find(guild_wars::FactionFightMessage::buttonName(1, 1));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->getChildByName("effect_weekFight"), nullptr) << "round 1's buttons are animated";
    EXPECT_FALSE(player.find(guild_wars::FactionFightMessage::buttonName(2, 1))->isVisible());

    // The own match (place 1 against place 16): the first line that has not ended, its running fight counting.
    ASSERT_TRUE(player.tap(own->getName()));
    ASSERT_TRUE(player.waitFor("FactionRecordNew", 900));
    ASSERT_TRUE(answered(player));
    auto* record = dynamic_cast<guild_wars::FactionRecordNew*>(player.top());
    ASSERT_NE(record, nullptr);
    int expectedLine = 1;
    while (expectedLine < 3 && war.getStateByTeamIndex(expectedLine).ended) ++expectedLine;
    EXPECT_EQ(record->line(), expectedLine);
    ASSERT_FALSE(record->ended()) << "fight 6 of the match runs at 14:05";
    const int running = record->rowCount() == 2 ? 1 : record->rowCount() - 1;
    auto* runningRow = fightRow(*record, running);
    ASSERT_NE(runningRow, nullptr);
    EXPECT_EQ(labelOf(part(runningRow, "txt_time")), fmt::format("00:{:02d}", record->secondsLeft()));
    EXPECT_FALSE(part(runningRow, "btn_huifang")->isVisible());

    // Its slot runs out: the next fight runs (or the line ends) and the finished one shows its replay.
    const int rows = record->rowCount();
    player.wait(record->secondsLeft() + 2.5);
    EXPECT_TRUE(record->ended() || record->rowCount() == rows + 1);
    EXPECT_EQ(record->line(), expectedLine) << "the screen stays on its line";
    auto* finished = fightRow(*record, running);
    ASSERT_NE(finished, nullptr);
    EXPECT_TRUE(part(finished, "btn_huifang")->isVisible());
    EXPECT_FALSE(part(finished, "txt_time")->isVisible());

    // The elites' fight of line 1, two cast players, is a kept battle: its replay plays and comes back to its line.
    ASSERT_TRUE(war.getStateByTeamIndex(1).ended);
    ASSERT_FALSE(war.getTeamInfoByIndex(1).empty());
    ASSERT_NE(war.getTeamInfoByIndex(1).front().replayId, 0);
    while (record->line() > 1) ASSERT_TRUE(player.tap("btn_left"));
    player.settle();
    auto* elite = fightRow(*record, 1);
    ASSERT_NE(elite, nullptr);
    ASSERT_TRUE(player.tap(*part(elite, "btn_huifang")));
    ASSERT_TRUE(player.waitFor("BattleScene", 900));
    ASSERT_TRUE(player.waitFor("BattleResultLayer", kWholeBattle));
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "FactionRecordNew"; }, "back on the record", 900));
    EXPECT_EQ(record->line(), 1);

    // 18:00: the result's push closes the bracket and the record above it, and the home opens on the winner.
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "FactionFightMessage"; }, "the bracket", 300));
    player.moveServerClock(4 * 3600);
    ASSERT_TRUE(player.waitFor("FightMainLayer", 1800));
    ASSERT_TRUE(answered(player));
    auto* home = dynamic_cast<guild_wars::FightMainLayer*>(player.top());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->currLayerIndex(), 3);
    EXPECT_EQ(the<AlertManager>().getLayerByName(std::string(guild_wars::kMessagePath)), nullptr);
    EXPECT_TRUE(player.takeFaults().empty());
}

TEST(GuildWarJourney, AWeekWithoutMatchesOpensNoBracket) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              warGuild(s, "warnone");
                              server::world::forceStage(s, "guild_war", 3);
                          }});
    ASSERT_TRUE(enterTownAs(player, "warnone"));
    ASSERT_TRUE(player.moveServerClockToWeekSecond(3 * 86400 + 12 * 3600));  // Thursday: no round has begun
    the<FactionFightManager>().openCurrLayer();
    ASSERT_TRUE(answered(player));
    EXPECT_TRUE(toastSays(player, data::text("Guild_War_No_Videotape")));
    EXPECT_EQ(the<AlertManager>().getLayerByName(std::string(guild_wars::kMessagePath)), nullptr);
    EXPECT_TRUE(player.takeFaults().empty());
}

}  // namespace
}  // namespace nf::test::guild_war_match_journey
