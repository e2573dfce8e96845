// The grid trial and the public enemy as a player meets them, against the stand-in. The trial: the hub's 闯阵 tile
// and its page's way in open the zone choice with the challenges left; zone 1's detail starts the run on floor 1;
// a cloud out of reach and a cell locked by an uncovered guard each say why; the guard's screen and the line-up
// screen above it place a hero and fight, after which the guard is got and its locks are gone; an organ fills its
// buff line; the boss's success list leads to the next floor, and the last floor's to the zone choice with the zone
// passed, which is then swept. Starting another zone while one is in use asks first, then gives up and starts; with
// no challenge left only the give-up goes out. The public enemy: its opening brings the town's button, its main
// screen and line-up fight the boss, the cool-down shows and holds until it is cleared, and its closing takes the
// button away.
#include <gtest/gtest.h>

#include <string>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/data/Texts.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/features/trials/CrossArrayScreens.h"
#include "game/features/trials/WuLinEnemyManager.h"
#include "game/model/CardRoleManager.h"
#include "messages/trials.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "trials/GridTrial.h"
#include "widgets/QKLabel.h"

namespace nf::test::grid_trial_journey {
namespace {

using trials::ChuangzhenManager;

constexpr int kRushRow = 8;

void setLevel(server::Server& s, const std::string& account, int level) {
    s.db().exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t(level), accountOf(s, account)});
}

void prepareRush(server::Server& server) { addAdvancedCharacter(server, "rush"); }

/// A run at zone 1's last floor, its first row uncovered.
void prepareLastFloor(server::Server& server) {
    addAdvancedCharacter(server, "rush");
    server::trials::setGridTrialRun(server, accountOf(server, "rush"), 1, 3);
}

/// Zone 1 passed, a run in it, zone 2 open at the player's level.
void prepareTwoZones(server::Server& server) {
    addAdvancedCharacter(server, "rush");
    setLevel(server, "rush", 50);
    server::trials::setGridTrialPassed(server, accountOf(server, "rush"), 1);
    server::trials::setGridTrialRun(server, accountOf(server, "rush"), 1, 1);
}

void prepareEnemy(server::Server& server) {
    addAdvancedCharacter(server, "rush");
    setLevel(server, "rush", 50);
}

class GridTrialJourneyBase : public ::testing::Test {
protected:
    explicit GridTrialJourneyBase(void (*prepare)(server::Server&))
        : player{{.start = JourneyOptions::Start::Game, .prepare = prepare}} {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "rush")); }
    ChuangzhenManager& trial() { return player.game().get<ChuangzhenManager>(); }
    std::string label(std::string_view path) {
        auto* l = dynamic_cast<QKLabel*>(player.find(path));
        return l ? l->getText() : "(none)";
    }
    /// Town -> the hub's 闯阵 tile -> its page's way in -> the zone choice.
    void openChoice() {
        ASSERT_TRUE(player.tap("pvpBtn"));
        ASSERT_TRUE(player.waitFor("ActivityLayer"));
        player.settle();
        auto* hub = dynamic_cast<hubs::ActivityLayer*>(player.top());
        ASSERT_TRUE(hub);
        const auto place = player.game().get<hubs::ActivityManager>().getIndexById(kRushRow);
        ASSERT_TRUE(place);
        // Open at the player's level, the trial stands at the front of the column.
        ASSERT_TRUE(tapHubTile(player, *place));
        player.settle();
        ASSERT_TRUE(player.tap("btn_go"));
        ASSERT_TRUE(player.waitFor("CrossArrayChooseLayer", kNet));
        player.settle();
    }
    void tapCell(int cell) {
        ASSERT_TRUE(player.tap("panel_yun.cell_" + std::to_string(cell))) << cell;
        player.settle();
    }
    bool veilDown() {
        const auto& loading = player.game().get<LoadingService>();
        return player.waitFor([&] { return loading.loadingCount() == 0 && !loading.loading(); }, "the veil down", kNet);
    }
    /// An uncovered boss fought from its guard screen, then its success list closed.
    void fightBoss(int cell) {
        ASSERT_NO_FATAL_FAILURE(tapCell(cell));
        ASSERT_TRUE(player.waitFor("CrossArrayArmyVSLayer"));
        player.settle();
        ASSERT_TRUE(player.tap("btn_challenge"));
        ASSERT_TRUE(skipFightToResult(player));
        ASSERT_TRUE(player.tap("leaveBtn"));
        ASSERT_TRUE(player.waitFor("CrossArraySuccessLayer", kNet * 20));
        player.settle();
        ASSERT_TRUE(player.tap("btn_ok"));
    }

    JourneyPlayer player;
};

