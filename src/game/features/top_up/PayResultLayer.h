#pragma once
// A confirmed top-up: the ingots, the bonus on top, the row's picture, the VIP points earned and, when the purchase
// was not doubled, the double offers that still stand. Going away hands the result back to the manager, which opens
// the level-up screen when the level changed and then the next waiting result.
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/FoldingFrame.h"
#include "game/features/top_up/PayManager.h"

namespace nf::top_up {

class PayResultLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/PayResult";

    PayResultLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void setResult(const PayResult& result) { result_ = result; }
    const PayResult& result() const { return result_; }

private:
    void drawOffers(int count);
    void pointsToPlate();

    PayResult result_;
    kit::FoldingFrame folding_;  // without offers the frame ends under the amounts
    bool open_ = false;
    bool firstShow_ = true;  // the opening plays on the first showing after each build or removal
};

/// A ratio as the offers list shows it: 1 for a double, 0.5 for half again.
std::string ratioText(double ratio);

}  // namespace nf::top_up
