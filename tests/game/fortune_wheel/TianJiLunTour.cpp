// The wheel of fortune in the tour: the wheel with a purple coin in, the last turn marked and the extra rewards,
// and its ranking tab.
#include "framework/net/Protocol.h"
#include "game/features/fortune_wheel/TianJiLunManager.h"
#include "messages/fortune_wheel.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using fortune_wheel::TianJiLunManager;

constexpr int kGoods = 1, kCoin = 3, kSycee = 4;

void openWheel(JourneyPlayer& player) {
    the<TianJiLunManager>().requestTianJiLunInfo(true);
    player.frames(1);
    const std::vector<s2c::DropItem> items = {
        {kCoin, 0, 5000}, {kGoods, 1001, 2}, {kGoods, 1003, 3}, {kCoin, 0, 10000}, {kGoods, 30010, 1},
        {kSycee, 0, 20},  {kGoods, 1001, 5}, {kGoods, 5005, 1}, {kCoin, 0, 20000}, {kGoods, 5006, 1}};
    auto& protocol = the<net::Protocol>();
    protocol.dispatch(s2c::TIAN_JI_LUN_INFO_RESPONSE{
        items,
        std::vector<s2c::TianJiExtra>{
            {std::vector<s2c::DropItem>{items[5], items[7]}, s2c::DropItem{kSycee, 0, 50}, 2, 1},
            {std::vector<s2c::DropItem>{items[7], items[9]}, s2c::DropItem{kGoods, 5007, 1}, 2, 2}},
        1260, "1_2_10|2_5_20", std::vector<s2c::TianJiNotice>{},
        std::vector<s2c::TianJiNotice>{{7, "苏晚晴", 3, 1700000000000, s2c::DropItem{kSycee, 0, 900}},
                                       {8, "雷万钧", 2, 1700000100000, s2c::DropItem{kGoods, 5005, 1}}},
        s2c::TianJiState{2, 0}});
    protocol.dispatch(s2c::TIAN_JI_LUN_OPEN_RESPONSE{std::vector<s2c::DropItem>{items[3]}, 1, 4});
    protocol.dispatch(s2c::TIAN_JI_LUN_RANK{
        12, 45,
        std::vector<s2c::TianJiRank>{{1, "苏晚晴", 120}, {2, "雷万钧", 105}, {3, "林月娥", 90}, {4, "孟铁牛", 75}}});
}

}  // namespace

// The wheel itself, once the last turn's reward list is closed (that list covered it).
TOUR_ENTRY("logic.tianjilun.TianJiLunLayer") {
    openWheel(player);
    player.settle();
    player.tap("btn_ok");
    player.wait(1);
}

TOUR_ENTRY("logic.tianjilun.TianJiLunLayer#ranking") {
    openWheel(player);
    player.settle();
    player.tap("btn_ok");
    player.settle();
    player.tap("tab_rank");
    player.wait(1);
}

}  // namespace nf::test
