// The bloody battle's screens in the tour: the hub page, and the map of a run at stage 6 (five stages beaten with
// their stars, box 1 open, two inspirations bought, one reset left), and its rule page; box 1 before its draw (a
// hero, a fragment and sycee) and after its free pick, the rest for sale; the line-up screen over stage 6's versus
// screen, with the cast's offers for hire; a sweep's result; stage 6's opponent on his own. The world boss's main
// screen for a player in fifth place, on the stage-kill page, its versus screen over it, the ranking across servers
// and its rule page. The grid trial: the zone
// choice with zone 1 passed and zone 2 in progress, zone 2's detail, floor 2 of zone 2 part-way uncovered (a guard
// with its locks, a box, an organ taken, the line-up hurt), the guard screen and the line-up screen over it, an
// organ's panel, a boss's rewards and a sweep of three floors. The public enemy: its main screen with the ranking and
// a cool-down running, its box, and the line-up against the boss.
#include <tuple>

#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/features/trials/BloodFightScreens.h"
#include "game/features/trials/BloodyArmyLayer.h"
#include "game/features/trials/BossFightArmyVSLayer.h"
#include "game/features/trials/BossFightHomeLayer.h"
#include "game/features/trials/BossFightMainLayer.h"
#include "game/features/trials/BossFightManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/features/trials/WuLinEnemyManager.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "messages/assist.h"
#include "messages/friends.h"
#include "messages/lineup.h"
#include "messages/mercenaries.h"
#include "messages/trials.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

/// A run at stage 6 of the tour's own player: the cast's names on the stages, box 1 open with nothing taken.
void runAtStage6() {
    tourPlayer(the<model::MainPlayer>().getPlayerId(), 40, 126000);
    s2c::BLOODY_ENEMY_DETAIL d;
    d.currSection = 5;
    d.coinInspireCount = 1;
    d.sysceeInspireCount = 1;
    d.dailyMaxInspireCount = 3;
    d.resetCount = 1;
    const char* names[] = {"风满楼", "霍青桐", "司空雪", "燕无归", "白露横江", "凌霄客", "曲星河", "步惊尘"};
    const int heads[] = {19, 20, 27, 28, 34, 13, 36, 5};
    d.allEnemys.emplace();
    for (int s = 1; s <= 8; ++s) d.allEnemys->push_back({s, names[s - 1], heads[s - 1], 1 + s % 3});
    d.BloodyBoxList.emplace();
    for (int k = 1; k <= 6; ++k) {
        s2c::BloodyBox box{k, 0, 4, 32 * k, std::vector<s2c::BloodyBoxChoice>{}};
        for (int c = 1; c <= 3; ++c) box.BloodyBoxList->push_back({c, 10 * k + c, 4, 20 * k, false, 3, 6000 * k, 0});
        d.BloodyBoxList->push_back(box);
    }
    the<net::Protocol>().dispatch(d);
    // What the player record and the map ask for, the tour has given.
    the<LoadingService>().hideAllLoading();
}

/// Stage 6's enemy, three heroes, one of them fallen.
s2c::BloodyEnemyDetail stage6Enemy() {
    s2c::BloodyEnemyDetail e{6, "凌霄客", 48210, 13, 2, 1001 * 131072 + 100006, std::vector<s2c::BloodyEnemyRole>{}};
    const int heroes[] = {19, 20, 27}, cells[] = {1, 4, 7};
    for (int i = 0; i < 3; ++i)
        e.roles->push_back({cells[i], heroes[i], 11, 5200, i == 0 ? 0 : 5200 - 1300 * i, 3 + i, 0});
    return e;
}

/// Box 1 of a run at stage 6: a hero, a sword fragment and sycee, the first taken when one is.
void box1(bool firstTaken) {
    s2c::BLOODY_ENEMY_DETAIL d;
    d.currSection = 5;
    s2c::BloodyBox box{1, 0, 4, 64, std::vector<s2c::BloodyBoxChoice>{}};
    box.BloodyBoxList->push_back({1, 11, 4, 40, firstTaken, 2, 1, 19});
    box.BloodyBoxList->push_back({2, 12, 4, 30, false, 1, 5, 2103});
    box.BloodyBoxList->push_back({3, 13, 4, 20, false, 4, 200, 0});
    d.BloodyBoxList = std::vector{box};
    the<net::Protocol>().dispatch(d);
}

