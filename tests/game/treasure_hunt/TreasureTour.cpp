// The treasure hunt in the tour: the main screen after a hunt, with its records; the box ladder with a box due; the
// result of ten sycee hunts.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"
#include "game/features/treasure_hunt/TreasureManager.h"
#include "messages/events.h"
#include "messages/treasure_hunt.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using treasure_hunt::TreasureManager;
constexpr int kGoods = 1, kCoin = 3, kSycee = 4;

std::string dateOf(std::int64_t t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", double(t)); }
std::int64_t now() { return static_cast<std::int64_t>(data::GetGameTime()); }

s2c::ActivityInfoRecord activity(int id, int type, const char* name) {
    return {
        id, type, name, name, "", "", 2, false, false, false, dateOf(now() - 86400), dateOf(now() + 5 * 86400 + 4321),
        "", 1};
}

s2c::TREASURE_HUNT_CONFIG config(int count, int boxIndex) {
    s2c::TREASURE_HUNT_CONFIG c;
    c.count = count, c.boxIndex = boxIndex, c.round = 0, c.boxCount = "5_10_20_30_50";
    c.consumeGoods = "1_30320_1", c.consumeSycee = "1_50|10_450", c.scoreReward = "10_10_10_100";
    c.configList = std::vector<s2c::DropItem>{
        {kGoods, 1001, 3}, {kCoin, 0, 8000},  {kGoods, 1003, 4}, {kGoods, 1002, 1}, {kSycee, 0, 20},
        {kGoods, 5006, 1}, {kCoin, 0, 30000}, {kGoods, 1002, 3}, {kGoods, 5005, 1}, {kSycee, 0, 200}};
    std::vector<s2c::TreasureBoxReward> boxes;
    for (int i = 1; i <= 5; ++i)
        boxes.push_back({i, std::vector<s2c::DropItem>{{kSycee, 0, 50 * i}, {kGoods, 1001 + i % 3, i + 2}}});
    c.boxRewardList = boxes;
    c.actTime = (now() + 5 * 86400 + 4321) * 1000;
    c.isFirstFree = 0;
    return c;
}

void running(int count, int boxIndex) {
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::ACTIVITY_INFO_LIST{std::vector<s2c::ActivityInfoRecord>{activity(2001, 20, "江湖寻宝")}});
    protocol.dispatch(config(count, boxIndex));
}

void records() {
    const char* names[] = {"苏晚晴", "雷万钧", "林月娥", "孟铁牛", "叶知秋"};
    std::vector<s2c::TreasureRecord> list;
    for (int i = 0; i < 5; ++i)
        list.push_back(
            {names[i], (now() - 600 * (i + 1)) * 1000, std::vector<s2c::DropItem>{{kGoods, 1001 + i % 3, 2 + i}}});
    the<net::Protocol>().dispatch(s2c::TREASURE_HUNT_HISTORY_LIST{1, list});
}

}  // namespace

TOUR_ENTRY("logic.treasure.TreasureMain") {
    running(7, 1);
    the<TreasureManager>().bMeClick = true;
    the<net::Protocol>().dispatch(config(7, 1));
    player.frames(2);
    records();
    the<net::Protocol>().dispatch(
        s2c::TREASURE_HUNT_RESULT{6, std::vector<s2c::DropItem>{{kGoods, 5006, 1}}, 7, 0, 70});
    player.settle();
    the<AlertManager>().close();
    records();
}

TOUR_ENTRY("logic.treasure.TreasureBox") {
    running(12, 1);
    the<TreasureManager>().openBoxLayer();
}

TOUR_ENTRY("logic.treasure.TreasureResult") {
    running(17, 2);
    std::vector<s2c::DropItem> rewards;
    for (int i = 0; i < 10; ++i) rewards.push_back({i % 2 ? kCoin : kGoods, i % 2 ? 0 : 1001 + i % 3, 1000 * (i + 1)});
    the<TreasureManager>().openResultLayer(s2c::TREASURE_HUNT_RESULT{3, rewards, 17, 0, 170});
}

}  // namespace nf::test
