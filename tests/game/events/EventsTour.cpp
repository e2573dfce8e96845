// The events centre in the tour: opened on a single top-up with tiers claimable and one used up, then on the total
// top-up with its progress stamp, a claimed goal and one in ten thousands, and on the recruiting activity with its
// shortcut.
#include "framework/net/Protocol.h"
#include "game/data/TimeUtil.h"
#include "game/features/events/AnniversaryMainLayer.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/GoldenCardManager.h"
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

/// The anniversary running over the week: one mission claimed and one reached, an exchange made twice, two days
/// signed (the last yesterday).
void anniversary() {
    auto& protocol = the<net::Protocol>();
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    protocol.dispatch(s2c::ANNIVERSARY_RESPONSE{std::vector<s2c::AnniversaryRecord>{
        {41, std::vector<s2c::AnniversaryMission>{{1, 2, 2, 1}, {2, 1, 6, 2}, {3, 1, 2, 3}, {4, 1, 6, 4}}},
        {42, std::vector<s2c::AnniversaryMission>{{5, 1, 1, 1}, {6, 1, 6, 2}}},
        {43, std::vector<s2c::AnniversaryMission>{{1, 1, 2, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}, {4, 1, 1, 0}}}}});
    protocol.dispatch(s2c::SIGNER_INFO_RESPONSE{45, (now - 86400) * 1000, 2});
    std::vector<s2c::AnniversaryDates> dates;
    for (const int type : {41, 42, 43, 44, 45}) dates.push_back({type, (now - 86400) * 1000, (now + 6 * 86400) * 1000});
    protocol.dispatch(s2c::ACTIVITIES_INFO_RESPONSE{dates});
}

void anniversaryTab(JourneyPlayer& player, int position) {
    anniversary();
    the<events::AnniversaryManager>().openHomeLayer();
    player.frames(3);
    if (auto* screen = dynamic_cast<events::AnniversaryMainLayer*>(player.top())) screen->select(position);
    player.frames(3);
}

}  // namespace

TOUR_ENTRY("logic.zhounianqing.AnniversaryMainLayer") { anniversaryTab(player, 1); }
TOUR_ENTRY("logic.zhounianqing.AnniversaryMainLayer#exchange") { anniversaryTab(player, 3); }
TOUR_ENTRY("logic.zhounianqing.AnniversaryMainLayer#dates") { anniversaryTab(player, 5); }
TOUR_ENTRY("logic.zhounianqing.AnniversaryMainLayer#signin") { anniversaryTab(player, 4); }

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

namespace nf::test {

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#anniversary") {
    anniversary();
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    the<net::Protocol>().dispatch(s2c::ACTIVITY_INFO_LIST{
        std::vector<s2c::ActivityInfoRecord>{{41, 41, "周年活跃", "周年活跃", "", "1_2_1|2_6_0|3_2_0", 2, false, false,
                                              false, dateOf(now - 86400), dateOf(now + 6 * 86400), "", 2},
                                             {43, 43, "周年兑换", "周年兑换", "", "1_2|2_0", 2, false, false, false,
                                              dateOf(now - 86400), dateOf(now + 6 * 86400), "", 1}}});
    anniversary();  // the list asks the anniversary again
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.OpenServiceHomeLayer#anniversaryexchange") {
    anniversary();
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    the<net::Protocol>().dispatch(s2c::ACTIVITY_INFO_LIST{
        std::vector<s2c::ActivityInfoRecord>{{43, 43, "周年兑换", "周年兑换", "", "1_2|2_0", 2, false, false, false,
                                              dateOf(now - 86400), dateOf(now + 6 * 86400), "", 1}}});
    anniversary();
    the<OperationActivitiesManager>().openHomeLayer(0);
    player.frames(3);
}

}  // namespace nf::test

namespace nf::test {
namespace {

void goldenCard(std::int64_t endMs, std::int64_t lastMs) {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    the<net::Protocol>().dispatch(s2c::ACTIVITY_INFO_LIST{
        std::vector<s2c::ActivityInfoRecord>{{5001, 50, "至尊金卡", "至尊金卡", "", "", 2, false, false, false,
                                              dateOf(now - 86400), dateOf(now + 3 * 86400 + 7200), "", 1}}});
    using Items = std::vector<s2c::GoldenCardItem>;
    the<net::Protocol>().dispatch(s2c::GOLDEN_CARD_INFO{s2c::GoldenCardRecord{
        12, 1, endMs, lastMs,
        std::vector<s2c::GoldenCardTerm>{
            {1, 11000, Items{{4, 0, 50}}}, {2, 15000, Items{{3, 0, 100}}}, {3, 10000, Items{{1, 1002, 1}}}}}});
}

}  // namespace

TOUR_ENTRY("logic.gameactivity.GoldenCardLayer") {
    goldenCard(0, 0);
    the<events::GoldenCardManager>().openMainLayer();
    player.frames(3);
}

TOUR_ENTRY("logic.gameactivity.GoldenCardLayer#bought") {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    goldenCard((now + 20 * 86400) * 1000, (now - 86400) * 1000);
    the<events::GoldenCardManager>().openMainLayer();
    player.frames(3);
}

}  // namespace nf::test