class GridTrialJourney : public GridTrialJourneyBase {
protected:
    GridTrialJourney() : GridTrialJourneyBase(prepareRush) {}
};
class GridTrialLastFloorJourney : public GridTrialJourneyBase {
protected:
    GridTrialLastFloorJourney() : GridTrialJourneyBase(prepareLastFloor) {}
};
class GridTrialTwoZonesJourney : public GridTrialJourneyBase {
protected:
    GridTrialTwoZonesJourney() : GridTrialJourneyBase(prepareTwoZones) {}
};
class PublicEnemyJourney : public GridTrialJourneyBase {
protected:
    PublicEnemyJourney() : GridTrialJourneyBase(prepareEnemy) {}
};

TEST_F(GridTrialJourney, AFloorIsUncoveredFoughtAndLeftForTheNext) {
    ASSERT_NO_FATAL_FAILURE(openChoice());
    EXPECT_EQ(label("txt_cishu.txt_num"), "3");
    EXPECT_EQ(label("btn_1.txt_tips1"), data::text("commom_open"));
    EXPECT_TRUE(player.find("btn_2.img_suo")->isVisible());
    ASSERT_TRUE(player.tap("btn_1"));
    ASSERT_TRUE(player.waitFor("CrossArrayChooseDetailLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("CrossArrayMainLayer", kNet));
    player.settle();
    EXPECT_EQ(trial().level, 1);

    // A cloud out of reach says so and sends nothing.
    const int asked = sentCount(player, "OPEN_POINT");
    ASSERT_NO_FATAL_FAILURE(tapCell(3));
    EXPECT_TRUE(toastSays(player, data::text("CrossArray_PleaseOpenGuard")));
    EXPECT_EQ(sentCount(player, "OPEN_POINT"), asked);
    ASSERT_NO_FATAL_FAILURE(tapCell(2));
    ASSERT_NO_FATAL_FAILURE(tapCell(7));
    // The guard at 8 uncovered: its block is locked, and a locked cell says so.
    ASSERT_NO_FATAL_FAILURE(tapCell(8));
    ASSERT_TRUE(veilDown());
    player.wait(1);
    EXPECT_EQ(trial().touchOf(3), ChuangzhenManager::DisTouch);
    EXPECT_TRUE(player.find("panel_yun.cell_3.img_close")->isVisible());
    ASSERT_NO_FATAL_FAILURE(tapCell(3));
    EXPECT_TRUE(toastSays(player, data::text("CrossArray_PleasePassGuard")));

    // The guard's screen, the line-up screen above it: a hero placed, then the challenge closes both.
    ASSERT_NO_FATAL_FAILURE(tapCell(8));
    ASSERT_TRUE(player.waitFor("CrossArrayArmyVSLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_buzhen"));
    ASSERT_TRUE(player.waitFor("CrossArrayArmyLayer"));
    player.settle();
    auto& store = player.game().get<lineup::ZhengbaManager>();
    const int placed = store.getFightRoleNum(ChuangzhenManager::kLineupType);
    const bool room = store.canAddFightRole(ChuangzhenManager::kLineupType);
    // An empty station while there is room, else a hero's own station (the new one takes his place).
    int target = 0;
    for (int p = 1; p <= 9 && !target; ++p)
        if ((store.getFightList(ChuangzhenManager::kLineupType).at(p) == 0) == room) target = p;
    ASSERT_GT(target, 0);
    auto* list = dynamic_cast<trials::CrossArrayArmyLayer*>(player.top());
    ASSERT_TRUE(list);
    auto& heroes = player.game().get<model::CardRoleManager>();
    QKWidget* entry = nullptr;
    for (const int id : heroes.cardRoleList) {
        const auto hero = heroes.getRoleById(id);
        if (!hero || store.getIndexByRole(ChuangzhenManager::kLineupType, hero->gmId) != 0) continue;
        if ((entry = list->listEntry(id))) break;
    }
    ASSERT_TRUE(entry);
    const int formations = sentCount(player, "UPDATE_FORMATION");
    player.drag(centreOf(*entry), centreOf(*player.find("panel_item" + std::to_string(target))), 12);
    ASSERT_TRUE(veilDown());
    EXPECT_EQ(sentCount(player, "UPDATE_FORMATION"), formations + 1);
    EXPECT_EQ(store.getFightRoleNum(ChuangzhenManager::kLineupType), placed + (room ? 1 : 0));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    EXPECT_FALSE(player.game().get<AlertManager>().getLayerByName(ChuangzhenManager::kArmyPath));
    EXPECT_FALSE(player.game().get<AlertManager>().getLayerByName(ChuangzhenManager::kGuardPath));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor([&] { return trial().stateOf(8) == ChuangzhenManager::GridStateGet; }, "the guard got",
                               kNet * 20));
    ASSERT_TRUE(player.waitFor("CrossArrayMainLayer", kNet * 20));
    player.settle();
    EXPECT_EQ(trial().touchOf(3), ChuangzhenManager::CanTouch) << "the locks gone";
    EXPECT_FALSE(player.find("panel_yun.cell_3.img_close")->isVisible());

    // The organ at 4: its effect, its panel, the buff line.
    ASSERT_NO_FATAL_FAILURE(tapCell(3));
    ASSERT_NO_FATAL_FAILURE(tapCell(4));
    ASSERT_NO_FATAL_FAILURE(tapCell(4));
    ASSERT_TRUE(player.waitFor("CrossArrayOrganLayer", kNet));
    auto* map = player.game().get<AlertManager>().getLayerByName(ChuangzhenManager::kMainPath);
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->find("panel_left.txt_sx")->isVisible() || map->find("panel_left.txt_sx2")->isVisible());
    player.back();
    player.settle();

    // Along the first row and down the last column to the boss in the corner.
    for (const int cell : {5, 10, 15, 15, 20}) ASSERT_NO_FATAL_FAILURE(tapCell(cell));
    ASSERT_TRUE(veilDown());
    ASSERT_NO_FATAL_FAILURE(fightBoss(20));
    ASSERT_TRUE(player.waitFor([&] { return trial().level == 2; }, "floor 2", kNet));
    ASSERT_TRUE(player.waitFor("CrossArrayMainLayer", kNet));
    EXPECT_EQ(trial().width(), 6);
}