/// The own line-up with what five fights left: one hero fallen, one at a third.
void carriedLineup() {
    s2c::BLOODY_WAR_MATIX_CONF conf{7, std::vector<s2c::BloodyStation>{}};
    const int cells[] = {1, 4, 5, 7};
    for (int i = 0; i < 4; ++i) conf.stations->push_back({9001 + i, cells[i], 6000, i == 1 ? 0 : i == 2 ? 2000 : 6000});
    the<net::Protocol>().dispatch(conf);
}

/// Four heroes of the cast offered for hire, as the stand-in would answer the line-up screen's request.
void offers() {
    constexpr std::int64_t kCast = 1000000000000;
    s2c::ALL_EMPLOY_INFO all;
    const auto offer = [](std::int64_t id, std::int64_t owner, std::string name, int roleId, int level,
                          long long power) {
        return s2c::EmployRoleOffer{kCast + id, owner, std::move(name), roleId, 4, level, power, 1, 2, 1, 1};
    };
    all.info = {offer(3, 901, "燕无归", 32, 46, 5230), offer(7, 902, "白露横江", 13, 33, 3320),
                offer(10, 903, "程孤雁", 79, 33, 3105), offer(16, 904, "花间客", 28, 27, 2015)};
    the<net::Protocol>().dispatch(all);
}

/// The world boss on the day of the tour: the player fifth on the board with two challenges used, three stages
/// killed by the cast, and the board's top three.
void worldBossDay() {
    const int today = the<trials::BossFightManager>().getBossFightInfo().id;
    s2c::WorldBossRecord record;
    record.id = today;
    record.best = 48200;
    record.todayTimes = 2;
    the<net::Protocol>().dispatch(s2c::WORLD_BOSS_INFO_LIST{std::vector{record}});
    s2c::RANKING_LIST_WORLD_BOSS board;
    board.rankInfo.emplace();
    const char* names[] = {"风满楼", "霍青桐", "司空雪"};
    for (int i = 0; i < 3; ++i) {
        s2c::RankPlayerRecord row;
        row.playerId = 1001 * 131072 + 100001 + i;
        row.name = names[i];
        board.rankInfo->push_back(row);
    }
    board.myRanking = 5;
    board.myBestValue = 48200;
    board.betterRewardValue = 61000;
    the<net::Protocol>().dispatch(board);
    the<net::Protocol>().dispatch(s2c::GAIN_BOSS_DIE_RESP{3});
    s2c::WORLD_BOSS_RANK kills{std::vector<s2c::WorldBossStageKill>{}};
    for (const char* name : {"燕无归", "白露横江", "凌霄客"}) kills.players->push_back({0, name});
    the<net::Protocol>().dispatch(kills);
}

/// Zone 1 passed, zone 2 in progress.
void zones() {
    the<net::Protocol>().dispatch(
        s2c::RUSH_ZONE_INFOS{std::vector<s2c::RushZoneState>{{1, true, false}, {2, false, true}}});
}

/// The trial's line-up: four of the tour's heroes.
void trialLineup() {
    grantTourHeroes();
    the<net::Protocol>().dispatch(s2c::ALL_FORMATION_DATA{
        std::vector<s2c::FormationRecord>{{5, std::vector<std::int64_t>{9002, 0, 9003, 9001, 0, 0, 9004, 0, 0}}}});
}

/// Floor 2 of zone 2 (6 by 4): the first row and part of the second uncovered, a guard at cell 9 with its locks, a box
/// at 7, the organ at 4 taken, one hero fallen and one at a third.
void floor2() {
    zones();
    s2c::RUSH_CHECK_POINT_INFO floor;
    floor.checkpointId = 2;
    floor.openPoints = "1_2|2_2|3_2|4_2|7_1|8_2|9_1";
    floor.elements = std::vector<s2c::RushElement>{{7, 1}, {9, 13}};
    floor.organ = "1";
    floor.roleState = "9003_0|9004_0.33";
    the<net::Protocol>().dispatch(floor);
}

}  // namespace

