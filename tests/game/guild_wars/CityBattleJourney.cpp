// The city battle played against the stand-in from the town's button. On the sign-up day a deputy of a qualified
// guild opens the map in its sign-up view, signs the guild up for a city in its popup (a second try is held by the
// cool-down) and opens the battle-line sign-up; a plain member is refused another city. In the second fight window the
// map opens in its fight view with the own city's fight above it; the guild moves its attack once, the city's war
// reports list the own guild's matches, and a match's records replay one of its fights. Between the two fight windows
// the map shows the holders alone and counts down to the second sign-up.
#include <gtest/gtest.h>

#include <string>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/data/GuildRuleTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_wars/CrossFightMapLayer.h"
#include "game/features/guild_wars/CrossFightMessage.h"
#include "game/features/guild_wars/CrossFightRecords.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionRecordNew.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/guild_wars/GuildWarJourneySupport.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKLabel.h"
#include "world/Cast.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

using guild_wars::CrossGuildBattleManager;

constexpr std::int64_t kThursdayNoon = 3 * 86400 + 12 * 3600, kFriday8 = 4 * 86400 + 8 * 3600,
                       kFriday2030 = 4 * 86400 + 20 * 3600 + 30 * 60;

/// The server's most prosperous guild, the account in it with that post and three cast players as members.
std::int64_t cityGuild(server::Server& s, const std::string& account, server::world::Post post) {
    return foundWarGuild(s, account, post, 900000);
}

/// The account leads such a guild, signed up for city 2 since the first sign-up, its three cast members in line 1.
void signedUpForCity2(server::Server& s, const std::string& account) {
    const auto guild = cityGuild(s, account, server::world::Post::Leader);
    s.db().exec(
        "CREATE TABLE IF NOT EXISTS city_battle_choices (guild INTEGER PRIMARY KEY, city INTEGER NOT NULL, at_ms "
        "INTEGER NOT NULL, fight_changes INTEGER NOT NULL DEFAULT 0)");
    s.db().exec("INSERT INTO city_battle_choices (guild, city, at_ms) VALUES (?, 2, 0)", {guild});
    s.db().exec(
        "CREATE TABLE IF NOT EXISTS city_battle_lines (guild INTEGER NOT NULL, player INTEGER NOT NULL, team INTEGER "
        "NOT NULL, slot INTEGER NOT NULL, PRIMARY KEY (guild, player))");
    for (std::int64_t slot = 0; slot < 3; ++slot)
        s.db().exec("INSERT INTO city_battle_lines (guild, player, team, slot) VALUES (?, ?, 0, ?)",
                    {guild, server::world::cast(s).players().at(std::size_t(slot)).playerId, slot});
}

bool answered(JourneyPlayer& player) {
    const bool down = player.waitFor([&player] { return player.game().get<LoadingService>().loadingCount() == 0; },
                                     "the loading veil lifts", 900);
    player.settle();
    return down;
}

std::string cityName(int city) {
    const auto* row = data::CrossGuildBattleCityData().objectByID(city);
    return row ? row->name : std::string();
}

bool openMap(JourneyPlayer& player, const std::string& account, std::int64_t weekSecond) {
    if (!enterTownAs(player, account) || !player.moveServerClockToWeekSecond(weekSecond)) return false;
    player.settle();
    if (!player.tap("btn_crossGuildBattle")) return false;
    return player.waitFor("CrossFightMapLayer", 900) && answered(player);
}

