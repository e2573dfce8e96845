// The events centre in the tour: opened on a single top-up with tiers claimable and one used up, then on the total
// top-up with its progress stamp, a claimed goal and one in ten thousands, and on the recruiting activity with its
// shortcut.
#include "framework/net/Protocol.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/OpenServiceHomeLayer.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "messages/events.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using events::OperationActivitiesManager;

std::string dateOf(std::int64_t t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", double(t)); }

s2c::ActivityInfoRecord activity(int id, int type, const char* name, const char* details, const char* reward,
                                 int weight = 1) {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    return {
        id, type,  name, name, details, reward, 2, false, false, false, dateOf(now - 86400), dateOf(now + 13 * 86400),
        "", weight};
}

void activities() {
    s2c::ACTIVITY_INFO_LIST list;
    list.info = std::vector<s2c::ActivityInfoRecord>{
        activity(701, 7, "单笔充值", "活动期间单笔充值达到相应元宝数，即可领取一次对应奖励，次数有限。",
                 "300|3,0,10000&1,1002,3|3;680|4,0,100&1,1151,1|2;1980|4,0,300&1,1151,3&1,30012,2|1", 3),
        activity(601, 6, "累计充值", "活动期间累计充值达到相应元宝数，即可领取对应奖励。",
                 "600|3,0,20000&1,1002,5|1;3000|4,0,200&1,1151,2|1;100000|4,0,600|1"),
        activity(1801, 18, "连续充值", "活动期间每日充值达到当天要求。",
                 "60|3,0,10000|1;120|3,0,20000|1;300|1,1151,3|1"),
        activity(3101, 31, "招募有礼", "活动期间招募侠客可获得招募积分。", ""),
    };
    the<net::Protocol>().dispatch(list);
    s2c::ACTIVITY_PROGRESS_LIST progress;
    progress.progress = std::vector<s2c::ActivityProgressRecord>{
        {701, 0, "300,3|680,1|1980,1", "1,0,1"}, {601, 980, "", "1,0,0"}, {1801, 2, "60,30", "0,0,0"}};
    the<net::Protocol>().dispatch(progress);
}

}  // namespace

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer") {
    activities();
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#total") {
    activities();
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
    if (auto* centre = dynamic_cast<events::OpenServiceHomeLayer*>(player.top())) centre->select(2);
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#recruiting") {
    activities();
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
    if (auto* centre = dynamic_cast<events::OpenServiceHomeLayer*>(player.top())) centre->select(4);
    player.frames(3);
}

}  // namespace nf::test
