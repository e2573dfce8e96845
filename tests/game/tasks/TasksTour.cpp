// The task screens in the tour: main tasks with one finished; the daily task screen on its buy-back tab, the daily
// tasks halfway through the day's boxes behind it, and on its daily tab as a player of level 20 who won no new stage
// sees it; the fourteen-day goals on the third day with goals of every state, their gifts, and the power goals with
// one reward claimed; a claim's rewards over each of the three panels.
#include "framework/net/Protocol.h"
#include "game/common/LoadingLayer.h"
#include "game/data/GameEnums.h"
#include "game/features/tasks/ResYesterdayManager.h"
#include "game/features/tasks/SevenDayPowerManager.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/features/tasks/TaskManager.h"
#include "game/model/MainPlayer.h"
#include "messages/common.h"
#include "messages/login.h"
#include "messages/tasks.h"
#include "support/Tour.h"

namespace nf::test::tasks_tour {
namespace {

void listTasks() {
    the<model::MainPlayer>().setLevel(10, 0);
    s2c::TASK_LIST list;
    list.tasklist = std::vector<s2c::TaskRecord>{{1, 1, 1}, {2, 0, 0}, {1001, 1, 3}, {1002, 0, 3}, {1003, 0, 3}};
    the<net::Protocol>().dispatch(list);
}

/// The fourteen days opened two and a half days ago, with goals of every state and the first gifts claimed.
void thirdDay() {
    auto& protocol = the<net::Protocol>();
    const double now = the<model::MainPlayer>().getNowtime();
    protocol.dispatch(s2c::SERVER_INFO{static_cast<std::int64_t>((now - 2.5 * 86400) * 1000)});
    s2c::SEVEN_DAYS_GOAL_TASK_LIST list;
    list.tasklist = std::vector<s2c::SevenDaysTask>{
        {101, 2, 0}, {201, 1, 0},  {301, 1, 0},  {311, 2, 1},  {321, 1, 3},  {322, 0, 3},  {331, 0, 1},
        {391, 1, 0}, {3101, 2, 3}, {3102, 1, 3}, {3103, 1, 3}, {3104, 0, 3}, {3105, 0, 3}, {3106, 0, 3}};
    protocol.dispatch(list);
    protocol.dispatch(s2c::SEVEN_DAYS_PROMPT{std::vector<int>{0, 0, 1}});
}

/// As the stand-in answers a claim of two rewards: their band stands over the panel they were claimed from, which
/// stays in sight, dim beneath it, without its close button.
void claimTwo() {
    the<net::Protocol>().dispatch(
        s2c::REWARD_INFO{std::vector<s2c::DropItem>{{static_cast<int>(data::EnumDropType::COIN), {}, 2000},
                                                    {static_cast<int>(data::EnumDropType::SYCEE), {}, 50}}});
}

/// The goal screen on the third day; the half-price list's answer opens it.
void openGoals() {
    thirdDay();
    s2c::SHOP_ITEM_ALREADY_BUY_INFO_LIST shop;
    shop.info = std::vector<s2c::DiscountBuy>{{1, 1}, {2, 0}, {3, 0}};
    the<net::Protocol>().dispatch(shop);
}

}  // namespace

TOUR_ENTRY("logic.sevendays.SevenDaysLayer") {
    openGoals();
    player.frames(3);
}

/// A goal just claimed on the stages' tab: its one reward rises as a toast over the goal screen, caught while it
/// stands, and the goal keeps the first row, now claimed, above the one still in progress.
TOUR_ENTRY("logic.sevendays.SevenDaysLayer#claimed") {
    openGoals();
    player.frames(3);
    player.tap("tab_2");
    player.frames(2);
    auto& protocol = the<net::Protocol>();
    // As the stand-in answers a claim: the reward, then the goal's new state.
    protocol.dispatch(
        s2c::REWARD_INFO{std::vector<s2c::DropItem>{{static_cast<int>(data::EnumDropType::COIN), {}, 2000}}});
    protocol.dispatch(s2c::GET_SEVEN_DAYS_GOAL_TASK_REWARD_RESULT{std::vector<int>{321}});
    player.frames(3);
}

TOUR_ENTRY("logic.sevendays.SevenDaysLayer#rewards") {
    openGoals();
    player.frames(3);
    claimTwo();
    player.wait(1);
}

TOUR_ENTRY("logic.gameactivity.FourteenDayLayer") {
    thirdDay();
    the<tasks::SevenDaysManager>().openKaiFuDaLiLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.FourteenDayLayer#rewards") {
    thirdDay();
    the<tasks::SevenDaysManager>().openKaiFuDaLiLayer();
    player.frames(3);
    claimTwo();
    player.wait(1);
}

TOUR_ENTRY("logic.sevendays.SevenDaysPowerLayer") {
    s2c::PLAYER_INFO record;
    record.registTime = static_cast<std::int64_t>((the<model::MainPlayer>().getNowtime() - 86400) * 1000);
    the<net::Protocol>().dispatch(record);
    the<net::Protocol>().dispatch(s2c::UPDATE_POWER_REPONSE{5200});
    the<net::Protocol>().dispatch(s2c::COMPLETED_ACTIVITY{std::vector<int>{1}});
    // The record comes without a login here: what it makes the client ask of the server gets no answer, so its
    // veil would stand over the screen.
    the<LoadingService>().hideAllLoading();
    the<tasks::SevenDayPowerManager>().openSevenDaysPowerLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.task.TaskLayer") {
    the<tasks::TaskManager>().ShowTaskLayer(tasks::TaskManager::kMainCategory);
    listTasks();
    player.frames(3);
}

TOUR_ENTRY("logic.task.DailyTaskLayer#tasks") {
    the<model::MainPlayer>().setLevel(20, 0);
    the<net::Protocol>().dispatch(s2c::UPDATE_DAILY_MISSION_PROGRESS{60, std::vector<int>{1, 2}});
    the<tasks::TaskManager>().ShowTaskLayer(tasks::TaskManager::kDailyCategory);
    s2c::TASK_LIST list;
    // The login and three replays claimed; ten replays, the draw, the strengthening and the tower finished; the rest
    // on their way.
    list.tasklist = std::vector<s2c::TaskRecord>{{2, 0, 0}, {3, 0, 0},  {4, 0, 0},  {6, 1, 10}, {7, 1, 1},  {8, 1, 3},
                                                 {9, 0, 1}, {10, 0, 1}, {11, 1, 1}, {12, 0, 0}, {13, 0, 0}, {14, 0, 0}};
    the<net::Protocol>().dispatch(list);
    player.frames(3);
}

TOUR_ENTRY("logic.task.DailyTaskLayer#rewards") {
    the<net::Protocol>().dispatch(s2c::UPDATE_DAILY_MISSION_PROGRESS{60, std::vector<int>{1}});
    the<tasks::TaskManager>().ShowTaskLayer(tasks::TaskManager::kDailyCategory);
    listTasks();
    player.frames(3);
    claimTwo();
    player.wait(1);
}

TOUR_ENTRY("logic.task.DailyTaskLayer") {
    the<net::Protocol>().dispatch(s2c::UPDATE_DAILY_MISSION_PROGRESS{60, std::vector<int>{1}});
    listTasks();
    s2c::ALL_RES_REPONSE offers;
    offers.data = std::vector<s2c::YesterdayRes>{{1, 10000, 0}, {2, 300, 0}, {3, 1, 0}};
    the<net::Protocol>().dispatch(offers);
    the<tasks::ResYesterdayManager>().openBuyResLayer();
    player.frames(3);
}

}  // namespace nf::test::tasks_tour