TOUR_ENTRY("logic.chaungzhen.CrossArrayChooseLayer") { zones(); }

TOUR_ENTRY("logic.chaungzhen.CrossArrayChooseDetailLayer") {
    zones();
    the<trials::ChuangzhenManager>().openCrossArrayChooseDetailLayer(2);
}

TOUR_ENTRY("logic.chaungzhen.CrossArrayMainLayer") {
    trialLineup();
    floor2();
}

TOUR_ENTRY("logic.chaungzhen.CrossArrayArmyVSLayer") {
    trialLineup();
    floor2();
    the<trials::ChuangzhenManager>().openCrossArrayArmyVsLayer(3, 9);
}

TOUR_ENTRY("logic.chaungzhen.CrossArrayArmyLayer") {
    trialLineup();
    floor2();
    the<trials::ChuangzhenManager>().openCrossArrayArmyVsLayer(3, 9);
    the<trials::ChuangzhenManager>().openRoleList(9);
}

TOUR_ENTRY("logic.chaungzhen.CrossArrayOrganLayer") { the<trials::ChuangzhenManager>().openCrossArrayOrganLayer(1); }

TOUR_ENTRY("logic.chaungzhen.CrossArraySuccessLayer") {
    the<trials::ChuangzhenManager>().openCrossArraySuccessLayer({{3, 0, 8000}, {1, 2103, 3}, {4, 0, 50}}, 0);
}

TOUR_ENTRY("logic.chaungzhen.CrossArrayQuickPassLayer") {
    s2c::RUSH_SWEEP_ITEMS sweep{std::vector<s2c::RushSweepFloor>{}};
    for (int f = 1; f <= 3; ++f)
        sweep.checkpointItems->push_back({std::vector<s2c::DropItem>{{3, 0, 8000 * f}, {1, 2103, f}}, f});
    the<net::Protocol>().dispatch(sweep);
    player.wait(4);  // every floor revealed
}

/// The event open, the boss at level 3 worn down, five players ranked, the player fourth and cooling down.
void publicEnemy() {
    the<net::Protocol>().dispatch(s2c::WULIN_ENEMIES_STATE{1});
    s2c::WULIN_ENEMIES_INFO info;
    info.level = 3;
    info.hp = 1864200;
    const char* names[] = {"风满楼", "霍青桐", "司空雪", "燕无归", "白露横江"};
    info.ranks.emplace();
    for (int r = 1; r <= 5; ++r)
        info.ranks->push_back({r, 1001 * 131072 + 100000 + r, names[r - 1], 90000 - 12000 * r, 40 + r, 19, 10 + r});
    info.myRank = 4;
    info.myRankInfo = (*info.ranks)[3];
    info.lastChallengeTime = std::int64_t(the<model::MainPlayer>().getNowtime() * 1000) - 60000;
    the<net::Protocol>().dispatch(info);
    the<net::Protocol>().dispatch(s2c::WULIN_REWARD_BOCX{0});
}

TOUR_ENTRY("logic.wulinenemy.WuLinEnemyMainLayer") {
    the<trials::WuLinEnemyManager>().openMainLayer();
    publicEnemy();
}

TOUR_ENTRY("logic.wulinenemy.WuLinEnemyRewardLayer") {
    publicEnemy();
    the<trials::WuLinEnemyManager>().openRewardLayer();
}

TOUR_ENTRY("logic.wulinenemy.WuLinEnemyVSLayer") {
    grantTourHeroes();
    publicEnemy();
    the<trials::WuLinEnemyManager>().openVSLayer();
}

