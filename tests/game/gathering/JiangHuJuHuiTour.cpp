// The gathering exchange in the tour: ten goods in three rows, the first row partly bought, and a good's popup.
#include "framework/net/Protocol.h"
#include "game/data/TimeUtil.h"
#include "game/features/gathering/JiangHuJuHuiManager.h"
#include "messages/events.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

// The activity record carries its start and end as text, so seconds are formatted here.
std::string dateOf(std::int64_t t) { return data::GetCorrectDate("%Y-%m-%d %H:%M:%S", double(t)); }

void exchangeRunning() {
    const auto now = static_cast<std::int64_t>(data::GetGameTime());
    // Ten goods parted by semicolons, four to a row, which makes rows of four, four and two. The
    // first entry is 5 of goods 1001 at 8 tenths of 100, so 80.
    const std::string goods =
        "1&100|1,1001,5|5|8;1&150|1,30010,2|2|7;1&200|1,1003,10|10|6;1&300|1,5005,1|1|5;1&80|3,0,20000|20000|9;"
        "1&120|1,1001,8|8|8;1&200|1,30010,3|3|7;1&15|1,1003,2|2|7;1&400|1,5006,1|1|6;1&500|1,5007,1|1|10";
    auto& protocol = the<net::Protocol>();
    // The activity began a day ago and ends in 2 days and 5025 seconds, so the time left starts
    // near 2天1小时23分45秒.
    protocol.dispatch(s2c::ACTIVITY_INFO_LIST{
        std::vector<s2c::ActivityInfoRecord>{{5401, 54, "江湖聚惠", "江湖聚惠", "", goods, 2, false, false, false,
                                              dateOf(now - 86400), dateOf(now + 2 * 86400 + 5025), "", 1}}});
    // The progress names the same activity id, 5401. Its "2,0,0" means two goods bought in the
    // first row, leaving the third on offer, and none in the others.
    protocol.dispatch(s2c::ACTIVITY_PROGRESS_LIST{std::vector<s2c::ActivityProgressRecord>{{5401, 0, "2,0,0", ""}}});
}

}  // namespace

TOUR_ENTRY("logic.jianghujuhui.JiangHuJuHuiLayer") {
    exchangeRunning();
    the<gathering::JiangHuJuHuiManager>().openJiangHuJuHuiLayer();
    player.wait(1);
}

TOUR_ENTRY("logic.jianghujuhui.JiangHuJuHuiLayer#buy") {
    exchangeRunning();
    the<gathering::JiangHuJuHuiManager>().openJiangHuJuHuiLayer();
    // The screen must settle before the tap that opens the good's popup.
    player.settle();
    player.tap("btn_zc");
    player.wait(1);
}

}  // namespace nf::test
