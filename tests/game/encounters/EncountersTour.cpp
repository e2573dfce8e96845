// The encounters' cost question in the tour: a stone bet's price in ingots with the uses left today.
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/features/encounters/GambleZXSure.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.qiyu.GambleZXSure") {
    auto& dialog = the<connection::CommonManager>().showOperateCostSureTipLayer(
        [](const std::any&, bool) {}, nullptr,
        {.msg = "是否花费元宝再赌一次？", .costValue = 50, .costType = static_cast<int>(data::EnumDropType::SYCEE)});
    dialog.showSureTip("今日剩余次数：3");
}

}  // namespace nf::test
