// The mining screens in the tour: the hub's mining page, the home screen on its my-mines page (a hole counting down,
// robbed, beside one waiting for its harvest) and on its rob page with six targets, and the choose-mine screen of an
// idle hole.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/mines/ChooseMineralLayer.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/mines/MiningScreens.h"
#include "game/model/MainPlayer.h"
#include "messages/friends.h"
#include "messages/login.h"
#include "messages/mines.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

// Turns an offset in seconds from the game clock into the whole milliseconds that the records
// carry. A negative offset lies in the past: msFromNow(-60) is a minute ago. The clock is read at
// the call, so two calls made at different times have different bases.
std::int64_t msFromNow(double seconds) {
    return std::int64_t((the<model::MainPlayer>().getNowtime() + seconds) * 1000);
}

// The start is put four hours before the end whatever the status: with endsIn 5400 the mine
// started 9000 seconds ago and has 90 minutes left, and with -60 it ended a minute ago. The nine
// zeros are a defence with no hero on its nine cells. Callers overwrite the copy they get for a
// line-up, a robbery or a guard.
s2c::MineRecord mine(int status, int type, double endsIn) {
    s2c::MineRecord r;
    r.status = status;
    r.type = type;
    r.startTime = msFromNow(endsIn - 4 * 3600);
    r.endTime = msFromNow(endsIn);
    r.formation = std::vector<std::int64_t>(9, 0);
    r.rewardResource = "3,0,1500&1,40039,2";
    r.robStatus = 0;
    return r;
}

/// A player at mining's level, so that the yields are what such a player sees.
void atMiningLevel() {
    // Goes through the protocol as a server message would, instead of setting the model directly.
    s2c::PLAYER_INFO record;
    record.playerId = 1;
    record.playerName = "林清风";
    record.level = 40;
    // getNowtime counts seconds and the record milliseconds. The clock's own reading is sent back,
    // so the record names the same present that msFromNow builds its times on.
    record.serverTime = std::int64_t(the<model::MainPlayer>().getNowtime() * 1000);
    the<net::Protocol>().dispatch(record);
    // The record alone, without the login's other answers, leaves the login's long wait up.
    the<LoadingService>().hideAllLoading();
}

void deliverMines(std::vector<s2c::MineRecord> mines) {
    // The level comes first, so that the player record is already in place when the two mine
    // messages arrive. The remind list has two entries, one for each of the player's two mines.
    atMiningLevel();
    the<net::Protocol>().dispatch(s2c::MINE_REMIND{std::vector<s2c::MineRemindRecord>{{1, 0}, {1, 0}}});
    the<net::Protocol>().dispatch(s2c::MINE{mines, 6, 1400, 3});
}

/// Two running mines with defence line-ups of their own: the first of two heroes, the second of one.
void deliverDefences() {
    // The defences must not share a hero, so ids 9005 and 9006 go to the first mine and 9007 to
    // the second. These are instance ids from grantTourHeroes, which the callers run beforehand; a
    // zero is an empty cell.
    auto first = mine(1, 3, 5400), second = mine(1, 6, 3600);
    first.formation = {0, 9005, 0, 0, 9006, 0, 0, 0, 0};
    second.formation = {0, 0, 0, 0, 9007, 0, 0, 0, 0};
    deliverMines({first, second});
}

/// A defending team of other players' heroes on three cells, the first of them fallen when asked.
s2c::MineDefenceTeam defenceTeam(int server, const char* name, std::int64_t id, int icon, bool oneFallen) {
    // The line-up (warside) and the hit points (paratInfo) are separate lists joined by the cell
    // index, so both are filled from the same cells[i] in one loop.
    s2c::MineDefenceTeam team;
    team.serverId = server;
    s2c::MineDefenderRecord details;
    details.playerId = id, details.name = name, details.power = 98650, details.icon = icon, details.headPicFrame = 2;
    // Both lists are optional and start absent. They have to be created before the loop pushes
    // through the arrow, which is undefined on an absent optional.
    details.warside.emplace();
    team.paratInfo.emplace();
    const int heroes[] = {19, 20, 27}, cells[] = {1, 4, 7};
    for (int i = 0; i < 3; ++i) {
        details.warside->push_back({cells[i], heroes[i], 2 + i, 32, 0});
        // The full values are 4200, 4500 and 4800, and the current ones 70 percent of them: 2940,
        // 3150 and 3360. With oneFallen the first hero has 0 instead, while its full value stays
        // 4200.
        const float full = 4200.f + 300.f * float(i);
        team.paratInfo->push_back({cells[i], oneFallen && i == 0 ? 0.f : full * 0.7f, full});
    }
    // Copies the details, so it has to come after the loop; copied earlier, the team would hold an
    // empty line-up.
    team.details = details;
    return team;
}

}  // namespace

