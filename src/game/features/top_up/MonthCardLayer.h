#pragma once
// The two month cards: each card's price and ingots, days left, and its buy, claim or renew button by its status.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::top_up {

class MonthCardLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/Card";

    MonthCardLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
};

}  // namespace nf::top_up