/// The revenge dungeon's team of three for chapter 1, the player leading, a cast member and an assist beside him;
/// two teams open to join; the copies' status and targets; the box taken long ago.
s2c::RevengeTeam revengeTeam(std::int64_t leader, const char* leaderName) {
    s2c::RevengeTeam team;
    team.teamId = leader;
    team.chapterId = 1;
    team.leader = leader;
    team.stamina = 5;
    team.minLevel = 60;
    team.maxLevel = 80;
    team.member = std::vector<s2c::RevengeMember>{{leader, 0, 1001, leaderName, 66, 42000, 2},
                                                  {1001 * 131072 + 100002, 0, 1001, "霍青桐", 64, 38000, 4},
                                                  {1001 * 131072 + 100003, 1, 1002, "司空雪", 70, 51000, 6}};
    return team;
}

void revengeTeamed() {
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::REVENGE_STATE_REPONSE{1});
    protocol.dispatch(s2c::REWARD_BOX_REPONSE{0});
    protocol.dispatch(s2c::MY_TEAM_REPONSE{0, revengeTeam(the<model::MainPlayer>().getPlayerId(), "沈无涯")});
    protocol.dispatch(s2c::CHAPTER_STATUS_DATA_RESPONSE{1, std::vector<s2c::RevengeCopy>{{101, 4}, {102, 2}, {103, 1}},
                                                        std::nullopt});
    s2c::RANDOM_REVENGE_REPONSE targets;
    targets.copyId = 102;
    targets.changesLeft = 2;
    targets.targets = std::vector<s2c::RevengeTarget>{{1001 * 131072 + 100004, "燕无归", 61, 36000, 3, 102},
                                                      {1001 * 131072 + 100005, "白露横江", 63, 39000, 5, 102}};
    protocol.dispatch(targets);
}

s2c::RevengeFormation revengeFormation() {
    return {1001 * 131072 + 100004, "燕无归", 36000,
            std::vector<s2c::RevengeFighter>{{0, 3, 40}, {4, 5, 41}, {7, 7, 39}}};
}

TOUR_ENTRY("logic.shixintai.ShiXinTaiMain") {
    revengeTeamed();
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::TEAM_REVENGE_DATA{std::vector<s2c::RevengeTeam>{
        revengeTeam(1001 * 131072 + 100007, "风满楼"), revengeTeam(1001 * 131072 + 100008, "燕无归")}});
    the<trials::ShiXinTaiManager>().openMainShiXinTaiLayer();
    player.frames(2);
    protocol.dispatch(s2c::REWARD_BOX_REPONSE{0});  // the day's box, which the screen asks for when it shows
}