TEST_F(GridTrialLastFloorJourney, TheLastBossLeadsToTheZoneChoiceWithTheZonePassedWhichIsThenSwept) {
    ASSERT_NO_FATAL_FAILURE(openChoice());
    EXPECT_TRUE(player.find("btn_1.txt_cz")->isVisible());
    ASSERT_TRUE(player.tap("btn_1"));
    ASSERT_TRUE(player.waitFor("CrossArrayMainLayer", kNet));
    player.settle();
    EXPECT_EQ(trial().level, 3);
    for (const int cell : {12, 18, 24, 24, 30}) ASSERT_NO_FATAL_FAILURE(tapCell(cell));
    ASSERT_TRUE(veilDown());
    ASSERT_NO_FATAL_FAILURE(fightBoss(30));
    ASSERT_TRUE(player.waitFor("CrossArrayChooseLayer", kNet));
    player.settle();
    EXPECT_EQ(trial().maxType, 1);
    EXPECT_EQ(trial().type, 0);
    EXPECT_TRUE(player.find("btn_1.txt_ytg")->isVisible());
    // The sweep of the passed zone.
    ASSERT_TRUE(player.tap("btn_1"));
    ASSERT_TRUE(player.waitFor("CrossArrayChooseDetailLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_quick1"));
    ASSERT_TRUE(player.waitFor("CrossArrayQuickPassLayer", kNet));
}

