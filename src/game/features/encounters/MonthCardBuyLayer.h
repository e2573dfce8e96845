#pragma once
// The contract card's buy popup: the card's offer and the button that buys it on the top-up road; once bought it
// gives way to the claim popup.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::encounters {

class MonthCardBuyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "encounters/CardBuyLayer";

    MonthCardBuyLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void onBought();
};

}  // namespace nf::encounters