// The same screen as the chat opens it after an accepted invitation.
TOUR_ENTRY("logic.shixintai.ShiXinTaiMainLayer") {
    revengeTeamed();
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(trials::ShiXinTaiManager::kMainLayerPath, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
    player.frames(2);
    the<net::Protocol>().dispatch(s2c::REWARD_BOX_REPONSE{0});
}

TOUR_ENTRY("logic.shixintai.ShiXinTaiCreateTeam") { the<trials::ShiXinTaiManager>().openCreateEditLayer(); }

TOUR_ENTRY("logic.shixintai.ShiXinTaiTeam") {
    revengeTeamed();
    auto& revenge = the<trials::ShiXinTaiManager>();
    revenge.openCreateTeamLayer(*revenge.myTeam());
}

TOUR_ENTRY("logic.shixintai.ShiXinTaiMyTeamShowLayer") {
    revengeTeamed();
    the<trials::ShiXinTaiManager>().openMyTeamShowLayer();
}

TOUR_ENTRY("logic.shixintai.ShiXinTaiInfoLayer") {
    trials::TeammateHeroes record;
    record.name = "霍青桐";
    record.heroes = {{2, 40, 1.0}, {4, 38, 0.42}, {6, 41, 0}};
    the<trials::ShiXinTaiManager>().openTeammateInfoLayer(record);
}

TOUR_ENTRY("logic.shixintai.ShiXinTaiArmyLayer") {
    the<net::Protocol>().dispatch(s2c::REVENGE_FORMATION_REPONSE{revengeFormation()});
    the<trials::ShiXinTaiManager>().openArmyLayer(*the<trials::ShiXinTaiManager>().getoneQiangduo());
}

TOUR_ENTRY("logic.shixintai.ShiXinTaiFightMain") {
    revengeTeamed();
    the<trials::ShiXinTaiManager>().openFightMainLayer();
    // The screen asks for the targets and the avoid-war time, which the tour has already given.
    player.wait(1);
    the<LoadingService>().hideAllLoading();
}

TOUR_ENTRY("logic.shixintai.ShiXinTaiVSLayer") {
    grantTourHeroes();
    the<net::Protocol>().dispatch(s2c::REVENGE_FORMATION_REPONSE{revengeFormation()});
    the<trials::ShiXinTaiManager>().openVSLayer(*the<trials::ShiXinTaiManager>().getoneQiangduo());
}

TOUR_ENTRY("logic.shixintai.ShiXinTaiAchieveLayer") {
    auto& revenge = the<trials::ShiXinTaiManager>();
    revenge.achievementList = {{"shixintai_copy_status4", true}, {"shixintai_report_win", false}};
    revenge.openAchievementLayer();
}

TOUR_ENTRY("logic.shixintai.ShiXinTaiPrize") { the<trials::ShiXinTaiManager>().showBoxLayer(1); }

TOUR_ENTRY("logic.shixintai.SXQuickPassReslutListLayer") {
    the<net::Protocol>().dispatch(s2c::REVENGE_SWEEP_REPONSE{std::vector<s2c::RevengeSweep>{
        {101, std::vector<s2c::DropItem>{{3, 0, 1500}}}, {102, std::vector<s2c::DropItem>{{3, 0, 1500}, {4, 0, 20}}}}});
}

// A player with no friend to invite yet: the empty list says so.
TOUR_ENTRY("logic.shixintai.ShiXinTaiFriendTeam") {
    revengeTeamed();
    the<trials::ShiXinTaiManager>().openInvitationLayer();
    player.frames(2);
    // Four friends to invite, two of them online.
    s2c::FRIEND_INFO_LIST list;
    std::vector<s2c::FriendEntry> friends;
    const std::tuple<std::int64_t, const char*, int, int, std::int64_t, bool> rows[] = {
        {900011, "苏晚晴", 38, 10, 36400, true},
        {900012, "雷万钧", 35, 11, 31250, true},
        {900013, "林月娥", 33, 12, 28800, false},
        {900014, "孟铁牛", 31, 13, 26120, false}};
    for (const auto& [id, name, level, icon, power, online] : rows) {
        s2c::FriendEntry e;
        e.info = s2c::PlayerSimpleInfo{id, name, level, 2, icon, power, online, 1, {}, {}, {}, {}, {}, {}};
        friends.push_back(e);
    }
    list.friends = friends;
    the<net::Protocol>().dispatch(list);
}

TOUR_ENTRY("logic.bloodFight.BloodReward") {
    runAtStage6();
    box1(false);
    the<trials::BloodFightManager>().showBoxLayer(1);
}

TOUR_ENTRY("logic.bloodFight.BloodRewardBuy") {
    runAtStage6();
    box1(true);
    the<trials::BloodFightManager>().showBoxLayer(1);
}

TOUR_ENTRY("logic.bloodFight.BloodFightArmyLayer") {
    grantTourHeroes();
    runAtStage6();
    the<net::Protocol>().dispatch(s2c::BLOODY_ENEMY_INFO_LIST{std::vector{stage6Enemy()}});
    carriedLineup();
    the<LoadingService>().hideAllLoading();
    // The screen asks for the offers as it opens; the tour answers in the stand-in's place.
    the<trials::BloodFightManager>().openRoleList(6);
    player.frames(3);
    offers();
}

// Two heroes of the trials' line-up stand among its assists too, one of them on the grid: both marks, 上阵 and 助,
// clear of the level and of each other.
TOUR_ENTRY("logic.bloodFight.BloodFightArmyLayer#assists") {
    grantTourHeroes();
    runAtStage6();
    the<net::Protocol>().dispatch(s2c::BLOODY_ENEMY_INFO_LIST{std::vector{stage6Enemy()}});
    carriedLineup();
    using Ids = std::vector<std::int64_t>;
    the<net::Protocol>().dispatch(s2c::ASSISTANT_INFO{
        1 | 2 | 4, std::vector<int>{3, 1, 0, 0, 0, 0},
        std::vector<s2c::AssistantRoles>{{data::LineUp_BloodyBattle, Ids{9002, 9006, 0, 0, 0, 0}}}, 78, 0});
    the<LoadingService>().hideAllLoading();
    the<trials::BloodFightManager>().openRoleList(6);
    player.frames(3);
    offers();
    player.tap("btn_xiake");
}

// A sweep of the first five stages: coins and experience each, a fragment from two of them.
TOUR_ENTRY("logic.bloodFight.BloodyQuickPassLayer") {
    runAtStage6();
    s2c::BLOODY_SWEEP_RESULT sweep{std::vector<s2c::BloodySweepEntry>{}};
    for (int s = 1; s <= 5; ++s) {
        std::vector<s2c::DropItem> items;
        if (s % 2 == 0) items.push_back({1, 2103, 2});
        sweep.result->push_back({30, 800 * s, 120, 30, items, s});
    }
    the<net::Protocol>().dispatch(sweep);
}

TOUR_ENTRY("logic.bloodFight.BloodybattleMainLayer") { runAtStage6(); }

TOUR_ENTRY("logic.bloodFight.BloodybattleOtherArmyVSLayer") {
    grantTourHeroes();
    runAtStage6();
    the<net::Protocol>().dispatch(s2c::BLOODY_ENEMY_INFO_LIST{std::vector{stage6Enemy()}});
    carriedLineup();
    the<LoadingService>().hideAllLoading();
}

TOUR_ENTRY("logic.bloodFight.BloodyArmyLayer") {
    auto& view = the<AlertManager>().addLayerByFile<trials::BloodyArmyLayer>(trials::BloodyArmyLayer::kPath,
                                                                             LayerMode::BlockAndGray);
    view.loadData(stage6Enemy());
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.bloodFight.BloodRuleLayer") {
    the<AlertManager>().addLayerByFile(trials::kRulePath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.bossfight.BossFightMainLayer") {
    worldBossDay();
    the<trials::BossFightManager>().openBossMainLayer();
    player.frames(2);
    player.tap("btn_gejieduan");
}

TOUR_ENTRY("logic.bossfight.BossFightArmyVSLayer") {
    grantTourHeroes();
    the<model::MainPlayer>().setPlayerName("林清风");  // the own side's name, where a fresh record read 0
    worldBossDay();
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile<trials::BossFightArmyVSLayer>(trials::BossFightArmyVSLayer::kPath, LayerMode::BlockAndGray)
        .setBossData(the<trials::BossFightManager>().getBossFightInfo());
    alerts.show();
}

// Eight servers by the stages reached, the own one fourth.
TOUR_ENTRY("logic.bossfight.BossFightRankLayer") {
    s2c::CROSS_WORLD_BOSS_RANK rank{std::vector<s2c::CrossWorldBossRank>{}};
    const char* names[] = {"风满楼", "霍青桐", "司空雪", "林清风", "燕无归", "白露横江", "凌霄客", "曲星河"};
    const int servers[] = {2003, 2011, 1002, 1001, 2005, 1003, 2020, 2008};
    const int heroes[] = {19, 20, 27, 28, 34, 13, 36, 5};
    for (int i = 0; i < 8; ++i)
        rank.infos->push_back({servers[i] * 131072 + 100001, names[i], servers[i], 12 - i, heroes[i]});
    the<net::Protocol>().dispatch(rank);
}

TOUR_ENTRY("logic.bossfight.BossFightRuleLayer") {
    the<AlertManager>().addLayerByFile(trials::BossFightRuleLayer::kPath, LayerMode::BlockAndGrayClose);
    the<AlertManager>().show();
}

}  // namespace nf::test
