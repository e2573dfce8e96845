/*
 * Works out, from its arguments alone, how each good stands and how prices and times read, and
 * opens the screen that shows them.
 */
#include "game/features/gathering/JiangHuJuHuiManager.h"

#include <cmath>

#include <fmt/format.h>

#include "game/common/AlertManager.h"

namespace nf::gathering {

int boughtInRow(long long progress) {
    if (progress == 0) return 0;
    // Taking 1 off first lets a full row read 4 and not 0: progress 4 gives 4, and progress 5
    // starts again at 1.
    const long long r = (progress - 1) % JiangHuJuHuiManager::kPerRow;
    return int(r < 0 ? r + JiangHuJuHuiManager::kPerRow : r) + 1;
}

GoodState stateOf(int place, const std::vector<std::int64_t>& progress) {
    const int row = (place - 1) / JiangHuJuHuiManager::kPerRow + 1;
    const int column = (place - 1) % JiangHuJuHuiManager::kPerRow + 1;
    const long long made = std::size_t(row) <= progress.size() ? progress[std::size_t(row - 1)] : 0;
    const int bought = boughtInRow(made);
    // With progress {4, 1}, place 6 is column 2 of row 2, where one good is bought: 1 == 1, so it
    // is on offer, and place 7 is locked.
    if (column - 1 < bought) return GoodState::Bought;
    return column - 1 == bought ? GoodState::OnOffer : GoodState::Locked;
}

std::string priceText(int nDiscount, int nPrice) {
    const double paid = double(nDiscount) / 10 * double(nPrice);
    return fmt::format("{}", paid);
}

std::string timeLeftText(long long t) {
    t = std::max<long long>(t, 0);
    // 93784 seconds read 1天2小时3分4秒. Units below the first one shown stay even at zero, so 3600
    // reads 1小时0分0秒.
    const long long d = t / 86400, h = t / 3600 - 24 * d, m = t % 3600 / 60, s = t % 60;
    std::string out;
    if (d > 0) out += std::to_string(d) + "天";
    if (d > 0 || h > 0) out += std::to_string(h) + "小时";
    if (d > 0 || h > 0 || m > 0) out += std::to_string(m) + "分";
    return out + std::to_string(s) + "秒";
}

void JiangHuJuHuiManager::openJiangHuJuHuiLayer() {
    // Dimmed over the town, so that a good's purchase popup over it stands alone.
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kMainLayer, LayerMode::BlockAndGray);
    alerts.show();
}

}  // namespace nf::gathering