// Follows the path of a robbery: the target list arrives, a target is picked by its owner's id,
// and the formation answer brings both defending teams. The open flag of the versus screen is not
// set here, unlike in the main line-up entry below.
TOUR_ENTRY("logic.mining.LootEmbattleLayer") {
    grantTourHeroes();
    atMiningLevel();
    s2c::LootTargetRecord target;
    target.id = 1, target.minePlayerId = 2003 * 131072 + 100041, target.serverId = 2003, target.playerName = "风满楼";
    target.type = 3, target.endTime = msFromNow(5400), target.guardPlayerId = 2011 * 131072 + 100045;
    the<net::Protocol>().dispatch(s2c::FRESH_MINE_LIST_RESULT{std::vector<s2c::LootTargetRecord>{target}});
    auto& mining = the<mines::MiningManager>();
    mining.setLootPlayerIndexAndMine(1, *target.minePlayerId, 1);
    s2c::MINE_FORMATION_INFO info;
    // The order matters: the first team is the mine owner's and the second the guard's. Only the
    // owner's team has a fallen hero.
    info.infos = std::vector<s2c::MineDefenceTeam>{defenceTeam(2003, "风满楼", *target.minePlayerId, 80, true),
                                                   defenceTeam(2011, "霍青桐", *target.guardPlayerId, 79, false)};
    // Only heroes with changed hit points are listed, here one wounded and one at 0. A hero
    // without an entry counts as full.
    info.myInfos = std::vector<s2c::MineOwnHpRecord>{{9001, 900.f}, {9003, 0.f}};
    the<net::Protocol>().dispatch(info);
}

TOUR_ENTRY("logic.mining.MiningArmyLayer") {
    grantTourHeroes();
    // Marks the mining screen as open, so that the mine message sent by deliverDefences only
    // redraws and does not bring up the home screen as well.
    the<mines::MiningManager>().setIsOpenMiningLayer(true);
    deliverDefences();
    the<mines::MiningManager>().gotoMiningArmyLayer(2);
}

// The hit-point variant over the main line-up: one hero wounded, one fallen (instance ids from 9001).
TOUR_ENTRY("logic.mining.MiningMainArmyLayer") {
    grantTourHeroes();
    // The main line-up's red points read the skill points.
    s2c::ChallengeTime skillPoints;
    skillPoints.type = 4, skillPoints.currentValue = 12, skillPoints.maxValue = 20;
    the<net::Protocol>().dispatch(s2c::CHALLENGE_TIME_LIST{std::vector<s2c::ChallengeTime>{skillPoints}});
    s2c::MINE_FORMATION_INFO info;
    info.myInfos = std::vector<s2c::MineOwnHpRecord>{{9001, 900.f}, {9003, 0.f}};
    // Set before the dispatch, so that the formation record only updates the model. The layer is
    // then added by hand, and the screen under test is this one and not the versus screen.
    the<mines::MiningManager>().setIsOpenBuzhenLayer(true);
    the<net::Protocol>().dispatch(info);
    the<AlertManager>().addLayerByFile("logic.mining.MiningMainArmyLayer", LayerMode::BlockAndGrayClose,
                                       LayerTween::Tween1);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.mining.MiningTeam") {
    grantTourHeroes();
    the<mines::MiningManager>().setIsOpenMiningLayer(true);
    deliverDefences();
    // Picks the first mine, the one defended by two heroes; the army entry above passes 2 for the
    // other mine.
    the<mines::MiningManager>().showOwnMiningformation(1);
}