TEST_F(GridTrialTwoZonesJourney, AnotherZoneAsksFirstThenGivesUpAndStartsAndWithoutChallengesOnlyGivesUp) {
    ASSERT_NO_FATAL_FAILURE(openChoice());
    ASSERT_TRUE(player.tap("btn_2"));
    ASSERT_TRUE(player.waitFor("CrossArrayChooseDetailLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("CrossArrayMainLayer", kNet));
    EXPECT_EQ(sentCount(player, "GIVE_UP_RUSH"), 1);
    EXPECT_EQ(sentCount(player, "START_RUSH"), 1);
    EXPECT_EQ(trial().type, 2);
    // Back to the choice; with no challenge left, zone 1 only gives up zone 2 and its detail stays.
    ASSERT_TRUE(player.tap("btn_fanhui"));
    ASSERT_TRUE(player.waitFor("CrossArrayChooseLayer"));
    player.server().db().exec("UPDATE counters SET value = 0 WHERE type = 21");
    ASSERT_TRUE(player.moveServerClockAndReLogin(1));
    const int giveUps = sentCount(player, "GIVE_UP_RUSH"), starts = sentCount(player, "START_RUSH");
    ASSERT_NO_FATAL_FAILURE(openChoice());
    ASSERT_TRUE(player.tap("btn_1"));
    ASSERT_TRUE(player.waitFor("CrossArrayChooseDetailLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(veilDown());
    EXPECT_EQ(sentCount(player, "GIVE_UP_RUSH"), giveUps + 1);
    EXPECT_EQ(sentCount(player, "START_RUSH"), starts);
    EXPECT_EQ(player.topName(), "CrossArrayChooseDetailLayer");
}

TEST_F(PublicEnemyJourney, TheOpeningBringsTheButtonTheFightAndTheCoolDownAndTheClosingTakesItAway) {
    const auto enemy = [this]() -> trials::WuLinEnemyManager& {
        return player.game().get<trials::WuLinEnemyManager>();
    };
    // Tuesday 19:00 UTC+8.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(86400 + 19 * 3600 + 30));
    ASSERT_TRUE(player.waitFor([&] { return enemy().getActivityState() == 1; }, "the opening", kNet));
    ASSERT_TRUE(player.waitFor(
        [&] {
            auto* button = player.find("btn_wulinenemy");
            return button && button->isVisible();
        },
        "the town's public-enemy button", kNet * 10));
    player.settle();
    ASSERT_TRUE(player.tap("btn_wulinenemy"));
    ASSERT_TRUE(player.waitFor("WuLinEnemyMainLayer", kNet));
    player.settle();
    EXPECT_EQ(enemy().getColdTime(), 0);
    // Its rules, with their title (a missing rule is logged, and fails the journey).
    ASSERT_TRUE(player.tap("panel_boss.btn_rule"));
    ASSERT_TRUE(settleOn(player, "RuleLayer"));
    EXPECT_EQ(shownText(player, "txt_title"), "武林公敌");
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(settleOn(player, "WuLinEnemyMainLayer"));
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("WuLinEnemyVSLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player, "BossFightResultLayer"));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor([&] { return enemy().getColdTime() > 0; }, "the cool-down", kNet * 20));
    ASSERT_TRUE(player.waitFor("WuLinEnemyMainLayer", kNet * 20));
    player.settle();
    EXPECT_TRUE(player.find("panel_boss.txt_cold")->isVisible());
    const int challenges = sentCount(player, "CHALLENGE_WULIN_ENEMIES");
    ASSERT_TRUE(player.tap("btn_challenge"));
    EXPECT_TRUE(toastSays(player, data::text("wulinEnemy_cooling")));
    EXPECT_EQ(sentCount(player, "CHALLENGE_WULIN_ENEMIES"), challenges);
    ASSERT_TRUE(player.tap("btn_clear"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return enemy().getColdTime() == 0; }, "cleared", kNet));
    // The closing at 20:00.
    player.moveServerClock(3600);
    ASSERT_TRUE(player.waitFor([&] { return enemy().getActivityState() == 2; }, "the closing", kNet * 40));
    player.settle();
    auto* button = player.find("btn_wulinenemy");
    EXPECT_TRUE(!button || !button->isVisible()) << "the town's button goes at the closing";
}

}  // namespace
}  // namespace nf::test::grid_trial_journey
