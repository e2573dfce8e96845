// The in-server guild war's screens in the tour: its home on each of its three panels (the preselection ranking with
// the own place, the promoted sign-up panel, the winner), the sign-up screen with lines and elites, the elite chooser
// with the elite ticked, and the line editor over a line with the unsigned members beside it.
#include <string>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/FactionRecordNew.h"
#include "game/features/guild_wars/FactionSignUpChoose.h"
#include "game/features/guild_wars/FactionSignUpEditor.h"
#include "game/features/guild_wars/FightSignUp.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/guild_wars/GuildWarTourSupport.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"
#include "messages/guild_wars.h"
#include "messages/login.h"
#include "support/Tour.h"
#include "support/TourEvents.h"

namespace nf::test::guild_war_tour {
namespace {

using guild_wars::FactionFightManager;

constexpr const char* kNames[] = {"听雨楼", "铁衣门", "青崖剑派", "落霞山庄", "白鹿书院", "寒江帮",
                                  "飞云堡", "天机阁", "醉仙居",   "金刀门",   "玄武堂",   "碧波宫",
                                  "紫竹林", "烈火旗", "长风镖局", "万象宗"};

template <class M>
void tell(const M& message) {
    the<net::Protocol>().dispatch(message);
}

void tellRanking(int mine) {
    s2c::RANK_LIST_GUILD_INC_BOOM m;
    m.infos.emplace();
    for (int i = 0; i < 16; ++i) m.infos->push_back({kNames[i], 9800 - 530 * i, 500 + i});
    m.myGuildRank = mine, m.incBoom = mine ? 9800 - 530 * (mine - 1) : 0;
    tell(m);
}

void tellLines() {
    tellGuild({.post = 1});
    s2c::PLAYER_INFO info;
    info.playerId = 5, info.playerName = "林清风", info.level = 40;
    info.serverTime = std::int64_t(the<model::MainPlayer>().getNowtime() * 1000);
    tell(info);
    // What the record sets off asks the server, which nobody answers on the tour's plain scene.
    the<LoadingService>().clearForCuurentScene();
    const auto me = the<model::MainPlayer>().getPlayerId();
    const auto slot = [](std::int64_t id, const char* name, int profession, std::int64_t power) {
        return s2c::BattleSlot{id, name, profession, power, 0, 0};
    };
    s2c::GUILD_BATTLE_MEMBER_INFO lines;
    lines.infos = std::vector<s2c::BattleTeam>{
        {me, std::vector<s2c::BattleSlot>{slot(me, "林清风", 1, 186400), slot(31, "沈青崖", 2, 152300),
                                          slot(32, "苏晚照", 3, 98700)}},
        {41, std::vector<s2c::BattleSlot>{slot(41, "顾长歌", 4, 143900), slot(42, "柳如烟", 5, 87600)}},
        {0, std::vector<s2c::BattleSlot>{}}};
    tell(lines);
}

void openHome(int state) {
    tellGuild({.post = 1});
    tell(s2c::GUILD_BATTLE_STATE{state});
    the<FactionFightManager>().openCurrLayer();
}

}  // namespace

// Tuesday 15:20:40, the preselection under way: its time left runs to Wednesday 22:00.
TOUR_ENTRY("logic.faction.fight.FightMainLayer") {
    tourClockAtWeekSecond(86400 + 15 * 3600 + 1240);
    openHome(1);
    player.frames(10);
    tellRanking(5);
}

// Thursday 18:45, the sign-up open: its time left runs to the first round on Friday 14:00.
TOUR_ENTRY("logic.faction.fight.FightMainLayer#signUp") {
    tourClockAtWeekSecond(3 * 86400 + 18 * 3600 + 2700);
    openHome(2);
    player.frames(10);
    tellRanking(3);
}

TOUR_ENTRY("logic.faction.fight.FightMainLayer#winner") {
    openHome(4);
    player.frames(10);
    s2c::GUILD_BATTLE_LAST_WINER_INFO winner;
    winner.guildId = 500, winner.guildName = "听雨楼", winner.bannerId = "3_5_12_2", winner.myRank = 4;
    tell(winner);
}

TOUR_ENTRY("logic.faction.fight.FightSignUp") {
    auto& alerts = the<AlertManager>();
    auto& signUp = alerts.addLayerByFile<guild_wars::FightSignUp>(guild_wars::kSignUpPath, LayerMode::BlockAndGray,
                                                                  LayerTween::None);
    signUp.updateMemberInfo();
    alerts.show();
    player.frames(10);
    tellLines();
}

TOUR_ENTRY("logic.faction.fight.FactionSignUpChoose") {
    tellLines();
    auto& alerts = the<AlertManager>();
    auto& chooser = alerts.addLayerByFile<guild_wars::FactionSignUpChoose>(guild_wars::kChoosePath,
                                                                           LayerMode::BlockAndGray, LayerTween::None);
    chooser.dataReady(1);
    alerts.show();
}

TOUR_ENTRY("logic.faction.fight.FactionSignUpEditor") {
    auto& alerts = the<AlertManager>();
    auto& editor = alerts.addLayerByFile<guild_wars::FactionSignUpEditor>(guild_wars::kEditorPath,
                                                                          LayerMode::BlockAndGray, LayerTween::None);
    editor.updateMemberInfo();
    alerts.show();
    player.frames(10);
    tellLines();
    tellUnsignedMembers();
    tellLines();
}

TOUR_ENTRY("logic.faction.fight.FactionFightMessage") {
    // The results once every round is over: the draw, the winners' marks and lines, the losers darkened.
    tellGuild({.post = 1});
    tell(s2c::GUILD_BATTLE_STATE{4});
    std::vector<s2c::GuildWarInfo> infos;
    const auto match = [&infos](int round, int index, int atk, int def, int win) {
        s2c::GuildWarInfo w;
        w.round = round, w.index = index;
        w.atkGuildId = 500 + atk, w.atkGuildName = kNames[atk],
        w.atkBannerId =
            std::to_string(1 + atk % 5) + "_" + std::to_string(1 + atk % 6) + "_" + std::to_string(1 + atk) + "_2";
        w.defGuildId = 500 + def, w.defGuildName = kNames[def],
        w.defBannerId =
            std::to_string(1 + def % 5) + "_" + std::to_string(1 + def % 7) + "_" + std::to_string(1 + def) + "_3";
        w.winGuildId = 500 + win;
        if (atk == 2) w.atkPeakAddition = 350;
        infos.push_back(w);
    };
    for (int k = 1; k <= 8; ++k) match(1, k, k - 1, 16 - k, k - 1);
    match(2, 1, 0, 7, 0), match(2, 2, 1, 6, 6), match(2, 3, 2, 5, 2), match(2, 4, 3, 4, 4);
    match(3, 1, 0, 6, 0), match(3, 2, 2, 4, 4);
    match(4, 1, 0, 4, 0);
    s2c::GUILD_BATTLE_WAR_INFOS wars;
    wars.infos = infos;
    tell(wars);
}

TOUR_ENTRY("logic.faction.fight.FactionFightReward") { the<FactionFightManager>().showAwardLayer(); }

TOUR_ENTRY("logic.faction.fight.FactionRecordNew") {
    // Round 1 at 14:03:30: line 1's three fights are done and line 2's elite fight runs with 30 s left.
    tellGuild({.post = 1});
    s2c::PLAYER_INFO info;
    info.playerId = 5, info.playerName = "林清风", info.level = 40;
    info.serverTime = (std::int64_t(1798848000) - 64800 + 210) * 1000;
    tell(info);
    the<LoadingService>().clearForCuurentScene();
    tell(s2c::GUILD_BATTLE_STATE{3});
    s2c::GUILD_BATTLE_REPLAY_INFOS m;
    m.atkGuildTeamInfos = std::vector<s2c::BattleTeam>{recordLine(100, 3), recordLine(110, 4), recordLine(120, 2),
                                                       recordLine(205, 3), recordLine(215, 5), recordLine(225, 2)};
    std::vector<s2c::GuildWarFight> fights;
    const auto fight = [&fights](int team, int scene, std::int64_t atk, std::int64_t def, bool atkWon) {
        fights.push_back(recordFight(team, scene, atk, def, atkWon, 7000));
    };
    fight(0, 1, 100, 205, true), fight(0, 2, 101, 206, false), fight(0, 3, 102, 207, true);
    fight(1, 1, 110, 215, true), fight(1, 2, 111, 216, true), fight(1, 3, 112, 217, false);
    fight(2, 1, 120, 225, false);
    m.replays = fights;
    auto& war = the<FactionFightManager>();
    war.setGuildDataInfo({kNames[2], "3_5_12_2", 0}, {kNames[13], "4_2_7_5", 0});
    tell(m);  // kept: nobody asked, so it opens nothing by itself
    auto& alerts = the<AlertManager>();
    auto& record = alerts.addLayerByFile<guild_wars::FactionRecordNew>(guild_wars::kRecordPath, LayerMode::BlockAndGray,
                                                                       LayerTween::None);
    record.setFightRound(1);
    alerts.show();
}

TOUR_ENTRY("logic.faction.fight.FactionFightList") {
    // Fourteen guilds ranked: the last two cells of the right column stay empty.
    tellRanking(5);
    s2c::RANK_LIST_GUILD_INC_BOOM m;
    m.infos.emplace();
    for (int i = 0; i < 14; ++i) m.infos->push_back({kNames[i], 9800 - 530 * i, 500 + i});
    tell(m);
    the<FactionFightManager>().showRankingLayer();
}

}  // namespace nf::test::guild_war_tour
