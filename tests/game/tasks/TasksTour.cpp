// The task screens in the tour: main tasks with one finished; the daily task screen on its buy-back tab, the daily
// tasks halfway through the day's boxes behind it.
#include "framework/net/Protocol.h"
#include "game/features/tasks/ResYesterdayManager.h"
#include "game/features/tasks/TaskManager.h"
#include "game/model/MainPlayer.h"
#include "messages/tasks.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

void listTasks() {
    the<model::MainPlayer>().setLevel(10, 0);
    s2c::TASK_LIST list;
    list.tasklist = std::vector<s2c::TaskRecord>{{1, 1, 1}, {2, 0, 0}, {1001, 1, 3}, {1002, 0, 3}, {1003, 0, 3}};
    the<net::Protocol>().dispatch(list);
}

}  // namespace

TOUR_ENTRY("logic.task.TaskLayer") {
    the<tasks::TaskManager>().ShowTaskLayer(tasks::TaskManager::kMainCategory);
    listTasks();
    player.frames(3);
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

}  // namespace nf::test
