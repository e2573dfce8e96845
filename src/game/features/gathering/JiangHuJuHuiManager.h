#pragma once
// The gathering exchange: a discount shop of an events-centre activity whose goods stand in rows of four and are
// bought in order, one purchase at a time. The events centre keeps the activity, its goods and the progress of each
// row; this manager keeps nothing and only opens the screen.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/Manager.h"

namespace nf::events {
struct GatheringGoods;
}

namespace nf::gathering {

/// How a good of the list stands: bought, on offer (the next of its row) or not yet open.
enum class GoodState { Bought, OnOffer, Locked };

/// Goods of a row bought, from the row's progress: 0 for none, else the purchases counted in fours from 1.
int boughtInRow(long long progress);
/// The good at place i (from 1) against the rows' progress; a row without an entry counts no purchase.
GoodState stateOf(int place, const std::vector<std::int64_t>& progress);
/// The price paid, nDiscount / 10 × nPrice, as its shortest text ("80", "10.5").
std::string priceText(int nDiscount, int nPrice);
/// The time left as days, hours, minutes and seconds, leading zeros left out; 0秒 from the end on.
std::string timeLeftText(long long seconds);

class JiangHuJuHuiManager final : public Manager {
public:
    static constexpr std::string_view kMainLayer = "logic.jianghujuhui.JiangHuJuHuiLayer";
    static constexpr std::string_view kShopLayer = "logic.jianghujuhui.JiangHuJuHuiShopLayer";
    static constexpr int kPerRow = 4;

    /// Opens the exchange's screen.
    void openJiangHuJuHuiLayer();
};

}  // namespace nf::gathering
