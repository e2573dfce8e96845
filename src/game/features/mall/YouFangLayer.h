#pragma once
// The travelling merchant: the offer of the moment with its price and the time it has left, and the buy button;
// a purchase, or the merchant leaving, closes it.
#include "game/common/BaseLayer.h"

namespace nf::mall {

class YouFangLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.shop.YouFangLayer";
    static constexpr std::string_view kLayout = "mall/YouFangLayer";

    YouFangLayer();
    void registerEvents() override;
    void onShow() override;
    void refreshUI();
};

}  // namespace nf::mall
