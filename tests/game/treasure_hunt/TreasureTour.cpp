// The treasure hunt in the tour: the main screen after a hunt, with its records; the box ladder with a box due; the
// result of ten sycee hunts.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/treasure_hunt/TreasureManager.h"
#include "messages/treasure_hunt.h"
#include "support/Tour.h"
#include "support/TourEvents.h"

namespace nf::test::treasure_tour {
namespace {

using treasure_hunt::TreasureManager;
constexpr int kGoods = 1, kCoin = 3, kSycee = 4;

s2c::TREASURE_HUNT_CONFIG config(int count, int boxIndex) {
    s2c::TREASURE_HUNT_CONFIG c;
    c.count = count, c.boxIndex = boxIndex, c.round = 0, c.boxCount = "5_10_20_30_50";
    c.consumeGoods = "1_30320_1", c.consumeSycee = "1_50|10_450", c.scoreReward = "10_10_10_100";
    c.configList = std::vector<s2c::DropItem>{
        {kGoods, 1001, 3}, {kCoin, 0, 8000},  {kGoods, 1003, 4},  {kGoods, 30010, 1}, {kSycee, 0, 20},
        {kGoods, 5006, 1}, {kCoin, 0, 30000}, {kGoods, 30010, 3}, {kGoods, 5005, 1},  {kSycee, 0, 200}};
    c.boxRewardList = tourBoxLadder<s2c::TreasureBoxReward>();
    c.actTime = (tourNow() + kTourActivityLeft) * 1000;
    c.isFirstFree = 0;
    return c;
}

void running(int count, int boxIndex) {
    announceRunning(2001, 20, "江湖寻宝");
    the<net::Protocol>().dispatch(config(count, boxIndex));
}

void records() {
    std::vector<s2c::TreasureRecord> list;
    for (int i = 0; i < 5; ++i)
        list.push_back(
            {kTourCastNames[i], tourRecordTimeMs(i), std::vector<s2c::DropItem>{{kGoods, kTourGoods[i % 3], 2 + i}}});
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
    records();  // the answer to the records' refresh that followed the hunt
    player.settle();
    player.tap("btn_ok");  // the result closes as a player closes it
    player.wait(0.5);      // and its veil fades from over the main screen (settling does not wait for it)
}

TOUR_ENTRY("logic.treasure.TreasureBox") {
    running(12, 1);
    the<TreasureManager>().openBoxLayer();
}

TOUR_ENTRY("logic.treasure.TreasureResult") {
    running(17, 2);
    std::vector<s2c::DropItem> rewards;
    for (int i = 0; i < 10; ++i)
        rewards.push_back({i % 2 ? kCoin : kGoods, i % 2 ? 0 : kTourGoods[i % 3], 1000 * (i + 1)});
    the<TreasureManager>().openResultLayer(s2c::TREASURE_HUNT_RESULT{3, rewards, 17, 0, 170});
}

}  // namespace nf::test::treasure_tour