TEST(CityBattleJourney, ADeputySignsTheGuildUpForACityOnceAndOpensTheLines) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              cityGuild(s, "citydeputy", server::world::Post::Deputy);
                          }});
    ASSERT_TRUE(openMap(player, "citydeputy", kThursdayNoon));
    auto& battle = the<CrossGuildBattleManager>();
    ASSERT_EQ(battle.getActivityState(), CrossGuildBattleManager::ActivityState_2);
    auto* map = dynamic_cast<guild_wars::CrossFightMapLayer*>(player.top());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(shownText(player, "panel_time.txt_shili"), data::textList("CrossFightBattle_MapLayer_Txt").at(0));
    EXPECT_GT(map->remaining(), 6 * 3600 - 60) << "the first sign-up runs to 18:00";
    EXPECT_TRUE(player.find("btn_apply")->isVisible()) << "a qualified guild";

    // City 3 stands at the map's second place.
    ASSERT_TRUE(player.tap("img_click_2"));
    ASSERT_TRUE(player.waitFor("CrossFightGuildSignUp", 900));
    ASSERT_TRUE(answered(player));
    ASSERT_TRUE(player.tap("btn_juezhu"));
    ASSERT_TRUE(answered(player));
    EXPECT_TRUE(toastSays(
        player, data::stringUtils::format(data::text("CrossFightBattle_ApplySuccess"), cityName(3)).value_or("?")));
    auto* popup = dynamic_cast<guild_wars::CrossFightGuildSignUp*>(
        the<AlertManager>().getLayerByName(guild_wars::kCrossCityPath));
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(popup->remaining(), 0) << "the cool-down runs from the new sign-up";
    EXPECT_TRUE(map->find("img_xz2")->isVisible()) << "the map marks the city";
    const int asked = sentCount(player, "UPDATE_CITY");
    ASSERT_TRUE(player.tap("btn_juezhu"));
    player.settle();
    EXPECT_EQ(sentCount(player, "UPDATE_CITY"), asked) << "held by the cool-down";
    EXPECT_TRUE(toastSays(player, guild_wars::CrossFightGuildSignUp::coolDownText(popup->remaining())) ||
                toastSays(player, guild_wars::CrossFightGuildSignUp::coolDownText(popup->remaining() + 1)));

    ASSERT_TRUE(player.tap("btn_return"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_apply"));
    ASSERT_TRUE(player.waitFor("CrossFightSignUp", 900));
    ASSERT_TRUE(answered(player));
}

TEST(CityBattleJourney, APlainMemberIsRefusedACity) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              cityGuild(s, "citymember", server::world::Post::Member);
                          }});
    ASSERT_TRUE(openMap(player, "citymember", kThursdayNoon));
    ASSERT_TRUE(player.tap("img_click_5"));
    ASSERT_TRUE(player.waitFor("CrossFightGuildSignUp", 900));
    ASSERT_TRUE(answered(player));
    ASSERT_TRUE(player.tap("btn_juezhu"));
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("common_no_power")));
    EXPECT_EQ(sentCount(player, "UPDATE_CITY"), 0);
}