TOUR_ENTRY("logic.mining.MiningProtectRecordLayer") {
    grantTourHeroes();
    atMiningLevel();
    // The screen is requested first and the list delivered after it, in the order of a request and
    // its answer.
    the<mines::MiningManager>().gotoMiningResult();
    std::vector<s2c::GuardRecord> records;
    const char* owners[] = {"司空雪", "燕无归", "白露横江", "凌霄客", "曲星河", "步惊尘"};
    // The times run from one hour ago to six hours ago, newest first. Only the second record has a
    // value other than 0 in its fourth field, so the list shows both cases.
    for (int i = 0; i < 6; ++i)
        records.push_back({msFromNow(-3600.0 * (i + 1)), owners[i], 200, i == 1 ? 100 : 0, 2003, "风满楼"});
    the<net::Protocol>().dispatch(s2c::GUARD_RECORD_LIST_RESULT{records});
}

TOUR_ENTRY("logic.mining.MinimgFightRecordLayer") {
    the<AlertManager>().addLayerByFile("logic.mining.MinimgFightRecordLayer", LayerMode::BlockAndGrayClose,
                                       LayerTween::Tween1);
    the<AlertManager>().show();
}

/// A robbery report between the player, a robber and a guard.
s2c::MineBattleReport report(std::int64_t id, bool robber, bool success, double ago) {
    // The id is read from the model at the call, so atMiningLevel must have run before a report is
    // built.
    const auto me = s2c::MineReportPlayer{the<model::MainPlayer>().getPlayerId(), 1001, "林清风", 77, 77, 1};
    const auto other = s2c::MineReportPlayer{2003 * 131072 + 100041, 2003, "风满楼", 80, 80, 6};
    const auto guard = s2c::MineReportPlayer{2011 * 131072 + 100045, 2011, "霍青桐", 0, 79, 2};
    s2c::MineBattleReport r;
    r.id = id, r.time = msFromNow(-ago), r.sucess = success, r.challengePlayerCount = 2, r.challengeGuardCount = 1;
    // The robber stands first in the list. When the player robs, the owner and the guard follow;
    // when the player is robbed, the list has two entries and no guard.
    r.infos = robber ? std::vector{me, other, guard} : std::vector{other, me};
    r.robResource = success ? "3,0,450&1,40039,1" : "";
    return r;
}

TOUR_ENTRY("logic.mining.MiningFightReportLayer") {
    grantTourHeroes();
    atMiningLevel();
    // The answer below covers three cases: robbed half an hour ago, a robbery won two hours ago
    // and one lost three days ago.
    the<mines::MiningManager>().gotoFightReport();
    the<net::Protocol>().dispatch(s2c::MINE_REPLAY_RESULTS{
        std::vector{report(1, false, true, 1800), report(2, true, true, 7200), report(3, true, false, 3 * 86400)}});
}

TOUR_ENTRY("logic.mining.MiningFightReportMoreLayer") {
    grantTourHeroes();
    atMiningLevel();
    // The robber form is needed here: it has three players, and players[2] below would be out of
    // range in the two-player form. The reference points into r, which therefore has to stay alive
    // until the dispatch.
    const auto r = report(2, true, true, 7200);
    const auto& players = *r.infos;
    // Asks for the report with id 2, the same id that r was built with, before its fights are
    // delivered: one against the owner, then two against the guard.
    the<mines::MiningManager>().requestReplayDetail(2);
    the<net::Protocol>().dispatch(s2c::MINE_BATTLE_REPORT_LIST{std::vector<s2c::MineFightRecord>{
        {11, true, players[0], players[1]}, {12, false, players[0], players[2]}, {13, true, players[0], players[2]}}});
}

