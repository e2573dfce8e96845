#pragma once
// The leader's one upgrade of the own cart: three options, qualities 2 to 4, each with its prosperity price and the
// score bonus over quality 1; once the cart is upgraded the option of its quality is marked and none reacts.
#include <optional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::escort {

/// "+" and 100 x (score factor - base) / base, unrounded, with at most 14 significant digits; nothing without a base.
std::optional<std::string> scoreBonusText(double base, double scoreUp);

class BiaocheShengJi final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "escort/BiaocheShengJi";
    static constexpr int kOptions = 3;
    static constexpr int kDimmed = 123, kOpaque = 255;

    BiaocheShengJi();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    void refreshUI();
    void upgrade(int option);
};

}  // namespace nf::escort