TEST(CityBattleJourney, TheFightsShowTheOwnCityItsReportsAndAReplay) {
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { signedUpForCity2(s, "cityfight"); }});
    ASSERT_TRUE(openMap(player, "cityfight", kFriday2030));
    auto& battle = the<CrossGuildBattleManager>();
    ASSERT_EQ(battle.getActivityState(), CrossGuildBattleManager::ActivityState_3);
    ASSERT_TRUE(player.waitFor("CrossFightMessage", 900)) << "the own city's fight opens above the map";
    ASSERT_TRUE(answered(player));
    auto* info = dynamic_cast<guild_wars::CrossFightMessage*>(player.top());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->cityId(), 2);
    EXPECT_GT(info->remaining(), 30 * 60 - 60);
    EXPECT_LE(info->remaining(), 30 * 60);
    EXPECT_TRUE(player.find("panel_duizhan.panel_qizhi1")->isVisible());

    // The guild moves its attack to city 1 once, confirmed; a second move is held.
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor("CrossFightMapLayer"));
    ASSERT_EQ(guild_wars::getCityIdByIndex(1), 1);
    ASSERT_TRUE(player.tap("img_click_1"));
    ASSERT_TRUE(player.waitFor("CrossFightMessage", 900) && answered(player));
    info = dynamic_cast<guild_wars::CrossFightMessage*>(player.top());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->cityId(), 1);
    ASSERT_TRUE(player.tap("btn_juezhu"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("CrossFightMessage") && answered(player));
    EXPECT_EQ(sentCount(player, "UPDATE_CITY"), 1);
    EXPECT_TRUE(toastSays(
        player, data::stringUtils::format(data::text("CrossFightBattle_ApplySuccess"), cityName(1)).value_or("?")));
    ASSERT_TRUE(player.tap("btn_juezhu"));
    player.settle();
    EXPECT_TRUE(toastSays(player, data::text("CrossFightBattle_EnoughApplyTime")));
    EXPECT_EQ(sentCount(player, "UPDATE_CITY"), 1) << "one change in the fights";

    ASSERT_TRUE(player.tap("btn_slph"));
    ASSERT_TRUE(player.waitFor("CrossFightRecords", 900));
    ASSERT_TRUE(answered(player));
    auto* reports = dynamic_cast<guild_wars::CrossFightRecords*>(player.top());
    ASSERT_NE(reports, nullptr);
    ASSERT_TRUE(player.tap("tab2"));
    player.settle();
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{}) << "the reports over the city, dimmed";
    ASSERT_GT(reports->list().count(), 0) << "the own guild fought in the first window";
    auto* row = reports->list().itemAt(0);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(row->getChildByName("btn_guanzhan"))));
    ASSERT_TRUE(player.waitFor("CrossFightRecordNew", 900));
    ASSERT_TRUE(answered(player));
    auto* record = dynamic_cast<guild_wars::FactionRecordNew*>(player.top());
    ASSERT_NE(record, nullptr);
    player.settle();
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{}) << "the record alone over the reports";
    EXPECT_TRUE(record->ended());
    EXPECT_FALSE(record->counting());

    // Line 1's first fight, two cast players, was kept: its replay plays and comes back to the record.
    ASSERT_EQ(record->line(), 1);
    ASSERT_FALSE(battle.lines().getTeamInfoByIndex(1).empty());
    ASSERT_NE(battle.lines().getTeamInfoByIndex(1).front().replayId, 0);
    auto* fight = fightRow(*record, 1);
    ASSERT_NE(fight, nullptr);
    auto* replay = guild_wars::inside(*fight, "btn_huifang");
    ASSERT_TRUE(replay && replay->isVisible());
    ASSERT_TRUE(player.tap(*replay));
    ASSERT_TRUE(player.waitFor("BattleScene", 900));
    ASSERT_TRUE(player.waitFor("BattleResultLayer", kWholeBattle));
    ASSERT_TRUE(player.tap("btn_jixu"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "CrossFightRecordNew"; }, "back on the record", 900));
}

TEST(CityBattleJourney, BetweenTheFightsTheMapShowsTheHoldersAndCountsDownToTheSecondSignUp) {
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { signedUpForCity2(s, "cityhold"); }});
    // Friday 08:00: the first fights are over, the second sign-up opens at 10:00.
    ASSERT_TRUE(openMap(player, "cityhold", kFriday8));
    auto* map = dynamic_cast<guild_wars::CrossFightMapLayer*>(
        player.game().get<AlertManager>().getLayerByName(guild_wars::kCrossMapPath));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(dynamic_cast<QKLabel*>(map->find("panel_time.txt_shili"))->getText(),
              data::textList("CrossFightBattle_MapLayer_Txt").at(3));
    EXPECT_GT(map->remaining(), 2 * 3600 - 60) << "to 10:00";
    EXPECT_LE(map->remaining(), 2 * 3600);
    EXPECT_FALSE(map->running()) << "no fight runs";
    for (int slot = 1; slot <= guild_wars::kCities; ++slot)
        EXPECT_FALSE(map->find("panel_fight.img_baoming" + std::to_string(slot) + ".panel_qizhi2")->isVisible())
            << "no attacker at place " << slot;

    // The own city's battle info opens above the map, as in every state of the fights.
    ASSERT_TRUE(player.waitFor("CrossFightMessage", 900) && answered(player));
    auto* info = dynamic_cast<guild_wars::CrossFightMessage*>(player.top());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->cityId(), 2);
    EXPECT_FALSE(info->counting());
    EXPECT_FALSE(player.find("txt_time2")->isVisible()) << "no countdown";
    EXPECT_FALSE(player.find("panel_huadong")->isVisible()) << "no queue";
    EXPECT_FALSE(player.find("panel_duizhan.panel_qizhi2")->isVisible()) << "no attacker";
}

}  // namespace
}  // namespace nf::test