TOUR_ENTRY("logic.mining.MiningAskForHelpLayer") {
    grantTourHeroes();
    atMiningLevel();
    s2c::FRIEND_INFO_LIST list;
    list.friends.emplace();
    const char* names[] = {"燕无归", "白露横江", "司空雪", "凌霄客"};
    for (int i = 0; i < 4; ++i) {
        s2c::FriendEntry e;
        // Filled by position, so a field added to or moved within PlayerSimpleInfo shifts the
        // values after it. The empty braces hold the places of fields this screen is not given.
        e.info = s2c::PlayerSimpleInfo{1001 * 131072 + 100001 + i,
                                       names[i],
                                       38 + i,
                                       i,
                                       78 + i % 3,
                                       41350 + 4000 * i,
                                       true,
                                       {},
                                       {},
                                       {},
                                       {},
                                       {},
                                       {},
                                       30000 + 3000 * i};
        list.friends->push_back(e);
    }
    the<net::Protocol>().dispatch(list);
    the<mines::MiningManager>().gotoAskForHelp(1);
    // The list is present but empty, which differs from a message without a list.
    the<net::Protocol>().dispatch(s2c::GUARD_MINE_PLAYER_RESULT{std::vector<std::int64_t>{}});
}

TOUR_ENTRY("logic.activity.ActivityLayer#mining") {
    atMiningLevel();
    the<hubs::ActivityManager>().showLayer(hubs::ActivityManager::TAP_ShengNongKuang);
    // Runs three frames within the entry, after the layer has been asked for.
    player.frames(3);
}

TOUR_ENTRY("logic.mining.MiningLayer") {
    grantTourHeroes();
    auto robbed = mine(1, 3, 5400);
    // Replaces the 0 that mine() sets; the robber and the loot are filled in along with it, so
    // that the robbed hole is complete.
    robbed.robStatus = 1;
    robbed.robInfo = s2c::MineRobberRecord{2003 * 131072 + 100041, 2003, "风满楼", 80, 80, 6, 106820, 7};
    robbed.robResource = "3,0,450&1,40039,1";
    deliverMines({robbed, mine(2, 2, -60)});
}

TOUR_ENTRY("logic.mining.MiningLayer#rob") {
    grantTourHeroes();
    const char* names[] = {"风满楼", "霍青桐", "凌霄客", "步惊尘", "曲星河", "段千刃"};
    std::vector<s2c::LootTargetRecord> targets;
    // A fresh record each turn keeps a guard from carrying over to the next target. The even turns
    // leave the guard fields absent, so three of the six targets are guarded. Types run 1, 2, 3,
    // 4, 1, 2 and the ends from 60 to 110 minutes ahead.
    for (int i = 0; i < 6; ++i) {
        s2c::LootTargetRecord t;
        t.id = 1 + i % 2;
        t.minePlayerId = 2003 * 131072 + 100041 + i;
        t.serverId = 2003 + i * 4;
        t.playerName = names[i];
        t.power = 106820 + i * 15310;
        t.mineIcon = 77 + i % 4;
        t.mineHeadIcon = 1 + i % 5;
        t.type = 1 + i % 4;
        t.endTime = msFromNow(3600 + i * 600);
        if (i % 2 == 1) t.guardPlayerId = 2011 * 131072 + 100045, t.guardIcon = 79, t.guardHeadIcon = 2;
        targets.push_back(t);
    }
    // Sent before the mines, so the targets are already in the model when the mine message
    // arrives.
    the<net::Protocol>().dispatch(s2c::FRESH_MINE_LIST_RESULT{targets});
    deliverMines({mine(1, 1, 3600), mine(1, 4, 7200)});
}

TOUR_ENTRY("logic.mining.ChooseMineralLayer") {
    grantTourHeroes();
    auto idle = mine(0, 2, 0);
    idle.guardInfo = s2c::MineGuardRecord{1001 * 131072 + 100003, "司空雪", 78, 3};
    // Keeps the mine message to a redraw, so that the home screen does not open beside the layer
    // queued below.
    the<mines::MiningManager>().setIsOpenMiningLayer(true);
    deliverMines({idle, mine(0, 0, 0)});
    auto& screen = the<AlertManager>().addLayerToQueueAndCacheByFile(mines::kChooseMineralPath);
    // The layer has to be loaded for the first mine, the idle one, before show() puts it up. The
    // cast is to a reference, so it throws std::bad_cast if the path yields another class.
    dynamic_cast<mines::ChooseMineralLayer&>(screen).loadData(1);
    the<AlertManager>().show();
}

}  // namespace nf::test
