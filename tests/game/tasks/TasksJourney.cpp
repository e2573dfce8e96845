// The daily task screen played by taps against the stand-in: yesterday's unused resources bought back on its second
// tab, a portion at a time, paid in ingots and given; a refusal keeps the offer, and a re-login keeps what is bought.
// A daily task gone to, finished in a fight and claimed, with the day's boxes, puts out the red point; the team
// experience of the claims raises the level, and the shop's button flies into the bar. The tasks' jumps open their
// screens, the guild's behind membership.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Server.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/GetHeroResultLayer.h"
#include "game/common/RedPoint.h"
#include "game/common/RewardListMessage.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TownTables.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/tasks/DailyTaskLayer.h"
#include "game/features/tasks/GoalTables.h"
#include "game/features/tasks/ResYesterdayManager.h"
#include "game/features/tasks/TaskManager.h"
#include "game/features/town/MenuLayer.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/tasks.h"
#include "support/CampaignSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "world/SharedState.h"

namespace nf::test::tasks_journey {
namespace {

using tasks::ResYesterdayManager;

constexpr int kTeamLevel = 10;  // the daily tasks open at level 6
constexpr std::int64_t kIngots = 300, kCoins = 20000;

/// A character of the team level, registered long before today, with 20000 coins and 300 ingots.
JourneyOptions grown(std::string account) {
    return {.start = JourneyOptions::Start::Game,
            .prepare = [account](server::Server& server) { addCharacter(server, account, kTeamLevel, "陆知秋"); }};
}

std::int64_t held(JourneyPlayer& player, data::EnumDropType kind) {
    return player.game().get<model::MainPlayer>().getResValueByType(kind);
}

// A task finished by a fight is told once the player has left the fight's result, not over its heroes' portraits.
TEST(TasksJourney, AFinishedTasksToastWaitsUntilTheFightsResultIsLeft) {
    JourneyPlayer player;
    player.frames(2);
    const auto& row = *data::TaskData().begin();
    const std::string told = data::stringUtils::format(data::text("TaskManager_com_task"), row.name).value_or("");
    auto result = std::make_shared<BaseScene>();
    result->setClassName("FightResultScene");
    auto& scenes = the<SceneManager>();
    scenes.changeScene(engine::ScenePtr(result), {}, QKSceneChangeType_PushBack);
    player.frames(2);
    the<net::Protocol>().dispatch(s2c::NOTIFY_TASK_FINISH{row.id});
    player.wait(3);
    EXPECT_FALSE(toastSays(player, told)) << "over the result";
    scenes.changeScene(engine::ScenePtr(std::make_shared<BaseScene>()), {}, QKSceneChangeType_PopBack);
    EXPECT_TRUE(player.waitFor([&] { return toastSays(player, told); }, "the toast once the result is left", 60));
}

// A task finished by a recruit is told once the recruited hero's card is left, not across his face.
TEST(TasksJourney, AFinishedTasksToastWaitsUntilTheNewHerosCardIsLeft) {
    JourneyPlayer player;
    player.frames(2);
    const auto& row = *data::TaskData().begin();
    const std::string told = data::stringUtils::format(data::text("TaskManager_com_task"), row.name).value_or("");
    auto& alerts = the<AlertManager>();
    auto& card = alerts.addLayerToQueueAndCacheByFile(GetHeroResultLayer::kPath, LayerMode::BlockAndGray);
    alerts.show();
    player.frames(2);
    the<net::Protocol>().dispatch(s2c::NOTIFY_TASK_FINISH{row.id});
    player.wait(3);
    EXPECT_FALSE(toastSays(player, told)) << "over the hero's card";
    alerts.closeLayer(card);
    EXPECT_TRUE(player.waitFor([&] { return toastSays(player, told); }, "the toast once the card is left", 60));
}

TEST(TasksJourney, YesterdaysUnusedResourcesAreBoughtBackAPortionAtATimePaidAndGiven) {
    JourneyPlayer player(grown("thrifty"));
    ASSERT_TRUE(enterTownAs(player, "thrifty"));
    auto& buyBack = player.game().get<ResYesterdayManager>();
    // Yesterday's two daily tasks went unclaimed; the cave was never reached, and row 4 is not offered.
    ASSERT_EQ(buyBack.GetTaskNum(), 2);

    ASSERT_TRUE(player.tap("openBtn"));
    ASSERT_TRUE(player.waitFor("DailyTaskLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("tab_buyback"));
    player.settle();
    auto* screen = dynamic_cast<tasks::DailyTaskLayer*>(player.top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->resRowCount(), 2);
    player.checkScreen();

    // The coins come back in two portions of 10000 for 20 ingots each; the first leaves the rest on offer.
    ASSERT_TRUE(player.tap("res_item1.btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return buyBack.getRecord(1)->value == 10000; }, "the part purchase", kNet));
    player.settle();
    EXPECT_EQ(held(player, data::EnumDropType::SYCEE), kIngots - 20);
    EXPECT_EQ(held(player, data::EnumDropType::COIN), kCoins + 10000);
    ASSERT_TRUE(player.tap("res_item1.btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return buyBack.GetTaskNum() == 1; }, "the coins bought up", kNet));
    player.settle();
    EXPECT_EQ(screen->resRowCount(), 1);
    EXPECT_EQ(held(player, data::EnumDropType::COIN), kCoins + 20000);
    const auto account = player.account("thrifty");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->resource(server::players::kSycee), kIngots - 40);

    // A refused purchase says why, lifts the veil and keeps the offer as it was.
    player.refuseNext<c2s::BUY_RES_REQUEST>(server::errors::kNotEnough);
    ASSERT_TRUE(player.tap("res_item1.btn_buy"));
    player.wait(1);
    EXPECT_EQ(buyBack.GetTaskNum(), 1);
    EXPECT_EQ(buyBack.getRecord(1)->value, 300);
    EXPECT_EQ(held(player, data::EnumDropType::SYCEE), kIngots - 40);

    // A re-login lists again what is left: the coins stay bought.
    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the re-login", kNet));
    player.settle();
    ASSERT_EQ(buyBack.GetTaskNum(), 1);
    EXPECT_NE(ResYesterdayManager::getResInfoById(buyBack.getRecord(1)->id)->drop_type, int(data::EnumDropType::COIN));
}

/// A character of level 7 a little short of level 8 (the next stage's win alone does not reach it, the claims do),
/// whose first stage is won, with the guides up to its level done: the tutorial leads only what comes next.
JourneyOptions nearTheShop(std::string account) {
    return {.start = JourneyOptions::Start::Game,
            .prepare =
                [account](server::Server& server) {
                    addCharacter(server, account, 7, "苏小满");
                    auto& db = server.db();
                    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {account});
                    db.exec("UPDATE players SET exp = 399, openlist = '_1_2_3_4_10_11_12_' WHERE account = ?", {id});
                    db.exec(
                        "CREATE TABLE IF NOT EXISTS campaign_stages (account INTEGER, mission INTEGER, "
                        "challenges INTEGER, stars INTEGER, resets INTEGER, state INTEGER, "
                        "PRIMARY KEY (account, mission))");
                    db.exec("INSERT INTO campaign_stages VALUES (?, 1, 1, 3, 0, 0)", {id});
                },
            .tutorial = true};
}

/// Closes what a claim brings over the daily task screen: the reward list, and the level-up popup once its close
/// button has come in.
void closePopups(JourneyPlayer& player) {
    for (int round = 0; round < 4; ++round) {
        player.settle();
        const std::string top = player.topName();
        if (top == "RewardListMessage") {
            ASSERT_TRUE(player.tap("btn_ok"));
        } else if (top == "MainLevelUpLayer") {
            ASSERT_TRUE(
                player.waitFor([&] { return player.find("btn_close") && player.find("btn_close")->isVisible(); },
                               "the level-up popup's close", kNet));
            player.wait(1);
            ASSERT_TRUE(player.tap("btn_close"));
        } else {
            return;
        }
        player.wait(0.5);
    }
}

TEST(TasksJourney, TheDailyPanelOpensOnItsDailyTabShownSelectedEveryTime) {
    // The panel is kept between openings: the second opening, from the buy-back tab too, showed the daily page with
    // neither tab selected.
    JourneyPlayer player(grown("reopener"));
    ASSERT_TRUE(enterTownAs(player, "reopener"));
    const auto tabsShow = [&](bool daily) {
        return dynamic_cast<QKButton*>(player.find("tab_daily"))->isShownPressed() == daily &&
               dynamic_cast<QKButton*>(player.find("tab_buyback"))->isShownPressed() == !daily &&
               player.find("panel_daily")->isVisible() == daily;
    };
    for (const bool leaveOnBuyBack : {false, true, false}) {
        ASSERT_TRUE(player.tap("openBtn"));
        ASSERT_TRUE(player.waitFor("DailyTaskLayer", kNet));
        player.settle();
        EXPECT_TRUE(tabsShow(true)) << "opened after leaving on the buy-back tab: " << !leaveOnBuyBack;
        if (leaveOnBuyBack) {
            ASSERT_TRUE(player.tap("tab_buyback"));
            player.settle();
            EXPECT_TRUE(tabsShow(false));
        }
        ASSERT_TRUE(player.tap("btn_close"));
        ASSERT_TRUE(player.waitFor("MenuLayer"));
        player.settle();
    }
}

TEST(TasksJourney, ADailyTaskIsGoneToWonAndClaimedTheRedPointClearsAndTheLevelBringsTheShopButton) {
    JourneyPlayer player(nearTheShop("climber"));
    ASSERT_TRUE(enterTownAs(player, "climber"));
    auto* town = dynamic_cast<town::MenuLayer*>(player.top());
    ASSERT_NE(town, nullptr);
    EXPECT_TRUE(hasRedPoint(*town->widget("openBtn"))) << "today's login task waits";
    EXPECT_FALSE(town->widget("mallBtn")->isVisible()) << "the shop opens at level 8";
    auto& tasks = player.game().get<tasks::TaskManager>();

    // The stage task leads to the campaign's map; its next stage is won, and its experience brings level 8: back
    // in the town the shop's button flies into the bar.
    ASSERT_TRUE(player.tap("openBtn"));
    ASSERT_TRUE(player.waitFor("DailyTaskLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("task_item2.btn_go"));
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
    player.settle();
    ASSERT_TRUE(fightStageFromMap(player));
    closePopups(player);
    ASSERT_TRUE(player.tap("btn_return"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    auto& guides = player.game().get<guide::PlayerGuideManager>();
    EXPECT_EQ(player.game().get<model::MainPlayer>().getLevel(), 8);
    ASSERT_TRUE(player.waitFor([&] { return guides.isGuideFunctionOpen(13); }, "the shop button's flight", kNet));
    ASSERT_TRUE(player.waitFor([&] { return town->widget("mallBtn")->isVisible(); }, "the shop button", kNet));
    ASSERT_TRUE(player.waitFor([&] { return guides.guidePanel() == nullptr; }, "the flight's end", kNet))
        << guides.now_step;
    player.settle();

    // Both tasks are finished now: claimed, then the two boxes their points reach.
    ASSERT_TRUE(player.tap("openBtn"));
    ASSERT_TRUE(player.waitFor("DailyTaskLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.waitFor([&] { return tasks.isCanGetReward(2); }, "the stage task finished", kNet));
    const int offered = tasks.GetTaskNum(0);
    for (int claim = 0; claim < 2; ++claim) {
        ASSERT_TRUE(player.tap("task_item1.btn_get"));
        ASSERT_TRUE(player.waitFor([&] { return tasks.GetTaskNum(0) == offered - 1 - claim; }, "the claim", kNet));
        closePopups(player);
        ASSERT_TRUE(player.tap("btn_close"));
        ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
        player.settle();
        ASSERT_TRUE(player.tap("openBtn"));
        ASSERT_TRUE(player.waitFor("DailyTaskLayer", kNet));
        player.settle();
    }
    for (const char* box : {"btn_box1", "btn_box2"}) {
        ASSERT_TRUE(player.tap(box));
        player.wait(1);
        closePopups(player);
    }
    EXPECT_FALSE(tasks.isCanGetRewardForType(tasks::TaskManager::kDailyCategory));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.settle();
    EXPECT_FALSE(hasRedPoint(*town->widget("openBtn")));
    player.checkScreen();
    ASSERT_TRUE(player.tap("mallBtn"));
}

/// What the reward slots of a task row show, name and amount, in order.
std::vector<std::pair<std::string, std::string>> rowRewards(JourneyPlayer& player, const std::string& row) {
    std::vector<std::pair<std::string, std::string>> shown;
    const QKWidget* holder = player.find(row + ".panel_reward");
    if (!holder) return shown;
    for (const auto& slot : holder->getChildren()) {
        if (!slot->isVisible()) continue;
        const auto* amount = kit::part<QKLabel>(*slot, "txt_num");
        shown.emplace_back(kit::part<QKLabel>(*slot, "txt_name")->getText(),
                           amount->isVisible() ? amount->getText() : std::string("1"));
    }
    return shown;
}

// A task row lists every reward its claim gives, as the reward popup then names them: the first login's task and the
// first stages' main task each give two or three.
TEST(TasksJourney, ATaskRowShowsEveryRewardItsClaimGives) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
                              addCharacter(server, "collector", kTeamLevel, "陆知秋");
                              winStagesThrough(server, "collector", 3);
                          }});
    ASSERT_TRUE(enterTownAs(player, "collector"));
    auto& tasks = player.game().get<tasks::TaskManager>();
    for (const int category : {tasks::TaskManager::kMainCategory, tasks::TaskManager::kDailyCategory}) {
        SCOPED_TRACE(category);
        ASSERT_TRUE(player.waitFor([&] { return tasks.isCanGetRewardForType(category); }, "a finished task", kNet));
        if (category == tasks::TaskManager::kMainCategory)
            tasks.ShowTaskLayer(category);
        else
            ASSERT_TRUE(player.tap("openBtn"));
        ASSERT_TRUE(
            player.waitFor(category == tasks::TaskManager::kMainCategory ? "TaskLayer" : "DailyTaskLayer", kNet));
        player.settle();
        const auto shown = rowRewards(player, "task_item1");
        EXPECT_GE(shown.size(), 2u);
        ASSERT_TRUE(player.tap("task_item1.btn_get"));
        ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
        std::vector<std::pair<std::string, std::string>> given;
        const auto& list = dynamic_cast<RewardListMessage*>(player.top())->rewardList();
        for (int i = 1; i <= list.length(); ++i)
            given.emplace_back(list.objectAt(i)->name.value_or(""),
                               std::to_string(list.objectAt(i)->number.value_or(1)));
        EXPECT_EQ(shown, given);
        closePopups(player);
        player.game().get<AlertManager>().closeAll();
        player.settle();
    }
}

/// A player past every gate of the jumps, with the guides up to that level done, leader of a guild or in none; the
/// starter bag holds a box, so the box task leads to the bag.
JourneyOptions traveller(bool inGuild) {
    return {.start = JourneyOptions::Start::Game, .prepare = [inGuild](server::Server& server) {
                addCharacter(server, "traveller", 60, "江停云");
                auto& db = server.db();
                const auto account = *db.scalar("SELECT id FROM accounts WHERE user_id = 'traveller'");
                std::string done = "_";
                for (int id = 1; id <= 99; ++id) done += std::to_string(id) + "_";
                db.exec("UPDATE players SET openlist = ? WHERE account = ?", {done, account});
                if (inGuild) {
                    ASSERT_TRUE(server::world::foundGuild(server, account, "铁衣门", "2_3_5_1"));
                }
            }};
}

struct JumpCase {
    int type;
    std::string_view screen;
};

/// Each task's jump from the town, the screens closed in between, opens its screen.
void expectJumps(JourneyPlayer& player, std::initializer_list<JumpCase> jumps) {
    auto& tasks = player.game().get<tasks::TaskManager>();
    auto& alerts = player.game().get<AlertManager>();
    for (const auto& jump : jumps) {
        alerts.closeAll();
        player.settle();
        ASSERT_EQ(player.topName(), "MenuLayer") << "before " << jump.type;
        EXPECT_TRUE(tasks.CanGoToLayer(tasks::TaskJump{jump.type, 0}, true));
        EXPECT_TRUE(player.waitFor(jump.screen, kNet)) << jump.type << " opened " << player.topName();
    }
}

TEST(TasksJourney, TaskJumpsOpenTheScreensWhereTheirTasksAreDone) {
    JourneyPlayer player(traveller(true));
    ASSERT_TRUE(enterTownAs(player, "traveller"));
    expectJumps(player, {
                            {600, "RoleInfoLayer"},
                            {806, "MainRoleStarUp"},
                            {5009, "GambleMainLayer"},
                            {4005, "MallLayer"},
                            {213, "MallLayer"},
                            {7609, "MallLayer"},
                            {301, "BagLayer"},
                            {7100, "BagLayer"},
                            {7610, "BagLayer"},
                            {313, "MonthCardLayer"},
                            {1000, "PayLayer"},
                            {1001, "NeedFirstPayLayer"},
                            {4000, "ZhengbaArmyLayer"},
                            {7151, "CustomSkillAiLayer"},
                            {7501, "EudemonListLayer"},
                            // The guild's tasks, for a member; the homestead's opens with its turntable.
                            {1900, "ZhongYiLayer"},
                            {1907, "ZhongYiLayer"},
                            {1901, "FactinoBaseLayer"},
                            {1911, "FactionHomeLayer"},
                            {10003, "FactionHomeLayer"},
                            {1903, "FactionHomeLayer"},
                            {6000, "JiayuanLunpanLayer"},
                        });
}

TEST(TasksJourney, AGuildTaskAsksAPlayerWithoutAGuildToJoinOneAndTheTownsEntryOffersTheList) {
    JourneyPlayer player(traveller(false));
    ASSERT_TRUE(enterTownAs(player, "traveller"));
    auto& tasks = player.game().get<tasks::TaskManager>();
    for (int type : {1900, 1901, 1911, 10001}) {
        EXPECT_TRUE(tasks.CanGoToLayer(tasks::TaskJump{type, 0}, true));
        EXPECT_TRUE(toastSays(player, data::text("TaskManager_ask_join_fation"))) << type;
        player.settle();
        EXPECT_EQ(player.topName(), "MenuLayer") << type;
    }
    expectJumps(player, {{1903, "ApplyLayer"}});
}

}  // namespace
}  // namespace nf::test::tasks_journey
